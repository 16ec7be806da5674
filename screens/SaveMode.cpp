/*
 * Shows a page of save slots with tabs and a yes/no panel, and turns the pointer into a save or a
 * request to load. Begin reads the slots and pictures and draws the screen; after that Turn
 * records the item under the pointer, and the other handlers act on that hover. Arrow keys only
 * move the pointer, so the hover has one source. While m_panelSlot is set the handlers serve the
 * panel instead, which keeps the page fixed until Act or a refusal ends in ClosePanel or a load
 * stops the screen. Tidy then restores the picture, unless a load was asked for, and frees the
 * surfaces.
 */
#include "screens/SaveMode.h"

#include "base/Cp932.h"
#include "graphics/Blit.h"
#include "graphics/FontList.h"
#include "graphics/PictureDecoder.h"
#include "graphics/PictureFiles.h"

#include <algorithm>
#include <cstring>

namespace zav::screens {

namespace {

using platform::InputAction;

constexpr int kRows = 10;
constexpr int kPages = 10;

constexpr ScreenButton RowButton(int x, int y)
{
    return {x, y, 560, 56, {0, 0}, {0, 56}, {0, 112}};
}

// Row k lies at y = 96 + 60k, so row 9 starts at 636; tab k lies at x = 710 + 48k, so tab 9 starts
// at 1142. Entries 21 and 22 stay zero-sized, yet Contains counts edges and would still hit the
// point (0, 0), so lookups have to leave them out.
constexpr std::array<ScreenButton, 24> MakeItems()
{
    std::array<ScreenButton, 24> items{};
    for (int k = 0; k < kRows; ++k) {
        items[static_cast<size_t>(k)] = RowButton(664, 96 + 60 * k);
        items[static_cast<size_t>(10 + k)] = {710 + 48 * k, 41, 48, 48, {48 * k, 168}, {48 * k, 216}, {48 * k, 264}};
    }
    items[20] = {256, 632, 128, 48, {480, 168}, {480, 216}, {480, 264}};
    items[23] = RowButton(40, 536);
    return items;
}

constexpr std::array<ScreenButton, 24> kItems = MakeItems();

// The badge of the slot written last, relative to its row, and its source.
constexpr Point kBadgeOffset{505, 3};
constexpr Point kBadgeSource{608, 168};
constexpr int kBadgeWidth = 72;
constexpr int kBadgeHeight = 32;

constexpr Rect kThumbnailArea{43, 157, 43 + 560, 157 + 315};

// The panel image takes the top 408 lines of its parts picture, which is why the button images
// below start at y = 408. The button positions are screen coordinates, not relative to the panel.
constexpr Rect kPanel{172, 126, 172 + 1016, 126 + 408};
constexpr int kYes = 0;
constexpr int kNo = 1;
constexpr std::array<ScreenButton, 2> kPanelButtons{{
    {524, 386, 104, 48, {0, 408}, {0, 456}, {0, 504}},
    {708, 386, 80, 48, {104, 408}, {104, 456}, {104, 504}},
}};

// The rows' texts: white, 16 pixels, in the default face.
constexpr int kRowFontSize = 16;
constexpr uint32_t kRowTextRef = 0xFFFFFF;
constexpr Point kCaptionOffset{56, 10};
constexpr Point kCommentOffset{110, 28};

constexpr std::string_view kSaveChosenSound = "aa_sys05";
constexpr std::string_view kSaveSound = "aa_sys06";
constexpr std::string_view kLoadChosenSound = "aa_sys07";

bool IsRow(int index)
{
    return (index >= 0 && index < kRows) || index == CSaveMode::kQuickRow;
}

bool IsTab(int index)
{
    return index >= CSaveMode::kFirstTab && index < CSaveMode::kFirstTab + kPages;
}

// Equal but for the case of single-byte letters; a two-byte character
// compares as it is.
bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    // Steps by whole characters because the second byte of a CP932 pair can fall in the range of
    // the ASCII letters: 0x83 0x41 and 0x83 0x61 are different characters, but folding byte by
    // byte would make them equal.
    for (size_t at = 0; at < a.size();) {
        const size_t length = cp932::CharLength(a, at);
        if (length == 1) {
            const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
            if (fold(a[at]) != fold(b[at]))
                return false;
        } else if (a.substr(at, length) != b.substr(at, length)) {
            return false;
        }
        at += length;
    }
    return true;
}

} // namespace

