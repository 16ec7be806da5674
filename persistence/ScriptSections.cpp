// The interpreter's part of a slot: the call stack (STK) and the variable
// and constant lists (VAR, DEF).
#include "persistence/SlotSections.h"

#include <limits>

namespace zav::persistence {

namespace {

using script::SymbolKind;
using script::Value;

// Padded strings inside these sections are names or values of variables.
constexpr size_t kStringMax = 65535;
// The most frames the interpreter's call stack holds.
constexpr size_t kMaxFrames = 10'001;
// The element names of the container kinds (queue, stack, pool).
bool IsElementName(std::string_view name)
{
    // These words tell the reader where a container's elements end; a new container kind must be
    // added here, or its elements would be read as separate variables.
    return name == "que" || name == "stack" || name == "pool";
}

// Writes a type word, then the value for the three kinds that carry one. Integer 5 becomes 25 00
// 00 00 05 00 00 00, '%' being 0x25; for another kind the type word stands alone.
void WriteValue(ImageWriter& out, char kind, const Value& value)
{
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
    if (!in.Has(4))
        return false;
    // Only the low byte counts, which undoes the sign extension WriteValue gives a kind above
    // 0x7F.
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
    // A kind without a value, such as the container's '*', succeeds and leaves value untouched.
    default: return true;
    }
}

} // namespace

// No count is written: the reader stops at the VAR tag, so that tag must follow directly. The
// fields of each kind must keep the order ReadStack expects; a kind other than these three stores
// its name alone.
void WriteStack(ImageWriter& out, const std::vector<StackFrame>& stack)
{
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

bool ReadStack(ImageReader& in, std::vector<StackFrame>& stack)
{
    // At the end of the image PeekWord gives 0, not the tag, so a stack without its closing tag
    // goes on to PaddedString and fails there. The tag itself is left for the caller.
    while (in.PeekWord() != TagWord("VAR")) {
        // Checked before a frame is added, so exactly 10001 frames pass and one more fails.
        if (stack.size() >= kMaxFrames)
            return false;
        StackFrame frame;
        std::optional<std::string> kind = in.PaddedString(script::kSymbolNameMax);
        if (!kind)
            return false;
        frame.kind = std::move(*kind);
        const auto text = [&](std::string& into) {
            std::optional<std::string> v = in.PaddedString(script::kSymbolNameMax);
            if (v)
                into = std::move(*v);
            return v.has_value();
        };
        bool ok = true;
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
        // The block label of a gsb frame comes after its line number, so it cannot join the checks
        // above.
        if (frame.kind == "gsb" && !text(frame.blockLabel))
            return false;
        stack.push_back(std::move(frame));
    }
    return in.Ok();
}

void WriteVariables(ImageWriter& out, const std::vector<SavedVariable>& variables)
{
    for (const SavedVariable& v : variables) {
        out.PaddedString(v.name);
        if (!v.container) {
            WriteValue(out, v.kindChar, v.value);
            continue;
        }
        // An empty container is just its name and '*'; each element repeats the element name in
        // front of its value.
        out.Int('*');
        for (const Value& element : v.elements) {
            out.PaddedString(v.elementName);
            WriteValue(out, static_cast<char>(element.kind), element);
        }
    }
}

bool ReadVariables(ImageReader& in, uint32_t endTag, std::vector<SavedVariable>& variables)
{
    while (in.PeekWord() != endTag) {
        if (!in.Has(4))
            return false;
        SavedVariable v;
        std::optional<std::string> name = in.PaddedString(script::kSymbolNameMax);
        if (!name || !ReadValue(in, v.kindChar, v.value))
            return false;
        v.name = std::move(*name);
        if (v.kindChar == '*') {
            v.container = true;
            // The elements follow, each named by the container's element
            // word; the first record with another name ends them, so an
            // empty container never takes the next variable.
            for (;;) {
                const size_t at = in.Position();
                // The end tag is checked first, since its bytes would also read as a padded
                // string.
                std::optional<std::string> element = in.PeekWord() == endTag ? std::nullopt
                                                                              : in.PaddedString(script::kSymbolNameMax);
                // The first element fixes the name for the rest. After a "que" element, a record
                // named "stack" ends the container and is read again as the next variable.
                if (!element || !IsElementName(*element) ||
                    (!v.elementName.empty() && *element != v.elementName)) {
                    if (!in.Seek(at))
                        return false;
                    break;
                }
                v.elementName = *element;
                char kind = 0;
                Value value;
                if (!ReadValue(in, kind, value))
                    return false;
                if (kind == '%' || kind == '!' || kind == '$')
                    v.elements.push_back(std::move(value));
                // One container may hold up to 65535 * 16 = 1048560 elements.
                if (v.elements.size() > std::numeric_limits<uint16_t>::max() * 16u)
                    return false;
            }
        }
        variables.push_back(std::move(v));
    }
    return in.Ok();
}

} // namespace zav::persistence
