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

} // namespace zav::scene
