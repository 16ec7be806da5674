/*
 * Turns the interpreter's running state into plain records and back, and moves those records to
 * and from a saved image. Saving goes from the Capture functions to the Write functions. Loading
 * goes from the Read functions, through ResumePlaces for the places to check, to the Rebuild
 * functions and RestorePosition. The sections carry no counts: each list runs until the tag of the
 * next one, so stack, variables and constants must be written and read in that order. The readers
 * append to the caller's vector as they go, so after a false return it may hold part of a list and
 * must not be used.
 */
#include "script/ScriptSections.h"

#include <limits>

namespace zav::script {

namespace {

// Padded strings inside these sections are names or values of variables.
constexpr size_t kStringMax = 65535;
// The most frames the interpreter's call stack holds.
constexpr size_t kMaxFrames = 10'001;

// Integer, real and text: the same three kinds for which WriteValue and ReadValue store something
// after the type word. A further kind has to be added in all three, and in the element check of
// ReadList, or records will be dropped or read out of step.
bool HoldsValue(char kind)
{
    return kind == '%' || kind == '!' || kind == '$';
}

// The element names of the container kinds (queue, stack, pool).
bool IsElementName(std::string_view name)
{
    return name == "que" || name == "stack" || name == "pool";
}

// The frames the interpreter makes: the bottom "top", the calls and the
// loops, each at a line of the script.
bool KnownFrame(const StackFrame& frame, bool bottom)
{
    // A "top" passes only as the first frame. The first frame need not be a "top", though, since
    // RebuildStack puts in a missing one.
    if (frame.kind == "top")
        return bottom;
    return (frame.kind == "jsb" || frame.kind == "gsb" || frame.kind == "wh") && frame.line >= 1;
}

// Writes the type word, then the value if the kind has one. A kind outside the three gets the type
// word alone, and ReadValue accepts it in the same form.
void WriteValue(ImageWriter& out, char kind, const Value& value)
{
    // The cast to int8_t gives the same stored word whether plain char is signed or not; ReadValue
    // keeps only the low byte.
    out.Int(static_cast<int8_t>(kind));
    switch (kind) {
    case '%': out.Int(value.integer); break;
    case '!': out.Real(value.real); break;
    case '$': out.PaddedString(value.text); break;
    default: break;
    }
}

// The type word and value after a record's name.
bool ReadValue(ImageReader& in, char& kind, Value& value)
{
    // The room for each word is checked before it is taken, so a cut-off record gives false
    // instead of a made-up value.
    if (!in.Has(4))
        return false;
    kind = static_cast<char>(in.Word() & 0xFF);
    switch (kind) {
    case '%':
        if (!in.Has(4))
            return false;
        value = Value::Int(in.Int());
        return true;
    case '!':
        if (!in.Has(4))
            return false;
        value = Value::Real(in.Real());
        return true;
    case '$': {
        std::optional<std::string> text = in.PaddedString(kStringMax);
        if (!text)
            return false;
        value = Value::Text(*text);
        return true;
    }
    // No value follows other kinds. This is also the way the '*' of a container comes through:
    // ReadList sees the kind and reads the elements itself.
    default: return true;
    }
}

// Writes name, type word and value for each variable. A container has '*' and no value, then one
// full record per element under the element word. A queue q holding 1 and 2 becomes: q *, que % 1,
// que % 2. No count is stored, so the reader finds the end of the elements by their names.
void WriteList(ImageWriter& out, const std::vector<SavedVariable>& variables)
{
    for (const SavedVariable& v : variables) {
        out.PaddedString(v.name);
        if (!v.container) {
            WriteValue(out, v.kindChar, v.value);
            continue;
        }
        out.Int('*');
        for (const Value& element : v.elements) {
            out.PaddedString(v.elementName);
            WriteValue(out, static_cast<char>(element.kind), element);
        }
    }
}

// Reads records until endTag comes next and leaves that tag unread, because the reader of the
// following section begins by checking it.
bool ReadList(ImageReader& in, uint32_t endTag, std::vector<SavedVariable>& variables)
{
    while (in.PeekWord() != endTag) {
        if (!in.Has(4))
            return false;
        SavedVariable v;
        std::optional<std::string> name = in.PaddedString(kSymbolNameMax);
        if (!name || !ReadValue(in, v.kindChar, v.value))
            return false;
        v.name = std::move(*name);
        if (v.kindChar == '*') {
            v.container = true;
            // The elements follow, each named by the container's element
            // word; the first record with another name ends them, so an
            // empty container never takes the next variable.
            for (;;) {
                // An element can be told from the next variable only by reading its name, so the
                // position is kept to step back to.
                const size_t at = in.Position();
                std::optional<std::string> element = in.PeekWord() == endTag ? std::nullopt
                                                                              : in.PaddedString(kSymbolNameMax);
                if (!element || !IsElementName(*element) ||
                    (!v.elementName.empty() && *element != v.elementName)) {
                    // The name just read belongs to the next variable. Going back lets the outer
                    // loop read that record from its start.
                    if (!in.Seek(at))
                        return false;
                    break;
                }
                v.elementName = *element;
                char kind = 0;
                Value value;
                if (!ReadValue(in, kind, value))
                    return false;
                // An element of a kind without a value is read past but not kept, so the records
                // after it still line up.
                if (kind == '%' || kind == '!' || kind == '$')
                    v.elements.push_back(std::move(value));
                // At most 65535 * 16 = 1,048,560 elements are taken for one container; one more
                // and the list is refused.
                if (v.elements.size() > std::numeric_limits<uint16_t>::max() * 16u)
                    return false;
            }
        }
        variables.push_back(std::move(v));
    }
    return in.Ok();
}


} // namespace

// The fields of each frame go out in the order ReadStack takes them: for a gsb the block label
// comes after the line, not beside the other label. A "top" is its kind word alone.
void WriteStack(ImageWriter& out, const std::vector<StackFrame>& stack)
{
    out.Word(TagWord("STK"));
    for (const StackFrame& frame : stack) {
        out.PaddedString(frame.kind);
        if (frame.kind == "jsb") {
            out.PaddedString(frame.label);
            out.Int(frame.line);
        } else if (frame.kind == "gsb") {
            out.PaddedString(frame.file);
            out.PaddedString(frame.label);
            out.Int(frame.line);
            out.PaddedString(frame.blockLabel);
        } else if (frame.kind == "wh") {
            out.Int(frame.line);
        }
    }
}

// Reads frames from the bottom of the stack up, so the last one in the vector is the newest call
// or loop. It stops in front of "VAR", which ReadVariables then takes.
bool ReadStack(ImageReader& in, std::vector<StackFrame>& stack)
{
    if (!ReadTag(in, "STK"))
        return false;
    while (in.PeekWord() != TagWord("VAR")) {
        // Checked before each frame is read, so a stack of exactly kMaxFrames passes and a longer
        // one fails.
        if (stack.size() >= kMaxFrames)
            return false;
        StackFrame frame;
        std::optional<std::string> kind = in.PaddedString(kSymbolNameMax);
        if (!kind)
            return false;
        frame.kind = std::move(*kind);
        const auto text = [&](std::string& into) {
            std::optional<std::string> v = in.PaddedString(kSymbolNameMax);
            if (v)
                into = std::move(*v);
            return v.has_value();
        };
        bool ok = true;
        // The kind decides which fields follow. The && chains stop at the first missing text, and
        // the line number is read below only once its four bytes are known to be there.
        if (frame.kind == "jsb")
            ok = text(frame.label) && in.Has(4);
        else if (frame.kind == "gsb")
            ok = text(frame.file) && text(frame.label) && in.Has(4);
        else if (frame.kind == "wh")
            ok = in.Has(4);
        if (!ok)
            return false;
        if (frame.kind == "jsb" || frame.kind == "gsb" || frame.kind == "wh")
            frame.line = in.Int();
        if (frame.kind == "gsb" && !text(frame.blockLabel))
            return false;
        // An empty vector means this is the bottom frame, the one place where "top" may stand.
        if (!KnownFrame(frame, stack.empty()))
            return false;
        stack.push_back(std::move(frame));
    }
    return in.Ok();
}

void WriteVariables(ImageWriter& out, const std::vector<SavedVariable>& variables)
{
    out.Word(TagWord("VAR"));
    WriteList(out, variables);
}

bool ReadVariables(ImageReader& in, std::vector<SavedVariable>& variables)
{
    // The variable list always starts with `reg`.
    return ReadTag(in, "VAR") && ReadList(in, TagWord("DEF"), variables) && !variables.empty() &&
           variables.front().name == "reg";
}

void WriteConstants(ImageWriter& out, const std::vector<SavedVariable>& constants)
{
    out.Word(TagWord("DEF"));
    WriteList(out, constants);
}

// Unlike the variables, the constants may be an empty list: "DEF" followed at once by "SEL" is
// valid.
bool ReadConstants(ImageReader& in, std::vector<SavedVariable>& constants)
{
    return ReadTag(in, "DEF") && ReadList(in, TagWord("SEL"), constants);
}

SavedPosition CapturePosition(const Interpreter& interpreter)
{
    return {interpreter.General().Memo(), interpreter.FileName(), interpreter.Label(), interpreter.BlockLabel(),
            interpreter.Line()};
}

void RestorePosition(Interpreter& interpreter, const SavedPosition& saved)
{
    (void)interpreter.Reposition(saved.file, saved.label, saved.blockLabel, saved.line);
    interpreter.General().RestoreMemo(saved.memo);
}

std::vector<ScriptPosition> ResumePlaces(const SavedPosition& position, const std::vector<StackFrame>& stack)
{
    std::vector<ScriptPosition> places{{position.file, position.label, position.blockLabel, position.line}};
    // From the newest frame down: a ^gsb's ^ret goes back to the file and
    // label it names, a ^jsb's to its line in the file and label of what
    // stands above it.
    std::string_view file = position.file;
    std::string_view label = position.label;
    for (auto frame = stack.rbegin(); frame != stack.rend(); ++frame) {
        if (frame->kind == "gsb") {
            file = frame->file;
            label = frame->label;
        }
        // Loop frames add no place, as no ^ret goes back to them.
        if (frame->kind == "jsb" || frame->kind == "gsb")
            places.push_back({file, label, frame->blockLabel, frame->line});
    }
    return places;
}

// Call frames are containers whose fields are looked up by name; "top" and "wh" are single
// integers, kept in the record's line.
std::vector<StackFrame> CaptureStack(const SymbolList& stack)
{
    std::vector<StackFrame> frames;
    for (const SymbolEntry& entry : stack) {
        StackFrame frame;
        frame.kind = entry.Name();
        if (const SymbolList* fields = entry.Children()) {
            frame.file = fields->TextOf("file");
            frame.label = fields->TextOf("label");
            frame.line = fields->IntOf("line");
            frame.blockLabel = fields->TextOf("block");
        } else {
            frame.line = entry.Int();
        }
        frames.push_back(std::move(frame));
    }
    return frames;
}

std::vector<SavedVariable> CaptureVariables(const SymbolList& list)
{
    std::vector<SavedVariable> out;
    for (const SymbolEntry& entry : list) {
        SavedVariable v;
        v.name = entry.Name();
        v.kindChar = static_cast<char>(entry.Kind());
        if (const SymbolList* elements = entry.Children()) {
            v.container = true;
            for (const SymbolEntry& element : *elements) {
                // All elements share one name word, so keeping the last one seen is enough. An
                // empty container leaves it blank.
                v.elementName = element.Name();
                v.elements.push_back(element.Get());
            }
        } else {
            v.value = entry.Get();
        }
        out.push_back(std::move(v));
    }
    return out;
}

// The reverse of CaptureStack: calls become containers with the field names it looks up, loops
// become plain integers. The frames keep their order, oldest first.
SymbolList RebuildStack(const std::vector<StackFrame>& frames)
{
    SymbolList stack;
    // Records without a "top" at the bottom get one here; when they have one, the loop below adds
    // it, so there are never two from this step.
    if (frames.empty() || frames.front().kind != "top")
        stack.AddInt("top", 0);
    for (const StackFrame& frame : frames) {
        if (frame.kind == "jsb" || frame.kind == "gsb") {
            SymbolList& fields = *stack.AddContainer(frame.kind).Children();
            if (frame.kind == "gsb")
                fields.AddText("file", frame.file);
            fields.AddText("label", frame.label);
            fields.AddInt("line", frame.line);
            if (frame.kind == "gsb")
                fields.AddText("block", frame.blockLabel);
        } else if (frame.kind == "wh") {
            stack.AddInt("wh", frame.line);
        } else {
            stack.AddInt(frame.kind, 0);
        }
    }
    return stack;
}

// A container is made even when it has no elements, so an empty queue, stack or pool is still
// declared after a load.
SymbolList RebuildVariables(const std::vector<SavedVariable>& saved)
{
    SymbolList list;
    for (const SavedVariable& v : saved) {
        if (v.container) {
            SymbolList& elements = *list.AddContainer(v.name).Children();
            for (const Value& element : v.elements)
                elements.Add(v.elementName, element);
        } else if (HoldsValue(v.kindChar)) {
            list.Add(v.name, v.value);
        }
    }
    return list;
}

} // namespace zav::script
