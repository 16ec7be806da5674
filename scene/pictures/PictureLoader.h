// LoadPicture: finds a picture in the game's GRP folder or in GRP.AOS,
// decodes it and puts it into a Picture record. A name without a period
// tries name.abm, name.bmp and name.cmp (loose files first, in that order,
// then the archive entries in that order); a name with a period is tried as
// it is. A .cmp is expanded before decoding.
//
// Loading is two steps so that a caller can check the new picture before it
// replaces the old one: ReadPicture decodes into a fresh record, and
// InstallPicture moves it into place. A picture that is missing, unreadable
// or damaged shows its message and leaves the record as it was.
#pragma once

#include "platform/GameFiles.h"
#include "platform/Platform.h"
#include "scene/pictures/Picture.h"
#include "scene/pictures/PictureSource.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace zav::scene {

enum class PicturePurpose {
    Picture,
    // A transition mask: one level per pixel of the screen in the index
    // plane (1280x720, resampled when the file has another size).
    Mask,
};

struct PictureLoadOptions {
    PicturePurpose purpose = PicturePurpose::Picture;
    // Paletted pictures become true colour; else their palette and index
    // plane are kept (the 32-bit pixels are made as well, for drawing).
    bool convertPaletted = true;
    // Sprites get the active colour filter as they load.
    bool isSprite = false;
    // The colour filter mode (0 = none) applied to sprites.
    int colourFilter = 0;
};

// Messages of the loader.
constexpr std::string_view kOpenErrorCaption = "ファイルオープンエラー";
constexpr std::string_view kReadErrorCaption = "ファイルリードエラー";
constexpr std::string_view kDecodeErrorCaption = "エラー";
constexpr std::string_view kBadPictureText = "不正なグラフィック指定：";
constexpr std::string_view kDamagedPictureText = "グラフィックデータが壊れています：";

// The decoding step alone: a whole picture file (a .cmp already expanded)
// as a new record without a name; nullopt for a damaged file or one the
// record cannot hold (a side over 32767, a frame table naming missing
// frames).
std::optional<Picture> PictureFromFile(std::span<const uint8_t> file, const PictureLoadOptions& options);

class PictureLoader final : public IPictureSource {
public:
    PictureLoader(platform::GameFiles& files, platform::IMessageSink& sink) : m_files(files), m_sink(sink) {}

    // Reads and decodes `name` (CP932) into a new record holding the pixels,
    // size, format, animation and the name found (with its extension);
    // nullopt after the message of the failure.
    std::optional<Picture> ReadPicture(std::string_view name, const PictureLoadOptions& options);

    // Moves what ReadPicture made into `picture`: pixels, size, format,
    // animation and name are replaced; cells, cell, drawing mode and the
    // background and sprite flags become 0; position, kind and anchor stay.
    // A sprite gets the colour filter of `options`.
    static void InstallPicture(Picture& picture, Picture&& loaded, const PictureLoadOptions& options);

    // LoadPicture: both steps; false (the record unchanged) on failure.
    bool LoadPicture(Picture& picture, std::string_view name, const PictureLoadOptions& options);
    // The same with the default options, for the scene parts.
    bool LoadPicture(std::string_view name, Picture& picture) override
    {
        return LoadPicture(picture, name, PictureLoadOptions{});
    }

private:
    platform::GameFiles& m_files;
    platform::IMessageSink& m_sink;
};

} // namespace zav::scene
