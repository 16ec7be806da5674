// The picture table (SPR): one 16-word record per slot, the background slot
// first.
#include "persistence/SlotSections.h"

namespace zav::persistence {

void WriteSprites(ImageWriter& out, const std::vector<SavedSprite>& sprites)
{
    out.Word(TagWord("SPR"));
    for (const SavedSprite& s : sprites) {
        out.NameField(s.name, kNameField);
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
    while (in.PeekWord() != TagWord("BUF")) {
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
        sprites.push_back(std::move(s));
    }
    return in.Ok();
}

} // namespace zav::persistence
