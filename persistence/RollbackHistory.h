// Rollback: the last pages the reader stopped at, each kept as the slot
// image a save of it would write, so that a step back restores the whole
// game as a load does (text, pictures, sprites, variables, the call stack,
// the music), only without the load's cross-fade, and with the backlog as
// it stood at the page and the random generator where it was there, so
// that advancing again plays the same story forward.
//
// A page is each stop of the story for the reader: the prompt at the end
// of a text line or a page, and an open choice menu. It is recorded between
// two frames once the story waits there with nothing running above it; the
// oldest pages go first past kMaxPages or kMaxBytes.
#pragma once

#include "persistence/SlotState.h"
#include "scene/backlog/Backlog.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace zav::persistence {

class RollbackHistory {
public:
    static constexpr size_t kMaxPages = 100;
    // Far above a hundred pages of any game's saves (their variables are
    // the bulk), so that only a game with huge variables loses pages early.
    static constexpr size_t kMaxBytes = size_t{32} << 20;

    explicit RollbackHistory(SlotSubjects game) : m_game(game) {}

    // Whether the story waits for the reader at a page: a prompt or a choice
    // menu, loading allowed, the windows shown and the backlog closed.
    // Rollback keeps and restores pages only there, with nothing running
    // above the story.
    bool AtPage() const;
    // Called between frames with nothing above the story: keeps the page
    // the story waits at, once.
    void Record();
    // Puts the game back to the page before the one the story waits at (or
    // to the newest kept page while the story has gone on past it). False,
    // and nothing changed, when there is none or the story is not at a page.
    bool StepBack();
    // A load or a return to the title: the pages kept belong to another story.
    void Clear() { m_pages.clear(); m_bytes = 0; }

    size_t Pages() const { return m_pages.size(); }
    // The memory the kept pages take, and the newest page's share of it.
    size_t Bytes() const { return m_bytes; }
    size_t NewestPageBytes() const { return m_pages.empty() ? 0 : m_pages.back().Bytes(); }

private:
    // Which stop of the story a page is: the newest backlog entry and the wait.
    struct PageKey {
        uint64_t backlogSerial = 0;
        WaitState wait = PND_NONE;
        bool operator==(const PageKey&) const = default;
    };
    struct Page {
        PageKey key;
        // The slot image as a slot file holds it.
        std::vector<uint8_t> image;
        uint32_t random = 0;
        scene::BacklogMark backlog;
        // Whether the page was shown whole at once; skipping is not kept.
        TextMode textMode = TextMode::Normal;
        size_t Bytes() const { return sizeof(Page) + image.capacity() + backlog.lastText.capacity(); }
    };

    PageKey CurrentKey() const;
    bool Restore(const Page& page);

    SlotSubjects m_game;
    std::deque<Page> m_pages;
    size_t m_bytes = 0;
};

} // namespace zav::persistence
