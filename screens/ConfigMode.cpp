/*
 * Runs the two-page configuration screen on a working copy of the settings, m_work, beside the
 * host's live record. Prepare takes that copy and the picture of the screen beneath, Begin loads
 * the images and shows the first page, and Tidy puts the screen back and hands over the font and
 * opacity. In between, Turn tracks the hover and Decide sends a click to Press or Drag. Both of
 * these finish in callbacks after the button's release, when the screen may already have stopped,
 * so the callbacks check m_running.
 */
#include "screens/ConfigMode.h"

#include "base/Cp932.h"
#include "graphics/Blit.h"
#include "graphics/PictureDecoder.h"
#include "graphics/PictureFiles.h"
#include "screens/MsgMode.h"

#include <string>

namespace zav::screens {

namespace {

using platform::InputAction;

constexpr std::string_view kPartsName = "cfm_cp.abm";
constexpr std::string_view kWindowName = "msgwnd1.abm";

std::string BackgroundName(int page)
{
    return "cfm_bk" + std::to_string(page) + ".bmp";
}

// The decoded alpha picture `name`; false when it is missing or unreadable.
bool LoadAlphaPicture(ScreenEnvironment& environment, std::string_view name, CBuffer& target)
{
    const auto bytes = ReadPictureFile(environment.files, name);
    if (!bytes)
        return false;
    const DecodeResult decoded = DecodeAlphaImage(*bytes, target);
    // Only a lack of memory is reported to the player; a missing or damaged file just returns
    // false.
    if (decoded.error == DecodeError::OutOfMemory)
        environment.platform.Show("メッセージ", "Chip Surface の作成に失敗しました。");
    return decoded.Ok();
}

// Face names compared as the system compares them: ASCII letters without
// case, double-byte characters exactly.
bool EqualsNoCase(std::string_view a, std::string_view b)
{
    // Needed for the loop as well, which uses positions in a to read b.
    if (a.size() != b.size())
        return false;
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (size_t i = 0; i < a.size();) {
        // The second byte of a CP932 double-byte character can have the value of an ASCII letter.
        // Folding case byte by byte would therefore make two different characters equal.
        const size_t length = cp932::CharLength(a, i);
        if (length == 2) {
            if (a.compare(i, 2, b, i, 2) != 0)
                return false;
        } else if (lower(a[i]) != lower(b[i])) {
            return false;
        }
        i += length;
    }
    return true;
}

} // namespace

bool CConfigMode::Prepare()
{
    // First, so that a screen that cannot start hands nothing over.
    m_work = m_host.Settings();
    // If either picture cannot be made, both are released, which leaves m_backup empty for Tidy's
    // check.
    if (!MakeWorkPicture(m_back, "Back Surface") || !MakeWorkPicture(m_backup, "Backup Surface")) {
        FreePictures();
        return false;
    }
    CopyWhole(m_backup, Screen());
    return true;
}

void CConfigMode::Begin()
{
    m_hover = kNoButton;
    m_previousHover = kNoButton;
    m_held = kNoButton;
    m_running = true;
    m_result = 0;
    m_page = 0;
    // Comes before the pictures are loaded, so that RestoreStorySound in Tidy has a kept state
    // even when loading fails.
    m_host.KeepStorySound();
    const int found = m_host.Fonts().FindFont(m_work.text.fontFace);
    // A face that is not in the list selects entry 0, but m_work keeps its name, so merely opening
    // the screen does not change the font.
    m_fontIndex = found < 0 ? 0 : found;
    if (!LoadPictures()) {
        // Without the parts or the window picture the screen ends at once with kScreenClosed.
        m_result = kScreenClosed;
        m_running = false;
        return;
    }
    ShowPage();
}

bool CConfigMode::LoadPictures()
{
    return LoadAlphaPicture(Environment(), kPartsName, m_parts) &&
           LoadAlphaPicture(Environment(), kWindowName, m_window);
}

void CConfigMode::FreePictures()
{
    m_back.Release();
    m_backup.Release();
    m_parts.Release();
    m_window.Release();
}

void CConfigMode::Tidy()
{
    m_host.StopVoice();
    m_host.RestoreStorySound();
    // Empty when Prepare failed; there is then nothing to put back.
    if (!m_backup.IsEmpty()) {
        CopyWhole(Screen(), m_backup);
        Environment().layers.Presentation().UpdateAll();
    }
    FreePictures();
    // The font and the opacity are handed over however the screen closes.
    persistence::SystemSettings& live = m_host.Settings();
    // The font is made again only for a real change. Faces differing just in ASCII case count as
    // the same, and the live record then keeps its own spelling.
    if (!EqualsNoCase(m_work.text.fontFace, live.text.fontFace) ||
        m_work.text.windowOpacity != live.text.windowOpacity) {
        live.text.fontFace = m_work.text.fontFace;
        live.text.windowOpacity = m_work.text.windowOpacity;
        m_host.ApplyFontAndOpacity();
    }
    Paint(kScreenRect);
}

void CConfigMode::ShowPage()
{
    const auto bytes = ReadPictureFile(Environment().files, BackgroundName(m_page));
    // A missing background leaves the page black under its controls.
    m_back.Fill(0);
    if (bytes)
        (void)DecodeBitmapInto(*bytes, m_back);
    // The controls are drawn on the screen, not on m_back, so m_back keeps the bare background of
    // the page.
    CopyWhole(Screen(), m_back);
    for (int index = 0; index < config::kCount; ++index)
        if (OnPage(index))
            DrawControl(index);
    Paint(kScreenRect);
}

bool CConfigMode::OnPage(int index) const
{
    const int page = ConfigControls()[static_cast<size_t>(index)].page;
    return page == kBothPages || page == m_page;
}

int CConfigMode::HoverAt(Point pointer) const
{
    const auto controls = ConfigControls();
    for (int index = 0; index < config::kCount; ++index) {
        const ConfigControl& control = controls[static_cast<size_t>(index)];
        // The font name and the preview only display something, so they never take the hover.
        if (!OnPage(index) || control.kind == ConfigKind::FontName || control.kind == ConfigKind::Preview)
            continue;
        // A slider counts as hovered only over its knob; clicks on the rest of the track are found
        // by TrackAt. Without this split, Decide could not tell grabbing the knob from a click
        // that should move it.
        if (control.kind == ConfigKind::Slider) {
            // Only the knob where it is now.
            const ScreenButton knob{control.button.x + SliderOffset(SliderValue(index), control.reversed),
                                    control.button.y, kKnobWidth, kKnobHeight, {}, {}, {}};
            if (knob.Contains(pointer))
                return index;
            continue;
        }
        if (control.button.Contains(pointer))
            return index;
    }
    return kNoButton;
}

// Matches the whole rectangle, knob included, so Decide asks it only after HoverAt has found
// nothing.
int CConfigMode::TrackAt(Point pointer) const
{
    const auto controls = ConfigControls();
    for (int index = 0; index < config::kCount; ++index) {
        const ConfigControl& control = controls[static_cast<size_t>(index)];
        if (OnPage(index) && control.kind == ConfigKind::Slider && control.button.Contains(pointer))
            return index;
    }
    return kNoButton;
}

void CConfigMode::Turn()
{
    m_hover = HoverAt(PointerPosition());
    // An unchanged hover draws nothing; otherwise just the control left and the one entered are
    // redrawn.
    if (m_hover == m_previousHover)
        return;
    const int previous = m_previousHover;
    m_previousHover = m_hover;
    if (previous != kNoButton)
        DrawControl(previous);
    if (m_hover != kNoButton)
        DrawControl(m_hover);
}

void CConfigMode::Press(int index, std::function<void()> then)
{
    // m_held is set before the first draw and cleared before the second, so each draw sees the
    // state it is to show.
    m_held = index;
    DrawControl(index);
    AfterRelease(InputAction::Decide, [this, index, then = std::move(then)] {
        m_held = kNoButton;
        // If the screen stopped during the wait, neither the redraw nor the action takes place.
        if (!m_running)
            return;
        DrawControl(index);
        if (then)
            then();
    });
}

void CConfigMode::Decide()
{
    // The hover as of the click's own position.
    Turn();
    const int chosen = m_hover;
    if (chosen == kNoButton) {
        const int slider = TrackAt(PointerPosition());
        if (slider != kNoButton) {
            const ConfigControl& control = ConfigControls()[static_cast<size_t>(slider)];
            // A click beside the knob moves it under the pointer and goes on as a drag. On the
            // track at x 174, a click at 335 gives (335 - 8 - 174) * 100 / 306 = 50.
            SetSlider(slider, SliderValueAt(PointerPosition().x, control.button.x, control.reversed));
            Drag(slider);
        }
        return;
    }
    switch (ConfigControls()[static_cast<size_t>(chosen)].kind) {
    case ConfigKind::Reset:
        Press(chosen, [this] { AskReset(); });
        return;
    case ConfigKind::Tab:
        Press(chosen, [this, chosen] {
            // The tabs have indices 0 and 1, the same as their pages, so the index serves as the
            // page number. Choosing the open page changes nothing.
            if (chosen == m_page)
                return;
            m_page = chosen;
            // The old hover belongs to the other page; forgetting it makes the next Turn find and
            // draw the hover afresh.
            m_hover = m_previousHover = kNoButton;
            ShowPage();
        });
        return;
    case ConfigKind::Back:
        Press(chosen, [this] { m_running = false; });
        return;
    case ConfigKind::Slider:
        Drag(chosen);
        return;
    default:
        // These settings change on the press itself, while Reset, Tab and Back act on the release.
        Apply(chosen);
        Press(chosen, nullptr);
        return;
    }
}

void CConfigMode::Drag(int slider)
{
    m_held = slider;
    DrawSlider(slider);
    const ConfigControl& control = ConfigControls()[static_cast<size_t>(slider)];
    // The lambda may hold the control by reference because it lives in the constant table, which
    // outlasts the wait.
    Wait(
        [this, slider, &control](bool) {
            // Letting go of decide ends the drag; until then each call follows the pointer.
            if (!Polled(InputAction::Decide))
                return true;
            // The pointer as it moves: the input keeps its frozen position
            // for the click while decide is held.
            const int value =
                SliderValueAt(Environment().input.LivePointer().x, control.button.x, control.reversed);
            // The setting and the knob are touched only when the value differs, not on every poll.
            if (value != SliderValue(slider)) {
                SetSlider(slider, value);
                DrawSlider(slider);
            }
            return false;
        },
        [this, slider] {
            m_held = kNoButton;
            if (m_running)
                DrawSlider(slider);
        });
}

void CConfigMode::Cancel()
{
    // Cancel does not undo anything: it ends the screen as Back does, and Tidy still hands over a
    // changed font or opacity.
    AfterRelease(InputAction::Cancel, [this] { m_running = false; });
}

void CConfigMode::AskReset()
{
    // One question at a time; the flag falls when the answer arrives, even if the screen has
    // stopped by then.
    if (m_asking)
        return;
    m_asking = true;
    m_host.AskReset([this](int answer) {
        m_asking = false;
        if (!m_running)
            return;
        // Any other answer leaves the settings alone, but the page is drawn again either way.
        if (answer == kConfirmYes)
            ResetToDefaults();
        m_hover = m_previousHover = kNoButton;
        ShowPage();
    });
}

void CConfigMode::ResetToDefaults()
{
    // The working copy takes the defaults whole. A default font or opacity that differs from the
    // live one is then noticed by Tidy's comparison and applied there.
    m_work = m_host.Defaults();
    // Everything the screen sets live follows at once; the font and the
    // opacity when the screen closes; the rest of the live record stays.
    persistence::SystemSettings& live = m_host.Settings();
    live.displayMode = m_work.displayMode;
    live.text.instantEffects = m_work.text.instantEffects;
    live.cursorGlide = m_work.cursorGlide;
    live.text.textSpeed = m_work.text.textSpeed;
    live.text.autoCharMs = m_work.text.autoCharMs;
    live.text.autoBaseSeconds = m_work.text.autoBaseSeconds;
    live.text.skipReadOnly = m_work.text.skipReadOnly;
    live.advance.stopVoiceOnAdvance = m_work.advance.stopVoiceOnAdvance;
    live.bgmAttenuation = m_work.bgmAttenuation;
    live.voiceAttenuation = m_work.voiceAttenuation;
    live.soundEffectAttenuation = m_work.soundEffectAttenuation;
    live.bgmEnabled = m_work.bgmEnabled;
    live.voiceEnabled = m_work.voiceEnabled;
    live.soundEffectsEnabled = m_work.soundEffectsEnabled;
    live.voiceDucking = m_work.voiceDucking;
    live.voiceGroups = m_work.voiceGroups;
    live.voiceClassAttenuation = m_work.voiceClassAttenuation;
    live.voiceClassEnabled = m_work.voiceClassEnabled;
    // The live record is filled completely before these calls, because the display and the sound
    // take their new state from it.
    m_host.ApplyDisplayMode();
    // Glide is on only for the value 1; any other stored value turns it off.
    Environment().input.SetGlideEnabled(live.cursorGlide == 1);
    m_host.ApplySoundLevels();
    m_host.ApplyMusicSwitch();
    m_host.ApplyVoiceSwitch();
    m_host.ApplyEffectsSwitch();
    // The index has to follow the restored face, or the font buttons would go on from the old
    // entry.
    const int found = m_host.Fonts().FindFont(m_work.text.fontFace);
    m_fontIndex = found < 0 ? 0 : found;
}

} // namespace zav::screens
