/*
 * Turns the bytes of a picture file into a DecodedPicture: the header is read first, and its kind
 * code chooses the decoder that fills the rest. Every decoder writes to a local result, which
 * replaces the caller's picture only after success. Errors travel as plain codes that can be
 * turned into text separately.
 */
#include "graphics/PictureDecoder.h"

#include "graphics/PictureDecoding.h"

namespace zav {

// The text is a string literal, so the caller never frees it. The return after the switch catches
// values outside the enumeration.
const char* DecodeErrorText(DecodeError error)
{
    switch (error) {
    case DecodeError::None:
        return "no error";
    case DecodeError::Truncated:
        return "the file is shorter than its header";
    case DecodeError::UnknownKind:
        return "the picture kind cannot be read here";
    case DecodeError::BadSize:
        return "the picture size is zero, negative or too large";
    case DecodeError::Unsupported:
        return "compressed bitmaps are not supported";
    case DecodeError::BadOffset:
        return "pixel data or colour table lies outside the file";
    case DecodeError::BadStream:
        return "a run-length stream ends before its image is complete";
    case DecodeError::BadTrailer:
        return "the animation records do not fit in the trailer";
    case DecodeError::OutOfMemory:
        return "the picture buffer could not be created";
    }
    return "unknown error";
}

int DecodedPicture::FrameCount() const
{
    switch (static_cast<PictureKind>(header.kind)) {
    case PictureKind::StripRawFirst:
    case PictureKind::Strip:
        return header.imageCount;
    case PictureKind::PartSet:
        return static_cast<int>(frames.size());
    // A picture that was never decoded has kind 0 and so also counts as one frame.
    default:
        return 1;
    }
}

DecodeResult DecodePicture(std::span<const uint8_t> file, DecodedPicture& out)
{
    const auto header = ReadPictureHeader(file);
    if (!header)
        return {DecodeError::Truncated};
    DecodedPicture result;
    result.header = *header;
    DecodeError error = DecodeError::None;
    switch (static_cast<PictureKind>(header->kind)) {
    case PictureKind::Palettized:
    case PictureKind::TrueColour:
        error = DecodePlainBitmap(*header, file, result.image);
        break;
    case PictureKind::Alpha:
    case PictureKind::PalettizedAlpha:
        error = DecodeSingleAlpha(*header, file, result.image);
        break;
    case PictureKind::StripRawFirst:
    case PictureKind::Strip:
        error = DecodeStrip(*header, file, result);
        break;
    case PictureKind::PartSet:
        error = DecodePartSet(*header, file, result);
        break;
    default:
        error = DecodeError::UnknownKind;
        break;
    }
    if (error != DecodeError::None)
        return {error};
    // Single images have no frame height of their own, so one still at 0 takes the whole image
    // height and rows can be addressed as frame 0.
    if (result.frameHeight == 0)
        result.frameHeight = result.image.Height();
    // The move comes after the last failure return, which is what keeps the old picture intact on
    // error.
    out = std::move(result);
    return {};
}

} // namespace zav
