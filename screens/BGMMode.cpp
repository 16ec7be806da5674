/*
 * Runs the music room from Turn and the input handlers, all of which hold back while m_busy marks
 * a pending press or fade. Begin fades from the game picture to a room drawn off screen in
 * m_backup; after that Turn follows the pointer and watches for the music falling silent, while
 * Decide hands the hovered control to Act. State changes come before drawing, because DrawControl
 * reads m_mode and m_current to pick the image. Leave fades back to the game picture and clears
 * m_running only after the last fade.
 */
#include "screens/BGMMode.h"

#include "audio/SoundPlayer.h"
#include "graphics/Blit.h"
#include "graphics/FontList.h"
#include "graphics/PictureDecoder.h"
#include "graphics/PictureFiles.h"

#include <string>

namespace zav::screens {

namespace {

using namespace music;
using platform::InputAction;

// Rectangles on the screen; the normal, hovered and pressed images in the
// parts picture (the switches, stop, back) or the track picture.
constexpr std::array<ScreenButton, kControlCount> kControls{{
    {83, 196, 176, 56, {0, 0}, {0, 56}, {0, 112}},
    {49, 318, 232, 56, {176, 0}, {176, 56}, {176, 112}},
    {76, 441, 176, 56, {408, 0}, {408, 56}, {408, 112}},
    {99, 600, 128, 48, {584, 0}, {584, 48}, {584, 96}},
    {371, 67, 246, 48, {0, 0}, {0, 200}, {0, 400}},
    {371, 141, 282, 48, {246, 0}, {246, 200}, {246, 400}},
    {371, 218, 431, 48, {0, 48}, {0, 248}, {0, 448}},
    {371, 292, 344, 48, {431, 48}, {431, 248}, {431, 448}},
    {371, 370, 328, 48, {0, 96}, {0, 296}, {0, 496}},
    {371, 444, 430, 48, {328, 96}, {328, 296}, {328, 496}},
    {371, 521, 369, 48, {0, 144}, {0, 344}, {0, 544}},
    {371, 595, 348, 48, {369, 144}, {369, 344}, {369, 544}},
}};

// Indexed by control number less kFirstTrack, so control 6 is track 2, "bgm03"; the order must
// match the track rows of kControls.
constexpr std::array<std::string_view, kTrackCount> kTracks{"bgm01", "bgm02", "bgm03", "bgm04",
                                                            "bgm05", "bgm06", "bgm07", "bgm08"};

constexpr int kFontSize = 16;

bool LoadAlpha(platform::GameFiles& files, std::string_view name, CBuffer& target)
{
    const auto bytes = ReadPictureFile(files, name);
    return bytes && DecodeAlphaImage(*bytes, target).Ok();
}

} // namespace

std::span<const ScreenButton> MusicRoomControls()
{
    return kControls;
}

std::string_view MusicRoomTrack(int track)
{
    return kTracks[static_cast<size_t>(track)];
}

// The controls form two columns, 0 to 3 and 4 to 11. Up and down neither wrap nor cross between
// them: up from 4 stays put, although 3 is a valid control. Left and right go to the top of the
// other column whatever the row, so left from 9 lands on 0.
int MusicRoomKeyTarget(int hover, InputAction key)
{
    if (hover == kNoButton)
        return kFirstTrack;
    const bool track = hover >= kFirstTrack;
    switch (key) {
    case InputAction::MenuUp:
        if (hover == kContinuous || hover == kFirstTrack)
            return kNoButton;
        return hover - 1;
    case InputAction::MenuDown:
        if (hover == kBack || hover == kControlCount - 1)
            return kNoButton;
        return hover + 1;
    case InputAction::MenuLeft: return track ? kContinuous : kNoButton;
    case InputAction::MenuRight: return track ? kNoButton : kFirstTrack;
    default: return kNoButton;
    }
}

bool CBGMMode::Prepare()
{
    // Both pictures or neither: when the second cannot be made, the first is given back.
    if (!MakeWorkPicture(m_back, "Back Surface") || !MakeWorkPicture(m_backup, "Backup Surface")) {
        m_back.Release();
        m_backup.Release();
        return false;
    }
    return true;
}

void CBGMMode::Begin()
{
    m_hover = m_previousHover = kNoButton;
    m_current = kNoTrack;
    m_started = false;
    m_mode = PlayMode::Single;
    m_running = true;
    m_result = 0;
    // Comes before KeepStorySound and the first fade, so a missing picture ends the room with the
    // story's music untouched.
    if (!LoadPictures()) {
        m_result = kScreenClosed;
        m_running = false;
        return;
    }
    Environment().glyphs.SetFont({kFontSize, std::string(FontList::kDefaultFace)});
    m_host.KeepStorySound();
    // Set before the fade starts: with effects skipped, Steps runs its follow-ups at once, and
    // setting it afterwards would leave the room busy for good.
    m_busy = true;
    FadeOut(Environment().secondary, [this] {
        DrawRoom(m_backup);
        FadeIn(m_backup, [this] { m_busy = false; });
    });
}

bool CBGMMode::LoadPictures()
{
    platform::GameFiles& files = Environment().files;
    const auto back = ReadPictureFile(files, kBackPicture);
    return back && DecodeBitmapInto(*back, m_back).Ok() && LoadAlpha(files, kPartsPicture, m_parts) &&
           LoadAlpha(files, kTrackPicture, m_tracks);
}

void CBGMMode::Tidy()
{
    m_host.StopVoice();
    CopyWhole(Screen(), Environment().secondary);
    Environment().layers.Presentation().UpdateAll();
    m_back.Release();
    m_parts.Release();
    m_tracks.Release();
    m_backup.Release();
}

void CBGMMode::Turn()
{
    if (m_busy)
        return;
    m_hover = HoverIndex(kControls, PointerPosition());
    if (m_hover != m_previousHover) {
        if (m_previousHover != kNoButton)
            DrawControl(Screen(), m_previousHover, ButtonImage::Normal);
        if (m_hover != kNoButton)
            DrawControl(Screen(), m_hover, ButtonImage::Hovered);
        m_previousHover = m_hover;
        Paint(kScreenRect);
    }
    // The mode is reset before Deselect, whose redraw would otherwise still show the old play-mode
    // switch pressed.
    if (!m_host.MusicEnabled() && m_current != kNoTrack) {
        m_mode = PlayMode::Single;
        Deselect();
        return;
    }
    if (m_current != kNoTrack)
        FollowPlayMode();
    // Silence counts as an end only once m_started is set, which DrawControl does when it draws
    // the current track's button.
    if (!m_started || m_host.MusicPlaying())
        return;
    // The track has ended.
    if (m_mode == PlayMode::Continuous) {
        // Wraps from the last track to the first: (7 + 1) % 8 is 0.
        PlayTrack((m_current + 1) % kTrackCount);
        Paint(kScreenRect);
    } else {
        Deselect();
    }
}

// SwitchMode changes only m_mode; this carries the change over to a track already playing, at the
// next turn. A request mode other than the two named here is left alone.
void CBGMMode::FollowPlayMode()
{
    const int requested = m_host.MusicRequestMode();
    if (m_mode == PlayMode::Repeat && requested == audio::kRecordOnce)
        m_host.SetMusicRequestMode(audio::kRecordLoop);
    else if (m_mode != PlayMode::Repeat && requested == audio::kRecordLoop)
        m_host.SetMusicRequestMode(audio::kRecordOnce);
}

void CBGMMode::PlayTrack(int track)
{
    const int previous = m_current;
    m_current = track;
    m_started = false;
    m_host.PlayMusic(kTracks[static_cast<size_t>(track)], m_mode == PlayMode::Repeat);
    // A track that cannot start (its file is missing or damaged: the sound
    // said so once) is let go at once rather than counted as ended at each
    // turn; with the music off the next turn lets it go.
    if (m_host.MusicEnabled() && !m_host.MusicPlaying())
        m_current = kNoTrack;
    // Must follow the change of m_current: DrawControl forces the pressed image on whichever track
    // is current, so the old button would otherwise stay down.
    if (previous != kNoTrack && previous != track)
        DrawControl(Screen(), kFirstTrack + previous, ButtonImage::Normal);
    const int control = kFirstTrack + track;
    DrawControl(Screen(), control, control == m_hover ? ButtonImage::Hovered : ButtonImage::Normal);
}

// The selection is cleared before the redraw, or DrawControl would show the track pressed and set
// m_started again.
void CBGMMode::Deselect()
{
    m_host.StopMusic();
    m_current = kNoTrack;
    m_started = false;
    DrawAllControls();
}

// Choosing the active mode again returns to single play. Both switches are redrawn because turning
// one on releases the other: Repeat chosen during Continuous changes both buttons.
void CBGMMode::SwitchMode(PlayMode mode)
{
    m_mode = m_mode == mode ? PlayMode::Single : mode;
    for (const int control : {kContinuous, kRepeat})
        DrawControl(Screen(), control, control == m_hover ? ButtonImage::Hovered : ButtonImage::Normal);
}

void CBGMMode::Decide()
{
    if (m_busy)
        return;
    // Brings m_hover up to the pointer's present place before it is read. It has to run before
    // m_busy is set, since Turn does nothing while busy.
    Turn();
    const int chosen = m_hover;
    if (chosen == kNoButton)
        return;
    m_busy = true;
    DrawControl(Screen(), chosen, ButtonImage::Pressed);
    Paint(kScreenRect);
    AfterRelease(InputAction::Decide, [this, chosen] {
        // Cleared before Act, because Leave sets it again for its fades.
        m_busy = false;
        if (!m_running)
            return;
        Act(chosen);
        Paint(kScreenRect);
    });
}

void CBGMMode::Act(int control)
{
    switch (control) {
    case kContinuous: SwitchMode(PlayMode::Continuous); break;
    case kRepeat: SwitchMode(PlayMode::Repeat); break;
    case kStop: Deselect(); break;
    case kBack: Leave(); break;
    default: PlayTrack(control - kFirstTrack); break;
    }
}

void CBGMMode::Cancel()
{
    if (m_busy)
        return;
    m_busy = true;
    AfterRelease(InputAction::Cancel, [this] { Leave(); });
}

void CBGMMode::Leave()
{
    m_busy = true;
    // The fade reads its source while overwriting the screen, so it needs a copy, one that shows
    // the buttons as they now stand.
    CopyWhole(m_backup, Screen());
    FadeOut(m_backup, [this] {
        // Waits for the fade-out to finish, since that lowers the music's level step by step and
        // then stops the music.
        m_host.RestoreStorySound();
        FadeIn(Environment().secondary, [this] {
            m_busy = false;
            m_running = false;
        });
    });
}

void CBGMMode::Move(InputAction key)
{
    if (m_busy)
        return;
    AfterRelease(key, [this, key] {
        // The target is worked out from the hover at the release, not at the press. Only the
        // pointer moves here; the next Turn finds the new hover and draws it.
        const int target = MusicRoomKeyTarget(m_hover, key);
        if (target != kNoButton)
            MovePointer(kControls[static_cast<size_t>(target)].Centre());
    });
}

} // namespace zav::screens
