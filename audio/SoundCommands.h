// The script's sound commands: cv, bgmon, bgmoff, envon, envoff, seon,
// seoff, cvon and cvoff. Each reads its arguments from its slots and acts
// through the sound player; faults are reported through the script's
// message sink and the script goes on.
#pragma once

#include "audio/SoundPlayer.h"
#include "audio/VoiceLineHost.h"
#include "script/CommandTable.h"

#include <string_view>

namespace zav::audio {

struct SoundCommandContext {
    SoundPlayer& player;
    IVoiceLineHost& voiceLines;
};

void RegisterSoundCommands(script::CommandTable& table, SoundCommandContext& ctx);

} // namespace zav::audio
