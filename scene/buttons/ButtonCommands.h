// The script commands of the screen buttons and gauges: btn, btnset,
// btnreset, btnon, btnoff, btnenable, btndisable, rbtn, gg, ggon, ggoff.
//
// Every handler reads its arguments from the slots (the first argument is
// slot 0; a missing one reads as 0) and checks them; a fault shows its
// message ("デバッグ") and changes nothing. A button command before `btn`
// made a table, or with an index outside it, is such a fault; so is a
// gauge command before `gg`.
#pragma once

#include "scene/buttons/ScreenButtons.h"
#include "script/ArgumentBuffers.h"
#include "script/CommandTable.h"
#include "script/EngineState.h"
#include "script/ScriptMessages.h"

namespace zav::scene {

// The index that addresses every button or gauge.
inline constexpr int32_t kAllButtons = -1;

// `gg` sub-commands (the script's named constants, 3 and 5 as numbers).
inline constexpr int32_t kGaugeSize = 1;
inline constexpr int32_t kGaugePosition = 2;
inline constexpr int32_t kGaugeTransparency = 3;
inline constexpr int32_t kGaugeMaximum = 4;
inline constexpr int32_t kGaugeDirection = 5;
inline constexpr int32_t kGaugeColour = 6;
inline constexpr int32_t kGaugeValue = 7;
inline constexpr int32_t kGaugePercent = 8;

struct ButtonContext {
    ScreenButtons& buttons;
    script::ScriptMessages& messages;
    EngineState& state;
    IPictureSource& pictures;
};

using script::ArgumentBuffers;

// btn(count): a new table of count hidden, disabled buttons.
// btn(index, SIZE, width, height): a blank picture; btn(index, POS, x, y).
void CmdBtn(ButtonContext& ctx, const ArgumentBuffers& args);
// btnset(index, picture, x, y, caption, caption x, caption y): loads the
// button's picture (three stacked cells) at x, y and enables it; a caption
// that is not empty replaces the old one.
void CmdBtnset(ButtonContext& ctx, const ArgumentBuffers& args);
// btnreset(index): hidden, disabled, no caption; -1 every button, and a
// cancel does nothing again.
void CmdBtnreset(ButtonContext& ctx, const ArgumentBuffers& args);
// btnon(index): a shown button is enabled again; -1 every button.
void CmdBtnon(ButtonContext& ctx, const ArgumentBuffers& args);
// btnoff(index): hidden as by btnreset and taken off the screen at once.
void CmdBtnoff(ButtonContext& ctx, const ArgumentBuffers& args);
// btnenable(0): the script waits for a button (PND_BUTTON); skipping stops.
void CmdBtnenable(ButtonContext& ctx, const ArgumentBuffers& args);
// btndisable: the button wait ends.
void CmdBtndisable(ButtonContext& ctx, const ArgumentBuffers& args);
// rbtn(value): what a cancel stores in `reg` during a button wait.
void CmdRbtn(ButtonContext& ctx, const ArgumentBuffers& args);
// gg(count), gg(index, sub, a, b): the gauge table and the gauges' fields.
void CmdGg(ButtonContext& ctx, const ArgumentBuffers& args);
// ggon(index, duration): shows a gauge, growing over the duration.
void CmdGgon(ButtonContext& ctx, const ArgumentBuffers& args);
// ggoff(index): hides a gauge; -1 every gauge.
void CmdGgoff(ButtonContext& ctx, const ArgumentBuffers& args);

// Installs the handlers in the command table; the context must outlive it.
void RegisterButtonCommands(script::CommandTable& table, ButtonContext& ctx);

} // namespace zav::scene
