// A message sink that keeps every message box, caption and text, in order.
#pragma once

#include "platform/Platform.h"

#include <ostream>
#include <string>
#include <vector>

namespace zav::test {

struct Box {
    std::string caption;
    std::string text;
    friend bool operator==(const Box&, const Box&) = default;
};

inline std::ostream& operator<<(std::ostream& os, const Box& box)
{
    return os << "[" << box.caption << "] " << box.text;
}

class RecordingSink final : public platform::IMessageSink {
public:
    platform::MsgBoxAnswer Show(std::string_view caption, std::string_view text, platform::MsgBoxButtons,
                                platform::MsgBoxIcon) override
    {
        boxes.push_back({std::string(caption), std::string(text)});
        return platform::MsgBoxAnswer::Ok;
    }
    // Each box as "caption: text", in order.
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        for (const Box& box : boxes)
            lines.push_back(box.caption + ": " + box.text);
        return lines;
    }
    std::vector<Box> boxes;
};

} // namespace zav::test
