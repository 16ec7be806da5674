// The demo's two characters, drawn from the waist up in a soft, simple
// style: each picture is a vertical strip of cells, one per expression, so
// that a script changes the expression by choosing a cell.
#pragma once

#include "Canvas.h"

namespace zav::demoart {

using namespace zav::art;

constexpr int kCharacterWidth = 400;
constexpr int kCharacterCellHeight = 640;

enum class Expression {
    Plain = 0,
    Smile = 1,
    Sad = 2,
};
constexpr int kExpressionCount = 3;

enum class HairStyle {
    Bob,  // short, rounded, ending at the jaw
    Long, // straight, falling past the shoulders
};

struct CharacterLook {
    HairStyle hair;
    Rgba hairColour, hairShade, hairShine;
    Rgba irisTop, irisBottom;
    Rgba dress, dressShade;       // the main garment
    Rgba collar, ribbon;          // collar and ribbon at the neck
    Rgba skirt;                   // lower garment (same as dress for a one-piece)
    bool hairClip;                // a small star-shaped clip in the hair
};

// One 400x640 cell of the character with the given expression.
Canvas PaintCharacterCell(const CharacterLook& look, Expression expression);

// The whole strip: every expression, top to bottom in enum order.
Canvas PaintCharacterStrip(const CharacterLook& look);

} // namespace zav::demoart
