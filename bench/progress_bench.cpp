// A year of daily practice in the SQLite practice store, made through the store's own addRun,
// then: how long opening the store takes, how long progress() takes, and how long the Progress
// window takes to be made, read the store, fill and paint; and the size of the file. Each figure
// is the median of several attempts; the machine's load is printed before and after.
//
//     progress_bench [attempts]   (offscreen unless QT_QPA_PLATFORM says otherwise)

#include <stdlib.h>

#include <QApplication>
#include <QPixmap>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/practice/copy_alignment.h"
#include "engine/practice/group_drawing.h"
#include "engine/practice/koch_course.h"
#include "platform/sqlite_practice_store.h"
#include "windows/progress/progress_window.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kDays = 365;
constexpr int kRunsPerDay = 10;
constexpr int kSittingsPerDay = 2;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::string loadAverage() {
    std::ifstream file("/proc/loadavg");
    std::string one;
    std::string five;
    std::string fifteen;
    file >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

// "2025-01-01" plus `day` days, at hh:00.
std::string startedAt(int day, int hour) {
    const std::chrono::sys_days date =
        std::chrono::sys_days(std::chrono::year(2025) / 1 / 1) + std::chrono::days(day);
    const std::chrono::year_month_day ymd(date);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:00:00", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), hour);
    return text;
}

// Ten groups of five of a Koch lesson that grows through the year, copied with one character
// wrong in every other run.
blinkora::PracticeRun runOf(int day, int index) {
    const int lesson = 2 + day * 38 / kDays;
    const auto seed = static_cast<std::uint64_t>(day * kRunsPerDay + index + 1);
    const std::vector<std::string> sent =
        blinkora::drawGroups(blinkora::kochLessonCharacters(lesson), {10, 5, false}, {}, seed);
    std::string typed = blinkora::joinGroups(sent);
    if (index % 2 == 0) {
        typed[static_cast<std::size_t>(index)] =
            typed[static_cast<std::size_t>(index)] == 'k' ? 'm' : 'k';
    }
    blinkora::PracticeRun run;
    run.startedAt = startedAt(day, 8 + index);
    run.durationMs = 60000;
    run.mode = "copy";
    run.set = "Koch lesson " + std::to_string(lesson);
    run.kochLesson = lesson;
    run.speedWpm = 12 + day * 8 / kDays;
    run.space = "3";
    run.groups = blinkora::alignCopy(sent, typed);
    return run;
}

blinkora::KeySitting sittingOf(int day, int index) {
    blinkora::KeySitting sitting;
    sitting.startedAt = startedAt(day, 20 + index);
    sitting.durationMs = 300000;
    sitting.target = "paris paris";
    sitting.keyed = "paris parjs";
    sitting.report = {60, 20, 62, 170, 2.7, 55, 190, 420};
    return sitting;
}

// Returns the time it took, ms; exits when the store refuses a run.
double makeYear(const std::string& path) {
    const Clock::time_point start = Clock::now();
    blinkora::SqlitePracticeStore store(path);
    for (int day = 0; day < kDays; ++day) {
        for (int run = 0; run < kRunsPerDay; ++run) {
            if (store.addRun(runOf(day, run)) == 0) {
                std::fprintf(stderr, "the store kept no run: %s\n", store.problem().c_str());
                std::exit(1);
            }
        }
        for (int sitting = 0; sitting < kSittingsPerDay; ++sitting) {
            store.addKeySitting(sittingOf(day, sitting));
        }
    }
    return msSince(start);
}

class NoFile : public blinkora::ResultsFile {
public:
    std::string choosePath() override { return {}; }
    void write(const std::string&, std::string_view) override {}
};

struct Attempt {
    double openMs = 0;
    double progressMs = 0;
    double windowMs = 0;   // made, read the store, filled, painted
    double refreshMs = 0;  // the window shown: Refresh again
    double repaintMs = 0;  // the window shown: painted again, every part
};

Attempt attemptOn(const std::string& path) {
    Attempt attempt;
    Clock::time_point start = Clock::now();
    blinkora::SqlitePracticeStore store(path);
    attempt.openMs = msSince(start);
    start = Clock::now();
    const blinkora::PracticeProgress progress = store.progress();
    attempt.progressMs = msSince(start);
    if (progress.days.size() != kDays) {
        std::fprintf(stderr, "the store gave %zu days\n", progress.days.size());
        std::exit(1);
    }
    NoFile file;
    start = Clock::now();
    blinkora::ProgressWindow window(store, file);
    window.show();  // reads the store and fills the window
    QApplication::processEvents();
    const QPixmap painted = window.grab();
    attempt.windowMs = msSince(start);
    start = Clock::now();
    window.refresh();
    attempt.refreshMs = msSince(start);
    start = Clock::now();
    const QPixmap again = window.grab();
    attempt.repaintMs = msSince(start);
    return painted.isNull() || again.isNull() ? Attempt{} : attempt;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const int attempts = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    std::string folder = (fs::temp_directory_path() / "blinkora-progress-bench-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string path = folder + "/practice.sqlite3";
    std::printf("load before: %s\n", loadAverage().c_str());
    std::printf("made %d runs and %d key sittings through addRun in %.0f ms\n", kDays * kRunsPerDay,
                kDays * kSittingsPerDay, makeYear(path));
    const std::uintmax_t bytes = fs::file_size(path);
    std::error_code noJournal;
    const std::uintmax_t journal = fs::file_size(path + "-wal", noJournal);
    std::printf("store file: %.2f MB (%ju bytes), journal left after closing: %ju bytes\n",
                static_cast<double>(bytes) / 1e6, bytes, noJournal ? 0 : journal);
    std::vector<double> open, progress, window, total, refresh, repaint;
    for (int i = 0; i < attempts; ++i) {
        const Attempt attempt = attemptOn(path);
        open.push_back(attempt.openMs);
        progress.push_back(attempt.progressMs);
        window.push_back(attempt.windowMs);
        total.push_back(attempt.openMs + attempt.windowMs);
        refresh.push_back(attempt.refreshMs);
        repaint.push_back(attempt.repaintMs);
    }
    std::printf(
        "median of %d attempts, ms: open %.1f, progress() %.1f, window made, filled and "
        "painted %.1f; open and window %.1f (slowest %.1f)\n",
        attempts, median(open), median(progress), median(window), median(total),
        *std::max_element(total.begin(), total.end()));
    std::printf("of the window: Refresh (progress() and the fill) %.1f, a whole repaint %.1f\n",
                median(refresh), median(repaint));
    std::printf("the first attempt, with Qt's first fonts and style: open and window %.1f ms\n",
                total.front());
    std::printf("load after: %s\n", loadAverage().c_str());
    fs::remove_all(folder);
    return 0;
}
