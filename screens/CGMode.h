// CCGMode: the picture gallery. Each category's list names groups of event
// pictures; nine groups form a page of cells, a cell shows its thumbnail
// and how many of its pictures the story has unlocked ("%d/%d"), or the
// placeholder while none is. Choosing a cell opens the viewer, which
// cross-fades through the group's unlocked pictures in list order and pans
// over a picture taller or wider than the screen. The gallery always opens
// at its first category and page; it writes nothing.
#pragma once

#include "graphics/PictureDecoder.h"
#include "screens/GalleryControls.h"
#include "screens/GalleryList.h"
#include "screens/ProgMode.h"
#include "script/GlobalStore.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace zav::screens {

// How a picture of the viewer moves: from its top down, from its bottom
// up, from its left to the right, from its right to the left.
enum class PanDirection { Down, Up, Right, Left };

// The pan of a group of pictures: upwards for the groups 101-149, 201-218,
// 301-316 and 401-404, downwards for the others.
PanDirection GroupPanDirection(int32_t group);

class CCGMode final : public IProgMode {
public:
    // The global variables whose names unlock the pictures.
    explicit CCGMode(script::IGlobalStore& globals) : m_globals(globals) {}

    struct CellState {
        bool hasUnlocked = false;
        int unlocked = 0;
        int total = 0;
    };

    int Category() const { return m_category; }
    int Page() const { return m_shape.page; }
    const GalleryShape& Shape() const { return m_shape; }
    const CellState& Cell(int cell) const { return m_cells[static_cast<size_t>(cell)]; }
    // The viewer is open, and the record it shows.
    bool Viewing() const { return m_viewing; }
    size_t ShownRecord() const { return m_shownRecord; }
    // Where the viewer shows its picture from (the pan's position).
    Point ViewPosition() const { return m_position; }

private:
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

    // --- Lists and pages (CGMode.cpp) ----------------------------------------
    bool LoadList(int category);
    void EvaluatePage();
    bool LoadCategoryPictures();
    bool LoadThumbnails();
    void Fail();
    void Move(platform::InputAction key);
    void Press(int control, std::function<void()> then);
    void Leave();

    // --- Drawing and fades (CGModeDrawing.cpp) -------------------------------
    void DrawPage(CBuffer& target);
    void DrawControl(CBuffer& target, int control, ButtonImage image);
    void DrawCell(CBuffer& target, int cell, int weight);
    void DrawAllControls();
    // Seven steps of `draw` with the given levels, each held at least
    // `holdMs`; cut by the skip key, skipped with the effects; then `then`.
    void Steps(std::array<int, 7> levels, uint64_t holdMs, std::function<void(int level)> draw,
               std::function<void()> then);
    void FadeOutScreen(uint64_t holdMs, std::function<void()> then);
    void FadeIn(const CBuffer& picture, std::function<void()> then);

    // --- The viewer (CGModeViewer.cpp) ---------------------------------------
    void OpenViewer(int cell);
    // From the record `from` on within the group: the first unlocked one.
    bool FindShown(size_t from);
    void ShowNext();
    void ShowAt(Point position);
    void Pan(std::function<void()> then);
    void CloseViewer(bool fade);
    void ViewerDecide();
    void ViewerCancel();

    script::IGlobalStore& m_globals;
    GalleryShape m_shape;
    int m_category = 0;
    PictureList m_list;
    std::vector<bool> m_unlocked;
    std::array<CellState, gallery::kCellsPerPage> m_cells{};
    int m_hover = kNoButton;
    int m_previousHover = kNoButton;
    bool m_busy = false;

    CBuffer m_back;
    CBuffer m_parts;
    CBuffer m_thumbnails;
    CBuffer m_placeholder;
    CBuffer m_backup;
    CBuffer m_album;
    CBuffer m_restore;

    bool m_viewing = false;
    PictureEntry m_group;
    size_t m_shownRecord = 0;
    DecodedPicture m_viewed;
    PanDirection m_direction = PanDirection::Down;
    Point m_position{};
};

} // namespace zav::screens
