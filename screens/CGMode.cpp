#include "screens/CGMode.h"

#include "graphics/Blit.h"
#include "graphics/FontList.h"
#include "graphics/PictureFiles.h"

#include <cstdio>
#include <string>

namespace zav::screens {

namespace {

using namespace gallery;
using platform::InputAction;

std::string Numbered(const char* format, int a, int b = 0)
{
    char name[32];
    std::snprintf(name, sizeof name, format, a, b);
    return name;
}

std::string ListName(int category)
{
    return Numbered("cglist%02d.dat", category);
}

// Reads a picture file into `target` (a bitmap into the existing buffer,
// an alpha picture as a new one); false when it is missing or unreadable.
bool LoadBitmap(platform::GameFiles& files, const std::string& name, CBuffer& target, int width, int height)
{
    const auto bytes = ReadPictureFile(files, name);
    if (!bytes)
        return false;
    if (target.IsEmpty() && target.CreateBuffer(width, height) != kBufferOk)
        return false;
    return DecodeBitmapInto(*bytes, target).Ok();
}

bool LoadAlpha(platform::GameFiles& files, std::string_view name, CBuffer& target)
{
    const auto bytes = ReadPictureFile(files, name);
    return bytes && DecodeAlphaImage(*bytes, target).Ok();
}

} // namespace

PanDirection GroupPanDirection(int32_t group)
{
    const auto within = [group](int32_t first, int32_t last) { return group >= first && group <= last; };
    return within(101, 149) || within(201, 218) || within(301, 316) || within(401, 404) ? PanDirection::Up
                                                                                            : PanDirection::Down;
}

bool CCGMode::Prepare()
{
    if (!MakeWorkPicture(m_back, "Back Surface") || !MakeWorkPicture(m_backup, "Backup Surface") ||
        !MakeWorkPicture(m_album, "Album Backup Surface") || !MakeWorkPicture(m_restore, "Backup Surface"))
        return false;
    CopyWhole(m_restore, Screen());
    return true;
}

void CCGMode::Begin()
{
    m_running = true;
    m_result = 0;
    m_hover = m_previousHover = kNoButton;
    m_viewing = false;
    platform::GameFiles& files = Environment().files;
    for (int c = 0; c < kCategories; ++c)
        m_shape.present[static_cast<size_t>(c)] = files.Find(platform::ArchiveId::Scr, ListName(c)).has_value();
    // The first category whose list exists: a gap at 00 still opens.
    m_category = 0;
    while (m_category < kCategories - 1 && !m_shape.present[static_cast<size_t>(m_category)])
        ++m_category;
    if (!LoadList(m_category) || !LoadCategoryPictures() ||
        !LoadAlpha(files, "cgm_cp.abm", m_parts) || !LoadAlpha(files, "cgm_no.abm", m_placeholder)) {
        Fail();
        return;
    }
    Environment().glyphs.SetFont({16, std::string(FontList::kDefaultFace)});
    m_busy = true;
    FadeOutScreen(33, [this] {
        DrawPage(m_backup);
        FadeIn(m_backup, [this] { m_busy = false; });
    });
}

bool CCGMode::LoadList(int category)
{
    const std::string name = ListName(category);
    const auto bytes = Environment().files.Read(platform::ArchiveId::Scr, name);
    if (!bytes) {
        Environment().platform.Show("メッセージ", "cglist.datのファイルデータ取得に失敗しました。");
        return false;
    }
    m_list = DecodePictureList(*bytes);
    if (!m_list.fault.empty())
        Environment().platform.Show("メッセージ", name + " is damaged (" + m_list.fault + "); its whole entries are shown.");
    m_shape.entries = static_cast<int>(m_list.entries.size());
    m_shape.pages = (m_shape.entries + kCellsPerPage - 1) / kCellsPerPage;
    m_shape.page = 0;
    EvaluatePage();
    return true;
}

void CCGMode::EvaluatePage()
{
    const UnlockNames names(m_globals.Variables());
    m_unlocked.assign(m_list.records.size(), false);
    m_cells = {};
    for (int c = 0; c < kCellsPerPage; ++c) {
        if (!m_shape.CellFilled(c))
            continue;
        const PictureEntry& entry = m_list.entries[static_cast<size_t>(m_shape.page * kCellsPerPage + c)];
        CellState& cell = m_cells[static_cast<size_t>(c)];
        for (size_t r = entry.first; r < entry.first + entry.count; ++r) {
            ++cell.total;
            if (names.Unlocks(m_list.records[r].name)) {
                m_unlocked[r] = true;
                ++cell.unlocked;
                cell.hasUnlocked = true;
            }
        }
    }
}

bool CCGMode::LoadCategoryPictures()
{
    return LoadBitmap(Environment().files, Numbered("cgm_bk%01d.bmp", m_category), m_back, 1280, 720) &&
           LoadThumbnails();
}

bool CCGMode::LoadThumbnails()
{
    return LoadBitmap(Environment().files, Numbered("cgm%01d%02d.bmp", m_category, m_shape.page), m_thumbnails, 768,
                      432);
}

void CCGMode::Fail()
{
    m_result = kScreenClosed;
    m_running = false;
}

void CCGMode::Tidy()
{
    m_viewed = {};
    if (!m_restore.IsEmpty()) {
        CopyWhole(Screen(), m_restore);
        Paint(kScreenRect);
    }
    m_back.Release();
    m_parts.Release();
    m_thumbnails.Release();
    m_placeholder.Release();
    m_backup.Release();
    m_album.Release();
    m_restore.Release();
    m_list = {};
}

void CCGMode::Turn()
{
    if (m_busy || m_viewing)
        return;
    m_hover = GalleryHoverAt(m_shape, PointerPosition());
    if (m_hover == m_previousHover)
        return;
    const int previous = m_previousHover;
    m_previousHover = m_hover;
    if (previous != kNoButton)
        DrawControl(Screen(), previous, ButtonImage::Normal);
    if (m_hover != kNoButton)
        DrawControl(Screen(), m_hover, ButtonImage::Hovered);
    Paint(kScreenRect);
}

void CCGMode::Press(int control, std::function<void()> then)
{
    m_busy = true;
    DrawControl(Screen(), control, ButtonImage::Pressed);
    Paint(kScreenRect);
    AfterRelease(InputAction::Decide, [this, then = std::move(then)] {
        m_busy = false;
        if (m_running)
            then();
    });
}

void CCGMode::Decide()
{
    if (m_viewing) {
        ViewerDecide();
        return;
    }
    if (m_busy)
        return;
    Turn();
    const int chosen = m_hover;
    if (chosen == kNoButton)
        return;
    if (chosen < kFirstPageButton) {
        if (chosen - kFirstTab == m_category)
            return;
        Press(chosen, [this, chosen] {
            m_category = chosen - kFirstTab;
            if (!LoadList(m_category) || !LoadCategoryPictures()) {
                Fail();
                return;
            }
            DrawPage(Screen());
            m_previousHover = kNoButton;
            Paint(kScreenRect);
        });
    } else if (chosen < kBack) {
        Press(chosen, [this, chosen] {
            m_shape.page = chosen - kFirstPageButton;
            EvaluatePage();
            if (!LoadThumbnails()) {
                Fail();
                return;
            }
            DrawAllControls();
        });
    } else if (chosen == kBack) {
        Press(chosen, [this] { Leave(); });
    } else {
        Press(chosen, [this, chosen] {
            DrawControl(Screen(), chosen, ButtonImage::Normal);
            Paint(kScreenRect);
            OpenViewer(chosen - kFirstCell);
        });
    }
}

void CCGMode::Cancel()
{
    if (m_viewing) {
        ViewerCancel();
        return;
    }
    if (m_busy)
        return;
    m_busy = true;
    AfterRelease(InputAction::Cancel, [this] { Leave(); });
}

void CCGMode::Leave()
{
    m_busy = true;
    FadeOutScreen(15, [this] {
        FadeIn(m_restore, [this] {
            m_busy = false;
            m_running = false;
        });
    });
}

void CCGMode::Move(InputAction key)
{
    if (m_busy || m_viewing)
        return;
    AfterRelease(key, [this, key] {
        const int target = GalleryKeyTarget(m_shape, m_hover, key);
        if (target != kNoButton && m_shape.Enabled(target))
            MovePointer(GalleryControls()[static_cast<size_t>(target)].Centre());
    });
}

} // namespace zav::screens
