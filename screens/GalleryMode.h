// CGalleryMode: what the picture gallery and the scene gallery share. A
// category's list file names the entries, nine entries make a page of
// cells, global variables unlock entries and a locked entry shows the
// placeholder. The base reads the list, evaluates the page, draws the 30
// controls, follows the pointer and the arrow keys, turns pages and
// categories and runs the seven-step fades; a gallery says what its list
// holds, what unlocks a cell, what choosing a cell does and how it is left.
#pragma once

#include "graphics/AntiFont.h"
#include "screens/GalleryControls.h"
#include "screens/GalleryHost.h"
#include "screens/GalleryList.h"
#include "screens/ProgMode.h"

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace zav::screens {

// The file names and messages of one gallery.
struct GalleryNames {
    const char* listFormat;      // "%02d": the category
    const char* listMissing;     // message when a list cannot be read
    const char* backFormat;      // "%01d": the category
    const char* parts;
    const char* thumbnailFormat; // "%01d%02d": category and page
    const char* placeholder;
    const char* albumSurface;    // the name in the work picture's message
};

// The seven steps of the galleries' fades: in at 32, 64 ... 224, out at
// 224, 192 ... 32.
inline constexpr int kFadeSteps = 7;
constexpr int FadeInLevel(int step) { return 32 * (step + 1); }
constexpr int FadeOutLevel(int step) { return 224 - 32 * step; }

class CGalleryMode : public IProgMode {
public:
    struct CellState {
        bool hasUnlocked = false;
        int unlocked = 0;
        int total = 0;
    };

    int Category() const { return m_category; }
    int Page() const { return m_shape.page; }
    const GalleryShape& Shape() const { return m_shape; }
    const CellState& Cell(int cell) const { return m_cells[static_cast<size_t>(cell)]; }

protected:
    CGalleryMode(const GalleryNames& names, IGalleryHost& host) : m_names(names), m_host(host) {}

    // The gallery's list: decodes `file` and answers its entry count (a
    // damage found is put in `fault`).
    virtual int ReadList(std::span<const uint8_t> file, std::string& fault) = 0;
    // Clears the list's unlocked flags (a new evaluation begins).
    virtual void ForgetUnlocks() = 0;
    // Entry `entry` shown in `cell`: its unlocked flags and cell state.
    virtual CellState EvaluateEntry(int entry, const UnlockNames& names) = 0;
    // Draws what a gallery adds to an unlocked cell (the counter).
    virtual void DrawCellLabel(CBuffer&, int /*cell*/) {}
    // The page is hidden (the viewer shows a picture): no hover, no moves.
    virtual bool PageHidden() const { return false; }
    // Before the page first fades in; `then` draws and fades it in.
    virtual void Opening(std::function<void()> then) { then(); }
    // Where the opening starts: the category and page shown first.
    virtual GalleryPlace Start() = 0;
    // A filled cell was pressed and let go.
    virtual void Choose(int cell) = 0;
    // Back or cancel.
    virtual void Leave() = 0;

    bool Prepare() override;
    void Begin() override;
    void Tidy() override;
    void Turn() override;
    void Decide() override;
    void Cancel() override;
    void Up() override { Move(platform::InputAction::MenuUp); }
    void Down() override { Move(platform::InputAction::MenuDown); }
    void Left() override { Move(platform::InputAction::MenuLeft); }
    void Right() override { Move(platform::InputAction::MenuRight); }

    // The entry shown in `cell` of the page.
    int EntryOf(int cell) const { return m_shape.page * gallery::kCellsPerPage + cell; }
    // The first category whose list exists (0 when none does).
    int FirstCategory() const;
    void EvaluatePage();
    // Ends the screen with -1 (a picture is missing).
    void Fail();

    // --- Drawing and fades (GalleryModeDrawing.cpp) --------------------------
    void DrawPage(CBuffer& target);
    void DrawControl(CBuffer& target, int control, ButtonImage image);
    void DrawAllControls();
    // Seven steps: `draw(step)` at once and each next once `holdMs` has
    // passed; cut by the skip key; skipped with the effects; then `then`.
    void Steps(uint64_t holdMs, std::function<void(int step)> draw, std::function<void()> then);
    // Copies the screen into the album picture and fades it to black
    // (levels 224 ... 32); `alongside(step)` runs with each step.
    void FadeOutScreen(uint64_t holdMs, std::function<void()> then, std::function<void(int step)> alongside = {});
    // Fades `picture` in from black (levels 32 ... 224), 15 ms a step.
    void FadeIn(const CBuffer& picture, std::function<void()> then);

    IGalleryHost& Host() { return m_host; }

    GalleryShape m_shape;
    std::array<CellState, gallery::kCellsPerPage> m_cells{};
    int m_hover = kNoButton;
    int m_previousHover = kNoButton;
    // A wait of the screen's own runs: inputs are ignored meanwhile.
    bool m_busy = false;

    CBuffer m_backup;
    CBuffer m_album;
    CBuffer m_restore;

private:
    bool LoadList(int category, int page);
    bool LoadCategoryPictures();
    bool LoadThumbnails();
    void Move(platform::InputAction key);
    void Press(int control, std::function<void()> then);
    void DrawCell(CBuffer& target, int cell, int weight);

    const GalleryNames& m_names;
    IGalleryHost& m_host;
    int m_category = 0;
    // The font the story drew with, set again when the screen closes.
    std::optional<FontDesc> m_storyFont;

    CBuffer m_back;
    CBuffer m_parts;
    CBuffer m_thumbnails;
    CBuffer m_placeholder;
};

} // namespace zav::screens
