// Checking a slot image against the running game and applying it, section
// by section.
#include "persistence/SlotState.h"

#include "base/Cp932.h"
#include "graphics/Blit.h"
#include "scene/effects/EffectCommands.h"
#include "scene/sprites/SceneComposer.h"
#include "scene/sprites/SpriteCommands.h"

#include <algorithm>

namespace zav::persistence {

namespace {

using script::SymbolKind;
using script::SymbolList;
using script::Value;

bool HoldsValue(char kind)
{
    return kind == '%' || kind == '!' || kind == '$';
}

SymbolList RebuildVariables(const std::vector<SavedVariable>& saved)
{
    SymbolList list;
    for (const SavedVariable& v : saved) {
        if (v.container) {
            SymbolList& elements = *list.AddContainer(v.name).Children();
            for (const Value& element : v.elements)
                elements.Add(v.elementName, element);
        } else if (HoldsValue(v.kindChar)) {
            list.Add(v.name, v.value);
        }
    }
    return list;
}

SymbolList RebuildStack(const std::vector<StackFrame>& frames)
{
    SymbolList stack;
    // The bottom frame is always there.
    if (frames.empty() || frames.front().kind != "top")
        stack.AddInt("top", 0);
    for (const StackFrame& frame : frames) {
        if (frame.kind == "jsb" || frame.kind == "gsb") {
            SymbolList& fields = *stack.AddContainer(frame.kind).Children();
            if (frame.kind == "gsb")
                fields.AddText("file", frame.file);
            fields.AddText("label", frame.label);
            fields.AddInt("line", frame.line);
            if (frame.kind == "gsb")
                fields.AddText("block", frame.blockLabel);
        } else if (frame.kind == "wh") {
            stack.AddInt("wh", frame.line);
        } else {
            stack.AddInt(frame.kind, 0);
        }
    }
    return stack;
}

// Loads a window's picture by name, or clears it when the save has none.
void RestorePicture(scene::IPictureSource& pictures, scene::Picture& picture, bool present, const SavedPicture& saved)
{
    if (!present || saved.name.empty() || !pictures.LoadPicture(saved.name, picture)) {
        picture = scene::Picture{};
        return;
    }
    picture.x = static_cast<int16_t>(saved.x);
    picture.y = static_cast<int16_t>(saved.y);
}

void RestoreWindows(SlotSubjects& game, const std::vector<SavedWindow>& saved, int opacity)
{
    scene::WindowTable& table = game.windows.Windows();
    // A game loaded before its script made the windows gets the saved table.
    if (table.Count() < static_cast<int>(saved.size()))
        table.Create(static_cast<int>(saved.size()));
    for (size_t i = 0; i < saved.size(); ++i) {
        const SavedWindow& s = saved[i];
        scene::MessageWindow& w = table.At(static_cast<int>(i));
        w.state = s.shown ? scene::kWindowShown : scene::kWindowHidden;
        w.x = s.x;
        w.y = s.y;
        w.width = s.width;
        w.height = s.height;
        w.box = Rect::FromSize(s.boxX, s.boxY, s.boxWidth, s.boxHeight);
        w.boxRed = s.red;
        w.boxGreen = s.green;
        w.boxBlue = s.blue;
        // The player's opacity of now, not the one of the save.
        w.boxOpacity = opacity;
        w.originX = s.originX;
        w.originY = s.originY;
        w.lineHeight = s.layout[0];
        w.charWidth = s.layout[1];
        w.lines = s.layout[2];
        w.charsPerLine = s.layout[3];
        w.CursorToOrigin();
        RestorePicture(game.pictures, w.frame, s.hasFrame, s.frame);
        if (s.hasPagePrompt) {
            RestorePicture(game.pictures, w.pagePrompt, true, s.pagePrompt);
            w.pagePromptFollowsText = s.pagePromptFollowsText;
        }
        if (s.hasLinePrompt)
            RestorePicture(game.pictures, w.linePrompt, true, s.linePrompt);
        // Without buttons in the save the window keeps the ones it has.
        if (s.hasButtons) {
            w.buttons.clear();
            for (const SavedWindowButton& b : s.buttons) {
                scene::WindowButton button;
                if (!b.picture.empty() && !game.pictures.LoadPicture(b.picture, button.picture))
                    continue;
                button.picture.x = static_cast<int16_t>(b.x);
                button.picture.y = static_cast<int16_t>(b.y);
                button.command = b.command;
                if (!b.hover.empty() && game.pictures.LoadPicture(b.hover, button.hover)) {
                    button.hover.x = static_cast<int16_t>(b.hoverX);
                    button.hover.y = static_cast<int16_t>(b.hoverY);
                }
                w.buttons.push_back(std::move(button));
            }
        }
    }
}

void RestoreSprites(SlotSubjects& game, const std::vector<SavedSprite>& saved)
{
    scene::SpriteTable& sprites = game.sprites;
    if (sprites.Count() < static_cast<int>(saved.size()))
        sprites.Create(static_cast<int>(std::min<size_t>(saved.size(), scene::kMaxSpriteEntries)));
    for (int i = 0; i < sprites.Count() && static_cast<size_t>(i) < saved.size(); ++i) {
        const SavedSprite& s = saved[static_cast<size_t>(i)];
        scene::Picture& p = sprites.At(i);
        const scene::PictureLoadOptions options =
            i == 0 ? scene::BackgroundLoadOptions() : scene::SpriteLoadOptions(sprites);
        if (s.name.empty() || !game.pictures.LoadPicture(p, s.name, options))
            p.name.clear();
        else if (i == 0)
            p.background = true;
        else
            p.sprite = true;
        p.x = static_cast<int16_t>(s.x);
        p.y = static_cast<int16_t>(s.y);
        p.lastCell = std::max(0, s.lastCell);
        p.cell = std::clamp(s.cell, 0, p.lastCell);
        p.kind = static_cast<uint8_t>(s.kind);
        p.drawMode = static_cast<uint8_t>(std::clamp(s.drawMode, 0, 5));
        p.anchor = static_cast<scene::Anchor>(std::clamp(s.anchor, 0, 2));
        if (s.animation < p.groups.size())
            p.currentGroup = s.animation;
    }
}

// The system buttons in table order: a button with a picture is shown in
// its normal cell, one without is hidden; a table smaller than the save's
// (a game loaded before its script made the buttons) is made anew first.
void RestoreButtons(SlotSubjects& game, const std::vector<SavedButton>& saved)
{
    scene::ScreenButtons& buttons = game.buttons;
    const size_t count = std::min<size_t>(saved.size(), scene::kMaxButtons);
    if (count == 0)
        return;
    if (buttons.Buttons().size() < count)
        buttons.CreateButtons(static_cast<int>(count));
    for (size_t i = 0; i < count; ++i) {
        const SavedButton& s = saved[i];
        scene::ScreenButton& b = buttons.Button(static_cast<int>(i));
        if (s.picture.empty() || !game.pictures.LoadPicture(s.picture, b.picture))
            b.picture.name.clear();
        b.picture.x = static_cast<int16_t>(s.x);
        b.picture.y = static_cast<int16_t>(s.y);
        b.picture.lastCell = scene::kButtonCells - 1;
        b.picture.cell = 0;
        b.state = b.Shown() ? scene::kButtonNormal : scene::kButtonDisabled;
        b.caption = cp932::CutAtBoundary(s.caption, scene::kCaptionMax);
        b.captionOffset = {static_cast<int16_t>(s.captionX), static_cast<int16_t>(s.captionY)};
    }
}

void RestoreGauges(scene::ScreenButtons& buttons, const std::vector<SavedGauge>& saved)
{
    if (saved.empty())
        return;
    if (static_cast<size_t>(buttons.Gauges().size()) < saved.size())
        buttons.CreateGauges(static_cast<int>(saved.size()));
    for (size_t i = 0; i < saved.size(); ++i) {
        const SavedGauge& s = saved[i];
        scene::Gauge& g = buttons.GaugeAt(static_cast<int>(i));
        g.red = static_cast<uint8_t>(s.colour >> 24);
        g.green = static_cast<uint8_t>(s.colour >> 16);
        g.blue = static_cast<uint8_t>(s.colour >> 8);
        g.x = static_cast<int16_t>(s.x);
        g.y = static_cast<int16_t>(s.y);
        g.width = static_cast<int16_t>(s.width);
        g.height = static_cast<int16_t>(s.height);
        g.transparency = static_cast<int8_t>(std::clamp(s.form3, scene::kGaugeOpaque, scene::kGaugeClear));
        g.state = s.visible != 0 ? 1 : 0;
        g.direction = static_cast<uint16_t>(std::clamp(s.direction, 0, 0xFFFF));
        g.maximum = static_cast<int16_t>(s.maximum);
        g.value = static_cast<int16_t>(s.value);
    }
}

// The continuous effects as the commands put them: the wave comes back in
// its state and variant (growing again from rest); a running fall starts
// afresh with its kind at full opacity and a fading one ends; a filter that
// was on loads its picture again and fades in, one that was fading ends.
// A filter whose picture is missing runs undrawn, as the command runs it.
void RestoreEffects(SlotSubjects& game, const SavedEffects& e, const SlotHeader& h)
{
    scene::ContinuousEffects& effects = game.effects;
    scene::ContinuousEffectState& state = effects.State();
    effects.ResetRaster();
    state.rasterState = e.rasterMode;
    state.rasterVariant = std::clamp(e.rasterParameter, 0, 2);

    if (e.fallState == 0) {
        effects.EndFall();
    } else if (e.fallState == 1) {
        const int kind = e.fallKind < 0 ? 2 : e.fallKind > 2 ? 0 : e.fallKind;
        effects.Fall(kind + 1);
    } else {
        effects.Fall(0);
    }

    effects.SetFilterVelocity({h.filterVelocityX, h.filterVelocityY});
    if (e.filterState == 0) {
        effects.EndFilter();
    } else if (e.filterState == 1) {
        effects.StartFilter(e.filterName,
                            e.filterName.empty() ? CBuffer{} : scene::ReadFilterPicture(game.pictures, e.filterName));
    } else {
        effects.StopFilter();
    }
    state.filterOffset = {e.filterX, e.filterY};

    game.buttons.SetCancelValue(e.returnButton);
}

void RestorePage(SlotSubjects& game, const SlotHeader& h)
{
    scene::StoryWindows& windows = game.windows;
    windows.Windows().SetCurrent(h.currentWindow);
    windows.NameLabel() = h.speaker;
    windows.Page().Clear();
    windows.Page().Append(h.pageText);
    windows.RestoreLine(h.lineText, static_cast<size_t>(h.readOffset));
    // The backlog starts again with the page of the save.
    game.driver.ClearBacklog();
    const std::string& text = h.playMode == 2 ? h.lineText : h.pageText;
    if (!text.empty())
        game.driver.AppendBacklog(h.speaker.empty() ? text : "[" + h.speaker + "]" + text);
}

} // namespace

std::optional<std::string> CheckSlot(const SlotSubjects& game, const SlotImage& image)
{
    const SlotHeader& h = image.header;
    if (!game.interpreter.CanReposition(h.file, h.label, h.line))
        return std::string("ロードできませんでした。");
    return std::nullopt;
}

void RestoreSlot(SlotSubjects& game, const SlotImage& image)
{
    const SlotHeader& h = image.header;
    for (int channel = 0; channel < audio::kChannelCount; ++channel)
        game.sound.StopSound(channel);
    game.windows.ResetCurrentWindow();
    game.state.waitState = PND_NONE;
    game.state.textMode = TextMode::Normal;
    game.state.actionQueue.Clear();
    game.state.playMode = h.playMode;

    script::Interpreter& in = game.interpreter;
    in.Variables() = RebuildVariables(image.variables);
    in.Constants() = RebuildVariables(image.constants);
    (void)in.Reposition(h.file, h.label, h.blockLabel, h.line);
    in.ControlStack() = RebuildStack(image.stack);
    in.General().RestoreMemo(h.memo);
    in.General().SetReadTextFlag(image.effects.readTextFlag != 0);

    game.sprites.SetColourFilterMode(h.colourFilterMode);
    RestoreWindows(game, image.windows, game.windows.Settings().windowOpacity);
    RestoreSprites(game, image.sprites);
    game.sprites.SetFillColour(image.effects.fill);
    RestoreEffects(game, image.effects, h);
    RestoreButtons(game, image.buttons);
    RestoreGauges(game.buttons, image.gauges);

    std::vector<scene::Choice> choices;
    for (const SavedChoice& c : image.choices)
        choices.push_back({c.x, c.y, c.width, c.height, c.text});
    game.selection.Restore(choices);
    RestorePage(game, h);
    game.windows.SetRedrawOnNextText(h.textFlag != 0);
}

void RedrawRestored(SlotSubjects& game, const SlotImage& image)
{
    scene::ComposeScene(game.sceneLayer, game.sprites, game.sink, &game.buttons);
    CopyWhole(game.displayLayer, game.sceneLayer);
    scene::WindowTable& table = game.windows.Windows();
    for (int i = 0; i < table.Count(); ++i) {
        scene::MessageWindow& w = table.At(i);
        if (!w.Shown())
            continue;
        if (i == table.CurrentIndex())
            game.windows.RedrawRestoredPage(w);
        else
            game.windows.DrawWindow(w, game.sceneLayer, game.displayLayer);
    }
    game.state.waitState = image.header.waitState;
    if (game.selection.IsOpen()) {
        game.state.waitState = PND_SLCT;
        game.selection.Redraw();
    }
    game.windows.MarkDirty(Rect::FromSize(0, 0, game.displayLayer.Width(), game.displayLayer.Height()));
}

void RestartSound(SlotSubjects& game, const SlotImage& image)
{
    const SlotHeader& h = image.header;
    // A script's mode 0 asks for a loop, any other for one play.
    if (!h.musicName.empty())
        game.sound.PlaySound(h.musicMode == audio::kRecordLoop ? 0 : 1, h.musicName, "bgm");
    if (!h.ambienceName.empty() && h.ambienceMode == audio::kRecordLoop)
        game.sound.PlaySound(0, h.ambienceName, "env");
}

} // namespace zav::persistence
