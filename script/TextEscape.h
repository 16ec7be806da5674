// The escapes of story text as every reader of it splits them: a backslash
// or an at sign, one letter, and for "\c" (a colour, or a voice when typed)
// and "\s" (a string variable's name) an argument of single-byte
// characters. The loader keeps them, a text line expands them, the checker
// looks at the variables they name.
#pragma once

#include <cstddef>
#include <string_view>

namespace zav::script {

bool IsEscapeChar(char c);

struct TextEscape {
    char letter = '\0';        // after the escape character; '\0' at the end of the text
    std::string_view argument; // of "\c" and "\s" (either case); empty for the others
    size_t length = 0;         // escape character, letter and argument
};

// The escape at the start of `text`, which begins with an escape character.
// An argument runs up to the next two-byte character, escape character, "["
// (a name label) or line end.
TextEscape ReadTextEscape(std::string_view text);

// Inside a name label only "\\" starts an escape, and with any letter it
// names a string variable: the argument is the run of identifier characters
// after the letter. `text` begins with the backslash and a letter.
TextEscape ReadLabelEscape(std::string_view text);

} // namespace zav::script
