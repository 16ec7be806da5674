/*
 * Turns the sprite table into plain records for a saved game and back into loaded pictures. A save
 * captures every table entry in index order and writes the records behind a tag. A load reads them
 * until the next section's tag, refusing any record outside the ranges the commands allow, and
 * then loads each picture again by name. RestoreSprites narrows the numbers without testing them
 * again, so it relies on the checks made in ReadSprites.
 */
#include "scene/sprites/SpriteSection.h"

#include "scene/sprites/SpriteCommands.h"

#include <algorithm>

namespace zav::scene {

namespace {

// The last cell leaves every cell at least one row of a 16-bit height.
constexpr int32_t kMaxLastCell = INT16_MAX - 1;

// The kinds `ch` sets; the system kinds may carry the bit that hides them
// while the windows are hidden.
bool SavedKind(int32_t kind)
{
    // With the bit taken off, what remains must be at least 1, so the bit on top of kind 0 does
    // not pass this second test.
    const int32_t system = kind & ~int32_t{kKindHiddenBit};
    return InRange(kind, kKindNormal, kKindNeverShown) || (kind != system && InRange(system, 1, kKindNeverShown));
}

// What chon, ch, bg and bgon can leave in a slot.
bool WithinCommands(const SavedSprite& s)
{
    // The cell is checked against the record's own last cell: with lastCell 3, cells 0 to 3 pass
    // and 4 is refused.
    return AllShort({s.x, s.y}) && InRange(s.lastCell, 0, kMaxLastCell) && InRange(s.cell, 0, s.lastCell) &&
           SavedKind(s.kind) && InRange(s.drawMode, 0, kMaxDrawMode) &&
           InRange(s.anchor, 0, static_cast<int32_t>(Anchor::Right));
}

} // namespace

void WriteSprites(ImageWriter& out, const std::vector<SavedSprite>& sprites)
{
    out.Word(TagWord("SPR"));
    for (const SavedSprite& s : sprites) {
        out.NameField(s.name, kNameField);
        // The zeros take the place of the four Ints of the other branch, so each record keeps its
        // length and the reader needs no special case for empty slots.
        if (s.name.empty()) {
            // A slot without a picture: its position and cells are zero.
            out.Zeros(16);
        } else {
            out.Int(s.x);
            out.Int(s.y);
            out.Int(s.lastCell);
            out.Int(s.cell);
        }
        out.Int(s.kind);
        out.Int(s.drawMode);
        out.Int(s.anchor);
        out.Word(s.animation);
    }
}

bool ReadSprites(ImageReader& in, std::vector<SavedSprite>& sprites)
{
    if (!ReadTag(in, "SPR"))
        return false;
    // No record count is stored, so the next section's tag ends the list. It is only peeked at and
    // stays in the input for the reader of that section.
    while (in.PeekWord() != TagWord("BUF")) {
        // Requiring a whole record of 64 bytes before reading makes a cut-off file fail here
        // instead of yielding half a record.
        if (sprites.size() >= kMaxTableRecords || !in.Has(16 * 4))
            return false;
        SavedSprite s;
        s.name = in.NameField(kNameField);
        s.x = in.Int();
        s.y = in.Int();
        s.lastCell = in.Int();
        s.cell = in.Int();
        s.kind = in.Int();
        s.drawMode = in.Int();
        s.anchor = in.Int();
        s.animation = static_cast<uint16_t>(in.Word());
        // One bad record fails the whole section, but the records before it stay in `sprites`, so
        // the vector is of use only after a true result.
        if (!WithinCommands(s))
            return false;
        sprites.push_back(std::move(s));
    }
    return in.Ok();
}

std::vector<SavedSprite> CaptureSprites(const SpriteTable& sprites)
{
    std::vector<SavedSprite> out;
    for (const Picture& p : sprites.Entries()) {
        out.push_back({p.name, p.x, p.y, p.lastCell, p.cell, p.kind, p.drawMode, static_cast<int32_t>(p.anchor),
                       p.currentGroup});
    }
    return out;
}

void RestoreSprites(SpriteTable& sprites, PictureLoader& pictures, const std::vector<SavedSprite>& saved,
                    int32_t colourFilterMode, uint32_t fill)
{
    sprites.SetColourFilterMode(colourFilterMode);
    // Create empties every entry, so it must come before the loop. A table that is already large
    // enough is kept, and its entries past the saved ones are not touched.
    if (sprites.Count() < static_cast<int>(saved.size()))
        sprites.Create(static_cast<int>(std::min<size_t>(saved.size(), kMaxSpriteEntries)));
    for (int i = 0; i < sprites.Count() && static_cast<size_t>(i) < saved.size(); ++i) {
        const SavedSprite& s = saved[static_cast<size_t>(i)];
        Picture& p = sprites.At(i);
        const PictureLoadOptions options = i == 0 ? BackgroundLoadOptions() : SpriteLoadOptions(sprites);
        // An empty name skips the loader. A cleared name makes the slot count as one without a
        // picture at the next save.
        if (s.name.empty() || !pictures.LoadPicture(p, s.name, options))
            p.name.clear();
        else if (i == 0)
            p.background = true;
        else
            p.sprite = true;
        p.x = static_cast<int16_t>(s.x);
        p.y = static_cast<int16_t>(s.y);
        // As chon, no more cells than the picture has rows.
        p.lastCell = std::clamp(s.lastCell, 0, std::max(0, p.height - 1));
        // Clamped after lastCell, whose new value is the limit: a saved last cell 5 and cell 4 on
        // a picture 3 rows high become 2 and 2.
        p.cell = std::clamp(s.cell, 0, p.lastCell);
        p.kind = static_cast<uint8_t>(s.kind);
        p.drawMode = static_cast<uint8_t>(s.drawMode);
        p.anchor = static_cast<Anchor>(s.anchor);
        // A picture loaded again may have fewer groups than at the save; an index past them is
        // ignored.
        if (s.animation < p.groups.size())
            p.currentGroup = s.animation;
    }
    sprites.SetFillColour(fill);
}

} // namespace zav::scene
