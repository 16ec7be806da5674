#include "ScriptListing.h"

#include "base/Cp932.h"
#include "script/ScriptSource.h"

#include <string>

namespace zav::tools {

namespace {

// Prints each message as "[caption] text" and counts them.
class PrintingSink final : public platform::IMessageSink {
public:
    // The stream is borrowed: the caller keeps it open for the sink's lifetime and closes it.
    explicit PrintingSink(std::FILE* out) : m_out(out) {}

    platform::MsgBoxAnswer Show(std::string_view caption, std::string_view text, platform::MsgBoxButtons,
                                platform::MsgBoxIcon) override
    {
        // The views need not end in a null character, so their lengths are passed along.
        std::fprintf(m_out, "[%.*s] %.*s\n", static_cast<int>(caption.size()), caption.data(),
                     static_cast<int>(text.size()), text.data());
        ++count;
        // Answers at once with Ok whatever buttons were offered, so indexing never waits for a
        // user.
        return platform::MsgBoxAnswer::Ok;
    }

    int count = 0;

private:
    std::FILE* m_out;
};

// Listing needs no files: the text is handed over directly.
class NoFiles final : public script::IScriptFiles {
public:
    std::optional<std::vector<uint8_t>> ReadLoose(std::string_view) override { return std::nullopt; }
    std::optional<std::vector<uint8_t>> ReadScriptEntry(std::string_view) override { return std::nullopt; }
};

// Outside the engine there are no variables yet; command names are not
// known to the loader here, so only the engine reports macros named after
// commands.
class ToolHost final : public script::IScriptHost {
public:
    explicit ToolHost(int32_t playMode) : m_playMode(playMode) {}
    bool IsCommandName(std::string_view) const override { return false; }
    std::optional<std::string> StringVariable(std::string_view) const override { return std::nullopt; }
    int32_t PlayMode() const override { return m_playMode; }

private:
    int32_t m_playMode;
};

void PrintText(std::FILE* out, std::string_view cp932Text)
{
    // Writes by length, so percent signs or null bytes in a script are not interpreted.
    const std::string utf8 = cp932::ToUtf8(cp932Text);
    std::fwrite(utf8.data(), 1, utf8.size(), out);
}

} // namespace

int PrintListing(std::span<const uint8_t> text, const ListingOptions& options, std::FILE* out, std::FILE* messages)
{
    // These three are declared before `source`, so they outlive it.
    PrintingSink sink(messages);
    NoFiles files;
    ToolHost host(options.playMode);
    script::ScriptSource source(sink, files, host);
    source.Index(text);

    std::fprintf(out, "# lines\n");
    for (int32_t n = 1; n <= source.LineCount(); ++n) {
        std::fprintf(out, "%d\t", n);
        PrintText(out, source.Line(n));
        std::fputc('\n', out);
    }

    std::fprintf(out, "# labels\n");
    for (const auto& label : source.Labels().All()) {
        PrintText(out, label.name);
        const bool hidden = source.FindLabel(label.name) != label.line;
        std::fprintf(out, "\t%d%s\n", label.line, hidden ? "\t(hidden by an earlier label)" : "");
    }

    std::fprintf(out, "# local labels\n");
    for (const auto& label : source.Labels().All()) {
        // Must come before `LocalLabels` is read, since the local labels are those of the section
        // entered. `FindLocalLabel` below depends on it too.
        source.EnterSection(label.line);
        for (const auto& local : source.LocalLabels().All()) {
            PrintText(out, label.name);
            std::fputc('\t', out);
            PrintText(out, local.name);
            const bool hidden = source.FindLocalLabel(local.name) != local.line;
            std::fprintf(out, "\t%d%s\n", local.line, hidden ? "\t(hidden by an earlier label)" : "");
        }
    }

    std::fprintf(out, "# macros\n");
    for (const auto& macro : source.Macros().All()) {
        PrintText(out, macro.name);
        std::fprintf(out, "\t%zu lines\n", macro.lines.size());
        for (size_t i = 0; i < macro.lines.size(); ++i) {
            std::fprintf(out, "\t%zu\t", i + 1);
            PrintText(out, macro.lines[i]);
            std::fputc('\n', out);
        }
    }
    // Read at the very end, so it also covers messages raised while sections were entered.
    return sink.count;
}

} // namespace zav::tools
