// The slot file's header and the fixed block after its two texts. The
// slot's own words are the thumbnail's hash and the player's comment; the
// others belong to the state they save and are taken and put back by their
// owners: the interpreter's memo and position, the story windows' page,
// the sound's requests, the picture table's colour filter mode, the engine
// state's play mode and wait, the filter overlay's movement. Their layout
// interleaves the owners, so it is written out here.
#pragma once

#include "audio/SoundSection.h"
#include "base/SlotSection.h"
#include "scene/effects/EffectSection.h"
#include "scene/windows/PageSection.h"
#include "script/ScriptSections.h"

#include <cstdint>
#include <string>

namespace zav::persistence {

// The header leads with where the script stood, so its words are the
// header's own names.
struct SlotHeader : script::SavedPosition {
    // FNV-1a hash of the thumbnail written with the save; 0 = none recorded
    // (files of other writers), then the thumbnail is not checked.
    uint32_t thumbnailHash = 0;
    std::string comment; // at most 31 bytes
    scene::SavedPage page;

    audio::SavedSound sound;
    int32_t colourFilterMode = 0;
    int32_t playMode = 0;
    uint32_t waitState = 0;
    scene::SavedFilterVelocity filterVelocity;
};

// The header, the page and line text and the fixed block.
void WriteHeader(ImageWriter& out, const SlotHeader& header);
bool ReadHeader(ImageReader& in, SlotHeader& header);

} // namespace zav::persistence
