// CMsgMode: the confirmation screen. It asks one yes/no question over the
// darkened game picture: whether to quick-load, to quit, to return to the
// title, or to reset the configuration. The question, its frame and both
// buttons are one prepared parts picture per question; no text is drawn.
#pragma once

#include "screens/ProgMode.h"
#include "screens/ScreenButton.h"

#include <functional>
#include <string_view>

namespace zav::screens {

enum class ConfirmKind : int { QuickLoad = 0, Quit = 1, ReturnToTitle = 2, ConfigReset = 3 };

// Any other number is clamped into 0..3.
ConfirmKind ConfirmKindOf(int kind);
// The question the asker puts in an OK/Cancel message box (caption "確認")
// when the screen answers -1.
std::string_view ConfirmFallbackText(ConfirmKind kind);
// The parts picture of a kind: the dialog in its top 1016x408, the button
// images in 48-row strips below it.
std::string_view ConfirmPartsName(ConfirmKind kind);

inline constexpr int kConfirmYes = 1;
inline constexpr int kConfirmNo = 2;

class CMsgMode final : public IProgMode {
public:
    // Asks the question of `kind`. Its result: 1 yes, 2 no (also after
    // cancel, and at once while a movie plays), -1 when the screen could
    // not start, its picture is missing or the window was closed.
    explicit CMsgMode(ConfirmKind kind) : m_kind(kind) {}

    // The screen's buttons: 0 yes, 1 no.
    static std::span<const ScreenButton> Buttons();

private:
    bool Prepare() override;
    void Begin() override;
    void Tidy() override;
    void Turn() override;
    void Decide() override;
    void Cancel() override;
    void Up() override { MoveByKey(platform::InputAction::MenuUp); }
    void Down() override { MoveByKey(platform::InputAction::MenuDown); }
    void Left() override { MoveByKey(platform::InputAction::MenuLeft); }
    void Right() override { MoveByKey(platform::InputAction::MenuRight); }
    // The skip key does nothing on this screen.
    void SkipKey() override {}

    bool LoadParts();
    void DrawButton(int index, ButtonImage image);
    void FadeOut(std::function<void()> then);
    // After an answer: keeps the screen until its own sound has been silent
    // for 100 ms (at most a few seconds), or the player hurries it.
    void Linger(std::function<void()> then);
    // The answer has been given: the screen ends once the input is up.
    void End(platform::InputAction action);
    void MoveByKey(platform::InputAction action);
    void FreePictures();

    ConfirmKind m_kind = ConfirmKind::Quit;
    int m_hover = kNoButton;
    int m_previousHover = kNoButton;
    // The darkened screen, the same with the dialog, and with its buttons.
    CBuffer m_back;
    CBuffer m_plain;
    CBuffer m_final;
    CBuffer m_parts;
};

} // namespace zav::screens
