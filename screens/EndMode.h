// CEndMode: the ending list. Over its own background it shows one row per
// ending of the story: the ending's title once the player has reached it,
// "　Unknown" before. An ending counts as reached when its global variable
// (end01 ... end05, names compared without regard to case) is an integer
// equal to 1. The titles are the game's own: the five lines of the list file
// "endlist.txt" (the game folder, else SCR.AOS), in the order of the
// variables. Any decide or cancel input closes the list.
#pragma once

#include "screens/ProgMode.h"
#include "script/SymbolList.h"

#include <array>
#include <string>
#include <string_view>

namespace zav::screens {

inline constexpr size_t kEndingCount = 5;

// The text the row of ending `index` (0..4) shows: " " and the title when
// the ending was reached, else the placeholder.
std::string EndingRowText(script::SymbolList& globals, const std::array<std::string, kEndingCount>& titles,
                          size_t index);
// The five titles of the list file's bytes (CP932, one per line; lines
// beyond the fifth are ignored, missing ones stay empty).
std::array<std::string, kEndingCount> EndingTitles(std::string_view listFile);

class CEndMode final : public IProgMode {
public:
    // Reads the reached endings from `globals` each time it opens.
    explicit CEndMode(script::SymbolList& globals) : m_globals(globals) {}

    static constexpr std::string_view kBackPicture = "endm_bk.bmp";
    static constexpr std::string_view kTitleList = "endlist.txt";

private:
    bool Prepare() override;
    void Begin() override;
    void Tidy() override;
    void Decide() override { Close(platform::InputAction::Decide); }
    void Cancel() override { Close(platform::InputAction::Cancel); }

    void Compose();
    void Close(platform::InputAction action);

    script::SymbolList& m_globals;
    bool m_closing = false;
    // The list as composed, black, and the back picture.
    CBuffer m_work;
    CBuffer m_black;
    CBuffer m_back;
};

} // namespace zav::screens
