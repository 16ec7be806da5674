// The engine's side of the two galleries. Both read the global variables
// that unlock their entries and stop the voice when they close; the scene
// gallery also hands the chosen scene to the script, fades and stops the
// music with its picture, empties the story's text, and keeps its category
// and page from one opening to the next.
#pragma once

#include "script/SymbolList.h"

#include <cstdint>

namespace zav::screens {

// Where the scene gallery opens: page -1 means at its first category and
// page (nothing was chosen the last time).
struct GalleryPlace {
    int category = 0;
    int page = -1;
};

class IGalleryHost {
public:
    virtual ~IGalleryHost() = default;
    // The global variables: one whose name matches an entry unlocks it.
    virtual const script::SymbolList& Globals() = 0;
    // Stops the voice channel as the script's `stopsound` does.
    virtual void StopVoice() = 0;
};

class ISceneGalleryHost : public IGalleryHost {
public:
    // The script's result register `reg`.
    virtual void SetResult(int32_t value) = 0;
    // The music's level from the settings (0 loudest ... 100 silent), and
    // the playing music's level now.
    virtual int MusicLevel() = 0;
    virtual void SetMusicAttenuation(int attenuation) = 0;
    // Empties the music's request record and stops its channel.
    virtual void StopMusic() = 0;
    // Empties the backlog and the page's text, puts the current window's
    // cursor at its origin, and (when `resetTextMode`) ends auto mode and
    // skipping.
    virtual void ClearStoryText(bool resetTextMode) = 0;
    // The gallery's place, kept as long as the engine runs.
    virtual GalleryPlace& Place() = 0;
};

} // namespace zav::screens
