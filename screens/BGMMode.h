// CBGMMode: the music room. Over its own background the player starts one
// of the game's eight music tracks ("bgm01" ... "bgm08"), stops it, and
// switches between single play (the track plays once and the room stops),
// continuous play (at a track's end the next one starts, the first after
// the last) and repeat (the track loops). The story's picture and music
// fade out together as the room opens; leaving it brings the story's music
// and ambience back as they were and fades the game picture in.
//
// A track's end reaches the room through the frame loop: the sound's end
// notice stops the channel, and the room's next turn finds it silent.
#pragma once

#include "platform/InputAction.h"
#include "screens/MusicHost.h"
#include "screens/ProgMode.h"
#include "screens/ScreenButton.h"

#include <array>
#include <functional>
#include <span>
#include <string_view>

namespace zav::screens {

namespace music {
// The controls in hover order: the two play-mode switches, stop, back,
// then the eight tracks.
inline constexpr int kContinuous = 0;
inline constexpr int kRepeat = 1;
inline constexpr int kStop = 2;
inline constexpr int kBack = 3;
inline constexpr int kFirstTrack = 4;
inline constexpr int kTrackCount = 8;
inline constexpr int kControlCount = kFirstTrack + kTrackCount;
// The selected track when none is.
inline constexpr int kNoTrack = 255;

enum class PlayMode { Single = 0, Continuous = 1, Repeat = 2 };
} // namespace music

std::span<const ScreenButton> MusicRoomControls();
// The music name of track `track` (0-7).
std::string_view MusicRoomTrack(int track);
// Where a cursor key moves the pointer from the hovered control (kNoButton
// for none): the control it lands on, or kNoButton when it stays.
int MusicRoomKeyTarget(int hover, platform::InputAction key);

class CBGMMode final : public IProgMode {
public:
    explicit CBGMMode(IMusicHost& host) : m_host(host) {}

    static constexpr std::string_view kBackPicture = "bgmm_bk.bmp";
    static constexpr std::string_view kPartsPicture = "bgmm_cp.abm";
    static constexpr std::string_view kTrackPicture = "bgmm000.abm";

    int CurrentTrack() const { return m_current; }
    music::PlayMode Mode() const { return m_mode; }

private:
    bool Prepare() override;
    void Begin() override;
    void Tidy() override;
    void Turn() override;
    void Decide() override;
    void Cancel() override;
    void Up() override { Move(platform::InputAction::MenuUp); }
    void Down() override { Move(platform::InputAction::MenuDown); }
    void Left() override { Move(platform::InputAction::MenuLeft); }
    void Right() override { Move(platform::InputAction::MenuRight); }

    // --- The room's play (BGMMode.cpp) ----------------------------------------
    bool LoadPictures();
    void PlayTrack(int track);
    void Deselect();
    // The music request loops in repeat play and plays once otherwise.
    void FollowPlayMode();
    void SwitchMode(music::PlayMode mode);
    void Act(int control);
    void Move(platform::InputAction key);
    void Leave();

    // --- Drawing and fades (BGMModeDrawing.cpp) -------------------------------
    void DrawRoom(CBuffer& target);
    void DrawControl(CBuffer& target, int control, ButtonImage image);
    // Every control as the hover leaves it, then painted.
    void DrawAllControls();
    // The seven steps of a fade at `levels` over `from`, unless effects are
    // skipped; with `music`, the music's level falls with the picture.
    void Steps(std::array<int, 7> levels, const CBuffer& from, bool music, std::function<void()> then);
    // The screen and the music fade out together; black; the music stops.
    void FadeOut(const CBuffer& from, std::function<void()> then);
    void FadeIn(const CBuffer& picture, std::function<void()> then);

    IMusicHost& m_host;
    int m_hover = kNoButton;
    int m_previousHover = kNoButton;
    int m_current = music::kNoTrack;
    // The current track's button has been drawn playing: from now on its
    // silence means it ended.
    bool m_started = false;
    music::PlayMode m_mode = music::PlayMode::Single;
    // A press, a fade or the leaving is under way: the turn and the inputs wait.
    bool m_busy = false;

    CBuffer m_back;
    CBuffer m_parts;
    CBuffer m_tracks;
    CBuffer m_backup;
};

} // namespace zav::screens
