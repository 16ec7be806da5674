/*
 * Collects the page's raw text up to its capacity and follows bracket depth to know when a
 * speaker's name expires.
 */
#include "scene/windows/PageText.h"

#include "base/Cp932.h"

namespace zav::scene {

void PageText::Append(std::string_view text)
{
    const size_t room = kCapacity - m_text.size();
    m_text += cp932::CutAtBoundary(text, room);
}

void TrackQuotes(uint16_t code, int& quoteDepth, std::string& nameLabel)
{
    if ((code >> 8) != 0x81)
        return;
    switch (code & 0xFF) {
    case 0x69: // （
    case 0x75: // 「
    case 0x77: // 『
        ++quoteDepth;
        break;
    case 0x6A: // ）
    case 0x76: // 」
    case 0x78: // 』
        // Tested before the decrement: in 「『』」 the 』 meets depth 2 and keeps the name, the 」 meets
        // depth 1 and clears it.
        if (quoteDepth <= 1)
            nameLabel.clear();
        --quoteDepth;
        break;
    default:
        break;
    }
}

} // namespace zav::scene
