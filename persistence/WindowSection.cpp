// The message windows (WND): 18 words per window, then its optional frame
// (FRM), page prompt (FP), line prompt (PP) and buttons (BTN).
//
// The window's first word, reserved in other writers' files, holds 1 when
// the window was shown. Its sixth word holds the number of its buttons, so
// that buttons on a window other than the last are read exactly; a file
// with 0 there is read by the old rule (button records up to "SPR"), which
// only works for the last window.
#include "persistence/SlotSections.h"

namespace zav::persistence {

namespace {

// Three name fields of 8 words and four coordinates: 3 * 8 + 4 = 28. It must follow any change to
// the button record, because ReadButton checks the remaining length with it.
constexpr size_t kButtonWords = 28;

// The last cell is left to the caller, since a frame record has none and the two prompts do.
void WritePicture(ImageWriter& out, const SavedPicture& p)
{
    out.NameField(p.name, kNameField);
    out.Int(p.x);
    out.Int(p.y);
}

bool ReadPicture(ImageReader& in, SavedPicture& p)
{
    if (!in.Has(kNameField + 8))
        return false;
    p.name = in.NameField(kNameField);
    p.x = in.Int();
    p.y = in.Int();
    return true;
}

// The length of the whole record is checked first, so the reads after it need no checks. Their
// order must match the button loop in WriteWindows.
bool ReadButton(ImageReader& in, SavedWindowButton& b)
{
    if (!in.Has(kButtonWords * 4))
        return false;
    b.picture = in.NameField(kNameField);
    b.command = in.NameField(kNameField);
    b.x = in.Int();
    b.y = in.Int();
    b.hover = in.NameField(kNameField);
    b.hoverX = in.Int();
    b.hoverY = in.Int();
    return true;
}

} // namespace

// Writes the windows with neither a total count nor an end mark: ReadWindows stops at the tag
// "SPR", so WriteSprites has to come directly after this section.
void WriteWindows(ImageWriter& out, const std::vector<SavedWindow>& windows)
{
    out.Word(TagWord("WND"));
    for (const SavedWindow& w : windows) {
        out.Int(w.shown);
        for (const int32_t v : {w.x, w.y, w.width, w.height})
            out.Int(v);
        // The reader takes this count as the exact number of button records, so it must agree with
        // the loop at the end.
        out.Int(static_cast<int32_t>(w.hasButtons ? w.buttons.size() : 0));
        for (const int32_t v : {w.boxX, w.boxY, w.boxWidth, w.boxHeight})
            out.Int(v);
        // Red goes in the top byte and the lowest stays zero: red 0x12, green 0x34, blue 0x56 give
        // 0x12345600.
        out.Word((static_cast<uint32_t>(w.red) << 24) | (static_cast<uint32_t>(w.green) << 16) |
                 (static_cast<uint32_t>(w.blue) << 8));
        out.Int(w.opacity);
        out.Int(w.originX);
        out.Int(w.originY);
        // The layout completes the fixed part: 14 words come before it and its four make the 18
        // that ReadWindows checks for.
        for (const int32_t v : w.layout)
            out.Int(v);
        // The optional parts carry their own tags and must keep this order, because the reader
        // tests for each tag once, in the same sequence.
        if (w.hasFrame) {
            out.Word(TagWord("FRM"));
            WritePicture(out, w.frame);
        }
        if (w.hasPagePrompt) {
            out.Word(TagWord("FP"));
            WritePicture(out, w.pagePrompt);
            out.Int(w.pagePrompt.lastCell);
            out.Int(w.pagePromptFollowsText ? -1 : 0);
        }
        if (w.hasLinePrompt) {
            out.Word(TagWord("PP"));
            WritePicture(out, w.linePrompt);
            out.Int(w.linePrompt.lastCell);
        }
        // An empty list writes no tag. With the tag and a count of 0 the reader would take
        // whatever follows, up to "SPR", for buttons.
        if (w.hasButtons && !w.buttons.empty()) {
            out.Word(TagWord("BTN"));
            for (const SavedWindowButton& b : w.buttons) {
                out.NameField(b.picture, kNameField);
                out.NameField(b.command, kNameField);
                out.Int(b.x);
                out.Int(b.y);
                out.NameField(b.hover, kNameField);
                out.Int(b.hoverX);
                out.Int(b.hoverY);
            }
        }
    }
}

// Appends the windows it reads. On false the complete windows before the bad one stay in the
// vector and the unfinished one is dropped.
bool ReadWindows(ImageReader& in, std::vector<SavedWindow>& windows)
{
    if (!ReadTag(in, "WND"))
        return false;
    // Only peeks at the tag, because ReadSprites has to read it itself.
    while (in.PeekWord() != TagWord("SPR")) {
        if (windows.size() >= kMaxTableRecords || !in.Has(18 * 4))
            return false;
        SavedWindow w;
        // Other values count as hidden, as the word may hold anything in files where it is
        // reserved.
        w.shown = in.Int() == 1 ? 1 : 0;
        w.x = in.Int();
        w.y = in.Int();
        w.width = in.Int();
        w.height = in.Int();
        // Kept until the button part, which comes after the other optional parts.
        const int32_t buttonCount = in.Int();
        w.boxX = in.Int();
        w.boxY = in.Int();
        w.boxWidth = in.Int();
        w.boxHeight = in.Int();
        const uint32_t colour = in.Word();
        w.red = static_cast<uint8_t>(colour >> 24);
        w.green = static_cast<uint8_t>(colour >> 16);
        w.blue = static_cast<uint8_t>(colour >> 8);
        w.opacity = in.Int();
        w.originX = in.Int();
        w.originY = in.Int();
        for (int32_t& v : w.layout)
            v = in.Int();
        if (ReadTag(in, "FRM")) {
            w.hasFrame = true;
            if (!ReadPicture(in, w.frame))
                return false;
        }
        if (ReadTag(in, "FP")) {
            w.hasPagePrompt = true;
            if (!ReadPicture(in, w.pagePrompt) || !in.Has(8))
                return false;
            w.pagePrompt.lastCell = in.Int();
            w.pagePromptFollowsText = in.Int() == -1;
        }
        if (ReadTag(in, "PP")) {
            w.hasLinePrompt = true;
            if (!ReadPicture(in, w.linePrompt) || !in.Has(4))
                return false;
            w.linePrompt.lastCell = in.Int();
        }
        if (ReadTag(in, "BTN")) {
            w.hasButtons = true;
            // Checked before the cast in the loop condition, where a negative count would become a
            // huge one.
            if (buttonCount < 0 || static_cast<size_t>(buttonCount) > kMaxTableRecords)
                return false;
            // With a count, exactly that many; without, up to "SPR".
            while (buttonCount > 0 ? w.buttons.size() < static_cast<size_t>(buttonCount)
                                   : in.PeekWord() != TagWord("SPR")) {
                // Matters when there is no count: it bounds the list in a file where "SPR" never
                // turns up at a record boundary.
                if (w.buttons.size() >= kMaxTableRecords)
                    return false;
                SavedWindowButton b;
                if (!ReadButton(in, b))
                    return false;
                w.buttons.push_back(std::move(b));
            }
        }
        windows.push_back(std::move(w));
    }
    return in.Ok();
}

} // namespace zav::persistence
