// The local labels of a section, indexed with the script: entering a
// section from any line answers every name exactly as a walk of the lines
// after it, up to the next global label line, would.
#include "script/ScriptSource.h"
#include "script/SymbolList.h"
#include "tests/script/ScriptSourceFakes.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace zav;
using namespace zav::test;

namespace {

// source is built from the three members above it and must stay declared after them, because
// members are initialized in declaration order. Load can be called again on the same source, with
// the new text replacing the old one under the same path.
struct Loader {
    RecordingSink sink;
    MemoryScriptFiles files;
    FakeHost host;
    script::ScriptSource source{sink, files, host};

    void Load(const std::string& text)
    {
        files.loose["txt\\MAIN.TXT"] = text;
        source.Load("MAIN", "");
    }
};

// The local labels after line `from`, found by walking the lines: the first
// line of each name, up to the next global label line.
std::map<std::string, int32_t> WalkedLabels(const script::ScriptSource& source, int32_t from)
{
    std::map<std::string, int32_t> labels;
    for (int32_t n = std::max(from, 0) + 1; n <= source.LineCount(); ++n) {
        const std::string_view line = source.Line(n);
        // This check has to come before the next one, because a global label line also starts with
        // a single colon.
        if (line.starts_with("::"))
            break;
        if (line.starts_with(':'))
            labels.try_emplace(std::string(script::SymbolNameOf(line.substr(1))), n);
    }
    return labels;
}

TEST(SectionLabels, EnteringFromAnyLineAnswersAsAWalkOfTheLinesAfterIt)
{
    // Too long for a symbol name, so the two labels built from it, which differ only in a final y,
    // must end up as one name with the line of the first.
    const std::string longName(300, 'x');
    const struct Row {
        const char* name;
        std::string script;
    } rows[] = {
        {"labels before the first global label", ":early\r\n:a\r\n::START\r\n:a\r\n::END\r\n"},
        {"a name twice in one section, and in the next", "::START\r\n:a\r\n:b\r\n:a\r\n::SECOND\r\n:a\r\n::END\r\n"},
        {"names differing in case", "::START\r\n:Go\r\n:go\r\n:GO\r\n::END\r\n"},
        {"a global label twice", "::START\r\n:a\r\n::START\r\n:b\r\n::END\r\n"},
        {"no closing line", "::START\r\n%x=1\r\n:a\r\n%x=2\r\n:b\r\n"},
        {"names cut to a symbol name", "::START\r\n:" + longName + "\r\n:" + longName + "y\r\n::END\r\n"},
        {"empty sections side by side", "::A\r\n::B\r\n::C\r\n:c\r\n::END\r\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Loader l;
        l.Load(row.script);
        // Goes one step past the script at both ends, so lines that do not exist are entered too.
        // The same source is entered again and again, so a label kept from the previous section
        // would show up as a difference.
        for (int32_t from = -1; from <= l.source.LineCount() + 1; ++from) {
            SCOPED_TRACE(from);
            l.source.EnterSection(from);
            const std::map<std::string, int32_t> walked = WalkedLabels(l.source, from);
            // The first entry of a name wins here, so a list that holds a name twice passes only
            // if the earlier line comes first.
            std::map<std::string, int32_t> found;
            for (const auto& label : l.source.LocalLabels().All())
                found.try_emplace(label.name, label.line);
            EXPECT_EQ(found, walked);
            for (const auto& [name, line] : walked)
                EXPECT_EQ(l.source.FindLocalLabel(name), line) << name.substr(0, 20);
        }
    }
}

TEST(SectionLabels, FindsTheFirstOfANameAfterTheLineEntered)
{
    const std::string script = ":pre\r\n::START\r\n:a\r\n:b\r\n:a\r\n::NEXT\r\n:c\r\n::END\r\n";
    const struct Row {
        const char* name;
        int32_t from;
        const char* label;
        std::optional<int32_t> line;
    } rows[] = {
        {"the lines before the first global label", 0, "pre", 1},
        {"their section ends at it", 0, "a", std::nullopt},
        {"a whole section: the first of two", 2, "a", 3},
        {"inside a section: the next one after the line", 3, "a", 5},
        {"inside a section: a label before the line is gone", 4, "b", std::nullopt},
        {"another section's label", 2, "c", std::nullopt},
        {"case-sensitive", 2, "A", std::nullopt},
        {"the next section", 6, "c", 7},
        {"after the closing line", 8, "c", std::nullopt},
    };
    Loader l;
    l.Load(script);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        l.source.EnterSection(row.from);
        EXPECT_EQ(l.source.FindLocalLabel(row.label), row.line);
    }
}

TEST(SectionLabels, ALoadReplacesEverySectionsLabels)
{
    Loader l;
    l.Load("::START\r\n:a\r\n:b\r\n::END\r\n");
    l.source.EnterSection(1);
    ASSERT_EQ(l.source.FindLocalLabel("b"), 3);
    l.Load("::START\r\n:b\r\n::END\r\n");
    EXPECT_EQ(l.source.FindLocalLabel("b"), 2);
    EXPECT_EQ(l.source.FindLocalLabel("a"), std::nullopt);
    EXPECT_EQ(l.source.LocalLabels().Count(), 1u);
}

} // namespace
