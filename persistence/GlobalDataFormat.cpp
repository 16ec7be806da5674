/*
 * Turns the list of global variables into bytes and back. The encoder writes the records one after
 * another without a count, so the decoder finds its way by the length of each name and the kind
 * that follows it, and stops at the end tag. Both take the size of the name field from
 * NameFieldSize and must agree on which kinds carry a value, or the records after a mismatch would
 * be read from the wrong place.
 */
#include "persistence/GlobalDataFormat.h"

#include "base/ImageReader.h"
#include "base/ImageWriter.h"

#include <limits>

namespace zav::persistence {

namespace {

constexpr uint32_t kEndTag = TagWord("RF");

// Bytes of the name field of a name of n bytes (one word more than needed
// when n+1 is a multiple of 4, as the file has always laid it out).
size_t NameFieldSize(size_t n)
{
    // A name of 2 bytes gets 4, one of 3 bytes gets 8: 8 / 4 = 2 words, though name and zero fill
    // only one.
    return 4 * ((n + 5) / 4);
}

} // namespace

std::vector<uint8_t> EncodeGlobalData(const script::SymbolList& globals)
{
    ImageWriter out;
    for (const script::SymbolEntry& entry : globals) {
        const std::string_view name = entry.Name();
        for (const char c : name)
            out.Byte(static_cast<uint8_t>(static_cast<uint8_t>(c) - kGlobalNameShift));
        // The zero is shifted too and becomes 0xE1, the byte the decoder looks for; the padding
        // after it stays plain zeros.
        out.Byte(static_cast<uint8_t>(0 - kGlobalNameShift));
        out.Zeros(NameFieldSize(name.size()) - name.size() - 1);
        out.Int(static_cast<int8_t>(entry.Kind()));
        switch (entry.Kind()) {
        case script::SymbolKind::Integer: out.Int(entry.Int()); break;
        case script::SymbolKind::Real: out.Real(entry.Real()); break;
        case script::SymbolKind::String: out.PaddedString(entry.Text()); break;
        default: break;
        }
    }
    out.Word(kEndTag);
    return std::move(out.Image());
}

bool DecodeGlobalData(std::span<const uint8_t> image, script::SymbolList& globals)
{
    ImageReader in(image);
    const uint8_t encodedZero = static_cast<uint8_t>(0 - kGlobalNameShift);
    for (;;) {
        if (!in.Has(4))
            return false;
        if (in.PeekWord() == kEndTag)
            return true;
        const std::span<const uint8_t> rest = image.subspan(in.Position());
        std::string name;
        size_t n = 0;
        while (n < rest.size() && rest[n] != encodedZero) {
            // A name of exactly kSymbolNameMax bytes passes, as its encoded zero ends the loop
            // before this test.
            if (n == script::kSymbolNameMax)
                return false;
            name.push_back(static_cast<char>(rest[n] + kGlobalNameShift));
            ++n;
        }
        if (n == rest.size())
            return false;
        if (!in.Skip(NameFieldSize(n)) || !in.Has(4))
            return false;
        const auto kind = static_cast<script::SymbolKind>(static_cast<char>(in.Word() & 0xFF));
        switch (kind) {
        case script::SymbolKind::Integer:
        case script::SymbolKind::Real:
            if (!in.Has(4))
                return false;
            if (kind == script::SymbolKind::Integer)
                globals.AddInt(name, in.Int());
            else
                globals.AddReal(name, in.Real());
            break;
        case script::SymbolKind::String: {
            std::optional<std::string> text = in.PaddedString(std::numeric_limits<size_t>::max() - 1);
            if (!text)
                return false;
            globals.AddText(name, *text);
            break;
        }
        default: break;
        }
    }
}

} // namespace zav::persistence
