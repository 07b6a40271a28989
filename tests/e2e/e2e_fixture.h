#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio_analysis.h"
#include "panels.h"
#include "person.h"
#include "program_copy.h"
#include "screen_watch.h"
#include "sink_recorder.h"
#include "x_display.h"

namespace blinkora::e2e {

// How a second output (Caps Lock, the window around the lamp) followed the lamp's changes.
// The program makes each change of the lamp first and the other's right after, before the lamp's
// next change, whatever the machine's load; how soon after is a tight figure only when nothing
// held the program up.
struct Following {
    std::vector<std::string> outOfStep;  // what no load explains: changes missing, crossed
    std::vector<double> apartMs;         // each change after the lamp's, as the watch saw it
    // Whether some change came more than toleranceMs after (or before) the lamp's.
    bool farApart(double toleranceMs) const;
};
Following following(const std::vector<Edge>& lamp, const std::vector<Edge>& other);

// An end-to-end test: the built program on the test X server, driven by real input events,
// its lamp read from the screen and its sound recorded from the test sound server. Caps Lock
// starts off. When the test fails, its artifacts folder receives a screenshot, the recorded
// sound, each copy's output and what each watch saw.
class EndToEndTest : public testing::Test {
protected:
    static constexpr double kEdgeToleranceMs = 15;  // for each change of the lamp
    static constexpr double kDurationToleranceMs = 2 * kEdgeToleranceMs;

    void SetUp() override;
    void TearDown() override;

    // A new running copy of the program, ended with the test; its progress is kept in
    // dataFolder (see ProgramCopy), or in a folder of its own.
    ProgramCopy& startCopy(const std::string& dataFolder = {});
    // A watch over these points of the screen, kept for the artifacts.
    ScreenWatch& watch(std::vector<Point> points);
    ControlPanel openControlPanel(const ProgramCopy& copy) const;
    NetworkWindow openNetworkWindow(const ProgramCopy& copy) const;

    // The lamp's changes at point `point` of the watch once it has shown `marks` marks, and
    // a second more in which a mark too many would begin; waits at most `limit` for them.
    std::vector<Edge> edgesAfterMarks(const ScreenWatch& watch, std::size_t point,
                                      std::size_t marks, std::chrono::milliseconds limit) const;

    // Reads the text back from the lamp's changes at the timing of keying; the outliers go
    // to the test's output, where a failure shows them.
    Decoded decodeLamp(const std::vector<Edge>& edges, const Keying& keying) const;

    // The sound recorded so far and half a second more, as bursts louder than the threshold
    // (a fraction of full scale), bursts closer than mergeGapMs counting as one.
    std::vector<test::Burst> recordedBursts(int threshold, double mergeGapMs);

    XDisplay display_;
    Person person_{display_};
    test::SinkRecorder recorder_;

private:
    std::vector<std::unique_ptr<ProgramCopy>> copies_;
    std::vector<std::unique_ptr<ScreenWatch>> watches_;
};

}  // namespace blinkora::e2e
