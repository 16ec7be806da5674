#include "audio/SoundSection.h"

namespace zav::audio {

namespace {

// The four mode and number words and the three name fields.
constexpr size_t kSoundWords = 4 + 3 * kNameField / 4;

// `play` says whether the page plays `saved` on `channel`; `mode` is the
// script's mode that plays it so.
void ResumeChannel(SoundPlayer& player, int channel, const SoundRequest& saved, bool play, int mode,
                   std::string_view kind)
{
    const SoundRequest& now = player.Request(channel);
    if (play && now.mode == saved.mode && now.name == saved.name && player.Channels().IsPlaying(channel))
        return;
    player.StopSound(channel);
    player.ClearRequest(channel);
    if (play)
        player.PlaySound(mode, saved.name, kind);
}

} // namespace

void WriteSound(ImageWriter& out, const SavedSound& sound)
{
    out.Int(sound.music.mode);
    out.Word(0);
    out.NameField(sound.music.name, kNameField);
    out.Int(sound.soundEffect.mode);
    out.NameField(sound.soundEffect.name, kNameField);
    out.Int(sound.ambience.mode);
    out.NameField(sound.ambience.name, kNameField);
}

bool ReadSound(ImageReader& in, SavedSound& sound)
{
    if (!in.Has(kSoundWords * 4))
        return false;
    sound.music.mode = in.Int();
    in.Word();
    sound.music.name = in.NameField(kNameField);
    sound.soundEffect.mode = in.Int();
    sound.soundEffect.name = in.NameField(kNameField);
    sound.ambience.mode = in.Int();
    sound.ambience.name = in.NameField(kNameField);
    // The request records' modes: none, once, looping, exclusive.
    for (const SoundRequest* r : {&sound.music, &sound.soundEffect, &sound.ambience}) {
        if (!InRange(r->mode, 0, kRecordExclusive))
            return false;
    }
    return true;
}

SavedSound CaptureSound(const SoundPlayer& player)
{
    return {player.Request(kMusicChannel), player.Request(kFirstEffectChannel), player.Request(kAmbienceChannel)};
}

void RestartSound(SoundPlayer& player, const SavedSound& sound)
{
    // A script's mode 0 asks for a loop, any other for one play.
    if (!sound.music.name.empty())
        player.PlaySound(sound.music.mode == kRecordLoop ? 0 : 1, sound.music.name, "bgm");
    if (!sound.ambience.name.empty() && sound.ambience.mode == kRecordLoop)
        player.PlaySound(0, sound.ambience.name, "env");
}

void ResumeSound(SoundPlayer& player, const SavedSound& sound)
{
    ResumeChannel(player, kMusicChannel, sound.music, !sound.music.name.empty(),
                  sound.music.mode == kRecordLoop ? 0 : 1, "bgm");
    ResumeChannel(player, kAmbienceChannel, sound.ambience,
                  !sound.ambience.name.empty() && sound.ambience.mode == kRecordLoop, 0, "env");
}

} // namespace zav::audio
