/*
 * Runs a gallery from its opening to its close: Prepare makes the work pictures, Begin loads the
 * list and pictures and fades the page in, the input methods act on it, and Tidy gives everything
 * back. A page is always built in one order: list, page number, unlock states, pictures, drawing.
 * The pointer is the one source of the hover, so arrow keys merely move it and Turn finds the
 * control beneath. While m_busy is set a wait or fade is running and input is dropped; code that
 * resumes after a release checks m_running before it changes the page or leaves.
 */
#include "screens/GalleryMode.h"

#include "graphics/Blit.h"
#include "graphics/FontList.h"
#include "graphics/PictureDecoder.h"
#include "graphics/PictureFiles.h"

#include <algorithm>
#include <cstdio>

namespace zav::screens {

namespace {

using namespace gallery;
using platform::InputAction;

// Callers with a single number in their format leave b at 0, and snprintf ignores the surplus
// argument. A result longer than 47 characters would be cut.
std::string Numbered(const char* format, int a, int b = 0)
{
    char name[48];
    std::snprintf(name, sizeof name, format, a, b);
    return name;
}

// Reads a bitmap into `target`, made at the given size when it is empty;
// false when the file is missing or unreadable.
bool LoadBitmap(platform::GameFiles& files, const std::string& name, CBuffer& target, int width, int height)
{
    const auto bytes = ReadPictureFile(files, name);
    if (!bytes)
        return false;
    // A buffer that already exists is decoded into again, so changing page or category does not
    // allocate a new one.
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

bool CGalleryMode::Prepare()
{
    if (!MakeWorkPicture(m_back, "Back Surface") || !MakeWorkPicture(m_backup, "Backup Surface") ||
        !MakeWorkPicture(m_album, m_names.albumSurface) || !MakeWorkPicture(m_restore, "Backup Surface"))
        return false;
    // Keeps the screen as it was before the gallery draws anything on it.
    CopyWhole(m_restore, Screen());
    return true;
}

void CGalleryMode::Begin()
{
    m_running = true;
    m_result = 0;
    m_hover = m_previousHover = kNoButton;
    platform::GameFiles& files = Environment().files;
    // Filled before Start is called, because FirstCategory reads these flags.
    for (int c = 0; c < kCategories; ++c)
        m_shape.present[static_cast<size_t>(c)] =
            files.Find(platform::ArchiveId::Scr, Numbered(m_names.listFormat, c)).has_value();
    const GalleryPlace start = Start();
    // The page is not limited here but in LoadList, once the entry count is known; a page of -1
    // becomes 0 there.
    m_category = std::clamp(start.category, 0, kCategories - 1);
    // The list comes first because it settles the page, which is part of the thumbnail file's
    // name. The first failure ends the chain.
    if (!LoadList(m_category, start.page) || !LoadCategoryPictures() || !LoadAlpha(files, m_names.parts, m_parts) ||
        !LoadAlpha(files, m_names.placeholder, m_placeholder)) {
        Fail();
        return;
    }
    CAntiFont& glyphs = Environment().glyphs;
    // The story's font is noted before it is replaced. An opening that failed above has not
    // touched the font, and Tidy then finds nothing to set back.
    m_storyFont = FontDesc{glyphs.GlyphSize(), glyphs.FaceName()};
    glyphs.SetFont({16, std::string(FontList::kDefaultFace)});
    m_busy = true;
    // The page is drawn into m_backup rather than onto the screen, because each step of the fade
    // reads the finished picture again.
    Opening([this] {
        DrawPage(m_backup);
        FadeIn(m_backup, [this] { m_busy = false; });
    });
}

int CGalleryMode::FirstCategory() const
{
    // A gap at 00 still opens, at the first list there.
    int category = 0;
    while (category < kCategories - 1 && !m_shape.present[static_cast<size_t>(category)])
        ++category;
    return category;
}

bool CGalleryMode::LoadList(int category, int page)
{
    const std::string name = Numbered(m_names.listFormat, category);
    const auto bytes = Environment().files.Read(platform::ArchiveId::Scr, name);
    if (!bytes) {
        Environment().platform.Show("メッセージ", m_names.listMissing);
        return false;
    }
    std::string fault;
    m_shape.entries = ReadList(*bytes, fault);
    if (!fault.empty())
        Environment().platform.Show("メッセージ", name + " is damaged (" + fault + "); its whole entries are shown.");
    // Rounds up: 19 entries give 27 / 9 = 3 pages, and none give 0. The inner max below keeps the
    // upper limit at 0 for an empty list, since clamp needs its limits in order.
    m_shape.pages = (m_shape.entries + kCellsPerPage - 1) / kCellsPerPage;
    // A kept page past the end of a list that has since shrunk shows its last.
    m_shape.page = std::clamp(page, 0, std::max(0, m_shape.pages - 1));
    // Needs the entries and the page set above, as both decide which cells are filled.
    EvaluatePage();
    return true;
}

// Gathers the variable names afresh for each page and clears the old flags and cells first, so
// that a cell left empty on this page does not keep the state of the last one.
void CGalleryMode::EvaluatePage()
{
    const UnlockNames names(m_host.Globals());
    ForgetUnlocks();
    m_cells = {};
    for (int c = 0; c < kCellsPerPage; ++c)
        if (m_shape.CellFilled(c))
            m_cells[static_cast<size_t>(c)] = EvaluateEntry(EntryOf(c), names);
}

bool CGalleryMode::LoadCategoryPictures()
{
    return LoadBitmap(Environment().files, Numbered(m_names.backFormat, m_category), m_back, kScreenWidth,
                      kScreenHeight) &&
           LoadThumbnails();
}

bool CGalleryMode::LoadThumbnails()
{
    // One sheet holds a page: three thumbnails of 256 across and three of 144 down make 768 x 432.
    return LoadBitmap(Environment().files, Numbered(m_names.thumbnailFormat, m_category, m_shape.page), m_thumbnails,
                      768, 432);
}

void CGalleryMode::Fail()
{
    m_result = kScreenClosed;
    m_running = false;
}

void CGalleryMode::Tidy()
{
    m_host.StopVoice();
    if (m_storyFont)
        Environment().glyphs.SetFont(*m_storyFont);
    m_back.Release();
    m_parts.Release();
    m_thumbnails.Release();
    m_placeholder.Release();
    m_backup.Release();
    m_album.Release();
    m_restore.Release();
}

void CGalleryMode::Turn()
{
    if (m_busy || PageHidden())
        return;
    m_hover = GalleryHoverAt(m_shape, PointerPosition());
    // m_previousHover is the control now drawn as hovered, so nothing is redrawn while the pointer
    // stays on it.
    if (m_hover == m_previousHover)
        return;
    const int previous = m_previousHover;
    m_previousHover = m_hover;
    // The old control is drawn first, so that the hovered one ends on top where the two overlap.
    if (previous != kNoButton)
        DrawControl(Screen(), previous, ButtonImage::Normal);
    if (m_hover != kNoButton)
        DrawControl(Screen(), m_hover, ButtonImage::Hovered);
    Paint(kScreenRect);
}

void CGalleryMode::Press(int control, std::function<void()> then)
{
    m_busy = true;
    DrawControl(Screen(), control, ButtonImage::Pressed);
    Paint(kScreenRect);
    AfterRelease(InputAction::Decide, [this, then = std::move(then)] {
        // Cleared before the action runs, because the action may begin a wait of its own. The
        // screen may also have ended before the release, and then the action is dropped.
        m_busy = false;
        if (m_running)
            then();
    });
}

void CGalleryMode::Decide()
{
    if (m_busy || PageHidden())
        return;
    // Brings the hover up to the pointer's present position, so the press goes to what is under it
    // now and not to what the last turn found.
    Turn();
    const int chosen = m_hover;
    if (chosen == kNoButton)
        return;
    if (chosen < kFirstPageButton) {
        if (chosen - kFirstTab == m_category)
            return;
        Press(chosen, [this, chosen] {
            m_category = chosen - kFirstTab;
            if (!LoadList(m_category, 0) || !LoadCategoryPictures()) {
                Fail();
                return;
            }
            DrawPage(Screen());
            // DrawPage drew no control as hovered. Forgetting the old hover makes the next Turn
            // highlight the control under the pointer again.
            m_previousHover = kNoButton;
            Paint(kScreenRect);
        });
    } else if (chosen < kBack) {
        Press(chosen, [this, chosen] {
            m_shape.page = chosen - kFirstPageButton;
            // The cells must be evaluated for the new page before they are drawn. The category
            // stays, so the back picture is kept and only the thumbnails are loaded.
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
        Press(chosen, [this, chosen] { Choose(chosen - kFirstCell); });
    }
}

void CGalleryMode::Cancel()
{
    if (m_busy || PageHidden())
        return;
    m_busy = true;
    AfterRelease(InputAction::Cancel, [this] {
        m_busy = false;
        if (m_running)
            Leave();
    });
}

void CGalleryMode::Move(InputAction key)
{
    if (m_busy || PageHidden())
        return;
    AfterRelease(key, [this, key] {
        // The target is worked out at the release, from the control hovered by then. Moving the
        // pointer does not draw anything; the next Turn sees the new position and does.
        const int target = GalleryKeyTarget(m_shape, m_hover, key);
        if (target != kNoButton && m_shape.Enabled(target))
            MovePointer(GalleryControls()[static_cast<size_t>(target)].Centre());
    });
}

} // namespace zav::screens
