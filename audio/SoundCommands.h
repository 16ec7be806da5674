// The script's sound commands: cv, bgmon, bgmoff, envon, envoff, seon,
// seoff, cvon and cvoff. Each reads its arguments from its slots and acts
// through the sound player; faults are reported through the script's
// message sink and the script goes on.
#pragma once

#include "audio/SoundPlayer.h"
#include "script/CommandTable.h"

#include <string_view>

namespace zav::audio {

// What `cvon` needs of the story around it.
class IVoiceLineHost {
public:
    virtual ~IVoiceLineHost() = default;
    // The read-text record takes the current position.
    virtual void UpdateReadMark() = 0;
    // The voice the next backlog entry replays (CP932).
    virtual void SetVoiceName(std::string_view name) = 0;
    // The text at the current position has not been read yet.
    virtual bool AtUnreadText() = 0;
    virtual int TextSpeed() const = 0;
    virtual bool SkipReadOnly() const = 0;
};

struct SoundCommandContext {
    SoundPlayer& player;
    IVoiceLineHost& voiceLines;
};

void RegisterSoundCommands(script::CommandTable& table, SoundCommandContext& ctx);

} // namespace zav::audio
