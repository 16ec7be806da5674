// The user's pictures folder, where the desktop's own screenshots go: the
// XDG_PICTURES_DIR of the user's folder list (user-dirs.dirs in
// $XDG_CONFIG_HOME, else ~/.config), else ~/Pictures.
#pragma once

#include <string>
#include <string_view>

namespace zav::platform {

std::string PicturesFolder();

// The XDG_PICTURES_DIR line of a user-dirs.dirs text with "$HOME" put in
// for `home`; empty when the text has none. A relative path counts from
// the home folder, as the list's readers take it.
std::string PicturesFolderIn(std::string_view userDirs, const std::string& home);

} // namespace zav::platform
