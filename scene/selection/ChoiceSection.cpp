/*
 * Carries the choices of an open menu to and from a saved game: CaptureChoices copies them out and
 * WriteChoices stores them, while ReadChoices checks what it reads and RestoreChoices hands it to
 * the menu. Writer and reader must keep the same field order.
 */
#include "scene/selection/ChoiceSection.h"

namespace zav::scene {

namespace {

// Keeps the low 16 bits and their sign, so 40000 becomes -25536 and the written value fits the
// AllShort check on reading.
int32_t Short(int32_t v)
{
    return static_cast<int16_t>(v);
}

} // namespace

void WriteChoices(ImageWriter& out, const std::vector<SavedChoice>& choices)
{
    out.Word(TagWord("SEL"));
    out.Int(static_cast<int32_t>(choices.size()));
    for (const SavedChoice& c : choices) {
        for (const int32_t v : {c.x, c.y, c.width, c.height})
            out.Int(Short(v));
        out.PaddedString(c.text);
    }
}

bool ReadChoices(ImageReader& in, std::vector<SavedChoice>& choices)
{
    if (!ReadTag(in, "SEL") || !in.Has(4))
        return false;
    const int32_t count = in.Int();
    if (count < 0 || count > kMaxChoices)
        return false;
    for (int32_t i = 0; i < count; ++i) {
        if (!in.Has(16))
            return false;
        SavedChoice c;
        c.x = in.Int();
        c.y = in.Int();
        c.width = in.Int();
        c.height = in.Int();
        // The four values are 16-bit fields, sign-extended.
        if (!AllShort({c.x, c.y, c.width, c.height}))
            return false;
        std::optional<std::string> text = in.PaddedString(kMaxChoiceText);
        if (!text)
            return false;
        c.text = std::move(*text);
        // Appended one by one, so after a false return the vector may hold the choices read before
        // the damage.
        choices.push_back(std::move(c));
    }
    return true;
}

std::vector<SavedChoice> CaptureChoices(const SelectionMenu& selection)
{
    std::vector<SavedChoice> out;
    if (!selection.IsOpen())
        return out;
    for (const Choice& c : selection.Choices().Open())
        out.push_back({c.x, c.y, c.width, c.height, c.text});
    return out;
}

void RestoreChoices(SelectionMenu& selection, const std::vector<SavedChoice>& saved)
{
    std::vector<Choice> choices;
    for (const SavedChoice& c : saved)
        choices.push_back({c.x, c.y, c.width, c.height, c.text});
    selection.Restore(choices);
}

} // namespace zav::scene
