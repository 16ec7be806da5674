#include "base/Huffman.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using namespace zav;
using zav::huffman::DecodeStatus;

namespace {

std::vector<uint8_t> Bytes(std::initializer_list<int> values)
{
    std::vector<uint8_t> out;
    for (int v : values)
        out.push_back(static_cast<uint8_t>(v));
    return out;
}

// Decodes with both decoders into equal buffers and checks they agree on
// every byte, the status and the count.
huffman::DecodeResult DecodeBoth(const std::vector<uint8_t>& stream, size_t capacity, std::vector<uint8_t>& out)
{
    std::vector<uint8_t> fast(capacity, 0xEE);
    std::vector<uint8_t> slow(capacity, 0xEE);
    const auto a = huffman::Decode(stream, fast);
    const auto b = huffman::DecodeBitwise(stream, slow);
    EXPECT_EQ(a.status, b.status);
    EXPECT_EQ(a.written, b.written);
    EXPECT_EQ(a.length, b.length);
    EXPECT_EQ(fast, slow);
    out = fast;
    return a;
}

} // namespace

TEST(Huffman, DecodesTheFixedExamples)
{
    struct Row {
        const char* name;
        std::vector<uint8_t> stream;
        size_t capacity;
        DecodeStatus status;
        std::string expected; // the written bytes
    };
    const std::vector<Row> rows = {
        {"abba", Bytes({4, 0, 0, 0, 0x98, 0x4C, 0x4C}), 8, DecodeStatus::Ok, "abba"},
        // Tree bit 0 and the leaf 'z' (0x7A): 0 0111 1010 -> 3D 00
        {"single leaf gives L copies", Bytes({5, 0, 0, 0, 0x3D, 0x00}), 8, DecodeStatus::Ok, "zzzzz"},
        {"L = 0 writes nothing", Bytes({0, 0, 0, 0}), 8, DecodeStatus::Ok, ""},
        {"no header", Bytes({4, 0, 0}), 8, DecodeStatus::NoHeader, ""},
        {"tree cut short", Bytes({4, 0, 0, 0, 0x98}), 8, DecodeStatus::StreamEnded, ""},
        {"codes cut short", Bytes({9, 0, 0, 0, 0x98, 0x4C, 0x4C}), 16, DecodeStatus::StreamEnded, "abbaa"},
        {"destination smaller than L", Bytes({4, 0, 0, 0, 0x98, 0x4C, 0x4C}), 3, DecodeStatus::DestinationFull,
         "abb"},
        {"single leaf, small destination", Bytes({100, 0, 0, 0, 0x3D, 0x00}), 2, DecodeStatus::DestinationFull,
         "zz"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<uint8_t> out;
        const auto result = DecodeBoth(row.stream, row.capacity, out);
        EXPECT_EQ(result.status, row.status);
        ASSERT_EQ(result.written, row.expected.size());
        EXPECT_EQ(std::string(out.begin(), out.begin() + result.written), row.expected);
        for (size_t i = result.written; i < out.size(); ++i)
            EXPECT_EQ(out[i], 0xEE) << "wrote past the decoded bytes at " << i;
    }
}

TEST(Huffman, InnerNodesBeyondTheLimitBecomeLeafZero)
{
    // 256 inner-node bits: 255 get numbers 256-510, the 256th is the leaf 0.
    // The deepest numbered node then needs one more child: the leaf 'q'.
    // Output: the all-zeros path, 255 zero bits, reaches that leaf 0.
    std::vector<uint8_t> bits;
    auto put = [&bits](int bit) { bits.push_back(static_cast<uint8_t>(bit)); };
    for (int i = 0; i < 256; ++i)
        put(1);
    for (int level = 0; level < 255; ++level) { // the "1" child of each node: leaf 'q'
        put(0);
        for (int b = 7; b >= 0; --b)
            put(('q' >> b) & 1);
    }
    for (int i = 0; i < 255; ++i) // code of the leaf 0
        put(0);
    put(1); // code of 'q' under the deepest node: 254 zeros then 1
    for (int i = 0; i < 254; ++i)
        bits.insert(bits.end() - 1, 0);
    std::vector<uint8_t> stream = {2, 0, 0, 0};
    for (size_t i = 0; i < bits.size(); i += 8) {
        uint8_t byte = 0;
        for (size_t j = 0; j < 8; ++j)
            byte = static_cast<uint8_t>((byte << 1) | (i + j < bits.size() ? bits[i + j] : 0));
        stream.push_back(byte);
    }
    std::vector<uint8_t> out;
    const auto result = DecodeBoth(stream, 2, out);
    EXPECT_EQ(result.status, DecodeStatus::Ok);
    EXPECT_EQ(out, Bytes({0, 'q'}));
}

TEST(Huffman, RandomInputsRoundTrip)
{
    std::mt19937 rng(1234);
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        const size_t size = round < 10 ? static_cast<size_t>(round) : rng() % 20000;
        // Skewed alphabets of varying width give short and long codes.
        const int alphabet = 1 + static_cast<int>(rng() % 256);
        std::geometric_distribution<int> skew(round % 3 == 0 ? 0.02 : 0.3);
        std::vector<uint8_t> data(size);
        for (auto& b : data)
            b = static_cast<uint8_t>(skew(rng) % alphabet);
        const auto stream = huffman::Encode(data);
        std::vector<uint8_t> out;
        const auto result = DecodeBoth(stream, data.size(), out);
        EXPECT_EQ(result.status, DecodeStatus::Ok);
        EXPECT_EQ(out, data);
        const auto whole = huffman::DecodeToVector(stream, data.size() + 10);
        EXPECT_TRUE(whole.result.Ok());
        EXPECT_EQ(whole.bytes, data);
    }
}

