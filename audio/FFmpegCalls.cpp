#include "audio/FFmpegCalls.h"

#include "platform/SharedLibrary.h"

#include <array>
#include <memory>

namespace zav::audio {

namespace {

#define ZAV_STRING(x) #x
#define ZAV_SONAME(library, major) "lib" library ".so." ZAV_STRING(major)

// The libraries of the FFmpeg the engine was built against, by the major
// versions of its headers: their functions take what those headers say.
constexpr const char* kLibraries[] = {
    ZAV_SONAME("avutil", LIBAVUTIL_VERSION_MAJOR),         ZAV_SONAME("swresample", LIBSWRESAMPLE_VERSION_MAJOR),
    ZAV_SONAME("swscale", LIBSWSCALE_VERSION_MAJOR),       ZAV_SONAME("avcodec", LIBAVCODEC_VERSION_MAJOR),
    ZAV_SONAME("avformat", LIBAVFORMAT_VERSION_MAJOR),
};

struct LoadedFFmpeg {
    std::array<std::unique_ptr<platform::SharedLibrary>, std::size(kLibraries)> libraries;
    FFmpegCalls calls;
};

void* Find(const LoadedFFmpeg& loaded, const char* name)
{
    for (const auto& library : loaded.libraries)
        if (void* symbol = library->Symbol(name))
            return symbol;
    return nullptr;
}

std::unique_ptr<LoadedFFmpeg> Load()
{
    auto loaded = std::make_unique<LoadedFFmpeg>();
    for (size_t i = 0; i < std::size(kLibraries); ++i) {
        loaded->libraries[i] = std::make_unique<platform::SharedLibrary>(kLibraries[i]);
        if (!loaded->libraries[i]->Opened())
            return nullptr;
    }
    bool complete = true;
#define ZAV_FFMPEG_RESOLVE(name)                                                                                      \
    loaded->calls.name = reinterpret_cast<decltype(&::name)>(Find(*loaded, #name));                                 \
    complete = complete && loaded->calls.name;
    ZAV_FFMPEG_CALLS(ZAV_FFMPEG_RESOLVE)
#undef ZAV_FFMPEG_RESOLVE
    if (!complete)
        return nullptr;
    // FFmpeg's own notes about damaged data would reach the game's console;
    // what matters reaches the player as a failed open or a shorter movie.
    loaded->calls.av_log_set_level(AV_LOG_QUIET);
    return loaded;
}

} // namespace

const FFmpegCalls* LoadFFmpeg()
{
    // The main thread and the movie's thread may both ask.
    static const std::unique_ptr<LoadedFFmpeg> loaded = Load();
    return loaded ? &loaded->calls : nullptr;
}

} // namespace zav::audio
