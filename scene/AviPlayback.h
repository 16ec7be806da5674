// The `avi` command's movie: played over the whole game picture (stretched
// to it) while the script waits in PND_AVI. The last picture stays until
// the player clicks; the click closes the movie, brings the game picture
// back and lets the script go on. A file that cannot be opened shows
// nothing, and the click still ends the wait.
#pragma once

#include "audio/MoviePlayer.h"
#include "graphics/Buffer.h"
#include "graphics/DirtyRects.h"
#include "scene/Activity.h"
#include "script/EngineState.h"

#include <functional>
#include <string>

namespace zav::scene {

class AviPlayback final : public IActivity {
public:
    // `path` is the file (UTF-8); `screen` is the presented layer; `ended`
    // runs once the movie has been closed.
    AviPlayback(EngineState& state, audio::MoviePlayer& player, CBuffer& screen, IDirtyRects& dirty, std::string path,
                std::function<void()> ended)
        : m_state(state), m_player(player), m_screen(screen), m_dirty(dirty), m_path(std::move(path)),
          m_ended(std::move(ended))
    {
    }

    void Enter() override;
    std::span<const platform::InputAction> InputOrder() const override;
    void Input(platform::InputAction action, Point pointer) override;
    void Update(uint64_t now) override;
    bool Finished() const override { return m_stopped; }
    void Exit() override;

    // Ends it as a click would (the return to the title, shutdown).
    void Stop() { m_stopped = true; }

private:
    EngineState& m_state;
    audio::MoviePlayer& m_player;
    CBuffer& m_screen;
    IDirtyRects& m_dirty;
    std::string m_path;
    std::function<void()> m_ended;
    // The game picture under the movie.
    CBuffer m_saved;
    bool m_stopped = false;
};

} // namespace zav::scene
