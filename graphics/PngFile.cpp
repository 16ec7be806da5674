/*
 * Converts between PNG files held in memory and 32-bit pixels, using libpng with memory callbacks
 * in place of files. Decoding checks the signature and the size limits, has libpng turn the stored
 * format into 8-bit RGBA, and packs the result into a CBuffer; the encoding functions share one
 * template that asks a lambda for each row. libpng reports errors by jumping back to setjmp, so
 * both directions destroy the libpng structures there, fill in the error text and return no value.
 */
#include "graphics/PngFile.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

namespace zav {

namespace {

// Read position in bytes that the cursor does not own. pos never passes bytes.size(), which
// ReadFromMemory relies on when it subtracts the two.
struct ReadCursor {
    std::span<const uint8_t> bytes;
    size_t pos = 0;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length)
{
    auto* cursor = static_cast<ReadCursor*>(png_get_io_ptr(png));
    // png_error does not return: it jumps to the setjmp in DecodePng, so the copy below never runs
    // past the end. The caller of DecodePng sees the wording set there, not this one.
    if (cursor->bytes.size() - cursor->pos < length)
        png_error(png, "the PNG file is truncated");
    std::memcpy(out, cursor->bytes.data() + cursor->pos, length);
    cursor->pos += length;
}

void AppendToMemory(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Passed in place of null, for which libpng would fall back to a flush that treats the io pointer
// as a FILE.
void FlushNothing(png_structp) {}

// Writes rows made by `fillRow(y, row)` as a PNG of the given colour type.
template <typename FillRow>
std::optional<std::vector<uint8_t>> Encode(int width, int height, int colourType, size_t rowBytes, FillRow fillRow,
                                           std::string& error)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        error = "libpng could not start";
        return std::nullopt;
    }
    // Both vectors exist before setjmp, so an error jump does not skip their destructors.
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> row(rowBytes);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        error = "libpng could not write the picture";
        return std::nullopt;
    }
    png_set_write_fn(png, &bytes, AppendToMemory, FlushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, colourType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        fillRow(y, row.data());
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

} // namespace

std::optional<CBuffer> DecodePng(std::span<const uint8_t> bytes, std::string& error)
{
    // The length test comes first because png_sig_cmp reads eight bytes.
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
        error = "not a PNG file";
        return std::nullopt;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_read_struct(&png, &info, nullptr);
        error = "libpng could not start";
        return std::nullopt;
    }
    ReadCursor cursor{bytes};
    // Everything libpng's error jump may leave is made before setjmp.
    std::vector<uint8_t> rgba;
    std::vector<png_bytep> rows;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        error = "the PNG file is damaged";
        return std::nullopt;
    }
    png_set_read_fn(png, &cursor, ReadFromMemory);
    png_read_info(png, info);
    const uint64_t width = png_get_image_width(png, info);
    const uint64_t height = png_get_image_height(png, info);
    // Refused before anything is allocated: a picture larger than a buffer
    // of the engine can be, or one whose rows cannot all be in the file
    // (deflate packs at most 1032 bytes into one).
    const char* refusal = nullptr;
    // The 1 added to the row size is the filter byte before each row, and png_get_rowbytes still
    // refers to the stored format at this point. A 1000 x 1000 RGBA picture at 8 bits unpacks to
    // 4001000 bytes, so a file under 3877 bytes is refused.
    if (width > kMaxBufferSide || height > kMaxBufferSide || width * height * 4 > kMaxBufferBytes)
        refusal = "the picture is too large (at most 1 GiB of pixels and 1048576 a side)";
    else if (height * (png_get_rowbytes(png, info) + 1) > static_cast<uint64_t>(bytes.size()) * 1032)
        refusal = "the PNG file is truncated";
    if (refusal) {
        png_destroy_read_struct(&png, &info, nullptr);
        error = refusal;
        return std::nullopt;
    }
    // Whatever is stored, read 8-bit RGBA.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    // Adds an opaque alpha where the picture has none; an alpha channel already there, or made
    // from transparency data by png_set_expand, is left as it is.
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    // Puts the conversions into effect, so it must follow them and png_set_interlace_handling;
    // from here on a row is width * 4 bytes.
    png_read_update_info(png, info);
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    if (passes > 1) {
        // Interlaced files need every row at once.
        rgba.resize(rowBytes * height);
        rows.resize(static_cast<size_t>(height));
        for (size_t y = 0; y < height; ++y)
            rows[y] = rgba.data() + y * rowBytes;
        png_read_image(png, rows.data());
    } else {
        // Rows are kept as they arrive, so a file that ends early costs
        // only what it held.
        for (size_t y = 0; y < height; ++y) {
            // resize may move the storage, so the row address is taken afresh afterwards.
            rgba.resize(rgba.size() + rowBytes);
            png_read_row(png, rgba.data() + y * rowBytes, nullptr);
        }
    }
    // Reads up to the end marker, so a file cut off after its pixels still fails.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    CBuffer image;
    if (image.CreateBuffer(static_cast<int>(width), static_cast<int>(height)) != kBufferOk) {
        error = "the picture is too large";
        return std::nullopt;
    }
    // libpng delivers the bytes as red, green, blue, alpha, while the buffer keeps alpha in the
    // top byte and blue in the lowest. The hexadecimal bytes 10 20 30 FF become 0xFF102030.
    const uint8_t* p = rgba.data();
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x, p += 4)
            image.Set(x, y, (uint32_t{p[3]} << 24) | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | uint32_t{p[2]});
    return image;
}

std::optional<std::vector<uint8_t>> EncodePng(const FrameView& pixels, PngChannels channels, std::string& error)
{
    const bool alpha = channels == PngChannels::Rgba;
    const size_t step = alpha ? 4 : 3;
    return Encode(
        pixels.width, pixels.height, alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
        static_cast<size_t>(pixels.width) * step,
        [&](int y, uint8_t* row) {
            const uint32_t* src = pixels.pixels + static_cast<size_t>(y) * static_cast<size_t>(pixels.pitch);
            for (int x = 0; x < pixels.width; ++x, row += step) {
                const uint32_t p = src[x];
                row[0] = static_cast<uint8_t>(p >> 16);
                row[1] = static_cast<uint8_t>(p >> 8);
                row[2] = static_cast<uint8_t>(p);
                if (alpha)
                    row[3] = static_cast<uint8_t>(p >> 24);
            }
        },
        error);
}

std::optional<std::vector<uint8_t>> EncodePng(const CBuffer& image, PngChannels channels, std::string& error)
{
    // An image without rows gets a null pointer that is never read, since libpng rejects a zero
    // height before the first row is asked for. Stride() / 4 turns bytes into the pixels that
    // pitch counts.
    const FrameView view{image.Height() > 0 ? image.Row32(0) : nullptr, image.Width(), image.Height(),
                         image.Stride() / 4};
    return EncodePng(view, channels, error);
}

std::optional<std::vector<uint8_t>> EncodeGreyPng(int width, int height, std::span<const uint8_t> levels,
                                                  std::string& error)
{
    // levels holds one byte a pixel with no padding between rows, and must cover width * height
    // bytes.
    return Encode(
        width, height, PNG_COLOR_TYPE_GRAY, static_cast<size_t>(width),
        [&](int y, uint8_t* row) {
            std::memcpy(row, levels.data() + static_cast<size_t>(y) * width, static_cast<size_t>(width));
        },
        error);
}

} // namespace zav
