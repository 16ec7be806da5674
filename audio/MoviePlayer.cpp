/*
 * Plays a movie by passing pictures through three buffers: Step converts into m_back and swaps it
 * into m_slot, and TakeDuePicture swaps the slot into m_shown once the clock reaches the picture's
 * time. Sound bypasses the slot, going from the decoder through WriteFrames into m_sound during
 * the same step. m_stepLock guards the decoder and m_slotLock the slot; where both are held,
 * m_stepLock is taken first. After a successful Open, PlayFromStart starts the clock and repeated
 * Advance calls move the pictures on and detect the end.
 */
#include "audio/MoviePlayer.h"

#include "audio/Mixer.h"

#include <chrono>
#include <utility>

namespace zav::audio {

namespace {

// The player's thread looks again this often (ms) while it has nothing to do.
constexpr int kStepMs = 30;
// Sound decoded ahead of the mix (frames at 44100 Hz).
constexpr size_t kSoundAheadFrames = 44100 / 2;
// Picture packets read ahead at most while sound is read ahead.
constexpr size_t kMaxQueuedPictures = 120;
// Pictures taken at most in one pass of the main thread when decoding there.
constexpr int kMaxCatchUp = 8;

} // namespace

std::string MovieOpenMessage(MovieOpenError error, std::string_view path)
{
    const auto init = [](std::string_view call) {
        std::string text = "ムービーの初期化エラーです。\n";
        text += call;
        text += "\nドライバを最新の物に更新してください。";
        return text;
    };
    // Two kinds of text: an initialization error quoting a call, or a load error naming the path.
    // The quoted calls are only message text; none of them is made here.
    switch (error) {
    case MovieOpenError::None: return {};
    case MovieOpenError::NoVideo:
        return init("m_pMultiMediaStream->GetMediaStream( MSPID_PrimaryVideo, &m_pMediaStream )");
    case MovieOpenError::NoFrameSize: return init("m_pDDStream->GetFormat()");
    case MovieOpenError::NoDecoder: return init("m_pAMMultiMediaStream->AddMediaStream( &MSPID_PrimaryVideo )");
    case MovieOpenError::Unreadable:
    case MovieOpenError::NoPicture: break;
    }
    std::string text = "ムービーの読み込みエラーです。\n";
    text += path;
    return text;
}

MoviePlayer::MoviePlayer(MovieSound& sound, const ISoundSettings& settings, std::function<uint64_t()> clock,
                         DecodeMode mode)
    : m_sound(sound), m_settings(settings), m_clock(std::move(clock)), m_mode(mode)
{
    if (m_mode == DecodeMode::Threaded)
        m_thread = std::thread([this] { RunThread(); });
}

MoviePlayer::~MoviePlayer()
{
    if (m_thread.joinable()) {
        {
            // Set under the lock, so the thread cannot test its wait condition, miss the flag and
            // then sleep through the notify.
            std::lock_guard guard(m_slotLock);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    Close();
}

void MoviePlayer::RunThread()
{
    // The slot lock is dropped before the step lock is taken, which keeps the lock order. A kick
    // that arrives during the step stays in m_kick and ends the next wait at once.
    std::unique_lock slot(m_slotLock);
    while (!m_stop) {
        slot.unlock();
        bool filled = false;
        bool active = false;
        {
            std::lock_guard step(m_stepLock);
            active = m_active;
            if (active)
                filled = Step();
        }
        slot.lock();
        if (filled || m_stop)
            continue;
        // With no movie on screen nothing is due: the thread sleeps until
        // it is kicked instead of waking every step for nothing.
        const auto kicked = [this] { return m_stop || m_kick; };
        // The timed wait is what refills the sound: the mix draining it sends no kick. One 30 ms
        // step is short against the half second read ahead.
        if (active)
            m_wake.wait_for(slot, std::chrono::milliseconds(kStepMs), kicked);
        else
            m_wake.wait(slot, kicked);
        m_kick = false;
    }
}

MovieOpenError MoviePlayer::Open(const std::string& path)
{
    Close();
    std::lock_guard step(m_stepLock);
    return Opened(m_decoder.Open(path));
}

MovieOpenError MoviePlayer::OpenBytes(std::span<const uint8_t> bytes)
{
    Close();
    std::lock_guard step(m_stepLock);
    return Opened(m_decoder.OpenBytes(bytes));
}

MovieOpenError MoviePlayer::Opened(MovieOpenError error)
{
    // The caller has just closed the old movie, so returning here leaves m_ready false and the
    // playing calls do nothing.
    if (error != MovieOpenError::None)
        return error;
    m_width = m_decoder.Width();
    m_height = m_decoder.Height();
    m_frameDuration = m_decoder.FrameDuration();
    m_duration = m_decoder.Duration();
    m_volume = m_settings.BgmAttenuation();
    m_hasVideo = true;
    m_ready = true;
    m_atStart = true;
    return error;
}

void MoviePlayer::Close()
{
    // Waits for a decoding step to finish before its decoder and buffers go. The loop flag, the
    // screen position and m_active outlive the movie.
    std::lock_guard step(m_stepLock);
    m_sound.SetPlaying(false);
    m_sound.Clear();
    m_decoder.Close();
    {
        std::lock_guard slot(m_slotLock);
        m_slotFull = false;
        m_slot.Release();
        m_back.Release();
        m_shownTime = -1;
    }
    m_shown.Release();
    m_pictureEnded = false;
    m_ready = false;
    m_hasVideo = false;
    m_running = false;
    m_paused = false;
    m_ended = false;
    m_atStart = false;
    m_savedTime = 0;
    m_positionHint = 0;
    m_skipSound = 0;
    m_width = 0;
    m_height = 0;
    m_frameDuration = 0;
    m_duration = 0;
}

int64_t MoviePlayer::Position() const
{
    if (!m_running)
        return m_savedTime;
    // Example: 20000000 saved, started at clock 5000 and read at 5250, gives 20000000 + 250 *
    // 10000 = 22500000, or 2.25 s.
    return m_savedTime + static_cast<int64_t>(m_clock() - m_runStartMs) * kUnitsPerMs;
}

int64_t MoviePlayer::GetFrame() const
{
    return m_frameDuration > 0 ? Position() / m_frameDuration : 0;
}

bool MoviePlayer::SetLoop(bool loop)
{
    const bool same = m_loop == loop;
    m_loop = loop;
    return same;
}

void MoviePlayer::ApplyVolume()
{
    // The setting is read only at this point, so the player picks up a change at the next
    // SetVolume or PlayFromStart.
    m_sound.SetGain(m_settings.BgmEnabled() == 1 ? GainOfAttenuation(m_volume) : 0.0f);
}

void MoviePlayer::SetVolume(int attenuation)
{
    m_volume = attenuation;
    ApplyVolume();
}

void MoviePlayer::Rewind()
{
    std::lock_guard step(m_stepLock);
    // Right after an open the decoder still stands at the first picture, so no seek is needed and
    // even a stream that cannot seek plays once.
    if (!m_atStart && !m_decoder.Rewind()) {
        // A stream that cannot go back stays at its end.
        m_pictureEnded = true;
        return;
    }
    m_atStart = false;
    m_sound.Clear();
    {
        std::lock_guard slot(m_slotLock);
        m_slotFull = false;
        // -1 marks that nothing has been shown since the rewind; the next picture is then taken
        // whatever its time.
        m_shownTime = -1;
        m_kick = true;
    }
    m_pictureEnded = false;
    m_skipSound = 0;
    // The thread decodes the first picture at once.
    m_wake.notify_all();
}

void MoviePlayer::PlayFromStart()
{
    if (!m_ready)
        return;
    m_running = false;
    ApplyVolume();
    Rewind();
    m_savedTime = 0;
    m_positionHint = 0;
    m_ended = false;
    m_paused = false;
    // Read after the rewind, so the time the seek took does not count as playing time.
    m_runStartMs = m_clock();
    m_running = true;
    m_sound.SetPlaying(true);
}

void MoviePlayer::Pause()
{
    if (!m_running)
        return;
    m_savedTime = Position();
    m_running = false;
    m_paused = true;
    m_sound.SetPlaying(false);
}

void MoviePlayer::Resume()
{
    // An ended movie is also paused, hence the separate test; SeekMs clears m_ended and so makes
    // it resumable.
    if (!m_paused || m_ended || !m_ready)
        return;
    m_paused = false;
    m_runStartMs = m_clock();
    m_running = true;
    m_sound.SetPlaying(true);
}

void MoviePlayer::SeekMs(int64_t ms)
{
    if (!m_ready)
        return;
    const bool wasRunning = m_running;
    m_running = false;
    // Seeking restarts the stream and decodes forward, with Step passing over the pictures before
    // the target. The rewind zeroes m_skipSound, so the new count must be set after it.
    Rewind();
    m_savedTime = std::max<int64_t>(ms, 0) * kUnitsPerMs;
    m_positionHint = m_savedTime;
    // The sound before the new time is read and dropped.
    m_skipSound = m_savedTime * 44100 / (kUnitsPerMs * 1000);
    m_ended = false;
    if (wasRunning) {
        m_runStartMs = m_clock();
        m_running = true;
    }
}

void MoviePlayer::SetActive(bool active)
{
    {
        // Only RunThread looks at m_active; synchronous decoding in Advance goes on regardless.
        std::lock_guard step(m_stepLock);
        m_active = active;
    }
    {
        std::lock_guard slot(m_slotLock);
        m_kick = true;
    }
    m_wake.notify_all();
}

void MoviePlayer::WriteFrames(const int16_t* frames, size_t frameCount)
{
    const int64_t skip = m_skipSound.load();
    if (skip > 0) {
        const auto dropped = static_cast<size_t>(std::min<int64_t>(skip, static_cast<int64_t>(frameCount)));
        m_skipSound -= static_cast<int64_t>(dropped);
        // Two samples make a frame. With 1000 to skip and 1024 given, the pointer moves 2000
        // samples and 24 frames go on.
        frames += dropped * 2;
        frameCount -= dropped;
    }
    if (frameCount > 0)
        m_sound.WriteFrames(frames, frameCount);
}

bool MoviePlayer::Step()
{
    if (!m_ready || m_pictureEnded)
        return false;
    const int64_t position = m_positionHint.load();
    if (m_decoder.HasAudio()) {
        // Reading for sound also queues picture packets, so the second limit bounds the queue when
        // little sound arrives or a seek is dropping it.
        while (m_sound.BufferedFrames() < kSoundAheadFrames && m_decoder.QueuedPictures() < kMaxQueuedPictures &&
               m_decoder.ReadPacket(this)) {
        }
    }
    bool anyShown = false;
    {
        std::lock_guard slot(m_slotLock);
        // Tested after the sound is read, so sound keeps flowing while a picture waits for its
        // time.
        if (m_slotFull)
            return false;
        anyShown = m_shownTime >= 0;
    }
    const auto fill = [this](int64_t time) {
        std::lock_guard slot(m_slotLock);
        std::swap(m_back, m_slot);
        m_slotTime = time;
        m_slotFull = true;
    };
    // A picture whose successor is due already is passed over unseen,
    // unless it is the last.
    bool passedOver = false;
    while (m_decoder.NextFrame(this)) {
        const int64_t time = m_decoder.FrameTime();
        // Example: at 400000 units a frame, a picture at 800000 is passed over from position
        // 1200000 on. The first one after a rewind is kept, as is each one when the frame time is
        // unknown.
        passedOver = m_frameDuration > 0 && time + m_frameDuration <= position && anyShown;
        if (passedOver || !m_decoder.ConvertFrame(m_back))
            continue;
        fill(time);
        return true;
    }
    m_pictureEnded = true;
    // The decoder still holds the last picture it decoded, so one just passed over can be
    // converted now and the movie ends on its final image.
    if (passedOver && m_decoder.ConvertFrame(m_back)) {
        fill(m_decoder.FrameTime());
        return true;
    }
    return false;
}

bool MoviePlayer::TakeDuePicture(int64_t position)
{
    {
        std::lock_guard slot(m_slotLock);
        if (!m_slotFull || (m_slotTime > position && m_shownTime >= 0))
            return false;
        std::swap(m_slot, m_shown);
        m_shownTime = m_slotTime;
        m_slotFull = false;
        // The slot is free again, so the thread is woken to decode the next picture without
        // waiting out its step.
        m_kick = true;
    }
    m_wake.notify_all();
    return true;
}

bool MoviePlayer::Advance()
{
    if (!m_ready || !m_running)
        return false;
    const int64_t position = Position();
    m_positionHint = position;
    bool changed = false;
    if (m_mode == DecodeMode::Synchronous) {
        // Each turn decodes one picture and takes it if due. The loop stops at the first that is
        // not, which stays in the slot for a later pass.
        for (int i = 0; i < kMaxCatchUp; ++i) {
            {
                std::lock_guard step(m_stepLock);
                Step();
            }
            if (!TakeDuePicture(position))
                break;
            changed = true;
        }
    } else {
        changed = TakeDuePicture(position);
    }
    bool slotFull = false;
    {
        std::lock_guard slot(m_slotLock);
        slotFull = m_slotFull;
    }
    // The last picture keeps its full time: shown at 9600000 with 400000 a frame, the movie ends
    // at 10000000. With no known frame time it counts as one unit.
    const int64_t lastEnd = m_shownTime + std::max<int64_t>(m_frameDuration, 1);
    if (m_pictureEnded && !slotFull && position >= lastEnd) {
        // Pausing first freezes the time and stops the sound; PlayFromStart undoes both when
        // looping.
        Pause();
        if (m_loop)
            PlayFromStart();
        else
            m_ended = true;
    }
    return changed;
}

} // namespace zav::audio
