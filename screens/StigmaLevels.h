// The levels of the status screen's five gauges, as the story keeps them in
// integer script variables: for each gauge its level, the level the screen
// showed last time ("old") and, for A, B, C and E, the detail variables the
// level can be recomputed from. A missing variable, or one of another kind,
// reads as 0 and is never written.
#pragma once

#include "script/SymbolList.h"

#include <array>
#include <string_view>

namespace zav::screens {

enum class StigmaGauge : int { A = 0, B = 1, C = 2, D = 3, E = 4 };
inline constexpr int kStigmaGauges = 5;

// How the screen was opened: 0 shows the stored levels; 1 and 2 recompute
// them from the details first, and 1 opens only when D or E changed.
enum class StigmaSubMode : int { Stored = 0, ChangedOnly = 1, Recomputed = 2 };

// The window button opens with 0 and `float` 10 with its second argument:
// 0 and 1 as given, every other value (negative ones too) means 2, so a
// script's stray number still shows the recomputed levels.
StigmaSubMode StigmaSubModeOf(int variant);

struct StigmaLevels {
    std::array<int, kStigmaGauges> oldLevel{};
    std::array<int, kStigmaGauges> newLevel{};

    bool Changed(StigmaGauge gauge) const
    {
        return oldLevel[static_cast<size_t>(gauge)] != newLevel[static_cast<size_t>(gauge)];
    }
};

// The highest level a gauge shows (its lowest is 0).
int StigmaTopLevel(StigmaGauge gauge);

// The integer variable `name`, compared without regard to ASCII case; null
// when there is none or the first of that name is not an integer.
script::SymbolEntry* FindIntegerVariable(script::SymbolList& variables, std::string_view name);

// The levels for `mode`: the old levels from the "_o" variables; the new
// ones stored (sub-mode 0) or recomputed: A, B, C the sums of their five
// details, D the sum of the new A, B and C, E "iVelko_00".
StigmaLevels ReadStigmaLevels(script::SymbolList& variables, StigmaSubMode mode);

// Both the level and the old-level variable of every gauge take its new
// level, so the next opening animates only later changes.
void WriteStigmaLevels(script::SymbolList& variables, const StigmaLevels& levels);

// "iGameEnd": non-zero once the story is finished.
bool StigmaGameEnded(script::SymbolList& variables);

} // namespace zav::screens
