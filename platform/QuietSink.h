// A message sink that swallows every message box and answers Ok: for a
// look-ahead read whose reports are not the player's, and for benchmarks
// and fuzz targets that must run without a window.
#pragma once

#include "platform/Platform.h"

namespace zav::platform {

class QuietSink final : public IMessageSink {
public:
    MsgBoxAnswer Show(std::string_view, std::string_view, MsgBoxButtons, MsgBoxIcon) override
    {
        return MsgBoxAnswer::Ok;
    }
};

} // namespace zav::platform
