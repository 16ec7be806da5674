// The predefined named constants (ConstantList): the words a bare name in a
// command's argument list resolves to. Every one is an integer; what each
// means belongs to the command that takes it.
#pragma once

#include "script/SymbolList.h"

namespace zav::script {

// Appends the constants in their fixed order.
void RegisterNamedConstants(SymbolList& constants);

} // namespace zav::script
