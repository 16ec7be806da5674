#include "platform/ShellOpen.h"

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace zav::platform {

bool OpenWithDesktop(const std::string& utf8Target)
{
    if (utf8Target.empty())
        return false;
    std::string program = "xdg-open";
    std::string argument = utf8Target;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (::posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0)
        return false;
    // xdg-open hands the target on and ends at once; reap it so no zombie stays.
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace zav::platform
