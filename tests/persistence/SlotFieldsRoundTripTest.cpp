// Every field of a slot file, through a load into a fresh game and a save
// from it: a save of a small game is given a distinctive value in each
// field a load puts back, a new run of the engine loads it and saves again,
// and the second file equals the first field by field. A field a load
// drops, mixes up with another or puts back changed shows by its name.
//
// Fields a load does not bring back by design keep the first save's value:
// the sound effect and an ambience played once (not restarted), the
// thumbnail's hash and the comment (the slot's own). The box opacity comes back as the player's
// setting of now, and the saved wait once the load's cross-fade has ended.
// Picture names are saved as the files found, with their extension. The
// call stack, the page's texts, the play mode and a sprite's animation keep
// the first save's values too (they need a script, a page or a picture
// made for them), and are compared all the same.
#include "engine/AppBase.h"
#include "engine/GameSession.h"
#include "graphics/PictureWriter.h"
#include "persistence/SlotFormat.h"
#include "platform/headless/HeadlessBackend.h"
#include "tests/support/RunnerHarness.h"
#include "tests/support/ScenarioGame.h"
#include "tests/support/SoundFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <sstream>

namespace zav::persistence {
namespace {

using test::SolidBitmap;

// Each field of an image by name, in the file's order.
class FieldList {
public:
    void Add(const std::string& name, int64_t value) { m_fields.emplace_back(name, std::to_string(value)); }
    void Add(const std::string& name, const std::string& value) { m_fields.emplace_back(name, "\"" + value + "\""); }
    void Add(const std::string& name, const script::Value& v)
    {
        std::ostringstream text;
        text << static_cast<int>(v.kind) << ":" << v.integer << ":" << v.real << ":\"" << v.text << "\"";
        m_fields.emplace_back(name, text.str());
    }
    void Add(const std::string& name, const scene::SavedPicture& p)
    {
        Add(name + ".name", p.name);
        Add(name + ".x", p.x);
        Add(name + ".y", p.y);
        Add(name + ".lastCell", p.lastCell);
    }
    const std::vector<std::pair<std::string, std::string>>& All() const { return m_fields; }
    // The value of the field `name`; none when the image has no such field.
    std::optional<std::string> Find(const std::string& name) const
    {
        for (const auto& [n, value] : m_fields)
            if (n == name)
                return value;
        return std::nullopt;
    }

private:
    std::vector<std::pair<std::string, std::string>> m_fields;
};

std::string At(const std::string& what, size_t i)
{
    return what + "[" + std::to_string(i) + "]";
}

void AddHeader(FieldList& f, const SlotHeader& h)
{
    f.Add("memo", h.memo);
    f.Add("file", h.file);
    f.Add("label", h.label);
    f.Add("blockLabel", h.blockLabel);
    f.Add("line", h.line);
    f.Add("page.speaker", h.page.speaker);
    f.Add("page.readOffset", h.page.readOffset);
    f.Add("page.pageText", h.page.pageText);
    f.Add("page.lineText", h.page.lineText);
    f.Add("page.currentWindow", h.page.currentWindow);
    f.Add("page.textFlag", h.page.textFlag);
    f.Add("music.mode", h.sound.music.mode);
    f.Add("music.name", h.sound.music.name);
    f.Add("soundEffect.mode", h.sound.soundEffect.mode);
    f.Add("soundEffect.name", h.sound.soundEffect.name);
    f.Add("ambience.mode", h.sound.ambience.mode);
    f.Add("ambience.name", h.sound.ambience.name);
    f.Add("colourFilterMode", h.colourFilterMode);
    f.Add("playMode", h.playMode);
    f.Add("waitState", h.waitState);
    f.Add("filterVelocity.x", h.filterVelocity.x);
    f.Add("filterVelocity.y", h.filterVelocity.y);
}

void AddScript(FieldList& f, const SlotImage& image)
{
    for (size_t i = 0; i < image.stack.size(); ++i) {
        const StackFrame& s = image.stack[i];
        const std::string n = At("stack", i);
        f.Add(n + ".kind", s.kind);
        f.Add(n + ".file", s.file);
        f.Add(n + ".label", s.label);
        f.Add(n + ".line", s.line);
        f.Add(n + ".blockLabel", s.blockLabel);
    }
    for (const auto& [what, list] : {std::pair{"variable", &image.variables}, std::pair{"constant", &image.constants}}) {
        for (const SavedVariable& v : *list) {
            const std::string n = std::string(what) + " " + v.name;
            f.Add(n + ".value", v.value);
            f.Add(n + ".container", v.container);
            f.Add(n + ".kindChar", v.kindChar);
            f.Add(n + ".elementName", v.elementName);
            for (size_t e = 0; e < v.elements.size(); ++e)
                f.Add(At(n + ".elements", e), v.elements[e]);
        }
    }
    for (size_t i = 0; i < image.choices.size(); ++i) {
        const SavedChoice& c = image.choices[i];
        const std::string n = At("choice", i);
        for (const auto& [field, value] : {std::pair{".x", c.x}, {".y", c.y}, {".width", c.width}, {".height", c.height}})
            f.Add(n + field, value);
        f.Add(n + ".text", c.text);
    }
}

void AddWindows(FieldList& f, const std::vector<SavedWindow>& windows)
{
    for (size_t i = 0; i < windows.size(); ++i) {
        const SavedWindow& w = windows[i];
        const std::string n = At("window", i);
        const std::pair<const char*, int32_t> words[] = {
            {".shown", w.shown},        {".x", w.x},
            {".y", w.y},                {".width", w.width},
            {".height", w.height},      {".boxX", w.boxX},
            {".boxY", w.boxY},          {".boxWidth", w.boxWidth},
            {".boxHeight", w.boxHeight}, {".red", w.red},
            {".green", w.green},        {".blue", w.blue},
            {".opacity", w.opacity},    {".originX", w.originX},
            {".originY", w.originY},    {".lineHeight", w.layout[0]},
            {".charWidth", w.layout[1]}, {".lines", w.layout[2]},
            {".charsPerLine", w.layout[3]}, {".hasFrame", w.hasFrame},
            {".hasPagePrompt", w.hasPagePrompt}, {".pagePromptFollowsText", w.pagePromptFollowsText},
            {".hasLinePrompt", w.hasLinePrompt}, {".hasButtons", w.hasButtons},
        };
        for (const auto& [field, value] : words)
            f.Add(n + field, value);
        if (w.hasFrame)
            f.Add(n + ".frame", w.frame);
        if (w.hasPagePrompt)
            f.Add(n + ".pagePrompt", w.pagePrompt);
        if (w.hasLinePrompt)
            f.Add(n + ".linePrompt", w.linePrompt);
        for (size_t b = 0; b < w.buttons.size(); ++b) {
            const scene::SavedWindowButton& button = w.buttons[b];
            const std::string bn = At(n + ".button", b);
            f.Add(bn + ".picture", button.picture);
            f.Add(bn + ".command", button.command);
            f.Add(bn + ".x", button.x);
            f.Add(bn + ".y", button.y);
            f.Add(bn + ".hover", button.hover);
            f.Add(bn + ".hoverX", button.hoverX);
            f.Add(bn + ".hoverY", button.hoverY);
        }
    }
}

void AddScene(FieldList& f, const SlotImage& image)
{
    for (size_t i = 0; i < image.sprites.size(); ++i) {
        const SavedSprite& s = image.sprites[i];
        const std::string n = At("sprite", i);
        f.Add(n + ".name", s.name);
        const std::pair<const char*, int32_t> words[] = {
            {".x", s.x},       {".y", s.y},           {".lastCell", s.lastCell}, {".cell", s.cell},
            {".kind", s.kind}, {".drawMode", s.drawMode}, {".anchor", s.anchor}, {".animation", s.animation},
        };
        for (const auto& [field, value] : words)
            f.Add(n + field, value);
    }
    const SavedEffects& e = image.effects;
    const std::pair<const char*, int64_t> effects[] = {
        {"rasterMode", e.rasterMode}, {"rasterParameter", e.rasterParameter}, {"fill", e.fill},
        {"readTextFlag", e.readTextFlag}, {"returnButton", e.returnButton}, {"fallState", e.fallState},
        {"fallKind", e.fallKind}, {"filterState", e.filterState}, {"filterX", e.filterX},
        {"filterY", e.filterY},
    };
    for (const auto& [field, value] : effects)
        f.Add(field, value);
    f.Add("filterName", e.filterName);
    for (size_t i = 0; i < image.buttons.size(); ++i) {
        const SavedButton& b = image.buttons[i];
        const std::string n = At("button", i);
        f.Add(n + ".picture", b.picture);
        f.Add(n + ".x", b.x);
        f.Add(n + ".y", b.y);
        f.Add(n + ".caption", b.caption);
        f.Add(n + ".captionX", b.captionX);
        f.Add(n + ".captionY", b.captionY);
    }
    for (size_t i = 0; i < image.gauges.size(); ++i) {
        const SavedGauge& g = image.gauges[i];
        const std::string n = At("gauge", i);
        const std::pair<const char*, int64_t> words[] = {
            {".colour", g.colour}, {".x", g.x},         {".y", g.y},
            {".width", g.width},   {".height", g.height}, {".form3", g.form3},
            {".visible", g.visible}, {".direction", g.direction}, {".maximum", g.maximum},
            {".value", g.value},
        };
        for (const auto& [field, value] : words)
            f.Add(n + field, value);
    }
}

FieldList Fields(const SlotImage& image)
{
    FieldList f;
    AddHeader(f, image.header);
    AddScript(f, image);
    AddWindows(f, image.windows);
    AddScene(f, image);
    return f;
}

// Each window's words apart from the other window's and from each other.
void MakeWindowsDistinctive(std::vector<SavedWindow>& windows)
{
    for (size_t i = 0; i < windows.size(); ++i) {
        SavedWindow& w = windows[i];
        const auto k = static_cast<int32_t>(i * 100);
        w.shown = 1;
        w.x = 11 + k;
        w.y = 412 + k / 10;
        w.width = 1013;
        w.height = 214 + k / 100;
        w.boxX = 15 + k;
        w.boxY = 16 + k;
        w.boxWidth = 917;
        w.boxHeight = 118;
        w.red = static_cast<uint8_t>(0x19 + i);
        w.green = static_cast<uint8_t>(0x2A + i);
        w.blue = static_cast<uint8_t>(0x3B + i);
        w.originX = 21 + k;
        w.originY = 22 + k;
        // Layout bytes stay within 0 ... 127, as wnd keeps them.
        w.layout = {31 + k / 4, 23 + k / 4, 3, 37};
        w.hasFrame = true;
        w.frame = {"frame.bmp", 5 + k, 6 + k, 0};
        w.hasPagePrompt = true;
        w.pagePrompt = {"fp.bmp", 41 + k, 42 + k, 2};
        w.pagePromptFollowsText = i == 0;
        w.hasLinePrompt = true;
        w.linePrompt = {"pp.bmp", 43 + k, 44 + k, 3};
        w.hasButtons = true;
        w.buttons = {{"wbtn.bmp", "quickload", 51 + k, 52 + k, "whover.bmp", 53 + k, 54 + k},
                     {"wbtn.bmp", "automode", 55 + k, 56 + k, "", 0, 0}};
    }
}

// A distinctive value in every field a load puts back: no two alike where
// two could be mixed up, none the fresh game's own.
void MakeDistinctive(SlotImage& image)
{
    image.header.memo = "memo of the save";
    image.header.sound.music = {audio::kRecordOnce, "town"};
    image.header.sound.ambience = {audio::kRecordLoop, "rain"};
    image.header.colourFilterMode = 2;
    image.header.filterVelocity = {3, -2};
    image.header.page.currentWindow = 1;
    image.header.page.textFlag = 1;
    image.header.page.speaker = "\x91\xbe\x98\x59"; // 太郎

    for (SavedVariable& v : image.variables) {
        if (v.name == "n")
            v.value = script::Value::Int(12345);
        if (v.name == "who")
            v.value = script::Value::Text("\x89\xd4\x8e\x71"); // 花子
    }

    MakeWindowsDistinctive(image.windows);

    image.sprites[0] = {"bg.bmp", -7, -9, 0, 0, 0, 0, 0, 0};
    image.sprites[1] = {"ch.bmp", 17, 23, 3, 2, 1, 3, 2, 0};
    image.sprites[2] = {"ch.bmp", 29, 31, 1, 1, 0, 5, 1, 0};

    SavedEffects& e = image.effects;
    e.rasterMode = 2;
    e.rasterParameter = 1;
    e.fill = 0x123456;
    e.readTextFlag = 0;
    e.returnButton = 7;
    e.fallState = 1;
    e.fallKind = 2;
    e.filterState = 1;
    e.filterName = "ov";
    e.filterX = -40;
    e.filterY = 30;

    image.buttons[0] = {"btn.bmp", 111, 222, "\x82\xcd\x82\xa2", 5, 6}; // はい
    image.buttons[1] = {"btn.bmp", 333, 444, "\x82\xa2\x82\xa2\x82\xa6", 7, 8}; // いいえ

    image.gauges[0] = {0xC0FFEE00u, 101, 202, 303, 14, 25, 1, 0, 150, 75};
    image.gauges[1] = {0x0B0C0D00u, 105, 206, 107, 18, 60, 0, 3, 90, -4};
}

// A headless engine on the game of the test, run to its first prompt.
class FreshGame {
public:
    explicit FreshGame(const std::string& work)
        : m_platform(std::make_unique<platform::HeadlessBackend>())
    {
        EngineOptions options;
        options.gameDir = work + "/game";
        options.saveDir = work + "/saves";
        m_app = std::make_unique<CAppBase>(m_platform, options);
        EXPECT_TRUE(m_app->Startup());
        RunUntilPrompt();
    }
    ~FreshGame() { m_app->Teardown(); }

