/*
 * Asks a yes/no question with pictures composed once in Begin: the darkened screen, the same with
 * the dialog, and that with both buttons. Turn redraws a button only when its hover changes.
 * Decide and Cancel wait until the input is up, set m_result, fade the dialog out and stop the
 * screen through End. What follows each wait is a continuation, so both check m_running again in
 * case a close came in between.
 */
#include "screens/MsgMode.h"

#include "graphics/Blit.h"
#include "graphics/PictureDecoder.h"
#include "graphics/PictureFiles.h"

#include <algorithm>
#include <array>

namespace zav::screens {

namespace {

using platform::InputAction;

struct KindInfo {
    std::string_view parts;
    std::string_view entrySound;
    std::string_view fallback;
};

// Indexed by the value of ConfirmKind, so the rows must keep the enum's order: Quit is 1 and picks
// end_yn.abm. An empty entry sound or "nonfile" makes PlayScreenSound play nothing.
constexpr std::array<KindInfo, 4> kKinds{{
    {"qload_yn.abm", "aa_sys07", "ロードします。よろしいですか？"},
    {"end_yn.abm", "", "終了してもよろしいですか？"},
    {"title_yn.abm", "aa_sys04", "タイトルに戻ります。よろしいですか？"},
    {"cfini_yn.abm", "nonfile", "初期化してもよろしいですか？"},
}};

const KindInfo& InfoOf(ConfirmKind kind)
{
    return kKinds[static_cast<size_t>(kind)];
}

constexpr int kYes = 0;
constexpr int kNo = 1;

// The order must match kYes and kNo, which index this array. The source strips start right under
// the dialog's 408 rows and lie 48 rows apart (408, 456, 504); the second button's images begin at
// column 104, where the first one's width ends.
constexpr std::array<ScreenButton, 2> kButtons{{
    {524, 386, 104, 48, {0, 408}, {0, 456}, {0, 504}},
    {708, 386, 80, 48, {104, 408}, {104, 456}, {104, 504}},
}};

// The dialog: its place on the screen; its source is the parts picture's
// top-left corner.
constexpr Rect kDialog{172, 126, 172 + 1016, 126 + 408};

// The sound the quit answer plays before the program ends.
constexpr std::string_view kQuitSound = "aa_sys03";
// The linger ends this long (ms) after the screen's own sound fell silent,
// and after this long in any case, so a sound that never ends cannot keep
// an invisible dialog open.
constexpr uint64_t kLingerQuietMs = 100;
constexpr uint64_t kLingerCapMs = 5000;

} // namespace

ConfirmKind ConfirmKindOf(int kind)
{
    // The clamp keeps InfoOf's unchecked index inside kKinds: -2 becomes QuickLoad and 9 becomes
    // ConfigReset.
    return static_cast<ConfirmKind>(std::clamp(kind, 0, 3));
}

std::string_view ConfirmFallbackText(ConfirmKind kind)
{
    return InfoOf(kind).fallback;
}

std::string_view ConfirmPartsName(ConfirmKind kind)
{
    return InfoOf(kind).parts;
}

std::span<const ScreenButton> CMsgMode::Buttons()
{
    return kButtons;
}

bool CMsgMode::Prepare()
{
    // Answering here without setting m_running means Enter skips Begin and the screen is finished
    // at once, with "no" as its result.
    if (Environment().host.MoviePlaying()) {
        m_result = kConfirmNo;
        return false;
    }
    if (!MakeWorkPicture(m_back, "Back DIB") || !MakeWorkPicture(m_plain, "m_SecondaryDIB_tmp DIB") ||
        !MakeWorkPicture(m_final, "Back Surface")) {
        // The pictures made so far are given back at once; the result stays the -1 that Enter set.
        FreePictures();
        return false;
    }
    return true;
}

void CMsgMode::Tidy()
{
    StopScreenSound();
    if (!Environment().host.MoviePlaying()) {
        CopyWhole(Screen(), Environment().secondary);
        Environment().layers.Presentation().UpdateAll();
    }
    FreePictures();
}

void CMsgMode::FreePictures()
{
    m_back.Release();
    m_plain.Release();
    m_final.Release();
    m_parts.Release();
}

bool CMsgMode::LoadParts()
{
    const auto bytes = ReadPictureFile(Environment().files, InfoOf(m_kind).parts);
    if (!bytes)
        return false;
    const DecodeResult decoded = DecodeAlphaImage(*bytes, m_parts);
    // Only a lack of memory is reported here. A missing or undecodable file just answers false,
    // and Begin turns that into -1.
    if (decoded.error == DecodeError::OutOfMemory)
        Environment().platform.Show("メッセージ", "YesNo Surface の作成に失敗しました。");
    return decoded.Ok();
}

void CMsgMode::Begin()
{
    m_hover = kNoButton;
    m_previousHover = kNoButton;
    // Must be set before the entry sound, because PlayScreenSound ignores requests while the
    // screen is not running.
    m_running = true;
    m_result = 0;
    CBuffer& screen = Screen();
    if (Environment().host.MoviePlaying())
        CopyWhole(m_back, screen);
    else
        MulTableFade(m_back, 0, 0, kScreenWidth, kScreenHeight, screen, 0, 0, 127);
    if (!LoadParts()) {
        // Nothing has been drawn on the visible screen yet, and -1 tells the opener to ask with
        // the fallback text instead.
        m_result = kScreenClosed;
        m_running = false;
        return;
    }
    PlayScreenSound(InfoOf(m_kind).entrySound);

    // The parts picture is drawn as the file gives it: a smaller picture
    // leaves the rest of the dialog's area as the background.
    CopyWhole(m_plain, m_back);
    AlphaBlend(m_plain, kDialog.left, kDialog.top, kDialog.Width(), kDialog.Height(), m_parts, 0, 0);
    CopyWhole(m_final, m_plain);
    for (const ScreenButton& button : kButtons)
        AlphaBlend(m_final, button.x, button.y, button.width, button.height, m_parts, button.normal.x,
                   button.normal.y);

    // The fade below touches only the dialog's area, so the darkened surroundings have to be put
    // on the screen first. The pointer moves to "yes" only when the fade is over, and the next
    // Turn then draws that button as hovered.
    CopyWhole(screen, m_back);
    Paint(kScreenRect);
    FadeBetween(m_back, m_final, kDialog, [this] { MovePointer(kButtons[kYes].Centre()); });
}

void CMsgMode::DrawButton(int index, ButtonImage image)
{
    const ScreenButton& button = kButtons[static_cast<size_t>(index)];
    const Point source = button.Source(image);
    CBuffer& screen = Screen();
    // The dialog without buttons is restored under the button first; otherwise the new image would
    // blend over the previous one and its translucent edges would build up.
    CopyArea(screen, m_plain, button.Area());
    AlphaBlend(screen, button.x, button.y, button.width, button.height, m_parts, source.x, source.y);
    Paint(button.Area());
}

void CMsgMode::Turn()
{
    m_hover = HoverIndex(kButtons, PointerPosition());
    if (m_hover == m_previousHover)
        return;
    // The button that was left goes back to normal before the new one lights up; at most two
    // buttons are redrawn in a pass, and none while the hover stays the same.
    if (m_previousHover != kNoButton)
        DrawButton(m_previousHover, ButtonImage::Normal);
    if (m_hover != kNoButton)
        DrawButton(m_hover, ButtonImage::Hovered);
    m_previousHover = m_hover;
}

void CMsgMode::Decide()
{
    // The hover as of the click's own position: a press that arrives with a
    // pointer move acts where it happened.
    Turn();
    const int chosen = m_hover;
    if (chosen != kNoButton)
        DrawButton(chosen, ButtonImage::Pressed);
    AfterRelease(InputAction::Decide, [this, chosen] {
        // A press outside both buttons only waits for its release. A close during the wait has
        // already set -1, which must not be overwritten by an answer.
        if (chosen == kNoButton || !m_running)
            return;
        if (chosen == kYes) {
            m_result = kConfirmYes;
            // The quit answer starts a sound of its own, which Linger then waits for. The other
            // kinds silence the entry sound, so their linger is just the quiet time.
            if (m_kind == ConfirmKind::Quit)
                PlayScreenSound(kQuitSound);
            else
                StopScreenSound();
        } else {
            m_result = kConfirmNo;
            if (m_kind != ConfirmKind::Quit)
                StopScreenSound();
        }
        FadeOut([this] { Linger([this] { End(InputAction::Decide); }); });
    });
}

void CMsgMode::Cancel()
{
    AfterRelease(InputAction::Cancel, [this] {
        if (!m_running)
            return;
        m_result = kConfirmNo;
        // Unlike an answer given by Decide, a cancel ends right after the fade, without lingering.
        FadeOut([this] { End(InputAction::Cancel); });
    });
}

void CMsgMode::End(InputAction action)
{
    m_running = false;
    AfterRelease(action);
}

void CMsgMode::FadeOut(std::function<void()> then)
{
    // From what the screen shows now (the pressed button included).
    CopyArea(m_final, Screen(), kDialog);
    FadeBetween(m_final, m_back, kDialog, std::move(then));
}

void CMsgMode::Linger(std::function<void()> then)
{
    const uint64_t start = Now();
    // quietSince moves forward on each pass that still hears the screen's own sound. With no sound
    // the wait ends after 100 ms; with a sound last heard at 700 ms it ends at 800 ms; a sound
    // that goes on is given up at 5000 ms.
    Wait(
        [this, start, quietSince = start](bool entering) mutable {
            if (entering)
                return false;
            const uint64_t now = Now();
            if (OwnSoundStarted() && Environment().sounds.EffectPlaying())
                quietSince = now;
            if (now - quietSince >= kLingerQuietMs || now - start >= kLingerCapMs)
                return true;
            return SkipHeld() || Polled(InputAction::Cancel) ||
                   (m_kind == ConfirmKind::Quit && Polled(InputAction::Decide));
        },
        std::move(then));
}

void CMsgMode::MoveByKey(InputAction action)
{
    // Where each key puts the pointer, by what is hovered: yes, no, nothing
    // (kNoButton: the pointer stays).
    struct Move {
        InputAction action;
        int fromYes;
        int fromNo;
        int fromNothing;
    };
    // The buttons lie side by side, so up and down move nothing once one of them is hovered. With
    // nothing hovered, every direction leads to "no", so the first key press never lands on "yes".
    static constexpr std::array<Move, 4> kMoves{{
        {InputAction::MenuUp, kNoButton, kNoButton, kNo},
        {InputAction::MenuDown, kNoButton, kNoButton, kNo},
        {InputAction::MenuLeft, kNoButton, kYes, kNo},
        {InputAction::MenuRight, kNo, kNoButton, kNo},
    }};
    AfterRelease(action, [this, action] {
        for (const Move& move : kMoves) {
            if (move.action != action)
                continue;
            const int target = m_hover == kYes ? move.fromYes : m_hover == kNo ? move.fromNo : move.fromNothing;
            // Only the pointer is moved here; Turn notices the new hover on a later pass and
            // redraws the buttons.
            if (target != kNoButton)
                MovePointer(kButtons[static_cast<size_t>(target)].Centre());
        }
        AfterRelease(action);
    });
}

} // namespace zav::screens
