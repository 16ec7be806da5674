// CCGMode: the picture gallery. Each category's list names groups of event
// pictures; a cell shows its group's thumbnail and how many of its
// pictures the story has unlocked ("%d/%d"), or the placeholder while none
// is. Choosing a cell opens the viewer, which cross-fades through the
// group's unlocked pictures in list order, pans over a picture taller or
// wider than the screen and plays a strip picture's animation. The gallery
// always opens at its first category and page; it writes nothing.
#pragma once

#include "graphics/PictureDecoder.h"
#include "screens/GalleryMode.h"

#include <functional>
#include <vector>

namespace zav::screens {

// How a picture of the viewer moves: from its top down, from its bottom
// up, from its left to the right, from its right to the left.
enum class PanDirection { Down, Up, Right, Left };

// The pan of a group of pictures: upwards for the groups 101-149, 201-218,
// 301-316 and 401-404, downwards for the others.
PanDirection GroupPanDirection(int32_t group);

class CCGMode final : public CGalleryMode {
public:
    explicit CCGMode(IGalleryHost& host);

    // The viewer is open, and the record it shows.
    bool Viewing() const { return m_viewing; }
    size_t ShownRecord() const { return m_shownRecord; }
    // Where the viewer shows its picture from (the pan's position).
    Point ViewPosition() const { return m_position; }
    // The frame the viewer's animation shows over frame 0.
    int AnimationFrame() const { return m_frame; }

private:
    int ReadList(std::span<const uint8_t> file, std::string& fault) override;
    void ForgetUnlocks() override;
    CellState EvaluateEntry(int entry, const UnlockNames& names) override;
    void DrawCellLabel(CBuffer& target, int cell) override;
    bool PageHidden() const override { return m_viewing; }
    void Opening(std::function<void()> then) override;
    GalleryPlace Start() override { return {FirstCategory(), 0}; }
    void Choose(int cell) override;
    void Leave() override;
    void Tidy() override;
    void Turn() override;
    void Decide() override;
    void Cancel() override;

    // --- The viewer (CGModeViewer.cpp) ---------------------------------------
    void OpenViewer(int cell);
    // From the record `from` on within the group: the first unlocked one.
    bool FindShown(size_t from);
    void ShowNext();
    // Draws the picture's area at `position`: frame 0 with the animation's
    // current frame blended over it.
    void ShowAt(Point position);
    // The animation's next entry, shown at `position`.
    void AnimationStep(Point position);
    void Pan(std::function<void()> then);
    // Once a frame interval at the rest position: the animation's next frame.
    void Animate();
    void CloseViewer(bool fade);
    void ViewerDecide();
    void ViewerCancel();

    PictureList m_list;
    std::vector<bool> m_unlocked;

    bool m_viewing = false;
    PictureEntry m_group;
    size_t m_shownRecord = 0;
    DecodedPicture m_viewed;
    PanDirection m_direction = PanDirection::Down;
    Point m_position{};
    // The animation: the entry of the first record shown, its frame, and
    // when it last stepped.
    size_t m_entry = 0;
    int m_frame = 0;
    uint64_t m_lastStep = 0;
};

} // namespace zav::screens
