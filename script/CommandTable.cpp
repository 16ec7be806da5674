/*
 * Builds number and name lookups from the command rows, collects the handlers that subsystems
 * register by name, and runs a handler by number. Registration problems are stored rather than
 * raised, so StartupFaults can list them together with the commands still lacking a handler.
 */
#include "script/CommandTable.h"

#include "script/ScriptMessages.h"

#include <utility>

namespace zav::script {

CommandTable::CommandTable()
{
    m_names.fill("dummy");
    m_names[kCommandCount - 1] = "";
    for (const CommandSpec& spec : CommandSpecs()) {
        // The number indexes the arrays unchecked, so a row must stay within 0-255. The name is a
        // view, so its text must outlive the table.
        m_names[static_cast<size_t>(spec.number)] = spec.name;
        m_specs[static_cast<size_t>(spec.number)] = &spec;
    }
    // try_emplace keeps the first number under a repeated name, so "dummy" finds the lowest dummy
    // number. Stopping before 255 keeps its empty name out of the search.
    for (int number = 0; number < kCommandCount - 1; ++number)
        m_byName.try_emplace(m_names[static_cast<size_t>(number)], number);
}

int CommandTable::Find(std::string_view name) const
{
    const auto it = m_byName.find(name);
    return it == m_byName.end() ? -1 : it->second;
}

std::string_view CommandTable::Name(int number) const
{
    return number >= 0 && number < kCommandCount ? m_names[static_cast<size_t>(number)] : std::string_view{};
}

CommandFlags CommandTable::Flags(int number) const
{
    const CommandSpec* spec = number >= 0 && number < kCommandCount ? m_specs[static_cast<size_t>(number)] : nullptr;
    return spec ? spec->flags : CommandFlags{0};
}

void CommandTable::Register(std::string_view name, CommandHandler handler)
{
    const CommandSpec* spec = FindCommandSpec(name);
    if (!spec) {
        m_refused.push_back(FormatText("コマンド %s の処理を登録できません（その名前のコマンドはありません）。", {name}));
        return;
    }
    if (spec->Has(kCommandNoOp)) {
        m_refused.push_back(FormatText("コマンド %s は何もしないコマンドです。処理は登録できません。", {name}));
        return;
    }
    m_handlers[static_cast<size_t>(spec->number)] = std::move(handler);
}

std::vector<std::string> CommandTable::StartupFaults() const
{
    std::vector<std::string> faults = m_refused;
    for (const CommandSpec& spec : CommandSpecs()) {
        if (!spec.Has(kCommandNoOp) && !m_handlers[static_cast<size_t>(spec.number)])
            faults.push_back(FormatText("コマンド %s の処理が登録されていません。", {spec.name}));
    }
    return faults;
}

void CommandTable::Run(int number, ScriptContext& ctx, LineCursor& rest, ArgumentBuffers& args)
{
    // Number 255 is turned away along with out-of-range numbers, although Name and Flags accept
    // it.
    if (number < 0 || number >= kCommandCount - 1)
        return;
    if (const CommandHandler& handler = m_handlers[static_cast<size_t>(number)])
        handler(ctx, rest, args);
    else if (const CommandSpec* spec = m_specs[static_cast<size_t>(number)]; spec && !spec->Has(kCommandNoOp))
        NotYetAvailable(number, ctx);
}

void CommandTable::NotYetAvailable(int number, ScriptContext& ctx)
{
    // insert reports false for a number already in the set, which limits the message to one per
    // command.
    if (!m_reportedMissing.insert(number).second)
        return;
    ctx.Messages().Debug(FormatText("コマンド %s はまだ実装されていません。", {Name(number)}));
}

std::string_view ReadCommandName(LineCursor& cursor)
{
    const std::string_view rest = cursor.Rest();
    size_t length = 0;
    // Stops at the first non-identifier character; if that is the first one, the result is empty
    // and the cursor stays put.
    while (length < rest.size() && length < kCommandNameMax && IsIdentifierChar(rest[length]))
        ++length;
    cursor.Skip(length);
    return rest.substr(0, length);
}

} // namespace zav::script
