// Where the header packets of an encoded Ogg file lie, for tests that
// change bytes inside them.
#pragma once

#include "audio/OggPageReader.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zav::test {

// Where the second page starts and where the setup packet on it lies (the
// encoder writes the comment and setup headers together on the second page).
struct HeaderLayout {
    size_t secondPage = 0;
    size_t setup = 0;
    size_t setupEnd = 0;
};

inline HeaderLayout LayoutOf(const std::vector<uint8_t>& ogg)
{
    audio::OggPageReader reader(audio::SoundBytes::FromMemory(ogg));
    const auto first = reader.PageAt(0);
    const auto second = first ? reader.PageAt(first->size) : std::nullopt;
    if (!second)
        return {};
    // The sizes of the first two packets on the page, from the lacing values.
    size_t sizes[2] = {};
    size_t packet = 0;
    for (size_t i = 0; i < second->lacing.size() && packet < 2; ++i) {
        sizes[packet] += second->lacing[i];
        if (second->lacing[i] < 255)
            ++packet;
    }
    HeaderLayout layout;
    layout.secondPage = static_cast<size_t>(first->size);
    layout.setup = layout.secondPage + 27 + second->lacing.size() + sizes[0];
    layout.setupEnd = layout.setup + sizes[1];
    return layout;
}

} // namespace zav::test
