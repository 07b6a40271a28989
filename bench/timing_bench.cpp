// Timing of the lamp as the user sees it: plays texts through the real windows on the real
// clock, records when the lamp widget paints each change, and compares every change with its
// nominal time from the keying rules. Prints lateness, the mean error of each kind of interval
// and the drift at the end, once on an idle machine and once with one core kept busy.
//
// timing_bench [--naive] [--idle-only | --busy-only] [--speed=N] [--trace-late=MS]
//   --naive          count each countdown from when it is armed (for comparison)
//   --speed=N        only the configuration of Speed N (6, 25 or 99)
//   --trace-late=MS  take apart every change later than MS: what the clock did before it
// Runs offscreen unless QT_QPA_PLATFORM says otherwise (bench/run_timing_bench.sh runs it on
// a private X server too).

#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bench/silent_devices.h"
#include "bench/stall_watch.h"
#include "bench/timing_naive_clock.h"
#include "bench/timing_nominal.h"
#include "bench/timing_report.h"
#include "bench/timing_trace.h"
#include "platform/qt_clock.h"
#include "platform/x11_painting.h"
#include "tests/windows/wired_program.h"
#include "windows/lamp/lamp_shape.h"
#include "windows/lamp/lantra2.h"
#include "windows/panel/lantra2_c.h"
#include "windows/panel/panel_memo.h"

namespace blinkora::bench {
namespace {

// Plain text of the length given: letters, digits and punctuation in words of varying length.
std::string sampleText(std::size_t length) {
    const std::string_view base =
        "cq cq de la1abc = the quick brown fox jumps over the lazy dog, 73 and 88. "
        "qth oslo? rst 599 / pse k = ";
    std::string text;
    while (text.size() < length) {
        text += base;
    }
    text.resize(length);
    if (text.back() == ' ') {
        text.back() = 'k';
    }
    return text;
}

struct Config {
    int speed;
    int space;
    std::string text;
};

constexpr std::string_view kBusyCoreOption = "--busy-core";

// One core kept busy by a child process for as long as this object lives. The child is this
// program started afresh (not a fork, which would make the bench copy every page it writes
// while the child lives).
class BusyCore {
public:
    BusyCore() {
        char program[] = "/proc/self/exe";
        std::string option(kBusyCoreOption);
        char* arguments[] = {program, option.data(), nullptr};
        if (posix_spawn(&pid_, program, nullptr, nullptr, arguments, environ) != 0) {
            pid_ = -1;
        }
    }
    ~BusyCore() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    BusyCore(const BusyCore&) = delete;
    BusyCore& operator=(const BusyCore&) = delete;

    // The child's part, in main() before anything else.
    static bool runIfAsked(int argc, char** argv) {
        if (argc < 2 || argv[1] != kBusyCoreOption) {
            return false;
        }
        // Ends with the bench, however the bench ends.
        prctl(PR_SET_PDEATHSIG, static_cast<unsigned long>(SIGKILL));
        std::atomic<unsigned long> spins{0};
        while (true) {
            spins.fetch_add(1, std::memory_order_relaxed);
        }
    }

private:
    pid_t pid_ = -1;
};

// The program's windows on the given clock with silent devices, the lamp window shown.
class Harness {
public:
    // trace, when given, is the time source under the clock; late changes are taken apart.
    Harness(Clock& clock, TracingTimeSource* trace, double traceLateMs)
        : clock_(clock), trace_(trace), traceLateMs_(traceLateMs) {
        form1_.Shape1->setPaintObserver([this](Rgb, FillStyle style) {
            const bool lit = style == FillStyle::Solid;
            if (lit != lit_) {
                if (trace_ != nullptr) {
                    trace_->markPaint();
                }
                painted_.push_back(clock_.nowUs());
                paintedCpu_.push_back(sched_getcpu());
                lit_ = lit;
            }
        });
        form1_.show();
        QEventLoop wait;
        for (int i = 0; i < 500 && !form1_.windowHandle()->isExposed(); ++i) {
            wait.processEvents(QEventLoop::AllEvents, 10);
        }
    }

    struct Playback {
        TimingSummary timing;
        StallWatch::Result machine;
    };

    Playback play(const Config& config) {
        form2_.Button2Click();  // Stop: the next Start plays from the first character
        form2_.Edit1->setText(QString::number(config.speed));
        form2_.Edit2->setText(QString::number(config.space));
        form2_.Memo1->replaceText(QString::fromLatin1(config.text));
        QCoreApplication::processEvents();
        painted_.clear();
        paintedCpu_.clear();
        lit_ = false;
        if (trace_ != nullptr) {
            trace_->clear();
        }
        const NominalPlayback nominal = nominalPlayback(config.text, config.speed, config.space);

        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (playbackEnded()) {
                loop.quit();
            }
        });
        StallWatch watch;
        const std::int64_t startUs = clock_.nowUs();
        form2_.Button1Click();
        poll.start(50);
        loop.exec();
        StallWatch::Result machine = watch.finish();
        if (trace_ != nullptr) {
            printLateChanges(nominal, startUs, machine.stalls);
        }
        TimingSummary timing = summarise(nominal, startUs, painted_, paintedCpu_, machine.stalls);
        return {timing, std::move(machine)};
    }

private:
    void printLateChanges(const NominalPlayback& nominal, std::int64_t startUs,
                          const std::vector<Stall>& stalls) const {
        const std::size_t edges = std::min(nominal.edgesUs.size(), painted_.size());
        for (std::size_t i = 0; i < edges; ++i) {
            const std::int64_t dueUs = startUs + nominal.edgesUs[i];
            const double lateMs = static_cast<double>(painted_[i] - dueUs) / 1000;
            if (lateMs <= traceLateMs_) {
                continue;
            }
            std::printf(
                "  change %zu (%s, due at %.3f s monotonic) painted on processor %d %.3f ms late; "
                "times from its due time:\n%s",
                i, i % 2 == 0 ? "on" : "off", static_cast<double>(dueUs) / 1e6, paintedCpu_[i],
                lateMs, trace_->describe(dueUs - 3000, painted_[i] + 200, dueUs).c_str());
            for (const Stall& stall : stalls) {
                if (stall.toUs > dueUs - 20'000 && stall.fromUs < painted_[i] + 20'000) {
                    std::printf("      processor %d stalled from %+.3f to %+.3f ms\n", stall.cpu,
                                static_cast<double>(stall.fromUs - dueUs) / 1000,
                                static_cast<double>(stall.toUs - dueUs) / 1000);
                }
            }
        }
    }

