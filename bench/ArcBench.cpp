// Archive lookups over a game-sized index, and entry reads against reading
// the same bytes straight from a file.
#include "BenchDir.h"
#include "platform/Arc.h"
#include "platform/ArcWriter.h"
#include "platform/FileRegion.h"
#include "platform/Files.h"

#include <benchmark/benchmark.h>


#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kEntryCount = 5000;
constexpr size_t kBigEntry = 16 << 20;

// Archives built once per run in a folder of this process, removed at exit.
struct BenchFiles {
    fs::path dir = BenchDir("arc");
    std::vector<std::string> names;
    std::string manyPath;
    std::string bigPath;
    std::string loosePath;

    BenchFiles()
    {
        fs::create_directories(dir / "src");
        // Names shaped like a game's pictures: a few shared prefixes, so the
        // two-byte pre-filter lets many entries through.
        static const char* const kPrefixes[] = {"bg", "ev", "st_a", "st_b", "cg", "sys", "mask", "ch"};
        std::vector<zav::platform::ArcSource> sources;
        const std::string tiny = (dir / "tiny.bin").string();
        std::ofstream(tiny, std::ios::binary) << "0123456789abcdef";
        for (int i = 0; i < kEntryCount; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "%s%04d.bmp", kPrefixes[i % 8], i);
            names.push_back(name);
            sources.push_back({name, tiny});
        }
        manyPath = (dir / "MANY.AOS").string();
        if (!zav::platform::WriteArchive(manyPath, sources).ok)
            std::abort();

        std::string bytes(kBigEntry, '\0');
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>(i * 131);
        loosePath = (dir / "big.ogg").string();
        std::ofstream(loosePath, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        bigPath = (dir / "BGM.AOS").string();
        if (!zav::platform::WriteArchive(bigPath, {{"big.ogg", loosePath}}).ok)
            std::abort();
    }
    ~BenchFiles()
    {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

const BenchFiles& Files()
{
    static const BenchFiles files;
    return files;
}

void FindAll(benchmark::State& state, const std::vector<std::string>& order)
{
    zav::platform::CArc arc;
    if (arc.Open(Files().manyPath) != 1) {
        state.SkipWithError("archive did not open");
        return;
    }
    for (auto _ : state)
        for (const auto& name : order)
            benchmark::DoNotOptimize(arc.Find(name));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(order.size()));
}

void BM_ArcFindStoredOrder(benchmark::State& state)
{
    FindAll(state, Files().names);
}
BENCHMARK(BM_ArcFindStoredOrder);

void BM_ArcFindRandomOrder(benchmark::State& state)
{
    std::vector<std::string> order = Files().names;
    std::shuffle(order.begin(), order.end(), std::mt19937(12345));
    FindAll(state, order);
}
BENCHMARK(BM_ArcFindRandomOrder);

// A name that is not there walks the index four times.
void BM_ArcFindMissing(benchmark::State& state)
{
    FindAll(state, {"bg9999.bmp"});
}
BENCHMARK(BM_ArcFindMissing);

void BM_ArcReadEntry(benchmark::State& state)
{
    zav::platform::CArc arc;
    if (arc.Open(Files().bigPath) != 1) {
        state.SkipWithError("archive did not open");
        return;
    }
    std::vector<uint8_t> buffer(kBigEntry);
    for (auto _ : state)
        benchmark::DoNotOptimize(arc.ReadEntry("big.ogg", buffer));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kBigEntry));
}
BENCHMARK(BM_ArcReadEntry)->Unit(benchmark::kMillisecond);

// The same entry through its region: one positioned read of the whole range.
void BM_ArcRegionReadAll(benchmark::State& state)
{
    zav::platform::CArc arc;
    const auto region = arc.Open(Files().bigPath) == 1 ? arc.SeekEntry("big.ogg") : std::nullopt;
    if (!region) {
        state.SkipWithError("entry not found");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(region->ReadAll());
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kBigEntry));
}
BENCHMARK(BM_ArcRegionReadAll)->Unit(benchmark::kMillisecond);

// The same bytes as a loose file, read whole.
void BM_LooseReadFile(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(zav::platform::ReadFile(Files().loosePath));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kBigEntry));
}
BENCHMARK(BM_LooseReadFile)->Unit(benchmark::kMillisecond);

} // namespace
