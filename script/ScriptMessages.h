// How the script engine tells the author about faults: message boxes with
// the fixed captions, through the platform's message sink. Message texts are
// UTF-8; names and strings taken from scripts are CP932 and are converted
// here, at the edge.
//
// Every message text and caption the engine shows, here and in the other
// layers, is the engine's fixed Japanese wording and is kept word for word:
// games and their authors know these texts, and scenarios match them
// (`msgbox=`). Reword none; a new message follows their style.
#pragma once

#include "platform/Platform.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_set>

namespace zav::script {

constexpr std::string_view kDebugCaption = "デバッグ";
constexpr std::string_view kSyntaxErrorCaption = "文法エラー";
constexpr std::string_view kZeroDivisionCaption = "ゼロ除算エラー";
constexpr std::string_view kTokenErrorCaption = "トークン取得エラー";
constexpr std::string_view kStringErrorCaption = "文字列取得エラー";
constexpr std::string_view kScriptErrorCaption = "スクリプトエラー";
constexpr std::string_view kDebugCommandCaption = "debugコマンド実行";
// The engine's warning box.
constexpr std::string_view kWarningCaption = "ZAV";

// Fills the "%s", "%d", "%c" and "%f" placeholders of `pattern` with `args`
// in order ("%%" is one percent sign). Arguments must already be UTF-8.
std::string FormatText(std::string_view pattern, std::initializer_list<std::string_view> args);

// A CP932 text from a script, as UTF-8 for a message.
std::string Utf8(std::string_view cp932Text);

class ScriptMessages {
public:
    explicit ScriptMessages(platform::IMessageSink& sink) : m_sink(sink) {}

    // `text` is UTF-8.
    void Show(std::string_view caption, std::string_view text);
    void Debug(std::string_view text) { Show(kDebugCaption, text); }
    void Warning(std::string_view text);

    // "変数 %s が宣言されていません。" the first time `name` (CP932) is
    // found missing, so that a loop cannot flood the player with boxes.
    void ReportUndeclaredOnce(std::string_view name);

    platform::IMessageSink& Sink() { return m_sink; }

private:
    platform::IMessageSink& m_sink;
    std::unordered_set<std::string> m_reportedUndeclared;
};

} // namespace zav::script
