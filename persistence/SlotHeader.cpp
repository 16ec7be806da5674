/*
 * Lays out the start of a slot file. No field is named in the file, so writer and reader must keep
 * the same order and widths. A failed read can leave the header partly filled.
 */
#include "persistence/SlotHeader.h"

#include <algorithm>

namespace zav::persistence {

namespace {

constexpr size_t kMemoField = 64;
// The page text and the text-run buffer hold at most 64 KiB.
constexpr size_t kTextMax = 65535;

} // namespace

void WriteHeader(ImageWriter& out, const SlotHeader& h)
{
    out.Word(1);
    out.Word(h.thumbnailHash);
    out.Zeros(8);
    out.NameField(h.memo, kMemoField);
    out.NameField(h.comment, kNameField);
    out.NameField(h.page.speaker, kNameField);
    out.NameField(h.file, kNameField);
    out.NameField(h.label, kNameField);
    out.NameField(h.blockLabel, kNameField);
    out.Int(h.line);
    out.Int(h.page.readOffset);
    out.PaddedString(h.page.pageText.substr(0, std::min(h.page.pageText.size(), kTextMax)));
    out.PaddedString(h.page.lineText.substr(0, std::min(h.page.lineText.size(), kTextMax)));

    audio::WriteSound(out, h.sound);
    out.Int(h.colourFilterMode);
    out.Int(h.page.currentWindow);
    out.Int(h.playMode);
    out.Word(h.waitState);
    // x takes the low half and y the high; the unsigned casts keep a negative x from spilling its
    // sign into y: x = -2, y = 3 gives 0x0003FFFE.
    out.Word(static_cast<uint16_t>(h.filterVelocity.x) | uint32_t{static_cast<uint16_t>(h.filterVelocity.y)} << 16);
    out.Int(h.page.textFlag);
}

bool ReadHeader(ImageReader& in, SlotHeader& h)
{
    // Covers all up to the texts: 16 bytes of words and zeros, the 64-byte memo, five 32-byte
    // names and two integers make 248.
    if (!in.Has(248) || in.Word() != 1)
        return false;
    h.thumbnailHash = in.Word();
    in.Skip(8);
    h.memo = in.NameField(kMemoField);
    h.comment = in.NameField(kNameField);
    h.page.speaker = in.NameField(kNameField);
    h.file = in.NameField(kNameField);
    h.label = in.NameField(kNameField);
    h.blockLabel = in.NameField(kNameField);
    h.line = in.Int();
    h.page.readOffset = in.Int();
    std::optional<std::string> page = in.PaddedString(kTextMax);
    std::optional<std::string> line = page ? in.PaddedString(kTextMax) : std::nullopt;
    // The line text is empty also when the page text failed, so one test covers both.
    if (!line || !audio::ReadSound(in, h.sound) || !in.Has(6 * 4))
        return false;
    h.page.pageText = std::move(*page);
    h.page.lineText = std::move(*line);

    h.colourFilterMode = in.Int();
    h.page.currentWindow = in.Int();
    h.playMode = in.Int();
    h.waitState = in.Word();
    const uint32_t velocity = in.Word();
    // The signed cast brings the sign back: 0xFFFE is -2 again.
    h.filterVelocity.x = static_cast<int16_t>(velocity & 0xFFFF);
    h.filterVelocity.y = static_cast<int16_t>(velocity >> 16);
    h.page.textFlag = in.Int();
    // A read offset outside the line text cannot be taken back.
    return h.page.readOffset >= 0 && static_cast<size_t>(h.page.readOffset) <= h.page.lineText.size();
}

} // namespace zav::persistence
