// Time of one practice-text fill (3000 appends, each running the change handler) and of one
// long received message through the real control panel, shown offscreen, with the lamp window
// of a program on silent devices. The window's repaint afterwards is part of the time.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QFont>
#include <QLineEdit>
#include <memory>

#include "tests/support/sim_clock.h"
#include "tests/windows/wired_program.h"
#include "windows/lamp/lantra2.h"
#include "windows/network_qso/Unit3.h"
#include "windows/panel/lantra2_c.h"

namespace {

struct SilentClick : blinkora::ClickSound {
    void play() override {}
};
struct SilentLocks : blinkora::LockKeys {
    void pressAndRelease(blinkora::LockKey, int) override {}
};
struct SilentSpeech : blinkora::SpeechService {
    void speak(std::u32string_view) override {}
};

// The three windows as the program builds them; the control panel is shown.
struct Windows {
    Windows() {
        form2.show();
        QApplication::processEvents();
    }

    blinkora::SimClock clock;
    SilentClick click;
    SilentLocks locks;
    SilentSpeech speech;
    blinkora::testing::WiredProgram program{{clock, click, locks, speech}};
    blinkora::TForm1& form1 = program.form1;
    blinkora::TForm2& form2 = program.form2;
    blinkora::TForm3& form3 = program.form3;
};

void fill(benchmark::State& state, void (blinkora::TForm2::*generator)(), bool autoPlay) {
    Windows windows;
    windows.form3.CheckBox1->setChecked(autoPlay);
    windows.form2.Edit3->setText(QStringLiteral("paris"));
    windows.form1.show();
    for (auto _ : state) {
        (windows.form2.*generator)();
        QApplication::processEvents();
    }
}

BENCHMARK_CAPTURE(fill, CharAZ, &blinkora::TForm2::AZ1Click, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(fill, MixOfAllLowerCased, &blinkora::TForm2::N1Click, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(fill, FillInWithAutoPlay, &blinkora::TForm2::Button4Click, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(fill, CharAZWithAutoPlay, &blinkora::TForm2::AZ1Click, true)
    ->Unit(benchmark::kMillisecond);

// A received message of 1000 lines of 80 characters, each line appended on its own as the
// receiver hands it over, with auto-play on.
void receive(benchmark::State& state) {
    Windows windows;
    windows.form3.CheckBox1->setChecked(true);
    const QString line(80, QLatin1Char('e'));
    for (auto _ : state) {
        windows.form2.clearText();
        for (int i = 0; i < 1000; ++i) {
            windows.form2.appendLine(line);
        }
        windows.form2.removeFinalLineBreak();
        QApplication::processEvents();
    }
}

BENCHMARK(receive)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
