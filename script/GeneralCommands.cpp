/*
 * Handles the script commands that steer the engine as a whole, with a few that compute numbers or
 * text. Register puts a lambda for each into the command table; the interpreter calls it with the
 * parsed arguments, and a result goes back to the script through ctx.Reg(). Commands that hold the
 * script begin a wait in the shared EngineState, which Interpreter::Step checks before it reads
 * another line; UpdateTimedWait and EndPause end such waits. The free functions convert between
 * numbers and full-width CP932 text for str and num.
 */
#include "script/GeneralCommands.h"

#include "base/Cp932.h"
#include "script/Interpreter.h"
#include "script/Variables.h"

#include <cmath>
#include <cstdio>

namespace zav::script {

namespace {

constexpr std::string_view kFullWidthMinus = "\x81\x7c"; // －
constexpr std::string_view kFullWidthPoint = "\x81\x44"; // ．
// Between title and memo in the caption: " － ".
constexpr std::string_view kCaptionSeparator = " \x81\x7c ";

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Compares two CP932 texts ignoring the case of single-byte letters; the
// bytes of two-byte characters compare exactly.
bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // The second byte of a pair can lie in the range of ASCII letters: 83 41 and 83 61 would
        // pass as equal if it were lowered. A lead byte with nothing after it is compared as a
        // single byte.
        if (cp932::IsLeadByte(a[i]) && i + 1 < a.size()) {
            if (a[i] != b[i] || a[i + 1] != b[i + 1])
                return false;
            ++i;
        } else if (AsciiLower(a[i]) != AsciiLower(b[i])) {
            return false;
        }
    }
    return true;
}

// Half-width form of a full-width character code, or 0.
char HalfWidth(uint16_t code)
{
    if (code >= 0x824F && code <= 0x8258)
        return static_cast<char>('0' + (code - 0x824F));
    if (code >= 0x8260 && code <= 0x8279)
        return static_cast<char>('A' + (code - 0x8260));
    if (code >= 0x8281 && code <= 0x829A)
        return static_cast<char>('a' + (code - 0x8281));
    switch (code) {
    case 0x817C: return '-'; // －
    case 0x8160: return '~'; // ～
    case 0x817B: return '+'; // ＋
    default: return '\0';
    }
}

// Digit d becomes the bytes 82 and 4F + d, so '7' gives 82 56. Anything but digits and the point
// is dropped, a minus included, so callers write the sign themselves beforehand.
void AppendFullWidthDigits(std::string& out, std::string_view ascii)
{
    for (const char c : ascii) {
        if (c >= '0' && c <= '9') {
            out += '\x82';
            out += static_cast<char>(0x4F + (c - '0'));
        } else if (c == '.') {
            out += kFullWidthPoint;
        }
    }
}

double NumericValue(const ArgumentBuffers& args, size_t i)
{
    const Value v = args.Get(i);
    return v.kind == SymbolKind::Real ? static_cast<double>(v.real) : static_cast<double>(args.Int(i));
}

} // namespace

std::string FullWidthNumber(int32_t value)
{
    std::string out;
    if (value < 0)
        out += kFullWidthMinus;
    // -2147483648 has no positive counterpart in 32 bits, so the value is widened before it is
    // negated.
    const int64_t magnitude = value < 0 ? -static_cast<int64_t>(value) : value;
    AppendFullWidthDigits(out, std::to_string(magnitude));
    return out;
}

std::string FullWidthReal(float value)
{
    const double v = static_cast<double>(value);
    // For an infinity or NaN snprintf writes letters, which the digit filter would drop, leaving
    // no digits at all; such a value is written as 0 instead.
    if (!std::isfinite(v))
        return FullWidthNumber(0);
    // The largest float has 39 digits before the point; with the point, six decimals and the
    // terminator that makes 47 characters.
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", std::fabs(v));
    std::string out;
    if (v < 0)
        out += kFullWidthMinus;
    AppendFullWidthDigits(out, text);
    return out;
}