const ScreenButton* CSaveMode::Item(int index)
{
    // Null doubles as "no target": MoveByKey passes kNoButton (255) through here and then leaves
    // the pointer alone. The kind is not checked, so 23 gives the quick row's button in the save
    // kind too.
    if (index < 0 || index > kQuickRow || index == 21 || index == 22)
        return nullptr;
    return &kItems[static_cast<size_t>(index)];
}

std::span<const ScreenButton> CSaveMode::PanelButtons()
{
    return kPanelButtons;
}

bool CSaveMode::Prepare()
{
    // Only the two pictures drawn into by copying are made here; the parts pictures are filled by
    // LoadPictures. If the second fails, the first is released as well.
    if (!MakeWorkPicture(m_background, "Back Surface") || !MakeWorkPicture(m_panelPlain, "Backup Surface")) {
        FreePictures();
        return false;
    }
    // Only the save kind gets an edit box. A null m_box is what the panel code tests to skip text
    // entry, so the load kind needs no further checks there.
    if (m_kind == SaveKind::Save) {
        platform::Platform& platform = Environment().platform;
        m_box = std::make_unique<CEditBox>(platform.Input(), platform.Backend(), Environment().window);
    }
    return true;
}

void CSaveMode::Begin()
{
    m_running = true;
    m_result = 0;
    m_hover = m_previousHover = kNoButton;
    m_panelSlot.reset();
    m_loadAsked = false;
    // The page of the slot written last; page 0 when there is none.
    m_newest = NewestNumberedSlot(m_host.SlotFiles());
    // Slot 37 gives page 3, where it is row 7. The page has to be set before ReadRows, which
    // derives its slot numbers from it.
    m_page = m_newest ? *m_newest / kRows : 0;
    ReadRows();
    if (!LoadPictures()) {
        // A failed load of the pictures stops the screen before anything is drawn and reports
        // kScreenClosed rather than 0, the result for nothing done.
        m_result = kScreenClosed;
        m_running = false;
        return;
    }
    DrawAll();
    Paint(kScreenRect);
}

void CSaveMode::Tidy()
{
    m_box.reset();
    if (m_loadAsked) {
        // The restored game fades in from what the screen shows now.
        StopScreenSound();
    } else {
        // The secondary picture still holds what was visible when the screen opened, so copying it
        // back removes the menu.
        CopyWhole(Screen(), Environment().secondary);
        Environment().layers.Presentation().UpdateAll();
    }
    FreePictures();
}

void CSaveMode::FreePictures()
{
    m_background.Release();
    m_parts.Release();
    m_panelParts.Release();
    m_panelPlain.Release();
}

// The kind picks the file names, for example save_bk.bmp, save_cp.abm and save_yn.abm. The first
// failure ends the loading, and Begin then closes the screen.
bool CSaveMode::LoadPictures()
{
    const std::string prefix = m_kind == SaveKind::Save ? "save" : "load";
    platform::GameFiles& files = Environment().files;
    const auto background = ReadPictureFile(files, prefix + "_bk.bmp");
    if (!background)
        return false;
    // Opaque black first, so that no old pixels show wherever the bitmap does not reach.
    m_background.Fill(0xFF000000);
    if (!DecodeBitmapInto(*background, m_background).Ok())
        return false;
    const auto decodeParts = [this, &files](const std::string& name, CBuffer& target, std::string_view failure) {
        const auto bytes = ReadPictureFile(files, name);
        if (!bytes)
            return false;
        const DecodeResult decoded = DecodeAlphaImage(*bytes, target);
        // Only running out of memory is told to the player here; a file that cannot be read or
        // decoded just makes the result false.
        if (decoded.error == DecodeError::OutOfMemory)
            Environment().platform.Show("メッセージ", failure);
        return decoded.Ok();
    };
    return decodeParts(prefix + "_cp.abm", m_parts, "Chip Surface の作成に失敗しました。") &&
           decodeParts(prefix + "_yn.abm", m_panelParts, "YesNo Surface の作成に失敗しました。");
}

