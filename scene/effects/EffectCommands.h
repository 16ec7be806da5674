// The transition and effect commands: ud, bout, bin, wout, win, ef, efex,
// raster, fall and filter. Each reads its arguments from the slots, checks
// them (a fault shows its "デバッグ" message and changes nothing) and hands
// the effect to the scene's effect controller.
#pragma once

#include "scene/effects/ScreenEffects.h"
#include "script/CommandTable.h"

namespace zav::scene {

// Registered after the sprite commands: ud here replaces their cut-only form.
void RegisterEffectCommands(script::CommandTable& table, ScreenEffects& effects, EffectPorts ports);

// The filter overlay's picture from GRP, read as `filter` reads it; empty when
// it is missing (the loader has told the player), and the filter then runs
// undrawn.
CBuffer ReadFilterPicture(PictureLoader& loader, std::string_view name);

} // namespace zav::scene
