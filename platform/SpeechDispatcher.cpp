// The system speech of Linux desktops: speech-dispatcher through libspeechd.
// The connection is made when the first text is spoken, so that a player
// who never turns read-aloud on starts no speech service.
#include "platform/Speech.h"

#include <string>

#if ZAV_HAVE_SPEECHD
#include <libspeechd.h>
#endif

namespace zav::platform {

namespace {

#if ZAV_HAVE_SPEECHD

class SpeechDispatcher final : public ISpeech {
public:
    ~SpeechDispatcher() override
    {
        if (m_connection)
            spd_close(m_connection);
    }

    void Speak(std::string_view utf8) override
    {
        if (!Connect() || utf8.empty())
            return;
        const std::string text(utf8);
        // Text priority: each message waits for the one before it.
        spd_say(m_connection, SPD_TEXT, text.c_str());
    }

    void Stop() override
    {
        if (m_connection)
            spd_cancel(m_connection);
    }

    bool Available() const override { return !m_failed; }

private:
    bool Connect()
    {
        if (m_connection || m_failed)
            return m_connection != nullptr;
        m_connection = spd_open("zav", "story", nullptr, SPD_MODE_THREADED);
        if (!m_connection) {
            m_failed = true;
            return false;
        }
        // The story is Japanese whatever the desktop's language.
        spd_set_language(m_connection, "ja");
        return true;
    }

    SPDConnection* m_connection = nullptr;
    bool m_failed = false;
};

#endif

class NoSpeech final : public ISpeech {
public:
    void Speak(std::string_view) override {}
    void Stop() override {}
    bool Available() const override { return false; }
};

} // namespace

std::unique_ptr<ISpeech> OpenSystemSpeech()
{
#if ZAV_HAVE_SPEECHD
    return std::make_unique<SpeechDispatcher>();
#else
    return SilentSpeech();
#endif
}

std::unique_ptr<ISpeech> SilentSpeech()
{
    return std::make_unique<NoSpeech>();
}

} // namespace zav::platform
