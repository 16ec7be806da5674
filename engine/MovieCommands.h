// The script's movie commands: `avi` plays a movie over the game picture
// until a click, `movie` plays one on the movie screen through the engine
// core's movie entry. The script waits while either runs. The runner reads
// the movie that plays as `movie` in the state object.
#pragma once

#include "base/StateReport.h"
#include "scene/AviPlayback.h"
#include "script/ArgumentBuffers.h"
#include "script/CommandTable.h"

#include <string>

namespace zav {

class CZavBase;

// The movie screen's file for a name: below "movie", with ".wmv" added
// when the name's last component has no extension (CP932).
std::string MovieFileName(std::string_view cp932Name);

class MovieCommands final : public IStateReporter {
public:
    explicit MovieCommands(CZavBase& engine) : m_engine(engine) {}
    MovieCommands(const MovieCommands&) = delete;
    MovieCommands& operator=(const MovieCommands&) = delete;

    void Register(script::CommandTable& table);
    // The return to the title: an `avi` movie ends as a click would end it.
    void StopAvi();

    void WriteState(JsonWriter& json) const override;

private:
    void Avi(const script::ArgumentBuffers& args);
    void Movie(const script::ArgumentBuffers& args);
    // A loose file's real path, or where it would be when it is missing.
    std::string PathOf(std::string_view cp932Relative) const;

    CZavBase& m_engine;
    // The bare name of the movie that plays (UTF-8), empty when none does.
    std::string m_name;
    scene::AviPlayback* m_avi = nullptr;
};

} // namespace zav
