/*
 * Finds the pictures folder by scanning the desktop's folder list and resolving its entry against
 * the home folder. PicturesFolder gathers the environment and the file, while PicturesFolderIn
 * works on text alone; an empty result from it leads to the Pictures folder under home.
 */
#include "platform/PicturesFolder.h"

#include "platform/Files.h"

#include <cstdlib>

namespace zav::platform {

namespace {

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    // Dropping the carriage return of a CRLF line leaves the closing quote last, where the quote
    // test looks for it.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

} // namespace

std::string PicturesFolderIn(std::string_view userDirs, const std::string& home)
{
    constexpr std::string_view kKey = "XDG_PICTURES_DIR=";
    std::string found;
    while (!userDirs.empty()) {
        const size_t end = userDirs.find('\n');
        const std::string_view line = Trimmed(userDirs.substr(0, end));
        // A last line without a newline consumes all that is left, which ends the loop.
        userDirs.remove_prefix(end == std::string_view::npos ? userDirs.size() : end + 1);
        if (!line.starts_with(kKey))
            continue;
        std::string_view value = line.substr(kKey.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        std::string path;
        // With home /home/u, "$HOME/Pics" gives /home/u/Pics, "Pics" is joined to the home folder
        // and "/data/pics" stays as it is. An empty value gives an empty path, which also replaces
        // an earlier line's.
        if (value.starts_with("$HOME"))
            path = home + std::string(value.substr(5));
        else if (!value.empty() && value.front() != '/')
            path = JoinPath(home, std::string(value));
        else
            path = value;
        // The last line that names it counts, as when the file is sourced.
        found = path;
    }
    // "$HOME/" alone means the home folder, which the desktop takes for
    // "no pictures folder".
    if (found == home || found == home + "/")
        return {};
    return found;
}

std::string PicturesFolder()
{
    const char* homeVariable = std::getenv("HOME");
    const std::string home = homeVariable && *homeVariable ? homeVariable : "/tmp";
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    const std::string config = configHome && *configHome ? configHome : JoinPath(home, ".config");
    if (const auto list = ReadFile(JoinPath(config, "user-dirs.dirs"))) {
        const std::string text(list->begin(), list->end());
        if (std::string folder = PicturesFolderIn(text, home); !folder.empty())
            return folder;
    }
    return JoinPath(home, "Pictures");
}

} // namespace zav::platform
