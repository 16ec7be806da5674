// The engine's menu bar as the player sees it: the two menus and their
// commands, where each title and item lies, and their drawing with the
// engine's own glyphs. Coordinates are the bar's own: the bar is
// 1280 x kMenuBarHeight at (0, 0), a popup hangs below it.
#pragma once

#include "graphics/AntiFont.h"
#include "graphics/Buffer.h"
#include "platform/Geometry.h"

#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace zav {

// The menu commands.
inline constexpr int kCommandVersion = 111;
inline constexpr int kCommandReturnToTitle = 112;
inline constexpr int kCommandQuit = 113;
inline constexpr int kCommandOfficialSite = 33001;
inline constexpr int kCommandContentOption = 33003;

struct MenuItem {
    std::string_view caption; // UTF-8
    int command = 0;
};

struct MenuTitle {
    std::string_view caption; // UTF-8
    std::span<const MenuItem> items;
};

// "システム" (return to the title, quit) and "ヘルプ" (the version, the
// official site).
std::span<const MenuTitle> EngineMenus();

// What the bar shows: the highlighted title (-1: none), whether its menu is
// open, and the highlighted item of that menu (-1: none).
struct MenuSelection {
    int menu = -1;
    bool open = false;
    int item = -1;
    friend bool operator==(const MenuSelection&, const MenuSelection&) = default;
};

// Where a point of the bar's coordinates lies: on a title, on an item of
// the open menu, or on neither (-1).
struct MenuHit {
    int menu = -1;
    int item = -1;
};

class MenuBar {
public:
    using Enabled = std::function<bool(int command)>;

    // Lays the menus out with `glyphs` (the fixed menu face and size).
    explicit MenuBar(CAntiFont& glyphs);

    Rect TitleRect(int menu) const { return m_titles[static_cast<size_t>(menu)]; }
    // The popup of `menu` below the bar, and one item's row inside it.
    Rect PopupRect(int menu) const;
    Rect ItemRect(int menu, int item) const;
    // What `point` hits while `selection` is shown (items only of an open menu).
    MenuHit HitTest(Point point, const MenuSelection& selection) const;

    // Draws the bar (1280 x kMenuBarHeight) and, when a menu is open, its
    // popup (made the popup's size; emptied otherwise).
    void Draw(const MenuSelection& selection, const Enabled& enabled, CBuffer& bar, CBuffer& popup);

private:
    int TextWidth(std::string_view utf8);
    void DrawCaption(CBuffer& target, std::string_view utf8, uint32_t colourRef, int x, int y);

    CAntiFont& m_glyphs;
    std::vector<Rect> m_titles;
    std::vector<int> m_popupWidths;
};

} // namespace zav
