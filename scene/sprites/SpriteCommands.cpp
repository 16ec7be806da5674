/*
 * Carries out the script's picture commands on the sprite table: creating it, loading and hiding
 * pictures, placing them, filtering their colours and switching animation groups. Commands that
 * address an entry check the table and the index first and leave the entry alone when a check
 * fails. They do not compose the scene, so a change shows at the next composition, such as that of
 * `ud`; only anmnum may run animation ticks while it waits. RegisterSpriteCommands binds the
 * script's command names to these functions, and the contexts it is given are shared by all of
 * them.
 */
#include "scene/sprites/SpriteCommands.h"

#include "scene/pictures/PictureExport.h"
#include "scene/AnimationWait.h"

#include <algorithm>
#include <memory>
#include <climits>
#include <functional>
#include <string_view>
#include <utility>

namespace zav::scene {

namespace {

using script::FormatText;
using script::SymbolKind;

// A wait in place for anmnum ends after this many animation ticks at most,
// each at least this far apart.
constexpr int kAnmnumMaxTicks = 150;
// With 150 ticks at least 63 ms apart, a wait that runs to its limit lasts about 9.5 seconds or
// longer.
constexpr uint64_t kAnmnumTickMs = 63;

bool IsString(const ArgumentBuffers& args, size_t i)
{
    return args.HasValue(i) && args.Get(i).kind == SymbolKind::String;
}

void BadArgument(SpriteContext& ctx, std::string_view command)
{
    ctx.messages.Debug(FormatText("%sコマンドに不正な引数が渡されました。", {command}));
}

// The table must exist before any command addresses it.
bool HaveTable(SpriteContext& ctx, std::string_view command)
{
    if (ctx.sprites.Exists())
        return true;
    ctx.messages.Debug(FormatText("%s コマンドの前に spr コマンドでスプライトを作成してください。", {command}));
    return false;
}

// `allowAll`: -1 stands for every sprite from 1 on.
bool CheckIndex(SpriteContext& ctx, std::string_view command, int32_t index, bool allowAll)
{
    // Tested first, so that a missing table gets its own message instead of the one for a wrong
    // index.
    if (!HaveTable(ctx, command))
        return false;
    if (ctx.sprites.Has(index) || (allowAll && index == kAllSprites))
        return true;
    ctx.messages.Debug(FormatText("%s コマンドのスプライト指定が間違っています。", {command}));
    return false;
}

// The entries an index addresses: one, or every sprite from 1 on for -1.
void ForEachAddressed(SpriteContext& ctx, int32_t index, const std::function<void(Picture&)>& apply)
{
    if (index == kAllSprites) {
        for (Picture& picture : ctx.sprites.Sprites())
            apply(picture);
    } else {
        // The index is not tested here: callers run CheckIndex first, or pass 0 after HaveTable as
        // `bg` does.
        apply(ctx.sprites.At(index));
    }
}

void ApplySize(SpriteContext& ctx, std::string_view command, int32_t index, int32_t width, int32_t height)
{
    if (!ValidBlankSize(width, height)) {
        ctx.messages.Debug(FormatText("%s コマンドのサイズ指定が間違っています。", {command}));
        return;
    }
    bool failed = false;
    // `|=` still calls MakeBlank after a failure, so with -1 the remaining sprites get their size
    // and a single message covers all failures.
    ForEachAddressed(ctx, index, [&](Picture& picture) { failed |= !MakeBlank(picture, width, height); });
    if (failed)
        ctx.messages.Debug(FormatText("%s コマンドの画像バッファが作成できません。", {command}));
}

// A value out of range falls back to the default, not to the nearest limit: 4 gives kKindNormal,
// not 3. The two functions below work the same way.
uint8_t KindFrom(int32_t a) { return (a >= 1 && a <= 3) ? static_cast<uint8_t>(a) : kKindNormal; }
uint8_t DrawModeFrom(int32_t a) { return (a >= 1 && a <= kMaxDrawMode) ? static_cast<uint8_t>(a) : 0; }
Anchor AnchorFrom(int32_t a) { return (a == 1 || a == 2) ? static_cast<Anchor>(a) : Anchor::Left; }

PictureLoadOptions SpriteLoad(const SpriteContext& ctx)
{
    return SpriteLoadOptions(ctx.sprites);
}

// x as chon gives it: the named positions, then the anchor.
int32_t ChonX(int32_t x, const Picture& picture)
{
    if (x == kPositionLeft)
        x = kLeftX;
    else if (x == kPositionCentre)
        x = kCentreX;
    else if (x == kPositionRight)
        x = kRightX;
    // The anchor shifts named positions and plain numbers alike. For x = 640 and a width of 300,
    // Centre gives 490 and Right gives 340. The width must already be that of the new picture.
    if (picture.anchor == Anchor::Centre)
        x -= picture.width / 2;
    else if (picture.anchor == Anchor::Right)
        x -= picture.width;
    return x;
}

// Only the name is cleared; position, kind, anchor and drawing mode stay in the entry.
void Hide(Picture& picture) { picture.name.clear(); }

// bgon and cgon; true when the picture was shown.
bool ShowBackground(SpriteContext& ctx, std::string_view command, const ArgumentBuffers& args)
{
    if (!IsString(args, 0)) {
        BadArgument(ctx, command);
        return false;
    }
    if (!HaveTable(ctx, command))
        return false;
    Picture& background = ctx.sprites.At(0);
    // When loading fails, the position and the fill colour stay as they were, and cgon records
    // nothing.
    if (!ctx.loader.LoadPicture(background, args.Text(0), BackgroundLoadOptions()))
        return false;
    background.background = true;
    background.x = static_cast<int16_t>(args.Int(1));
    background.y = static_cast<int16_t>(args.Int(2));
    // Without this, a later bgoff would bring back the colour of an earlier `fill`.
    ctx.sprites.SetFillColour(0);
    return true;
}

// The group switch of anmnum.
void SwitchGroup(SpriteTable& sprites, int32_t index, uint16_t group)
{
    // Tested again although CmdAnmnum has done so, because the switch may come at the end of a
    // wait during which the table was replaced.
    if (!sprites.Has(index))
        return;
    Picture& switched = sprites.At(index);
    if (group >= switched.groups.size())
        return;
    switched.currentGroup = group;
    // The new group starts at its first frame with a full frame time ahead of it.
    switched.currentFrame = 0;
    switched.frameTicks = 0;
}

// Runs the animation until the current group shows the first frame of
// `group`, so that the switch does not jump, and then switches; ends early
// on skip or quit.
void SwitchAfterSeamlessFrame(SpriteContext& ctx, int32_t index, uint16_t group)
{
    // `loop` and `engine` are dereferenced without a test; CmdAnmnum calls this only when both are
    // set.
    ISceneLoop& loop = *ctx.loop;
    SpriteTable& sprites = ctx.sprites;
    // The callbacks go to an activity, so they hold the index and the group by value and look the
    // picture up anew instead of keeping a reference to it.
    const auto reached = [&sprites, index, group] {
        // What ran meanwhile may have replaced the table.
        if (!sprites.Has(index))
            return true;
        const Picture& picture = sprites.At(index);
        // A group that no longer exists or has no frames counts as reached; otherwise the wait
        // would run to its limit for a frame that cannot come.
        return group >= picture.groups.size() || picture.groups[group].frames.empty() ||
               picture.ShownFrame() == picture.groups[group].frames.front();
    };
    const AnimationWaitRule rule{kAnmnumTickMs, kAnmnumMaxTicks, true};
    ctx.engine->Activities().Push(std::make_unique<AnimationWait>(
        *ctx.engine, ctx.state, rule, reached, [&loop] { loop.AnimationTickInPlace(); },
        [&sprites, index, group] { SwitchGroup(sprites, index, group); }));
}

} // namespace

PictureLoadOptions SpriteLoadOptions(const SpriteTable& sprites)
{
    // The filter mode is read at the time of the call, so a sprite loaded after `mono` takes the
    // mode then in force.
    return {PicturePurpose::Picture, true, true, sprites.ColourFilterMode()};
}

PictureLoadOptions BackgroundLoadOptions()
{
    // Filter mode 0 keeps the background out of `mono`, which likewise walks only the sprites from
    // 1 on.
    return {PicturePurpose::Picture, true, false, 0};
}

void CmdSpr(SpriteContext& ctx, const ArgumentBuffers& args)
{
    // A count of zero or less is ignored without a message; the existing table stays, as it does
    // when the count is too large.
    const int32_t count = args.Int(0);
    if (count <= 0)
        return;
    if (count > kMaxSpriteEntries) {
        ctx.messages.Debug(FormatText("spr コマンドのスプライト数が多すぎます（%d 以下にしてください）。",
                                      {std::to_string(kMaxSpriteEntries)}));
        return;
    }
    ctx.sprites.Create(count);
}

void CmdCh(SpriteContext& ctx, const ArgumentBuffers& args)
{
    // With -1 the change goes to the sprites from 1 on, system sprites included, and the
    // background keeps its values. An unknown subcommand is ignored without a message.
    const int32_t index = args.Int(0);
    if (!CheckIndex(ctx, "ch", index, true))
        return;
    const int32_t a = args.Int(2);
    const int32_t b = args.Int(3);
    switch (args.Int(1)) {
    case kSubSize:
        ApplySize(ctx, "ch", index, a, b);
        return;
    case kSubPosition:
        ForEachAddressed(ctx, index, [&](Picture& p) {
            p.x = static_cast<int16_t>(a);
            p.y = static_cast<int16_t>(b);
        });
        return;
    case kSubSystem:
        ForEachAddressed(ctx, index, [&](Picture& p) { p.kind = KindFrom(a); });
        return;
    case kSubDrawMode:
        ForEachAddressed(ctx, index, [&](Picture& p) { p.drawMode = DrawModeFrom(a); });
        return;
    case kSubAnchor:
        ForEachAddressed(ctx, index, [&](Picture& p) { p.anchor = AnchorFrom(a); });
        return;
    default:
        return;
    }
}

void CmdBg(SpriteContext& ctx, const ArgumentBuffers& args)
{
    if (!HaveTable(ctx, "bg"))
        return;
    // No index is given here, so the subcommand is argument 0 and its values follow at 1 and 2,
    // one place earlier than in `ch`.
    const int32_t a = args.Int(1);
    const int32_t b = args.Int(2);
    switch (args.Int(0)) {
    case kSubSize:
        ApplySize(ctx, "bg", 0, a, b);
        return;
    case kSubPosition:
        ctx.sprites.At(0).x = static_cast<int16_t>(a);
        ctx.sprites.At(0).y = static_cast<int16_t>(b);
        return;
    default:
        return;
    }
}

namespace {

// chon's work. The NON warning is for the script's own chon: the effects
// that bring a hidden sprite in show it where it stands on purpose.
void LoadSprite(SpriteContext& ctx, const ArgumentBuffers& args, bool warnNonOnHidden)
{
    if (!IsString(args, 1)) {
        BadArgument(ctx, "chon");
        return;
    }
    const int32_t index = args.Int(0);
    if (!CheckIndex(ctx, "chon", index, false))
        return;
    Picture& sprite = ctx.sprites.At(index);
    // The hidden bit is masked off so that it cannot disguise a kKindNeverShown sprite. Such a
    // sprite is cleared and the file is not read.
    if ((sprite.kind & ~kKindHiddenBit) == kKindNeverShown) {
        Hide(sprite);
        return;
    }
    const int32_t x = args.Int(2);
    const int32_t cell = args.Int(4);
    const int32_t lastCell = args.Int(5);
    // This must come before the new picture is installed, since it asks whether the sprite was
    // shown until now.
    if (warnNonOnHidden && x == kPositionKeep && !sprite.Shown())
        ctx.messages.Warning("表示されていないスプライトに【NON】コマンドを指定しています。");
    if (lastCell < 0) {
        ctx.messages.Debug("chon コマンドのセル数が間違っています。");
        return;
    }
    // Read into a separate picture, so a failed read or a wrong cell count leaves the sprite with
    // its present one.
    std::optional<Picture> loaded = ctx.loader.ReadPicture(args.Text(1), SpriteLoad(ctx));
    if (!loaded)
        return;
    // Every cell must be at least one row high.
    if (lastCell >= loaded->height) {
        // `lastCell` is an index: a height of 100 allows 99, which makes 100 cells of one row, but
        // not 100.
        ctx.messages.Debug("chon コマンドのセル数が間違っています。");
        return;
    }
    // Installed before x is worked out, because ChonX needs the new width for the Centre and Right
    // anchors.
    PictureLoader::InstallPicture(sprite, std::move(*loaded), SpriteLoad(ctx));
    sprite.sprite = true;
    if (x != kPositionKeep)
        sprite.x = static_cast<int16_t>(ChonX(x, sprite));
    sprite.y = static_cast<int16_t>(args.Int(3));
    sprite.lastCell = lastCell;
    // A cell past the end shows the last one: 7 with lastCell 3 gives 3, and -1 gives 0. The clamp
    // needs lastCell >= 0, which was tested above.
    sprite.cell = std::clamp(cell, 0, lastCell);
}

} // namespace

void CmdChon(SpriteContext& ctx, const ArgumentBuffers& args)
{
    LoadSprite(ctx, args, true);
}

void ShowSpriteInPlace(SpriteContext& ctx, int32_t index, std::string_view name)
{
    // Builds the arguments of a chon so that the effects go through the same checks and loading as
    // the script's command.
    ArgumentBuffers chon;
    chon.SetInt(0, index);
    chon.SetText(1, name);
    chon.SetInt(2, kPositionKeep);
    // y has no "keep" value as x does, so the present one is read back. A wrong index gets 0 here
    // and is reported by LoadSprite.
    chon.SetInt(3, ctx.sprites.Has(index) ? ctx.sprites.At(index).y : 0);
    chon.SetInt(4, 0);
    chon.SetInt(5, 0);
    LoadSprite(ctx, chon, false);
}

void CmdChoff(SpriteContext& ctx, const ArgumentBuffers& args)
{
    const int32_t index = args.Int(0);
    if (!CheckIndex(ctx, "choff", index, true))
        return;
    // A single index hides a system sprite too; only -1 spares them.
    if (index != kAllSprites) {
        Hide(ctx.sprites.At(index));
        return;
    }
    for (Picture& picture : ctx.sprites.Sprites()) {
        if (!picture.IsSystem())
            Hide(picture);
    }
}

void CmdBgon(SpriteContext& ctx, const ArgumentBuffers& args)
{
    ShowBackground(ctx, "bgon", args);
}

void CmdCgon(SpriteContext& ctx, const ArgumentBuffers& args)
{
    // A picture counts as seen only once it has loaded.
    if (!ShowBackground(ctx, "cgon", args))
        return;
    script::SymbolList& seen = ctx.globals.Variables();
    const std::string_view name = args.Text(0);
    // The picture's name as the script wrote it is the key. An existing entry is set again rather
    // than added a second time.
    if (script::SymbolEntry* entry = seen.Find(name))
        entry->SetInt(1);
    else
        seen.AddInt(name, 1);
    ctx.globals.Save();
}

void CmdBgoff(SpriteContext& ctx, const ArgumentBuffers&)
{
    // The fill colour is left alone: after bgon it is 0 until a `fill` sets another.
    if (HaveTable(ctx, "bgoff"))
        Hide(ctx.sprites.At(0));
}

void CmdCgoff(SpriteContext& ctx, const ArgumentBuffers&)
{
    if (HaveTable(ctx, "cgoff"))
        Hide(ctx.sprites.At(0));
}

void CmdFill(SpriteContext& ctx, const ArgumentBuffers& args)
{
    // The fill colour is the engine's own value: it is set even before spr.
    if (ctx.sprites.Exists())
        Hide(ctx.sprites.At(0));
    // Only the low byte counts, so 256 becomes 0 and -1 becomes 255. The arguments 1, 2, 3 give
    // 0x010203.
    const auto low = [](int32_t v) { return static_cast<uint32_t>(v) & 0xFF; };
    ctx.sprites.SetFillColour((low(args.Int(0)) << 16) | (low(args.Int(1)) << 8) | low(args.Int(2)));
}

void CmdMono(SpriteContext& ctx, const ArgumentBuffers& args)
{
    const int32_t n = args.Int(0);
    // The script's -1 becomes mode 0, no filter. INT32_MAX is kept as it is because adding 1 would
    // overflow a signed integer.
    const int mode = n == INT32_MAX ? INT32_MAX : n + 1;
    ctx.sprites.SetColourFilterMode(mode);
    // Turning the filter off does not touch the pictures already loaded; it takes effect for those
    // loaded later.
    if (mode == 0)
        return;
    for (Picture& picture : ctx.sprites.Sprites()) {
        if (picture.Shown() && !picture.IsSystem())
            ApplyColourFilter(picture, mode);
    }
}

void CmdAnmnum(SpriteContext& ctx, const ArgumentBuffers& args)
{
    const int32_t index = args.Int(0);
    if (!CheckIndex(ctx, "anmnum", index, false))
        return;
    const Picture& picture = ctx.sprites.At(index);
    if (!picture.Animated() || picture.groups.empty())
        return;
    // With 3 groups, 5 becomes 2 and -1 becomes 0. The test for empty groups above keeps the upper
    // limit from being -1.
    const auto group =
        static_cast<uint16_t>(std::clamp<int32_t>(args.Int(1), 0, static_cast<int32_t>(picture.groups.size()) - 1));
    // Asking for the current group does not restart its animation.
    if (group == picture.currentGroup)
        return;
    // While skipping, under NoWait, or without a loop or an engine, the group changes at once and
    // may jump.
    if (ctx.loop && ctx.engine && !Skipping(ctx.state) && !ctx.loop->NoWait())
        SwitchAfterSeamlessFrame(ctx, index, group);
    else
        SwitchGroup(ctx.sprites, index, group);
}

void CmdBmp(SpriteContext& ctx, const ArgumentBuffers& args)
{
    // Only a bare file name: nothing from the script may lead out of the folder.
    if (!IsString(args, 0) || !IsBareExportName(args.Text(0))) {
        BadArgument(ctx, "bmp");
        return;
    }
    std::optional<ExportablePicture> file = FindExportablePicture(ctx.files, args.Text(0));
    if (!file) {
        // No file was found, so the message gives the script's name; the decoding error below can
        // give the name of the file found.
        ctx.messages.Show(kOpenErrorCaption, std::string(kBadPictureText) + script::Utf8(args.Text(0)));
        return;
    }
    const std::optional<std::vector<uint8_t>> bitmap = ExportBitmap(file->bytes);
    if (!bitmap) {
        ctx.messages.Show(kDecodeErrorCaption, std::string(kDamagedPictureText) + script::Utf8(file->name));
        return;
    }
    ExportPicture(ctx.saveFolder, ExportName(file->name), *bitmap, ctx.messages.Sink());
}

void RegisterSpriteCommands(script::CommandTable& table, SpriteContext& sprites, CutContext& cut)
{
    using Command = void (*)(SpriteContext&, const ArgumentBuffers&);
    const std::pair<std::string_view, Command> commands[] = {
        {"spr", CmdSpr},     {"ch", CmdCh},         {"bg", CmdBg},         {"chon", CmdChon}, {"choff", CmdChoff},
        {"bgon", CmdBgon},   {"bgoff", CmdBgoff},   {"cgon", CmdCgon},     {"cgoff", CmdCgoff}, {"fill", CmdFill},
        {"mono", CmdMono},   {"anmnum", CmdAnmnum}, {"bmp", CmdBmp},
    };
    for (const auto& entry : commands) {
        // The lambda copies the function pointer because `commands` ends with this function. The
        // contexts are captured by reference, so both must live as long as the table can call the
        // commands.
        const Command command = entry.second;
        table.Register(entry.first, [&sprites, command](script::ScriptContext&, script::LineCursor&,
                                                                    ArgumentBuffers& args) { command(sprites, args); });
    }
    // Registered apart from the list because it works on the CutContext instead of the
    // SpriteContext.
    table.Register("ud", [&cut](script::ScriptContext&, script::LineCursor&, ArgumentBuffers& args) {
        CmdUd(cut, args);
    });
}

} // namespace zav::scene
