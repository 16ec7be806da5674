// The slot file's header and the fixed block after its two texts: the
// thumbnail's hash, the memo and comment, the script position, the page,
// the sound's requests and the scene words.
#pragma once

#include "audio/SoundSection.h"
#include "base/SlotSection.h"

#include <cstdint>
#include <string>

namespace zav::persistence {

struct SlotHeader {
    // FNV-1a hash of the thumbnail written with the save; 0 = none recorded
    // (files of other writers), then the thumbnail is not checked.
    uint32_t thumbnailHash = 0;
    std::string memo;    // at most 63 bytes
    std::string comment; // at most 31 bytes
    std::string speaker; // at most 31 bytes
    std::string file;
    std::string label;
    std::string blockLabel;
    int32_t line = 0;
    int32_t readOffset = 0;
    std::string pageText;
    std::string lineText;

    audio::SavedSound sound;
    int32_t colourFilterMode = 0;
    int32_t currentWindow = 0;
    int32_t playMode = 0;
    uint32_t waitState = 0;
    // The reserved scene word, 0 in other writers' files: the filter
    // overlay's movement per tick, x in the low 16 bits and y in the high.
    int16_t filterVelocityX = 0, filterVelocityY = 0;
    // 1 when the next text line goes on the page after an inline break.
    int32_t textFlag = 0;
};

// Header, page and line text, the fixed block and the tag "STK".
void WriteHeader(ImageWriter& out, const SlotHeader& header);
bool ReadHeader(ImageReader& in, SlotHeader& header);

} // namespace zav::persistence
