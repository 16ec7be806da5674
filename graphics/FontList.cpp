/*
 * Lists the installed outline fonts that cover Japanese, using fontconfig, and turns a face name
 * into a font file. Enumerate loads a configuration, and ListJapaneseFaces queries it and passes
 * each result to MakeCandidate, which filters it and converts its names to CP932, the encoding in
 * which lookups compare. If no face qualifies, FallbackFace picks a substitute. FindFont and
 * Resolve only read the stored result, so Enumerate has to run first, and running it again
 * invalidates pointers that Resolve returned.
 */
#include "graphics/FontList.h"

#include "base/Cp932.h"
#include "platform/Platform.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace zav {

namespace {

// Takes the destroy function as a template argument, so each fontconfig handle is freed by its
// matching call on every return path.
template <auto Destroy>
struct FcDeleter {
    template <typename T>
    void operator()(T* p) const
    {
        if (p)
            Destroy(p);
    }
};
using ConfigPtr = std::unique_ptr<FcConfig, FcDeleter<FcConfigDestroy>>;
using PatternPtr = std::unique_ptr<FcPattern, FcDeleter<FcPatternDestroy>>;
using FontSetPtr = std::unique_ptr<FcFontSet, FcDeleter<FcFontSetDestroy>>;
using ObjectSetPtr = std::unique_ptr<FcObjectSet, FcDeleter<FcObjectSetDestroy>>;
using LangSetPtr = std::unique_ptr<FcLangSet, FcDeleter<FcLangSetDestroy>>;

// Windows face names that settings and screens use, and the installed
// families that stand for them.
struct FaceAlias {
    const char* windowsName; // UTF-8
    const char* family;
};
constexpr FaceAlias kFaceAliases[] = {
    {"ＭＳ ゴシック", "IPAGothic"},
    {"ＭＳ 明朝", "IPAMincho"},
};

constexpr const char* kMeiryo = "メイリオ";

ConfigPtr LoadConfig(const std::string& configFile)
{
    // Without a file of its own, the list comes from fontconfig's default configuration and the
    // fonts it names.
    if (configFile.empty())
        return ConfigPtr(FcInitLoadConfigAndFonts());
    ConfigPtr config(FcConfigCreate());
    if (!config)
        return nullptr;
    // FcTrue makes a missing or unreadable file an error. Parsing only records the font
    // directories; FcConfigBuildFonts scans them, and without it the font list would be empty.
    if (!FcConfigParseAndLoad(config.get(), reinterpret_cast<const FcChar8*>(configFile.c_str()), FcTrue) ||
        !FcConfigBuildFonts(config.get()))
        return nullptr;
    return config;
}

std::vector<std::string> Families(FcPattern* font)
{
    std::vector<std::string> out;
    FcChar8* value = nullptr;
    // A font may carry several family names, often one per language; the loop ends at the first
    // index that has none.
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &value) == FcResultMatch; ++i)
        out.emplace_back(reinterpret_cast<const char*>(value));
    return out;
}

// The family name in Japanese when the face has one, else its first name.
std::string DisplayFamily(FcPattern* font, const std::vector<std::string>& families)
{
    FcChar8* lang = nullptr;
    // Family names and their languages are parallel lists, so language i describes families[i].
    // The fallback to front() needs a non-empty list, which MakeCandidate checks beforehand.
    for (int i = 0; i < static_cast<int>(families.size()); ++i)
        if (FcPatternGetString(font, FC_FAMILYLANG, i, &lang) == FcResultMatch &&
            std::string_view(reinterpret_cast<const char*>(lang)) == "ja")
            return families[static_cast<size_t>(i)];
    return families.front();
}

bool IsListable(FcPattern* font, const std::vector<std::string>& families)
{
    // The preset value remains when the font has no spacing entry, so such a font counts as
    // proportional.
    int spacing = FC_PROPORTIONAL;
    FcPatternGetInteger(font, FC_SPACING, 0, &spacing);
    if (spacing == FC_MONO || spacing == FC_DUAL || spacing == FC_CHARCELL)
        return true;
    // Meiryo is proportional and would fail the pitch test, so it is let in by name.
    return std::find(families.begin(), families.end(), kMeiryo) != families.end();
}

// How far a face is from the regular upright style; the closest face of a
// family is the one listed.
int StyleDistance(FcPattern* font)
{
    int weight = FC_WEIGHT_REGULAR;
    int slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(font, FC_SLANT, 0, &slant);
    // The slant penalty outweighs any weight difference: an upright bold face scores 200 - 80 =
    // 120, a regular italic 1000, so the bold one is listed.
    return std::abs(weight - FC_WEIGHT_REGULAR) + (slant == FC_SLANT_ROMAN ? 0 : 1000);
}

struct Candidate {
    FontFace face;
    int distance = 0;
};

