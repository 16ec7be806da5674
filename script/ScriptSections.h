// The interpreter's part of a saved game: the call stack (STK) and the
// variable and constant lists (VAR, DEF), as plain records, their writers
// and readers, and the lists they are taken from and made back into.
#pragma once

#include "base/SlotSection.h"
#include "script/SymbolList.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zav::script {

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

// STK frames up to the tag "VAR"; VAR up to "DEF"; DEF up to "SEL".
void WriteStack(ImageWriter& out, const std::vector<StackFrame>& stack);
bool ReadStack(ImageReader& in, std::vector<StackFrame>& stack);
void WriteVariables(ImageWriter& out, const std::vector<SavedVariable>& variables);
bool ReadVariables(ImageReader& in, uint32_t endTag, std::vector<SavedVariable>& variables);

std::vector<StackFrame> CaptureStack(const SymbolList& stack);
std::vector<SavedVariable> CaptureVariables(const SymbolList& list);
// The call stack again, its bottom frame always there.
SymbolList RebuildStack(const std::vector<StackFrame>& frames);
// The list again; records of kinds that carry no value are left out.
SymbolList RebuildVariables(const std::vector<SavedVariable>& saved);

} // namespace zav::script
