/*
 * Ties the main window's life to its messages: hooks see each one first, and a close or
 * end-of-session message that none of them handles destroys the window.
 */
#include "platform/Window.h"

#include "base/Cp932.h"

namespace zav::platform {

CWindow::~CWindow()
{
    // Late messages find no hooks: they fall through to the default handling.
    m_hooks.Clear();
    if (m_created)
        m_platform.Backend().DestroyMainWindow();
}

WindowResult CWindow::Create(const WindowParams& params)
{
    const WindowResult result = m_platform.Backend().CreateMainWindow(params);
    m_created = result == WindowResult::Ok;
    return result;
}

void CWindow::Destroy()
{
    if (!m_created)
        return;
    // Sent before the back-end destroys the window, so hooks can still use it. Dispatch does not
    // call Destroy again for this kind.
    Dispatch({MsgKind::Destroy, 0, 0});
    m_platform.Backend().DestroyMainWindow();
    m_created = false;
}

int64_t CWindow::Dispatch(const Message& message)
{
    if (const int64_t result = m_hooks.Dispatch(message))
        return result;
    if (message.kind == MsgKind::Close || message.kind == MsgKind::EndSession)
        Destroy();
    return 0;
}

void CWindow::DispatchNext()
{
    Message message;
    // A quit message is taken off the queue but never reaches the hooks.
    if (m_platform.Queue().Take(message) && message.kind != MsgKind::Quit)
        Dispatch(message);
}

void CWindow::SetCaption(std::string_view captionCp932)
{
    m_platform.Backend().SetCaption(cp932::ToUtf8(captionCp932));
}

void CWindow::CentreImage(int clientWidth, int clientHeight)
{
    // A 1920x1080 client area gives offsets 320 and 180, or 320 and 0 without vertical centring.
    m_offsetX = (clientWidth - kScreenWidth) / 2;
    m_offsetY = m_verticalCentring ? (clientHeight - kScreenHeight) / 2 : 0;
}

} // namespace zav::platform
