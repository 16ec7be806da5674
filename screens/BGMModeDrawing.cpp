// The music room's drawing: its controls over the back picture, and the
// seven-step fades in which the music falls silent with the picture.
#include "screens/BGMMode.h"

#include "graphics/Blit.h"

#include <algorithm>

namespace zav::screens {

namespace {

using namespace music;

constexpr uint32_t kBlack = 0xFF000000;
constexpr uint64_t kStepMs = 15;

// The image `source` of a control, blended by its alpha, clipped to the
// picture it comes from.
void BlendPart(CBuffer& target, const ScreenButton& button, Point source, const CBuffer& parts)
{
    const int w = std::min(button.width, parts.Width() - source.x);
    const int h = std::min(button.height, parts.Height() - source.y);
    if (w > 0 && h > 0)
        AlphaBlend(target, button.x, button.y, w, h, parts, source.x, source.y);
}

// The music's attenuation at step `k` of a fade-out: from the setting's
// level towards silence.
int FadeAttenuation(int base, int k)
{
    return std::min(100, base + (100 - base) * (31 + 32 * k) / 255);
}

} // namespace

void CBGMMode::DrawRoom(CBuffer& target)
{
    CopyWhole(target, m_back);
    for (int control = kControlCount - 1; control >= 0; --control)
        DrawControl(target, control, ButtonImage::Normal);
}

void CBGMMode::DrawControl(CBuffer& target, int control, ButtonImage image)
{
    const ScreenButton& button = MusicRoomControls()[static_cast<size_t>(control)];
    CopyArea(target, m_back, button.Area());
    if (control >= kFirstTrack) {
        // The current track stays pressed; drawing it so marks it started.
        if (control - kFirstTrack == m_current) {
            image = ButtonImage::Pressed;
            m_started = true;
        }
        BlendPart(target, button, button.Source(image), m_tracks);
        return;
    }
    if ((control == kContinuous && m_mode == PlayMode::Continuous) ||
        (control == kRepeat && m_mode == PlayMode::Repeat))
        image = ButtonImage::Pressed;
    BlendPart(target, button, button.Source(image), m_parts);
}

void CBGMMode::DrawAllControls()
{
    for (int control = 0; control < kControlCount; ++control)
        DrawControl(Screen(), control, control == m_hover ? ButtonImage::Hovered : ButtonImage::Normal);
    Paint(kScreenRect);
}

void CBGMMode::Steps(std::array<int, 7> levels, const CBuffer& from, bool music, std::function<void()> then)
{
    if (Environment().host.EffectsSkipped()) {
        then();
        return;
    }
    StepFade(
        static_cast<int>(levels.size()), kStepMs,
        [this, levels, &from, music](int step) {
            MulTableFade(Screen(), 0, 0, kScreenWidth, kScreenHeight, from, 0, 0, levels[static_cast<size_t>(step)]);
            Paint(kScreenRect);
            if (music)
                m_host.SetMusicLevel(FadeAttenuation(m_host.MusicAttenuation(), step));
        },
        std::move(then));
}

void CBGMMode::FadeOut(const CBuffer& from, std::function<void()> then)
{
    Steps({224, 192, 160, 128, 96, 64, 32}, from, true, [this, then = std::move(then)] {
        Screen().Fill(kBlack);
        Paint(kScreenRect);
        m_host.StopMusic();
        then();
    });
}

void CBGMMode::FadeIn(const CBuffer& picture, std::function<void()> then)
{
    Steps({32, 64, 96, 128, 160, 192, 224}, picture, false, [this, &picture, then = std::move(then)] {
        CopyWhole(Screen(), picture);
        Paint(kScreenRect);
        then();
    });
}

} // namespace zav::screens
