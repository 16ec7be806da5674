// Where the interpreter hands the backlog its entries. The scene driver,
// which keeps the backlog, implements it.
#pragma once

#include <string_view>

namespace zav::script {

class IBacklogText {
public:
    virtual ~IBacklogText() = default;

    // Adds one backlog entry holding the text line as assembled (escapes
    // and the bracketed name included).
    virtual void AppendBacklog(std::string_view text) = 0;
    // `clrbacklog`'s backlog part: every entry goes.
    virtual void ClearBacklog() = 0;
};

} // namespace zav::script
