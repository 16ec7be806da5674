// The engine's warning box: caption "ZAV", warning icon. Every start-up
// failure message goes through it.
#pragma once

#include "platform/Platform.h"
#include "script/ScriptMessages.h"

#include <string_view>

namespace zav {

inline void ShowWarning(platform::IMessageSink& sink, std::string_view text)
{
    sink.Show(script::kWarningCaption, text, platform::MsgBoxButtons::Ok, platform::MsgBoxIcon::Warning);
}

} // namespace zav
