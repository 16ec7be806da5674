/*
 * Finds a button by lowering the case of the name and scanning a small fixed table.
 */
#include "platform/PadButtons.h"

#include <array>
#include <cctype>
#include <string>

namespace zav::platform {

namespace {

struct NamedButton {
    std::string_view name;
    PadButton button;
};

// Entries must be in lower case, since only the input is lowered before comparing. The four stick
// directions have none, so no name yields them.
constexpr std::array kNamedButtons{
    NamedButton{"a", PadButton::A},
    NamedButton{"b", PadButton::B},
    NamedButton{"back", PadButton::Back},
    NamedButton{"start", PadButton::Start},
    NamedButton{"lb", PadButton::LeftShoulder},
    NamedButton{"rb", PadButton::RightShoulder},
    NamedButton{"dpadup", PadButton::DpadUp},
    NamedButton{"dpaddown", PadButton::DpadDown},
    NamedButton{"dpadleft", PadButton::DpadLeft},
    NamedButton{"dpadright", PadButton::DpadRight},
};

} // namespace

std::optional<PadButton> PadButtonFromName(std::string_view name)
{
    std::string lower;
    // The cast matters where char is signed: tolower is undefined for the negative value a byte
    // above 127 would give.
    for (char c : name)
        lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    for (const auto& named : kNamedButtons)
        if (named.name == lower)
            return named.button;
    return std::nullopt;
}

} // namespace zav::platform