void CSaveMode::ReadRows()
{
    persistence::SaveSlots& files = m_host.SlotFiles();
    for (int row = 0; row < kRows; ++row)
        m_rows[static_cast<size_t>(row)] = ReadSaveSlotRow(files, SlotOfRow(row));
    // The quick row is neither drawn nor hoverable in the save kind, so its files are not read
    // there.
    if (m_kind == SaveKind::Load)
        m_quickRow = ReadSaveSlotRow(files, persistence::kQuickSlot);
}

// Neighbouring tabs share an edge because Contains includes it: x = 758 belongs to tab 0 (710 to
// 758) and tab 1 (758 to 806), and the lower index wins. The loop stops at the back button to keep
// clear of the empty entries 21 and 22.
int CSaveMode::HoverAt(Point pointer) const
{
    for (int index = 0; index <= kBackButton; ++index)
        if (kItems[static_cast<size_t>(index)].Contains(pointer))
            return index;
    if (m_kind == SaveKind::Load && kItems[kQuickRow].Contains(pointer))
        return kQuickRow;
    return kNoButton;
}

void CSaveMode::DrawAll()
{
    // This also wipes the thumbnail, so callers that redraw a running screen follow up with
    // DrawThumbnail.
    CopyWhole(Screen(), m_background);
    for (int index = 0; index <= kBackButton; ++index)
        DrawItem(index, ButtonImage::Normal);
    if (m_kind == SaveKind::Load)
        DrawItem(kQuickRow, ButtonImage::Normal);
    Paint(kScreenRect);
}

void CSaveMode::DrawItem(int index, ButtonImage image)
{
    const ScreenButton* item = Item(index);
    if (!item)
        return;
    // The current page's tab looks pressed whatever image was asked for, so moving the pointer off
    // it cannot reset it.
    if (IsTab(index) && index - kFirstTab == m_page)
        image = ButtonImage::Pressed;
    CBuffer& screen = Screen();
    // A row's area reaches over the badge, which stands out on the right.
    Rect area = item->Area();
    // A row at x = 664 ends at 1224, but its badge reaches 664 + 505 + 72 = 1241. Without the
    // wider area the overhang would be blended again on each redraw and never be repainted.
    if (IsRow(index))
        area.right = std::max(area.right, item->x + kBadgeOffset.x + kBadgeWidth);
    // The images and texts are blended, so the plain background has to come back first or the old
    // state would show through.
    CopyArea(screen, m_background, area);
    const Point source = item->Source(image);
    AlphaBlend(screen, item->x, item->y, item->width, item->height, m_parts, source.x, source.y);
    if (IsRow(index))
        DrawRowTexts(index, *item);
    Paint(area);
}

void CSaveMode::DrawRowTexts(int row, const ScreenButton& area)
{
    const SaveSlotRow& shown = Row(row);
    CAntiFont& glyphs = Environment().glyphs;
    CBuffer& screen = Screen();
    glyphs.SetFont({kRowFontSize, std::string(FontList::kDefaultFace)});
    glyphs.DrawText(shown.caption, screen, kRowTextRef, area.x + kCaptionOffset.x, area.y + kCaptionOffset.y);
    // A missing file gets its caption only. A damaged one shows the fixed notice in place of a
    // comment that could not be read.
    if (shown.dated) {
        const std::string comment = shown.damaged ? DamagedRowText() : shown.comment;
        glyphs.DrawText(comment, screen, kRowTextRef, area.x + kCommentOffset.x, area.y + kCommentOffset.y);
    }
    // The badge belongs to a slot, not to a row, so it appears only on the page that holds
    // m_newest.
    if (row != kQuickRow && m_newest && *m_newest == SlotOfRow(row))
        AlphaBlend(screen, area.x + kBadgeOffset.x, area.y + kBadgeOffset.y, kBadgeWidth, kBadgeHeight, m_parts,
                   kBadgeSource.x, kBadgeSource.y);
}

