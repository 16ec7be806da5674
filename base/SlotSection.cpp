/*
 * Matches a section tag by peeking, consuming the word only on success.
 */
#include "base/SlotSection.h"

namespace zav {

bool ReadTag(ImageReader& in, std::string_view tag)
{
    if (in.PeekWord() != TagWord(tag) || !in.Has(4))
        return false;
    in.Word();
    return true;
}

} // namespace zav
