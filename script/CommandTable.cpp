/*
 * Maps script command names to numbers and numbers to handlers. The name array is built at compile
 * time; from it the constructor derives the lookup map, the marks and a starting handler for each
 * named number, either a no-op or one that reports the command as not available. Subsystems then
 * replace handlers through Register. A name cut off by ReadCommandName can go to Find, whose
 * number selects the handler in Run.
 */
#include "script/CommandTable.h"

#include <algorithm>
#include <utility>

namespace zav::script {

namespace {

struct NamedCommand {
    int number;
    std::string_view name;
};

// Every command by number; the numbers not listed are "dummy".
constexpr NamedCommand kCommands[] = {
    {0x00, "nop"},        {0x01, "debug"},       {0x02, "def"},         {0x03, "var"},        {0x04, "array"},
    {0x05, "que"},        {0x06, "stack"},       {0x07, "pool"},        {0x08, "enque"},      {0x09, "deque"},
    {0x0A, "push"},       {0x0B, "pop"},         {0x0C, "pick"},        {0x0D, "insp"},       {0x0E, "delp"},
    {0x0F, "swap"},       {0x10, "global"},      {0x80, "title"},       {0x81, "memo"},       {0x82, "menu"},
    {0x83, "snap"},       {0x84, "mode"},        {0x85, "set"},         {0x86, "layer"},      {0x87, "msg"},
    {0x88, "exit"},       {0x89, "pause"},       {0x8A, "wait"},        {0x8B, "call"},       {0x8C, "ret"},
    {0x8D, "backtitle"},  {0x8E, "float"},       {0x8F, "fnt"},         {0x90, "save"},       {0x91, "load"},
    {0x92, "saveenable"}, {0x93, "savedisable"}, {0x94, "loadenable"},  {0x95, "loaddisable"}, {0x96, "skipenable"},
    {0x97, "skipdisable"}, {0x98, "max"},        {0x99, "min"},         {0x9A, "num"},        {0x9B, "str"},
    {0x9C, "rand"},       {0x9D, "clrbacklog"},  {0x9F, "wbl"},         {0xA0, "wnd"},        {0xA1, "btn"},
    {0xA2, "spr"},        {0xA3, "ch"},          {0xA4, "bg"},          {0xA5, "anm"},        {0xA6, "ss"},
    {0xA7, "gg"},         {0xA8, "bgm"},         {0xA9, "env"},         {0xAA, "se"},         {0xAB, "cv"},
    {0xB0, "bgmon"},      {0xB1, "bgmoff"},      {0xB2, "envon"},       {0xB3, "envoff"},     {0xB4, "seon"},
    {0xB5, "seoff"},      {0xB6, "cvon"},        {0xB7, "cvoff"},       {0xB8, "avi"},        {0xB9, "movie"},
    {0xC0, "cls"},        {0xC1, "print"},       {0xC2, "slct"},        {0xC3, "fill"},       {0xC4, "mono"},
    {0xC5, "ofs"},        {0xC6, "scroll"},      {0xC7, "move"},        {0xC8, "ef"},         {0xC9, "efex"},
    {0xCA, "bout"},       {0xCB, "bin"},         {0xCC, "wout"},        {0xCD, "win"},        {0xCF, "ud"},
    {0xD0, "udwait"},     {0xD1, "readal"},      {0xE0, "wndon"},       {0xE1, "wndoff"},     {0xE2, "chon"},
    {0xE3, "choff"},      {0xE4, "bgon"},        {0xE5, "bgoff"},       {0xE6, "cgon"},       {0xE7, "cgoff"},
    {0xE8, "ssset"},      {0xE9, "ssreset"},     {0xEA, "sson"},        {0xEB, "ssoff"},      {0xEC, "anmon"},
    {0xED, "anmoff"},     {0xEE, "anmenable"},   {0xEF, "anmdisable"},  {0xF0, "anmnum"},     {0xF1, "btnset"},
    {0xF2, "btnreset"},   {0xF3, "btnon"},       {0xF4, "btnoff"},      {0xF5, "btnenable"},  {0xF6, "btndisable"},
    {0xF7, "rbtn"},       {0xF8, "ggon"},        {0xF9, "ggoff"},       {0xFA, "raster"},     {0xFB, "bmp"},
    {0xFC, "fall"},       {0xFD, "filter"},
};

// The commands whose handler does nothing by design (the "dummy" numbers
// too).
constexpr std::string_view kNoOps[] = {
    "nop", "pick",  "insp", "delp",   "swap",  "menu",   "snap",  "set",     "layer", "msg",   "call",
    "ret", "save",  "load", "anm",    "ss",    "bgm",    "env",   "se",      "print", "slct",  "ofs",
    "scroll", "move", "udwait", "ssset", "ssreset", "sson", "ssoff", "anmon", "anmoff", "anmenable", "anmdisable",
    "dummy",
};

// These lists match by exact name, so a command renamed in kCommands must be renamed here too, or
// its mark is silently lost.
constexpr std::string_view kPictureChangers[] = {"chon", "choff", "bgon", "bgoff", "cgon", "cgoff", "mono", "fill"};
constexpr std::string_view kTransitions[] = {"ef", "ud", "bout", "bin", "wout", "win"};
// A command may be in more than one list: "ef" is both a transition and waiting, "pause" only
// waiting, "bgon" only a picture changer.
constexpr std::string_view kWaiting[] = {"ef", "ud", "bout", "bin", "wout", "win", "pause", "wait", "wndon", "wndoff"};

template <size_t N>
bool Contains(const std::string_view (&set)[N], std::string_view name)
{
    return std::find(std::begin(set), std::end(set), name) != std::end(set);
}

constexpr std::array<std::string_view, kCommandCount> BuildNames()
{
    std::array<std::string_view, kCommandCount> names{};
    for (auto& name : names)
        name = "dummy";
    // This runs in a constant expression, so a number outside the array would stop the build
    // instead of writing past its end.
    for (const NamedCommand& command : kCommands)
        names[static_cast<size_t>(command.number)] = command.name;
    names[kCommandCount - 1] = "";
    return names;
}

constexpr std::array<std::string_view, kCommandCount> kNames = BuildNames();

// A handler for commands that do nothing.
void NoOperation(ScriptContext&, LineCursor&, ArgumentBuffers&) {}

} // namespace

CommandTable::CommandTable()
{
    for (int number = 0; number < kCommandCount; ++number) {
        const std::string_view name = kNames[static_cast<size_t>(number)];
        // Number 255 gets no map entry, marks or handler, so looking up an empty name gives -1.
        if (name.empty())
            continue;
        // try_emplace keeps the first number of a repeated name: "dummy" maps to 17 (0x11), the
        // lowest number not listed. The keys can be views because they point at string literals.
        m_byName.try_emplace(name, number);
        m_marks[static_cast<size_t>(number)] =
            CommandMarks{Contains(kPictureChangers, name), Contains(kTransitions, name), Contains(kWaiting, name)};
        if (Contains(kNoOps, name)) {
            m_handlers[static_cast<size_t>(number)] = NoOperation;
        } else {
            // The captured number lets one shared report name the right command.
            m_handlers[static_cast<size_t>(number)] = [this, number](ScriptContext& ctx, LineCursor&,
                                                                     ArgumentBuffers&) { NotYetAvailable(number, ctx); };
        }
    }
}

int CommandTable::Find(std::string_view name) const
{
    const auto it = m_byName.find(name);
    return it == m_byName.end() ? -1 : it->second;
}

std::string_view CommandTable::Name(int number) const
{
    return number >= 0 && number < kCommandCount ? kNames[static_cast<size_t>(number)] : std::string_view{};
}

void CommandTable::Register(int number, CommandHandler handler)
{
    // Replaces whatever handler was there, a no-op included. Number 255 and numbers out of range
    // are ignored without a message.
    if (number >= 0 && number < kCommandCount - 1)
        m_handlers[static_cast<size_t>(number)] = std::move(handler);
}

void CommandTable::Run(int number, ScriptContext& ctx, LineCursor& rest, ArgumentBuffers& args)
{
    // A -1 from Find is ignored here. The test for an empty handler matters because calling an
    // empty std::function throws.
    if (number >= 0 && number < kCommandCount - 1 && m_handlers[static_cast<size_t>(number)])
        m_handlers[static_cast<size_t>(number)](ctx, rest, args);
}

void CommandTable::NotYetAvailable(int number, ScriptContext& ctx)
{
    // insert gives false in `second` for a number already in the set, so a command run in a loop
    // shows its message only the first time.
    if (!m_reportedMissing.insert(number).second)
        return;
    ctx.Messages().Debug(FormatText("コマンド %s はまだ実装されていません。", {Name(number)}));
}

std::string_view ReadCommandName(LineCursor& cursor)
{
    const std::string_view rest = cursor.Rest();
    size_t length = 0;
    // Stops at the first character that cannot be in a name, or after 31: of a 35-character name
    // 31 are returned and 4 stay at the cursor. With no identifier character at the start the name
    // is empty and nothing is skipped.
    while (length < rest.size() && length < kCommandNameMax && IsIdentifierChar(rest[length]))
        ++length;
    cursor.Skip(length);
    // The result is a view into the line's text and must not outlive it.
    return rest.substr(0, length);
}

} // namespace zav::script
