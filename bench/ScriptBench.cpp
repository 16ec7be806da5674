// Script decoding and loading speed: the table-driven Huffman decoder
// against the bit-by-bit reference (goal: at least 200 MB/s of output).
#include "script/Huffman.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

// Bytes with the spread of a Shift-JIS script: many two-byte characters
// from a few lead bytes, ASCII statements, line ends.
std::vector<uint8_t> ScriptLikeBytes(size_t size)
{
    std::mt19937 rng(7);
    std::geometric_distribution<int> trail(0.04);
    std::vector<uint8_t> out;
    out.reserve(size + 2);
    while (out.size() < size) {
        const unsigned pick = rng() % 100;
        if (pick < 70) {
            out.push_back(static_cast<uint8_t>(0x81 + rng() % 3));
            out.push_back(static_cast<uint8_t>(0x40 + trail(rng) % 0xBC));
        } else if (pick < 95) {
            out.push_back(static_cast<uint8_t>('a' + trail(rng) % 26));
        } else {
            out.push_back('\r');
            out.push_back('\n');
        }
    }
    out.resize(size);
    return out;
}

const std::vector<uint8_t>& Plain()
{
    static const std::vector<uint8_t> plain = ScriptLikeBytes(8 << 20);
    return plain;
}

const std::vector<uint8_t>& Encoded()
{
    static const std::vector<uint8_t> encoded = zav::huffman::Encode(Plain());
    return encoded;
}

void BM_HuffmanDecodeTable(benchmark::State& state)
{
    std::vector<uint8_t> out(Plain().size());
    for (auto _ : state) {
        const auto result = zav::huffman::Decode(Encoded(), out);
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * out.size()));
}
BENCHMARK(BM_HuffmanDecodeTable)->Unit(benchmark::kMillisecond);

void BM_HuffmanDecodeBitwise(benchmark::State& state)
{
    std::vector<uint8_t> out(Plain().size());
    for (auto _ : state) {
        const auto result = zav::huffman::DecodeBitwise(Encoded(), out);
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * out.size()));
}
BENCHMARK(BM_HuffmanDecodeBitwise)->Unit(benchmark::kMillisecond);

void BM_HuffmanEncode(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(zav::huffman::Encode(Plain()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Plain().size()));
}
BENCHMARK(BM_HuffmanEncode)->Unit(benchmark::kMillisecond);

} // namespace
