// The player's settings for how the story moves on by itself: automatic
// advance, the voice cut on a click and reading the text aloud. They live in the system data with
// the other settings; the configuration screen and the "automode" window
// button change them.
#pragma once

namespace zav::scene {

struct AdvanceSettings {
    // Text advances by itself at the end of each line once its time is up.
    bool autoMode = false;
    // Automatic advance does not wait for the line's time, only for the voice.
    bool autoIgnoreTimer = false;
    // A click at a prompt cuts the voice that is playing.
    bool stopVoiceOnAdvance = false;
    // Each line without a voice is spoken by the system's speech.
    bool readAloud = false;
};

} // namespace zav::scene