void CSaveMode::DrawThumbnail(std::optional<int> row)
{
    CBuffer& screen = Screen();
    const SaveSlotRow* shown = row ? &Row(*row) : nullptr;
    if (shown && shown->thumbnail) {
        const std::vector<uint8_t>& pixels = *shown->thumbnail;
        // Four bytes a pixel. The lines are copied one at a time because the stored picture is
        // packed while the screen is wider; the alpha is copied too, with no blending.
        const size_t rowBytes = size_t{persistence::kThumbnailWidth} * 4;
        for (int y = 0; y < persistence::kThumbnailHeight; ++y)
            std::memcpy(screen.Row(kThumbnailArea.top + y) + size_t{kThumbnailArea.left} * 4,
                        pixels.data() + rowBytes * static_cast<size_t>(y), rowBytes);
    } else {
        CopyArea(screen, m_background, kThumbnailArea);
    }
    Paint(kThumbnailArea);
}

void CSaveMode::Turn()
{
    if (PanelOpen()) {
        PanelTurn();
        return;
    }
    m_hover = HoverAt(PointerPosition());
    // Nothing is drawn while the hover stays the same. Setting m_previousHover to kNoButton
    // elsewhere is how a full redraw gets the hovered item highlighted again.
    if (m_hover == m_previousHover)
        return;
    if (m_previousHover != kNoButton)
        DrawItem(m_previousHover, ButtonImage::Normal);
    if (m_hover != kNoButton) {
        DrawItem(m_hover, ButtonImage::Hovered);
        // Leaving a row for a tab, the back button or empty space keeps the last thumbnail in
        // view; a row without one clears the area.
        if (IsRow(m_hover))
            DrawThumbnail(m_hover);
    }
    m_previousHover = m_hover;
}

void CSaveMode::Decide()
{
    if (PanelOpen()) {
        PanelDecide();
        return;
    }
    // The hover as of the click's own position.
    Turn();
    Choose(m_hover);
}

void CSaveMode::Choose(int index)
{
    // Any row can be saved to, even an empty or damaged one, but only a row with data can be
    // loaded. A hover of kNoButton fails all three tests.
    const bool acts = IsTab(index) || index == kBackButton ||
                      (IsRow(index) && (m_kind == SaveKind::Save || Row(index).hasData));
    if (!acts) {
        AfterRelease(InputAction::Decide);
        return;
    }
    DrawItem(index, ButtonImage::Pressed);
    AfterRelease(InputAction::Decide, [this, index] {
        // The continuation checks m_running again because the screen may have been stopped since
        // the press.
        if (!m_running)
            return;
        if (IsRow(index)) {
            PlayScreenSound(m_kind == SaveKind::Save ? kSaveChosenSound : kLoadChosenSound);
            OpenPanel(index);
        } else if (IsTab(index)) {
            // The page changes first, since both ReadRows and the tab drawing depend on it. No
            // thumbnail is kept, as the old one belonged to a row of the previous page.
            m_page = index - kFirstTab;
            ReadRows();
            DrawAll();
            DrawThumbnail(std::nullopt);
            m_previousHover = kNoButton;
        } else {
            m_running = false;
        }
    });
}

void CSaveMode::Cancel()
{
    if (PanelOpen()) {
        // While the box has the keyboard, cancel is ignored, so typing cannot close the panel.
        if (BoxHasFocus())
            return;
        AfterRelease(InputAction::Cancel, [this] {
            if (m_running && PanelOpen())
                ClosePanel(false);
        });
        return;
    }
    // m_result is left as it is, so leaving after a save still reports that slot + 1.
    AfterRelease(InputAction::Cancel, [this] { m_running = false; });
}

