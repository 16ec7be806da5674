// The script the story runs, as the scene reads it: the interpreter (its
// position, its variables and the result register `reg`) and the read-text
// records. The scene sits above the script and calls both directly.
#pragma once

#include "script/Interpreter.h"
#include "script/ReadRecords.h"

namespace zav::scene {

struct StoryScript {
    script::Interpreter& interpreter;
    script::MemoryReadRecords& readRecords;
};

} // namespace zav::scene
