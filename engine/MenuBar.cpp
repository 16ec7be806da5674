/*
 * Lays out the two fixed menus, draws them and tells which title or item lies under a point. The
 * constructor measures the captions once and keeps the title rectangles and popup widths; the
 * popup and row rectangles are worked out from these on demand. Drawing and hit testing share that
 * geometry, so a change to it moves both together. The selection is not kept here: the caller
 * passes it in with each call.
 */
#include "engine/MenuBar.h"

#include "base/Cp932.h"
#include "graphics/FontList.h"

#include <algorithm>
#include <array>
#include <string>

namespace zav {

namespace {

constexpr std::array<MenuItem, 2> kSystemItems{{
    {"タイトルに戻る", kCommandReturnToTitle},
    {"ゲームの終了", kCommandQuit},
}};
constexpr std::array<MenuItem, 2> kHelpItems{{
    {"バージョン情報 ...", kCommandVersion},
    {"オフィシャルＨＰへ", kCommandOfficialSite},
}};
// The position in this array is the menu number that MenuSelection, MenuHit, m_titles and
// m_popupWidths share. The spans point into the two static arrays above, so they stay valid as
// long as the program runs.
const std::array<MenuTitle, 2> kMenus{{
    {"システム", kSystemItems},
    {"ヘルプ", kHelpItems},
}};

constexpr int kGlyphSize = 16;
constexpr int kTitleLeft = 4;
constexpr int kTitlePadding = 10;
constexpr int kItemHeight = 24;
constexpr int kItemPadding = 24;
constexpr int kPopupBorder = 1;
constexpr int kPopupMinWidth = 160;

// Opaque pixels (blue, green, red, alpha) and the glyphs' colour references
// (red in the low byte).
constexpr uint32_t kBarFace = 0xFFF0F0F0;
constexpr uint32_t kBarEdge = 0xFFB4B4B4;
constexpr uint32_t kPopupFace = 0xFFF8F8F8;
constexpr uint32_t kPopupEdge = 0xFF808080;
constexpr uint32_t kHighlight = 0xFF0078D7;
constexpr uint32_t kTextRef = 0x000000;
constexpr uint32_t kHighlightTextRef = 0xFFFFFF;
constexpr uint32_t kGreyTextRef = 0x8C8C8C;

// Clips to the buffer first, because the rows are written through bare pointers. The right and
// bottom edges are exclusive.
void FillRect(CBuffer& target, const Rect& rect, uint32_t pixel)
{
    const Rect inside = rect.Intersect(Rect{0, 0, target.Width(), target.Height()});
    for (int y = inside.top; y < inside.bottom; ++y)
        std::fill_n(target.Row32(y) + inside.left, inside.Width(), pixel);
}

} // namespace

std::span<const MenuTitle> EngineMenus()
{
    return kMenus;
}

MenuBar::MenuBar(CAntiFont& glyphs) : m_glyphs(glyphs)
{
    // Each title begins where the one before it ends: a caption 64 pixels wide makes a title of 84
    // from x = 4, and the next starts at 88.
    int x = kTitleLeft;
    for (const MenuTitle& menu : kMenus) {
        const int width = TextWidth(menu.caption) + 2 * kTitlePadding;
        m_titles.push_back(Rect::FromSize(x, 0, width, kMenuBarHeight));
        x += width;
        // The longest caption with its padding sets the popup's width, but never below 160: a
        // caption of 130 gives 178, one of 90 stays at 160.
        int widest = kPopupMinWidth;
        for (const MenuItem& item : menu.items)
            widest = std::max(widest, TextWidth(item.caption) + 2 * kItemPadding);
        m_popupWidths.push_back(widest);
    }
}

int MenuBar::TextWidth(std::string_view utf8)
{
    // The font is set before each measuring or drawing, since the glyph object is the caller's and
    // may have been left on another face or size.
    m_glyphs.SetFont({kGlyphSize, std::string(FontList::kDefaultFace)});
    const std::string text = cp932::FromUtf8(utf8);
    int width = 0;
    for (size_t i = 0; i < text.size();) {
        const GlyphKey key = CAntiFont::KeyAt(std::string_view(text).substr(i));
        width += m_glyphs.AdvanceOf(key);
        // Steps by the bytes the character took, and by at least one, so that a key of length zero
        // cannot hold the loop forever.
        i += std::max<size_t>(key.length, 1);
    }
    return width;
}

// `menu` must be a real index; callers rule out -1 first, as HitTest and Draw do. Two items give a
// height of 2 * 24 + 2 = 50.
Rect MenuBar::PopupRect(int menu) const
{
    const size_t index = static_cast<size_t>(menu);
    const int items = static_cast<int>(kMenus[index].items.size());
    return Rect::FromSize(m_titles[index].left, kMenuBarHeight, m_popupWidths[index],
                          items * kItemHeight + 2 * kPopupBorder);
}

Rect MenuBar::ItemRect(int menu, int item) const
{
    const Rect popup = PopupRect(menu);
    return Rect::FromSize(popup.left + kPopupBorder, popup.top + kPopupBorder + item * kItemHeight,
                          popup.Width() - 2 * kPopupBorder, kItemHeight);
}

MenuHit MenuBar::HitTest(Point point, const MenuSelection& selection) const
{
    // Titles answer whether or not a menu is open. The popup's one-pixel border belongs to no row,
    // so a point on it hits nothing.
    for (size_t i = 0; i < m_titles.size(); ++i)
        if (m_titles[i].Contains(point))
            return {static_cast<int>(i), -1};
    if (selection.open && selection.menu >= 0) {
        const int items = static_cast<int>(kMenus[static_cast<size_t>(selection.menu)].items.size());
        for (int item = 0; item < items; ++item)
            if (ItemRect(selection.menu, item).Contains(point))
                return {selection.menu, item};
    }
    return {};
}

void MenuBar::DrawCaption(CBuffer& target, std::string_view utf8, uint32_t colourRef, int x, int y)
{
    m_glyphs.SetFont({kGlyphSize, std::string(FontList::kDefaultFace)});
    m_glyphs.DrawText(cp932::FromUtf8(utf8), target, colourRef, x, y);
}

void MenuBar::Draw(const MenuSelection& selection, const Enabled& enabled, CBuffer& bar, CBuffer& popup)
{
    if (bar.Width() != kScreenWidth || bar.Height() != kMenuBarHeight)
        (void)bar.CreateBuffer(kScreenWidth, kMenuBarHeight);
    bar.Fill(kBarFace);
    FillRect(bar, Rect{0, kMenuBarHeight - 1, kScreenWidth, kMenuBarHeight}, kBarEdge);
    const int textTop = (kMenuBarHeight - kGlyphSize) / 2;
    for (size_t i = 0; i < kMenus.size(); ++i) {
        const Rect title = m_titles[i];
        const bool lit = selection.menu == static_cast<int>(i);
        // The highlight stops one row short of the bottom, so the edge line drawn above stays
        // visible under a lit title.
        if (lit)
            FillRect(bar, Rect{title.left, title.top, title.right, title.bottom - 1}, kHighlight);
        DrawCaption(bar, kMenus[i].caption, lit ? kHighlightTextRef : kTextRef, title.left + kTitlePadding, textTop);
    }
    // Released before the checks below, so that a closed menu leaves no popup from an earlier
    // draw.
    popup.Release();
    if (!selection.open || selection.menu < 0)
        return;
    const Rect frame = PopupRect(selection.menu);
    if (popup.CreateBuffer(frame.Width(), frame.Height()) != kBufferOk)
        return;
    popup.Fill(kPopupEdge);
    FillRect(popup, Rect{kPopupBorder, kPopupBorder, frame.Width() - kPopupBorder, frame.Height() - kPopupBorder},
             kPopupFace);
    const std::span<const MenuItem> items = kMenus[static_cast<size_t>(selection.menu)].items;
    for (size_t i = 0; i < items.size(); ++i) {
        const Rect row = ItemRect(selection.menu, static_cast<int>(i));
        // ItemRect answers in the bar's coordinates while the popup buffer starts at its own (0,
        // 0), so the frame's corner is taken off: the second row lands at left 1, top 25.
        const Rect local = Rect::FromSize(row.left - frame.left, row.top - frame.top, row.Width(), row.Height());
        const bool lit = selection.item == static_cast<int>(i);
        const bool on = enabled(items[i].command);
        if (lit)
            FillRect(popup, local, kHighlight);
        // Grey wins over the highlight's text colour, so a disabled item under the pointer still
        // reads as disabled on the lit row.
        const uint32_t colour = !on ? kGreyTextRef : lit ? kHighlightTextRef : kTextRef;
        DrawCaption(popup, items[i].caption, colour, local.left + kItemPadding,
                    local.top + (kItemHeight - kGlyphSize) / 2);
    }
}

} // namespace zav
