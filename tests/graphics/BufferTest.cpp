/*
 * Checks how CBuffer allocates, moves and releases its own pixels, and how it lays a view over
 * memory that belongs to someone else. A refused request must leave the buffer empty, even if it
 * held a view before.
 */
#include "graphics/Buffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace zav {
namespace {

TEST(CBuffer, HeapBufferIsZeroedAlignedAndSizedAsTheDesignSays)
{
    CBuffer buffer;
    ASSERT_EQ(buffer.CreateBuffer(BufferMode::Heap, 1280, 720), kBufferOk);
    // 1280 * 720 * 4 = 3686400 bytes of pixels plus 16 more.
    EXPECT_EQ(buffer.AllocatedBytes(), 3686416u);
    EXPECT_EQ(buffer.Stride(), 5120);
    EXPECT_EQ(buffer.ImageSize(), 1280u * 720 * 4);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(buffer.Pixels()) % 16, 0u);
    EXPECT_EQ(buffer.At(0, 0), 0u);
    EXPECT_EQ(buffer.At(1279, 719), 0u);
    buffer.Fill(0x80112233);
    EXPECT_EQ(buffer.At(640, 360), 0x80112233u);
    buffer.Clear();
    EXPECT_EQ(buffer.At(640, 360), 0u);

    // The move hands the pixels over and leaves the source empty.
    CBuffer moved = std::move(buffer);
    EXPECT_TRUE(buffer.IsEmpty());
    EXPECT_EQ(moved.Width(), 1280);
    moved.Release();
    EXPECT_TRUE(moved.IsEmpty());
    EXPECT_EQ(moved.AllocatedBytes(), 0u);
}

TEST(CBuffer, RejectsNegativeAndHugeSizes)
{
    CBuffer buffer;
    EXPECT_EQ(buffer.CreateBuffer(-1, 10), kBufferAllocFailed);
    // One side over the limit is enough to fail; the next line keeps both sides within it and
    // fails on the total size.
    EXPECT_EQ(buffer.CreateBuffer(kMaxBufferSide + 1, 1), kBufferAllocFailed);
    EXPECT_EQ(buffer.CreateBuffer(kMaxBufferSide, kMaxBufferSide), kBufferAllocFailed);
    EXPECT_TRUE(buffer.IsEmpty());
}

TEST(CBuffer, ViewStrideIsPaddedToFourBytes)
{
    std::vector<uint8_t> bytes(64);
    CBuffer view;
    EXPECT_EQ(view.Attach(5, 24, 2, bytes.data()), 16); // 5 * 3 + 3 = 18, down to 16
    EXPECT_FALSE(view.OwnsPixels());
    EXPECT_EQ(view.Attach(3, 8, 2, bytes.data()), 4);
    EXPECT_EQ(view.Attach(3, 32, 2, bytes.data()), 12);
}

TEST(CBuffer, PackedDibViewFindsItsColourTableAndBits)
{
    // 40-byte header, 2 used colours, 8-bit, 3x2 bottom-up.
    std::vector<uint8_t> packed(40 + 8 + 8);
    // Writes a value in little-endian order, as the header stores it.
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            packed[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    // The header size, width, height, bit count and number of used colours are set; the other
    // fields stay 0. Pixels start at 40 + 2 * 4 = 48, and two rows of 3 bytes padded to 4 fill the
    // last 8.
    put32(0, 40);
    put32(4, 3);
    put32(8, 2);
    packed[14] = 8;
    put32(32, 2);
    CBuffer view;
    ASSERT_TRUE(view.AttachPackedDib(packed));
    EXPECT_EQ(view.ColourTable().size(), 8u);
    EXPECT_EQ(view.Pixels(), packed.data() + 48);
    EXPECT_TRUE(view.BottomUp());
    packed.resize(packed.size() - 1); // bits no longer fit
    EXPECT_FALSE(view.AttachPackedDib(packed));
    EXPECT_TRUE(view.IsEmpty());
}

} // namespace
} // namespace zav
