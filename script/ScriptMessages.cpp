/*
 * Builds the engine's message texts and shows them through the platform's sink, converting script
 * names from CP932 to UTF-8 first.
 */
#include "script/ScriptMessages.h"

#include "base/Cp932.h"

namespace zav::script {

std::string FormatText(std::string_view pattern, std::initializer_list<std::string_view> args)
{
    std::string out;
    out.reserve(pattern.size() + 32);
    auto arg = args.begin();
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // A percent sign ending the pattern has no letter after it and is copied as it stands.
        if (c != '%' || i + 1 >= pattern.size()) {
            out += c;
            continue;
        }
        const char spec = pattern[i + 1];
        if (spec == '%') {
            out += '%';
            ++i;
        } else if (spec == 's' || spec == 'd' || spec == 'c' || spec == 'f') {
            // With the arguments used up, a placeholder still disappears: "%s-%s" with only "a"
            // gives "a-".
            if (arg != args.end())
                out += *arg++;
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

std::string Utf8(std::string_view cp932Text)
{
    return cp932::ToUtf8(cp932Text);
}

void ScriptMessages::Show(std::string_view caption, std::string_view text)
{
    m_sink.Show(caption, text, platform::MsgBoxButtons::Ok, platform::MsgBoxIcon::Warning);
}

void ScriptMessages::Warning(std::string_view text)
{
    Show(kWarningCaption, text);
}

void ScriptMessages::ReportUndeclaredOnce(std::string_view name)
{
    // The set keeps the CP932 name; emplace reports false for a name already there, which ends the
    // call without a box.
    if (!m_reportedUndeclared.emplace(name).second)
        return;
    Debug(FormatText("変数 %s が宣言されていません。", {Utf8(name)}));
}

} // namespace zav::script
