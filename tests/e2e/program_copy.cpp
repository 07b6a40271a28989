/*
 * Starts the built program as a child process with its own data folder, log file and raised
 * priority, then waits for its lamp window, and on destruction ends it with SIGTERM followed by a
 * kill if it has not exited within 3 seconds. All menu geometry is derived from the lamp window:
 * its bottom 610 pixels are the client area and everything above is the menu bar. clickMenu finds
 * the four menu captions by their drawn text, and openPracticeWindow builds on it with arrow keys
 * and Enter, then waits for the new window and its keyboard focus.
 */
#include "program_copy.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>

#include <QFile>
#include <stdexcept>

#include "poll.h"

namespace blinkora::e2e {
namespace {

// The client area's height is fixed, so the menu bar's height is whatever the window has beyond
// it.
constexpr int kLampClientHeight = 610;
constexpr char kLampTitle[] = "Blinkora 3.03";
constexpr std::size_t kMenuItems = 4;  // "Control ", "Network", "Help", "Practice"
constexpr int kPriority = -10;         // nice value of the copies

}  // namespace

ProgramCopy::ProgramCopy(const XDisplay& display, const Person& person,
                         const std::string& executable, const std::string& dataFolder)
    : display_(display), person_(person) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // An empty dataFolder gives a "data" folder inside dir_, the temporary folder this object
    // owns, so that progress goes away with the object.
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dataFolder.empty()
                                                            ? dir_.filePath(QStringLiteral("data"))
                                                            : QString::fromStdString(dataFolder));
    process_.setProcessEnvironment(environment);
    // Runs in the child process before the program is executed, so both settings apply to the
    // program only.
    process_.setChildProcessModifier([] {
        // A test that crashes takes its copies with it rather than leaving them on the display.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The timing measured is the program's own, not that of the other tests running
        // beside it: ahead of them where the system allows (as root), as usual where not.
        ::setpriority(PRIO_PROCESS, 0, kPriority);
    });
    // One channel into one file, so log() returns standard output and standard error in the order
    // they were written.
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.setStandardOutputFile(dir_.filePath(QStringLiteral("program.log")));
    process_.start(QString::fromStdString(executable), {});
    if (!process_.waitForStarted(10000)) {
        throw std::runtime_error("cannot start " + executable + ": " +
                                 process_.errorString().toStdString());
    }
    // waitForWindow matches windows by pid_, so it must be set before the lamp window is looked
    // for.
    pid_ = process_.processId();
    lampWindow_ = waitForWindow(kLampTitle);
}

// A copy that has already ended, for example after kill(), is not signalled again.
ProgramCopy::~ProgramCopy() {
    if (process_.state() == QProcess::NotRunning) {
        return;
    }
    ::kill(static_cast<pid_t>(pid_), SIGTERM);
    if (!process_.waitForFinished(3000)) {
        process_.kill();
        process_.waitForFinished(3000);
    }
}

void ProgramCopy::kill() {
    process_.kill();
    process_.waitForFinished(10000);
}

bool ProgramCopy::running() const {
    return process_.state() == QProcess::Running;
}

std::string ProgramCopy::log() const {
    QFile file(dir_.filePath(QStringLiteral("program.log")));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

WindowId ProgramCopy::waitForWindow(const std::string& title) const {
    WindowId window = 0;
    if (!pollUntil([&] { return (window = display_.findWindow(pid_, title)) != 0; },
                   std::chrono::seconds(20))) {
        throw std::runtime_error("the window \"" + title + "\" did not appear");
    }
    return window;
}

Rect ProgramCopy::lampClientArea() const {
    const Rect window = display_.geometry(lampWindow_);
    // For example, a window 640 pixels high has a 30-pixel menu bar, and the client area starts 30
    // pixels below the window's top.
    const int menuHeight = window.height - kLampClientHeight;
    return Rect{window.x, window.y + menuHeight, window.width, kLampClientHeight};
}

Point ProgramCopy::lampCentre() const {
    // The lamp is 40 x 40 at 34, 26, so its centre is at 54, 46 of the client area.
    return lampClientArea().at(34 + 20, 26 + 20);
}

void ProgramCopy::clickMenu(MenuItem item) const {
    const Rect window = display_.geometry(lampWindow_);
    const Rect menuBar{window.x, window.y, window.width, window.height - kLampClientHeight};
    // The items are found where their captions are drawn, whatever the menu font, once the
    // window has been drawn.
    std::vector<int> items;
    // Exactly four caption centres must be found, because they are indexed by the MenuItem values,
    // left to right.
    if (!pollUntil([&] { return (items = display_.textCentres(menuBar, 6)).size() == kMenuItems; },
                   std::chrono::seconds(10))) {
        throw std::runtime_error("the lamp window's menu bar shows " +
                                 std::to_string(items.size()) + " items instead of " +
                                 std::to_string(kMenuItems));
    }
    person_.click(Point{items[static_cast<std::size_t>(item)], menuBar.y + menuBar.height / 2});
}

WindowId ProgramCopy::openFromMenu(MenuItem item, const std::string& title) const {
    clickMenu(item);
    return waitForWindow(title);
}

WindowId ProgramCopy::openPracticeWindow(PracticeItem item, const std::string& title) const {
    // A popup already open would make the check below succeed at once, before the Practice menu
    // has opened.
    if (display_.popupShown()) {
        throw std::runtime_error("a popup is already shown before \"Practice\" is opened");
    }
    clickMenu(kPractice);
    if (!pollUntil([&] { return display_.popupShown(); }, std::chrono::seconds(10))) {
        throw std::runtime_error("the \"Practice\" menu did not open");
    }
    std::string keys;
    // The first Down selects the top item, so item + 1 presses are sent: kKeyPractice gives "Down
    // Down Return".
    for (int i = 0; i <= item; ++i) {
        keys += "Down ";
    }
    person_.press(keys + "Return");
    const WindowId window = waitForWindow(title);
    // Waiting for the focus ensures that the keys a test presses next reach the new window.
    if (!pollUntil([&] { return display_.focus() == window; }, std::chrono::seconds(10))) {
        throw std::runtime_error("the window \"" + title + "\" did not take the keyboard focus");
    }
    return window;
}

}  // namespace blinkora::e2e
