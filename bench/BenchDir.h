// A folder of this benchmark process under the temporary folder, so that
// two runs at once never share their files.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

inline std::filesystem::path BenchDir(std::string_view name)
{
    return std::filesystem::temp_directory_path() /
           ("zav-bench-" + std::string(name) + "-" + std::to_string(::getpid()));
}
