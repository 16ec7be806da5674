// CMovieMode: the movie screen. It plays one movie file at (x, y) over the
// game picture and ends at the end of a movie that does not loop, or on the
// cancel input; the game picture comes back afterwards. Each new picture
// the player shows is copied into the visible screen (clipped to it) and
// painted at the end of the frame loop's pass.
#pragma once

#include "audio/MoviePlayer.h"
#include "screens/ProgMode.h"

#include <string>

namespace zav::screens {

class CMovieMode final : public IProgMode {
public:
    // `path` is the movie's file (UTF-8); `shownPath` is how the warning
    // names it when it cannot be opened. Result 0, also when the movie
    // could not be opened; -1 when the window was closed.
    CMovieMode(audio::MoviePlayer& player, std::string path, std::string shownPath, int x, int y)
        : m_player(player), m_path(std::move(path)), m_shownPath(std::move(shownPath)), m_x(x), m_y(y)
    {
    }

private:
    void Begin() override;
    void Turn() override;
    void Cancel() override;
    void Tidy() override;

    void EndPlayback();

    audio::MoviePlayer& m_player;
    std::string m_path;
    std::string m_shownPath;
    int m_x = 0;
    int m_y = 0;
};

} // namespace zav::screens
