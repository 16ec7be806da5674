// CConfigMode: the configuration screen. Two pages of the player's settings:
// page 0 the display mode, effects, pointer glide, text speed, automatic
// advance, skipping, the voice cut, the message font and the window opacity;
// page 1 the levels and switches of music, voices and sound effects, the
// ducking, the two voice tables and the three voice groups. Every control
// acts on the live settings at once, except the font and the opacity, which
// the screen keeps in its working copy and hands over when it closes
// (however it closes). The reset restores the defaults after the question
// of the confirmation screen. Nothing is written to disk here: the settings
// are saved at shutdown.
//
// The screen shows stored values outside their ranges at the nearest end of
// their slider and keeps them until the player moves that slider.
#pragma once

#include "persistence/SystemSettings.h"
#include "screens/ConfigControls.h"
#include "screens/ConfigHost.h"
#include "screens/ProgMode.h"

#include <string_view>

namespace zav::screens {

class CConfigMode final : public IProgMode {
public:
    explicit CConfigMode(IConfigHost& host) : m_host(host) {}

    // The page shown (0 or 1), and the working copy (the font and opacity
    // the screen hands over when it closes).
    int Page() const { return m_page; }
    const persistence::SystemSettings& WorkingCopy() const { return m_work; }

private:
    bool Prepare() override;
    void Begin() override;
    void Tidy() override;
    void Turn() override;
    void Decide() override;
    void Cancel() override;
    // The arrow keys only wait for their release; the skip key does nothing.
    void Up() override { AfterRelease(platform::InputAction::MenuUp); }
    void Down() override { AfterRelease(platform::InputAction::MenuDown); }
    void Left() override { AfterRelease(platform::InputAction::MenuLeft); }
    void Right() override { AfterRelease(platform::InputAction::MenuRight); }
    void SkipKey() override {}

    bool LoadPictures();
    void FreePictures();
    // Loads the page's background and draws it with every control.
    void ShowPage();
    int HoverAt(Point pointer) const;
    // The slider whose track (at any knob position) holds the pointer.
    int TrackAt(Point pointer) const;
    bool OnPage(int index) const;
    // Presses a control: draws it pressed until decide is up, then `then`.
    void Press(int index, std::function<void()> then);
    // The knob follows the live pointer while decide is held.
    void Drag(int slider);
    void AskReset();
    void ResetToDefaults();

    // --- The controls' state and effect (ConfigModeControls.cpp) -------------
    bool RadioSelected(int index) const;
    bool SwitchOn(int index) const;
    int SliderValue(int index) const;
    void SetSlider(int index, int value);
    void Apply(int index);
    void ToggleGroup(int group);
    void StepFont(int step);
    // Sets a live setting in the working copy and in the live record.
    template <class Change>
    void Live(Change change);

    // --- Drawing (ConfigModeDrawing.cpp) -------------------------------------
    void DrawControl(int index);
    void DrawImage(const ConfigControl& control, Point source);
    void DrawSlider(int index);
    void DrawFontName();
    void DrawPreview();

    IConfigHost& m_host;
    persistence::SystemSettings m_work;
    int m_page = 0;
    int m_hover = kNoButton;
    int m_previousHover = kNoButton;
    // The control drawn pressed (or the knob held) while decide is down.
    int m_held = kNoButton;
    int m_fontIndex = 0;
    bool m_asking = false;
    // The page's background; the game picture as the screen found it (the
    // reset question's screen uses the shared secondary picture); the parts
    // and the message window whose part previews the opacity.
    CBuffer m_back;
    CBuffer m_backup;
    CBuffer m_parts;
    CBuffer m_window;
};

} // namespace zav::screens