TEST(Huffman, LongCodesRoundTrip)
{
    // Fibonacci frequencies give the deepest tree the data allows.
    std::vector<uint8_t> data;
    uint64_t a = 1, b = 1;
    for (int v = 0; v < 26; ++v) {
        data.insert(data.end(), a, static_cast<uint8_t>(v));
        const uint64_t next = a + b;
        a = b;
        b = next;
    }
    const auto stream = huffman::Encode(data);
    std::vector<uint8_t> out;
    EXPECT_EQ(DecodeBoth(stream, data.size(), out).status, DecodeStatus::Ok);
    EXPECT_EQ(out, data);
}

TEST(Huffman, TableDecoderEqualsOracleOnRandomStreams)
{
    std::mt19937 rng(99);
    for (int round = 0; round < 3000; ++round) {
        SCOPED_TRACE(round);
        std::vector<uint8_t> stream(4 + rng() % 300);
        for (auto& b : stream)
            b = static_cast<uint8_t>(rng());
        stream[2] = stream[3] = 0; // keep L small enough to reach the end
        std::vector<uint8_t> out;
        const size_t capacity = 1 + rng() % 70000;
        const auto result = DecodeBoth(stream, capacity, out);
        // The growing decoder, capped at the same size, gives the same
        // verdict and the same bytes; a stream too short for its length
        // it may refuse before decoding anything.
        const auto whole = huffman::DecodeToVector(stream, capacity);
        EXPECT_EQ(whole.result.status, result.status);
        if (result.status != DecodeStatus::StreamEnded)
            EXPECT_EQ(whole.bytes.size(), result.written);
        ASSERT_LE(whole.bytes.size(), result.written);
        EXPECT_TRUE(std::equal(whole.bytes.begin(), whole.bytes.end(), out.begin()));
    }
}

TEST(Huffman, DecodeToVectorRefusesImpossibleLengthsBeforeAllocating)
{
    // L = 0xFFFFFFFF but only a few code bits: refused, nothing decoded.
    const auto whole = huffman::DecodeToVector(Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x98, 0x4C, 0x4C}), SIZE_MAX);
    EXPECT_EQ(whole.result.status, DecodeStatus::StreamEnded);
    EXPECT_TRUE(whole.bytes.empty());
    // A single leaf may legitimately give many bytes; the cap holds.
    const auto capped = huffman::DecodeToVector(Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x3D, 0x00}), 1000);
    EXPECT_EQ(capped.result.status, DecodeStatus::DestinationFull);
    EXPECT_EQ(capped.bytes.size(), 1000u);
}
