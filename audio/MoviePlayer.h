// The movie player: one movie at a time, decoded on the player's thread
// into a locked frame slot and shown by the main thread, which takes the
// slot's picture once its time has come. Its sound goes to the mixer's
// movie input at the music volume, silent unless music is enabled.
//
// Time runs on the engine clock while the movie plays and is counted in
// 100 ns units. At the end of the stream the player pauses, or starts again
// when it loops. A run on the virtual clock (headless) decodes on the main
// thread inside Advance instead, so that every run shows the same pictures
// at the same passes and mixes the same sound.
//
// Life: closed -> Open -> ready -> PlayFromStart -> running <-> paused ->
// end of stream -> paused (or running again when looping) -> Close.
#pragma once

#include "audio/MovieDecoder.h"
#include "audio/MovieSound.h"
#include "audio/SoundSettings.h"
#include "graphics/Buffer.h"
#include "platform/Geometry.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace zav::audio {

enum class DecodeMode { Threaded, Synchronous };

// The warning an open failure shows (UTF-8); `path` is the movie's path.
std::string MovieOpenMessage(MovieOpenError error, std::string_view path);

class MoviePlayer final : private IMovieAudioSink {
public:
    // `clock` is the engine clock in milliseconds, read on the main thread.
    MoviePlayer(MovieSound& sound, const ISoundSettings& settings, std::function<uint64_t()> clock, DecodeMode mode);
    ~MoviePlayer() override;
    MoviePlayer(const MoviePlayer&) = delete;
    MoviePlayer& operator=(const MoviePlayer&) = delete;

    // Closes any movie first. On failure nothing is open.
    MovieOpenError Open(const std::string& path);
    MovieOpenError OpenBytes(std::span<const uint8_t> bytes);
    void Close();

    // Volume as the music setting gives it, from the start.
    void PlayFromStart();
    // Goes on from where Pause stopped, unless the movie has ended.
    void Resume();
    void Pause();
    bool IsRunning() const { return m_running; }
    bool IsPaused() const { return m_paused; }
    // The stream ended and the movie does not loop.
    bool Ended() const { return m_ended; }
    bool GetLoop() const { return m_loop; }
    // True when the flag was already `loop`.
    bool SetLoop(bool loop);

    int64_t GetTimeMs() const { return Position() / kUnitsPerMs; }
    // The frame number of the current time; 0 when the stream gives no
    // frame rate.
    int64_t GetFrame() const;
    void SeekMs(int64_t ms);
    int64_t GetDurationMs() const { return m_duration / kUnitsPerMs; }
    // Attenuation 0 ... 100 (100 silent); heard only while music is enabled.
    void SetVolume(int attenuation);
    int GetVolume() const { return m_volume; }

    bool HasVideo() const { return m_hasVideo; }
    bool IsReady() const { return m_ready; }
    // At least 1280x720.
    bool IsFullSize() const { return m_width >= 1280 && m_height >= 720; }
    void SetPosition(int x, int y)
    {
        m_x = x;
        m_y = y;
    }
    Rect GetRect() const { return {m_x, m_y, m_x + m_width, m_y + m_height}; }

    // The player's thread decodes only while active; the change waits for
    // its step to finish.
    void SetActive(bool active);

    // The main thread, once a pass: moves to the picture due now and, at
    // the end of the stream, pauses or loops. True when the picture changed.
    bool Advance();
    // The picture shown now (empty before the first).
    const CBuffer& Picture() const { return m_shown; }

private:
    // The decoder's sound, passed to the mixer's movie input.
    void WriteFrames(const int16_t* frames, size_t frameCount) override;

    int64_t Position() const;
    MovieOpenError Opened(MovieOpenError error);
    // One step of decoding: the sound read ahead, the next picture into the
    // slot when it is free. True when it filled the slot.
    bool Step();
    bool TakeDuePicture(int64_t position);
    void Rewind();
    void ApplyVolume();
    void RunThread();

    MovieSound& m_sound;
    const ISoundSettings& m_settings;
    std::function<uint64_t()> m_clock;
    DecodeMode m_mode;
    MovieDecoder m_decoder;

    // Held by a decoding step; the main thread takes it to change the
    // decoder.
    std::mutex m_stepLock;
    // The frame slot between the decoder and the main thread.
    std::mutex m_slotLock;
    std::condition_variable m_wake;
    CBuffer m_back;
    CBuffer m_slot;
    int64_t m_slotTime = 0;
    bool m_slotFull = false;
    bool m_kick = false;
    bool m_stop = false;
    bool m_active = false;
    std::atomic<bool> m_pictureEnded{false};
    std::atomic<int64_t> m_positionHint{0};
    // Sound frames still to drop after a seek past the start.
    std::atomic<int64_t> m_skipSound{0};

    CBuffer m_shown;
    int64_t m_shownTime = -1;
    bool m_ready = false;
    bool m_hasVideo = false;
    bool m_running = false;
    bool m_paused = false;
    bool m_ended = false;
    bool m_loop = false;
    bool m_atStart = false;
    int64_t m_savedTime = 0;
    uint64_t m_runStartMs = 0;
    int64_t m_frameDuration = 0;
    int64_t m_duration = 0;
    int m_width = 0;
    int m_height = 0;
    int m_x = 0;
    int m_y = 0;
    int m_volume = 0;

    std::thread m_thread;
};

} // namespace zav::audio
