#include "persistence/ReadFlagFormat.h"

#include "base/ImageReader.h"
#include "base/ImageWriter.h"

namespace zav::persistence {

std::vector<uint8_t> EncodeReadFlags(const script::SymbolList& records)
{
    ImageWriter out;
    for (const script::SymbolEntry& entry : records) {
        out.PaddedString(entry.Name());
        out.Int('%');
        out.Int(entry.Int());
    }
    out.Word(0);
    return std::move(out.Image());
}

bool DecodeReadFlags(std::span<const uint8_t> image, script::SymbolList& records)
{
    if (image.empty())
        return true;
    ImageReader in(image);
    for (;;) {
        if (!in.Has(4))
            return false;
        if (in.PeekWord() == 0)
            return true;
        // An empty key cannot be written (its padding reads as the end mark),
        // so only a damaged file holds one.
        std::optional<std::string> key = in.PaddedString(script::kSymbolNameMax);
        if (!key || key->empty() || !in.Has(8))
            return false;
        in.Word();
        records.AddInt(*key, in.Int());
    }
}

} // namespace zav::persistence
