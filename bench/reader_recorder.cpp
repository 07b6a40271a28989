// Records the lamp of the real sequencer on the real clock, for reader_bench: plays a text at a
// Speed and Space and writes each steady state of the lamp as the sequencer set it, timed by the
// steady clock, with the machine's own lateness in it.
// Usage: reader_recorder <Speed> <Space> <text> <output file>
#include <QCoreApplication>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bench/silent_devices.h"
#include "engine/keyer.h"
#include "platform/qt_clock.h"

namespace blinkora::bench {
namespace {

class RecordingLamp : public LampSurface {
public:
    explicit RecordingLamp(const Clock& clock) : clock_(clock) {}
    void setLampFill(Rgb, FillStyle style) override {
        const bool lit = style == FillStyle::Solid;
        if (!changes_.empty() && changes_.back().second == lit) {
            return;
        }
        changes_.push_back({static_cast<double>(clock_.nowUs()) / 1000, lit});
    }
    void setBackground(Rgb) override {}
    const std::vector<std::pair<double, bool>>& changes() const { return changes_; }

private:
    const Clock& clock_;
    std::vector<std::pair<double, bool>> changes_;
};

struct Options : OutputOptions {
    bool clickChecked() const override { return false; }
    bool capsLockChecked() const override { return false; }
    bool numLockChecked() const override { return false; }
};

struct Panel : PanelText {
    std::string text;
    std::string space;
    std::int32_t textLength() const override { return static_cast<std::int32_t>(text.size()); }
    std::uint8_t codeAt(std::int32_t pos) const override {
        return static_cast<std::uint8_t>(text[static_cast<std::size_t>(pos - 1)]);
    }
    std::string spaceText() const override { return space; }
    bool voiceChecked() const override { return false; }
};

struct NoLetter : LetterDisplay {
    void showLetter(std::uint8_t) override {}
};

}  // namespace
}  // namespace blinkora::bench

int main(int argc, char** argv) {
    using namespace blinkora;
    using namespace blinkora::bench;
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s <Speed> <Space> <text> <output file>\n", argv[0]);
        return 2;
    }
    QCoreApplication app(argc, argv);
    QtClock clock;
    RecordingLamp lamp(clock);
    Options options;
    SilentClick click;
    SilentLocks locks;
    SilentSpeech speech;
    Panel panel;
    panel.text = argv[3];
    panel.space = argv[2];
    NoLetter letter;
    auto pa = clock.createTimer();
    auto av = clock.createTimer();
    auto kjore = clock.createTimer();
    KeyingState state;
    SignalState signal;
    SignalOutputs outputs(signal, lamp, options, click, locks, speech);
    Sequencer sequencer(state, {*pa, *av, *kjore}, outputs, panel, letter, clock);
    const auto afterTick = [&] {
        if (!pa->enabled() && !av->enabled() && !kjore->enabled()) {
            QCoreApplication::quit();
        }
    };
    pa->setOnTick([&] {
        sequencer.paTimer();
        afterTick();
    });
    av->setOnTick([&] {
        sequencer.avTimer();
        afterTick();
    });
    kjore->setOnTick([&] {
        sequencer.kjoreTimer();
        afterTick();
    });
    sequencer.initialise();
    sequencer.enableCharacterTimer();
    sequencer.setSpeed(argv[1]);
    sequencer.setSpace(argv[2]);
    app.exec();

    std::ofstream out(argv[4]);
    out << "# text: " << argv[3] << '\n';
    const auto& changes = lamp.changes();
    for (std::size_t i = 0; i + 1 < changes.size(); ++i) {
        out << (changes[i].second ? 1 : 0) << ' ' << changes[i + 1].first - changes[i].first
            << '\n';
    }
    std::printf("%zu lamp changes written to %s\n", changes.size(), argv[4]);
    return 0;
}
