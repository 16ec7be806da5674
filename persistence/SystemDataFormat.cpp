/*
 * Turns the settings into the file's fixed-size image and back. Both directions walk the same
 * field tables around the font name, whose padded length shifts what follows it; only the
 * read-aloud word has a fixed offset.
 */
#include "persistence/SystemDataFormat.h"

#include "base/Cp932.h"
#include "base/ImageReader.h"
#include "base/ImageWriter.h"

#include <algorithm>

namespace zav::persistence {

std::vector<uint8_t> EncodeSystemData(const SystemSettings& settings)
{
    ImageWriter out;
    for (const SettingsField& field : FieldsBeforeFont())
        out.Int(field.get(settings));
    const std::string_view face = settings.text.fontFace;
    out.PaddedString(cp932::CutAtBoundary(face.substr(0, face.find('\0')), kFontFaceMax));
    for (const SettingsField& field : FieldsAfterFont())
        out.Int(field.get(settings));
    for (const int32_t v : settings.voiceClassAttenuation)
        out.Int(v);
    for (const int32_t v : settings.voiceClassEnabled)
        out.Int(v);
    // A 31-byte name takes 32 bytes with its zero, so the fields end at 44 + 32 + 52 + 1024 = 1152
    // and 136 zero bytes follow.
    out.Zeros(kReadAloudOffset - out.Size());
    out.Int(settings.advance.readAloud ? 1 : 0);
    return std::move(out.Image());
}

bool DecodeSystemData(std::span<const uint8_t> image, SystemSettings& settings)
{
    ImageReader in(image.first(std::min(image.size(), kSystemDataSize)));
    const auto readFields = [&](std::span<const SettingsField> fields) {
        for (const SettingsField& field : fields) {
            if (!in.Has(4))
                return false;
            field.set(settings, in.Int());
        }
        return true;
    };
    bool complete = readFields(FieldsBeforeFont());
    if (complete) {
        if (std::optional<std::string> face = in.PaddedString(kFontFaceMax))
            settings.text.fontFace = std::move(*face);
        else
            complete = false;
    }
    complete = complete && readFields(FieldsAfterFont());
    for (auto* table : {&settings.voiceClassAttenuation, &settings.voiceClassEnabled}) {
        for (int32_t& v : *table) {
            // The break leaves one table only; the cleared flag then stops the second table at its
            // first entry.
            if (!complete || !in.Has(4)) {
                complete = false;
                break;
            }
            v = in.Int();
        }
    }
    // Files written before read-aloud existed hold zero there: off.
    if (image.size() >= kSystemDataSize) {
        // Read by offset, not from where `in` stands, so it is found even when an earlier field
        // failed.
        ImageReader tail(image.subspan(kReadAloudOffset, 4));
        settings.advance.readAloud = tail.Int() == 1;
    }
    // Runs for an incomplete image too, since the fields read before the gap may be out of range.
    ClampSettings(settings);
    return complete;
}

} // namespace zav::persistence
