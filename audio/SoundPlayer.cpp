/*
 * Carries a request from PlaySound through the kind, the name check and the settings to StartFile,
 * which finds the file, opens a decoder for it and hands that to the mixer. Music, ambience and
 * effects write their request record before the settings and the output are checked; voices write
 * none and pass the voice filters instead. Stopping a channel keeps its record, and the setting
 * switches replay music and ambience from it. An exclusive effect holds the script, so both its
 * end and its stop have to release it.
 */
#include "audio/SoundPlayer.h"

#include "audio/OggSource.h"
#include "audio/VoiceClasses.h"
#include "audio/WavReader.h"
#include "script/ScriptMessages.h"

#include <algorithm>
#include <optional>

namespace zav::audio {

namespace {

// The longest name a request record and a channel name hold: 31 bytes with
// the extension, so a name without one may have 27 (room for ".ogg").
constexpr size_t kMaxNameBytes = 31;
constexpr size_t kMaxBaseBytes = 27;

// The name without its extension (the part of the bare file name after
// its last period).
std::string_view BaseName(std::string_view name)
{
    const std::string_view bare = platform::BareFileName(name);
    const size_t dot = bare.rfind('.');
    if (dot == std::string_view::npos)
        return name;
    // The cut is counted from the end because the period was found in the bare name, not the whole
    // one: "x.y\a.ogg" has a bare name of 5 bytes with its period at 1, so 4 bytes go and "x.y\a"
    // remains.
    return name.substr(0, name.size() - (bare.size() - dot));
}

struct KindInfo {
    int channel;
    const char* folder;
    platform::ArchiveId archive;
};

std::optional<KindInfo> InfoOfKind(std::string_view kind, int effectNumber)
{
    if (kind == "bgm")
        return KindInfo{kMusicChannel, "bgm", platform::ArchiveId::Bgm};
    if (kind == "env")
        return KindInfo{kAmbienceChannel, "se", platform::ArchiveId::Se};
    if (kind == "cv")
        return KindInfo{kVoiceChannel, "cv", platform::ArchiveId::Cv};
    if (kind == "se")
        return KindInfo{kFirstEffectChannel + effectNumber, "se", platform::ArchiveId::Se};
    return std::nullopt;
}

} // namespace

void SoundPlayer::Report(std::string_view caption, std::string_view text)
{
    m_ports.platform.Show(caption, text, platform::MsgBoxButtons::Ok, platform::MsgBoxIcon::Warning);
}

void SoundPlayer::PlaySound(int mode, std::string_view name, std::string_view kind, int effectNumber)
{
    // Clamped before the channel is computed, so an effect number of 20 plays on the last effect
    // channel instead of indexing past the records.
    effectNumber = std::clamp(effectNumber, 0, kEffectChannelCount - 1);
    const std::optional<KindInfo> info = InfoOfKind(kind, effectNumber);
    if (!info) {
        Report(script::kDebugCaption, "サウンドのディレクトリ指定が間違っています。");
        return;
    }
    const std::string_view base = BaseName(name);
    // Both limits are needed: a 28-byte name without an extension is under 31, but would no longer
    // fit once ".ogg" is added.
    if (name.size() > kMaxNameBytes || base.size() > kMaxBaseBytes) {
        Report(script::kWarningCaption, script::FormatText("ファイル名の指定が長すぎます\n「 %s 」", {script::Utf8(name)}));
        return;
    }
    const ISoundSettings& settings = m_ports.settings;
    int channel = info->channel;
    bool loop = false;
    if (kind == "cv") {
        if (settings.VoiceEnabled() != 1)
            return;
    } else {
        int recordMode = mode == 0 ? kRecordLoop : kRecordOnce;
        bool enabled = settings.SoundEffectsEnabled() == 1;
        if (kind == "bgm") {
            enabled = settings.BgmEnabled() == 1;
        } else if (kind == "se") {
            // Effects number their modes differently from music and ambience: 1 is exclusive, 2
            // loops and any other value, 0 included, plays once.
            recordMode = mode == 1 ? kRecordExclusive : mode == 2 ? kRecordLoop : kRecordOnce;
            if (recordMode == kRecordExclusive) {
                // An exclusive effect silences every effect channel and moves to the first one
                // whatever number was given, because OnChannelEnd and StopSound look for it only
                // there.
                for (int c = kFirstEffectChannel; c < kFirstEffectChannel + kEffectChannelCount; ++c)
                    StopChannel(c);
                channel = kFirstEffectChannel;
            }
        }
        StopChannel(channel);
        // Replaces the string held in the record while `base` still views the caller's name, so a
        // caller must not pass a view into this same record.
        m_requests[static_cast<size_t>(channel)] = SoundRequest{recordMode, std::string(name)};
        loop = recordMode == kRecordLoop;
        if (!enabled)
            return;
    }
    if (!m_outputOpen)
        return;
    if (kind == "cv") {
        // Filtered before the stop below, so a rejected voice leaves the one now playing
        // undisturbed.
        if (!PassesVoiceFilters(platform::BareFileName(base)))
            return;
        StopChannel(kVoiceChannel);
        if (m_ports.lipSync)
            m_ports.lipSync->StartLipSync(platform::BareFileName(base), ReadLipSync(base), m_ports.platform.NowMs());
    }
    // While the story skips, an effect still stops its channel and leaves its record, but no file
    // is opened.
    if (kind == "se" && Skipping(m_ports.state))
        return;
    StartFile(channel, info->folder, base, loop);
}

std::optional<LipSyncTrack> SoundPlayer::ReadLipSync(std::string_view base)
{
    // The host is used without a null check here; PlaySound calls this only when one is set.
    if (!m_ports.lipSync->LipSyncPossible())
        return std::nullopt;
    const std::string companion = std::string(base) + ".cog";
    const std::optional<std::vector<uint8_t>> bytes = m_ports.files.Read(platform::ArchiveId::Cv, "cv\\" + companion);
    // A missing companion is normal and passes without a message, unlike a damaged one.
    if (!bytes)
        return std::nullopt;
    LipSyncReading reading = ReadLipSyncTrack(*bytes);
    if (!reading.track)
        Report(kSoundWarningCaption, script::FormatText("「 %s 」　口の動きのデータが読めません（%s）。",
                                                        {script::Utf8(companion), reading.fault}));
    return std::move(reading.track);
}

bool SoundPlayer::PassesVoiceFilters(std::string_view name)
{
    const ISoundSettings& settings = m_ports.settings;
    const std::optional<VoiceClass> voiceClass = FindVoiceClass(name);
    // A voice of no known class always passes. Otherwise its group bit and its own switch must
    // both allow it: with groups 1, a class whose bit is 2 is rejected.
    if (voiceClass &&
        ((settings.VoiceGroups() & voiceClass->groupBit) == 0 || settings.VoiceClassEnabled(voiceClass->index) == 0))
        return false;
    // Set only for a voice that passes, and before StartFile, which takes the starting level from
    // it through BaseAttenuation.
    m_voiceClass = voiceClass ? std::optional<int>(voiceClass->index) : std::nullopt;
    return true;
}

bool SoundPlayer::EffectFileExists(std::string_view name)
{
    std::string fileName;
    return FindFile(kFirstEffectChannel, "se", BaseName(name), fileName).has_value();
}

std::optional<platform::FileRegion> SoundPlayer::FindFile(int channel, std::string_view folder, std::string_view base,
                                                          std::string& fileName)
{
    // The difference matters for effect channels only; InfoOfKind ignores the number for the other
    // kinds.
    const platform::ArchiveId archive = InfoOfKind(KindOfChannel(channel), channel - kFirstEffectChannel)->archive;
    const std::string relative = std::string(folder) + "\\" + std::string(base);
    const std::array<std::string, 2> names = {relative + ".ogg", relative + ".wav"};
    std::optional<platform::GameFiles::FoundFile> found = m_ports.files.FindFirst(archive, names);
    if (!found)
        return std::nullopt;
    // The index tells which of the two names was found, and StartFile picks the decoder by that
    // extension.
    fileName = std::string(platform::BareFileName(names[found->index]));
    return std::move(found->region);
}

void SoundPlayer::StartFile(int channel, std::string_view folder, std::string_view base, bool loop)
{
    std::string fileName;
    std::optional<platform::FileRegion> region = FindFile(channel, folder, base, fileName);
    if (!region) {
        Report(kSoundWarningCaption,
               script::FormatText("「 %s 」　サウンドファイルオープンに失敗しました。", {script::Utf8(base)}));
        return;
    }
    SoundBytes bytes = SoundBytes::FromRegion(std::move(*region));
    SourceOpening opening = fileName.ends_with(".ogg") ? OpenOgg(std::move(bytes)) : OpenWav(std::move(bytes));
    // The message and the source are tested separately, so an opening that has both is reported
    // and still plays.
    if (!opening.message.empty())
        Report(opening.caption, opening.message);
    if (!opening.source)
        return;
    // A fade left over from the previous sound would otherwise keep changing the new one's level
    // and stop it when it ran out.
    m_fades.Clear(channel);
    m_ports.mixer.Play(channel, std::move(fileName), std::move(opening.source), loop, -1, BaseAttenuation(channel));
}

void SoundPlayer::StopChannel(int channel)
{
    if (channel < 0 || channel >= kChannelCount)
        return;
    const std::string fault = m_ports.mixer.Stop(channel);
    // The voice archive is not held open between voices; regions handed out
    // keep their file, so nothing waits for a thread to let go of it.
    if (channel == kVoiceChannel)
        m_ports.files.Archive(platform::ArchiveId::Cv).Close();
    if (!fault.empty())
        Report(kSoundErrorCaption, fault);
}

void SoundPlayer::OnChannelEnd(int channel)
{
    // The notice arrives through the message queue, so another sound may have started on the
    // channel meanwhile; it is ignored unless the channel has reached its end.
    if (channel < 0 || channel >= kChannelCount || !m_ports.mixer.EndReached(channel))
        return;
    StopChannel(channel);
    // The mode can still be read after the stop because StopChannel keeps the record.
    if (channel == kFirstEffectChannel && m_requests[kFirstEffectChannel].mode == kRecordExclusive)
        m_ports.state.ReleaseScript();
}

void SoundPlayer::SetRequestMode(int channel, int mode)
{
    if ((channel != kMusicChannel && channel != kAmbienceChannel) || (mode != kRecordOnce && mode != kRecordLoop))
        return;
    m_requests[static_cast<size_t>(channel)].mode = mode;
    if (m_ports.mixer.IsPlaying(channel))
        m_ports.mixer.SetLooping(channel, mode == kRecordLoop);
}

void SoundPlayer::StopSound(int channel)
{
    // Tested before the stop, while the channel still counts as playing. The playing test matters
    // because the record outlives its sound: a finished exclusive effect would otherwise release a
    // script that waits for something else.
    if (channel == kFirstEffectChannel && m_requests[kFirstEffectChannel].mode == kRecordExclusive &&
        m_ports.mixer.IsPlaying(kFirstEffectChannel))
        m_ports.state.ReleaseScript();
    StopChannel(channel);
}

void SoundPlayer::ApplyLevels()
{
    // Channels with a running fade are skipped, as the next fade step sets their level from the
    // new setting anyway.
    for (int channel = 0; channel < kChannelCount; ++channel)
        if (m_ports.mixer.IsPlaying(channel) && !m_fades.Active(channel))
            m_ports.mixer.SetAttenuation(channel, BaseAttenuation(channel));
}

void SoundPlayer::ApplyMusicSwitch()
{
    if (m_ports.settings.BgmEnabled() != 1) {
        StopChannel(kMusicChannel);
        return;
    }
    // A copy, not a reference: PlaySound overwrites this record while it still uses the name
    // passed in.
    const SoundRequest request = m_requests[kMusicChannel];
    if (request.mode == kRecordLoop && !request.name.empty() && !m_ports.mixer.IsPlaying(kMusicChannel))
        PlaySound(0, request.name, "bgm");
}

void SoundPlayer::ApplyVoiceSwitch()
{
    if (m_ports.settings.VoiceEnabled() != 1)
        StopChannel(kVoiceChannel);
}

void SoundPlayer::ApplyEffectsSwitch()
{
    if (m_ports.settings.SoundEffectsEnabled() != 1) {
        StopChannel(kAmbienceChannel);
        // StopSound rather than StopChannel, so a script waiting on an exclusive effect goes on
        // when effects are switched off.
        StopSound(kFirstEffectChannel);
        return;
    }
    const SoundRequest request = m_requests[kAmbienceChannel];
    if (request.mode == kRecordLoop && !request.name.empty() && !m_ports.mixer.IsPlaying(kAmbienceChannel))
        PlaySound(0, request.name, "env");
}

int SoundPlayer::BaseAttenuation(int channel) const
{
    if (channel == kMusicChannel)
        return m_ports.settings.BgmAttenuation();
    // The class is that of the last voice that passed the filters; without one the plain voice
    // setting applies.
    if (channel == kVoiceChannel)
        return m_voiceClass ? VoiceClassLevel(m_ports.settings.VoiceAttenuation(),
                                              m_ports.settings.VoiceClassAttenuation(*m_voiceClass))
                            : m_ports.settings.VoiceAttenuation();
    return m_ports.settings.SoundEffectAttenuation();
}

} // namespace zav::audio
