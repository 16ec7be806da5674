/*
 * Turns the script's transition and effect commands into calls on ScreenEffects and its
 * ContinuousEffects. RegisterEffectCommands binds each command name to a handler, which reads
 * numbered argument slots, picks an action type from the kind number and packs positions, duration
 * and start time into the action's parameters. The handlers only start things; the movement itself
 * happens in later ticks of the controller. Where a command also changes a sprite's picture, that
 * is done before the sprite's position and anchor are read.
 */
#include "scene/effects/EffectCommands.h"

#include "graphics/transitions/TransitionRenderer.h"

#include <string>

namespace zav::scene {

namespace {

using script::ArgumentBuffers;
using namespace zav::transition;

int32_t NowParam(EffectPorts& ports)
{
    // Action parameters are 32-bit, so only the low half of the millisecond clock is kept. It
    // repeats about every 49.7 days and may come out negative.
    return static_cast<int32_t>(static_cast<uint32_t>(ports.cut.engine.NowMs()));
}

bool IsText(const ArgumentBuffers& args, size_t i)
{
    return args.HasValue(i) && args.Get(i).kind == script::SymbolKind::String;
}

void BadSprite(EffectPorts& ports, const char* command)
{
    ports.sprites.messages.Debug(std::string(command) + " コマンドのスプライト指定が間違っています。");
}

// x with the sprite's horizontal anchor applied (added for kind 30), as a
// sprite position.
int32_t Anchored(const Picture& sprite, int32_t x, bool add)
{
    // Half of an odd width rounds down: a centred sprite 101 wide moves x 400 to 350, or to 450
    // when adding. The shift is 64-bit so that the sum cannot overflow before SpriteCoordinate
    // narrows it.
    const int64_t shift = sprite.anchor == Anchor::Centre ? sprite.width / 2 : sprite.anchor == Anchor::Right ? sprite.width : 0;
    return SpriteCoordinate(add ? x + shift : x - shift);
}

void CmdUdEffect(ScreenEffects& effects, EffectPorts& ports, const ArgumentBuffers& args)
{
    const int32_t kind = args.Int(0);
    if (kind == 0) {
        CmdUd(ports.cut, args);
        return;
    }
    // Kind 2 takes a mask name in slot 1, which pushes its duration to slot 2; the other kinds
    // have the number in slot 1.
    if (kind == 2) {
        effects.StartTransition(kind, IsText(args, 1) ? args.Text(1) : std::string_view{}, args.Int(2));
        return;
    }
    effects.StartTransition(kind, {}, args.Int(1));
}

// The sprite-only ef kinds, which keep the current window shown.
bool SpriteOnly(int32_t kind)
{
    return (kind >= 11 && kind <= 19) || kind == 29;
}

bool AllowsEverySprite(int32_t kind)
{
    return kind == 11 || kind == 12 || kind == 16 || kind == 17 || kind == 18 || kind == 19;
}

void CmdEf(ScreenEffects& effects, EffectPorts& ports, const ArgumentBuffers& args)
{
    const int32_t index = args.Int(0);
    const int32_t kind = args.Int(1);
    SpriteTable& sprites = ports.cut.sprites;
    // For a kind outside AllowsEverySprite the index must name an existing sprite, since the code
    // below reads that sprite's position.
    const bool every = index == kAllSprites && AllowsEverySprite(kind);
    if (!every && !sprites.Has(index)) {
        BadSprite(ports, "ef");
        return;
    }
    const int32_t duration = args.Int(5);
    const int32_t now = NowParam(ports);
    Action action;
    // Kinds 6 and 8 bring in a new picture, named in slot 4. The text is checked first, so a bad
    // argument leaves the sprite untouched.
    if ((kind == 6 || kind == 8) && !every) {
        if (!IsText(args, 4)) {
            ports.sprites.messages.Debug("efコマンドに不正な引数が渡されました。");
            return;
        }
        ShowSpriteInPlace(ports.sprites, index, args.Text(4));
    }
    // Looked up only after the picture change above, so that width, anchor and position are those
    // the table holds now.
    const Picture* sprite = every ? nullptr : &sprites.At(index);
    // Targets are sprite positions: held to the 16-bit fields, so that the
    // distances below fit.
    const int32_t x = sprite ? Anchored(*sprite, args.Int(2), kind == 30) : args.Int(2);
    const int32_t y = SpriteCoordinate(args.Int(3));
    const int32_t sx = sprite ? sprite->x : 0;
    const int32_t sy = sprite ? sprite->y : 0;
    if (kind >= 1 && kind <= 4) {
        // The type is found by adding the kind to the first of a run of action types, so the order
        // of those constants must follow the order of the kinds. The same holds for the moves and
        // the wipes below.
        action.type = kActionSlideRight + kind - 1;
        action.params = {index, x, y, args.Int(4), duration, now};
    } else if (kind >= 5 && kind <= 7) {
        action.type = kActionMove + kind - 5;
        // These kinds carry a start and a distance, not a target: a sprite at x 100 sent to 340
        // gets 100 and 240.
        action.params = {index, sx, sy, x - sx, y - sy, duration, now};
    } else if (kind == 8 || kind == 9) {
        action.type = kind == 8 ? kActionGhostsIn : kActionGhostsOut;
        action.params = {index, sx, sy, args.Int(6), duration, now};
    } else if (kind == 11 || kind == 12 || kind == 16 || kind == 17) {
        action.type = kind == 11 ? kActionShakeX : kind == 12 ? kActionShakeY : kind == 16 ? kActionShakeRound : kActionShakeRoundBack;
        // These shakes carry no duration or start time, only the sprite, which may be kAllSprites.
        action.params = {index};
    } else if (kind == 18 || kind == 19) {
        // A step count of 0 or less would divide by zero: it counts as 1.
        action.type = kind == 18 ? kActionDecayingShake : kActionDecayingShake2;
        action.params = {index, args.Int(2), args.Int(3), std::max(1, args.Int(4)), duration, now};
    } else if (kind >= 20 && kind <= 28) {
        action.type = kActionWipeFirst + kind - 20;
        action.params = {index};
    } else if (kind == 29) {
        action.type = kActionSteppedMove;
        action.params = {index, x, y, std::max(1, args.Int(4)), duration, now};
    } else if (kind == 30) {
        action.type = kActionTimedFadeOut;
        action.params = {index, x, y, 0, duration, now};
    } else {
        // Reached by kinds such as 10 and 13 to 15: nothing moves, but the script is still held
        // until the next tick.
        effects.HoldWithoutAction();
        return;
    }
    effects.StartSpriteEffect(action, !SpriteOnly(kind));
}

void CmdEfex(ScreenEffects& effects, EffectPorts& ports, const ArgumentBuffers& args)
{
    const int32_t kind = args.Int(0);
    if (kind >= 1 && kind <= 3) {
        Action action;
        // Kinds 1 to 3 run the moves collected so far, all under one action with a common start
        // time; kinds 11 to 13 below only add a move to the list.
        action.type = kActionRunMoves + kind - 1;
        action.params = {args.Int(2), NowParam(ports)};
        effects.StartSpriteEffect(action, true);
        return;
    }
    if (kind < 11 || kind > 13)
        return;
    const int32_t index = args.Int(1);
    SpriteTable& sprites = ports.cut.sprites;
    if (!sprites.Has(index)) {
        BadSprite(ports, "efex");
        return;
    }
    if (kind == 12) {
        if (!IsText(args, 4)) {
            ports.sprites.messages.Debug("efexコマンドに不正な引数が渡されました。");
            return;
        }
        ShowSpriteInPlace(ports.sprites, index, args.Text(4));
    }
    const Picture& sprite = sprites.At(index);
    // A kept x is already a sprite position, so the anchor is not applied to it a second time.
    const int32_t x = args.Int(2) == kPositionKeep ? sprite.x : Anchored(sprite, args.Int(2), false);
    // The starting point is the sprite's position now, when the move is queued, not when the moves
    // are run.
    QueuedMove move{kMoveQueued + kind - 11, index, {sprite.x, sprite.y}, {x, SpriteCoordinate(args.Int(3))}};
    if (!effects.QueueMove(move))
        ports.sprites.messages.Debug("efex コマンドの移動は７つまでです。");
}

void CmdFilter(ScreenEffects& effects, EffectPorts& ports, const ArgumentBuffers& args)
{
    const int32_t mode = args.Int(0);
    ContinuousEffects& continuous = effects.Continuous();
    // Mode 0 leaves the velocity alone, so a picture fading out keeps scrolling as before. A mode
    // other than 0 and 1 changes only the velocity.
    if (mode != 0)
        continuous.SetFilterVelocity({args.Int(2), args.Int(3)});
    if (mode == 0) {
        continuous.StopFilter();
        return;
    }
    if (mode != 1)
        return;
    const std::string name(IsText(args, 1) ? args.Text(1) : std::string_view{});
    // The name is passed as a copy, because the other argument reads it too and the order in which
    // arguments are evaluated is not fixed.
    continuous.StartFilter(name, ReadFilterPicture(ports.sprites.loader, name));
}

} // namespace

CBuffer ReadFilterPicture(PictureLoader& loader, std::string_view name)
{
    std::optional<Picture> picture = loader.ReadPicture(name, {PicturePurpose::Picture, true, false, 0});
    return picture ? std::move(picture->pixels) : CBuffer{};
}

void RegisterEffectCommands(script::CommandTable& table, ScreenEffects& effects, EffectPorts ports)
{
    using Command = void (*)(ScreenEffects&, EffectPorts&, const ArgumentBuffers&);
    const std::pair<std::string_view, Command> commands[] = {
        {"ud", CmdUdEffect},
        {"bout", [](ScreenEffects& e, EffectPorts&, const ArgumentBuffers& a) { e.StartFade(kFadeToBlack, a.Int(0)); }},
        {"bin", [](ScreenEffects& e, EffectPorts&, const ArgumentBuffers& a) { e.StartFade(kFadeFromBlack, a.Int(0)); }},
        {"wout", [](ScreenEffects& e, EffectPorts&, const ArgumentBuffers& a) { e.StartFade(kFadeToWhite, a.Int(0)); }},
        {"win", [](ScreenEffects& e, EffectPorts&, const ArgumentBuffers& a) { e.StartFade(kFadeFromWhite, a.Int(0)); }},
        {"ef", CmdEf},
        {"efex", CmdEfex},
        {"raster",
         [](ScreenEffects& e, EffectPorts&, const ArgumentBuffers& a) {
             // Stopping goes through the controller, which may make the script wait for the wave
             // to settle; starting needs no wait.
             if (a.Int(0) == 0)
                 e.StopRaster();
             else
                 e.Continuous().Raster(a.Int(0));
         }},
        {"fall", [](ScreenEffects& e, EffectPorts&, const ArgumentBuffers& a) { e.Continuous().Fall(a.Int(0)); }},
        {"filter", CmdFilter},
    };
    for (const auto& entry : commands) {
        // A copy, not a structured binding: clang does not capture those.
        const auto command = entry.second;
        // The controller is held by reference and must outlive the table. The ports are copied
        // into each handler, and the lambda is mutable because the handlers take them by non-const
        // reference.
        table.Register(entry.first, [&effects, ports, command](script::ScriptContext&, script::LineCursor&,
                                                                           ArgumentBuffers& args) mutable {
            command(effects, ports, args);
        });
    }
}

} // namespace zav::scene
