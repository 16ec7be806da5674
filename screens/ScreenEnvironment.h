// What the engine core hands a menu screen when it opens it: the window and
// its hook list, the input manager, the visible screen (the presented layer)
// with its presentation, the secondary picture all screens share, the game
// files, the glyph renderer, the screen sounds, a few answers only the engine core knows, and
// the frame loop's activities.
#pragma once

#include "graphics/AntiFont.h"
#include "graphics/Buffer.h"
#include "graphics/Compositor.h"
#include "platform/GameFiles.h"
#include "platform/KeyManager.h"
#include "platform/Platform.h"
#include "platform/Window.h"
#include "scene/Activity.h"
#include "screens/ScreenSounds.h"

namespace zav::screens {

class IScreenHost {
public:
    virtual ~IScreenHost() = default;
    // The player's setting that cuts fades to their end picture.
    virtual bool EffectsSkipped() = 0;
    // A movie is playing: screens leave the picture as it is.
    virtual bool MoviePlaying() = 0;
};

struct ScreenEnvironment {
    platform::Platform& platform;
    platform::CWindow& window;
    platform::CKeyManager& input;
    Compositor& layers;
    // 1280x720; the start of every screen copies the visible screen into it.
    CBuffer& secondary;
    platform::GameFiles& files;
    // The engine's one glyph renderer; a screen sets the font it draws with.
    CAntiFont& glyphs;
    IScreenSounds& sounds;
    IScreenHost& host;
    // The frame loop's activities: the screen's waits go on top of it.
    scene::IActivityStack& activities;
};

} // namespace zav::screens
