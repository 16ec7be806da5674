// More records than `btn` can make mark a damaged file; a load into a
// smaller table makes the table anew at the saved size.
#include "scene/buttons/ButtonSection.h"

#include "base/Cp932.h"

#include <algorithm>

namespace zav::scene {

namespace {

// The longest caption a file may hold; a load keeps kCaptionMax of it.
constexpr size_t kSavedCaptionMax = 255;

} // namespace

// No count is written: the list ends where the "ANM" tag of WriteGauges begins, so the gauges must
// be written straight after the buttons.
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
    // The tag is only peeked at, because ReadGauges reads it again as its own first word.
    while (in.PeekWord() != TagWord("ANM")) {
        // The 8 bytes are x and y. The caption has a variable length, so the two words after it
        // are checked separately. On a failure the records read so far stay in `buttons`.
        if (buttons.size() >= kMaxTableRecords || !in.Has(kNameField + 8))
            return false;
        SavedButton b;
        b.picture = in.NameField(kNameField);
        b.x = in.Int();
        b.y = in.Int();
        std::optional<std::string> caption = in.PaddedString(kSavedCaptionMax);
        if (!caption || !in.Has(8))
            return false;
        b.caption = std::move(*caption);
        b.captionX = in.Int();
        b.captionY = in.Int();
        // Refusing values beyond 16 bits here keeps the int16 casts in RestoreButtons lossless.
        if (!AllShort({b.x, b.y, b.captionX, b.captionY}))
            return false;
        buttons.push_back(std::move(b));
    }
    return in.Ok();
}

bool CanEndButtonWait(const std::vector<SavedButton>& buttons, int32_t cancelValue, int32_t playMode)
{
    const bool pictured = std::any_of(buttons.begin(), buttons.end(), [](const SavedButton& b) {
        return !b.picture.empty();
    });
    // In play mode 3 with the cancel value -1 the answer is false even with pictures; with the
    // cancel value 5 it is true.
    const bool clicksIgnored = playMode == 0 || playMode == 3;
    return pictured && (!clicksIgnored || cancelValue != kNoCancelValue);
}

// The enabled state is not recorded; RestoreButtons derives it from whether the picture is there.
std::vector<SavedButton> CaptureButtons(const ScreenButtons& buttons)
{
    std::vector<SavedButton> out;
    for (const ScreenButton& b : buttons.Buttons())
        out.push_back({b.picture.name, b.picture.x, b.picture.y, b.caption, b.captionOffset.x, b.captionOffset.y});
    return out;
}

void RestoreButtons(ScreenButtons& buttons, IPictureSource& pictures, const std::vector<SavedButton>& saved,
                    int32_t cancelValue)
{
    // Set before the early return, so that a save without buttons still restores the cancel value.
    buttons.SetCancelValue(cancelValue);
    const size_t count = std::min<size_t>(saved.size(), kMaxButtons);
    if (count == 0)
        return;
    // A table that is already large enough is kept, and its entries past `count` are not touched.
    if (buttons.Buttons().size() < count)
        buttons.CreateButtons(static_cast<int>(count));
    for (size_t i = 0; i < count; ++i) {
        const SavedButton& s = saved[i];
        ScreenButton& b = buttons.Button(static_cast<int>(i));
        // A failed load leaves the picture as it was, so the old name has to be cleared or the
        // button would still count as shown.
        if (s.picture.empty() || !pictures.LoadPicture(s.picture, b.picture))
            b.picture.name.clear();
        // The position comes after the load, which does not set it.
        b.picture.x = static_cast<int16_t>(s.x);
        b.picture.y = static_cast<int16_t>(s.y);
        b.picture.lastCell = kButtonCells - 1;
        b.picture.cell = 0;
        b.state = b.Shown() ? kButtonNormal : kButtonDisabled;
        // A file may hold a caption of 200 bytes; at most 127 are kept, without splitting a
        // character.
        b.caption = cp932::CutAtBoundary(s.caption, kCaptionMax);
        b.captionOffset = {static_cast<int16_t>(s.captionX), static_cast<int16_t>(s.captionY)};
    }
}

} // namespace zav::scene
