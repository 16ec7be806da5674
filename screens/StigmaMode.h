// CStigmaMode: the status screen. It shows five gauges whose levels the
// story keeps in integer variables and animates those that changed since
// the screen last showed them: an effect animation over gauges A, B and C,
// a mask wipe for D and a cross-fade for E, one step every 33 ms. On
// leaving, the shown levels become the old ones, so the next opening
// animates only newer changes. No text is drawn.
#pragma once

#include "graphics/PictureDecoder.h"
#include "screens/ProgMode.h"
#include "screens/ScreenButton.h"
#include "screens/StigmaLevels.h"

#include <functional>

namespace zav::screens {

// The tick from which the animations are over and the close button answers.
inline constexpr int kStigmaSettledTick = 160;

class CStigmaMode final : public IProgMode {
public:
    // Its result: 0 after a close; -1 when it cannot start, a picture is
    // missing, sub-mode 1 finds nothing changed, or the window was closed.
    // The levels are written back in every case once they were read.
    CStigmaMode(StigmaSubMode mode, script::SymbolList& variables) : m_mode(mode), m_variables(variables) {}

    // The close button.
    static const ScreenButton& CloseButton();

    int Tick() const { return m_tick; }

private:
    enum class Phase { Start, Running, Closing };

    bool Prepare() override;
    void Begin() override;
    void Tidy() override;
    void Turn() override;
    void Decide() override;
    void Cancel() override;
    void Up() override { AfterRelease(platform::InputAction::MenuUp); }
    void Down() override { AfterRelease(platform::InputAction::MenuDown); }
    void Left() override { AfterRelease(platform::InputAction::MenuLeft); }
    void Right() override { AfterRelease(platform::InputAction::MenuRight); }
    void SkipKey() override {}

    bool LoadPictures();
    int ShownLevel(StigmaGauge gauge) const;
    void DrawGauge(CBuffer& picture, StigmaGauge gauge, int level);
    void DrawButton(CBuffer& picture, ButtonImage image);
    void Compose(CBuffer& picture);
    void ShowComposition();
    void UpdateHover();
    void Step();
    // One step of the effect over gauge A, B or C; true when it is over.
    bool EffectStep(StigmaGauge gauge);
    void DrawEffectFrame(Point at);
    void WipeStep();
    void CrossFadeStep();
    void Close();
    // Seven steps of the backup scaled by 32, 64 .. 224 (or back), each
    // held at least 33 ms; the skip key ends them early.
    void FadeBackup(bool rising, std::function<void()> then);
    void FreePictures();

    StigmaSubMode m_mode;
    script::SymbolList& m_variables;
    StigmaLevels m_levels;
    bool m_levelsRead = false;
    bool m_gameEnded = false;
    Phase m_phase = Phase::Start;
    bool m_closeStarted = false;
    int m_tick = 0;
    uint64_t m_lastTick = 0;
    int m_hover = kNoButton;
    int m_previousHover = kNoButton;
    // The effect's entry index and whether the current gauge's new level is
    // already in the base.
    int m_effectEntry = 0;
    bool m_newLevelDrawn = false;

    CBuffer m_background;
    CBuffer m_parts;
    MaskImage m_mask;
    DecodedPicture m_effect;
    // What the screen is to show next, and the picture before a change.
    CBuffer m_base;
    CBuffer m_backup;
};

} // namespace zav::screens
