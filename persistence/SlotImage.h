// A saved game as plain values: what a slot file holds, section by section,
// in the order the file lays them out. Saving captures the running game into
// one, encodes it and writes it; loading decodes a whole file into one
// (the staging state) and applies it only when everything in it is valid.
#pragma once

#include "script/SymbolList.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zav::persistence {

// Header and the fixed block after the two texts.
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

    int32_t musicMode = 0; // 2 looping, 1 once, 0 none
    std::string musicName;
    int32_t soundEffectMode = 0;
    std::string soundEffectName;
    int32_t ambienceMode = 0;
    std::string ambienceName;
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

// One frame of the call stack: "jsb", "gsb", "wh" or "top".
struct StackFrame {
    std::string kind;
    std::string file;  // gsb
    std::string label; // jsb, gsb
    int32_t line = 0;  // jsb, gsb; the loop's value for wh
    std::string blockLabel; // gsb
};

// A variable or constant; containers carry their elements, each named by
// the container's kind word.
struct SavedVariable {
    std::string name;
    script::Value value;
    bool container = false;
    char kindChar = '%'; // the type character as stored (other kinds carry no value)
    std::string elementName;
    std::vector<script::Value> elements;
};

struct SavedChoice {
    int32_t x = 0, y = 0, width = 0, height = 0;
    std::string text;
};

struct SavedPicture {
    std::string name;
    int32_t x = 0, y = 0;
    int32_t lastCell = 0;
};

struct SavedWindowButton {
    std::string picture;
    std::string command;
    int32_t x = 0, y = 0;
    std::string hover;
    int32_t hoverX = 0, hoverY = 0;
};

struct SavedWindow {
    // Stored in the first (reserved) word: 1 when the window was shown.
    int32_t shown = 0;
    int32_t x = 0, y = 0, width = 0, height = 0;
    int32_t boxX = 0, boxY = 0, boxWidth = 0, boxHeight = 0;
    uint8_t red = 0, green = 0, blue = 0;
    int32_t opacity = 0;
    int32_t originX = 0, originY = 0;
    std::array<int32_t, 4> layout{}; // line height, char width, lines, chars per line
    bool hasFrame = false;
    SavedPicture frame;
    bool hasPagePrompt = false;
    SavedPicture pagePrompt;
    bool pagePromptFollowsText = false;
    bool hasLinePrompt = false;
    SavedPicture linePrompt;
    bool hasButtons = false;
    std::vector<SavedWindowButton> buttons;
};

struct SavedSprite {
    std::string name;
    int32_t x = 0, y = 0;
    int32_t lastCell = 0;
    int32_t cell = 0;
    int32_t kind = 0;     // ch form 4
    int32_t drawMode = 0; // ch form 5
    int32_t anchor = 0;   // ch form 6
    uint16_t animation = 0;
};

// The screen effects in force (BUF).
struct SavedEffects {
    int32_t rasterMode = 0;      // the wave's state: 0 off, 1 starting, 2 running, 3 stopping
    int32_t rasterParameter = 0; // its variant, 0 ... 2
    uint32_t fill = 0;
    int32_t readTextFlag = 1;
    int32_t returnButton = -1; // the cancel value of rbtn
    int32_t fallState = 0, fallKind = 0; // 0 off, 1 running, 2 fading out; 0 petals, 1 rain, 2 snow
    int32_t filterState = 0;             // 0 off, 1 on, 2 fading out
    std::string filterName;
    int32_t filterX = 0, filterY = 0;
};

struct SavedButton {
    std::string picture;
    int32_t x = 0, y = 0;
    std::string caption;
    int32_t captionX = 0, captionY = 0;
};

struct SavedGauge {
    uint32_t colour = 0;
    int32_t x = 0, y = 0, width = 0, height = 0;
    int32_t form3 = 0;
    int32_t visible = 0;
    int32_t direction = 0;
    int32_t maximum = 0;
    int32_t value = 0;
};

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
