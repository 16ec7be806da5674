// Script decoding and loading speed: the table-driven Huffman decoder
// against the bit-by-bit reference (goal: at least 200 MB/s of output), and
// loading and indexing a script of 100,000 lines (goal: under 50 ms).
#include "base/Cp932.h"
#include "platform/QuietSink.h"
#include "base/Huffman.h"
#include "script/ScriptSource.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Bytes with the spread of a Shift-JIS script: many two-byte characters
// from a few lead bytes, ASCII statements, line ends.
std::vector<uint8_t> ScriptLikeBytes(size_t size)
{
    // The fixed seed gives the same bytes on every run with one standard library, so that rates
    // from different runs can be compared.
    std::mt19937 rng(7);
    std::geometric_distribution<int> trail(0.04);
    std::vector<uint8_t> out;
    // The two spare bytes leave room for a pair pushed when only one byte is still wanted, so the
    // vector does not reallocate while it fills.
    out.reserve(size + 2);
    while (out.size() < size) {
        const unsigned pick = rng() % 100;
        if (pick < 70) {
            out.push_back(static_cast<uint8_t>(0x81 + rng() % 3));
            // The distribution favours small values, which gives the uneven byte frequencies a
            // Huffman code profits from. The remainder keeps the second byte between 0x40 and
            // 0xFB.
            out.push_back(static_cast<uint8_t>(0x40 + trail(rng) % 0xBC));
        } else if (pick < 95) {
            out.push_back(static_cast<uint8_t>('a' + trail(rng) % 26));
        } else {
            out.push_back('\r');
            out.push_back('\n');
        }
    }
    // A pair can overshoot by one byte: with size 10 and 9 bytes present, the next pair makes 11.
    // The cut restores the exact length and may leave a lead byte alone at the end.
    out.resize(size);
    return out;
}

// Built on the first call and then shared, so the encoder and both decoders work on the same
// 8,388,608 bytes.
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
    // The decoder fills a buffer of the caller's, which must hold the whole plain text. Allocating
    // it here keeps that cost out of the loop.
    std::vector<uint8_t> out(Plain().size());
    for (auto _ : state) {
        const auto result = zav::huffman::Decode(Encoded(), out);
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(out.data());
    }
    // Counts decoded output, not compressed input, as the 200 MB/s goal does.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * out.size()));
}
BENCHMARK(BM_HuffmanDecodeTable)->Unit(benchmark::kMillisecond);

void BM_HuffmanDecodeBitwise(benchmark::State& state)
{
    // Same input, buffer size and byte count as the table benchmark, so the two rates can be
    // divided to get the speed-up. Change both together.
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
    // The rate is over the plain input, whatever size the encoded result has.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Plain().size()));
}
BENCHMARK(BM_HuffmanEncode)->Unit(benchmark::kMillisecond);

// A script of about `lines` numbered lines in the shape of a real one:
// sections with local labels, text with name labels and escapes, two-line
// paragraphs, statements written with spaces, comments, selections and a few
// macros (one physical line in five is a comment or joins a paragraph).
std::string LargeScript(int lines)
{
    const std::string text = zav::cp932::FromUtf8("「今日はいい天気だね。\\c255,128,0散歩に行こうか」");
    const std::string name = zav::cp932::FromUtf8("[太郎]");
    const std::string choice = zav::cp932::FromUtf8("/はい/いいえ//");
    std::string out = "::START\r\n";
    // A fifth of the physical lines vanish as comments or joined lines, so a quarter more are
    // written: for 100,000 lines, 125,000 physical ones, of which four fifths are 100,000.
    const int physical = lines + lines / 4;
    // Runs physical - 2 times, which together with ::START and ::END makes exactly `physical`
    // lines. Section, local label and macro names carry n, so none repeats.
    for (int n = 1; n < physical - 1; ++n) {
        switch (n % 20) {
        case 0: out += "::SECTION" + std::to_string(n) + "\r\n"; break;
        case 1: out += ":local" + std::to_string(n) + "\r\n"; break;
        case 2: out += "# a comment about the scene\r\n"; break;
        case 3: out += "bg ( 1, \"bg01\" )   # background\r\n"; break;
        case 5: out += "$name = \"someone\" + \"else\"\r\n"; break;
        case 6: out += name + "\r\n"; break;
        case 9: out += "\r\n"; break;
        case 11: out += "\t%count = %count + 1\r\n"; break;
        case 13: out += choice + "\r\n"; break;
        case 15: out += n % 1000 == 15 ? "^macro(\"m" + std::to_string(n) + "\")\r\n" : "wait(100)\r\n"; break;
        case 17: out += n % 1000 == 17 ? "^endm\r\n" : "^jp(local1)\r\n"; break;
        case 18: out += "# another comment\r\n"; break;
        default: out += text + "\r\n"; break;
        }
    }
    out += "::END\r\n";
    return out;
}

// Serves one script from memory, so no disk access enters the timing.
class BenchFiles final : public zav::script::IScriptFiles {
public:
    std::optional<std::vector<uint8_t>> ReadLoose(std::string_view relative) override
    {
        // Must match the path that loading "BIG" asks for; other names get nothing. The return
        // copies the whole text, and that copy is part of each timed load.
        if (relative == "txt\\BIG.TXT")
            return text;
        return std::nullopt;
    }
    std::optional<std::vector<uint8_t>> ReadScriptEntry(std::string_view) override { return std::nullopt; }
    std::vector<uint8_t> text;
};

// Gives the loader fixed answers: no word is a command, no string variable exists and the play
// mode is 0.
class BenchHost final : public zav::script::IScriptHost {
public:
    bool IsCommandName(std::string_view) const override { return false; }
    std::optional<std::string> StringVariable(std::string_view) const override { return std::nullopt; }
    int32_t PlayMode() const override { return 0; }
};

void BM_LoadAndIndex100kLines(benchmark::State& state)
{
    const std::string script = LargeScript(100'000);
    zav::platform::QuietSink sink;
    BenchFiles files;
    files.text.assign(script.begin(), script.end());
    BenchHost host;
    // One source serves all iterations, so each load after the first replaces the result of the
    // one before.
    zav::script::ScriptSource source(sink, files, host);
    for (auto _ : state) {
        const auto result = source.Load("BIG", "START");
        benchmark::DoNotOptimize(result);
    }
    // The counters are read after the loop and describe the last load. They show whether the
    // script still has the intended shape, for instance about 100,000 lines and 125 macros.
    state.counters["lines"] = source.LineCount();
    state.counters["labels"] = static_cast<double>(source.Labels().Count());
    state.counters["macros"] = static_cast<double>(source.Macros().Count());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * script.size()));
}
BENCHMARK(BM_LoadAndIndex100kLines)->Unit(benchmark::kMillisecond);

} // namespace
