// The message windows (WND): 18 words per window, then its optional frame
// (FRM), page prompt (FP), line prompt (PP) and buttons (BTN).
//
// The window's first word, reserved in other writers' files, holds 1 when
// the window was shown. Its sixth word holds the number of its buttons, so
// that buttons on a window other than the last are read exactly; a file
// with 0 there is read by the old rule (button records up to "SPR"), which
// only works for the last window.
#include "scene/windows/WindowSection.h"

namespace zav::scene {

namespace {

// Three name fields and four numbers: of the 112 bytes the numbers take 16, which leaves 32 for
// each name.
constexpr size_t kButtonWords = 28;

// Writes the part that frames and prompts share. The last cell is left to the caller, since a
// frame's record has none.
void WritePicture(ImageWriter& out, const SavedPicture& p)
{
    out.NameField(p.name, kNameField);
    out.Int(p.x);
    out.Int(p.y);
}

bool ReadPicture(ImageReader& in, SavedPicture& p)
{
    // The 8 bytes are the two coordinates; a prompt's extra words are checked by the caller.
    if (!in.Has(kNameField + 8))
        return false;
    p.name = in.NameField(kNameField);
    p.x = in.Int();
    p.y = in.Int();
    // Refusing wider values here lets RestorePicture narrow the coordinates to 16 bits without
    // changing them.
    return AllShort({p.x, p.y});
}

// The field order must match the button loop in WriteWindows, as nothing in the record marks its
// fields.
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
    return AllShort({b.x, b.y, b.hoverX, b.hoverY});
}

// What wnd can set: 16-bit places and sizes, layout bytes of 0 ... 127.
bool WithinWnd(const SavedWindow& w)
{
    if (!AllShort({w.x, w.y, w.width, w.height, w.boxX, w.boxY, w.boxWidth, w.boxHeight, w.originX, w.originY}))
        return false;
    // RestoreWindows copies these values into the window without clamping, so one outside the
    // range refuses the record.
    for (const int32_t v : w.layout) {
        if (!InRange(v, 0, kMaxLayoutByte))
            return false;
    }
    return true;
}

SavedPicture PictureOf(const Picture& p, int lastCell)
{
    return {p.name, p.x, p.y, lastCell};
}

// Loads a window's picture by name, or clears it when the save has none.
void RestorePicture(IPictureSource& pictures, Picture& picture, bool present, const SavedPicture& saved)
{
    // A picture that fails to load is cleared as well, so the window does not keep one that
    // belongs to the state before the load.
    if (!present || saved.name.empty() || !pictures.LoadPicture(saved.name, picture)) {
        picture = Picture{};
        return;
    }
    picture.x = static_cast<int16_t>(saved.x);
    picture.y = static_cast<int16_t>(saved.y);
}

void RestoreWindowButtons(IPictureSource& pictures, MessageWindow& w, const std::vector<SavedWindowButton>& saved)
{
    w.buttons.clear();
    for (const SavedWindowButton& b : saved) {
        WindowButton button;
        // A button whose named picture cannot be loaded is left out, while one saved without a
        // picture name is kept with its place and command.
        if (!b.picture.empty() && !pictures.LoadPicture(b.picture, button.picture))
            continue;
        button.picture.x = static_cast<int16_t>(b.x);
        button.picture.y = static_cast<int16_t>(b.y);
        button.command = b.command;
        if (!b.hover.empty() && pictures.LoadPicture(b.hover, button.hover)) {
            button.hover.x = static_cast<int16_t>(b.hoverX);
            button.hover.y = static_cast<int16_t>(b.hoverY);
        }
        w.buttons.push_back(std::move(button));
    }
}

} // namespace

