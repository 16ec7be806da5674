// CBuffer: the pixel rectangle of every in-memory picture. Engine buffers are
// 32 bits per pixel, bytes blue, green, red, alpha (the little-endian value
// 0xAARRGGBB), rows top-down. A buffer is one of:
//   - heap-backed: owns an aligned, zeroed block (screen images, sprites,
//     parts, glyph caches; Dib-mode buffers are heap-backed too);
//   - a view: a header laid over pixels owned elsewhere (8, 24 or 32 bits);
//   - empty: after construction or Release.
// Buffers are move-only values with no locks; all drawing is on the main thread.
#pragma once

#include "platform/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace zav {

// CreateBuffer's modes. Both allocate the same plain memory; Dib names the
// screen images and text buffers that are drawn into as whole pictures.
enum class BufferMode : int { Dib = 0, Heap = 1 };

// CreateBuffer's result codes (0 is success).
inline constexpr int kBufferOk = 0;
inline constexpr int kBufferAllocFailed = 1;

// Largest side and pixel block accepted for a buffer; larger requests
// (usually damaged file headers) fail as an allocation would. Frame strips
// are tall: 1280x720 frames stacked 60 high are 43200 rows.
inline constexpr int kMaxBufferSide = 1 << 20;
inline constexpr size_t kMaxBufferBytes = size_t{1} << 30;

class CBuffer {
public:
    CBuffer() = default;
    ~CBuffer() = default;
    CBuffer(CBuffer&& other) noexcept;
    CBuffer& operator=(CBuffer&& other) noexcept;
    CBuffer(const CBuffer&) = delete;
    CBuffer& operator=(const CBuffer&) = delete;

    // Fills the header fields (size, stride, bytes per pixel) without
    // allocating; the pixel pointer is left as it is.
    void SetHeader(int width, int bitsPerPixel, int rows);

    // Makes a zeroed (transparent black) 32-bit buffer of width x rows.
    // The block is width * rows * 4 + 16 bytes and the pixels start at its
    // first 16-byte-aligned address. Returns kBufferOk, or kBufferAllocFailed
    // for a size that is negative, too large or cannot be allocated (the
    // buffer is then empty). A buffer holding pixels is released first.
    [[nodiscard]] int CreateBuffer(BufferMode mode, int width, int rows);
    [[nodiscard]] int CreateBuffer(int width, int rows) { return CreateBuffer(BufferMode::Heap, width, rows); }

    // Makes the buffer a view over `pixels` (owned by the caller, which keeps
    // them alive); 8, 24 or 32 bits per pixel. Returns the stride.
    int Attach(int width, int bitsPerPixel, int rows, uint8_t* pixels);

    // A view over a packed bitmap: a bitmap info header, its colour table and
    // the bits, all inside `packed`. The header's height sign is kept as the
    // row order (positive: bottom-up). False, leaving the buffer empty, when
    // the header or the bits do not fit in the span.
    bool AttachPackedDib(std::span<uint8_t> packed);

    // Frees an owned block and clears the header; the buffer is empty again.
    void Release();

    bool IsEmpty() const { return m_pixels == nullptr; }
    bool OwnsPixels() const { return m_block != nullptr; }

    int Width() const { return m_width; }
    // Number of rows (always positive).
    int Height() const { return m_rows; }
    // Bytes from one row to the next: (width * bytes per pixel + 3) & ~3.
    int Stride() const { return m_stride; }
    int BitsPerPixel() const { return m_bitsPerPixel; }
    int BytesPerPixel() const { return m_bitsPerPixel / 8; }
    // width * bytes per pixel * rows, as the header's image size.
    size_t ImageSize() const { return static_cast<size_t>(m_width) * BytesPerPixel() * m_rows; }
    // Bytes of the owned block (0 for views and empty buffers).
    size_t AllocatedBytes() const { return m_blockSize; }
    // For views made by AttachPackedDib: true when the rows are stored
    // bottom-up (positive header height). Engine buffers are top-down.
    bool BottomUp() const { return m_bottomUp; }
    // Colour table of a packed bitmap view (4 bytes per entry), else empty.
    std::span<const uint8_t> ColourTable() const { return m_colourTable; }

    Rect Bounds() const { return {0, 0, m_width, m_rows}; }

    uint8_t* Pixels() { return m_pixels; }
    const uint8_t* Pixels() const { return m_pixels; }
    uint8_t* Row(int y) { return m_pixels + static_cast<ptrdiff_t>(y) * m_stride; }
    const uint8_t* Row(int y) const { return m_pixels + static_cast<ptrdiff_t>(y) * m_stride; }
    // Row access for 32-bit buffers.
    uint32_t* Row32(int y) { return reinterpret_cast<uint32_t*>(Row(y)); }
    const uint32_t* Row32(int y) const { return reinterpret_cast<const uint32_t*>(Row(y)); }
    // One 32-bit pixel; the caller keeps (x, y) inside the buffer.
    uint32_t At(int x, int y) const { return Row32(y)[x]; }
    void Set(int x, int y, uint32_t value) { Row32(y)[x] = value; }

    // Sets every byte of every row to zero (transparent black).
    void Clear();
    // Sets every pixel of a 32-bit buffer to `value` (0xAARRGGBB).
    void Fill(uint32_t value);

private:
    struct FreeBlock {
        void operator()(uint8_t* block) const;
    };
    // Zeroed by calloc: a large block comes as the system's zero pages, so
    // a buffer holds no memory, and costs no time to clear, until drawn in.
    std::unique_ptr<uint8_t, FreeBlock> m_block;
    size_t m_blockSize = 0;
    uint8_t* m_pixels = nullptr;
    int m_width = 0;
    int m_rows = 0;
    int m_stride = 0;
    int m_bitsPerPixel = 32;
    bool m_bottomUp = false;
    std::span<const uint8_t> m_colourTable;
};

} // namespace zav
