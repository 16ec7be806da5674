/*
 * Carries out the script's button and gauge commands. Each handler reads its arguments, has an
 * index checked against the existing buttons or gauges, and only then changes them through the
 * shared ButtonContext; most refusals leave a debug message and let the script go on. Buttons have
 * to be created with btn, and gauges with gg, before commands that address them pass their check.
 * btnenable starts the wait for a click and btndisable ends it, while rbtn and btnreset manage the
 * cancel value that btnenable consults. RegisterButtonCommands ties the handlers to their script
 * names.
 */
#include "scene/buttons/ButtonCommands.h"

#include "base/Cp932.h"

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace zav::scene {

namespace {

using script::FormatText;
using script::SymbolKind;

constexpr std::string_view kBadButtonIndex = "btn コマンドのボタン番号指定が間違っています。";
constexpr std::string_view kBadGaugeIndex = "gg コマンドのゲージ番号指定が間違っています。";
constexpr std::string_view kBadGgoffIndex = "ggoff コマンドのゲージ番号指定が間違っています。";
constexpr std::string_view kBadBtnreset = "btnresetコマンドに不正な値が渡されました。";
constexpr std::string_view kBadButtonSize = "btn コマンドのサイズ指定が間違っています。";
constexpr std::string_view kNoButtonBuffer = "btn コマンドの画像バッファが作成できません。";
constexpr std::string_view kNoUsableButton =
    "押せるボタンがないため、ボタン待ちをせずに進みます。\nbtnset コマンドでボタンを表示してください。";
// Names the two ways out that CmdBtnenable tests for: play mode 1 or 2, or a cancel value from
// rbtn.
constexpr std::string_view kClicksIgnored =
    "このプレイモードではクリックを受け付けないため、ボタン待ちをせずに進みます。\n"
    "mode コマンドでプレイモードを1か2にするか、rbtn コマンドで取り消しの値を設定してください。";

// The second argument of btn. With any other value there, the first argument is a count of buttons
// to create, not an index.
constexpr int32_t kButtonSize = 1;
constexpr int32_t kButtonPosition = 2;

bool IsInteger(const ArgumentBuffers& args, size_t i)
{
    // HasValue comes first, so an argument that was not given counts as a wrong type and its kind
    // is not asked for.
    return args.HasValue(i) && args.Get(i).kind == SymbolKind::Integer;
}

bool IsString(const ArgumentBuffers& args, size_t i)
{
    return args.HasValue(i) && args.Get(i).kind == SymbolKind::String;
}

// Gauge commands read anything but an integer as 0.
int32_t IntegerOrZero(const ArgumentBuffers& args, size_t i)
{
    return IsInteger(args, i) ? args.Int(i) : 0;
}

void BtnsetFault(ButtonContext& ctx, int argument)
{
    ctx.messages.Debug(
        FormatText("btnsetコマンドの第%d引数に不正な値が渡されました。", {std::to_string(argument)}));
}

// btnset's integers: a value of another type is reported and the index
// stands in for it.
int32_t BtnsetInteger(ButtonContext& ctx, const ArgumentBuffers& args, size_t slot, int argument, int32_t index)
{
    if (IsInteger(args, slot))
        return args.Int(slot);
    BtnsetFault(ctx, argument);
    return index;
}

// The gate before Button and ForEachButton, which are handed the index without another check.
// kAllButtons passes only where the caller can work on the whole set, and fails like any index
// while no buttons exist.
bool CheckButton(ButtonContext& ctx, int32_t index, bool allowAll)
{
    if (ctx.buttons.ButtonsExist() && (ctx.buttons.HasButton(index) || (allowAll && index == kAllButtons)))
        return true;
    ctx.messages.Debug(kBadButtonIndex);
    return false;
}

// The same gate for gauges; kAllButtons stands for all gauges too. The message is the caller's
// because ggoff has its own wording.
bool CheckGauge(ButtonContext& ctx, int32_t index, bool allowAll, std::string_view message)
{
    if (ctx.buttons.GaugesExist() && (ctx.buttons.HasGauge(index) || (allowAll && index == kAllButtons)))
        return true;
    ctx.messages.Debug(message);
    return false;
}

void ForEachButton(ButtonContext& ctx, int32_t index, const std::function<void(ScreenButton&)>& apply)
{
    if (index != kAllButtons) {
        apply(ctx.buttons.Button(index));
        return;
    }
    for (ScreenButton& button : ctx.buttons.Buttons())
        apply(button);
}

void ForEachGauge(ButtonContext& ctx, int32_t index, const std::function<void(Gauge&)>& apply)
{
    if (index != kAllButtons) {
        apply(ctx.buttons.GaugeAt(index));
        return;
    }
    for (Gauge& gauge : ctx.buttons.Gauges())
        apply(gauge);
}

bool CheckCount(ButtonContext& ctx, int32_t count, int most, std::string_view command)
{
    // Zero and negative counts are dropped without a message; only a count above `most` is
    // reported. `most` itself is still accepted.
    if (count <= 0)
        return false;
    if (count <= most)
        return true;
    ctx.messages.Debug(FormatText("%s コマンドの数が多すぎます（%d 以下にしてください）。",
                                  {command, std::to_string(most)}));
    return false;
}

void SetGaugeField(Gauge& gauge, int32_t sub, int32_t a, int32_t b)
{
    switch (sub) {
    case kGaugeSize:
        gauge.width = static_cast<int16_t>(a);
        gauge.height = static_cast<int16_t>(b);
        return;
    case kGaugePosition:
        gauge.x = static_cast<int16_t>(a);
        gauge.y = static_cast<int16_t>(b);
        return;
    case kGaugeTransparency:
        // Clamped before the cast, so a large value ends at the limit instead of wrapping in the
        // 8-bit field.
        gauge.transparency = static_cast<int8_t>(std::clamp(a, kGaugeOpaque, kGaugeClear));
        return;
    case kGaugeMaximum:
        gauge.maximum = static_cast<int16_t>(a);
        return;
    case kGaugeDirection:
        // Stored unchecked; CmdGgon judges it. A -1 becomes 65535 here and is turned down there.
        gauge.direction = static_cast<uint16_t>(a);
        return;
    case kGaugeColour:
        // The colour holds red in the high byte: 0x204060 gives red 0x20, green 0x40 and blue
        // 0x60.
        gauge.red = static_cast<uint8_t>(a >> 16);
        gauge.green = static_cast<uint8_t>(a >> 8);
        gauge.blue = static_cast<uint8_t>(a);
        return;
    case kGaugeValue:
        gauge.value = static_cast<int16_t>(a);
        return;
    case kGaugePercent:
        // Taken from the maximum as it is now, so the maximum is set first; changing it later does
        // not adjust the value. With a maximum of 150, 33 percent gives 4950 / 100 = 49, the
        // fraction dropped. The 64-bit product cannot overflow.
        gauge.value = static_cast<int16_t>(int64_t{a} * gauge.maximum / 100);
        return;
    default:
        return;
    }
}

// The area covering each addressed button or gauge. Callers take it before hiding them and hand it
// to ShowChangedArea afterwards.
Rect BoundsOfAddressed(ButtonContext& ctx, int32_t index, bool gauges)
{
    Rect area;
    if (gauges)
        ForEachGauge(ctx, index, [&](Gauge& gauge) { area = area.Union(gauge.Bounds()); });
    else
        ForEachButton(ctx, index, [&](ScreenButton& button) { area = area.Union(ctx.buttons.ButtonBounds(button)); });
    return area;
}

} // namespace

void CmdBtn(ButtonContext& ctx, const ArgumentBuffers& args)
{
    const int32_t sub = args.Int(1);
    // With 3 as first argument, a second of 2 moves button 3 to the position in the next two,
    // while a second of 5 asks for three buttons to be created.
    if (sub != kButtonSize && sub != kButtonPosition) {
        if (CheckCount(ctx, args.Int(0), kMaxButtons, "btn"))
            ctx.buttons.CreateButtons(args.Int(0));
        return;
    }
    const int32_t index = args.Int(0);
    if (!CheckButton(ctx, index, true))
        return;
    const int32_t a = args.Int(2);
    const int32_t b = args.Int(3);
    if (sub == kButtonPosition) {
        ForEachButton(ctx, index, [&](ScreenButton& button) {
            button.picture.x = static_cast<int16_t>(a);
            button.picture.y = static_cast<int16_t>(b);
        });
        return;
    }
    // Checked once before the loop, so a bad size leaves every button as it was.
    if (!ValidBlankSize(a, b)) {
        ctx.messages.Debug(kBadButtonSize);
        return;
    }
    bool failed = false;
    // MakeBlank runs for each addressed button even after one has failed, and the failure is
    // reported once at the end.
    ForEachButton(ctx, index, [&](ScreenButton& button) { failed |= !MakeBlank(button.picture, a, b); });
    if (failed)
        ctx.messages.Debug(kNoButtonBuffer);
}

// Sets up one button, so kAllButtons is refused. The arguments are read and their faults reported
// before the picture is loaded; a wrong first or second argument ends the command, while the later
// ones have a fallback.
void CmdBtnset(ButtonContext& ctx, const ArgumentBuffers& args)
{
    if (!IsInteger(args, 0)) {
        BtnsetFault(ctx, 1);
        return;
    }
    const int32_t index = args.Int(0);
    if (!CheckButton(ctx, index, false))
        return;
    if (!IsString(args, 1)) {
        BtnsetFault(ctx, 2);
        return;
    }
    const int32_t x = BtnsetInteger(ctx, args, 2, 3, index);
    const int32_t y = BtnsetInteger(ctx, args, 3, 3, index);
    // A caption is optional; its offset is read only with one.
    std::string_view caption;
    Point offset;
    if (args.Type(4) != '\0') {
        if (IsString(args, 4))
            caption = cp932::CutAtBoundary(args.Text(4), kCaptionMax);
        else
            BtnsetFault(ctx, 4);
    }
    if (!caption.empty())
        offset = {BtnsetInteger(ctx, args, 5, 5, index), BtnsetInteger(ctx, args, 6, 6, index)};

    ScreenButton& button = ctx.buttons.Button(index);
    // If loading fails, position, state and caption are not touched.
    if (!ctx.pictures.LoadPicture(args.Text(1), button.picture))
        return;
    button.picture.x = static_cast<int16_t>(x);
    button.picture.y = static_cast<int16_t>(y);
    button.picture.lastCell = kButtonCells - 1;
    button.picture.cell = 0;
    button.state = kButtonNormal;
    // Without a new caption this leaves the button's caption and offset as they were.
    if (!caption.empty()) {
        button.caption = caption;
        button.captionOffset = {static_cast<int16_t>(offset.x), static_cast<int16_t>(offset.y)};
    }
}

void CmdBtnreset(ButtonContext& ctx, const ArgumentBuffers& args)
{
    if (!IsInteger(args, 0)) {
        ctx.messages.Debug(kBadBtnreset);
        return;
    }
    const int32_t index = args.Int(0);
    if (!CheckButton(ctx, index, true))
        return;
    ForEachButton(ctx, index, [](ScreenButton& button) { button.Hide(); });
    // The cancel value belongs to the whole set, so it goes only when all buttons are reset;
    // resetting a single one keeps it.
    if (index == kAllButtons)
        ctx.buttons.SetCancelValue(kNoCancelValue);
}

void CmdBtnon(ButtonContext& ctx, const ArgumentBuffers& args)
{
    const int32_t index = args.Int(0);
    if (!CheckButton(ctx, index, true))
        return;
    ForEachButton(ctx, index, [](ScreenButton& button) {
        // A hidden button stays hidden: btnon brings shown ones back to their normal look but does
        // not undo btnoff.
        if (button.Shown())
            button.state = kButtonNormal;
    });
}

void CmdBtnoff(ButtonContext& ctx, const ArgumentBuffers& args)
{
    const int32_t index = args.Int(0);
    if (!CheckButton(ctx, index, true))
        return;
    // Measured while the buttons are still shown, so the area handed on covers the places they
    // leave.
    const Rect area = BoundsOfAddressed(ctx, index, false);
    ForEachButton(ctx, index, [](ScreenButton& button) { button.Hide(); });
    ctx.buttons.ShowChangedArea(area);
}

void CmdBtnenable(ButtonContext& ctx, const ArgumentBuffers& args)
{
    if (args.Int(0) != 0)
        return;
    // A wait no click could end would trap the player: the script goes on
    // as if the wait had been cancelled. Play modes 0 and 3 ignore the
    // decide input, so there only a cancel value can end one.
    const bool clicksIgnored = ctx.state.playMode == 0 || ctx.state.playMode == 3;
    const bool selectable = ctx.buttons.AnySelectable();
    // In play mode 0 a selectable button alone is not enough, but together with a cancel value the
    // wait starts. With no selectable button no wait starts in any mode, even if a cancel value is
    // set.
    if (!selectable || (clicksIgnored && !ctx.buttons.CancelValue())) {
        ctx.messages.Debug(selectable ? kClicksIgnored : kNoUsableButton);
        ctx.buttons.StoreCancelValueSet();
        return;
    }
    ctx.state.BeginWait(PND_BUTTON);
    // Starting the wait puts the text mode back to Normal, except for NoSkip, which must survive
    // it.
    if (ctx.state.textMode != TextMode::NoSkip)
        ctx.state.textMode = TextMode::Normal;
}

void CmdBtndisable(ButtonContext& ctx, const ArgumentBuffers&)
{
    ctx.state.EndWait();
}

void CmdRbtn(ButtonContext& ctx, const ArgumentBuffers& args)
{
    // The value stays for later waits until another rbtn replaces it or btnreset clears all
    // buttons.
    ctx.buttons.SetCancelValue(args.Int(0));
}

void CmdGg(ButtonContext& ctx, const ArgumentBuffers& args)
{
    const int32_t index = IntegerOrZero(args, 0);
    const int32_t sub = IntegerOrZero(args, 1);
    // The field numbers run from kGaugeSize to kGaugePercent. Outside that range the first
    // argument is a count of gauges to create; a new field has to lie inside it and get a case in
    // SetGaugeField.
    if (sub < kGaugeSize || sub > kGaugePercent) {
        if (CheckCount(ctx, index, kMaxGauges, "gg"))
            ctx.buttons.CreateGauges(index);
        return;
    }
    if (!CheckGauge(ctx, index, true, kBadGaugeIndex))
        return;
    const int32_t a = IntegerOrZero(args, 2);
    const int32_t b = IntegerOrZero(args, 3);
    ForEachGauge(ctx, index, [&](Gauge& gauge) { SetGaugeField(gauge, sub, a, b); });
}

void CmdGgon(ButtonContext& ctx, const ArgumentBuffers& args)
{
    const int32_t index = IntegerOrZero(args, 0);
    // Only one gauge can be shown at a time, because its own direction decides whether it is
    // drawn.
    if (!CheckGauge(ctx, index, false, kBadGaugeIndex))
        return;
    const uint16_t direction = ctx.buttons.GaugeAt(index).direction;
    if (direction > kGaugeLastDirection) {
        ctx.messages.Debug(
            FormatText("ゲージ番号%dのゲージに設定された方向が不正です。", {std::to_string(index)}));
        return;
    }
    // Directions 1-3 are accepted; nothing draws them.
    if (direction != kGaugeLeftToRight)
        return;
    // A start argument that is not given or not an integer arrives as 0.
    ctx.buttons.ShowGauge(index, IntegerOrZero(args, 1));
}

void CmdGgoff(ButtonContext& ctx, const ArgumentBuffers& args)
{
    const int32_t index = args.Int(0);
    if (!CheckGauge(ctx, index, true, kBadGgoffIndex))
        return;
    // The area is joined before the states are cleared, as in CmdBtnoff.
    const Rect area = BoundsOfAddressed(ctx, index, true);
    ForEachGauge(ctx, index, [](Gauge& gauge) { gauge.state = 0; });
    ctx.buttons.ShowChangedArea(area);
}

// The handlers keep a reference to ctx, so it must live as long as the table can call them.
void RegisterButtonCommands(script::CommandTable& table, ButtonContext& ctx)
{
    using Command = void (*)(ButtonContext&, const ArgumentBuffers&);
    const std::pair<std::string_view, Command> commands[] = {
        {"btn", CmdBtn},       {"btnset", CmdBtnset},         {"btnreset", CmdBtnreset}, {"btnon", CmdBtnon},
        {"btnoff", CmdBtnoff}, {"btnenable", CmdBtnenable},   {"btndisable", CmdBtndisable},
        {"rbtn", CmdRbtn},     {"gg", CmdGg},                 {"ggon", CmdGgon},         {"ggoff", CmdGgoff},
    };
    for (const auto& entry : commands) {
        // Copied out so that the lambda holds the function pointer itself; `entry` refers to a
        // local array that is gone once this function returns.
        const Command command = entry.second;
        table.Register(entry.first, [&ctx, command](script::ScriptContext&, script::LineCursor&,
                                                    ArgumentBuffers& args) { command(ctx, args); });
    }
}

} // namespace zav::scene
