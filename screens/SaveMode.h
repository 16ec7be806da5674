// CSaveMode: the save and load screen. Ten pages of ten slots, each row with
// its caption, its comment and the badge on the slot written last; the
// hovered row's thumbnail on the left; in the load kind a row for the quick
// save. Choosing a row opens a yes/no panel, which in the save kind carries
// the edit box for the save's comment. A save is written from the panel and
// the screen stays; a load is asked of the engine and the screen closes on
// its picture, from which the restored game fades in.
#pragma once

#include "screens/EditBox.h"
#include "screens/ProgMode.h"
#include "screens/SaveHost.h"
#include "screens/SaveSlotRows.h"
#include "screens/ScreenButton.h"

#include <array>
#include <memory>
#include <optional>

namespace zav::screens {

enum class SaveKind { Save = 0, Load = 1 };

// Results besides 0 (nothing done) and -1: the slot + 1 after a save or a
// load of a numbered slot, this after the load of the quick save.
inline constexpr int kQuickLoadResult = 101;

class CSaveMode final : public IProgMode {
public:
    CSaveMode(SaveKind kind, ISaveHost& host) : m_kind(kind), m_host(host) {}

    // The items by their index: rows 0-9, page tabs 10-19, the back button
    // 20, the quick row 23 (load kind only); null for any other index.
    static const ScreenButton* Item(int index);
    static constexpr int kQuickRow = 23;
    static constexpr int kBackButton = 20;
    static constexpr int kFirstTab = 10;
    // The panel's yes and no.
    static std::span<const ScreenButton> PanelButtons();

    int Page() const { return m_page; }
    std::optional<int> Newest() const { return m_newest; }
    bool PanelOpen() const { return m_panelSlot.has_value(); }
    const CEditBox* Box() const { return m_box.get(); }
    // The row shown for item `row` (0-9) of the page, or the quick row.
    const SaveSlotRow& Row(int row) const { return row == kQuickRow ? m_quickRow : m_rows[static_cast<size_t>(row)]; }

private:
    bool Prepare() override;
    void Begin() override;
    void Tidy() override;
    void Turn() override;
    void Decide() override;
    void Cancel() override;
    void Up() override { MoveByKey(platform::InputAction::MenuUp); }
    void Down() override { MoveByKey(platform::InputAction::MenuDown); }
    void Left() override { MoveByKey(platform::InputAction::MenuLeft); }
    void Right() override { MoveByKey(platform::InputAction::MenuRight); }
    void SkipKey() override {}

    bool LoadPictures();
    void ReadRows();
    int SlotOfRow(int row) const { return row == kQuickRow ? persistence::kQuickSlot : m_page * 10 + row; }
    int HoverAt(Point pointer) const;
    void DrawAll();
    void DrawItem(int index, ButtonImage image);
    void DrawRowTexts(int row, const ScreenButton& area);
    void DrawThumbnail(std::optional<int> row);
    void Choose(int index);
    void MoveByKey(platform::InputAction action);
    int KeyTarget(platform::InputAction action) const;

    void OpenPanel(int row);
    void PanelTurn();
    void PanelDecide();
    void PanelMove(platform::InputAction action);
    void DrawPanelButton(int index, ButtonImage image);
    void DrawBox();
    void Act();
    void ClosePanel(bool saved);
    // The edit box has the keyboard: the panel's inputs are not acted on.
    bool BoxHasFocus() const { return m_box && m_box->Focused(); }
    void FreePictures();

    SaveKind m_kind;
    ISaveHost& m_host;
    int m_page = 0;
    int m_hover = kNoButton;
    int m_previousHover = kNoButton;
    std::optional<int> m_newest;
    std::array<SaveSlotRow, 10> m_rows;
    SaveSlotRow m_quickRow;
    // The row of the open panel (0-9 or the quick row).
    std::optional<int> m_panelSlot;
    int m_panelHover = kNoButton;
    int m_panelPrevious = kNoButton;
    bool m_tabHeld = false;
    bool m_loadAsked = false;
    std::unique_ptr<CEditBox> m_box;
    CBuffer m_background;
    CBuffer m_parts;
    CBuffer m_panelParts;
    // The screen with the panel and its buttons drawn normal.
    CBuffer m_panelPlain;
};

} // namespace zav::screens
