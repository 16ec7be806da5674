/*
 * Carries out the script commands `avi` and `movie` and reports what is playing. An avi runs as a
 * pushed activity, while a movie opens the movie screen and holds the script until that closes.
 * Both keep the file's name in m_name while they run, and an empty name is what the state report
 * takes as no movie.
 */
#include "engine/MovieCommands.h"

#include "base/Cp932.h"
#include "engine/ZavBase.h"
#include "platform/Files.h"

namespace zav {

std::string MovieFileName(std::string_view cp932Name)
{
    std::string name = "movie\\";
    name += cp932Name;
    // Only the last part of the path is searched for a dot: "op" becomes "movie\op.wmv", while
    // "op.mpg" keeps its ending.
    const std::string_view last = platform::BareFileName(cp932Name);
    if (last.find('.') == std::string_view::npos)
        name += ".wmv";
    return name;
}

void MovieCommands::Register(script::CommandTable& table)
{
    table.Register("avi", [this](script::ScriptContext&, script::LineCursor&, script::ArgumentBuffers& args) {
        Avi(args);
    });
    table.Register("movie", [this](script::ScriptContext&, script::LineCursor&, script::ArgumentBuffers& args) {
        Movie(args);
    });
}

// A loose file that is found wins; otherwise the path is built under the game folder without
// checking that it exists.
std::string MovieCommands::PathOf(std::string_view cp932Relative) const
{
    if (auto found = m_engine.Files().FindLoose(cp932Relative))
        return *found;
    return platform::JoinPath(m_engine.GameFolder(), platform::NativePath(cp932Relative));
}

void MovieCommands::Avi(const script::ArgumentBuffers& args)
{
    audio::MoviePlayer* player = m_engine.Movies();
    if (!player || m_avi || m_engine.Modes().MoviePlaying())
        return;
    std::string file(args.Text(0));
    file += ".avi";
    auto playback = std::make_unique<scene::AviPlayback>(
        m_engine.State(), *player, m_engine.Layers().DisplayLayer(), m_engine.Layers().Presentation(), PathOf(file),
        [this] {
            m_avi = nullptr;
            m_name.clear();
        });
    // Taken before the move below gives the playback away. The pointer does not own it, and the
    // callback above clears it at the end.
    m_avi = playback.get();
    m_name = cp932::ToUtf8(platform::BareFileName(file));
    m_engine.Activities().Push(std::move(playback));
}

void MovieCommands::StopAvi()
{
    if (m_avi)
        m_avi->Stop();
}

void MovieCommands::Movie(const script::ArgumentBuffers& args)
{
    const std::string file = MovieFileName(args.Text(0));
    // The script waits while the movie screen runs, as for any command that
    // waits; the screen's closing releases it.
    struct Hold {
        bool closed = false;
        bool holding = false;
    };
    // Shared with the callback, which can outlive this call.
    auto hold = std::make_shared<Hold>();
    EngineState& state = m_engine.State();
    const std::string path = PathOf(file);
    // Set before the start, because a callback that runs during PlayMovie must be able to clear
    // it.
    m_name = cp932::ToUtf8(platform::BareFileName(file));
    m_engine.Modes().PlayMovie(path, path, args.Int(1), args.Int(2), [this, hold, &state](int) {
        hold->closed = true;
        m_name.clear();
        if (hold->holding)
            state.EndWait(PND_BUSY);
    });
    // No wait begins if the screen has already closed or another wait is in force. In the latter
    // case `holding` stays false, so closing does not end a wait that was not begun here.
    if (!hold->closed && state.waitState == PND_NONE) {
        hold->holding = true;
        state.BeginWait(PND_BUSY);
    }
}

void MovieCommands::WriteState(JsonWriter& json) const
{
    json.Key("movie");
    const audio::MoviePlayer* player = m_engine.Movies();
    if (m_name.empty() || !player) {
        json.Null();
        return;
    }
    json.BeginObject()
        .Member("name", m_name)
        .Member("playing", player->IsRunning())
        .Member("position_ms", player->GetTimeMs())
        .EndObject();
}

} // namespace zav
