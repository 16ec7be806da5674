/*
 * Turns a screen name into one debug message, using a set to drop repeats.
 */
#include "scene/MissingScreens.h"

namespace zav::scene {

void MissingScreens::Report(std::string_view screen)
{
    if (!m_reported.emplace(screen).second)
        return;
    std::string text(screen);
    text += "はまだ用意されていません。";
    m_messages.Debug(text);
}

} // namespace zav::scene
