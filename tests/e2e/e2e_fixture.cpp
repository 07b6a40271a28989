/*
 * Runs end-to-end tests against the program on a live X display while the sound server is
 * recorded. Each test starts program copies and screen watches through the fixture, which keeps
 * them so that TearDown can save, on failure, a screenshot, the sound, each copy's log and each
 * watch's table. It also decodes the lamp's edges and checks that another output followed the lamp
 * change by change.
 */
#include "e2e_fixture.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>

#include "artifacts.h"
#include "poll.h"

namespace blinkora::e2e {
namespace {

std::string currentTestName() {
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    return std::string(info->test_suite_name()) + "." + info->name();
}

}  // namespace

void EndToEndTest::SetUp() {
    // Clears what an earlier run of the same test left, so the folder only ever holds this run's
    // artifacts.
    std::filesystem::remove_all(artifactsFolder(currentTestName()));
    // Caps Lock may have been left on by a test that failed during playback; with it on, the
    // capitals typed here would arrive small.
    if (display_.capsLock()) {
        person_.press("Caps_Lock");
        ASSERT_TRUE(pollUntil([&] { return !display_.capsLock(); }, std::chrono::seconds(2)))
            << "Caps Lock stays on";
    }
    // Fails the test at once if the sound server yields no recording, before anything is played.
    ASSERT_TRUE(recorder_.waitUntilRecording()) << "parec records nothing from the sound server";
}

void EndToEndTest::TearDown() {
    // A passing test leaves nothing behind.
    if (!HasFailure()) {
        return;
    }
    const std::filesystem::path folder = artifactsFolder(currentTestName());
    std::filesystem::create_directories(folder);
    saveScreenshot(folder / "screen.png");
    saveWav(folder / "sound.wav", recorder_.samples(), test::SinkRecorder::kRate);
    for (std::size_t i = 0; i < copies_.size(); ++i) {
        // Files are numbered from 1 in the order the copies were started.
        saveText(folder / ("copy" + std::to_string(i + 1) + ".log"), copies_[i]->log());
    }
    for (std::size_t i = 0; i < watches_.size(); ++i) {
        saveText(folder / ("watch" + std::to_string(i + 1) + ".tsv"), watches_[i]->describe());
    }
    std::cerr << "artifacts of the failure: " << folder.string() << "\n";
}

ProgramCopy& EndToEndTest::startCopy(const std::string& dataFolder) {
    // Copies and watches live as long as the fixture, each in a unique_ptr, so the returned
    // references stay valid as the vectors grow.
    copies_.push_back(
        std::make_unique<ProgramCopy>(display_, person_, BLINKORA_PROGRAM, dataFolder));
    return *copies_.back();
}

ScreenWatch& EndToEndTest::watch(std::vector<Point> points) {
    watches_.push_back(std::make_unique<ScreenWatch>(std::move(points)));
    return *watches_.back();
}

ControlPanel EndToEndTest::openControlPanel(const ProgramCopy& copy) const {
    return ControlPanel(display_, person_,
                        copy.openFromMenu(ProgramCopy::kControl, "Control Panel"));
}

NetworkWindow EndToEndTest::openNetworkWindow(const ProgramCopy& copy) const {
    return NetworkWindow(display_, person_,
                         copy.openFromMenu(ProgramCopy::kNetwork, "Network QSO"));
}

std::vector<Edge> EndToEndTest::edgesAfterMarks(const ScreenWatch& watch, std::size_t point,
                                                std::size_t marks,
                                                std::chrono::milliseconds limit) const {
    // Each mark lights and darkens the lamp, two edges: 3 marks need 6 edges.
    const std::size_t expected = 2 * marks;
    // If that many edges never arrive within limit, the edges seen so far are returned at once.
    if (pollUntil([&] { return watch.edges(point, isYellow).size() >= expected; }, limit)) {
        // Watch on for a second, in which a mark too many would begin.
        pollUntil([&] { return watch.edges(point, isYellow).size() > expected; },
                  std::chrono::seconds(1));
    }
    return watch.edges(point, isYellow);
}

Decoded EndToEndTest::decodeLamp(const std::vector<Edge>& edges, const Keying& keying) const {
    Decoded decoded = decode(edges, keying, kDurationToleranceMs);
    for (const std::string& outlier : decoded.outliers) {
        std::cerr << "outlier: " << outlier << "\n";
    }
    return decoded;
}

bool Following::farApart(double toleranceMs) const {
    return std::any_of(apartMs.begin(), apartMs.end(),
                       [&](double ms) { return std::abs(ms) > toleranceMs; });
}

// Compares the other output's edges with the lamp's one by one; if the counts differ, there is a
// single out-of-step note and no timings.
Following following(const std::vector<Edge>& lamp, const std::vector<Edge>& other) {
    Following out;
    if (other.size() != lamp.size()) {
        out.outOfStep.push_back(std::to_string(other.size()) + " changes for the lamp's " +
                                std::to_string(lamp.size()));
        return out;
    }
    for (std::size_t i = 0; i < lamp.size(); ++i) {
        const std::string change = "change " + std::to_string(i + 1);
        if (other[i].lit != lamp[i].lit) {
            out.outOfStep.push_back(change + " goes the other way");
        }
        // The watch reads the lamp before the other output, so the other's change may show
        // in the look before the one that showed the lamp's, never earlier.
        if (other[i].ms <= lamp[i].ms - lamp[i].spreadMs) {
            out.outOfStep.push_back(change + " came before the lamp's");
        }
        // With lamp changes at 100 and 300 ms, another change at 350 ms for the first is flagged,
        // coming after the lamp's next change.
        if (i + 1 < lamp.size() && other[i].ms > lamp[i + 1].ms) {
            out.outOfStep.push_back(change + " came after the lamp's next change");
        }
        // Positive when the other output lags the lamp; farApart checks each value's size against
        // a tolerance.
        out.apartMs.push_back(other[i].ms - lamp[i].ms);
    }
    return out;
}

std::vector<test::Burst> EndToEndTest::recordedBursts(int threshold, double mergeGapMs) {
    // Waits for half a second more of recording, so that sound just played is in the samples
    // before bursts are sought.
    recorder_.waitUntilRecordedMs(recorder_.recordedMs() + 500);
    return test::findBursts(recorder_.samples(), test::SinkRecorder::kRate, threshold, mergeGapMs);
}

}  // namespace blinkora::e2e
