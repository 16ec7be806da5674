// Reads a persistent file's image through the bounds-checked reader: words,
// padded strings and fixed name fields. Nothing is read outside the image; a
// string without its zero, or longer than its limit, fails the reader.
#pragma once

#include "base/ByteReader.h"

#include <cstdint>
#include <optional>
#include <string>

namespace zav {

class ImageReader {
public:
    explicit ImageReader(std::span<const uint8_t> image) : m_reader(image) {}

    bool Ok() const { return m_reader.Ok(); }
    bool AtEnd() const { return m_reader.AtEnd(); }
    size_t Position() const { return m_reader.Position(); }
    size_t Remaining() const { return m_reader.Remaining(); }
    bool Has(size_t bytes) const { return m_reader.Has(bytes); }

    uint32_t Word() { return m_reader.U32(); }
    int32_t Int() { return m_reader.I32(); }
    float Real();
    // The next word without moving on (0 when there is none).
    uint32_t PeekWord() const;
    // A zero-terminated string padded to a word boundary, of at most
    // `maxLength` bytes before its zero; nullopt (and the reader failed)
    // otherwise.
    std::optional<std::string> PaddedString(size_t maxLength);
    // A field of `size` bytes: its text up to the first zero. A field with
    // no zero keeps its first size-1 bytes, cut on a character boundary.
    std::string NameField(size_t size);
    bool Skip(size_t bytes) { return m_reader.Skip(bytes); }
    bool Seek(size_t position) { return m_reader.Seek(position); }

    // Marks the image as damaged from here on.
    void Fail() { m_reader.Seek(m_reader.Size() + 1); }

private:
    ByteReader m_reader;
};

} // namespace zav
