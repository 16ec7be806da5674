/*
 * Turns the lines of all scripts into one graph, a node for each line and edges to the lines that
 * may run after it, and answers questions about the ways through it. The constructor numbers the
 * lines, links jumps, calls and blocks script by script, and links the returns last, because they
 * need the call sites of every script. The queries only read the finished graph: one looks for
 * statements that can run off a script's end, one for sections entered from the line above but by
 * no jump, and one carries declared names from the start to each reachable line.
 */
#include "script/ScriptFlow.h"

#include "script/CommandTable.h"
#include "script/KeywordSpec.h"
#include "script/LogicalLine.h"
#include "script/Tokens.h"

#include <algorithm>
#include <deque>
#include <map>

namespace zav::script {

namespace {

constexpr std::string_view kStart = "START";

std::string_view KeywordName(std::string_view line)
{
    LineCursor cursor(line);
    cursor.Skip(1);
    return ReadCommandName(cursor);
}

// The text inside a jump's parentheses ("^go(FILE.LABEL)" → "FILE.LABEL").
std::string_view JumpTarget(std::string_view argument)
{
    if (argument.starts_with('('))
        argument.remove_prefix(1);
    // Without a closing parenthesis find gives npos, and the whole rest is the target.
    return argument.substr(0, argument.find(')'));
}

std::string_view CommandName(std::string_view line)
{
    LineCursor cursor(line);
    return ReadCommandName(cursor);
}

} // namespace

ScriptFlow::ScriptFlow(std::vector<FlowScript> scripts) : m_scripts(std::move(scripts))
{
    size_t nodes = 0;
    // Nodes are numbered through all scripts in order: scripts of 10 and 5 lines give m_first {0,
    // 10} and nodes 0 to 14.
    for (const FlowScript& script : m_scripts) {
        m_first.push_back(nodes);
        nodes += static_cast<size_t>(script.source->LineCount());
    }
    // All three tables get their full size before the first Link, since a jump in one script marks
    // lines of another.
    m_next.resize(nodes);
    m_leaves.assign(nodes, false);
    m_jumpedTo.assign(nodes, false);
    for (size_t s = 0; s < m_scripts.size(); ++s) {
        Link(s);
        LinkBlocks(s);
    }
    // A ^ret may return to the line after any call.
    for (const size_t ret : m_returns)
        m_next[ret].insert(m_next[ret].end(), m_returnPoints.begin(), m_returnPoints.end());
}

FlowPlace ScriptFlow::PlaceOf(size_t node) const
{
    const auto after = std::upper_bound(m_first.begin(), m_first.end(), node);
    const size_t script = static_cast<size_t>(after - m_first.begin()) - 1;
    return {script, static_cast<int32_t>(node - m_first[script]) + 1};
}

std::optional<size_t> ScriptFlow::GlobalLabel(std::string_view file, std::string_view label, size_t from) const
{
    const std::string_view name = file.empty() ? std::string_view(m_scripts[from].name) : file;
    for (size_t s = 0; s < m_scripts.size(); ++s) {
        if (m_scripts[s].name != name)
            continue;
        // An empty label means START. If this script lacks the label, the search goes on to a
        // later one of the same name.
        if (const auto line = m_scripts[s].source->FindLabel(label.empty() ? kStart : label))
            return Node(s, *line);
    }
    return std::nullopt;
}

// A target held in a variable is not known here, so the jump may lead to any global label. One
// such jump marks them all as jumped to, and SectionsOnlyRunInto then reports nothing.
void ScriptFlow::LinkToEveryGlobalLabel(size_t from)
{
    for (size_t s = 0; s < m_scripts.size(); ++s)
        for (const auto& label : m_scripts[s].source->Labels().All()) {
            m_next[from].push_back(Node(s, label.line));
            m_jumpedTo[Node(s, label.line)] = true;
        }
}

void ScriptFlow::Link(size_t s)
{
    const ScriptSource& source = *m_scripts[s].source;
    const int32_t count = source.LineCount();
    // The local labels of each section, by the line of its global label.
    std::map<std::pair<int32_t, std::string>, int32_t, std::less<>> locals;
    // Indexed by line number from 1; the value 0 stands for lines above the first global label.
    std::vector<int32_t> section(static_cast<size_t>(count) + 1, 0);
    for (int32_t n = 1, current = 0; n <= count; ++n) {
        const std::string_view line = source.Line(n);
        if (KindOfLine(line) == LineKind::GlobalLabel)
            current = n;
        else if (KindOfLine(line) == LineKind::LocalLabel)
            locals.emplace(std::pair(current, std::string(line.substr(1))), n);
        section[static_cast<size_t>(n)] = current;
    }

    for (int32_t n = 1; n <= count; ++n) {
        const size_t node = Node(s, n);
        const std::string_view line = source.Line(n);
        bool goesOn = line != "::END";
        const LineKind kind = KindOfLine(line);
        if (kind == LineKind::Keyword) {
            const std::string_view name = KeywordName(line);
            const KeywordSpec* spec = FindKeywordSpec(name);
            const std::string_view argument = line.substr(1 + name.size());
            // A name without a spec is handled like a macro call: the story goes on at the next
            // line.
            const Keyword keyword = spec ? spec->keyword : Keyword::Macro;
            if (keyword == Keyword::Jp || keyword == Keyword::Jsb) {
                const std::string_view target = JumpTarget(argument);
                const int32_t own = section[static_cast<size_t>(n)];
                // A "$" target may be any local label of the section the jump stands in; a named
                // one matches at most one. Without a match no edge is added.
                for (const auto& [key, labelLine] : locals)
                    if (key.first == own && (target.starts_with('$') || key.second == target))
                        m_next[node].push_back(Node(s, labelLine));
                goesOn = keyword == Keyword::Jsb;
                // On the last line node + 1 would be the first line of the next script, hence the
                // test against count here and below.
                if (goesOn && n < count)
                    m_returnPoints.push_back(node + 1);
            } else if (keyword == Keyword::Go || keyword == Keyword::Gsb) {
                const std::string_view target = JumpTarget(argument);
                if (target.starts_with('$')) {
                    LinkToEveryGlobalLabel(node);
                } else {
                    // "FILE.LABEL" splits at the dot; "FILE" alone leaves the label empty, which
                    // means START, and ".LABEL" leaves the file empty, which means this script.
                    const size_t dot = target.find('.');
                    const std::string_view file = target.substr(0, dot);
                    const std::string_view label = dot == std::string_view::npos ? "" : target.substr(dot + 1);
                    if (const auto to = GlobalLabel(file, label, s)) {
                        m_next[node].push_back(*to);
                        m_jumpedTo[*to] = true;
                    }
                }
                goesOn = keyword == Keyword::Gsb;
                if (goesOn && n < count)
                    m_returnPoints.push_back(node + 1);
            } else if (keyword == Keyword::Ret) {
                goesOn = false;
                m_returns.push_back(node);
            }
        } else if (kind == LineKind::Command) {
            const std::string_view name = CommandName(line);
            if (name == "backtitle") {
                for (size_t t = 0; t < m_scripts.size(); ++t)
                    if (m_scripts[t].name == "TITLE")
                        if (const auto to = GlobalLabel("TITLE", kStart, t)) {
                            m_next[node].push_back(*to);
                            m_jumpedTo[*to] = true;
                        }
                goesOn = false;
            } else if (name == "exit") {
                goesOn = false;
            }
        }
        // The last line has no edge to a next line in either case, so this flag is what tells a
        // deliberate end from running off the script.
        m_leaves[node] = !goesOn;
        if (goesOn && n < count)
            m_next[node].push_back(node + 1);
    }
}

void ScriptFlow::LinkBlocks(size_t s)
{
    // Each opener reaches its branch and closing lines; a loop's closing
    // line reaches its opener again, and the opener (and ^brk) the line
    // after the loop.
    const ScriptSource& source = *m_scripts[s].source;
    struct Open {
        BlockKind block;
        size_t node;
        std::vector<size_t> breaks;
    };
    std::vector<Open> open;
    for (int32_t n = 1; n <= source.LineCount(); ++n) {
        const std::string_view line = source.Line(n);
        if (KindOfLine(line) == LineKind::GlobalLabel) {
            // Blocks do not reach across a global label, so openers still waiting are dropped.
            open.clear();
            continue;
        }
        if (KindOfLine(line) != LineKind::Keyword)
            continue;
        const KeywordSpec* spec = FindKeywordSpec(KeywordName(line));
        if (!spec || spec->role == BlockRole::None)
            continue;
        const size_t node = Node(s, n);
        if (spec->role == BlockRole::Opens) {
            open.push_back({spec->block, node, {}});
            continue;
        }
        // Searches from the innermost opener outwards for one of the same kind, so a ^brk inside
        // an ^if still finds its loop.
        const auto it = std::find_if(open.rbegin(), open.rend(), [&](const Open& o) { return o.block == spec->block; });
        if (it == open.rend())
            continue;
        // The line after the loop is not known until the closing line, so the break waits in the
        // opener's list.
        if (spec->keyword == Keyword::Brk)
            it->breaks.push_back(node);
        else if (spec->keyword == Keyword::Cont)
            m_next[node].push_back(it->node);
        else
            m_next[it->node].push_back(node);
        if (spec->role != BlockRole::Closes)
            continue;
        if (spec->block == BlockKind::While) {
            m_next[node].push_back(it->node);
            if (n < source.LineCount()) {
                m_next[it->node].push_back(node + 1);
                for (const size_t brk : it->breaks)
                    m_next[brk].push_back(node + 1);
            }
        }
        // std::next(it).base() is the forward iterator to the matched opener itself. It goes
        // together with any unclosed blocks opened inside it; `it` is invalid afterwards.
        open.erase(std::next(it).base(), open.end());
    }
}

std::vector<bool> ScriptFlow::Reach(const std::vector<size_t>& entries) const
{
    std::vector<bool> reached(m_next.size(), false);
    std::vector<size_t> work;
    for (const size_t entry : entries) {
        if (!reached[entry]) {
            // Lines are marked when queued, not when taken out, so each enters the list once and
            // loops in the graph come to an end.
            reached[entry] = true;
            work.push_back(entry);
        }
    }
    while (!work.empty()) {
        const size_t node = work.back();
        work.pop_back();
        for (const size_t next : m_next[node]) {
            if (!reached[next]) {
                reached[next] = true;
                work.push_back(next);
            }
        }
    }
    return reached;
}

std::vector<FlowPlace> ScriptFlow::RunsPastEnd() const
{
    std::vector<size_t> entries;
    // Every global label counts as an entry, whether or not a way from the start leads to it.
    for (size_t s = 0; s < m_scripts.size(); ++s)
        for (const auto& label : m_scripts[s].source->Labels().All())
            entries.push_back(Node(s, label.line));
    const std::vector<bool> reached = Reach(entries);

    std::vector<FlowPlace> places;
    for (size_t s = 0; s < m_scripts.size(); ++s) {
        const ScriptSource& source = *m_scripts[s].source;
        // The last statement: labels and empty lines before the end pass on.
        int32_t last = source.LineCount();
        while (last >= 1) {
            const LineKind kind = KindOfLine(source.Line(last));
            if (kind != LineKind::Empty && kind != LineKind::GlobalLabel && kind != LineKind::LocalLabel)
                break;
            --last;
        }
        // last is 0 when a script holds nothing but labels and empty lines; it has no statement to
        // report.
        if (last >= 1 && reached[Node(s, last)] && !m_leaves[Node(s, last)])
            places.push_back({s, last});
    }
    return places;
}

std::vector<FlowPlace> ScriptFlow::SectionsOnlyRunInto() const
{
    std::vector<FlowPlace> places;
    for (size_t s = 0; s < m_scripts.size(); ++s) {
        for (const auto& label : m_scripts[s].source->Labels().All()) {
            const size_t node = Node(s, label.line);
            // The game starts at START.START; a return to the title loads TITLE.START.
            const bool start = (m_scripts[s].name == kStart || m_scripts[s].name == "TITLE") && label.name == kStart;
            if (label.line <= 1 || m_jumpedTo[node] || start || label.name == "END")
                continue;
            const std::vector<size_t>& before = m_next[node - 1];
            if (std::find(before.begin(), before.end(), node) != before.end())
                places.push_back({s, label.line});
        }
    }
    return places;
}

void ScriptFlow::Declarations(const std::function<void(std::string_view, NameList&)>& declares,
                              const std::function<void(FlowPlace, const std::vector<bool>&,
                                                       const std::vector<std::string>&)>& visit) const
{
    std::optional<size_t> start;
    for (size_t s = 0; s < m_scripts.size() && !start; ++s)
        if (m_scripts[s].name == kStart)
            start = GlobalLabel(kStart, kStart, s);
    // Without START.START there is no way to follow, and visit is not called at all.
    if (!start)
        return;

    // Names by index, and what each line declares.
    std::vector<std::string> names;
    std::map<std::string, size_t, std::less<>> index;
    std::vector<std::vector<size_t>> declared(m_next.size());
    NameList found;
    for (size_t node = 0; node < m_next.size(); ++node) {
        const FlowPlace place = PlaceOf(node);
        found.clear();
        declares(m_scripts[place.script].source->Line(place.line), found);
        for (const std::string& name : found) {
            // A new name takes the next free index; a known one keeps its own, so names and the
            // bit vectors below stay in step.
            const auto [it, added] = index.emplace(name, names.size());
            if (added)
                names.push_back(name);
            declared[node].push_back(it->second);
        }
    }

    // What is declared on some way to each line, to a fixed point.
    std::vector<std::vector<bool>> before(m_next.size());
    std::vector<bool> reached(m_next.size(), false);
    std::deque<size_t> work{*start};
    reached[*start] = true;
    before[*start].assign(names.size(), false);
    while (!work.empty()) {
        const size_t node = work.front();
        work.pop_front();
        // before holds what is declared ahead of the line; the line's own names are added to a
        // copy and count only for the lines after it.
        std::vector<bool> after = before[node];
        for (const size_t name : declared[node])
            after[name] = true;
        for (const size_t next : m_next[node]) {
            // The first visit counts as a change even if no name is declared yet, or the lines
            // beyond would not be reached.
            bool changed = !reached[next];
            if (!reached[next]) {
                reached[next] = true;
                before[next].assign(names.size(), false);
            }
            for (size_t i = 0; i < names.size(); ++i) {
                // Bits are only ever set, so a name declared on one of two branches counts where
                // they meet. It also bounds the work: a line is queued at most once more than
                // there are names.
                if (after[i] && !before[next][i]) {
                    before[next][i] = true;
                    changed = true;
                }
            }
            if (changed)
                work.push_back(next);
        }
    }
    // Visits follow script and line order, not the order of the search; lines no way reaches are
    // left out.
    for (size_t node = 0; node < m_next.size(); ++node)
        if (reached[node])
            visit(PlaceOf(node), before[node], names);
}

} // namespace zav::script
