// Capturing the running game into a slot image, section by section.
#include "persistence/SlotState.h"

#include "scene/sprites/SpriteCommands.h"

#include <algorithm>
#include <cstdint>

namespace zav::persistence {

namespace {

using script::SymbolEntry;
using script::SymbolKind;
using script::SymbolList;

std::string FieldText(const SymbolList& fields, std::string_view name)
{
    const SymbolEntry* entry = fields.Find(name);
    return entry ? entry->Text() : std::string();
}

int32_t FieldInt(const SymbolList& fields, std::string_view name)
{
    const SymbolEntry* entry = fields.Find(name);
    return entry ? entry->Int() : 0;
}

void CaptureHeader(SlotSubjects& game, std::string_view comment, SlotHeader& h)
{
    const script::Interpreter& in = game.interpreter;
    h.memo = in.General().Memo();
    h.comment = comment;
    h.speaker = game.windows.NameLabel();
    h.file = in.FileName();
    h.label = in.Label();
    h.blockLabel = in.BlockLabel();
    h.line = in.Line();
    h.pageText = game.windows.Page().View();
    h.lineText = game.windows.LineText();
    h.readOffset = static_cast<int32_t>(game.windows.TypePosition());
    const audio::SoundRequest& music = game.sound.Request(audio::kMusicChannel);
    h.musicMode = music.mode;
    h.musicName = music.name;
    const audio::SoundRequest& effect = game.sound.Request(audio::kFirstEffectChannel);
    h.soundEffectMode = effect.mode;
    h.soundEffectName = effect.name;
    const audio::SoundRequest& ambience = game.sound.Request(audio::kAmbienceChannel);
    h.ambienceMode = ambience.mode;
    h.ambienceName = ambience.name;
    h.colourFilterMode = game.sprites.ColourFilterMode();
    h.currentWindow = game.windows.Windows().CurrentIndex();
    h.playMode = game.state.playMode;
    h.waitState = game.state.waitState;
    h.textFlag = game.windows.RedrawOnNextText() ? 1 : 0;
    const Point velocity = game.effects.State().filterVelocity;
    h.filterVelocityX = static_cast<int16_t>(std::clamp<int32_t>(velocity.x, INT16_MIN, INT16_MAX));
    h.filterVelocityY = static_cast<int16_t>(std::clamp<int32_t>(velocity.y, INT16_MIN, INT16_MAX));
}

std::vector<StackFrame> CaptureStack(const SymbolList& stack)
{
    std::vector<StackFrame> frames;
    for (const SymbolEntry& entry : stack) {
        StackFrame frame;
        frame.kind = entry.Name();
        if (const SymbolList* fields = entry.Children()) {
            frame.file = FieldText(*fields, "file");
            frame.label = FieldText(*fields, "label");
            frame.line = FieldInt(*fields, "line");
            frame.blockLabel = FieldText(*fields, "block");
        } else {
            frame.line = entry.Int();
        }
        frames.push_back(std::move(frame));
    }
    return frames;
}

std::vector<SavedVariable> CaptureVariables(const SymbolList& list)
{
    std::vector<SavedVariable> out;
    for (const SymbolEntry& entry : list) {
        SavedVariable v;
        v.name = entry.Name();
        v.kindChar = static_cast<char>(entry.Kind());
        if (const SymbolList* elements = entry.Children()) {
            v.container = true;
            for (const SymbolEntry& element : *elements) {
                v.elementName = element.Name();
                v.elements.push_back(element.Get());
            }
        } else {
            v.value = entry.Get();
        }
        out.push_back(std::move(v));
    }
    return out;
}

std::vector<SavedChoice> CaptureChoices(const scene::SelectionMenu& selection)
{
    std::vector<SavedChoice> out;
    if (!selection.IsOpen())
        return out;
    for (const scene::Choice& c : selection.Choices().Open())
        out.push_back({c.x, c.y, c.width, c.height, c.text});
    return out;
}

SavedPicture PictureOf(const scene::Picture& p, int lastCell)
{
    return {p.name, p.x, p.y, lastCell};
}

std::vector<SavedWindow> CaptureWindows(const scene::WindowTable& table)
{
    std::vector<SavedWindow> out;
    for (const scene::MessageWindow& w : table.All()) {
        SavedWindow s;
        s.shown = w.Shown() ? 1 : 0;
        s.x = w.x;
        s.y = w.y;
        s.width = w.width;
        s.height = w.height;
        s.boxX = w.box.left;
        s.boxY = w.box.top;
        s.boxWidth = w.box.Width();
        s.boxHeight = w.box.Height();
        s.red = w.boxRed;
        s.green = w.boxGreen;
        s.blue = w.boxBlue;
        s.opacity = w.boxOpacity;
        s.originX = w.originX;
        s.originY = w.originY;
        s.layout = {w.lineHeight, w.charWidth, w.lines, w.charsPerLine};
        s.hasFrame = !w.frame.name.empty();
        s.frame = PictureOf(w.frame, 0);
        s.hasPagePrompt = !w.pagePrompt.name.empty();
        s.pagePrompt = PictureOf(w.pagePrompt, scene::SquareCells(w.pagePrompt) - 1);
        s.pagePromptFollowsText = w.pagePromptFollowsText;
        s.hasLinePrompt = !w.linePrompt.name.empty();
        s.linePrompt = PictureOf(w.linePrompt, scene::SquareCells(w.linePrompt) - 1);
        s.hasButtons = !w.buttons.empty();
        for (const scene::WindowButton& b : w.buttons)
            s.buttons.push_back({b.picture.name, b.command, b.picture.x, b.picture.y, b.hover.name, b.hover.x, b.hover.y});
        out.push_back(std::move(s));
    }
    return out;
}

std::vector<SavedSprite> CaptureSprites(const scene::SpriteTable& sprites)
{
    std::vector<SavedSprite> out;
    for (const scene::Picture& p : sprites.Entries()) {
        out.push_back({p.name, p.x, p.y, p.lastCell, p.cell, p.kind, p.drawMode, static_cast<int32_t>(p.anchor),
                       p.currentGroup});
    }
    return out;
}

SavedEffects CaptureEffects(SlotSubjects& game)
{
    const scene::ContinuousEffectState& c = game.effects.State();
    SavedEffects e;
    e.rasterMode = c.rasterState;
    e.rasterParameter = c.rasterVariant;
    e.fill = game.sprites.FillColour();
    e.readTextFlag = game.interpreter.General().ReadTextFlag() ? 1 : 0;
    e.returnButton = game.buttons.CancelValueSet();
    e.fallState = c.fallState;
    e.fallKind = c.fallKind;
    e.filterState = c.filterState;
    e.filterName = c.filterName;
    e.filterX = c.filterOffset.x;
    e.filterY = c.filterOffset.y;
    return e;
}

std::vector<SavedButton> CaptureButtons(const scene::ScreenButtons& buttons)
{
    std::vector<SavedButton> out;
    for (const scene::ScreenButton& b : buttons.Buttons())
        out.push_back({b.picture.name, b.picture.x, b.picture.y, b.caption, b.captionOffset.x, b.captionOffset.y});
    return out;
}

std::vector<SavedGauge> CaptureGauges(const scene::ScreenButtons& buttons)
{
    std::vector<SavedGauge> out;
    for (const scene::Gauge& g : buttons.Gauges()) {
        const uint32_t colour = (uint32_t{g.red} << 24) | (uint32_t{g.green} << 16) | (uint32_t{g.blue} << 8);
        out.push_back({colour, g.x, g.y, g.width, g.height, g.transparency, g.state, g.direction, g.maximum, g.value});
    }
    return out;
}

} // namespace

SlotImage CaptureSlot(SlotSubjects& game, std::string_view comment)
{
    SlotImage image;
    CaptureHeader(game, comment, image.header);
    image.stack = CaptureStack(game.interpreter.ControlStack());
    image.variables = CaptureVariables(game.interpreter.Variables());
    image.constants = CaptureVariables(game.interpreter.Constants());
    image.choices = CaptureChoices(game.selection);
    image.windows = CaptureWindows(game.windows.Windows());
    image.sprites = CaptureSprites(game.sprites);
    image.effects = CaptureEffects(game);
    image.buttons = CaptureButtons(game.buttons);
    image.gauges = CaptureGauges(game.buttons);
    return image;
}

} // namespace zav::persistence