// On false, out may be partly filled, so the caller has to discard it. Aliases are appended, which
// is why each call needs a fresh Candidate.
bool MakeCandidate(FcPattern* font, Candidate& out)
{
    const std::vector<std::string> families = Families(font);
    FcChar8* file = nullptr;
    if (families.empty() || FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch)
        return false;
    if (!IsListable(font, families))
        return false;
    // A name that CP932 cannot express could not be matched by a lookup, so the face is dropped. A
    // leading '@' marks the vertical-writing variant of a face on Windows.
    if (!cp932::TryFromUtf8(DisplayFamily(font, families), out.face.name) || out.face.name.empty() ||
        out.face.name.front() == '@')
        return false;
    out.face.file = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(font, FC_INDEX, 0, &out.face.index);
    std::string alias;
    // The font's other family names become aliases, so a face listed under its Japanese name is
    // also found by its English one.
    for (const std::string& family : families)
        if (cp932::TryFromUtf8(family, alias) && alias != out.face.name)
            out.face.aliases.push_back(alias);
    // Adds the Windows name a family stands for, so a request for ＭＳ ゴシック finds IPAGothic.
    for (const FaceAlias& known : kFaceAliases)
        if (std::find(families.begin(), families.end(), known.family) != families.end())
            out.face.aliases.push_back(cp932::FromUtf8(known.windowsName));
    out.distance = StyleDistance(font);
    return true;
}

std::vector<FontFace> ListJapaneseFaces(FcConfig* config)
{
    PatternPtr pattern(FcPatternCreate());
    LangSetPtr langs(FcLangSetCreate());
    FcLangSetAdd(langs.get(), reinterpret_cast<const FcChar8*>("ja"));
    FcPatternAddLangSet(pattern.get(), FC_LANG, langs.get());
    FcPatternAddBool(pattern.get(), FC_OUTLINE, FcTrue);
    // The returned patterns hold only the properties named here. Any further property read by the
    // helpers above must be added, or they will silently see their preset values.
    ObjectSetPtr objects(FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, FC_FILE, FC_INDEX, FC_SPACING, FC_WEIGHT,
                                          FC_SLANT, nullptr));
    FontSetPtr fonts(FcFontList(config, pattern.get(), objects.get()));
    std::vector<Candidate> candidates;
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        Candidate candidate;
        if (!MakeCandidate(fonts->fonts[i], candidate))
            continue;
        auto same = std::find_if(candidates.begin(), candidates.end(),
                                 [&](const Candidate& c) { return c.face.name == candidate.face.name; });
        // One face is kept per name: the one closest to regular upright, and on a tie the one with
        // the smaller file path, so the scan order does not affect the choice.
        if (same == candidates.end())
            candidates.push_back(std::move(candidate));
        else if (candidate.distance < same->distance ||
                 (candidate.distance == same->distance && candidate.face.file < same->face.file))
            *same = std::move(candidate);
    }
    // A stable order, whatever order the font directories were scanned in.
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.face.name < b.face.name; });
    std::vector<FontFace> faces;
    for (Candidate& c : candidates) {
        // The limit is applied after sorting, so the faces dropped are those whose names sort
        // last.
        if (faces.size() == FontList::kMaxFonts)
            break;
        faces.push_back(std::move(c.face));
    }
    return faces;
}

// Any scalable face, for when no Japanese face is installed.
FontFace FallbackFace(FcConfig* config)
{
    FontFace face;
    PatternPtr pattern(FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif")));
    if (!pattern)
        return face;
    FcPatternAddBool(pattern.get(), FC_OUTLINE, FcTrue);
    // Fontconfig requires both substitutions before FcFontMatch; they apply the configuration's
    // rules and fill in defaults.
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(config, pattern.get(), &result));
    FcChar8* file = nullptr;
    FcBool outline = FcFalse;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch)
        return face;
    FcPatternGetBool(match.get(), FC_OUTLINE, 0, &outline);
    // In a match the outline request is only a preference, so a bitmap font can still come back
    // and is refused here. The face returned then has an empty file, which Resolve treats as no
    // font.
    if (!outline)
        return face;
    face.file = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &face.index);
    return face;
}

} // namespace

size_t FontList::Enumerate(platform::IMessageSink& messages, const std::string& configFile)
{
    m_faces.clear();
    m_fallback = {};
    // If the configuration cannot be loaded, both results stay empty and the message below is
    // shown.
    if (ConfigPtr config = LoadConfig(configFile)) {
        m_faces = ListJapaneseFaces(config.get());
        if (m_faces.empty())
            m_fallback = FallbackFace(config.get());
    }
    // The message appears even when a fallback face was found, and the returned count is then 0.
    if (m_faces.empty())
        messages.Show(kNoFontCaption, kNoFontMessage);
    return m_faces.size();
}

int FontList::FindFont(std::string_view name) const
{
    // Every face's own name is tried before any alias, so an alias of an early face cannot hide a
    // later face really called that.
    for (size_t i = 0; i < m_faces.size(); ++i)
        if (m_faces[i].name == name)
            return static_cast<int>(i);
    for (size_t i = 0; i < m_faces.size(); ++i)
        for (const std::string& alias : m_faces[i].aliases)
            if (alias == name)
                return static_cast<int>(i);
    return -1;
}

bool FontList::FontAt(size_t index, std::string& out) const
{
    if (index >= m_faces.size())
        return false;
    out = m_faces[index].name;
    return true;
}

const FontFace* FontList::Resolve(std::string_view name) const
{
    // Tries the requested name, then the default face, then the first listed face, and last the
    // fallback. The result is null only when the list is empty and no fallback was found.
    int index = FindFont(name);
    if (index < 0)
        index = FindFont(kDefaultFace);
    if (index >= 0)
        return &m_faces[static_cast<size_t>(index)];
    if (!m_faces.empty())
        return &m_faces.front();
    return m_fallback.file.empty() ? nullptr : &m_fallback;
}

} // namespace zav
