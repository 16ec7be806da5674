// The text of the page being shown, kept raw (escapes included) so that the
// window can be drawn again and the backlog can be built; each text line
// that ended is followed by the two characters "\n". A page holds at most
// 64 KiB; text past that is dropped at a character boundary.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zav::scene {

class PageText {
public:
    static constexpr size_t kCapacity = 65535; // bytes, the terminator aside

    // Appends as much of `text` as fits, never splitting a character.
    void Append(std::string_view text);
    void Clear() { m_text.clear(); }

    std::string_view View() const { return m_text; }
    bool Empty() const { return m_text.empty(); }
    size_t Size() const { return m_text.size(); }

private:
    std::string m_text;
};

// Follows the quotation brackets typed: （「『 open, ）」』 close. The speaker
// name belongs to the quotation it introduced, so closing the outermost one
// (the depth before closing is 1 or less) empties `nameLabel`.
void TrackQuotes(uint16_t code, int& quoteDepth, std::string& nameLabel);

} // namespace zav::scene
