/*
 * Builds a list of endings from the script's global variables and a title file, and shows it
 * between fades through black. Prepare makes three work pictures, Begin loads the background,
 * composes the list once and fades it in, and Close fades back to the secondary picture before it
 * stops the screen. Tidy then restores that picture and frees the work pictures. The fades run
 * through callbacks, so the pictures must stay alive until the last one has ended.
 */
#include "screens/EndMode.h"

#include "graphics/Blit.h"
#include "graphics/FontList.h"
#include "graphics/PictureDecoder.h"
#include "graphics/PictureFiles.h"

#include <algorithm>

namespace zav::screens {

namespace {

using platform::InputAction;

// The position is the link between the tables: entry k here belongs to line k of the title file
// and to kRows[k].
constexpr std::array<std::string_view, kEndingCount> kVariables{"end01", "end02", "end03", "end04", "end05"};
// A full-width space, then the word.
constexpr std::string_view kPlaceholder = "\x81\x40Unknown";
// "エンディング情報画面"
constexpr std::string_view kHeader =
    "\x83\x47\x83\x93\x83\x66\x83\x42\x83\x93\x83\x4f\x8f\xee\x95\xf1\x89\xe6\x96\xca";

struct ListRow {
    int x;
    int y;
    int width;
    int height;
};
constexpr std::array<ListRow, kEndingCount> kRows{{
    {64, 98, 370, 24},
    {64, 126, 370, 24},
    {64, 154, 370, 24},
    {64, 196, 370, 24},
    {64, 224, 370, 24},
}};
constexpr ListRow kHeaderRow{40, 52, 320, 24};
constexpr int kFontSize = 18;
constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kTextRef = 0x000000;

bool SameNameIgnoringCase(std::string_view a, std::string_view b)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    // The form with both end iterators also compares the lengths, so "end01" does not match
    // "end011".
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&lower](char x, char y) { return lower(x) == lower(y); });
}

bool Reached(script::SymbolList& globals, std::string_view variable)
{
    for (script::SymbolEntry* entry = globals.First(); entry; entry = globals.Next(*entry)) {
        // The first entry with a matching name decides. If it is no integer, or holds 2, the
        // ending counts as not reached, and later entries are not looked at.
        if (SameNameIgnoringCase(entry->Name(), variable))
            return entry->Kind() == script::SymbolKind::Integer && entry->Int() == 1;
    }
    return false;
}

// A line down the row's left edge and one along its bottom, then its text.
void DrawRow(CBuffer& picture, CAntiFont& glyphs, const ListRow& row, std::string_view text)
{
    for (int y = row.y; y < row.y + row.height; ++y)
        picture.Set(row.x, y, kBlack);
    // The line lies just below the row's height: a row at y 98 with height 24 has it at y 122,
    // clear of the next row at 126.
    for (int x = row.x; x < row.x + row.width; ++x)
        picture.Set(x, row.y + row.height, kBlack);
    glyphs.DrawText(text, picture, kTextRef, row.x + 4, row.y + 4);
}

} // namespace

// `index` must be below kEndingCount, as it is not checked. A reached ending whose title is
// missing gives a single space.
std::string EndingRowText(script::SymbolList& globals, const std::array<std::string, kEndingCount>& titles,
                          size_t index)
{
    if (!Reached(globals, kVariables[index]))
        return std::string(kPlaceholder);
    return " " + titles[index];
}

std::array<std::string, kEndingCount> EndingTitles(std::string_view listFile)
{
    std::array<std::string, kEndingCount> titles;
    size_t line = 0;
    while (line < kEndingCount && !listFile.empty()) {
        // Searching for the byte is enough, since a CP932 trail byte is never as low as a line
        // feed.
        const size_t end = listFile.find('\n');
        std::string_view title = listFile.substr(0, end);
        if (!title.empty() && title.back() == '\r')
            title.remove_suffix(1);
        // A blank line also takes up a place, so the titles after it stay with their own
        // variables.
        titles[line++] = std::string(title);
        // Without a further line feed the rest becomes empty and ends the loop: "A\r\nB" gives
        // "A", then "B", and leaves the other three empty.
        listFile = end == std::string_view::npos ? std::string_view{} : listFile.substr(end + 1);
    }
    return titles;
}

bool CEndMode::Prepare()
{
    if (!MakeWorkPicture(m_work, "Back DIB") || !MakeWorkPicture(m_back, "Back Surface") ||
        !MakeWorkPicture(m_black, "Back DIB")) {
        // All or nothing: if one picture cannot be made, the ones already made are released too.
        m_work.Release();
        m_back.Release();
        m_black.Release();
        return false;
    }
    return true;
}

void CEndMode::Tidy()
{
    StopScreenSound();
    // Puts the secondary picture back whole, so nothing of the list or of a fade stays on the
    // screen.
    CopyWhole(Screen(), Environment().secondary);
    Environment().layers.Presentation().UpdateAll();
    m_work.Release();
    m_back.Release();
    m_black.Release();
}

void CEndMode::Begin()
{
    m_running = true;
    m_result = 0;
    // Reset at every opening, because Close sets it and never clears it.
    m_closing = false;
    MovePointer({0, 0});
    const auto bytes = ReadPictureFile(Environment().files, kBackPicture);
    if (!bytes || !DecodeBitmapInto(*bytes, m_back).Ok()) {
        // Without a readable background the screen ends at once, before any fade has touched the
        // picture.
        m_result = kScreenClosed;
        m_running = false;
        return;
    }
    m_black.Fill(kBlack);
    Compose();
    // The second fade starts from the first one's callback, so the screen is fully black before
    // the list appears.
    FadeBetween(Environment().secondary, m_black, kScreenRect,
                [this] { FadeBetween(m_black, m_work, kScreenRect); });
}

void CEndMode::Compose()
{
    std::array<std::string, kEndingCount> titles;
    // If the file is missing the titles stay empty and the list still opens. The titles are
    // copies, so they outlast the file's bytes.
    if (const auto list = Environment().files.Read(platform::ArchiveId::Scr, kTitleList))
        titles = EndingTitles({reinterpret_cast<const char*>(list->data()), list->size()});
    CAntiFont& glyphs = Environment().glyphs;
    glyphs.SetFont({kFontSize, std::string(FontList::kDefaultFace)});
    CopyWhole(m_work, m_back);
    for (size_t k = 0; k < kEndingCount; ++k)
        DrawRow(m_work, glyphs, kRows[k], EndingRowText(m_globals, titles, k));
    DrawRow(m_work, glyphs, kHeaderRow, kHeader);
}

void CEndMode::Close(InputAction action)
{
    // A second decide or cancel during the closing fades is dropped; it would otherwise start
    // another chain of fades over the same pictures.
    if (m_closing)
        return;
    m_closing = true;
    AfterRelease(action, [this, action] {
        // The fade out starts from what the screen shows at this moment. m_work can be overwritten
        // because the composed list is not needed again.
        CopyWhole(m_work, Screen());
        FadeBetween(m_work, m_black, kScreenRect, [this, action] {
            FadeBetween(m_black, Environment().secondary, kScreenRect, [this, action] {
                // The screen counts as running until the second fade has ended, so its pictures
                // are still in use up to here.
                m_running = false;
                AfterRelease(action);
            });
        });
    });
}

} // namespace zav::screens
