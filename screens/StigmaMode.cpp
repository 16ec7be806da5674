/*
 * Runs the status screen as a phase machine driven by Turn. Begin reads the levels, loads the
 * pictures and shows the old levels; the running phase then counts m_tick through the animations
 * of A to E in turn, and the closing phase ends the screen. m_base is the picture that effect
 * frames are drawn over and that wipes lead to, while m_backup holds the source of a fade or the
 * picture before a wipe. Each animation leaves its new level in m_base, so the following ones
 * build on it.
 */
#include "screens/StigmaMode.h"

#include "graphics/Blit.h"
#include "graphics/PictureFiles.h"
#include "graphics/transitions/TransitionBlends.h"

#include <algorithm>
#include <array>
#include <vector>

namespace zav::screens {

namespace {

using platform::InputAction;

// Where a gauge lies on the screen, and where its level-k image lies in the
// parts picture: at (source.x + k * step, source.y).
struct GaugeImages {
    int x;
    int y;
    int width;
    int height;
    Point source;
    int step;
    // The top-left of the effect frame drawn over the gauge (A, B, C).
    Point effect;
};

// Indexed by StigmaGauge. Level 3 of gauge E, for example, is cut from the parts picture at x = 0
// + 3 * 208 = 624, y = 168.
constexpr std::array<GaugeImages, kStigmaGauges> kGaugeImages{{
    {102, 398, 64, 56, {0, 0}, 64, {-42, 226}},
    {270, 370, 64, 56, {0, 56}, 64, {126, 198}},
    {417, 392, 64, 56, {0, 112}, 64, {273, 220}},
    {687, 263, 80, 176, {0, 280}, 80, {}},
    {785, 429, 208, 112, {0, 168}, 208, {}},
}};

constexpr ScreenButton kCloseButton{469, 543, 96, 32, {384, 0}, {384, 32}, {384, 64}};
// The hover value of the close button (its row in the screen's image table).
constexpr int kCloseHover = 40;

constexpr std::string_view kBackground[2] = {"sti_bk00.bmp", "sti_bk01.bmp"};
constexpr std::string_view kPartsName = "sti_cp.abm";
constexpr std::string_view kMaskName = "k_dwn00.msk";
constexpr std::string_view kEffectName = "eff101a.abm";

// Least time (ms) between two ticks, and between two steps of a fade.
constexpr uint64_t kTickMs = 33;
// The last rising step reaches only 7 * 32 = 224. The continuation given to FadeBackup has to draw
// the finished picture, or the black, itself.
constexpr int kFadeSteps = 7;
constexpr int kFadeStepLevel = 32;

// The tick machine's segments: a delay, the effects over A, B and C, the
// wipe of D and the cross-fade of E.
constexpr int kDelayTicks = 10;
// Exclusive ends: A owns ticks 10 to 39, B 40 to 69 and C 70 to 99. The tick stands still while an
// effect plays and jumps to the end afterwards, so an effect's length comes from its entries and
// not from these numbers.
constexpr int kEffectEnd[3] = {40, 70, 100};
constexpr int kWipeStart = 100;
constexpr int kFadeStart = 130;
constexpr int kSegmentTicks = 30;
constexpr int kLastTick = 161;
// The entry of the effect from which the gauge shows its new level.
constexpr int kNewLevelEntry = 20;

// The entries of the effect's first animation record (none without a
// trailer).
const std::vector<uint16_t>& EffectEntries(const DecodedPicture& effect)
{
    // Static, because the function returns a reference that must outlive the call.
    static const std::vector<uint16_t> kNone;
    return effect.records.empty() ? kNone : effect.records[0].entries;
}

} // namespace

const ScreenButton& CStigmaMode::CloseButton()
{
    return kCloseButton;
}

bool CStigmaMode::Prepare()
{
    if (!MakeWorkPicture(m_background, "Back Surface") || !MakeWorkPicture(m_base, "Base Surface") ||
        !MakeWorkPicture(m_backup, "Backup Surface")) {
        FreePictures();
        return false;
    }
    return true;
}

void CStigmaMode::Begin()
{
    m_running = true;
    m_result = 0;
    m_hover = kNoButton;
    m_previousHover = kNoButton;
    m_phase = Phase::Start;
    m_closeStarted = false;
    m_tick = 0;
    m_effectEntry = 0;
    m_newLevelDrawn = false;
    m_levels = ReadStigmaLevels(m_variables, m_mode);
    // Set before the early exits below, so that Tidy stores the levels even when the screen does
    // not open.
    m_levelsRead = true;
    // Changes that cancel out do not open the screen: if A goes from 2 to 3 and B from 3 to 2, the
    // sum in D stays the same.
    if (m_mode == StigmaSubMode::ChangedOnly && !m_levels.Changed(StigmaGauge::D) &&
        !m_levels.Changed(StigmaGauge::E)) {
        m_result = kScreenClosed;
        m_running = false;
        return;
    }
    m_gameEnded = StigmaGameEnded(m_variables);
    if (!LoadPictures()) {
        m_result = kScreenClosed;
        m_running = false;
        return;
    }
    ShowComposition();
}

bool CStigmaMode::LoadPictures()
{
    platform::GameFiles& files = Environment().files;
    const auto background = ReadPictureFile(files, kBackground[m_gameEnded ? 1 : 0]);
    if (!background || !DecodeBitmapInto(*background, m_background))
        return false;
    const auto parts = ReadPictureFile(files, kPartsName);
    if (!parts)
        return false;
    const DecodeResult decodedParts = DecodeAlphaImage(*parts, m_parts);
    // Only a lack of memory is reported to the player; other decoding errors end the screen
    // without a message.
    if (decodedParts.error == DecodeError::OutOfMemory)
        Environment().platform.Show("メッセージ", "Chip Surface の作成に失敗しました。");
    if (!decodedParts.Ok())
        return false;
    const auto mask = ReadPictureFile(files, kMaskName);
    // MaskWipe receives the bare levels without a size, so the mask has to match the screen
    // exactly.
    if (!mask || !DecodeMask(*mask, m_mask) || m_mask.width != kScreenWidth || m_mask.height != kScreenHeight)
        return false;
    const auto effect = ReadPictureFile(files, kEffectName);
    // At least one frame is required, because DrawEffectFrame clamps its frame number to the range
    // 0 to frames - 1.
    return effect && DecodePicture(*effect, m_effect) && !m_effect.image.IsEmpty() && m_effect.FrameCount() > 0;
}

void CStigmaMode::Tidy()
{
    // Without this test, a screen that failed before Begin would overwrite the story's levels with
    // the zeros of a fresh StigmaLevels.
    if (m_levelsRead)
        WriteStigmaLevels(m_variables, m_levels);
    // The destination comes first: the screen gets back the content of the secondary surface.
    CopyWhole(Screen(), Environment().secondary);
    Environment().layers.Presentation().UpdateAll();
    FreePictures();
}

void CStigmaMode::FreePictures()
{
    m_background.Release();
    m_parts.Release();
    m_base.Release();
    m_backup.Release();
    m_mask = {};
    m_effect = {};
}

int CStigmaMode::ShownLevel(StigmaGauge gauge) const
{
    const size_t g = static_cast<size_t>(gauge);
    // The start phase shows the old levels so that the animations have something to change from.
    // Later phases give the new ones, which Close relies on when it composes again.
    return m_phase == Phase::Start ? m_levels.oldLevel[g] : m_levels.newLevel[g];
}

void CStigmaMode::DrawGauge(CBuffer& picture, StigmaGauge gauge, int level)
{
    // The rectangle is restored even when the level has no image, so an
    // earlier level never stays behind.
    const GaugeImages& images = kGaugeImages[static_cast<size_t>(gauge)];
    CopyRect(picture, images.x, images.y, images.width, images.height, m_background, images.x, images.y);
    if (level < 0 || level > StigmaTopLevel(gauge))
        return;
    AlphaBlend(picture, images.x, images.y, images.width, images.height, m_parts,
               images.source.x + level * images.step, images.source.y);
}

void CStigmaMode::DrawButton(CBuffer& picture, ButtonImage image)
{
    const Point source = kCloseButton.Source(image);
    // The background goes in first, because the button is blended: otherwise the previous button
    // image would show through wherever the new one is transparent.
    CopyArea(picture, m_background, kCloseButton.Area());
    AlphaBlend(picture, kCloseButton.x, kCloseButton.y, kCloseButton.width, kCloseButton.height, m_parts,
               source.x, source.y);
}

void CStigmaMode::Compose(CBuffer& picture)
{
    CopyWhole(picture, m_background);
    for (const StigmaGauge gauge : {StigmaGauge::A, StigmaGauge::B, StigmaGauge::C, StigmaGauge::D})
        DrawGauge(picture, gauge, ShownLevel(gauge));
    if (m_gameEnded)
        DrawGauge(picture, StigmaGauge::E, ShownLevel(StigmaGauge::E));
    DrawButton(picture, ButtonImage::Normal);
}

void CStigmaMode::ShowComposition()
{
    // Must run after Compose, since leaving the start phase switches ShownLevel to the new levels.
    // Taking the time here keeps a preceding fade from counting towards the first tick.
    const auto startRunning = [this] {
        m_phase = Phase::Running;
        m_tick = 0;
        m_lastTick = Now();
    };
    if (m_mode == StigmaSubMode::Stored) {
        Compose(Screen());
        Paint(kScreenRect);
        CopyWhole(m_base, Screen());
        startRunning();
        return;
    }
    // Composed off screen, as the fade needs an unscaled source for each step. Until the fade is
    // over the phase stays Start, and Turn does nothing.
    Compose(m_backup);
    FadeBackup(true, [this, startRunning] {
        CopyWhole(Screen(), m_backup);
        CopyWhole(m_base, m_backup);
        Paint(kScreenRect);
        startRunning();
    });
}

void CStigmaMode::FadeBackup(bool rising, std::function<void()> then)
{
    // With effects skipped the continuation runs at once, inside this call.
    if (Environment().host.EffectsSkipped()) {
        then();
        return;
    }
    const auto draw = [this, rising](int step) {
        // Rising, steps 0 to 6 give 32 to 224; falling, they give 224 down to 32.
        const int level = rising ? kFadeStepLevel * (step + 1) : kFadeStepLevel * (kFadeSteps - step);
        MulTableFade(Screen(), 0, 0, kScreenWidth, kScreenHeight, m_backup, 0, 0, level);
        Paint(kScreenRect);
    };
    StepFade(kFadeSteps, kTickMs, draw, std::move(then));
}

void CStigmaMode::Turn()
{
    if (m_phase == Phase::Closing) {
        // The fade out can last over several turns, so the flag keeps Close from starting again
        // before m_running is cleared.
        if (!m_closeStarted)
            Close();
        return;
    }
    if (m_phase != Phase::Running)
        return;
    UpdateHover();
    const uint64_t now = Now();
    // The comparison is strict, so at least 34 ms pass between steps. A late turn makes one step
    // only; lost time is not caught up.
    if (now - m_lastTick > kTickMs) {
        m_lastTick = now;
        Step();
    }
}

void CStigmaMode::UpdateHover()
{
    m_hover = kCloseButton.Contains(PointerPosition()) ? kCloseHover : kNoButton;
    // Before the settled tick the hover is tracked but not drawn, and m_previousHover stays
    // untouched. A pointer already resting on the button therefore lights it up on the first turn
    // after settling.
    if (m_hover == m_previousHover || m_tick < kStigmaSettledTick)
        return;
    DrawButton(Screen(), m_hover == kCloseHover ? ButtonImage::Hovered : ButtonImage::Normal);
    Paint(kCloseButton.Area());
    m_previousHover = m_hover;
}

void CStigmaMode::Step()
{
    if (m_tick < kDelayTicks) {
        ++m_tick;
        return;
    }
    // An unchanged gauge reports its effect as over at once: with A unchanged, tick 10 becomes 40
    // and the next step tries B.
    for (int g = 0; g < 3; ++g) {
        if (m_tick < kEffectEnd[g]) {
            if (EffectStep(static_cast<StigmaGauge>(g)))
                m_tick = kEffectEnd[g];
            return;
        }
    }
    if (m_tick < kFadeStart)
        WipeStep();
    else if (m_tick < kStigmaSettledTick)
        CrossFadeStep();
}

bool CStigmaMode::EffectStep(StigmaGauge gauge)
{
    if (!m_levels.Changed(gauge))
        return true;
    const int newLevel = m_levels.newLevel[static_cast<size_t>(gauge)];
    // Done once per gauge and before the base is copied to the screen, so the new level appears
    // beneath the effect frame of this same step.
    if (m_effectEntry >= kNewLevelEntry && !m_newLevelDrawn) {
        DrawGauge(m_base, gauge, newLevel);
        m_newLevelDrawn = true;
    }
    CBuffer& screen = Screen();
    CopyWhole(screen, m_base);
    DrawEffectFrame(kGaugeImages[static_cast<size_t>(gauge)].effect);
    // The effect ends once its entry index has passed the last entry, so an
    // effect with an even or zero number of entries ends too.
    const std::vector<uint16_t>& entries = EffectEntries(m_effect);
    // Every second entry is played. With 41 entries the steps use 0, 2 .. 40, which makes 21
    // steps; with none, a single step shows frame 0.
    m_effectEntry += 2;
    const bool over = m_effectEntry > static_cast<int>(entries.size()) - 1;
    if (over) {
        m_effectEntry = 0;
        // A short effect never reached the entry of the new level.
        if (!m_newLevelDrawn)
            DrawGauge(m_base, gauge, newLevel);
        // Removes the last effect frame, leaving the gauge at its new level.
        CopyWhole(screen, m_base);
        m_newLevelDrawn = false;
    }
    Paint(kScreenRect);
    return over;
}

void CStigmaMode::DrawEffectFrame(Point at)
{
    const std::vector<uint16_t>& entries = EffectEntries(m_effect);
    const size_t j = static_cast<size_t>(m_effectEntry);
    const int frames = m_effect.FrameCount();
    // A missing entry means frame 0, and an entry beyond the picture the last frame: entry 9 of a
    // six-frame effect shows frame 5.
    const int frame = std::clamp(j < entries.size() ? static_cast<int>(entries[j]) : 0, 0, frames - 1);
    const int width = m_effect.image.Width();
    const int height = m_effect.frameHeight > 0 ? m_effect.frameHeight : m_effect.image.Height();
    // Frame 0 with the chosen frame blended over it; clipped to the screen.
    CBuffer composed;
    if (composed.CreateBuffer(width, height) != kBufferOk)
        return;
    CopyRect(composed, 0, 0, width, height, m_effect.image, 0, 0);
    // Frames lie one below the other, so frame 2 starts at y = 2 * height.
    AlphaBlend(composed, 0, 0, width, height, m_effect.image, 0, frame * height);
    CopyRect(Screen(), at.x, at.y, width, height, composed, 0, 0);
}

void CStigmaMode::WipeStep()
{
    if (!m_levels.Changed(StigmaGauge::D)) {
        m_tick = kFadeStart;
        return;
    }
    // The first tick only prepares the pictures before and after the change; drawing starts with
    // the next one.
    if (m_tick == kWipeStart) {
        CopyWhole(m_backup, m_base);
        DrawGauge(m_base, StigmaGauge::D, m_levels.newLevel[static_cast<size_t>(StigmaGauge::D)]);
    } else {
        // The doubling completes the wipe halfway: tick 101 gives 34, tick 114 gives 476 and tick
        // 115 reaches 512. The remaining ticks repeat the finished picture.
        const int r = std::clamp(2 * ((m_tick - kWipeStart) * 512 / kSegmentTicks), 1, 512);
        MaskWipe(Screen(), m_backup, m_base, m_mask.levels.data(), r);
        Paint(kScreenRect);
    }
    m_tick = std::min(m_tick + 1, kLastTick);
}

void CStigmaMode::CrossFadeStep()
{
    // Compose leaves E out until the story is finished, so its change is not animated before then
    // either, and the tick jumps from 130 to 160.
    if (!m_gameEnded || !m_levels.Changed(StigmaGauge::E)) {
        m_tick = kStigmaSettledTick;
        return;
    }
    if (m_tick == kFadeStart) {
        CopyWhole(m_backup, m_base);
        DrawGauge(m_base, StigmaGauge::E, m_levels.newLevel[static_cast<size_t>(StigmaGauge::E)]);
    } else {
        // Tick 131 gives 16 and tick 144 gives 238; from tick 145 on the value is 256 and the base
        // is copied unblended.
        const int r = std::clamp(2 * ((m_tick - kFadeStart) * 256 / kSegmentTicks), 1, 256);
        if (r >= 256)
            CopyWhole(Screen(), m_base);
        else
            CrossFade(Screen(), m_backup, m_base, r);
        Paint(kScreenRect);
    }
    m_tick = std::min(m_tick + 1, kLastTick);
}

void CStigmaMode::Decide()
{
    // The hover as of the click's own position.
    if (m_phase == Phase::Running)
        UpdateHover();
    if (m_phase != Phase::Running || m_tick < kStigmaSettledTick || m_hover != kCloseHover) {
        AfterRelease(InputAction::Decide);
        return;
    }
    DrawButton(Screen(), ButtonImage::Pressed);
    Paint(kCloseButton.Area());
    // Closing begins only in the continuation, so the pressed image stays visible until then.
    AfterRelease(InputAction::Decide, [this] { m_phase = Phase::Closing; });
}

void CStigmaMode::Cancel()
{
    // Unlike the close button, this works before the animations have settled. The phase is tested
    // when the continuation runs, not when the key goes down.
    AfterRelease(InputAction::Cancel, [this] {
        if (m_phase == Phase::Running)
            m_phase = Phase::Closing;
    });
}

void CStigmaMode::Close()
{
    m_closeStarted = true;
    if (m_mode == StigmaSubMode::Stored) {
        // Now with the new levels.
        Compose(Screen());
        Paint(kScreenRect);
        m_running = false;
        return;
    }
    // The fade writes to the screen and so needs a copy as its source. It fades what is visible
    // now, even a half-finished animation or the pressed button.
    CopyWhole(m_backup, Screen());
    FadeBackup(false, [this] {
        Screen().Fill(0xFF000000);
        Paint(kScreenRect);
        m_running = false;
    });
}

} // namespace zav::screens
