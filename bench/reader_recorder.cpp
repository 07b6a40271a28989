// Records the lamp of the real sequencer on the real clock, for reader_bench: plays a text at a
// Speed and Space and writes each steady state of the lamp as the sequencer set it, timed by the
// steady clock, with the machine's own lateness in it.
// Usage: reader_recorder <Speed> <Space> <text> <output file>
#include <QCoreApplication>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/silent_devices.h"
#include "engine/keying/keying_session.h"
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

struct Panel : PanelText {
    std::string text;
    std::string space;
    std::int32_t textLength() const override { return static_cast<std::int32_t>(text.size()); }
    std::uint8_t codeAt(std::int32_t pos) const override {
        return static_cast<std::uint8_t>(text[static_cast<std::size_t>(pos - 1)]);
    }
    std::string spaceText() const override { return space; }
};

// The keying session with silent devices and a recording lamp, on the real clock; the event
// loop ends with the playback.
class Playback : private PlaybackListener {
public:
    Playback(const char* speed, const char* space, const char* text) : lamp_(clock_) {
        panel_.text = text;
        panel_.space = space;
        session_.attachLamp(&lamp_, nullptr);
        session_.initialise();
        session_.start(panel_, speed, space, this);
    }
    const std::vector<std::pair<double, bool>>& changes() const { return lamp_.changes(); }

private:
    void playbackEnded(PlaybackEnd) override { QCoreApplication::quit(); }

    QtClock clock_;
    RecordingLamp lamp_;
    SilentClick click_;
    SilentLocks locks_;
    SilentSpeech speech_;
    Panel panel_;
    KeyingSession session_{KeyingDevices{clock_, click_, locks_, speech_}};
};

}  // namespace
}  // namespace blinkora::bench

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s <Speed> <Space> <text> <output file>\n", argv[0]);
        return 2;
    }
    QCoreApplication app(argc, argv);
    blinkora::bench::Playback playback(argv[1], argv[2], argv[3]);
    QCoreApplication::exec();

    std::ofstream out(argv[4]);
    out << "# text: " << argv[3] << '\n';
    const auto& changes = playback.changes();
    for (std::size_t i = 0; i + 1 < changes.size(); ++i) {
        out << (changes[i].second ? 1 : 0) << ' ' << changes[i + 1].first - changes[i].first
            << '\n';
    }
    std::printf("%zu lamp changes written to %s\n", changes.size(), argv[4]);
    return 0;
}
