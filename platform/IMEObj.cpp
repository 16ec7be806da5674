/*
 * Remembers whether text input is wanted and tells the back-end, repeating the remembered state
 * when an Activate message carries a non-zero value.
 */
#include "platform/IMEObj.h"

#include "platform/Platform.h"

namespace zav::platform {

void CIMEObj::Enable()
{
    m_enabled = true;
    m_backend.SetTextInput(true);
}

void CIMEObj::Disable()
{
    m_enabled = false;
    m_backend.SetTextInput(false);
}

int64_t CIMEObj::HandleMessage(const Message& message)
{
    if (message.kind == MsgKind::Activate && message.first != 0)
        m_backend.SetTextInput(m_enabled);
    return 0;
}

} // namespace zav::platform
