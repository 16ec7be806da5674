// Where the interpreter hands a selection line. The scene's selection menu
// implements it.
#pragma once

#include <string_view>

namespace zav::script {

class ISelectionText {
public:
    virtual ~ISelectionText() = default;

    // Lays out the choices of a selection line; WaitState becomes PND_SLCT.
    virtual void OpenSelection(std::string_view line) = 0;
};

} // namespace zav::script
