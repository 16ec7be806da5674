// The scene layer's public face: what the engine wires together at start-up
// (the scene driver, the message windows, sprites and cut, the selection
// menu, screen buttons and effects, their script commands, the engine host
// it implements, and the state reporters). Code above the scene includes
// this; code inside it includes the headers it uses.
#pragma once

#include "scene/AdvanceSettings.h"
#include "scene/EngineHost.h"
#include "scene/SceneAnimation.h"
#include "scene/SceneDriver.h"
#include "scene/ScenePorts.h"
#include "scene/SceneSound.h"
#include "scene/SceneStateReporter.h"
#include "scene/buttons/ButtonCommands.h"
#include "scene/buttons/ButtonStateReporter.h"
#include "scene/buttons/ScreenButtons.h"
#include "scene/effects/EffectStateReporter.h"
#include "scene/effects/ScreenEffects.h"
#include "scene/pictures/PictureLoader.h"
#include "scene/selection/SelectionMenu.h"
#include "scene/selection/SelectionStateReporter.h"
#include "scene/sprites/SceneCut.h"
#include "scene/sprites/SpriteCommands.h"
#include "scene/sprites/SpriteStateReporter.h"
#include "scene/sprites/SpriteTable.h"
#include "scene/windows/StoryWindows.h"
#include "scene/windows/TextHost.h"
#include "scene/windows/TextSettings.h"
#include "scene/windows/WindowCommands.h"
#include "scene/windows/WindowStateReporter.h"
