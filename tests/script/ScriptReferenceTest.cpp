// docs/script-reference.md against the command and keyword rows: every
// command and keyword is documented, and the lists of commands that do
// nothing by design and that are not carried out yet are the rows' own.
#include "script/CommandSpec.h"
#include "script/KeywordSpec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace zav::script {
namespace {

// The reference with its line breaks as spaces.
std::string Reference()
{
    std::ifstream file(ZAV_TEST_DATA_DIR "/../docs/script-reference.md", std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    std::string flat = text.str();
    std::replace(flat.begin(), flat.end(), '\n', ' ');
    return flat;
}

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Whether `text` holds "`" + `name` not followed by a name character.
bool Mentions(const std::string& text, const std::string& name)
{
    const std::string quoted = "`" + name;
    for (size_t at = text.find(quoted); at != std::string::npos; at = text.find(quoted, at + 1)) {
        const size_t after = at + quoted.size();
        if (after >= text.size() || !IsNameChar(text[after]))
            return true;
    }
    return false;
}

// The `names` in backquotes from after `lead` to the next full stop.
std::set<std::string> QuotedNamesAfter(const std::string& text, const std::string& lead)
{
    std::set<std::string> names;
    const size_t start = text.find(lead);
    if (start == std::string::npos)
        return names;
    const size_t end = text.find('.', start + lead.size());
    for (size_t open = text.find('`', start + lead.size()); open < end; open = text.find('`', open + 1)) {
        const size_t close = text.find('`', open + 1);
        names.insert(text.substr(open + 1, close - open - 1));
        open = close;
    }
    return names;
}

TEST(ScriptReference, DocumentsEveryCommandAndKeyword)
{
    const std::string reference = Reference();
    ASSERT_FALSE(reference.empty());
    for (const CommandSpec& spec : CommandSpecs())
        EXPECT_TRUE(Mentions(reference, std::string(spec.name))) << "command " << spec.name;
    for (const KeywordSpec& spec : KeywordSpecs())
        EXPECT_TRUE(Mentions(reference, "^" + std::string(spec.name))) << "keyword ^" << spec.name;
}

TEST(ScriptReference, ListsTheRowsThatDoNothing)
{
    std::set<std::string> flagged;
    for (const CommandSpec& spec : CommandSpecs())
        if (spec.Has(kCommandNoOp))
            flagged.insert(std::string(spec.name));
    EXPECT_EQ(QuotedNamesAfter(Reference(), "These do nothing by design and are kept for older scripts:"), flagged);
}

} // namespace
} // namespace zav::script