// Builds a half-width copy and hands it to the number reader: 81 7C 82 50 82 51 becomes "-12".
// Single bytes are copied as they are. The full-width point has no entry in HalfWidth, so reading
// ends there.
int32_t ParseFullWidthNumber(std::string_view cp932Text)
{
    std::string half;
    for (size_t i = 0; i < cp932Text.size(); ++i) {
        if (cp932::IsLeadByte(cp932Text[i]) && i + 1 < cp932Text.size()) {
            const uint16_t code = static_cast<uint16_t>(static_cast<uint8_t>(cp932Text[i]) << 8 |
                                                        static_cast<uint8_t>(cp932Text[i + 1]));
            const char c = HalfWidth(code);
            if (!c)
                break; // not part of a number: the number ends here
            half += c;
            ++i;
        } else {
            half += cp932Text[i];
        }
    }
    LineCursor cursor(half);
    return ReadNumberValue(cursor);
}

// The interpreter passes itself from its own initialiser list, before its constructor body has
// run, so the reference is only stored here and nothing may be called on it yet.
GeneralCommands::GeneralCommands(Interpreter& interpreter, EngineState& state, IEngineServices& engine,
                                 const TextReceivers& text, uint32_t randomSeed)
    : m_interpreter(interpreter), m_state(state), m_engine(engine), m_text(text), m_random(randomSeed)
{
}

void GeneralCommands::Register(CommandTable& table)
{
    RegisterVariableCommands(table);
    table.Register("title", [this](ScriptContext& ctx, LineCursor&, ArgumentBuffers& a) { Title(ctx, a); });
    table.Register("memo", [this](ScriptContext& ctx, LineCursor&, ArgumentBuffers& a) { Memo(ctx, a); });
    table.Register("mode", [this](ScriptContext&, LineCursor&, ArgumentBuffers& a) { Mode(a); });
    table.Register("exit", [this](ScriptContext&, LineCursor&, ArgumentBuffers&) { Exit(); });
    table.Register("pause", [this](ScriptContext&, LineCursor&, ArgumentBuffers&) { Pause(); });
    table.Register("wait", [this](ScriptContext&, LineCursor&, ArgumentBuffers& a) { Wait(a); });
    table.Register("backtitle", [this](ScriptContext&, LineCursor&, ArgumentBuffers&) { BackTitle(); });
    table.Register("float", [this](ScriptContext&, LineCursor&, ArgumentBuffers& a) { Float(a); });
    table.Register("fnt", [this](ScriptContext&, LineCursor&, ArgumentBuffers& a) { Fnt(a); });
    table.Register("saveenable", [this](ScriptContext&, LineCursor&, ArgumentBuffers&) { SetSaving(true); });
    table.Register("savedisable", [this](ScriptContext&, LineCursor&, ArgumentBuffers&) { SetSaving(false); });
    table.Register("loadenable", [this](ScriptContext&, LineCursor&, ArgumentBuffers&) { SetLoading(true); });
    table.Register("loaddisable", [this](ScriptContext&, LineCursor&, ArgumentBuffers&) { SetLoading(false); });
    table.Register("skipenable", [this](ScriptContext&, LineCursor&, ArgumentBuffers&) { SetSkip(true); });
    table.Register("skipdisable", [this](ScriptContext&, LineCursor&, ArgumentBuffers&) { SetSkip(false); });
    table.Register("max", [this](ScriptContext& ctx, LineCursor&, ArgumentBuffers& a) { Max(ctx, a, true); });
    table.Register("min", [this](ScriptContext& ctx, LineCursor&, ArgumentBuffers& a) { Max(ctx, a, false); });
    table.Register("num", [this](ScriptContext& ctx, LineCursor&, ArgumentBuffers& a) { Num(ctx, a); });
    table.Register("str", [this](ScriptContext& ctx, LineCursor&, ArgumentBuffers& a) { Str(ctx, a); });
    table.Register("rand", [this](ScriptContext& ctx, LineCursor&, ArgumentBuffers& a) { Rand(ctx, a); });
    table.Register("clrbacklog", [this](ScriptContext&, LineCursor&, ArgumentBuffers&) { ClearBacklog(); });
    table.Register("readal", [this](ScriptContext&, LineCursor&, ArgumentBuffers& a) { ReadAl(a); });
}

