// The text files of a new game: its two scripts, its ending titles, its
// build file and the author's guide to the folder.
#pragma once

#include <string>
#include <string_view>

namespace zav::newgame {

// src/START.TXT: the window set up once, then one short scene with a
// background, a character, a choice and two endings.
std::string StartScript(std::string_view title);
// src/TITLE.TXT: the title page and its menu.
std::string TitleScript();
// src/cglist00.txt and src/hmlist00.txt: the picture and scene galleries'
// lists in the text form zav-pack reads.
std::string PictureList();
std::string SceneList();
// src/endlist.txt: the ending list's titles, one line per ending, in the
// game's code page (Shift-JIS), as the engine reads it.
std::string EndingTitles();
// build.cmake: turns the folder into a game folder with the engine's tools.
std::string BuildFile();
// README.md: what each file is and which to replace first.
std::string Readme(std::string_view title);

} // namespace zav::newgame
