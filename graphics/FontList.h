// The installed font faces the engine can draw text with: scalable faces
// that cover Japanese and are fixed-pitch (or dual-width, as Japanese
// monospace faces are), or named "メイリオ", found through fontconfig once at
// start-up. Names are CP932, as the settings store them. The settings'
// default face "ＭＳ ゴシック" stands for IPA Gothic (and "ＭＳ 明朝" for IPA
// Mincho): those names find the IPA face wherever a face name is looked up.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zav::platform {
class IMessageSink;
}

namespace zav {

struct FontFace {
    std::string name;                 // CP932, as listed
    std::vector<std::string> aliases; // other names that find this face (CP932)
    std::string file;                 // font file path
    int index = 0;                    // face index inside the file
};

class FontList {
public:
    static constexpr size_t kMaxFonts = 4095;
    static constexpr std::string_view kDefaultFace = "\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e"; // ＭＳ ゴシック
    static constexpr std::string_view kNoFontCaption = "ZAV";
    static constexpr std::string_view kNoFontMessage =
        "日本語のフォントが見つかりません。\n文字が表示されないか、正しく表示されません。\n"
        "IPAゴシック（fonts-ipafont-gothic）などの日本語フォントをインストールしてください。";

    // Fills the list (replacing what it held). `configFile` names a
    // fontconfig configuration to use instead of the system's (tests).
    // When no Japanese face is found, shows kNoFontMessage through
    // `messages` and keeps any scalable face as a fallback so that at least
    // Latin text is drawn. Returns the number of listed faces.
    size_t Enumerate(platform::IMessageSink& messages, const std::string& configFile = {});

    size_t Count() const { return m_faces.size(); }
    // Index of the face listed under `name` or one of its aliases (exact
    // byte comparison), -1 when none.
    int FindFont(std::string_view name) const;
    // The listed name at `index`; false when index >= Count().
    bool FontAt(size_t index, std::string& out) const;
    const FontFace* FaceAt(size_t index) const { return index < m_faces.size() ? &m_faces[index] : nullptr; }

    // The face that draws text for `name`: the face found by name, else the
    // default face, else the first listed, else the fallback; null when the
    // machine has no usable face at all.
    const FontFace* Resolve(std::string_view name) const;

private:
    std::vector<FontFace> m_faces;
    FontFace m_fallback;
};

} // namespace zav
