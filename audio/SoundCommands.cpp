/*
 * Connects the script's sound commands to the SoundPlayer. RegisterSoundCommands puts a small
 * wrapper into the command table for each name, and the wrapper passes the shared context, the
 * script and the arguments to the matching handler. The handlers choose a channel or a kind of
 * sound and call the player; bgmoff and envoff share FadeOrStop, and cvon also consults the voice
 * line host. The script variables \"cv\" and \"bgm\" are kept up to date along the way.
 */
#include "audio/SoundCommands.h"

#include "script/ScriptContext.h"
#include "script/ScriptMessages.h"

#include <utility>

namespace zav::audio {

namespace {

using script::ArgumentBuffers;
using script::ScriptContext;
using script::SymbolKind;

// The default length of a fade-out when the script gives none.
constexpr uint32_t kDefaultFadeMs = 1200;
constexpr std::string_view kBadEffectNumber = "seoff コマンドの効果音番号指定が間違っています。";

bool IsString(const ArgumentBuffers& args, size_t i)
{
    return args.HasValue(i) && args.Get(i).kind == SymbolKind::String;
}

// Sets the string variable `name`, creating it when absent.
void SetTextVariable(ScriptContext& script, std::string_view name, std::string_view value)
{
    if (script::SymbolEntry* entry = script.Variables().Find(name))
        entry->SetText(value);
    else
        script.Variables().AddText(name, value);
}

// bgmoff and envoff: a fade that holds the script, or a stop at once.
void FadeOrStop(SoundCommandContext& ctx, int channel, bool kindOn, const ArgumentBuffers& args)
{
    SoundPlayer& player = ctx.player;
    if (player.Request(channel).name.empty())
        return;
    EngineState& state = player.State();
    const bool noFade = args.Int(0) != 0;
    // The fade needs all of these conditions; if one fails, the sound is cut at once. With
    // arguments 0 and 500 it lasts 500 ms, with 0 and 0 the default of 1200 ms.
    if (kindOn && player.Settings().SoundFade() == 1 && !noFade && !Skipping(state)) {
        const int32_t duration = args.Int(1);
        player.Fades().Start(channel, player.NowMs(), duration > 0 ? static_cast<uint32_t>(duration) : kDefaultFadeMs,
                             100 - player.BaseAttenuation(channel));
        // This branch only starts the fade and makes the script wait; the request is not cleared
        // and the sound is not stopped here.
        state.BeginWait(PND_SOUNDFADE);
        return;
    }
    player.ClearRequest(channel);
    player.StopSound(channel);
}

void Cv(SoundCommandContext&, ScriptContext& script, ArgumentBuffers& args)
{
    SetTextVariable(script, "cv", args.Text(0));
}

void Bgmon(SoundCommandContext& ctx, ScriptContext& script, ArgumentBuffers& args)
{
    // A first argument that is not a string starts no music. It only puts the number into \"bgm\",
    // and only if that variable already exists.
    if (!IsString(args, 0)) {
        if (script::SymbolEntry* bgm = script.Variables().Find("bgm"))
            bgm->SetInt(args.Int(0));
        return;
    }
    const std::string_view name = args.Text(0);
    // Asking again for the music already requested must not restart it, so neither the variable
    // nor the player is touched.
    if (name == ctx.player.Request(kMusicChannel).name)
        return;
    SetTextVariable(script, "bgm", name);
    ctx.player.PlaySound(args.Int(1), name, "bgm");
}

void Bgmoff(SoundCommandContext& ctx, ScriptContext& script, ArgumentBuffers& args)
{
    // The variable keeps its kind when reset, and a missing one is not created. This happens
    // before FadeOrStop, which may return early when the channel has no request.
    if (script::SymbolEntry* bgm = script.Variables().Find("bgm")) {
        if (bgm->Kind() == SymbolKind::String)
            bgm->SetText("");
        else
            bgm->SetInt(0);
    }
    FadeOrStop(ctx, kMusicChannel, ctx.player.Settings().BgmEnabled() == 1, args);
}

void Envon(SoundCommandContext& ctx, ScriptContext&, ArgumentBuffers& args)
{
    ctx.player.PlaySound(args.Int(1), args.Text(0), "env");
}

void Envoff(SoundCommandContext& ctx, ScriptContext&, ArgumentBuffers& args)
{
    FadeOrStop(ctx, kAmbienceChannel, ctx.player.Settings().SoundEffectsEnabled() == 1, args);
}

void Seon(SoundCommandContext& ctx, ScriptContext&, ArgumentBuffers& args)
{
    ctx.player.PlaySound(args.Int(1), args.Text(0), "se", args.Int(2));
}

void Seoff(SoundCommandContext& ctx, ScriptContext& script, ArgumentBuffers& args)
{
    const int32_t number = args.Int(0);
    if (number == -1) {
        for (int channel = kFirstEffectChannel; channel < kFirstEffectChannel + kEffectChannelCount; ++channel)
            ctx.player.StopSound(channel);
        return;
    }
    // Effect numbers count from 0 within the effect channels. The range check keeps a wrong number
    // from reaching a channel outside that group, such as the music or the voice.
    if (number < 0 || number >= kEffectChannelCount) {
        script.Messages().Debug(kBadEffectNumber);
        return;
    }
    ctx.player.StopSound(kFirstEffectChannel + number);
}

void Cvon(SoundCommandContext& ctx, ScriptContext&, ArgumentBuffers& args)
{
    IVoiceLineHost& host = ctx.voiceLines;
    const std::string_view name = args.Text(0);
    // The read mark and the voice name are updated even when the line is not played afterwards.
    host.UpdateReadMark();
    host.SetVoiceName(name);
    const TextMode mode = ctx.player.State().textMode;
    // At text speed 4 in normal mode the first half fails, so the voice plays only if skipping is
    // limited to read text and this text is unread.
    const bool plays = ((mode == TextMode::Normal || mode == TextMode::WholePage) && host.TextSpeed() <= 3) ||
                       (host.SkipReadOnly() && host.AtUnreadText());
    if (plays)
        ctx.player.PlaySound(1, name, "cv");
}

void Cvoff(SoundCommandContext& ctx, ScriptContext&, ArgumentBuffers&)
{
    ctx.player.StopSound(kVoiceChannel);
}

} // namespace

void RegisterSoundCommands(script::CommandTable& table, SoundCommandContext& ctx)
{
    using Handler = void (*)(SoundCommandContext&, ScriptContext&, ArgumentBuffers&);
    const std::pair<std::string_view, Handler> entries[] = {
        {"cv", Cv},         {"bgmon", Bgmon}, {"bgmoff", Bgmoff}, {"envon", Envon}, {"envoff", Envoff},
        {"seon", Seon},     {"seoff", Seoff}, {"cvon", Cvon},     {"cvoff", Cvoff},
    };
    for (const auto& [name, handler] : entries) {
        // The wrapper holds ctx by reference, so the context must outlive the table's use of the
        // command. The handler pointer is copied because the entries array ends with this
        // function.
        table.Register(name, [&ctx, handler = handler](ScriptContext& script, script::LineCursor&,
                                                                    ArgumentBuffers& args) {
            handler(ctx, script, args);
        });
    }
}

} // namespace zav::audio
