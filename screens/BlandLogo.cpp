/*
 * Shows two logo pictures in turn as a chain of callbacks, each fade or hold starting the next
 * stage when it ends. Both pictures share m_logo, so the second is loaded only after the first has
 * faded out. Once the chain has run, m_looping hands control to Turn, Decide and SkipKey, and
 * m_finishing lets just one of them start the closing fade. Clearing m_running breaks the chain at
 * any stage.
 */
#include "screens/BlandLogo.h"

#include "graphics/Blit.h"
#include "graphics/PictureDecoder.h"
#include "graphics/PictureFiles.h"

#include <memory>

namespace zav::screens {

namespace {

using platform::InputAction;

// Least time (ms) each step of a logo fade stays on screen.
constexpr uint64_t kStepMs = 15;
// The fade-in levels run 8, 16 ... 248 and the fade-out levels 240, 224 ... 16. Neither reaches
// its end value, so FadeIn finishes by copying the whole picture and FadeOut by clearing the
// screen.
constexpr int kFadeInSteps = 31;
constexpr int kFadeOutSteps = 15;
constexpr uint64_t kHoldMs = 1000;

} // namespace

bool CBlandLogo::Prepare()
{
    return MakeWorkPicture(m_logo, "Back Surface");
}

void CBlandLogo::Tidy()
{
    StopScreenSound();
    m_logo.Release();
}

bool CBlandLogo::Load(std::string_view name)
{
    const auto bytes = ReadPictureFile(Environment().files, name);
    if (bytes && DecodeBitmapInto(*bytes, m_logo).Ok())
        return true;
    m_result = kScreenClosed;
    m_running = false;
    return false;
}

void CBlandLogo::Begin()
{
    m_running = true;
    m_result = 0;
    m_looping = false;
    m_finishing = false;
    if (!Load(kFirstPicture))
        return;
    FadeIn([this] {
        if (!SkipHeld())
            PlayScreenSound(kSound);
        Hold(kHoldMs, true, [this] { FadeOut([this] { SecondLogo(); }); });
    });
}

void CBlandLogo::SecondLogo()
{
    if (!Load(kSecondPicture))
        return;
    FadeIn([this] { Hold(kHoldMs, false, [this] { m_looping = true; }); });
}

void CBlandLogo::Cancelled()
{
    StopScreenSound();
    m_running = false;
}

void CBlandLogo::Steps(int count, std::function<int(int step)> level, std::function<void()> then)
{
    struct Progress {
        int step = 0;
        uint64_t since = 0;
    };
    // Shared, because the wait's callback is called again and again and must find the step and
    // time it left behind.
    auto progress = std::make_shared<Progress>();
    const auto draw = [this, level](int step) {
        MulTableFade(Screen(), 0, 0, kScreenWidth, kScreenHeight, m_logo, 0, 0, level(step));
        Paint(kScreenRect);
    };
    Wait(
        [this, count, draw, progress](bool entering) {
            const uint64_t now = Now();
            if (entering) {
                draw(0);
                progress->since = now;
                return false;
            }
            if (now - progress->since < kStepMs)
                return false;
            if (Polled(InputAction::Cancel)) {
                Cancelled();
                return true;
            }
            // The count is tested after the last step has had its 15 ms: with 15 steps, step 14 is
            // drawn and held, then 15 ends the wait.
            if (SkipHeld() || ++progress->step >= count)
                return true;
            draw(progress->step);
            progress->since = now;
            return false;
        },
        [this, then = std::move(then)] {
            // A cancel also ends the wait, but with m_running cleared, so the next stage is
            // dropped and the screen stays as it is.
            if (m_running && then)
                then();
        });
}

void CBlandLogo::FadeIn(std::function<void()> then)
{
    Steps(
        kFadeInSteps, [](int step) { return 8 * (step + 1); },
        [this, then = std::move(then)] {
            CopyWhole(Screen(), m_logo);
            Paint(kScreenRect);
            then();
        });
}

void CBlandLogo::FadeOut(std::function<void()> then)
{
    // Fades from what is on screen rather than from the loaded logo, overwriting m_logo in the
    // process.
    CopyWhole(m_logo, Screen());
    Steps(
        kFadeOutSteps, [](int step) { return 240 - 16 * step; },
        [this, then = std::move(then)] {
            Screen().Clear();
            Paint(kScreenRect);
            then();
        });
}

void CBlandLogo::Hold(uint64_t limitMs, bool followSound, std::function<void()> then)
{
    // With followSound each poll during the sound moves this forward, so a sound ending at 3000 ms
    // gives a hold until about 4000.
    auto start = std::make_shared<uint64_t>(Now());
    Wait(
        [this, limitMs, followSound, start](bool) {
            const uint64_t now = Now();
            if (Polled(InputAction::Cancel)) {
                Cancelled();
                return true;
            }
            if (SkipHeld())
                return true;
            // The first logo stays until the sound has been over for the
            // whole hold.
            if (followSound && Environment().sounds.EffectPlaying())
                *start = now;
            return now >= *start + limitMs;
        },
        [this, then = std::move(then)] {
            if (m_running)
                then();
        });
}

void CBlandLogo::Turn()
{
    if (!m_looping || m_finishing)
        return;
    // A skip can cut the first hold short with the sound still playing; the second logo then stays
    // until it ends.
    if (!Environment().sounds.EffectPlaying()) {
        Decide();
        return;
    }
    if (Polled(InputAction::Cancel))
        Cancelled();
}

void CBlandLogo::Decide()
{
    if (!m_looping || m_finishing)
        return;
    // Set before the wait for the release, so that later turns and presses cannot begin a second
    // fade.
    m_finishing = true;
    AfterRelease(InputAction::Decide, [this] {
        StopScreenSound();
        FadeOut([this] { AfterRelease(InputAction::Decide, [this] { m_running = false; }); });
    });
}

// Unlike Decide, starts the fade at once and ends the screen without waiting for a key to be
// released.
void CBlandLogo::SkipKey()
{
    if (!m_looping || m_finishing)
        return;
    m_finishing = true;
    StopScreenSound();
    FadeOut([this] { m_running = false; });
}

} // namespace zav::screens
