// The three receivers of what the interpreter reads from text and selection
// lines, each implemented by the subsystem that acts on it.
#pragma once

#include "script/BacklogText.h"
#include "script/SelectionText.h"
#include "script/WindowText.h"

namespace zav::script {

struct TextReceivers {
    IWindowText& window;
    IBacklogText& backlog;
    ISelectionText& selection;
};

} // namespace zav::script
