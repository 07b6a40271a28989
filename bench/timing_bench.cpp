// Timing of the lamp as the user sees it: plays texts through the real windows on the real
// clock, records when the lamp widget paints each change, and compares every change with its
// nominal time from the keying rules. Prints lateness, the mean error of each kind of interval
// and the drift at the end, once on an idle machine and once with one core kept busy.
//
// timing_bench [--naive] [--idle-only | --busy-only] [--speed=N]
//   --naive    count each countdown from when it is armed (for comparison)
//   --speed=N  only the configuration of Speed N (6, 25 or 99)
// Runs offscreen unless QT_QPA_PLATFORM says otherwise (bench/run_timing_bench.sh runs it on
// a private X server too).

#include <signal.h>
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
#include "bench/timing_naive_clock.h"
#include "bench/timing_nominal.h"
#include "bench/timing_report.h"
#include "platform/qt_clock.h"
#include "platform/x11_painting.h"
#include "windows/lamp_shape.h"
#include "windows/lantra2.h"
#include "windows/lantra2_c.h"
#include "windows/panel_memo.h"
#include "windows/program.h"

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

// One core kept busy by a child process for as long as this object lives.
class BusyCore {
public:
    BusyCore() : pid_(fork()) {
        if (pid_ == 0) {
            // Ends with the bench, however the bench ends.
            prctl(PR_SET_PDEATHSIG, static_cast<unsigned long>(SIGKILL));
            std::atomic<unsigned long> spins{0};
            while (true) {
                spins.fetch_add(1, std::memory_order_relaxed);
            }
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

private:
    pid_t pid_;
};

// The program's windows on the given clock with silent devices, the lamp window shown.
class Harness {
public:
    explicit Harness(Clock& clock) : clock_(clock) {
        form1_.Shape1->setPaintObserver([this](Rgb, FillStyle style) {
            const bool lit = style == FillStyle::Solid;
            if (lit != lit_) {
                painted_.push_back(clock_.nowUs());
                lit_ = lit;
            }
        });
        form1_.show();
        QEventLoop wait;
        for (int i = 0; i < 500 && !form1_.windowHandle()->isExposed(); ++i) {
            wait.processEvents(QEventLoop::AllEvents, 10);
        }
    }

    TimingSummary play(const Config& config) {
        form2_.Button2Click();  // Stop: the next Start plays from the first character
        form2_.Edit1->setText(QString::number(config.speed));
        form2_.Edit2->setText(QString::number(config.space));
        form2_.Memo1->replaceText(QString::fromLatin1(config.text));
        QCoreApplication::processEvents();
        painted_.clear();
        lit_ = false;
        const NominalPlayback nominal = nominalPlayback(config.text, config.speed, config.space);

        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (playbackEnded()) {
                loop.quit();
            }
        });
        const std::int64_t startUs = clock_.nowUs();
        form2_.Button1Click();
        poll.start(50);
        loop.exec();
        return summarise(nominal, startUs, painted_);
    }

private:
    bool playbackEnded() const {
        return !form1_.pa->enabled() && !form1_.av->enabled() && !form1_.kjore->enabled();
    }

    Clock& clock_;
    SilentClick click_;
    SilentLocks locks_;
    SilentSpeech speech_;
    Program program_{Devices{clock_, click_, locks_, speech_}};
    TForm1 form1_{program_};
    TForm2 form2_{program_};
    std::vector<std::int64_t> painted_;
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
    int speed = 0;  // 0: every configuration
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
        }
    }
    return options;
}

// The machine's own floor under the same load: how late a bare absolute sleep wakes up, with no
// event loop and no painting. The lamp cannot be more punctual than this.
void printFloor(const char* load) {
    TimeSource& time = steadyTimeSource();
    constexpr int kSleeps = 1000;
    std::vector<std::int64_t> lateUs;
    std::int64_t dueUs = time.nowUs();
    for (int i = 0; i < kSleeps; ++i) {
        dueUs += 7000;
        time.sleepUntilUs(dueUs);
        lateUs.push_back(time.nowUs() - dueUs);
    }
    std::sort(lateUs.begin(), lateUs.end());
    const auto ms = [&](std::size_t index) { return static_cast<double>(lateUs[index]) / 1000; };
    std::printf(
        "Machine floor, %s: %d bare sleeps of 7 ms wake late by median %.3f, p99 %.3f, "
        "max %.3f ms\n",
        load, kSleeps, ms(kSleeps / 2), ms(kSleeps * 99 / 100), ms(kSleeps - 1));
    std::fflush(stdout);
}

void runAll(Harness& harness, const Options& options, const char* load) {
    printFloor(load);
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
        std::printf("%s", describe(title, harness.play(config)).c_str());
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
    std::unique_ptr<Clock> clock;
    if (options.naive) {
        clock = std::make_unique<NaiveClock>();
    } else {
        clock = std::make_unique<QtClock>();
    }
    Harness harness(*clock);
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
    return blinkora::bench::run(argc, argv);
}
