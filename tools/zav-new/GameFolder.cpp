/*
 * Writes and updates a game's source folder from one list that pairs each path with a function
 * making its content. CreateGame and UpdateGame both build that list with GameFiles, have MakeAll
 * produce all contents in memory on several threads, and then go through the files in list order
 * on the calling thread. The manifest ties the two together: creation stores a hash of each file
 * written, and an update compares that hash with the file on disk and with the fresh content. It
 * is saved last, after the files it describes.
 */
#include "GameFolder.h"

#include "CanvasPng.h"
#include "Manifest.h"
#include "ScreenPictures.h"
#include "StarterPictures.h"
#include "StarterSounds.h"
#include "StarterTexts.h"

#include "platform/Files.h"
#include "tools/common/ParallelRun.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

namespace zav::newgame {

namespace {

struct GameFile {
    std::string path; // relative to the game's folder
    // Runs later and on a worker thread, so it must own or outlive what it uses and share no
    // changing state with the other entries.
    std::function<std::vector<uint8_t>()> make;
};

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Wraps a painter so that painting and PNG encoding both happen in the worker thread. If encoding
// fails the result is empty and the error text is dropped; WriteFile then reports the file as one
// it cannot write.
std::function<std::vector<uint8_t>()> Picture(std::function<art::Canvas()> paint, bool alpha)
{
    return [paint = std::move(paint), alpha] {
        std::string error;
        return art::EncodeCanvasPng(paint(), alpha, error).value_or(std::vector<uint8_t>{});
    };
}

// Every file of a new game, in the order they are listed.
std::vector<GameFile> GameFiles(const std::string& title)
{
    // The `[=]` captures copy the title string itself, although the parameter is a reference, so
    // the functions stay valid after this call returns.
    std::vector<GameFile> files = {
        {"README.md", [=] { return Bytes(Readme(title)); }},
        {"build.cmake", [] { return Bytes(BuildFile()); }},
        {"src/START.TXT", [=] { return Bytes(StartScript(title)); }},
        {"src/TITLE.TXT", [] { return Bytes(TitleScript()); }},
        {"src/endlist.txt", [] { return Bytes(EndingTitles()); }},
        {"src/cglist00.txt", [] { return Bytes(PictureList()); }},
        {"src/hmlist00.txt", [] { return Bytes(SceneList()); }},
        {"art/bg_title.png", Picture([=] { return PaintTitlePage(title); }, false)},
        {"art/ld_logo.png", Picture([=] { return PaintTitleLogo(title); }, false)},
        {"art/bg_room.png", Picture(PaintRoomBackground, false)},
        {"art/hero.png", Picture(PaintHero, true)},
        {"art/cgm000.png", Picture(PaintGalleryThumbnails, false)},
        {"art/hm000.png", Picture(PaintGalleryThumbnails, false)},
    };
    for (const art::PictureSpec& picture : art::ScreenPictureList())
        files.push_back({"art/" + std::string(picture.name) + ".png", Picture(picture.paint, picture.alpha)});
    // Captures a reference to the table's entry, not a copy, so the table behind StarterSounds()
    // has to outlive the returned list.
    for (const StarterSound& sound : StarterSounds())
        files.push_back({std::string(sound.path), [&sound] { return EncodeStarterSound(sound); }});
    return files;
}

// Makes every file's content, on several threads: the pictures take most
// of the time and are independent.
std::vector<std::vector<uint8_t>> MakeAll(const std::vector<GameFile>& files)
{
    // Sized up front so that each thread assigns its own element and the vector never reallocates;
    // no lock is needed.
    std::vector<std::vector<uint8_t>> contents(files.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        // The atomic increment hands each index to one thread. With 3 files and 2 threads the
        // indices 0, 1 and 2 are worked on, and 3 and 4 merely end the loops.
        for (size_t i = next++; i < files.size(); i = next++)
            contents[i] = files[i].make();
    };
    tools::RunOnThreads(work);
    return contents;
}

bool WriteFile(const std::string& folder, const std::string& relative, const std::vector<uint8_t>& bytes)
{
    const std::string path = platform::JoinPath(folder, relative);
    const std::string parent = std::filesystem::path(path).parent_path().string();
    // Empty content counts as a failure, since it marks a picture that could not be encoded; the
    // list therefore cannot hold a file meant to be empty. The parent folder has to exist before
    // the write.
    if (bytes.empty() || !platform::CreateDirectories(parent) ||
        !platform::AtomicWrite(path, bytes.data(), bytes.size()).ok) {
        std::fprintf(stderr, "zav-new: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace

int CreateGame(const std::string& folder, const std::string& title)
{
    std::error_code error;
    // With an error code is_empty does not throw but returns false on failure, so a folder that
    // cannot be examined is refused like a full one.
    if (platform::EntryExists(folder) && !std::filesystem::is_empty(folder, error)) {
        std::fprintf(stderr, "zav-new: %s is not empty; use zav-new --update %s to add what it lacks\n",
                     folder.c_str(), folder.c_str());
        return 1;
    }
    const std::vector<GameFile> files = GameFiles(title);
    const std::vector<std::vector<uint8_t>> contents = MakeAll(files);
    Manifest manifest{title, {}};
    for (size_t i = 0; i < files.size(); ++i) {
        if (!WriteFile(folder, files[i].path, contents[i]))
            return 1;
        manifest.written[files[i].path] = ContentHash(contents[i]);
        std::printf("wrote %s\n", files[i].path.c_str());
    }
    if (!manifest.Save(folder)) {
        std::fprintf(stderr, "zav-new: cannot write %s\n", platform::JoinPath(folder, Manifest::kFileName).c_str());
        return 1;
    }
    return 0;
}

int UpdateGame(const std::string& folder)
{
    std::string error;
    std::optional<Manifest> manifest = Manifest::Load(folder, error);
    if (!manifest) {
        std::fprintf(stderr, "zav-new: %s\n", error.c_str());
        return 1;
    }
    // Uses the recorded title, so a fresh hash differs from the recorded one because the generator
    // changed and not because the title did.
    const std::vector<GameFile> files = GameFiles(manifest->title);
    const std::vector<std::vector<uint8_t>> contents = MakeAll(files);
    bool recordChanged = false;
    for (size_t i = 0; i < files.size(); ++i) {
        const std::string& relative = files[i].path;
        const uint64_t fresh = ContentHash(contents[i]);
        const auto onDisk = platform::ReadFile(platform::JoinPath(folder, relative));
        const auto recorded = manifest->written.find(relative);
        const char* done = nullptr;
        // Also the path for a recorded file that the author deleted: it comes back as added.
        if (!onDisk) {
            done = "added";
        } else if (recorded == manifest->written.end() || ContentHash(*onDisk) != recorded->second) {
            // The author's own file, or one they changed: it stays.
            if (ContentHash(*onDisk) != fresh)
                std::printf("kept %s (changed by you)\n", relative.c_str());
            // The recorded hash is left alone. If the file was written as A, the author made it C
            // and the engine now has B, C stays; once the author restores A, the next update
            // replaces it with B.
            continue;
        } else if (recorded->second != fresh) {
            done = "updated";
        } else {
            continue;
        }
        if (!WriteFile(folder, relative, contents[i]))
            return 1;
        manifest->written[relative] = fresh;
        recordChanged = true;
        std::printf("%s %s\n", done, relative.c_str());
    }
    // Entries for paths no longer in the list are kept as they were, because only written files
    // touch the map.
    if (recordChanged && !manifest->Save(folder)) {
        std::fprintf(stderr, "zav-new: cannot write %s\n", platform::JoinPath(folder, Manifest::kFileName).c_str());
        return 1;
    }
    return 0;
}

} // namespace zav::newgame
