// The headless engine over a game folder of its own that a benchmark writes
// first: the folder, the platform, the driver that steps the platform when
// the benchmark asks for it, and the application, torn down and the folder
// removed at the end. A benchmark derives its game from it and adds the
// files and the steps it measures.
#pragma once

#include "BenchDir.h"
#include "base/Cp932.h"
#include "engine/AppBase.h"
#include "graphics/PictureWriter.h"
#include "platform/Files.h"
#include "platform/headless/HeadlessBackend.h"
#include "tests/support/StepDriver.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zav::bench {

// A picture of one colour, as an .abm with alpha or as a 24-bit .bmp.
inline std::vector<uint8_t> PlainPicture(int width, int height, uint32_t colour, bool alpha)
{
    CBuffer image;
    if (image.CreateBuffer(width, height) != kBufferOk)
        std::abort();
    image.Fill(colour);
    return alpha ? WriteAlphaImage(image) : WriteBitmap24(image);
}

struct BenchGame {
    explicit BenchGame(std::string_view name) : dir(BenchDir(name)) {}
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;
    ~BenchGame()
    {
        if (app)
            app->Teardown();
        std::filesystem::remove_all(dir);
    }

    // Writes `bytes` to `relative` inside the game folder, making its folder.
    void Write(const std::filesystem::path& relative, std::string_view bytes) const
    {
        const std::filesystem::path path = dir / relative;
        std::filesystem::create_directories(path.parent_path());
        (void)platform::AtomicWrite(path.string(), bytes.data(), bytes.size());
    }
    void Write(const std::filesystem::path& relative, const std::vector<uint8_t>& bytes) const
    {
        Write(relative, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    // The story as the game ships it: `utf8` with "\n" line ends becomes
    // txt/START.TXT in CP932 with CRLF line ends.
    void WriteStory(std::string_view utf8) const
    {
        std::string text;
        for (const char c : utf8)
            text += c == '\n' ? std::string("\r\n") : std::string(1, c);
        Write("txt/START.TXT", cp932::FromUtf8(text));
    }
    // The platform's input and clock from now on follow `driver`'s steps.
    void UseDriver() { static_cast<platform::HeadlessBackend&>(platform.Backend()).SetDriver(&driver); }
    // Starts the engine on the folder, its saves in dir/saves.
    bool Launch(EngineOptions options)
    {
        options.gameDir = dir.string();
        options.saveDir = (dir / "saves").string();
        app = std::make_unique<CAppBase>(platform, options);
        return app->Startup();
    }

    std::filesystem::path dir;
    platform::Platform platform{std::make_unique<platform::HeadlessBackend>()};
    test::StepDriver driver{platform.Queue()};
    std::unique_ptr<CAppBase> app;
};

} // namespace zav::bench
