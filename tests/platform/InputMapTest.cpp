// The one table of input bindings: every action has a source, no source
// gives two actions, and the player controls in docs/script-reference.md
// are exactly the table's bindings, so the two cannot drift apart.
#include "platform/InputMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>

namespace zav::platform {
namespace {

using enum InputAction;

// This list is kept by hand: an action added to the enum but not here is not checked for a source.
// Shift belongs in it, since it needs a binding even though it is not documented.
constexpr InputAction kEveryAction[] = {
    Decide,        Cancel,        MenuUp,   MenuDown, MenuLeft,    MenuRight, Shift, Skip, BacklogUp, BacklogDown,
    BacklogOldest, BacklogNewest, Wheel,    OpenSave, OpenLoad,    OpenBacklog, SkipAll,
    Rollback,      OpenConfig,    HideWindows, ToggleAuto, ToggleReadAloud,
};

// What the reference calls each source, and the action it gives.
struct Documented {
    // Compared letter for letter with the names cut from the reference, so a rewording there must
    // be repeated here.
    const char* name;
    InputSource source;
    InputAction action;
};
// Names and sources need not pair one to one. "wheel up" and "wheel down" share the one
// WheelTurned source, while "Ctrl (held)" stands for two keys and "controller d-pad" for four
// buttons. A new binding needs a row here and its name in the reference, or the tests below fail.
const Documented kDocumented[] = {
    {"left click", MouseButton::Left, Decide},
    {"Enter", Key::Return, Decide},
    {"keypad Enter", Key::KeypadEnter, Decide},
    {"right click", MouseButton::Right, Cancel},
    {"Space", Key::Space, Cancel},
    {"Escape", Key::Escape, Cancel},
    {"wheel up", WheelTurned{}, Wheel},
    {"wheel down", WheelTurned{}, Wheel},
    {"Page Up", Key::PageUp, BacklogUp},
    {"Page Down", Key::PageDown, BacklogDown},
    {"Home", Key::Home, BacklogOldest},
    {"End", Key::End, BacklogNewest},
    {"C", Key::C, OpenBacklog},
    {"Up", Key::Up, MenuUp},
    {"keypad 8", Key::Keypad8, MenuUp},
    {"Down", Key::Down, MenuDown},
    {"keypad 2", Key::Keypad2, MenuDown},
    {"Left", Key::Left, MenuLeft},
    {"keypad 4", Key::Keypad4, MenuLeft},
    {"Right", Key::Right, MenuRight},
    {"keypad 6", Key::Keypad6, MenuRight},
    {"Ctrl (held)", Key::LeftCtrl, Skip},
    {"Ctrl (held)", Key::RightCtrl, Skip},
    {"V", Key::V, SkipAll},
    {"Z", Key::Z, OpenSave},
    {"X", Key::X, OpenLoad},
    {"Backspace", Key::Backspace, Rollback},
    {"A", Key::A, ToggleAuto},
    {"F5", Key::F5, ToggleReadAloud},
    {"controller A", PadButton::A, Decide},
    {"controller B", PadButton::B, Cancel},
    {"controller d-pad", PadButton::DpadUp, MenuUp},
    {"controller d-pad", PadButton::DpadDown, MenuDown},
    {"controller d-pad", PadButton::DpadLeft, MenuLeft},
    {"controller d-pad", PadButton::DpadRight, MenuRight},
    {"controller left stick", PadButton::StickUp, MenuUp},
    {"controller left stick", PadButton::StickDown, MenuDown},
    {"controller left stick", PadButton::StickLeft, MenuLeft},
    {"controller left stick", PadButton::StickRight, MenuRight},
    {"controller right shoulder (held)", PadButton::RightShoulder, Skip},
    {"controller Start", PadButton::Start, OpenConfig},
    {"controller Back", PadButton::Back, HideWindows},
    {"controller left shoulder", PadButton::LeftShoulder, Rollback},
};
// Shift is taken by the story and acts on nothing: no control to document.
constexpr InputAction kUndocumented = Shift;

// True only if one binding has both the source and the action; a source bound to some other action
// does not count.
bool Bound(const InputSource& source, InputAction action)
{
    const auto bindings = InputBindings();
    return std::any_of(bindings.begin(), bindings.end(), [&](const InputBinding& binding) {
        return binding.source == source && binding.action == action;
    });
}

// The names in the first column of the reference's player controls table
// ("left click, Enter" gives two).
std::set<std::string> ReferenceControls()
{
    // If the file cannot be opened, both loops end at once and the set stays empty, which the
    // caller has to check. Binary mode leaves line ends as they are, so the heading is found only
    // in a file with plain LF ends.
    std::ifstream file(ZAV_TEST_DATA_DIR "/../docs/script-reference.md", std::ios::binary);
    std::set<std::string> names;
    std::string line;
    // Leaves the stream just after the heading. If no line equals it exactly, the whole file is
    // read and no names are found.
    while (std::getline(file, line) && line != "## Player controls") {
    }
    int row = 0;
    // Until the table begins `row` is 0 and other text is passed over; after that the first line
    // without a leading bar ends the table.
    while (std::getline(file, line) && (row == 0 || line.starts_with("|"))) {
        // `row` counts table lines only, because || skips the increment for other text. The first
        // control is therefore row 3.
        if (!line.starts_with("|") || ++row <= 2) // the text before, the head and its rule
            continue;
        // For "| left click, Enter | ..." the cell starts at 2 and the next " |" is at 19, so 17
        // characters are taken: "left click, Enter".
        const std::string cell = line.substr(2, line.find(" |", 1) - 2);
        for (size_t start = 0; start <= cell.size();) {
            // With no further comma `find` gives npos, which is cut to the cell's size. In "left
            // click, Enter" the first name is 0 to 10 and `start` becomes 12; the second runs to
            // 17 and `start` becomes 19, past the end, which stops the loop.
            const size_t comma = std::min(cell.find(", ", start), cell.size());
            names.insert(cell.substr(start, comma - start));
            start = comma + 2;
        }
    }
    return names;
}

TEST(InputMap, EveryActionHasASourceAndNoSourceGivesTwo)
{
    const auto bindings = InputBindings();
    for (const InputAction action : kEveryAction) {
        SCOPED_TRACE(static_cast<uint32_t>(action));
        EXPECT_TRUE(std::any_of(bindings.begin(), bindings.end(),
                                [action](const InputBinding& binding) { return binding.action == action; }));
    }
    // Starting at i + 1 compares each pair once and no binding with itself. An action may have
    // several sources, but a source listed twice fails even if both entries give the same action.
    for (size_t i = 0; i < bindings.size(); ++i)
        for (size_t j = i + 1; j < bindings.size(); ++j)
            EXPECT_FALSE(bindings[i].source == bindings[j].source) << "bindings " << i << " and " << j;
}

TEST(InputMap, EachDocumentedControlGivesItsAction)
{
    const std::set<std::string> reference = ReferenceControls();
    // Stops here when the reference was not found or its heading changed, rather than failing once
    // for every row.
    ASSERT_FALSE(reference.empty());
    for (const Documented& row : kDocumented) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(Bound(row.source, row.action));
        EXPECT_TRUE(reference.contains(row.name)) << "not in the reference's player controls";
    }
}

// The opposite direction of the test above: from the bindings to kDocumented, and from the
// reference's names to kDocumented. Only both tests together show that the three agree.
TEST(InputMap, EveryBindingIsDocumentedAndEveryDocumentedInputBound)
{
    const auto bindings = InputBindings();
    for (size_t i = 0; i < bindings.size(); ++i) {
        const InputBinding& binding = bindings[i];
        if (binding.action == kUndocumented)
            continue;
        SCOPED_TRACE(i);
        EXPECT_TRUE(std::any_of(std::begin(kDocumented), std::end(kDocumented), [&binding](const Documented& row) {
            return row.source == binding.source && row.action == binding.action;
        })) << "action " << static_cast<uint32_t>(binding.action);
    }
    // An unreadable reference would make this loop pass without checking a thing; the test above
    // catches that case by its check for an empty set.
    for (const std::string& name : ReferenceControls()) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(std::any_of(std::begin(kDocumented), std::end(kDocumented),
                                [&name](const Documented& row) { return name == row.name; }));
    }
}

} // namespace
} // namespace zav::platform
