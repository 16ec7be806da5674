// A shared library opened while the program runs, for a feature few games
// use: its code and the libraries it needs are loaded only then, not at
// every start.
#pragma once

#include <string>

namespace zav::platform {

class SharedLibrary {
public:
    // Opens the library `soname` (e.g. "libavcodec.so.59"); Opened() tells
    // whether it was found. Its symbols stay private to this opening.
    explicit SharedLibrary(const std::string& soname);
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    bool Opened() const { return m_handle != nullptr; }
    // The address of the function or object `name`; null when the library
    // is not open or has no such symbol.
    void* Symbol(const char* name) const;

private:
    void* m_handle = nullptr;
};

} // namespace zav::platform
