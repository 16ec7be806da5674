// The scene's sound: the voice the backlog replays and the scene's stops go
// to the sound player; a voice's lip-sync companion is kept for the
// animation step, with the sprites whose mouths it moves.
#pragma once

#include "audio/SoundPlayer.h"
#include "scene/ScenePorts.h"
#include "scene/sprites/SpriteTable.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zav::scene {

// What the animation step reads of the voice that plays.
struct LipSyncRecord {
    std::string voiceName; // CP932, without extension
    // The mouth's movement from the voice's .cog; none without one.
    std::optional<audio::LipSyncTrack> track;
    uint64_t startMs = 0;
    // The sprites (table indexes) whose mouth frames follow this voice.
    std::vector<int> mouthSprites;
};

class SceneSound final : public ISceneMedia, public audio::ILipSyncHost {
public:
    // `backlogShown` tells whether the backlog is on the screen.
    SceneSound(audio::SoundPlayer& player, const SpriteTable& sprites, const bool& backlogShown)
        : m_player(player), m_sprites(sprites), m_backlogShown(backlogShown)
    {
    }

    bool VoicePlaying() const override;
    // From the lip-sync track at the voice channel's play position, which
    // follows the sound the player hears.
    std::optional<uint8_t> MouthOpenness() const override;
    void StopVoice() override;
    void StopFirstEffect() override;
    void PlayVoice(std::string_view fileName) override;
    void AdvanceFades() override;
    // An `avi` movie is an activity above the story that the click ends
    // itself; the wait of PND_AVI that reaches the story is the return to
    // the title's hold, with no movie to stop.
    void StopMovie() override {}

    bool LipSyncPossible() const override;
    void StartLipSync(std::string_view voiceName, std::optional<audio::LipSyncTrack> track, uint64_t startMs) override;
    const LipSyncRecord& LipSync() const { return m_lipSync; }

private:
    audio::SoundPlayer& m_player;
    const SpriteTable& m_sprites;
    const bool& m_backlogShown;
    LipSyncRecord m_lipSync;
};

} // namespace zav::scene
