// A saved game as plain values: what a slot file holds, section by section,
// in the order the file lays them out. Saving captures the running game into
// one, encodes it and writes it; loading decodes a whole file into one
// (the staging state) and applies it only when everything in it is valid.
//
// Each section's records, writer and reader live beside the state they
// save; SlotSections.cpp registers each member once with its writer, its
// reader and its owner's capture and restore.
#pragma once

#include "persistence/SlotHeader.h"
#include "scene/buttons/ButtonSection.h"
#include "scene/buttons/GaugeSection.h"
#include "scene/effects/EffectSection.h"
#include "scene/selection/ChoiceSection.h"
#include "scene/sprites/SpriteSection.h"
#include "scene/windows/WindowSection.h"
#include "script/ScriptSections.h"

#include <vector>

namespace zav::persistence {

using scene::SavedButton;
using scene::SavedChoice;
using scene::SavedEffects;
using scene::SavedGauge;
using scene::SavedSprite;
using scene::SavedWindow;
using script::SavedVariable;
using script::StackFrame;

struct SlotImage {
    SlotHeader header;
    std::vector<StackFrame> stack;
    std::vector<SavedVariable> variables;
    std::vector<SavedVariable> constants;
    std::vector<SavedChoice> choices;
    std::vector<SavedWindow> windows;
    std::vector<SavedSprite> sprites;
    SavedEffects effects;
    std::vector<SavedButton> buttons;
    std::vector<SavedGauge> gauges;
};

} // namespace zav::persistence
