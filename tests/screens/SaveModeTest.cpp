/*
 * Drives the save and load screen on the headless back-end and checks its rows, panel, pointer and
 * results. A test first queues steps with the Then helpers; Run then builds the CSaveMode and
 * plays them until the screen has closed. Checks on the open screen therefore sit in lambdas,
 * while checks on the host, the files and the picture left behind follow Run. Several tests loop
 * over cases with one fixture, so pointer, sounds, host records and save folder carry over from
 * one Run to the next unless a case resets them. Every queue needs a step that closes the screen,
 * unless it closes by itself.
 */
#include "tests/screens/SaveScreenFixture.h"

#include "platform/Files.h"

namespace zav::screens::test {
namespace {

using platform::Key;

// Compares two colours byte by byte and lets each of the four differ by at most 2. 0xFF00A000
// matches 0xFF00A200, but not 0xFF00A300. The bytes become int before the subtraction, so a
// negative difference stays negative instead of wrapping.
bool Near(uint32_t a, uint32_t b)
{
    for (int shift = 0; shift < 32; shift += 8) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (d < -2 || d > 2)
            return false;
    }
    return true;
}

// A point of row `row` away from its texts, and one inside its badge.
Point RowPoint(int row)
{
    const ScreenButton* item = CSaveMode::Item(row);
    return {item->x + 20, item->y + 50};
}
Point BadgePoint(int row)
{
    const ScreenButton* item = CSaveMode::Item(row);
    // The badge patch in the fixture's parts picture is 72 by 32 pixels, so 66, 28 still lies
    // inside it.
    return {item->x + 505 + 66, item->y + 3 + 28};
}
constexpr Point kYesCentre{576, 410};
constexpr Point kNoCentre{748, 410};

class SaveScreen : public SaveScreenFixture {};

// Runs the screen once per case. A slot's page is slot / 10 and its row slot % 10, so slot 57
// gives page 5, row 7, although slot 80 sits on a later page: its save is five minutes older.
TEST_F(SaveScreen, OpensOnThePageOfTheNewestSaveWithTheBadgeOnItsRow)
{
    struct Row {
        const char* name;
        std::vector<std::pair<int, int>> saves; // slot, minutes ago
        int page;
        // Counted from 0 within the page; nullopt expects no badge on any row.
        std::optional<int> badgeRow;
    };
    const Row rows[] = {
        {"no saves: page 0, no badge", {}, 0, std::nullopt},
        {"slot 57 newest: page 5, eighth row", {{3, 30}, {57, 5}, {80, 10}}, 5, 7},
        {"slot 99 on page 9, tenth row", {{99, 1}}, 9, 9},
        {"the quick save is not a page's", {{12, 20}, {persistence::kQuickSlot, 1}}, 1, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Saves of the case before would compete for the newest, so each case starts from an empty
        // folder. The host keeps working because the path stays the same.
        fs::remove_all(saveFolder);
        fs::create_directories(saveFolder);
        for (const auto& [slot, minutes] : row.saves)
            Saved(slot, "m", "c", minutes);
        ThenUntilOpen();
        ThenWait(2);
        ThenOnce([this, &row] {
            EXPECT_EQ(saveScreen->Page(), row.page);
            for (int r = 0; r < 10; ++r) {
                SCOPED_TRACE(r);
                EXPECT_PRED2(Near, PresentedAt(RowPoint(r)), kRowNormal);
                // An empty optional is unequal to every int, so without saves this expects all ten
                // badge points to be free of the badge colour.
                EXPECT_EQ(Near(PresentedAt(BadgePoint(r)), kBadgeColour), row.badgeRow == r);
            }
        });
        // Space closes the screen without a choice, which Run reports as 0.
        ThenTap(Key::Space);
        EXPECT_EQ(Run(SaveKind::Load), 0);
    }
}

// The caption shows the slot plus one in two digits, modulo 100: on page 9, row 0 is slot 90 and
// reads 91, slot 98 reads 99 and slot 99 wraps to 00.
TEST_F(SaveScreen, CaptionsNumberTheSlotsAndDateOnlyTheSavedOnes)
{
    Saved(98, "m", "c", 3);
    Saved(99, "m", "c", 1);
    ThenUntilOpen();
    ThenOnce([this] {
        EXPECT_EQ(saveScreen->Page(), 9);
        EXPECT_EQ(saveScreen->Row(0).caption, "No.91 ----/--/-- --:--");
        EXPECT_FALSE(saveScreen->Row(0).dated);
        EXPECT_EQ(saveScreen->Row(9).caption.substr(0, 6), "No.00 ");
        // The date depends on when the test runs, so only the length of the caption is compared.
        EXPECT_EQ(saveScreen->Row(9).caption.size(), std::string("No.00 2027/01/04 08:23").size());
        EXPECT_EQ(saveScreen->Row(8).caption.substr(0, 6), "No.99 ");
        EXPECT_TRUE(saveScreen->Row(9).dated);
        EXPECT_EQ(saveScreen->Row(9).comment, "c");
    });
    ThenTap(Key::Space);
    EXPECT_EQ(Run(SaveKind::Save), 0);
}

// On the save screen the place of the quick row shows plain background and does not react to the
// pointer. On the load screen the row is there even without a quick save, with dashes for its
// date.
TEST_F(SaveScreen, TheQuickRowIsOnlyOnTheLoadScreen)
{
    const Point quickPoint{CSaveMode::Item(CSaveMode::kQuickRow)->x + 20, CSaveMode::Item(CSaveMode::kQuickRow)->y + 50};
    for (const SaveKind kind : {SaveKind::Save, SaveKind::Load}) {
        SCOPED_TRACE(static_cast<int>(kind));
        // The pointer outlives a run: the save case leaves it on the quick row, where the load
        // case would find the row hovered instead of normal.
        ThenOnce([this] { PointAt({20, 20}); });
        ThenUntilOpen();
        ThenWait(2);
        ThenOnce([this, kind, quickPoint] {
            if (kind == SaveKind::Load) {
                EXPECT_PRED2(Near, PresentedAt(quickPoint), kRowNormal);
                EXPECT_EQ(saveScreen->Row(CSaveMode::kQuickRow).caption, "QSave: ----/--/-- --:--");
            } else {
                EXPECT_EQ(PresentedAt(quickPoint), kBackgroundColour);
            }
            PointAt(quickPoint);
        });
        // Gives the screen time to draw the row under the moved pointer before the pixel is read
        // again.
        ThenWait(2);
        ThenOnce([this, kind, quickPoint] {
            EXPECT_PRED2(Near, PresentedAt(quickPoint), kind == SaveKind::Load ? kRowHovered : kBackgroundColour);
        });
        ThenTap(Key::Space);
        EXPECT_EQ(Run(kind), 0);
    }
}

// Follows one save from the click to the closed screen. The box has the keyboard first, so the
// first Return only leaves the box, and the second one presses yes under the pointer.
TEST_F(SaveScreen, SavingIntoARowStoresTheTypedCommentAndTheThumbnail)
{
    host->memo = "memo now";
    ThenUntilOpen();
    ThenClick(Centre(3));
    ThenUntilPanel(true);
    ThenOnce([this] {
        EXPECT_EQ(sounds.played, std::vector<std::string>{"aa_sys05"});
        // An empty row offers the memo of the moment, all of it selected.
        ASSERT_TRUE(saveScreen->Box()->Focused());
        EXPECT_EQ(saveScreen->Box()->Text(), "memo now");
        EXPECT_TRUE(backend.TextInputOn());
        // The typed text replaces the selected offer, so the box ends with "abc" and not "memo
        // nowabc".
        platform.Input().AddText("abc");
    });
    ThenWait(2);
    ThenOnce([this] { EXPECT_EQ(saveScreen->Box()->Text(), "abc"); });
    // Enter gives the keyboard back to the panel, the pointer on yes.
    ThenTap(Key::Return);
    ThenWait(3);
    ThenOnce([this] {
        EXPECT_FALSE(saveScreen->Box()->Focused());
        EXPECT_FALSE(backend.TextInputOn());
        EXPECT_EQ(input.Cursor(), kYesCentre);
    });
    ThenTap(Key::Return);
    ThenUntilPanel(false);
    ThenOnce([this] {
        // The row, the badge and the thumbnail are checked while the screen is still open, so they
        // must be refreshed by the save itself and not by a reopening.
        EXPECT_EQ(saveScreen->Newest(), 3);
        EXPECT_EQ(saveScreen->Row(3).comment, "abc");
        EXPECT_PRED2(Near, PresentedAt(BadgePoint(3)), kBadgeColour);
        // The thumbnail of the game as it was when the screen opened.
        EXPECT_EQ(PresentedAt({300, 300}), kGameColour);
    });
    ThenTap(Key::Space);
    // The result is the saved slot plus one, here 3 + 1, which keeps slot 0 apart from the 0 of a
    // screen closed without a save.
    EXPECT_EQ(Run(SaveKind::Save), 4);
    ASSERT_EQ(host->saves.size(), 1u);
    EXPECT_EQ(host->saves[0].slot, 3);
    EXPECT_EQ(host->saves[0].comment, "abc");
    EXPECT_EQ(host->saves[0].thumbnailBytes, persistence::kThumbnailBytes);
    EXPECT_EQ(sounds.played, (std::vector<std::string>{"aa_sys05", "aa_sys06"}));
    // The game picture is back.
    EXPECT_EQ(PresentedAt({300, 300}), kGameColour);
    // The point at 300, 300 had this colour before the screen closed too, so a second point is
    // checked.
    EXPECT_EQ(PresentedAt({900, 300}), kGameColour);
}

// The memo of the moment stands in wherever the comment is empty or equals the row's own memo. The
// comparison ignores case: "old" matches the memo "Old", and a typed "OLD" matches "old", so both
// end as "now".
TEST_F(SaveScreen, WhatTheBoxOffersAndWhatASaveStores)
{
    struct Row {
        const char* name;
        const char* memoNow;
        const char* rowMemo;
        const char* rowComment;
        // An empty string is a case of its own: the offer is deleted and nothing typed.
        const char* typed; // nullptr: the offer is kept
        const char* offered;
        const char* stored;
    };
    const Row rows[] = {
        {"own comment offered and kept", "now", "old", "mine", nullptr, "mine", "mine"},
        {"comment equal to its memo: the memo of now", "now", "Old", "old", nullptr, "now", "now"},
        {"empty comment: the memo of now", "now", "old", "", nullptr, "now", "now"},
        {"emptied box stores the memo", "now", "old", "mine", "", "mine", "now"},
        {"typed equal to the row's memo stores the memo", "now", "old", "mine", "OLD", "mine", "now"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        host->memo = row.memoNow;
        host->saves.clear();
        // Writes through the slot files and not through the host's Save, so it replaces the result
        // of the case before without adding to host->saves.
        Saved(0, row.rowMemo, row.rowComment, 1);
        ThenUntilOpen();
        ThenClick(Centre(0));
        ThenUntilPanel(true);
        ThenOnce([this, &row] {
            EXPECT_EQ(saveScreen->Box()->Text(), row.offered);
            if (row.typed && *row.typed)
                platform.Input().AddText(row.typed);
        });
        ThenWait(2);
        // One Backspace empties the box because the whole offer is selected when the panel opens.
        if (row.typed && !*row.typed)
            ThenTap(Key::Backspace);
        ThenWait(2);
        // Moves the keyboard from the box back to the panel before yes is clicked.
        ThenTap(Key::Tab);
        ThenWait(2);
        ThenClick(kYesCentre);
        ThenUntilPanel(false);
        ThenTap(Key::Space);
        EXPECT_EQ(Run(SaveKind::Save), 1);
        ASSERT_EQ(host->saves.size(), 1u);
        EXPECT_EQ(host->saves[0].comment, row.stored);
    }
}

// Both ways out of the panel, the no button and the right mouse button, must leave the save as it
// was. The second run uses the same file, so the comparison covers both.
TEST_F(SaveScreen, CancellingThePanelLeavesTheFileAndTheScreenOpen)
{
    Saved(4, "m", "kept", 10);
    const std::string path = (saveFolder / persistence::SlotFileName(4)).string();
    const auto before = platform::ReadFile(path);
    // The time would also reveal a file rewritten with the same bytes.
    const auto time = platform::ModificationTimeNs(path);
    for (const char* way : {"no", "cancel"}) {
        SCOPED_TRACE(way);
        ThenUntilOpen();
        ThenClick(Centre(4));
        ThenUntilPanel(true);
        ThenTap(Key::Tab); // the keyboard back to the panel
        if (std::string_view(way) == "no") {
            ThenClick(kNoCentre);
        } else {
            // Press and release are separate steps, so the screen gets to see the button held
            // down.
            ThenOnce([this] { SetButton(false); platform.Input().SetButton(platform::MouseButton::Right, true); });
            ThenOnce([this] { platform.Input().SetButton(platform::MouseButton::Right, false); });
        }
        ThenUntilPanel(false);
        // Leaves time for the click that closed the panel to close the screen as well, which must
        // not happen.
        ThenWait(5);
        ThenOnce([this] {
            EXPECT_TRUE(saveScreen->Running());
            EXPECT_FALSE(backend.TextInputOn());
        });
        ThenTap(Key::Space);
        EXPECT_EQ(Run(SaveKind::Save), 0);
        EXPECT_TRUE(host->saves.empty());
        EXPECT_EQ(platform::ReadFile(path), before);
        EXPECT_EQ(platform::ModificationTimeNs(path), time);
    }
}

// An accepted load closes the screen by itself, so no Space is queued. The result for a page's row
// is its slot plus one: slot 14 is row 4 of page 1 and gives 15. The quick slot has a result of
// its own.
TEST_F(SaveScreen, LoadingARowAsksForItsLoadAndKeepsTheScreensPicture)
{
    Saved(14, "m", "c", 1);
    Saved(persistence::kQuickSlot, "q", "", 2);
    struct Row {
        const char* name;
        int item;
        int result;
        int slot;
    };
    const Row rows[] = {{"row", 4, 15, 14}, {"quick row", CSaveMode::kQuickRow, kQuickLoadResult, 100}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        host->loads.clear();
        // The sounds add up over the runs; the check below expects just the one of this load.
        sounds.played.clear();
        ThenUntilOpen();
        ThenClick(Centre(row.item));
        ThenUntilPanel(true);
        // Loading takes no comment, so its panel has no text box.
        ThenOnce([this] { EXPECT_EQ(saveScreen->Box(), nullptr); });
        ThenClick(kYesCentre);
        EXPECT_EQ(Run(SaveKind::Load), row.result);
        EXPECT_EQ(host->loads, std::vector<int>{row.slot});
        EXPECT_EQ(sounds.played, std::vector<std::string>{"aa_sys07"});
        // The restored game fades in from the screen's own picture.
        EXPECT_PRED2(Near, PresentedAt({300, 200}), kDialogColour);
    }
}

// The host records the request but refuses it. The panel closes, the screen goes on, and Space
// then ends it with 0 and the game picture, unlike an accepted load.
TEST_F(SaveScreen, ALoadThatCannotHappenKeepsTheScreenOpen)
{
    Saved(2, "m", "c", 1);
    host->loadable = false;
    ThenUntilOpen();
    ThenClick(Centre(2));
    ThenUntilPanel(true);
    ThenClick(kYesCentre);
    ThenUntilPanel(false);
    ThenWait(3);
    ThenOnce([this] { EXPECT_TRUE(saveScreen->Running()); });
    ThenTap(Key::Space);
    EXPECT_EQ(Run(SaveKind::Load), 0);
    EXPECT_EQ(host->loads, std::vector<int>{2});
    EXPECT_EQ(PresentedAt({300, 200}), kGameColour);
}

// The save in slot 1 opens page 0, where row 0 is empty, and there is no quick save either.
// Clicking the two must give no panel, no sound and no request.
TEST_F(SaveScreen, ARowWithoutDataDoesNothingOnTheLoadScreen)
{
    Saved(1, "m", "c", 1);
    ThenUntilOpen();
    ThenClick(Centre(0));
    ThenClick(Centre(CSaveMode::kQuickRow));
    // A panel that opened late would still be caught by the check after this wait.
    ThenWait(20);
    ThenOnce([this] {
        EXPECT_FALSE(saveScreen->PanelOpen());
        EXPECT_TRUE(saveScreen->Running());
    });
    ThenTap(Key::Space);
    EXPECT_EQ(Run(SaveKind::Load), 0);
    EXPECT_TRUE(host->loads.empty());
    EXPECT_TRUE(sounds.played.empty());
}

TEST_F(SaveScreen, ADamagedRowIsShownAsDamagedBesideTheOthers)
{
    Saved(2, "m", "whole", 5);
    // The file is far shorter than the 112 header bytes. It lies on page 0 like slot 2, so both
    // rows are in view whichever of them is newer.
    std::ofstream(saveFolder / persistence::SlotFileName(1), std::ios::binary) << "\x02cut";
    ThenUntilOpen();
    ThenWait(2);
    ThenOnce([this] {
        EXPECT_TRUE(saveScreen->Row(1).damaged);
        EXPECT_TRUE(saveScreen->Row(1).dated);
        EXPECT_EQ(saveScreen->Row(2).comment, "whole");
        for (int r = 0; r < 10; ++r)
            EXPECT_PRED2(Near, PresentedAt(RowPoint(r)), kRowNormal);
    });
    // On the load screen a damaged row is not offered.
    ThenClick(Centre(1));
    ThenWait(10);
    ThenOnce([this] { EXPECT_FALSE(saveScreen->PanelOpen()); });
    ThenTap(Key::Space);
    EXPECT_EQ(Run(SaveKind::Load), 0);
    EXPECT_TRUE(host->loads.empty());
}

// Slot 35 opens page 3 and is its row 5. Tab 7 leads to slots 70 to 79, so row 0 there reads
// No.71, and tab 3 brings the saved comment back.
TEST_F(SaveScreen, PageTabsTurnThePageAndTheBackButtonCloses)
{
    Saved(35, "m", "third page", 1);
    ThenUntilOpen();
    ThenOnce([this] { EXPECT_EQ(saveScreen->Page(), 3); });
    ThenClick(Centre(CSaveMode::kFirstTab + 7));
    ThenWait(4);
    ThenOnce([this] {
        EXPECT_EQ(saveScreen->Page(), 7);
        EXPECT_EQ(saveScreen->Row(0).caption, "No.71 ----/--/-- --:--");
        // The current page's tab shows pressed.
        EXPECT_PRED2(Near, PresentedAt(Centre(CSaveMode::kFirstTab + 7)), kRowPressed);
    });
    ThenClick(Centre(CSaveMode::kFirstTab + 3));
    ThenWait(4);
    ThenOnce([this] { EXPECT_EQ(saveScreen->Row(5).comment, "third page"); });
    ThenClick(Centre(CSaveMode::kBackButton));
    EXPECT_EQ(Run(SaveKind::Save), 0);
}

// A key moves the pointer from the item under it to the centre of another item. With no saves the
// screen opens on page 0, which makes the first tab the current one.
TEST_F(SaveScreen, KeysMoveThePointerByTheTable)
{
    struct Row {
        const char* name;
        SaveKind kind;
        int from; // kNoButton: a point on no item
        Key key;
        int to; // kNoButton: the pointer stays
    };
    using K = SaveKind;
    const int tab = CSaveMode::kFirstTab; // page 0
    const int quick = CSaveMode::kQuickRow;
    const int back = CSaveMode::kBackButton;
    const Row rows[] = {
        {"row 0 up: current tab", K::Save, 0, Key::Up, tab},
        {"row 3 down", K::Save, 3, Key::Down, 4},
        {"row 9 down: back", K::Save, 9, Key::Down, back},
        {"left on row 3 of the save screen stays", K::Save, 3, Key::Left, kNoButton},
        {"left on row 3 of the load screen: quick row", K::Load, 3, Key::Left, quick},
        {"tab 4 left", K::Save, tab + 4, Key::Left, tab + 3},
        {"tab 9 right stays", K::Save, tab + 9, Key::Right, kNoButton},
        {"tab down: row 0", K::Save, tab + 6, Key::Down, 0},
        {"back up: row 9", K::Save, back, Key::Up, 9},
        {"quick right: row 0", K::Load, quick, Key::Right, 0},
        {"quick up: current tab", K::Load, quick, Key::Up, tab},
        {"nothing: row 0", K::Save, kNoButton, Key::Right, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The point 20, 20 serves as the start on no item; for a move that must not happen, the
        // target is the start itself.
        const Point from = row.from == kNoButton ? Point{20, 20} : Centre(row.from);
        const Point to = row.to == kNoButton ? from : Centre(row.to);
        ThenUntilOpen();
        ThenOnce([this, from] { PointAt(from); });
        // The screen has to notice the item under the pointer before the key arrives.
        ThenWait(2);
        ThenTap(row.key);
        ThenWait(3);
        ThenOnce([this, to] { EXPECT_EQ(input.Cursor(), to); });
        ThenTap(Key::Space);
        EXPECT_EQ(Run(row.kind), 0);
    }
}

// No steps are queued, because the screen must close before it opens.
TEST_F(SaveScreen, AMissingPictureClosesAtOnceWithTheGamePictureShown)
{
    for (const char* name : {"save_bk.bmp", "save_cp.abm", "save_yn.abm"}) {
        SCOPED_TRACE(name);
        // Puts back the picture removed by the case before, so exactly one is missing each time.
        WriteSavePictures();
        fs::remove(folder / "grp" / name);
        EXPECT_EQ(Run(SaveKind::Save), kScreenClosed);
        EXPECT_EQ(PresentedAt({300, 200}), kGameColour);
    }
}

} // namespace
} // namespace zav::screens::test
