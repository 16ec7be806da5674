// What must not happen inside an activity's own handler: loading a game,
// stepping back a page, returning to the title and quitting replace or end
// what the activities run on. Each is a request the frame loop carries out
// between passes, once every activity above the story has closed.
#pragma once

namespace zav {

enum class EngineRequestKind { Load, ReturnToTitle, Quit, StepBack };

struct EngineRequest {
    EngineRequestKind kind = EngineRequestKind::Quit;
    // The slot a load reads.
    int slot = 0;
};

} // namespace zav
