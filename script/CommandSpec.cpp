/*
 * Holds the table of script commands and finds a row by its name. Each row ties a command's number
 * and name to flags describing its behaviour and, where an argument names a file, to the slot and
 * kind of that file. A check at compile time keeps the numbers ascending and the names unique, so
 * a badly placed row stops the build. Both access functions hand out the static table itself,
 * which stays valid for the whole run and is not owned by the caller.
 */
#include "script/CommandSpec.h"

#include <algorithm>

namespace zav::script {

namespace {

// The first value is the argument's slot, counted from 0, so kPictureAt1 marks the second
// argument, as chon uses it. In the longer rows further down, the third value is the slot of the
// sub-command and the fourth the sub-command for which the row holds. One sub-command may match
// several rows: 9 of wnd names pictures in slots 2 and 6.
constexpr AssetArgument kPictureAt0[] = {{0, AssetKind::Picture}};
constexpr AssetArgument kPictureAt1[] = {{1, AssetKind::Picture}};
constexpr AssetArgument kMusicAt0[] = {{0, AssetKind::Music}};
constexpr AssetArgument kAmbienceAt0[] = {{0, AssetKind::Ambience}};
constexpr AssetArgument kEffectAt0[] = {{0, AssetKind::Effect}};
constexpr AssetArgument kVoiceAt0[] = {{0, AssetKind::Voice}};
constexpr AssetArgument kMovieAt0[] = {{0, AssetKind::Movie}};
constexpr AssetArgument kAviAt0[] = {{0, AssetKind::Avi}};
// wnd's sub-command is its second argument: 6-9 name the frame pictures,
// 9 a second one too.
constexpr AssetArgument kWndPictures[] = {
    {2, AssetKind::Picture, 1, 6}, {2, AssetKind::Picture, 1, 7}, {2, AssetKind::Picture, 1, 8},
    {2, AssetKind::Picture, 1, 9}, {6, AssetKind::Picture, 1, 9},
};
// wbl's sub-command is its first argument.
constexpr AssetArgument kWblPictures[] = {{1, AssetKind::Picture, 0, 6}, {1, AssetKind::Picture, 0, 9}};

// A new command goes in at the place its number demands, not at the end. The numbers have gaps, so
// a number is no index into this table: title is 0x80 but stands at index 17. Flags combine with a
// bitwise or, as for ef, which is both a transition and a wait. A row without a fourth value
// declares no file argument.
constexpr CommandSpec kSpecs[] = {
    {0x00, "nop", kCommandNoOp},
    {0x01, "debug", 0},
    {0x02, "def", 0},
    {0x03, "var", 0},
    {0x04, "array", 0},
    {0x05, "que", 0},
    {0x06, "stack", 0},
    {0x07, "pool", 0},
    {0x08, "enque", 0},
    {0x09, "deque", 0},
    {0x0A, "push", 0},
    {0x0B, "pop", 0},
    {0x0C, "pick", kCommandNoOp},
    {0x0D, "insp", kCommandNoOp},
    {0x0E, "delp", kCommandNoOp},
    {0x0F, "swap", kCommandNoOp},
    {0x10, "global", 0},
    {0x80, "title", 0},
    {0x81, "memo", 0},
    {0x82, "menu", kCommandNoOp},
    {0x83, "snap", kCommandNoOp},
    {0x84, "mode", 0},
    {0x85, "set", kCommandNoOp},
    {0x86, "layer", kCommandNoOp},
    {0x87, "msg", kCommandNoOp},
    {0x88, "exit", kCommandEndsStory},
    {0x89, "pause", kCommandWaits},
    {0x8A, "wait", kCommandWaits},
    {0x8B, "call", kCommandNoOp},
    {0x8C, "ret", kCommandNoOp},
    {0x8D, "backtitle", 0},
    {0x8E, "float", 0},
    {0x8F, "fnt", 0},
    {0x90, "save", kCommandNoOp},
    {0x91, "load", kCommandNoOp},
    {0x92, "saveenable", 0},
    {0x93, "savedisable", 0},
    {0x94, "loadenable", 0},
    {0x95, "loaddisable", 0},
    {0x96, "skipenable", 0},
    {0x97, "skipdisable", 0},
    {0x98, "max", 0},
    {0x99, "min", 0},
    {0x9A, "num", 0},
    {0x9B, "str", 0},
    {0x9C, "rand", 0},
    {0x9D, "clrbacklog", 0},
    {0x9F, "wbl", 0, kWblPictures},
    {0xA0, "wnd", 0, kWndPictures},
    {0xA1, "btn", 0},
    {0xA2, "spr", 0},
    {0xA3, "ch", 0},
    {0xA4, "bg", 0},
    {0xA5, "anm", kCommandNoOp},
    {0xA6, "ss", kCommandNoOp},
    {0xA7, "gg", 0},
    {0xA8, "bgm", kCommandNoOp},
    {0xA9, "env", kCommandNoOp},
    {0xAA, "se", kCommandNoOp},
    {0xAB, "cv", 0},
    {0xB0, "bgmon", 0, kMusicAt0},
    {0xB1, "bgmoff", 0},
    {0xB2, "envon", 0, kAmbienceAt0},
    {0xB3, "envoff", 0},
    {0xB4, "seon", 0, kEffectAt0},
    {0xB5, "seoff", 0},
    {0xB6, "cvon", 0, kVoiceAt0},
    {0xB7, "cvoff", 0},
    {0xB8, "avi", 0, kAviAt0},
    {0xB9, "movie", 0, kMovieAt0},
    {0xC0, "cls", 0},
    {0xC1, "print", kCommandNoOp},
    {0xC2, "slct", kCommandNoOp},
    {0xC3, "fill", kCommandChangesPicture},
    {0xC4, "mono", kCommandChangesPicture},
    {0xC5, "ofs", kCommandNoOp},
    {0xC6, "scroll", kCommandNoOp},
    {0xC7, "move", kCommandNoOp},
    {0xC8, "ef", kCommandTransition | kCommandWaits},
    {0xC9, "efex", 0},
    {0xCA, "bout", kCommandTransition | kCommandWaits},
    {0xCB, "bin", kCommandTransition | kCommandWaits},
    {0xCC, "wout", kCommandTransition | kCommandWaits},
    {0xCD, "win", kCommandTransition | kCommandWaits},
    {0xCF, "ud", kCommandTransition | kCommandWaits},
    {0xD0, "udwait", kCommandNoOp},
    {0xD1, "readal", 0},
    {0xE0, "wndon", kCommandWaits},
    {0xE1, "wndoff", kCommandWaits},
    {0xE2, "chon", kCommandChangesPicture, kPictureAt1},
    {0xE3, "choff", kCommandChangesPicture},
    {0xE4, "bgon", kCommandChangesPicture, kPictureAt0},
    {0xE5, "bgoff", kCommandChangesPicture},
    {0xE6, "cgon", kCommandChangesPicture, kPictureAt0},
    {0xE7, "cgoff", kCommandChangesPicture},
    {0xE8, "ssset", kCommandNoOp},
    {0xE9, "ssreset", kCommandNoOp},
    {0xEA, "sson", kCommandNoOp},
    {0xEB, "ssoff", kCommandNoOp},
    {0xEC, "anmon", kCommandNoOp},
    {0xED, "anmoff", kCommandNoOp},
    {0xEE, "anmenable", kCommandNoOp},
    {0xEF, "anmdisable", kCommandNoOp},
    {0xF0, "anmnum", 0},
    {0xF1, "btnset", 0},
    {0xF2, "btnreset", 0},
    {0xF3, "btnon", 0},
    {0xF4, "btnoff", 0},
    {0xF5, "btnenable", 0},
    {0xF6, "btndisable", 0},
    {0xF7, "rbtn", 0},
    {0xF8, "ggon", 0},
    {0xF9, "ggoff", 0},
    {0xFA, "raster", 0},
    {0xFB, "bmp", 0, kPictureAt0},
    {0xFC, "fall", 0},
    {0xFD, "filter", 0},
};

// Evaluated only by the assertion below, so comparing each name with all earlier ones costs
// nothing at run time.
constexpr bool AscendingAndNamedOnce()
{
    for (size_t i = 0; i < std::size(kSpecs); ++i) {
        // Numbers run from 0 to 254. An empty name and "dummy" are refused as well, so
        // FindCommandSpec returns null for both.
        if (kSpecs[i].number < 0 || kSpecs[i].number >= 255 || kSpecs[i].name.empty() || kSpecs[i].name == "dummy")
            return false;
        // Equal numbers fail here too, so comparing neighbours is enough to prove every number
        // unique.
        if (i > 0 && kSpecs[i].number <= kSpecs[i - 1].number)
            return false;
        // The rows are not sorted by name, so two equal names could stand far apart and each
        // earlier row has to be looked at.
        for (size_t j = 0; j < i; ++j)
            if (kSpecs[j].name == kSpecs[i].name)
                return false;
    }
    return true;
}
// The message does not mention it, but a row named "dummy" also ends up here.
static_assert(AscendingAndNamedOnce(), "command rows go by ascending number, below 255, each name once");

} // namespace

std::span<const CommandSpec> CommandSpecs() { return kSpecs; }

// The search is linear because the order of the rows follows the numbers, not the names. Names
// must match exactly, case included: "bgon" is found, "BGON" gives null, as does any unknown name.
const CommandSpec* FindCommandSpec(std::string_view name)
{
    const auto it = std::find_if(std::begin(kSpecs), std::end(kSpecs),
                                 [name](const CommandSpec& spec) { return spec.name == name; });
    return it == std::end(kSpecs) ? nullptr : &*it;
}

} // namespace zav::script
