/*
 * Turns a picture from the game's files into a bitmap in the save folder. The functions share no
 * state and do not call one another, so the caller carries the results along:
 * FindExportablePicture gives the full name and raw bytes, ExportName and ExportBitmap turn these
 * into output name and data, and ExportPicture stores them. Only the storing step warns the
 * player; the lookup and the conversion just return nullopt.
 */
#include "scene/pictures/PictureExport.h"

#include "script/Warning.h"
#include "platform/Files.h"
#include "graphics/Blit.h"
#include "graphics/PictureWriter.h"
#include "scene/pictures/Picture.h"
#include "scene/pictures/PictureLoader.h"

#include <array>

namespace zav::scene {

bool IsBareExportName(std::string_view cp932Name)
{
    if (cp932Name.empty() || cp932Name == "." || cp932Name == "..")
        return false;
    // A backslash byte can be the second half of a CP932 character, so it is not searched for
    // below; the name must come back from BareFileName unchanged.
    if (platform::BareFileName(cp932Name) != cp932Name)
        return false;
    // A "/" or ":" is never the second byte of a CP932 character.
    return cp932Name.find('/') == std::string_view::npos && cp932Name.find(':') == std::string_view::npos &&
           cp932Name.find('\0') == std::string_view::npos;
}

std::optional<ExportablePicture> FindExportablePicture(platform::GameFiles& files, std::string_view cp932Name)
{
    std::array<std::string, 2> candidates;
    size_t count = 0;
    if (cp932Name.find('.') != std::string_view::npos) {
        candidates[count++] = std::string(cp932Name);
    } else {
        candidates[count++] = std::string(cp932Name) + ".abm";
        candidates[count++] = std::string(cp932Name) + ".bmp";
    }
    // Both loose candidates are tried before the archive, so a loose town.bmp wins over an
    // archived town.abm. A candidate over kPictureNameMax ends the whole search.
    for (size_t i = 0; i < count; ++i) {
        if (candidates[i].size() > kPictureNameMax)
            return std::nullopt;
        if (auto bytes = files.ReadLoose("GRP\\" + candidates[i]))
            return ExportablePicture{candidates[i], std::move(*bytes)};
    }
    for (size_t i = 0; i < count; ++i) {
        if (auto bytes = files.ReadEntry(platform::ArchiveId::Grp, candidates[i]))
            return ExportablePicture{candidates[i], std::move(*bytes)};
    }
    return std::nullopt;
}

std::string ExportName(std::string_view cp932Found)
{
    // The last period counts: "a.b.abm" becomes "a.b.bmp". Without a period the whole name is kept
    // and the ending added.
    const size_t dot = cp932Found.rfind('.');
    return std::string(cp932Found.substr(0, dot)) + ".bmp";
}

std::optional<std::vector<uint8_t>> ExportBitmap(std::span<const uint8_t> file)
{
    std::optional<Picture> picture = PictureFromFile(file, PictureLoadOptions{});
    if (!picture)
        return std::nullopt;
    CBuffer frame;
    if (frame.CreateBuffer(picture->width, picture->height) != 0)
        return std::nullopt;
    if (picture->format == PictureFormat::PartSet) {
        // The base part, and over it the frame its first group shows, each
        // where it lies in the frame area.
        const auto place = [&](size_t index) {
            const PartFrame& part = picture->parts[index];
            const CBuffer& image = picture->frameImages[part.block];
            CopyRect(frame, part.area.left, part.area.top, image.Width(), image.Height(), image, 0, 0);
        };
        place(0);
        // Part 0 is the base already drawn; an index past the parts is skipped, which leaves the
        // base alone.
        if (const uint16_t shown = picture->ShownFrame(); shown != 0 && shown < picture->parts.size())
            place(shown);
    } else {
        // A strip's frames are stacked, each `height` rows.
        const int top = picture->Animated() ? picture->ShownFrame() * picture->height : 0;
        // With 100-row frames, shown frame 2 is copied from row 200.
        CopyRect(frame, 0, 0, picture->width, picture->height, picture->pixels, 0, top);
    }
    return WriteBitmap24(frame);
}

bool ExportPicture(const std::string& saveFolder, std::string_view cp932Name, std::span<const uint8_t> bytes,
                   platform::IMessageSink& sink)
{
    const std::string folder = platform::JoinPath(saveFolder, "bmp");
    if (!platform::CreateDirectories(folder)) {
        ShowWarning(sink, "指定のフォルダ " + folder + " が作成できません。");
        return false;
    }
    const std::string path = platform::JoinPath(folder, platform::NativePath(cp932Name));
    // Checked by name only: the contents are not compared, so a changed picture does not replace
    // an earlier export.
    if (platform::FileExists(path))
        return true;
    const platform::WriteResult written = platform::WriteNewFile(path, bytes.data(), bytes.size());
    if (written.ok)
        return true;
    // The file could not be made (another writer may have made it just
    // now: then it is there), or nothing could be written into it.
    if (written.error.starts_with("open")) {
        if (platform::FileExists(path))
            return true;
        ShowWarning(sink, "出力ＢＭＰファイルの生成に失敗しました。");
    } else {
        ShowWarning(sink, "出力ＢＭＰファイルの書き込みに失敗しました。");
    }
    return false;
}

} // namespace zav::scene
