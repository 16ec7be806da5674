// Capturing the running game into a slot image: each section as its owner
// takes it.
#include "persistence/SlotSections.h"
#include "persistence/SlotState.h"

namespace zav::persistence {

SlotImage CaptureSlot(SlotSubjects& game, std::string_view comment)
{
    SlotImage image;
    for (const SlotSection& section : SlotSections())
        section.capture(game, image);
    image.header.comment = comment;
    return image;
}

} // namespace zav::persistence
