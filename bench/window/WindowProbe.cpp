// zav-window-probe: how soon a game's window appears and shows its first
// scene, and the peak memory of the game by then, measured from outside on
// a running X display (run it inside xvfb-run).
//
//   zav-window-probe RRGGBB SETTLE_MS PROGRAM ARGS...
//
// Starts PROGRAM, polls the display every 0.2 ms for the first 1280-wide
// window shown and then for its pixel at (640, 200) to turn RRGGBB, waits
// SETTLE_MS more, reads the program's peak resident memory, and ends it.
// Prints "window_ms=… painted_ms=… peak_rss_kb=…", times from the start.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

constexpr double kGiveUpMs = 20000;

double NowMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
}

Window FindGameWindow(Display* display)
{
    Window root = DefaultRootWindow(display);
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (!XQueryTree(display, root, &root, &parent, &children, &count))
        return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
            attributes.width == 1280)
            found = children[i];
    }
    if (children)
        XFree(children);
    return found;
}

unsigned long PixelAt(Display* display, Window window, int x, int y)
{
    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return ~0ul;
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
}

long PeakRssKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string word;
    while (status >> word)
        if (word == "VmHWM:") {
            long kb = 0;
            status >> kb;
            return kb;
        }
    return -1;
}

int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: zav-window-probe RRGGBB SETTLE_MS PROGRAM ARGS...\n");
        return 2;
    }
    const unsigned long colour = std::strtoul(argv[1], nullptr, 16);
    const double settleMs = std::atof(argv[2]);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "zav-window-probe: no display\n");
        return 2;
    }
    // A window may go away between the listing and the question.
    XSetErrorHandler(IgnoreXErrors);
    const double start = NowMs();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[3], argv + 3);
        _exit(127);
    }
    double windowMs = -1;
    double paintedMs = -1;
    Window window = 0;
    while (paintedMs < 0 && NowMs() - start < kGiveUpMs && waitpid(pid, nullptr, WNOHANG) == 0) {
        if (!window && (window = FindGameWindow(display)))
            windowMs = NowMs() - start;
        if (window && PixelAt(display, window, 640, 200) == colour)
            paintedMs = NowMs() - start;
        usleep(200);
    }
    usleep(static_cast<useconds_t>(settleMs * 1000));
    const long peakKb = PeakRssKb(pid);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(display);
    std::printf("window_ms=%.1f painted_ms=%.1f peak_rss_kb=%ld\n", windowMs, paintedMs, peakKb);
    return paintedMs < 0 ? 1 : 0;
}
