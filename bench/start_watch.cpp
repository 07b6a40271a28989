// start_watch TITLE SETTLE_S IDLE_S PROGRAM [ARGUMENTS...]: starts PROGRAM on the X server of
// DISPLAY (which must have no window manager, so that a top-level window's mapping reaches the
// root window) and prints, on one line:
//   mapped_ms  from the start to the mapping of the window named TITLE;
//   rss_kib    the program's resident memory SETTLE_S seconds after that;
//   wakeups    the context switches of all its threads over the next IDLE_S seconds, idle;
//   threads    how many threads it has then.
// Then it ends the program (SIGTERM). Exit status 1 when the window did not appear in 30 s.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

bool isTitled(Display* display, Window window, const std::string& title) {
    char* name = nullptr;
    const bool same = XFetchName(display, window, &name) != 0 && name != nullptr && title == name;
    XFree(name);
    return same;
}

// Waits for a window named title to be mapped; false after the limit.
bool awaitMapped(Display* display, const std::string& title, Clock::time_point limit) {
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    while (Clock::now() < limit) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && isTitled(display, event.xmap.window, title)) {
                return true;
            }
        }
        poll(&connection, 1, 100);
    }
    return false;
}

long statusField(const std::string& path, const std::string& field) {
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(field + ":", 0) == 0) {
            return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
        }
    }
    return 0;
}

struct Switches {
    long count = 0;
    int threads = 0;
};

Switches switchesOf(pid_t pid) {
    Switches s;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (dir == nullptr) {
        return s;
    }
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.') {
            continue;
        }
        const std::string status = tasks + "/" + entry->d_name + "/status";
        s.count += statusField(status, "voluntary_ctxt_switches") +
                   statusField(status, "nonvoluntary_ctxt_switches");
        ++s.threads;
    }
    closedir(dir);
    return s;
}

pid_t start(char** argv) {
    const pid_t pid = fork();
    if (pid == 0) {
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        execv(argv[0], argv);
        _exit(127);
    }
    return pid;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fputs("usage: start_watch TITLE SETTLE_S IDLE_S PROGRAM [ARGUMENTS...]\n", stderr);
        return 2;
    }
    const std::string title = argv[1];
    const double settleS = std::atof(argv[2]);
    const double idleS = std::atof(argv[3]);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("start_watch: cannot open the display\n", stderr);
        return 2;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point began = Clock::now();
    const pid_t pid = start(argv + 4);
    const bool mapped = awaitMapped(display, title, began + std::chrono::seconds(30));
    const double mappedMs = std::chrono::duration<double, std::milli>(Clock::now() - began).count();
    int status = 1;
    if (mapped) {
        std::this_thread::sleep_for(std::chrono::duration<double>(settleS));
        const long rssKib = statusField("/proc/" + std::to_string(pid) + "/status", "VmRSS");
        const Switches before = switchesOf(pid);
        std::this_thread::sleep_for(std::chrono::duration<double>(idleS));
        const Switches after = switchesOf(pid);
        std::printf("mapped_ms=%.1f rss_kib=%ld wakeups=%ld threads=%d\n", mappedMs, rssKib,
                    after.count - before.count, after.threads);
        status = 0;
    } else {
        std::fprintf(stderr, "start_watch: no window \"%s\" within 30 s\n", title.c_str());
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(display);
    return status;
}
