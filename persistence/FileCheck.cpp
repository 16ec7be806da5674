/*
 * Ends a file image with a check record and, on reading, takes the record off again and compares
 * its CRC with the bytes before it.
 */
#include "persistence/FileCheck.h"

#include "base/Crc32.h"
#include "base/ImageReader.h"
#include "base/ImageWriter.h"

#include <algorithm>
#include <array>

namespace zav::persistence {

namespace {

constexpr std::array<uint8_t, 4> kMagic = {'Z', 'S', 'U', 'M'};

} // namespace

std::vector<uint8_t> WithFileCheck(std::span<const uint8_t> image)
{
    ImageWriter out;
    out.Image().assign(image.begin(), image.end());
    out.Image().insert(out.Image().end(), kMagic.begin(), kMagic.end());
    out.Word(Crc32(image));
    return std::move(out.Image());
}

CheckedFile CheckFile(std::span<const uint8_t> file)
{
    // Tested first, since the subtraction below would wrap around for a shorter file.
    if (file.size() < kFileCheckSize)
        return {FileCheck::Unchecked, file};
    const std::span<const uint8_t> image = file.first(file.size() - kFileCheckSize);
    const std::span<const uint8_t> record = file.last(kFileCheckSize);
    if (!std::equal(kMagic.begin(), kMagic.end(), record.begin()))
        return {FileCheck::Unchecked, file};
    ImageReader in(record.subspan(kMagic.size()));
    // The image is a view into the caller's bytes, so those must outlive the result.
    return {in.Word() == Crc32(image) ? FileCheck::Intact : FileCheck::Damaged, image};
}

} // namespace zav::persistence
