/*
 * Forwards the scene's voice, effect and fade calls to the sound player and keeps one lip-sync
 * record. StartLipSync replaces that record, and MouthOpenness reads its track at the voice
 * channel's play position.
 */
#include "scene/SceneSound.h"

#include "audio/VoiceClasses.h"

namespace zav::scene {

namespace {

// A character sprite of the kind whose mouth frames follow a voice: a part
// set named "T1" and a non-digit.
bool HasMouthFrames(const Picture& picture)
{
    // The length test guards name[2]: "T1a" passes, "T12" and the bare "T1" do not.
    const std::string& name = picture.name;
    return picture.Shown() && picture.format == PictureFormat::PartSet && name.size() >= 3 && name[0] == 'T' &&
           name[1] == '1' && (name[2] < '0' || name[2] > '9');
}

} // namespace

bool SceneSound::VoicePlaying() const
{
    return m_player.Channels().IsPlaying(audio::kVoiceChannel);
}

std::optional<uint8_t> SceneSound::MouthOpenness() const
{
    // StopVoice leaves the track in the record, so a track alone does not mean that a voice is
    // playing.
    if (!m_lipSync.track || !VoicePlaying())
        return std::nullopt;
    return m_lipSync.track->OpennessAt(m_player.Channels().Status(audio::kVoiceChannel).positionMs);
}

void SceneSound::StopVoice()
{
    m_player.StopSound(audio::kVoiceChannel);
}

void SceneSound::StopFirstEffect()
{
    m_player.StopSound(audio::kFirstEffectChannel);
}

void SceneSound::PlayVoice(std::string_view fileName)
{
    m_player.PlaySound(1, fileName, "cv");
}

void SceneSound::AdvanceFades()
{
    m_player.StepFades();
}

bool SceneSound::LipSyncPossible() const
{
    return !m_backlogShown && m_sprites.AnyShownAnimated();
}

void SceneSound::StartLipSync(std::string_view voiceName, std::optional<audio::LipSyncTrack> track, uint64_t startMs)
{
    m_lipSync.voiceName = voiceName;
    m_lipSync.track = std::move(track);
    m_lipSync.startMs = startMs;
    // Cleared before the prefix test, so a voice without the prefix does not inherit the previous
    // one's sprites.
    m_lipSync.mouthSprites.clear();
    if (!audio::StartsWithNoCase(voiceName, "mwd"))
        return;
    // Indexes are collected once per call; a sprite shown later joins only at the next
    // StartLipSync.
    for (int index = 0; index < m_sprites.Count(); ++index) {
        if (HasMouthFrames(m_sprites.At(index)))
            m_lipSync.mouthSprites.push_back(index);
    }
}

} // namespace zav::scene
