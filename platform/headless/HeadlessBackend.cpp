/*
 * Plays the part of a window system, clock and sound device inside the process, so that a run
 * depends on its calls alone and not on the machine's screen or speed. SleepMs is what moves time:
 * it advances the clock and, in the same call, pulls the sound that belongs to the time slept.
 * PumpEvents first delivers the focus and size changes that earlier calls marked as pending, then
 * gives the driver its turn, then reads the gamepads. Presented frames, menus and message boxes
 * end as stored copies that can be read back later.
 */
#include "platform/headless/HeadlessBackend.h"

#include "platform/sdl/SdlGamepads.h"

#include <algorithm>

namespace zav::platform {

HeadlessBackend::HeadlessBackend()
    : m_modes{{1920, 1080, 32, 60}, {1280, 720, 32, 60}}, m_frame(static_cast<size_t>(kScreenWidth) * kScreenHeight, 0xFF000000u)
{
}

HeadlessBackend::~HeadlessBackend() = default;

bool HeadlessBackend::UseGamepads()
{
    // Made on the first call; a later call keeps the same object and reports its state again.
    if (!m_gamepads)
        m_gamepads = std::make_unique<SdlGamepads>(SdlGamepads::Devices::VirtualOnly);
    return m_gamepads->Ready();
}

void HeadlessBackend::SleepMs(uint32_t ms)
{
    m_clock += ms;
    m_longestSleep = std::max(m_longestSleep, ms);
    // Without an open device no frames fall due later: OpenAudio starts the count at the clock's
    // time.
    if (!m_audio)
        return;
    // Pull exactly the frames that belong to the time slept so far.
    const uint64_t due = m_clock * kAudioRate / 1000;
    // The total is worked out from the clock, so rounding does not add up: at a rate of 44100, ten
    // sleeps of 1 ms pull 441 frames together, not ten times 44. A sleep too short for a whole
    // frame pulls nothing yet.
    if (due <= m_audioFramesPulled)
        return;
    const size_t count = static_cast<size_t>(due - m_audioFramesPulled);
    // Two samples a frame, left at zero when the mix is not asked.
    std::vector<int16_t> block(count * 2, 0);
    // A paused device plays silence without asking the mix.
    if (!m_audioPaused) {
        m_audio(block.data(), count);
        m_audioFramesMixed += count;
    }
    // Counted while paused too, or the paused stretch would be pulled in one block after resuming.
    m_audioFramesPulled = due;
    if (m_audioCapture)
        m_audioCapture->insert(m_audioCapture->end(), block.begin(), block.end());
}

WindowResult HeadlessBackend::CreateMainWindow(const WindowParams& params)
{
    // Both faults are tested before any state changes, so a failed call leaves no window and the
    // old caption.
    if (m_faults.windowClassFails)
        return WindowResult::ClassFailed;
    if (m_faults.windowCreateFails)
        return WindowResult::CreateFailed;
    m_hasWindow = true;
    m_caption = params.caption;
    return WindowResult::Ok;
}

void HeadlessBackend::DestroyMainWindow()
{
    m_hasWindow = false;
    m_visible = false;
}

void HeadlessBackend::RaiseAndFocus()
{
    // The focus arrives with the next pump, as a window system delivers it.
    if (m_hasWindow)
        m_focusPending = true;
}

Point HeadlessBackend::ClientSize() const
{
    // Full screen wins over a dragged size, and that over the natural one, which with a strip of
    // 20 rows is 1280x740.
    if (m_fullScreen)
        return {m_screen.width, m_screen.height};
    if (m_windowSize)
        return *m_windowSize;
    return {kScreenWidth, kScreenHeight + m_menuStrip};
}

void HeadlessBackend::SetFullScreen(bool fullScreen)
{
    m_fullScreen = fullScreen;
    if (!fullScreen)
        m_windowSize.reset();
}

void HeadlessBackend::ResizeWindow(Point clientSize)
{
    m_windowSize = clientSize;
    m_sizePending = true;
}

bool HeadlessBackend::WarpPointer(Point)
{
    // The runner owns the pointer; a warp has nothing to move.
    return false;
}

void HeadlessBackend::PumpEvents(MessageQueue& queue, InputState& input)
{
    ++m_pumps;
    // A flag, not a count: several requests between two pumps give one activation, queued before
    // the driver's turn.
    if (m_focusPending) {
        m_focusPending = false;
        input.SetFocus(true);
        queue.Post({MsgKind::Activate, 1, 0});
    }
    if (m_sizePending) {
        m_sizePending = false;
        queue.Post({MsgKind::Size, 0, 0});
    }
    if (m_driver)
        m_driver->OnPump(*this, queue, input);
    if (m_gamepads)
        m_gamepads->Pump(input);
}

void HeadlessBackend::PresentFrame(const FrameView& frame, const Rect& rect, const Rect& dest)
{
    ++m_presents;
    // Clipped to the frame and to the kept picture, so that neither the reads nor the writes below
    // leave their buffers.
    const Rect r = rect.Intersect(Rect{0, 0, std::min(frame.width, kScreenWidth), std::min(frame.height, kScreenHeight)});
    m_lastPresent = r;
    m_lastDest = dest;
    // A window shows colour only: the alpha byte of the picture never
    // reaches the screen, so the kept frame is opaque.
    for (int y = r.top; y < r.bottom; ++y) {
        // The pitch counts pixels, not bytes.
        const uint32_t* src = frame.pixels + static_cast<size_t>(y) * frame.pitch + r.left;
        uint32_t* dst = &m_frame[static_cast<size_t>(y) * kScreenWidth + r.left];
        for (int x = 0; x < r.Width(); ++x)
            dst[x] = src[x] | 0xFF000000u;
    }
}

namespace {

// Stores an opaque copy with its rows packed to the view's width. An empty view leaves the piece
// empty, which is how a closed menu stops being shown.
void Keep(HeadlessBackend::ShownPiece& piece, const FrameView& view, Point at)
{
    piece = {};
    if (!view.pixels || view.width <= 0 || view.height <= 0)
        return;
    piece.width = view.width;
    piece.height = view.height;
    piece.at = at;
    piece.pixels.resize(static_cast<size_t>(view.width) * view.height);
    for (int y = 0; y < view.height; ++y)
        for (int x = 0; x < view.width; ++x)
            piece.pixels[static_cast<size_t>(y) * view.width + x] =
                view.pixels[static_cast<size_t>(y) * view.pitch + x] | 0xFF000000u;
}

} // namespace

void HeadlessBackend::PresentMenu(const MenuPicture& menu)
{
    Keep(m_menuBar, menu.bar, menu.barAt);
    Keep(m_menuPopup, menu.popup, menu.popupAt);
}

MsgBoxAnswer HeadlessBackend::ShowMessageBox(std::string_view caption, std::string_view text, MsgBoxButtons buttons,
                                             MsgBoxIcon)
{
    MsgBoxAnswer answer = MsgBoxAnswer::Ok;
    switch (buttons) {
    case MsgBoxButtons::Ok:
        answer = MsgBoxAnswer::Ok;
        break;
    case MsgBoxButtons::OkCancel:
    case MsgBoxButtons::YesNo:
    case MsgBoxButtons::YesNoCancel: {
        const bool yesNo = buttons != MsgBoxButtons::OkCancel;
        answer = yesNo ? MsgBoxAnswer::Yes : MsgBoxAnswer::Ok;
        // Taken from the queue by questions alone; a plain OK box leaves the preset answers for
        // the next question.
        if (!m_answers.empty()) {
            answer = m_answers.front();
            m_answers.pop_front();
            // "OK" answers a Yes/No question with yes, "Cancel" with no.
            if (yesNo && answer == MsgBoxAnswer::Ok)
                answer = MsgBoxAnswer::Yes;
            if (yesNo && buttons == MsgBoxButtons::YesNo && answer == MsgBoxAnswer::Cancel)
                answer = MsgBoxAnswer::No;
            if (!yesNo && answer == MsgBoxAnswer::Yes)
                answer = MsgBoxAnswer::Ok;
            if (!yesNo && answer == MsgBoxAnswer::No)
                answer = MsgBoxAnswer::Cancel;
        }
        break;
    }
    }
    // Recorded before the driver is told, so the driver finds this box as the last in the list.
    m_boxes.push_back({std::string(caption), std::string(text), buttons, answer});
    if (m_driver)
        m_driver->OnMessageBox(m_boxes.back());
    return answer;
}

bool HeadlessBackend::OpenAudio(AudioPull pull)
{
    if (m_faults.noAudioDevice)
        return false;
    m_audio = std::move(pull);
    // Starts at the present time: a device opened after five seconds does not pull those five
    // seconds.
    m_audioFramesPulled = m_clock * kAudioRate / 1000;
    m_audioPaused = false;
    return true;
}

} // namespace zav::platform
