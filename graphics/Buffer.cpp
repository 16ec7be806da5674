/*
 * Manages the storage and header of a pixel rectangle, whether it owns its block or looks at
 * someone else's pixels. CreateBuffer, Attach and AttachPackedDib each start with Release, so a
 * failed call leaves an empty buffer rather than the old picture. Ownership lies in m_block alone;
 * m_pixels is the address drawing uses, and it is null exactly when no pixels are attached.
 */
#include "graphics/Buffer.h"

#include "base/ByteReader.h"

#include <cstdlib>
#include <cstring>
#include <utility>

namespace zav {

namespace {

constexpr size_t kBlockSlack = 16; // room to move the pixels to a 16-byte boundary

// Rounds a row up to a multiple of 4 bytes: 5 pixels at 24 bits take 15 bytes, and (15 + 3) & ~3 =
// 16.
int StrideFor(int width, int bitsPerPixel)
{
    return (width * (bitsPerPixel / 8) + 3) & ~3;
}

} // namespace

CBuffer::CBuffer(CBuffer&& other) noexcept
{
    *this = std::move(other);
}

CBuffer& CBuffer::operator=(CBuffer&& other) noexcept
{
    if (this == &other)
        return *this;
    // The heap block itself stays where it is, so the aligned m_pixels taken from the other buffer
    // remains valid. The other buffer is left as Release would leave it.
    m_block = std::move(other.m_block);
    m_blockSize = std::exchange(other.m_blockSize, 0);
    m_pixels = std::exchange(other.m_pixels, nullptr);
    m_width = std::exchange(other.m_width, 0);
    m_rows = std::exchange(other.m_rows, 0);
    m_stride = std::exchange(other.m_stride, 0);
    m_bitsPerPixel = std::exchange(other.m_bitsPerPixel, 32);
    m_bottomUp = std::exchange(other.m_bottomUp, false);
    m_colourTable = std::exchange(other.m_colourTable, {});
    return *this;
}

void CBuffer::SetHeader(int width, int bitsPerPixel, int rows)
{
    m_width = width;
    m_rows = rows;
    m_bitsPerPixel = bitsPerPixel;
    m_stride = StrideFor(width, bitsPerPixel);
}

void CBuffer::FreeBlock::operator()(uint8_t* block) const
{
    std::free(block);
}

int CBuffer::CreateBuffer(BufferMode, int width, int rows)
{
    Release();
    if (width < 0 || rows < 0 || width > kMaxBufferSide || rows > kMaxBufferSide ||
        static_cast<size_t>(width) * rows * 4 > kMaxBufferBytes)
        return kBufferAllocFailed;
    const size_t size = static_cast<size_t>(width) * rows * 4 + kBlockSlack;
    std::unique_ptr<uint8_t, FreeBlock> block(static_cast<uint8_t*>(std::calloc(size, 1)));
    if (!block)
        return kBufferAllocFailed;
    const auto address = reinterpret_cast<uintptr_t>(block.get());
    // An address ending 8 past a boundary moves by 16 - 8 = 8. The outer remainder turns the 16 of
    // an already aligned address into 0, so the shift is at most 15 and fits in the slack.
    uint8_t* pixels = block.get() + ((kBlockSlack - (address % kBlockSlack)) % kBlockSlack);
    m_block = std::move(block);
    m_blockSize = size;
    m_pixels = pixels;
    SetHeader(width, 32, rows);
    return kBufferOk;
}

int CBuffer::Attach(int width, int bitsPerPixel, int rows, uint8_t* pixels)
{
    // This frees any owned block first, so `pixels` must not point into this buffer's own block.
    Release();
    SetHeader(width, bitsPerPixel, rows);
    m_pixels = pixels;
    return m_stride;
}

bool CBuffer::AttachPackedDib(std::span<uint8_t> packed)
{
    Release();
    ByteReader r(packed.data(), packed.size());
    const uint32_t headerSize = r.U32();
    const int32_t width = r.I32();
    const int32_t height = r.I32();
    r.U16(); // planes
    const uint16_t bitCount = r.U16();
    r.Skip(16); // compression, image size, resolution
    // The colour count occupies header bytes 32 to 35, so a header shorter than 36 bytes has none
    // and counts as 0.
    const uint32_t usedColours = headerSize >= 36 ? r.U32() : 0;
    if (!r.Ok() || headerSize < 16 || headerSize > packed.size())
        return false;
    if (bitCount != 8 && bitCount != 24 && bitCount != 32)
        return false;
    if (width <= 0 || width > kMaxBufferSide || height == 0 || height < -kMaxBufferSide || height > kMaxBufferSide)
        return false;
    // A count of 0 means a full 256-entry table at 8 bits and no table at 24 or 32.
    const size_t colours = usedColours != 0 ? usedColours : (bitCount == 8 ? 256 : 0);
    const int rows = height < 0 ? -height : height;
    const size_t tableOffset = headerSize;
    if (colours > 256 || tableOffset + 4 * colours > packed.size())
        return false;
    const size_t pixelOffset = tableOffset + 4 * colours;
    const size_t needed = static_cast<size_t>(StrideFor(width, bitCount)) * rows;
    // The table check above keeps pixelOffset within the span, so this unsigned subtraction cannot
    // wrap.
    if (needed > packed.size() - pixelOffset)
        return false;
    SetHeader(width, bitCount, rows);
    m_pixels = packed.data() + pixelOffset;
    m_bottomUp = height > 0;
    m_colourTable = std::span<const uint8_t>(packed.data() + tableOffset, 4 * colours);
    return true;
}

void CBuffer::Release()
{
    m_block.reset();
    m_blockSize = 0;
    m_pixels = nullptr;
    m_width = 0;
    m_rows = 0;
    m_stride = 0;
    m_bitsPerPixel = 32;
    m_bottomUp = false;
    m_colourTable = {};
}

void CBuffer::Clear()
{
    if (!m_pixels)
        return;
    // Only pixel bytes are cleared; the padding at the end of a view's rows keeps its contents.
    const size_t rowBytes = static_cast<size_t>(m_width) * BytesPerPixel();
    for (int y = 0; y < m_rows; ++y)
        std::memset(Row(y), 0, rowBytes);
}

void CBuffer::Fill(uint32_t value)
{
    if (!m_pixels || m_bitsPerPixel != 32)
        return;
    for (int y = 0; y < m_rows; ++y) {
        uint32_t* row = Row32(y);
        for (int x = 0; x < m_width; ++x)
            row[x] = value;
    }
}

} // namespace zav