// Gives the item an arrow key leads to, or kNoButton to stay put. With nothing hovered any arrow
// goes to row 0. Up from row 0 leads to the current page's tab and down from row 9 to the back
// button; left from a row reaches the quick row in the load kind only.
int CSaveMode::KeyTarget(InputAction action) const
{
    const int tab = kFirstTab + m_page;
    const int quick = m_kind == SaveKind::Load ? kQuickRow : kNoButton;
    const int h = m_hover;
    if (h == kNoButton)
        return 0;
    if (h >= 0 && h < kRows) {
        switch (action) {
        case InputAction::MenuUp: return h == 0 ? tab : h - 1;
        case InputAction::MenuDown: return h == kRows - 1 ? kBackButton : h + 1;
        case InputAction::MenuLeft: return quick;
        default: return kNoButton;
        }
    }
    if (IsTab(h)) {
        switch (action) {
        case InputAction::MenuDown: return 0;
        case InputAction::MenuLeft: return h > kFirstTab ? h - 1 : kNoButton;
        case InputAction::MenuRight: return h < kFirstTab + kPages - 1 ? h + 1 : kNoButton;
        default: return kNoButton;
        }
    }
    if (h == kBackButton)
        return action == InputAction::MenuUp ? kRows - 1 : kNoButton;
    if (h == kQuickRow)
        return action == InputAction::MenuUp ? tab : action == InputAction::MenuRight ? 0 : kNoButton;
    return kNoButton;
}

void CSaveMode::MoveByKey(InputAction action)
{
    if (PanelOpen()) {
        PanelMove(action);
        return;
    }
    AfterRelease(action, [this, action] {
        const ScreenButton* target = Item(KeyTarget(action));
        if (target)
            MovePointer(target->Centre());
    });
}

// --- The yes/no panel --------------------------------------------------------

void CSaveMode::OpenPanel(int row)
{
    m_panelSlot = row;
    m_panelHover = m_panelPrevious = kNoButton;
    m_tabHeld = false;
    CBuffer& screen = Screen();
    // Taken before the buttons and the box are drawn, so this copy can restore the ground beneath
    // either of them.
    CopyWhole(m_panelPlain, screen);
    AlphaBlend(m_panelPlain, kPanel.left, kPanel.top, kPanel.Width(), kPanel.Height(), m_panelParts, 0, 0);
    CopyArea(screen, m_panelPlain, kPanel);
    for (int index = 0; index < 2; ++index)
        DrawPanelButton(index, ButtonImage::Normal);
    Paint(kPanel);
    MovePointer(kPanelButtons[kYes].Centre());
    if (m_box) {
        // The row's own comment, unless it only repeats the memo.
        const SaveSlotRow& shown = Row(row);
        const bool ownComment = !shown.comment.empty() && !SameIgnoringCase(shown.comment, shown.memo);
        m_box->Show(ownComment ? shown.comment : m_host.CurrentMemo());
        DrawBox();
    }
}

void CSaveMode::DrawPanelButton(int index, ButtonImage image)
{
    const ScreenButton& button = kPanelButtons[static_cast<size_t>(index)];
    const Point source = button.Source(image);
    CBuffer& screen = Screen();
    CopyArea(screen, m_panelPlain, button.Area());
    AlphaBlend(screen, button.x, button.y, button.width, button.height, m_panelParts, source.x, source.y);
    Paint(button.Area());
}

void CSaveMode::DrawBox()
{
    if (!m_box || !PanelOpen())
        return;
    m_box->Draw(Screen(), m_panelPlain, Environment().glyphs);
    Paint(CEditBox::kArea);
}

void CSaveMode::PanelTurn()
{
    if (m_box) {
        // Tab moves the keyboard between the box and the panel.
        platform::InputState& keys = Environment().platform.Input();
        const bool tab = keys.TakeKey(platform::Key::Tab);
        // m_tabHeld lets one press switch the focus once, however often the key repeats while it
        // is down.
        if (tab && !m_tabHeld)
            m_box->SetFocus(!m_box->Focused());
        m_tabHeld = keys.IsKeyDown(platform::Key::Tab);
        // TakeInput stands first so that it runs even on a turn with Tab; the other way round, ||
        // would skip it.
        if (m_box->TakeInput() || tab)
            DrawBox();
    }
    m_panelHover = HoverIndex(kPanelButtons, PointerPosition());
    if (m_panelHover == m_panelPrevious)
        return;
    if (m_panelPrevious != kNoButton)
        DrawPanelButton(m_panelPrevious, ButtonImage::Normal);
    if (m_panelHover != kNoButton)
        DrawPanelButton(m_panelHover, ButtonImage::Hovered);
    m_panelPrevious = m_panelHover;
}

