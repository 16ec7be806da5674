/*
 * Splits one escape off the front of a text and tells the caller, through length, how far to
 * advance.
 */
#include "script/TextEscape.h"

#include "base/Cp932.h"
#include "script/Tokens.h"

namespace zav::script {

bool IsEscapeChar(char c)
{
    return c == '\\' || c == '@';
}

TextEscape ReadTextEscape(std::string_view text)
{
    TextEscape escape;
    escape.letter = text.size() > 1 ? text[1] : '\0';
    escape.length = text.size() > 1 ? 2 : text.size();
    switch (escape.letter) {
    case 'c': case 'C': case 's': case 'S': break;
    default: return escape;
    }
    size_t end = 2;
    while (end < text.size()) {
        const char c = text[end];
        // "\sname[Bob]" gives the argument "name" and length 6. A space or "]" does not end the
        // argument.
        if (cp932::IsLeadByte(c) || IsEscapeChar(c) || c == '[' || c == '\r' || c == '\n')
            break;
        ++end;
    }
    escape.argument = text.substr(2, end - 2);
    escape.length = end;
    return escape;
}

TextEscape ReadLabelEscape(std::string_view text)
{
    // The run of identifier characters may be empty; the argument is then empty and the length 2.
    size_t end = 2;
    while (end < text.size() && IsIdentifierChar(text[end]))
        ++end;
    return {text[1], text.substr(2, end - 2), end};
}

} // namespace zav::script