    bool playbackEnded() const {
        return !program_.session.pa().enabled() && !program_.session.av().enabled() &&
               !program_.session.kjore().enabled();
    }

    Clock& clock_;
    TracingTimeSource* trace_;
    double traceLateMs_;
    SilentClick click_;
    SilentLocks locks_;
    SilentSpeech speech_;
    testing::WiredProgram program_{{clock_, click_, locks_, speech_}};
    TForm1& form1_ = program_.form1;
    TForm2& form2_ = program_.form2;
    std::vector<std::int64_t> painted_;
    std::vector<int> paintedCpu_;
    bool lit_ = false;
};

std::string loadAverage() {
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly)) {
        return "?";
    }
    return file.readLine().trimmed().toStdString();
}

struct Options {
    bool naive = false;
    bool idle = true;
    bool busy = true;
    int speed = 0;           // 0: every configuration
    double traceLateMs = 0;  // 0: no tracing
};

Options parseOptions(const QStringList& arguments) {
    Options options;
    for (const QString& argument : arguments.mid(1)) {
        if (argument == QStringLiteral("--naive")) {
            options.naive = true;
        } else if (argument == QStringLiteral("--idle-only")) {
            options.busy = false;
        } else if (argument == QStringLiteral("--busy-only")) {
            options.idle = false;
        } else if (argument.startsWith(QStringLiteral("--speed="))) {
            options.speed = argument.mid(8).toInt();
        } else if (argument.startsWith(QStringLiteral("--trace-late="))) {
            options.traceLateMs = argument.mid(13).toDouble();
        }
    }
    return options;
}

// How punctually the machine woke a bare sleeping process while the text played: the lamp
// cannot be more punctual than this.
std::string describeMachine(const StallWatch::Result& machine) {
    std::int64_t longestUs = 0;
    for (const Stall& stall : machine.stalls) {
        longestUs = std::max(longestUs, stall.toUs - stall.fromUs);
    }
    char text[256];
    std::snprintf(
        text, sizeof text,
        "  machine meanwhile: %d bare sleeps of 1 ms (a process on each processor) woke late by "
        "median %.3f, p99 %.3f, max %.3f ms; %zu stalls over %.0f ms, longest %.3f ms\n",
        machine.sleeps, machine.medianMs, machine.p99Ms, machine.maxMs, machine.stalls.size(),
        static_cast<double>(StallWatch::kStallUs) / 1000, static_cast<double>(longestUs) / 1000);
    return text;
}

void runAll(Harness& harness, const Options& options, const char* load) {
    // A 200-character text at Speed 6 would play for more than four minutes: Speed 6 plays a
    // shorter text, and the drift after 200 characters comes from Speed 25 and 99.
    const Config configs[] = {
        {6, 6, sampleText(24)}, {25, 25, sampleText(200)}, {99, 99, sampleText(200)}};
    for (const Config& config : configs) {
        if (options.speed != 0 && options.speed != config.speed) {
            continue;
        }
        const std::string title = "Speed " + std::to_string(config.speed) + " / Space " +
                                  std::to_string(config.space) + ", " +
                                  std::to_string(config.text.size()) + " characters, " + load +
                                  " (load " + loadAverage() + ")";
        const Harness::Playback playback = harness.play(config);
        std::printf("%s%s", describe(title, playback.timing).c_str(),
                    describeMachine(playback.machine).c_str());
        std::fflush(stdout);
    }
}

int run(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // As the program does (lantra2P.cpp).
    sendPixelsThroughTheXConnection();
    QApplication app(argc, argv);
    const Options options = parseOptions(QCoreApplication::arguments());
    std::unique_ptr<TracingTimeSource> trace;
    std::unique_ptr<Clock> clock;
    if (options.naive) {
        clock = std::make_unique<NaiveClock>();
    } else if (options.traceLateMs > 0) {
        trace = std::make_unique<TracingTimeSource>(steadyTimeSource());
        clock = std::make_unique<QtClock>(*trace);
    } else {
        clock = std::make_unique<QtClock>();
    }
    Harness harness(*clock, trace.get(), options.traceLateMs);
    std::printf("platform %s, clock %s\n", qPrintable(QGuiApplication::platformName()),
                options.naive ? "naive (from each arming)" : "QtClock");
    if (options.idle) {
        runAll(harness, options, "idle");
    }
    if (options.busy) {
        const BusyCore busy;
        runAll(harness, options, "one core busy");
    }
    return 0;
}

}  // namespace
}  // namespace blinkora::bench

int main(int argc, char** argv) {
    using namespace blinkora::bench;
    if (BusyCore::runIfAsked(argc, argv) || StallWatch::runSleeperIfAsked(argc, argv)) {
        return 0;
    }
    return run(argc, argv);
}
