/*
 * Allocates the four full-screen layers, finds them by name and hands the display layer to the
 * presenter.
 */
#include "graphics/Compositor.h"

#include <array>

namespace zav {

FrameView ViewOf(const CBuffer& buffer)
{
    // FrameView counts its row step in pixels, so a 5120-byte stride becomes 1280. The view points
    // at the buffer's own pixels and must not outlive them.
    return {reinterpret_cast<const uint32_t*>(buffer.Pixels()), buffer.Width(), buffer.Height(),
            buffer.Stride() / 4};
}

bool Compositor::Create(platform::IMessageSink& messages)
{
    const std::array<CBuffer*, 4> order{&m_workA, &m_scene, &m_workB, &m_display};
    for (CBuffer* layer : order) {
        // Stopping at the first failure leaves that layer empty, so IsReady then reports false.
        if (layer->CreateBuffer(BufferMode::Dib, kScreenWidth, kScreenHeight) != kBufferOk) {
            messages.Show("vsライブラリエラー", "VirtualScreen生成エラー");
            return false;
        }
    }
    return true;
}

bool Compositor::IsReady() const
{
    return !m_scene.IsEmpty() && !m_display.IsEmpty() && !m_workA.IsEmpty() && !m_workB.IsEmpty();
}

const CBuffer* Compositor::FindLayer(std::string_view name) const
{
    if (name == "SceneLayer")
        return &m_scene;
    if (name == "DisplayLayer")
        return &m_display;
    if (name == "WorkLayerA")
        return &m_workA;
    if (name == "WorkLayerB")
        return &m_workB;
    return nullptr;
}

bool Compositor::Present(platform::IBackend& backend)
{
    if (m_display.IsEmpty())
        return false;
    return m_presenter.Present(backend, ViewOf(m_display));
}

} // namespace zav
