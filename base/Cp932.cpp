/*
 * Converts text between CP932, UTF-8 and UTF-32 through three shared iconv descriptors, each
 * opened on first use and guarded by its own mutex. The lenient functions ignore the converter's
 * verdict and keep the patched text, while the strict ones act on it. Converting a source builds
 * on the strict path: it tries a whole line first and goes character by character when that fails.
 * Cutting and UTF-8 detection work on the raw bytes without iconv.
 */
#include "base/Cp932.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <vector>

namespace zav::cp932 {

namespace {

// iconv descriptors are not thread-safe; one converter per direction, locked.
class Converter {
public:
    Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~Converter()
    {
        if (m_cd != reinterpret_cast<iconv_t>(-1))
            iconv_close(m_cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts `in`; invalid input is replaced (lenient) or reported (strict).
    bool Convert(std::string_view in, std::string& out, bool strict, std::string_view replacement)
    {
        std::lock_guard lock(m_mutex);
        out.clear();
        if (m_cd == reinterpret_cast<iconv_t>(-1))
            return false;
        // The descriptor keeps its conversion state between calls, so it is reset here in case an
        // earlier call stopped partway through its input.
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char* src = const_cast<char*>(in.data());
        size_t srcLeft = in.size();
        // Four bytes per input byte covers the widest growth, one CP932 byte becoming one UTF-32
        // unit.
        std::vector<char> buffer(in.size() * 4 + 16);
        bool clean = true;
        while (srcLeft > 0) {
            char* dst = buffer.data();
            size_t dstLeft = buffer.size();
            const size_t rc = iconv(m_cd, &src, &srcLeft, &dst, &dstLeft);
            // iconv stores what it converted before it stopped, so the output is kept before the
            // error is looked at.
            out.append(buffer.data(), buffer.size() - dstLeft);
            if (rc != static_cast<size_t>(-1))
                continue;
            if (errno == E2BIG)
                continue;
            // EILSEQ or EINVAL: skip one input byte.
            clean = false;
            // `out` still holds the text converted before the bad byte, so strict callers may use
            // it only when the result is true.
            if (strict)
                return false;
            out.append(replacement);
            ++src;
            --srcLeft;
            iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        }
        return clean;
    }

private:
    iconv_t m_cd;
    std::mutex m_mutex;
};

Converter& ToUtf8Converter()
{
    static Converter c("UTF-8", "CP932");
    return c;
}

Converter& FromUtf8Converter()
{
    static Converter c("CP932", "UTF-8");
    return c;
}

Converter& ToUtf32Converter()
{
    // The byte order is named so that no byte-order mark is written and CodeToUnicode can assemble
    // the bytes by hand.
    static Converter c("UTF-32LE", "CP932");
    return c;
}

} // namespace

std::string_view CutAtBoundary(std::string_view text, size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return text;
    // Walks from the start because a trail byte can have a lead byte's value. With "A" 0x81 0x48
    // and maxBytes 2, pos stops at 1 and only "A" is kept.
    size_t pos = 0;
    while (pos < maxBytes) {
        const size_t len = CharLength(text, pos);
        if (pos + len > maxBytes)
            break;
        pos += len;
    }
    return text.substr(0, pos);
}

std::string ToUtf8(std::string_view cp932Text)
{
    std::string out;
    ToUtf8Converter().Convert(cp932Text, out, false, "?");
    return out;
}

std::string FromUtf8(std::string_view utf8Text)
{
    std::string out;
    FromUtf8Converter().Convert(utf8Text, out, false, "?");
    return out;
}

bool TryFromUtf8(std::string_view utf8Text, std::string& out)
{
    return FromUtf8Converter().Convert(utf8Text, out, true, "");
}

bool StartsWithUtf8Mark(std::span<const uint8_t> text)
{
    return text.size() >= kUtf8Mark.size() &&
           std::equal(kUtf8Mark.begin(), kUtf8Mark.end(), text.begin(),
                      [](char mark, uint8_t byte) { return static_cast<uint8_t>(mark) == byte; });
}

namespace {

// Length of the UTF-8 sequence starting at `pos`; 0 when it is not one.
size_t Utf8SequenceLength(std::string_view text, size_t pos)
{
    const auto c = static_cast<uint8_t>(text[pos]);
    size_t length = 0;
    if (c < 0x80)
        return 1;
    // 0xC0 and 0xC1 could only begin overlong forms and bytes above 0xF4 lie past U+10FFFF, so
    // they leave length 0, as continuation bytes do.
    if (c >= 0xC2 && c <= 0xDF)
        length = 2;
    else if (c >= 0xE0 && c <= 0xEF)
        length = 3;
    else if (c >= 0xF0 && c <= 0xF4)
        length = 4;
    if (length == 0 || pos + length > text.size())
        return 0;
    for (size_t k = 1; k < length; ++k)
        if ((static_cast<uint8_t>(text[pos + k]) & 0xC0) != 0x80)
            return 0;
    return length;
}

// One line that does not convert as a whole, character by character.
void ConvertLineByCharacter(std::string_view line, int32_t lineNumber, std::string& out,
                            std::vector<Unconvertible>& missing)
{
    constexpr std::string_view kStandIn = "\x81\x48"; // "？"
    std::string converted;
    int32_t column = 1;
    for (size_t pos = 0; pos < line.size(); ++column) {
        const size_t length = Utf8SequenceLength(line, pos);
        // A stray byte is taken as one character, so both pos and column move on: in "a" 0xFF "b"
        // the bad byte is reported at column 2 with an empty character.
        const std::string_view character = line.substr(pos, std::max<size_t>(length, 1));
        if (length > 0 && TryFromUtf8(character, converted)) {
            out += converted;
        } else {
            out += kStandIn;
            missing.push_back({lineNumber, column, length > 0 ? std::string(character) : std::string()});
        }
        pos += character.size();
    }
}

} // namespace

std::string FromUtf8Source(std::string_view utf8Text, std::vector<Unconvertible>& missing)
{
    std::string out;
    out.reserve(utf8Text.size());
    std::string converted;
    int32_t lineNumber = 1;
    for (size_t start = 0; start < utf8Text.size(); ++lineNumber) {
        const size_t end = utf8Text.find('\n', start);
        const size_t next = end == std::string_view::npos ? utf8Text.size() : end + 1;
        const std::string_view line = utf8Text.substr(start, next - start);
        // A failed attempt leaves a partial line in `converted`, which is dropped; the line is
        // then redone from its start to find the column of each bad character.
        if (TryFromUtf8(line, converted))
            out += converted;
        else
            ConvertLineByCharacter(line, lineNumber, out, missing);
        start = next;
    }
    return out;
}

char32_t CodeToUnicode(uint16_t code)
{
    char bytes[2];
    size_t len = 0;
    if (code > 0xFF)
        bytes[len++] = static_cast<char>(code >> 8);
    bytes[len++] = static_cast<char>(code & 0xFF);
    std::string out;
    if (!ToUtf32Converter().Convert(std::string_view(bytes, len), out, true, "") || out.size() < 4)
        return 0;
    const auto* u = reinterpret_cast<const unsigned char*>(out.data());
    // Code 0x8148 goes in as bytes 81 48, comes back as 1F FF 00 00 and gives 0xFF1F.
    return static_cast<char32_t>(u[0] | (u[1] << 8) | (u[2] << 16) | (u[3] << 24));
}

bool LooksLikeUtf8(std::span<const uint8_t> text)
{
    bool japanese = false;
    for (size_t i = 0; i < text.size();) {
        const uint8_t c = text[i];
        size_t length = 1;
        if (c >= 0xC2 && c <= 0xDF)
            length = 2;
        else if (c >= 0xE0 && c <= 0xEF)
            length = 3;
        else if (c >= 0xF0 && c <= 0xF4)
            length = 4;
        else if (c >= 0x80)
            return false;
        if (i + length > text.size())
            return false;
        for (size_t k = 1; k < length; ++k)
            if ((text[i + k] & 0xC0) != 0x80)
                return false;
        // Two- and four-byte sequences are accepted but prove nothing, so pure ASCII and empty
        // input give false.
        japanese = japanese || length == 3;
        i += length;
    }
    return japanese;
}

} // namespace zav::cp932
