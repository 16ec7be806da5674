// The script commands of the message windows: wnd with its sub-commands,
// and cls. Arguments arrive in the command's slots: wnd (index, sub, a, b,
// c, d, e, f, g).
#include "scene/windows/WindowCommands.h"

#include "base/Cp932.h"

#include <algorithm>
#include <limits>
#include <string>

namespace zav::scene {

namespace {

constexpr std::string_view kNoWindows = "wnd 数指定に 0 以下は渡せません。";
constexpr std::string_view kBadWindowIndex = "wnd コマンドのウィンドウ指定が間違っています。";
constexpr std::string_view kBadClsIndex = "cls コマンドのウィンドウ指定が間違っています。";

// Slots of wnd's arguments after the index and the sub-command.
constexpr size_t kA = 2;

// Positions and sizes are 16-bit fields of the window record, the text
// layout bytes are 8-bit: values outside are held at the nearest end.
int16_t Coordinate(int32_t v)
{
    // 40000 becomes 32767; the cast without the clamp would turn it into -25536.
    return static_cast<int16_t>(
        std::clamp<int32_t>(v, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

int LayoutByte(int32_t v)
{
    return std::clamp<int32_t>(v, 0, kMaxLayoutByte);
}

bool IsPropertySub(int sub)
{
    // A number inside the range that has no case in SetProperty passes here and is ignored there.
    return sub == kWndSize || sub == kWndPos || (sub >= kWndText && sub <= kWndButton);
}

} // namespace

// Any sub-command that sets no property makes `index` a window count; otherwise it names the
// window to change, or all of them.
void StoryWindows::Wnd(const script::ArgumentBuffers& args)
{
    const int index = args.Int(0);
    const int sub = args.Int(1);
    if (!IsPropertySub(sub)) {
        CreateWindows(index);
        return;
    }
    // Buttons cannot be given to all windows at once: for them kAllWindows goes on to the check
    // for a single window's index.
    if (index == kAllWindows && sub != kWndButton) {
        // Passing false means an empty frame name does not free the frames here, as it does when a
        // single window is addressed.
        for (MessageWindow& w : m_windows.All())
            SetProperty(w, sub, args, false);
        return;
    }
    if (!m_windows.Has(index)) {
        m_messages.Debug(kBadWindowIndex);
        return;
    }
    SetProperty(m_windows.At(index), sub, args, true);
}

void StoryWindows::CreateWindows(int count)
{
    // A count of 0 or less is reported but still makes one window.
    if (count <= 0) {
        m_messages.Debug(kNoWindows);
        count = 1;
    }
    if (count > kMaxWindows) {
        // Refused before the table changes: the windows made so far stay.
        m_messages.Debug(script::FormatText("wnd コマンドのウィンドウ数が多すぎます（%d 以下にしてください）。",
                                            {std::to_string(kMaxWindows)}));
        return;
    }
    m_windows.Create(count);
}

void StoryWindows::SetProperty(MessageWindow& w, int sub, const script::ArgumentBuffers& args, bool emptyNameFrees)
{
    // The index and the sub-command fill slots 0 and 1, so num(0) reads slot 2, the argument a.
    const auto num = [&](size_t i) { return args.Int(kA + i); };
    switch (sub) {
    case kWndSize:
        w.width = Coordinate(num(0));
        w.height = Coordinate(num(1));
        break;
    case kWndPos:
        w.x = Coordinate(num(0));
        w.y = Coordinate(num(1));
        break;
    case kWndText:
        w.originX = Coordinate(num(0));
        w.originY = Coordinate(num(1));
        w.lineHeight = LayoutByte(num(2));
        w.charWidth = LayoutByte(num(3));
        w.lines = LayoutByte(num(4));
        w.charsPerLine = LayoutByte(num(5));
        // A cursor measured on the old origin and cell size would not fit the new grid, so it
        // starts over once the layout is set.
        w.CursorToOrigin();
        break;
    case kWndBox: {
        w.box = Rect::FromSize(Coordinate(num(0)), Coordinate(num(1)), Coordinate(num(2)), Coordinate(num(3)));
        // The colour is 0xRRGGBB and each cast keeps the low byte: 0x336699 gives red 0x33, green
        // 0x66 and blue 0x99.
        const auto colour = static_cast<uint32_t>(num(4));
        w.boxRed = static_cast<uint8_t>(colour >> 16);
        w.boxGreen = static_cast<uint8_t>(colour >> 8);
        w.boxBlue = static_cast<uint8_t>(colour);
        // The opacity comes from the player's settings, not from an argument of the command.
        w.boxOpacity = m_settings.windowOpacity;
        break;
    }
    case kWndFrame:
        LoadFrame(w, args.Text(kA), num(1), num(2), emptyNameFrees);
        break;
    case kWndPagePrompt:
        // Position and follow flag change only when the picture loads, so a failed load leaves
        // both as they were.
        if (m_pictures.LoadPicture(args.Text(kA), w.pagePrompt)) {
            w.pagePrompt.x = Coordinate(num(1));
            w.pagePrompt.y = Coordinate(num(2));
            // With -1 in either place the prompt follows the text: PagePrompt then overwrites both
            // coordinates each time it starts a click wait.
            w.pagePromptFollowsText = num(1) == -1 || num(2) == -1;
        }
        break;
    case kWndLinePrompt:
        // No position is read, because LinePrompt and EndOfText work it out from the text when the
        // prompt is due.
        m_pictures.LoadPicture(args.Text(kA), w.linePrompt);
        break;
    case kWndButton:
        AddButton(w, args);
        break;
    default:
        break;
    }
}

void StoryWindows::LoadFrame(MessageWindow& w, std::string_view name, int x, int y, bool emptyFrees)
{
    if (name.empty() && emptyFrees) {
        w.frame = Picture{};
        return;
    }
    if (!m_pictures.LoadPicture(name, w.frame))
        return;
    w.frame.x = Coordinate(x);
    w.frame.y = Coordinate(y);
    // The window grows to the frame's size but does not shrink: a width of 600 becomes 640 with a
    // 640-pixel frame and stays 600 with a 500-pixel one.
    w.width = std::max<int>(w.width, w.frame.width);
    w.height = std::max<int>(w.height, w.frame.height);
}

// Slots a to g hold the picture name, command, x, y, hover picture name, hover x and hover y. An
// empty picture name removes every button of the window instead of adding one.
void StoryWindows::AddButton(MessageWindow& w, const script::ArgumentBuffers& args)
{
    const std::string_view pictureName = args.Text(kA);
    if (pictureName.empty()) {
        w.buttons.clear();
        return;
    }
    // The button is built apart and appended at the end, so a picture that fails to load leaves
    // the window's list unchanged.
    WindowButton button;
    if (!m_pictures.LoadPicture(pictureName, button.picture))
        return;
    button.picture.x = Coordinate(args.Int(kA + 2));
    button.picture.y = Coordinate(args.Int(kA + 3));
    button.command = cp932::CutAtBoundary(args.Text(kA + 1), kMaxButtonCommand);
    if (const std::string_view hoverName = args.Text(kA + 4); !hoverName.empty()) {
        // A hover picture that fails to load does not keep the button from being added.
        if (m_pictures.LoadPicture(hoverName, button.hover)) {
            button.hover.x = Coordinate(args.Int(kA + 5));
            button.hover.y = Coordinate(args.Int(kA + 6));
        }
    }
    w.buttons.push_back(std::move(button));
}

void RegisterWindowCommands(script::CommandTable& table, StoryWindows& windows)
{
    using script::ArgumentBuffers;
    using script::LineCursor;
    using script::ScriptContext;
    // The handlers hold `windows` by reference, so it must live as long as the table can run them.
    table.Register("wnd", [&windows](ScriptContext&, LineCursor&, ArgumentBuffers& args) {
        windows.Wnd(args);
    });
    table.Register("wndon", [&windows](ScriptContext&, LineCursor&, ArgumentBuffers& args) {
        windows.WndOn(args.Int(0));
    });
    table.Register("wndoff", [&windows](ScriptContext&, LineCursor&, ArgumentBuffers& args) {
        windows.WndOff(args.Int(0));
    });
    table.Register("cls", [&windows](ScriptContext&, LineCursor&, ArgumentBuffers& args) {
        windows.Cls(args.Int(0));
    });
}

// Clears one window's text. The stored page is cleared with it only for the current window, and
// only while the redraw that InlineBreak asked for is pending.
void StoryWindows::Cls(int index)
{
    if (!m_windows.Has(index)) {
        m_messages.Debug(kBadClsIndex);
        return;
    }
    ClearWindowText(m_windows.At(index));
    // After an inline break the next line would draw the page so far again
    // and undo the clearing: clearing the current window starts its page anew.
    if (index == m_windows.CurrentIndex() && m_redrawOnNextText) {
        m_redrawOnNextText = false;
        ClearPageText();
    }
}

} // namespace zav::scene
