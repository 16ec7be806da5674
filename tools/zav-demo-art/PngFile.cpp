/*
 * Turns a canvas into a PNG in memory, then hands the finished bytes to the atomic file writer.
 * WritePng fetches the pixels as 8-bit RGBA, Encode drives libpng over them, and AppendPngData
 * collects what libpng emits. As the disk is touched after encoding has succeeded, a failed encode
 * leaves the file at `path` as it was.
 */
#include "PngFile.h"

#include "platform/Files.h"

#include <png.h>

#include <csetjmp>

namespace zav::demoart {

namespace {

void AppendPngData(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Encodes into `bytes`; kept apart from the caller because setjmp must not
// skip the destructors of objects created after it.
bool Encode(const std::vector<uint8_t>& rgba, int width, int height, bool withAlpha, std::vector<uint8_t>& bytes)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    const size_t channels = withAlpha ? 4 : 3;
    std::vector<uint8_t> row(static_cast<size_t>(width) * channels);
    // A libpng error in the calls below jumps back here with a nonzero value. `row` is built
    // before this point so that the jump skips no destructor and the return frees it.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &bytes, AppendPngData, nullptr);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 withAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        // The source has four bytes per pixel in both modes; RGB output drops the fourth. Pixel 2
        // then goes from src[8..10] to row[6..8].
        const uint8_t* src = &rgba[static_cast<size_t>(y) * static_cast<size_t>(width) * 4];
        for (int x = 0; x < width; ++x)
            for (size_t c = 0; c < channels; ++c)
                row[static_cast<size_t>(x) * channels + c] = src[x * 4 + static_cast<int>(c)];
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool WritePng(const std::string& path, const Canvas& canvas, bool withAlpha, std::string& error)
{
    const std::vector<uint8_t> rgba = canvas.ToRgba8(!withAlpha);
    std::vector<uint8_t> bytes;
    if (!Encode(rgba, canvas.Width(), canvas.Height(), withAlpha, bytes)) {
        error = "the PNG encoder failed";
        return false;
    }
    const auto result = platform::AtomicWrite(path, bytes.data(), bytes.size());
    if (!result.ok)
        error = result.error;
    return result.ok;
}

} // namespace zav::demoart