    CZavBase& Engine() { return *m_app->Engine(); }
    GameSlots& Slots() { return Engine().Scene()->Slots(); }

    void RunUntilPrompt()
    {
        for (int i = 0; i < 2000 && Engine().State().waitState != PND_PPROMPT; ++i) {
            Engine().Pump();
            Engine().FrameStep();
        }
        EXPECT_EQ(Engine().State().waitState, PND_PPROMPT);
    }

private:
    platform::Platform m_platform;
    std::unique_ptr<CAppBase> m_app;
};

std::string MakeGame(const std::string& work)
{
    const std::string game = work + "/game";
    test::WriteGameScript(game, "::START\n"
                                "var %n\n"
                                "var $who\n"
                                "%n=5\n"
                                "wnd(2)\n"
                                "wnd(0, SIZE, 1280, 220)\n"
                                "wnd(0, POS, 0, 500)\n"
                                "wnd(0, TXT, 40, 40, 24, 24, 4, 40)\n"
                                "spr(3)\n"
                                "btn(2)\n"
                                "gg(2)\n"
                                "最初の行です。\n"
                                ":IDLE\nwait(1000)\n^jp(IDLE)\n::END\n");
    test::WriteGameFile(game + "/GRP/bg.bmp", SolidBitmap(1280, 720, 0x304060));
    test::WriteGameFile(game + "/GRP/ch.bmp", SolidBitmap(200, 300, 0xC08040));
    test::WriteGameFile(game + "/GRP/frame.bmp", SolidBitmap(1013, 214, 0x202020));
    test::WriteGameFile(game + "/GRP/fp.bmp", SolidBitmap(24, 72, 0xFFFF00));
    test::WriteGameFile(game + "/GRP/pp.bmp", SolidBitmap(20, 80, 0x00FFFF));
    test::WriteGameFile(game + "/GRP/wbtn.bmp", SolidBitmap(40, 90, 0x0000FF));
    test::WriteGameFile(game + "/GRP/whover.bmp", SolidBitmap(40, 30, 0xFF00FF));
    test::WriteGameFile(game + "/GRP/btn.bmp", SolidBitmap(60, 90, 0x00FF00));
    test::WriteGameFile(game + "/GRP/ov.bmp", SolidBitmap(1280, 720, 0xC0E0FF));
    test::WriteGameFile(game + "/bgm/town.wav", test::WavFile(test::Tone(441, 22050, 1, 10.0), 22050, 1));
    test::WriteGameFile(game + "/se/rain.wav", test::WavFile(test::Tone(441, 22050, 1, 10.0), 22050, 1));
    return game;
}

SlotImage Saved(FreshGame& game, int slot, const std::string& work)
{
    EXPECT_TRUE(game.Slots().SaveSlot(slot, {}, ""));
    std::optional<SlotImage> image = DecodeSlot(*platform::ReadFile(work + "/saves/" + SlotFileName(slot)));
    EXPECT_TRUE(image);
    return image ? *image : SlotImage{};
}

// A save of the game in `work`, edited by `edit`, loaded into a fresh run
// and saved again at once (the filter has not moved yet, and the load's
// cross-fade holds the wait): each field equals the edited one, and each
// edited field differs from the fresh game's own, so that a load that kept
// the game's value would be seen. `check` then looks at the loaded game.
void ExpectRoundTrip(const std::string& work, const std::function<void(SlotImage&)>& edit, int leastEdited,
                     const std::function<void(FreshGame&, const SlotImage&)>& check)
{
    SlotImage written;
    FieldList original;
    {
        FreshGame first(work);
        written = Saved(first, 0, work);
        ASSERT_EQ(written.windows.size(), 2u);
        ASSERT_EQ(written.sprites.size(), 3u);
        ASSERT_EQ(written.buttons.size(), 2u);
        ASSERT_EQ(written.gauges.size(), 2u);
        original = Fields(written);
        edit(written);
        test::WriteGameFile(work + "/saves/" + SlotFileName(1), EncodeSlot(written));
    }

    FreshGame second(work);
    const FieldList fresh = Fields(Saved(second, 2, work));
    ASSERT_TRUE(second.Slots().LoadSlot(1));
    const FieldList loaded = Fields(Saved(second, 3, work));
    SlotImage asLoaded = written;
    for (SavedWindow& w : asLoaded.windows)
        w.opacity = second.Engine().Scene()->Windows().Settings().windowOpacity;
    asLoaded.header.waitState = PND_BUSY;
    const FieldList expected = Fields(asLoaded);

    ASSERT_EQ(loaded.All().size(), expected.All().size());
    int edited = 0;
    for (size_t i = 0; i < expected.All().size(); ++i) {
        const auto& [name, value] = expected.All()[i];
        SCOPED_TRACE(name);
        EXPECT_EQ(loaded.All()[i].first, name);
        EXPECT_EQ(loaded.All()[i].second, value);
        if (original.Find(name) != value) {
            ++edited;
            EXPECT_NE(fresh.Find(name), value);
        }
    }
    EXPECT_GE(edited, leastEdited);
    check(second, written);
}

TEST(SlotFieldsRoundTrip, EveryFieldALoadPutsBackComesBackInAFreshGame)
{
    const std::string work = test::TestWorkDir("slot-fields-round-trip");
    MakeGame(work);
    ExpectRoundTrip(work, MakeDistinctive, 100, [](FreshGame& second, const SlotImage& written) {
        // The live game as the player meets it: the box colours of both
        // windows and the ambience playing again; the saved wait once the
        // cross-fade has ended.
        const scene::WindowTable& windows = second.Engine().Scene()->Windows().Windows();
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(windows.At(i).boxRed, 0x19 + i);
            EXPECT_EQ(windows.At(i).boxGreen, 0x2A + i);
            EXPECT_EQ(windows.At(i).boxBlue, 0x3B + i);
        }
        EXPECT_TRUE(second.Engine().Sound().Player().Channels().IsPlaying(audio::kAmbienceChannel));
        second.RunUntilPrompt();
        EXPECT_EQ(second.Engine().State().waitState, written.header.waitState);
    });
}

// An open menu's choices: each one's place, size and text; the game waits
// for a choice once the cross-fade has ended.
TEST(SlotFieldsRoundTrip, TheChoicesOfAnOpenMenuComeBackFieldByField)
{
    const std::string work = test::TestWorkDir("slot-fields-round-trip-choices");
    MakeGame(work);
    const auto edit = [](SlotImage& image) {
        image.choices = {{101, 203, 305, 37, "\x82\xcd\x82\xa2"},            // はい
                         {107, 261, 311, 41, "\x82\xa2\x82\xa2\x82\xa6"}}; // いいえ
    };
    ExpectRoundTrip(work, edit, 10, [](FreshGame& second, const SlotImage&) {
        for (int i = 0; i < 2000 && second.Engine().State().waitState != PND_SLCT; ++i) {
            second.Engine().Pump();
            second.Engine().FrameStep();
        }
        EXPECT_EQ(second.Engine().State().waitState, PND_SLCT);
    });
}

} // namespace
} // namespace zav::persistence
