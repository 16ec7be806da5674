// Runs independent pieces of work on a few threads, for the tools that draw
// or write many files at once.
#pragma once

#include <algorithm>
#include <thread>
#include <vector>

namespace zav::tools {

// Calls `work` on up to eight threads at once (this one among them) and
// returns when every call has returned; `work` takes its own pieces from a
// shared counter until none are left.
template <class Work>
void RunOnThreads(Work& work)
{
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t)
        pool.emplace_back([&work] { work(); });
    work();
    for (std::thread& thread : pool)
        thread.join();
}

} // namespace zav::tools
