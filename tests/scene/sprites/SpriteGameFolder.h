// A scratch game folder for the sprite command tests: loose pictures in GRP,
// a GRP.AOS, a save folder, and the context every sprite command takes.
#pragma once

#include "graphics/PictureWriter.h"
#include "platform/Files.h"
#include "scene/sprites/SpriteCommands.h"
#include "tests/scene/sprites/SpriteFixtures.h"
#include "tests/support/StagedArchive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace zav::scene::test {

namespace fs = std::filesystem;

// A picture file of one colour: a 24-bit .bmp, or a kind-32 .abm with alpha.
inline std::vector<uint8_t> BitmapFile(int width, int height, uint32_t colour)
{
    CBuffer image;
    (void)image.CreateBuffer(width, height);
    image.Fill(colour | 0xFF000000);
    return WriteBitmap24(image);
}

inline std::vector<uint8_t> AlphaFile(int width, int height, uint32_t colour)
{
    CBuffer image;
    (void)image.CreateBuffer(width, height);
    image.Fill(colour);
    return WriteAlphaImage(image);
}

using Arg = std::variant<int32_t, std::string>;

// A command's argument slots: the values in slots 0 on.
inline ArgumentBuffers SlotsOf(std::span<const Arg> values)
{
    ArgumentBuffers args;
    size_t slot = 0;
    for (const Arg& value : values) {
        if (const int32_t* i = std::get_if<int32_t>(&value))
            args.SetInt(slot++, *i);
        else
            args.SetText(slot++, std::get<std::string>(value));
    }
    return args;
}

class SpriteGameFolder : public ::testing::Test {
protected:
    SpriteGameFolder()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = fs::path(::testing::TempDir()) / (std::string("zav-sprites-") + info->test_suite_name() + "-" +
                                                  info->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "staging");
        fs::create_directories(m_dir / "GRP");
        files.Open(m_dir.string());
        ctx.saveFolder = SaveFolder();
    }
    ~SpriteGameFolder() override { fs::remove_all(m_dir); }

    void Loose(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        ASSERT_TRUE(platform::AtomicWrite((m_dir / "GRP" / name).string(), bytes.data(), bytes.size()).ok);
    }

    void Archive(const zav::test::ArchiveEntries& entries)
    {
        ASSERT_NO_FATAL_FAILURE(zav::test::WriteStagedArchive(m_dir / "staging", m_dir / "GRP.AOS", entries));
        files.Open(m_dir.string());
    }

    std::string SaveFolder() const { return (m_dir / "save").string(); }

    // Runs a command with the given arguments in slots 0 on.
    void Run(void (*command)(SpriteContext&, const ArgumentBuffers&), std::initializer_list<Arg> values)
    {
        command(ctx, SlotsOf(values));
    }

    std::vector<Box> TakeBoxes() { return std::exchange(sink.boxes, {}); }

    fs::path m_dir;
    platform::GameFiles files;
    RecordingSink sink;
    script::ScriptMessages messages{sink};
    script::test::CountingGlobalStore globals;
    EngineState state;
    PictureLoader loader{files, sink};
    SpriteTable sprites;
    SpriteContext ctx{sprites, loader, files, messages, globals, state, {}, nullptr};
};

} // namespace zav::scene::test
