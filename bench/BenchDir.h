// A new, empty folder of its own under the temporary folder for one
// benchmark run: every call makes another (mkdtemp), so neither two runs at
// once nor the leftovers of a run that was stopped ever share files.
#pragma once

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

inline std::filesystem::path BenchDir(std::string_view name)
{
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("zav-bench-" + std::string(name) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) {
        std::perror(("zav_bench: cannot make " + pattern).c_str());
        std::abort();
    }
    return pattern;
}
