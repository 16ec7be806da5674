// What every program of the engine answers the same way: "--help" (or
// "-h") prints the program's usage text and "--version" its name and the
// engine's version, both on standard output with exit status 0.
#pragma once

#include <optional>
#include <string_view>

namespace zav {

inline constexpr std::string_view kEngineVersion = "0.2.0";

// When an argument before a lone "--" asks for help or the version, prints
// the answer and returns the exit status; nullopt otherwise.
std::optional<int> AnswerInfoRequest(int argc, char** argv, std::string_view program, std::string_view help);

} // namespace zav