void CSaveMode::PanelDecide()
{
    if (m_box && m_box->Shown()) {
        // A click into the box gives it the keyboard, one beside it takes
        // the keyboard back and acts; Enter in the box gives the keyboard
        // back to the panel, with the pointer on yes.
        const bool click = Environment().platform.Input().IsButtonDown(platform::MouseButton::Left);
        const bool inBox = CEditBox::kArea.Contains(PointerPosition());
        // A click is judged by its position, any other decide input by the focus. A click in the
        // box therefore focuses it, while Enter in a focused box releases it and goes no further,
        // so that Enter does not also confirm.
        if (click ? inBox : m_box->Focused()) {
            m_box->SetFocus(click && inBox);
            DrawBox();
            if (!click)
                MovePointer(kPanelButtons[kYes].Centre());
            AfterRelease(InputAction::Decide);
            return;
        }
        if (click && m_box->Focused()) {
            m_box->SetFocus(false);
            DrawBox();
        }
    }
    PanelTurn();
    // Kept by value, so what happens later is the button that was drawn pressed, even if the
    // pointer has moved on.
    const int chosen = m_panelHover;
    if (chosen != kNoButton)
        DrawPanelButton(chosen, ButtonImage::Pressed);
    AfterRelease(InputAction::Decide, [this, chosen] {
        if (!m_running || !PanelOpen() || chosen == kNoButton)
            return;
        if (chosen == kYes)
            Act();
        else
            ClosePanel(false);
    });
}

// Left goes from no to yes and right from yes to no. With neither hovered, any arrow lands on no.
void CSaveMode::PanelMove(InputAction action)
{
    if (BoxHasFocus())
        return;
    AfterRelease(action, [this, action] {
        int target = kNoButton;
        if (action == InputAction::MenuLeft && m_panelHover == kNo)
            target = kYes;
        else if (action == InputAction::MenuRight && m_panelHover == kYes)
            target = kNo;
        else if (m_panelHover == kNoButton)
            target = kNo;
        if (target != kNoButton)
            MovePointer(kPanelButtons[static_cast<size_t>(target)].Centre());
    });
}

void CSaveMode::Act()
{
    const int row = *m_panelSlot;
    const int slot = SlotOfRow(row);
    if (m_kind == SaveKind::Load) {
        // On refusal the host has already told the player why, so the panel just closes and the
        // screen goes on.
        if (!m_host.RequestLoad(slot)) {
            ClosePanel(false);
            return;
        }
        // Slot 0 gives 1 and slot 99 gives 100, which leaves 0 free for nothing done and 101 for
        // the quick save.
        m_result = slot == persistence::kQuickSlot ? kQuickLoadResult : slot + 1;
        m_loadAsked = true;
        m_running = false;
        return;
    }
    PlayScreenSound(kSaveSound);
    // A save without a comment of its own is named by the memo.
    const std::string memo = m_host.CurrentMemo();
    std::string comment = m_box ? m_box->Text() : std::string();
    // Text that only repeats the memo stored in this row counts as no comment, so overwriting an
    // old save takes the current memo instead of keeping the outdated one.
    if (comment.empty() || SameIgnoringCase(comment, Row(row).memo))
        comment = memo;
    // Sixteen two-byte characters make 32 bytes, so only fifteen of them (30 bytes) are kept. That
    // leaves room for the closing zero in the 32-byte field.
    comment = std::string(cp932::CutAtBoundary(comment, kCommentBytes));
    // Made from the secondary picture, since the visible screen shows this menu and not the game.
    const std::vector<uint8_t> thumbnail = persistence::MakeThumbnail(Environment().secondary);
    const bool saved = m_host.Save(slot, thumbnail, comment);
    if (saved) {
        m_result = slot + 1;
        m_newest = slot;
    }
    ClosePanel(saved);
}

void CSaveMode::ClosePanel(bool saved)
{
    // Needs an open panel. The row is copied before the reset because its thumbnail is drawn
    // afterwards.
    const int row = *m_panelSlot;
    if (m_box)
        m_box->Hide();
    m_panelSlot.reset();
    // Read again before drawing, so that the new caption, comment and thumbnail appear at once.
    if (saved)
        ReadRows();
    DrawAll();
    DrawThumbnail(row);
    // The hovered item is drawn again on the next turn.
    m_previousHover = kNoButton;
}

} // namespace zav::screens
