// The save and load screen on the headless back-end without the rest of the
// engine: the confirmation screens' fixture with the save screen's pictures
// in generated colours, and a save folder the host below writes through the
// slot files' own commit.
#pragma once

#include "base/ImageWriter.h"
#include "screens/SaveMode.h"
#include "tests/screens/ScreenFixture.h"

#include <chrono>

namespace zav::screens::test {

inline constexpr uint32_t kBackgroundColour = 0xFF102030;
inline constexpr uint32_t kRowNormal = 0xFF00A000;
inline constexpr uint32_t kRowHovered = 0xFF0000C0;
inline constexpr uint32_t kRowPressed = 0xFFC00000;
inline constexpr uint32_t kBadgeColour = 0xFFE0E000;

// The parts picture: rows in its top 168 rows, the tabs, the back button and
// the badge in three 48-row strips below.
inline std::vector<uint8_t> SavePartsPicture()
{
    CBuffer image;
    EXPECT_EQ(image.CreateBuffer(680, 312), kBufferOk);
    for (int y = 0; y < 312; ++y) {
        const int strip = y < 168 ? y / 56 : (y - 168) / 48;
        const uint32_t colour = strip == 0 ? kRowNormal : strip == 1 ? kRowHovered : kRowPressed;
        for (int x = 0; x < 680; ++x)
            image.Set(x, y, colour);
    }
    for (int y = 168; y < 200; ++y)
        for (int x = 608; x < 680; ++x)
            image.Set(x, y, kBadgeColour);
    return WriteAlphaImage(image);
}

// The first 112 bytes of a save's header with the memo and the comment.
inline std::vector<uint8_t> HeaderBytes(std::string_view memo, std::string_view comment)
{
    ImageWriter out;
    out.Word(1);
    out.Word(0);
    out.Zeros(8);
    out.NameField(memo, 64);
    out.NameField(comment, 32);
    return std::move(out.Image());
}

// What the engine gives the screen, over a real save folder: a save writes
// a header with the comment (and the memo of the moment) and the thumbnail;
// a load is asked for when the slot has a save.
class FolderSaveHost final : public ISaveHost {
public:
    explicit FolderSaveHost(std::string folder) : files(std::move(folder)) {}

    persistence::SaveSlots& SlotFiles() override { return files; }
    std::string CurrentMemo() override { return memo; }
    bool Save(int slot, std::span<const uint8_t> thumbnail, std::string_view comment) override
    {
        saves.push_back({slot, std::string(comment), thumbnail.size()});
        return files.Write(slot, HeaderBytes(memo, comment), thumbnail);
    }
    bool RequestLoad(int slot) override
    {
        loads.push_back(slot);
        return loadable;
    }

    struct SaveCall {
        int slot;
        std::string comment;
        size_t thumbnailBytes;
    };
    persistence::SaveSlots files;
    std::string memo = "memo";
    std::vector<SaveCall> saves;
    std::vector<int> loads;
    bool loadable = true;
};

class SaveScreenFixture : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        WriteSavePictures();
        saveFolder = folder / "saves";
        fs::create_directories(saveFolder);
        host.emplace(saveFolder.string());
    }

    void WriteSavePictures()
    {
        for (const char* prefix : {"save", "load"}) {
            CBuffer background;
            ASSERT_EQ(background.CreateBuffer(kScreenWidth, kScreenHeight), kBufferOk);
            background.Fill(kBackgroundColour);
            WritePicture(std::string(prefix) + "_bk.bmp", WriteBitmap24(background));
            WritePicture(std::string(prefix) + "_cp.abm", SavePartsPicture());
            WritePicture(std::string(prefix) + "_yn.abm", PartsPicture());
        }
    }

    // A save in `slot` written `minutesAgo` minutes ago.
    void Saved(int slot, std::string_view memo, std::string_view comment, int minutesAgo)
    {
        ASSERT_TRUE(host->files.Write(slot, HeaderBytes(memo, comment), {}));
        const fs::path path = saveFolder / persistence::SlotFileName(slot);
        fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::minutes(minutesAgo));
    }

    // Runs the screen of `kind` with the steps queued so far until it has
    // closed.
    int Run(SaveKind kind)
    {
        saveScreen.emplace(kind, *host);
        return RunScreen(*saveScreen, kind == SaveKind::Save ? "save" : "load");
    }

    void ThenUntilOpen()
    {
        Then([this] { return saveScreen && saveScreen->Running(); });
    }
    void ThenUntilPanel(bool open)
    {
        Then([this, open] { return saveScreen->PanelOpen() == open; });
    }
    // The centre of item `index` of the screen.
    static Point Centre(int index) { return CSaveMode::Item(index)->Centre(); }

    fs::path saveFolder;
    std::optional<FolderSaveHost> host;
    std::optional<CSaveMode> saveScreen;
};

} // namespace zav::screens::test
