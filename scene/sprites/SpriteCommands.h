// The script commands of the sprites and the background: spr, ch, bg, chon,
// choff, bgon, bgoff, cgon, cgoff, fill, mono, anmnum and bmp. They change
// the sprite table only; the screen changes when the scene is next composed
// (a transition, `ud`, or a window fade).
//
// Every handler reads its arguments from the slots (the first argument is
// slot 0; a missing one reads as 0), checks them, and on a fault shows its
// message ("デバッグ") and changes nothing. A command that addresses the
// table before `spr` made one is such a fault.
#pragma once

#include "platform/GameFiles.h"
#include "scene/sprites/SceneCut.h"
#include "script/ArgumentBuffers.h"
#include "script/CommandTable.h"
#include "script/EngineState.h"
#include "script/GlobalStore.h"
#include "script/ScriptMessages.h"
#include "scene/pictures/PictureLoader.h"
#include "scene/EngineHost.h"
#include "scene/sprites/SpriteTable.h"

#include <cstdint>
#include <string>

namespace zav::scene {

// What a command waiting in place (anmnum, a raster stop) needs of the
// scene around it, besides the engine core's pump and clock.
class ISceneLoop {
public:
    virtual ~ISceneLoop() = default;
    // Runs the effect step of the animation tick (the frame loop presents
    // what it changed).
    virtual void AnimationTickInPlace() = 0;
    // The no-wait flag: waits in place are skipped.
    virtual bool NoWait() = 0;
};

// The x values `chon` maps (the named constants LEFT, CENTER, RIGHT, NON).
inline constexpr int32_t kPositionLeft = 0xFFF0;
inline constexpr int32_t kPositionCentre = 0xFFF1;
inline constexpr int32_t kPositionRight = 0xFFF2;
inline constexpr int32_t kPositionKeep = 0xFFF3;
inline constexpr int kLeftX = 320;
inline constexpr int kCentreX = 640;
inline constexpr int kRightX = 959;

// `ch` and `bg` sub-commands.
inline constexpr int32_t kSubSize = 1;
inline constexpr int32_t kSubPosition = 2;
inline constexpr int32_t kSubSystem = 4;
inline constexpr int32_t kSubDrawMode = 5;
inline constexpr int32_t kSubAnchor = 6;

struct SpriteContext {
    SpriteTable& sprites;
    PictureLoader& loader;
    platform::GameFiles& files;
    script::ScriptMessages& messages;
    script::IGlobalStore& globals;
    EngineState& state;
    // The save folder, whose "bmp" sub-folder receives exported pictures.
    std::string saveFolder;
    // Null (either): waits in place end at once.
    ISceneLoop* loop = nullptr;
    IEngineHost* engine = nullptr;
};

using script::ArgumentBuffers;

// How sprites (with the table's colour filter) and the background slot load
// their pictures; a loaded game loads them the same way.
PictureLoadOptions SpriteLoadOptions(const SpriteTable& sprites);
PictureLoadOptions BackgroundLoadOptions();

// spr(count): a new table of `count` entries, the background slot included.
void CmdSpr(SpriteContext& ctx, const ArgumentBuffers& args);
// ch(index, sub, a, b): SIZE, POS, SYS, drawing mode (5), PNT; index -1
// applies to every sprite from 1 on.
void CmdCh(SpriteContext& ctx, const ArgumentBuffers& args);
// bg(sub, a, b): SIZE and POS of the background slot.
void CmdBg(SpriteContext& ctx, const ArgumentBuffers& args);
// chon(index, name, x, y, cell, cells - 1): loads and shows a sprite.
void CmdChon(SpriteContext& ctx, const ArgumentBuffers& args);
// The picture `name` shown in sprite `index` where the sprite stands, cell
// 0 of one, as `ef` 6 and 8 and `efex` 12 bring a sprite in; a hidden
// sprite is no mistake here.
void ShowSpriteInPlace(SpriteContext& ctx, int32_t index, std::string_view name);
// choff(index): hides a sprite; -1 hides every normal sprite.
void CmdChoff(SpriteContext& ctx, const ArgumentBuffers& args);
// bgon(name, x, y): loads and shows the background; the fill colour becomes 0.
void CmdBgon(SpriteContext& ctx, const ArgumentBuffers& args);
// cgon(name, x, y): as bgon, and the picture counts as seen (the global
// variable of its name becomes 1 and the global data are saved).
void CmdCgon(SpriteContext& ctx, const ArgumentBuffers& args);
// bgoff, cgoff: hide the background slot.
void CmdBgoff(SpriteContext& ctx, const ArgumentBuffers& args);
void CmdCgoff(SpriteContext& ctx, const ArgumentBuffers& args);
// fill(red, green, blue): hides the background; the fill colour shows.
void CmdFill(SpriteContext& ctx, const ArgumentBuffers& args);
// mono(n): colour filter n + 1 for the shown normal sprites and later
// sprite loads; -1 ends filtering of later loads.
void CmdMono(SpriteContext& ctx, const ArgumentBuffers& args);
// anmnum(index, group): switches an animated sprite's group, waiting in
// place until the switch is seamless.
void CmdAnmnum(SpriteContext& ctx, const ArgumentBuffers& args);
// bmp(name): exports the picture file to the save folder's "bmp" folder.
void CmdBmp(SpriteContext& ctx, const ArgumentBuffers& args);

// Installs the handlers of the sprite commands and of `ud` in the command
// table; both contexts must outlive the table.
void RegisterSpriteCommands(script::CommandTable& table, SpriteContext& sprites, CutContext& cut);

} // namespace zav::scene
