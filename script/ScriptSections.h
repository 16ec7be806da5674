// The interpreter's part of a saved game: where the script stood and its
// memo (words of the slot's fixed block), the call stack (STK) and the
// variable and constant lists (VAR, DEF), as plain records, their writers
// and readers, and the state they are taken from and made back into.
#pragma once

#include "base/SlotSection.h"
#include "script/Interpreter.h"
#include "script/SymbolList.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zav::script {

// The interpreter's words of the fixed block: the memo and the position.
struct SavedPosition {
    std::string memo; // at most 63 bytes
    std::string file;
    std::string label;
    std::string blockLabel;
    int32_t line = 0;
};

// One frame of the call stack: "jsb", "gsb", "wh" or "top".
struct StackFrame {
    std::string kind;
    std::string file;  // gsb
    std::string label; // jsb, gsb
    int32_t line = 0;  // jsb, gsb; the loop's value for wh
    std::string blockLabel; // gsb
};

// A variable or constant; containers carry their elements, each named by
// the container's kind word.
struct SavedVariable {
    std::string name;
    Value value;
    bool container = false;
    char kindChar = '%'; // the type character as stored (other kinds carry no value)
    std::string elementName;
    std::vector<Value> elements;
};

// "STK" and the frames up to "VAR" (a frame the interpreter does not make,
// or a "top" above the bottom, marks a damaged file); "VAR" and the
// variables up to "DEF", always starting with `reg`; "DEF" and the
// constants up to "SEL".
void WriteStack(ImageWriter& out, const std::vector<StackFrame>& stack);
bool ReadStack(ImageReader& in, std::vector<StackFrame>& stack);
void WriteVariables(ImageWriter& out, const std::vector<SavedVariable>& variables);
bool ReadVariables(ImageReader& in, std::vector<SavedVariable>& variables);
void WriteConstants(ImageWriter& out, const std::vector<SavedVariable>& constants);
bool ReadConstants(ImageReader& in, std::vector<SavedVariable>& constants);

SavedPosition CapturePosition(const Interpreter& interpreter);
// Where the script goes on after a load: the saved position, then where
// each call frame's ^ret returns, newest first; each must exist
// (Interpreter::CanReposition) before a load changes anything.
std::vector<ScriptPosition> ResumePlaces(const SavedPosition& position, const std::vector<StackFrame>& stack);
// The script loaded again at the saved label and line (the variables are
// back first: the loader names macros by string variables) and the memo
// shown again. The position has been checked with CanReposition.
void RestorePosition(Interpreter& interpreter, const SavedPosition& saved);

std::vector<StackFrame> CaptureStack(const SymbolList& stack);
std::vector<SavedVariable> CaptureVariables(const SymbolList& list);
// The call stack again, its bottom frame always there.
SymbolList RebuildStack(const std::vector<StackFrame>& frames);
// The list again; records of kinds that carry no value are left out.
SymbolList RebuildVariables(const std::vector<SavedVariable>& saved);

} // namespace zav::script
