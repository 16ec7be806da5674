/*
 * Decodes floats, padded strings and fixed name fields on top of ByteReader, which holds the
 * position and the failure state that the calls share.
 */
#include "base/ImageReader.h"

#include "base/Cp932.h"

#include <algorithm>
#include <cstring>

namespace zav {

float ImageReader::Real()
{
    const uint32_t bits = m_reader.U32();
    float v = 0.0f;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

uint32_t ImageReader::PeekWord() const
{
    // Reading from a copy leaves the real reader's position and state untouched.
    ByteReader copy = m_reader;
    return copy.Has(4) ? copy.U32() : 0;
}

std::optional<std::string> ImageReader::PaddedString(size_t maxLength)
{
    const std::span<const uint8_t> rest = m_reader.Rest();
    if (!m_reader.Ok())
        return std::nullopt;
    // One byte beyond maxLength is searched, since the zero may follow a string of full length.
    const size_t window = std::min(rest.size(), maxLength + 1);
    const auto zero = std::find(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(window), 0);
    if (zero == rest.begin() + static_cast<std::ptrdiff_t>(window)) {
        Fail();
        return std::nullopt;
    }
    const size_t length = static_cast<size_t>(zero - rest.begin());
    std::string text(reinterpret_cast<const char*>(rest.data()), length);
    // The zero is part of the padded size: length 3 takes 4 bytes, length 4 takes 8.
    if (!m_reader.Skip((length / 4 + 1) * 4))
        return std::nullopt;
    return text;
}

std::string ImageReader::NameField(size_t size)
{
    const std::span<const uint8_t> field = m_reader.Bytes(size);
    if (field.empty())
        return {};
    const std::string_view bytes(reinterpret_cast<const char*>(field.data()), field.size());
    const size_t zero = bytes.find('\0');
    if (zero != std::string_view::npos)
        return std::string(bytes.substr(0, zero));
    return std::string(cp932::CutAtBoundary(bytes, size - 1));
}

} // namespace zav
