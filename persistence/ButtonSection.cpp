// The system buttons (BTN): picture, position, caption and its offset per
// button of the table. More records than `btn` can make mark a damaged
// file; a load into a smaller table makes the table anew at the saved size.
#include "persistence/SlotSections.h"

namespace zav::persistence {

namespace {

constexpr size_t kCaptionMax = 255;

} // namespace

// No count is written. The reader takes records until it meets the ANM tag, so the gauge section
// has to follow directly.
void WriteButtons(ImageWriter& out, const std::vector<SavedButton>& buttons)
{
    out.Word(TagWord("BTN"));
    for (const SavedButton& b : buttons) {
        out.NameField(b.picture, kNameField);
        out.Int(b.picture.empty() ? 0 : b.x);
        out.Int(b.picture.empty() ? 0 : b.y);
        out.PaddedString(b.caption);
        out.Int(b.captionX);
        out.Int(b.captionY);
    }
}

bool ReadButtons(ImageReader& in, std::vector<SavedButton>& buttons)
{
    if (!ReadTag(in, "BTN"))
        return false;
    // The tag is only peeked at, leaving it for ReadGauges to consume.
    while (in.PeekWord() != TagWord("ANM")) {
        // The 8 bytes are x and y. The caption varies in length, so the two offsets after it get
        // their own check. On failure, buttons keeps the records already read.
        if (buttons.size() >= kMaxTableRecords || !in.Has(kNameField + 8))
            return false;
        SavedButton b;
        b.picture = in.NameField(kNameField);
        b.x = in.Int();
        b.y = in.Int();
        std::optional<std::string> caption = in.PaddedString(kCaptionMax);
        if (!caption || !in.Has(8))
            return false;
        b.caption = std::move(*caption);
        b.captionX = in.Int();
        b.captionY = in.Int();
        buttons.push_back(std::move(b));
    }
    return in.Ok();
}

} // namespace zav::persistence