bool GeneralCommands::UpdateTimedWait(uint64_t now)
{
    if (m_state.waitState != PND_TIMER)
        return false;
    // With start 1000 and duration 500, a call at 1499 still waits and one at 1500 ends the wait.
    // A duration of 0 ends at the first call.
    if (now - m_timer.start < m_timer.duration && !Skipping(m_state))
        return true;
    m_timer = TimedWait{};
    m_state.EndWait();
    return false;
}

void GeneralCommands::EndPause()
{
    m_state.EndWait(PND_PAUSE);
}

void GeneralCommands::RestoreMemo(std::string_view memo)
{
    m_memo = memo;
    UpdateCaption();
}

void GeneralCommands::UpdateCaption()
{
    std::string caption = m_title;
    if (!m_memo.empty())
        caption.append(kCaptionSeparator).append(m_memo);
    // m_caption is the text last sent to the window. ASCII case is ignored, so a caption that
    // differs from it in case alone is not sent.
    if (EqualIgnoringCase(caption, m_caption))
        return;
    m_caption = caption;
    m_engine.SetCaption(m_caption);
}

// A new title drops the memo and goes to the window without UpdateCaption's comparison; m_caption
// follows, so that later comparisons are made against what was sent last.
void GeneralCommands::Title(ScriptContext&, const ArgumentBuffers& args)
{
    m_title = std::string(args.Text(0));
    m_memo.clear();
    m_caption = m_title;
    m_engine.SetCaption(m_caption);
}

void GeneralCommands::Memo(ScriptContext&, const ArgumentBuffers& args)
{
    m_memo = std::string(args.Text(0));
    UpdateCaption();
}

void GeneralCommands::Mode(const ArgumentBuffers& args)
{
    m_state.playMode = args.Int(0);
}

void GeneralCommands::Exit()
{
    m_engine.RequestClose();
}

void GeneralCommands::Pause()
{
    if (m_state.textMode == TextMode::NoSkip || m_state.textMode == TextMode::Normal)
        m_state.BeginWait(PND_PAUSE);
}

void GeneralCommands::Wait(const ArgumentBuffers& args)
{
    // A negative duration would wait for weeks on the unsigned clock: it
    // waits for nothing instead.
    const int32_t ms = args.Int(0);
    // UpdateTimedWait must be given times of this same clock. Even a wait of 0 enters PND_TIMER,
    // so Step ends the frame until UpdateTimedWait has been called.
    m_timer.start = m_engine.NowMs();
    m_timer.duration = ms > 0 ? static_cast<uint32_t>(ms) : 0u;
    m_state.BeginWait(PND_TIMER);
}

void GeneralCommands::BackTitle()
{
    m_state.textMode = TextMode::Normal;
    m_engine.StopSoundAndMovie();
    // Holds the script until SceneReset has run.
    m_state.BeginWait(PND_AVI);
    // Moves the script position and drops macro frames and open loops, but leaves the wait state
    // alone, so the wait begun above still holds afterwards.
    m_interpreter.RestartAtTitle();
    m_readTextFlag = true;
    m_caption = m_title;
    m_engine.SetCaption(m_caption);
    m_engine.ReturnedToTitle();
}

