// What `cvon` needs of the story around it: the read-text records, the
// voice kept for the next backlog entry and the player's text settings. The
// message windows implement it.
#pragma once

#include <string_view>

namespace zav::audio {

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

} // namespace zav::audio