// The order of the words is the file format: a change here needs the same change in ReadWindows.
// The number of windows is not written, so the reader depends on the next section's "SPR" tag to
// find the end.
void WriteWindows(ImageWriter& out, const std::vector<SavedWindow>& windows)
{
    out.Word(TagWord("WND"));
    for (const SavedWindow& w : windows) {
        out.Int(w.shown);
        for (const int32_t v : {w.x, w.y, w.width, w.height})
            out.Int(v);
        // The BTN block below is written under the same condition, so a file written here never
        // has that tag with a count of 0.
        out.Int(static_cast<int32_t>(w.hasButtons ? w.buttons.size() : 0));
        for (const int32_t v : {w.boxX, w.boxY, w.boxWidth, w.boxHeight})
            out.Int(v);
        // Red goes in the top byte and the low byte stays 0: red 0x33, green 0x66 and blue 0x99
        // give 0x33669900.
        out.Word((static_cast<uint32_t>(w.red) << 24) | (static_cast<uint32_t>(w.green) << 16) |
                 (static_cast<uint32_t>(w.blue) << 8));
        out.Int(w.opacity);
        out.Int(w.originX);
        out.Int(w.originY);
        for (const int32_t v : w.layout)
            out.Int(v);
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

// Returns false on a missing tag, short data or a value out of range. `windows` may by then hold
// the records read so far, so a caller must not use it after a failure.
bool ReadWindows(ImageReader& in, std::vector<SavedWindow>& windows)
{
    if (!ReadTag(in, "WND"))
        return false;
    while (in.PeekWord() != TagWord("SPR")) {
        // Checks the 18 fixed words, 72 bytes, at once, so the reads down to the layout need no
        // check of their own. Data without a closing "SPR" also ends here when it runs out.
        if (windows.size() >= kMaxTableRecords || !in.Has(18 * 4))
            return false;
        SavedWindow w;
        w.shown = in.Int() == 1 ? 1 : 0;
        w.x = in.Int();
        w.y = in.Int();
        w.width = in.Int();
        w.height = in.Int();
        // Kept aside until the BTN tag is met, where it decides how the end of the button list is
        // found.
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
        if (!WithinWnd(w))
            return false;
        // The optional blocks are tried in the order they are written. One out of order would be
        // taken for the first word of the next window.
        if (ReadTag(in, "FRM")) {
            w.hasFrame = true;
            if (!ReadPicture(in, w.frame))
                return false;
        }
        if (ReadTag(in, "FP")) {
            w.hasPagePrompt = true;
            // The 8 bytes are the last cell and the follow word, which come after the shared
            // picture part.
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
            // A negative count must be refused before the loop, where it would otherwise select
            // the rule for files without a count.
            if (buttonCount < 0 || static_cast<size_t>(buttonCount) > kMaxTableRecords)
                return false;
            // With a count, exactly that many; without, up to "SPR".
            while (buttonCount > 0 ? w.buttons.size() < static_cast<size_t>(buttonCount)
                                   : in.PeekWord() != TagWord("SPR")) {
                // Bounds the read without a count, which otherwise goes on until "SPR" turns up; a
                // count has already been checked against the same limit.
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

// Pictures are captured by name and place, not by pixels, so a picture without a name counts as
// absent and RestoreWindows has to load the others again.
std::vector<SavedWindow> CaptureWindows(const WindowTable& table)
{
    std::vector<SavedWindow> out;
    for (const MessageWindow& w : table.All()) {
        SavedWindow s;
        s.shown = w.Shown() ? 1 : 0;
        s.x = w.x;
        s.y = w.y;
        s.width = w.width;
        s.height = w.height;
        s.boxX = w.box.left;
        // The box is saved as corner and size, the form Rect::FromSize takes when it is restored.
        s.boxY = w.box.top;
        s.boxWidth = w.box.Width();
        s.boxHeight = w.box.Height();
        s.red = w.boxRed;
        s.green = w.boxGreen;
        s.blue = w.boxBlue;
        s.opacity = w.boxOpacity;
        s.originX = w.originX;
        s.originY = w.originY;
        // RestoreWindows reads these by index, so the order of the four must stay the same in
        // both.
        s.layout = {w.lineHeight, w.charWidth, w.lines, w.charsPerLine};
        s.hasFrame = !w.frame.name.empty();
        s.frame = PictureOf(w.frame, 0);
        s.hasPagePrompt = !w.pagePrompt.name.empty();
        // Cells count from 0, so a prompt of 8 cells saves 7.
        s.pagePrompt = PictureOf(w.pagePrompt, SquareCells(w.pagePrompt) - 1);
        s.pagePromptFollowsText = w.pagePromptFollowsText;
        s.hasLinePrompt = !w.linePrompt.name.empty();
        s.linePrompt = PictureOf(w.linePrompt, SquareCells(w.linePrompt) - 1);
        s.hasButtons = !w.buttons.empty();
        for (const WindowButton& b : w.buttons)
            s.buttons.push_back({b.picture.name, b.command, b.picture.x, b.picture.y, b.hover.name, b.hover.x, b.hover.y});
        out.push_back(std::move(s));
    }
    return out;
}

// Puts saved windows back by position in the table. Windows beyond the saved ones are left as they
// are, and `opacity` is used for every restored box in place of the value in the save.
void RestoreWindows(WindowTable& table, IPictureSource& pictures, const std::vector<SavedWindow>& saved, int opacity)
{
    // A game loaded before its script made the windows gets the saved table.
    if (table.Count() < static_cast<int>(saved.size()))
        table.Create(static_cast<int>(saved.size()));
    for (size_t i = 0; i < saved.size(); ++i) {
        const SavedWindow& s = saved[i];
        MessageWindow& w = table.At(static_cast<int>(i));
        w.state = s.shown ? kWindowShown : kWindowHidden;
        w.x = s.x;
        w.y = s.y;
        w.width = s.width;
        w.height = s.height;
        w.box = Rect::FromSize(s.boxX, s.boxY, s.boxWidth, s.boxHeight);
        w.boxRed = s.red;
        w.boxGreen = s.green;
        w.boxBlue = s.blue;
        w.boxOpacity = opacity;
        w.originX = s.originX;
        w.originY = s.originY;
        w.lineHeight = s.layout[0];
        w.charWidth = s.layout[1];
        w.lines = s.layout[2];
        w.charsPerLine = s.layout[3];
        // Runs after the origin and layout are set, so that the cursor starts from the restored
        // values.
        w.CursorToOrigin();
        // A save without a frame clears the window's frame.
        RestorePicture(pictures, w.frame, s.hasFrame, s.frame);
        // Unlike the frame, a prompt missing from the save leaves the window's present one in
        // place; the same holds for the line prompt below.
        if (s.hasPagePrompt) {
            RestorePicture(pictures, w.pagePrompt, true, s.pagePrompt);
            w.pagePromptFollowsText = s.pagePromptFollowsText;
        }
        if (s.hasLinePrompt)
            RestorePicture(pictures, w.linePrompt, true, s.linePrompt);
        // Without buttons in the save the window keeps the ones it has.
        if (s.hasButtons)
            RestoreWindowButtons(pictures, w, s.buttons);
    }
}

} // namespace zav::scene