void GeneralCommands::Float(const ArgumentBuffers& args)
{
    const int32_t n = args.Int(0);
    if (n == kFloatDocument) {
        m_engine.OpenDocument(args.Text(1));
        return;
    }
    const int32_t m = args.Int(1);
    // Only the status screen has variants: 0 and 1 stand as given and other numbers become 2, so 5
    // opens variant 2. The remaining screens get 0.
    const int variant = n == kFloatStatus ? (m == 0 || m == 1 ? m : 2) : 0;
    m_engine.OpenScreen(n, variant);
}

void GeneralCommands::Fnt(const ArgumentBuffers& args)
{
    FontSettings font = m_font;
    font.height = args.Int(0);
    // A script that names only the height keeps the text colour.
    if (args.HasValue(1))
        font.second = args.Int(1);
    const int32_t flag = args.Int(2);
    // The flag goes into the top byte above a 24-bit colour: flag 1 with 0xFF8040 gives
    // 0x01FF8040. With flag 0 the whole word is 0 and the colour argument has no effect.
    font.colourWord =
        flag != 0 ? static_cast<uint32_t>(flag) << 24 | (static_cast<uint32_t>(args.Int(3)) & 0xFFFFFFu) : 0;
    if (font == m_font)
        return;
    m_font = font;
    m_engine.RecreateFont(m_font);
}

void GeneralCommands::SetSaving(bool enabled)
{
    // Outside play mode 0 the request is dropped, not kept for a later change of mode.
    if (m_state.playMode == 0)
        m_engine.SetSavingEnabled(enabled);
}

void GeneralCommands::SetLoading(bool enabled)
{
    if (m_state.playMode == 0)
        m_engine.SetLoadingEnabled(enabled);
}

void GeneralCommands::SetSkip(bool enabled)
{
    m_state.textMode = enabled ? TextMode::Normal : TextMode::NoSkip;
}

void GeneralCommands::Max(ScriptContext& ctx, const ArgumentBuffers& args, bool largest)
{
    const size_t count = args.Count();
    if (count == 0) {
        ctx.Reg().SetInt(-1); // no argument: no index
        return;
    }
    size_t best = 0;
    for (size_t i = 1; i < count; ++i) {
        const double v = NumericValue(args, i);
        const double b = NumericValue(args, best);
        // The strict comparison keeps the first of equal values: for 3, 7, 7 max gives 1 and min
        // gives 0. The result is a position counted from 0, not the value found there.
        if (largest ? v > b : v < b)
            best = i;
    }
    ctx.Reg().SetInt(static_cast<int32_t>(best));
}

void GeneralCommands::Num(ScriptContext& ctx, const ArgumentBuffers& args)
{
    const bool text = args.HasValue(0) && args.Get(0).kind == SymbolKind::String;
    ctx.Reg().SetInt(text ? ParseFullWidthNumber(args.Text(0)) : 0);
}

void GeneralCommands::Str(ScriptContext& ctx, const ArgumentBuffers& args)
{
    if (args.HasValue(0) && args.Get(0).kind == SymbolKind::Real)
        ctx.Reg().SetText(FullWidthReal(args.Real(0)));
    else
        ctx.Reg().SetText(FullWidthNumber(args.Int(0)));
}

void GeneralCommands::Rand(ScriptContext& ctx, const ArgumentBuffers& args)
{
    // The check has to come before the remainder below, which an n of 0 would turn into a division
    // by zero. A real is refused too, not converted.
    const bool integer = args.HasValue(0) && args.Get(0).kind == SymbolKind::Integer;
    const int32_t n = args.Int(0);
    if (!integer || n <= 0) {
        ctx.Messages().Debug("randコマンドの引数が不正です。");
        ctx.Reg().SetInt(0);
        return;
    }
    ctx.Reg().SetInt(m_random.Next() % n);
}

void GeneralCommands::ClearBacklog()
{
    m_text.backlog.ClearBacklog();
    m_text.window.ClearPageText();
}

void GeneralCommands::ReadAl(const ArgumentBuffers& args)
{
    m_readTextFlag = args.Int(0) != 0;
}

} // namespace zav::script
