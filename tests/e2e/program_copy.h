#pragma once

#include <QProcess>
#include <QTemporaryDir>
#include <string>

#include "person.h"
#include "x_display.h"

namespace blinkora::e2e {

// One running copy of the built program, started as a person starts it and ended (SIGTERM,
// then SIGKILL) when the object goes. Its lamp window is on the screen once the constructor
// returns; a copy that shows no lamp window within 20 seconds throws std::runtime_error.
class ProgramCopy {
public:
    // Items of the lamp window's menu bar, left to right.
    enum MenuItem { kControl = 0, kNetwork = 1, kHelp = 2, kPractice = 3 };

    // dataFolder is where the copy keeps the learner's progress (its XDG_DATA_HOME); empty gives
    // it a new empty folder of its own, so that no copy reads the user's progress or another
    // test's.
    ProgramCopy(const XDisplay& display, const Person& person, const std::string& executable,
                const std::string& dataFolder = {});
    ~ProgramCopy();
    ProgramCopy(const ProgramCopy&) = delete;
    ProgramCopy& operator=(const ProgramCopy&) = delete;

    long long pid() const { return pid_; }
    bool running() const;
    // Ends the copy as a crash or a power cut would (SIGKILL): nothing is saved on the way out.
    void kill();
    // What the program printed so far (standard output and error).
    std::string log() const;

    // The shown window of this copy with that title; throws when none appears within 20 s.
    WindowId waitForWindow(const std::string& title) const;
    WindowId lampWindow() const { return lampWindow_; }
    // The lamp window's client area on the screen (below its menu bar).
    Rect lampClientArea() const;
    // The middle of the lamp at its size at start (40 x 40 at 34, 26 of the client area).
    Point lampCentre() const;
    // Clicks an item of the lamp window's menu bar; for a window it opens, returns the window.
    void clickMenu(MenuItem item) const;
    WindowId openFromMenu(MenuItem item, const std::string& title) const;
    // Items of the "Practice" menu, top to bottom.
    enum PracticeItem { kCopyPractice = 0, kKeyPractice = 1, kReadLight = 2 };
    // Opens "Practice" with the mouse, picks the item with the arrow keys and Enter, and returns
    // the window that opens once it has the keyboard focus.
    WindowId openPracticeWindow(PracticeItem item, const std::string& title) const;

private:
    const XDisplay& display_;
    const Person& person_;
    QTemporaryDir dir_;
    QProcess process_;
    long long pid_ = 0;
    WindowId lampWindow_ = 0;
};

}  // namespace blinkora::e2e
