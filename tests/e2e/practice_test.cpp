// The "Practice" windows used as a learner uses them: copy practice read from the lamp on the
// screen and typed back with one mistake, a passed lesson kept through a kill, and key practice
// keyed on the space bar.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <regex>

#include "e2e_fixture.h"
#include "panels.h"
#include "poll.h"
#include "tests/support/again_if_disturbed.h"
#include "tests/support/eventually.h"

namespace blinkora::e2e {
namespace {

using std::chrono::seconds;
using testing::HasSubstr;
using testing::MatchesRegex;

constexpr int kLimitMs = 60'000;  // only bounds a hang

class PracticeTest : public EndToEndTest {
protected:
    // What the lamp played, read from the screen once it has shown that many characters and
    // then stayed dark for a second, longer than any gap inside a character.
    Decoded readFromLamp(const ScreenWatch& lamp, const Keying& keying,
                         std::size_t characters) const {
        const auto complete = [&] {
            const std::vector<Edge> edges = lamp.edges(0, isYellow);
            if (edges.empty() || edges.back().lit || lamp.nowMs() - edges.back().ms < 1000) {
                return false;
            }
            const std::string text = decode(edges, keying, kDurationToleranceMs).text;
            return static_cast<std::size_t>(std::count_if(
                       text.begin(), text.end(), [](char c) { return c != ' '; })) >= characters;
        };
        pollUntil(complete, std::chrono::milliseconds(kLimitMs));
        return decodeLamp(lamp.edges(0, isYellow), keying);
    }

    struct CopyRun {
        Decoded read;       // from the lamp: two groups of three letters
        std::string typed;  // the same with its fifth character changed
        std::string results;
        // The watch was held up longer than the lamp's shortest dark (half a unit between equal
        // marks): it may have missed one whole, which no outlier shows.
        bool watchHeldUp = false;
    };

    // A learner's run in a new copy of the program: two groups of three letters at a slow speed
    // (a dark of 44 ms between equal marks, which a loaded machine's screen watch still sees),
    // read from the lamp, typed back with one character changed and checked.
    CopyRun copyWithOneMistake() {
        const ProgramCopy& copy = startCopy();
        openControlPanel(copy).setSpeeds(8, 6);
        const Keying keying = Keying::forFields(8, 6);  // 88 ms unit, 266 ms step
        const WindowId window =
            copy.openPracticeWindow(ProgramCopy::kCopyPractice, "Copy practice");
        person_.moveWindow(window, kBesideTheLamp);
        // Set by keyboard: "Char A-Z" is next after "Koch lesson".
        person_.press("alt+c Down alt+g ctrl+a");
        person_.type("2");
        person_.press("alt+e ctrl+a");
        person_.type("3");
        const ScreenWatch& lamp = watch({copy.lampCentre()});
        person_.press("Return");
        CopyRun run{readFromLamp(lamp, keying, 6), {}, {}, false};
        run.watchHeldUp = lamp.longestPauseMs(0) >= keying.unitMs / 2.0;
        if (!std::regex_match(run.read.text, std::regex("[a-z]{3} [a-z]{3}"))) {
            return run;
        }
        run.typed = run.read.text;
        run.typed[4] = run.read.text[4] == 'e' ? 't' : 'e';
        person_.press("alt+y");
        person_.type(run.typed);
        run.results = checkCopy();
        return run;
    }

    struct LessonRun {
        ProgramCopy* copy = nullptr;
        Decoded read;  // from the lamp: ten groups of five of k and m
        std::string results;
    };

    // A learner's first run in a new copy keeping its progress in dataFolder: Koch lesson 1 as
    // the window opens (ten groups of five), read from the lamp and copied as read.
    LessonRun copyLessonOne(const std::string& dataFolder) {
        ProgramCopy& copy = startCopy(dataFolder);
        openControlPanel(copy).setSpeeds(15, 10);
        const Keying keying = Keying::forFields(15, 10);
        const WindowId window =
            copy.openPracticeWindow(ProgramCopy::kCopyPractice, "Copy practice");
        person_.moveWindow(window, kBesideTheLamp);
        const ScreenWatch& lamp = watch({copy.lampCentre()});
        person_.press("Return");
        LessonRun run{&copy, readFromLamp(lamp, keying, 50), {}};
        if (std::regex_match(run.read.text, std::regex("[km]{5}( [km]{5}){9}"))) {
            person_.press("alt+y");
            person_.type(run.read.text);
            run.results = checkCopy();
        }
        return run;
    }

    // Presses Enter until the copy is checked (while the run still plays, Enter only says so)
    // and returns the results as a person copies them: select all, copy.
    std::string checkCopy() const {
        std::string results;
        bool enterNeeded = true;
        pollUntil(
            [&] {
                if (enterNeeded) {
                    person_.press("Return");
                }
                results = person_.copyWithKeys("alt+r ctrl+a ctrl+c");
                // Only Enter in the middle of a run may follow: Enter after the check would
                // start the next run.
                enterNeeded = results.find("shown when the run is checked") != std::string::npos;
                return results.find("Right:") != std::string::npos;
            },
            std::chrono::milliseconds(kLimitMs));
        return results;
    }

    // The middle of the key practice's "Read:" field: the first white stretch at least 40
    // pixels high down the window's middle, while the field is still empty.
    Point emptyReadField(WindowId window) const {
        Point found{-1, -1};
        pollUntil(
            [&] {
                const Rect area = display_.geometry(window);
                const int x = area.x + area.width / 2;
                int whiteFrom = -1;
                for (int y = area.y; y < area.y + area.height; ++y) {
                    if (display_.pixel({x, y}) != Rgb{255, 255, 255}) {
                        whiteFrom = -1;
                    } else if (whiteFrom < 0) {
                        whiteFrom = y;
                    } else if (y - whiteFrom >= 40) {
                        found = {x, whiteFrom + 20};
                        return true;
                    }
                }
                return false;
            },
            seconds(10));
        return found;
    }

    // The text of the focused "Read:" field as a person copies it, without the word space that
    // a pause ends the text with.
    struct KeyedRun {
        std::string read;
        std::size_t lampChanges = 0;
        bool watchHeldUp = false;
    };

    // Keys the text on the space bar at 12 words per minute in a new copy's "Key practice"
    // window and reads back what the window read.
    KeyedRun keyByHand(const std::string& text) {
        const ProgramCopy& copy = startCopy();
        const WindowId window = copy.openPracticeWindow(ProgramCopy::kKeyPractice, "Key practice");
        person_.moveWindow(window, kBesideTheLamp);
        const Point field = emptyReadField(window);
        EXPECT_GE(field.x, 0) << "no empty \"Read:\" field found in the window";
        EXPECT_EQ(display_.focus(), window);
        const ScreenWatch& lamp = watch({copy.lampCentre()});
        // The lamp is dark when the watch first looks, before the first press.
        EXPECT_TRUE(pollUntil([&] { return !lamp.looks().empty(); }, seconds(10)));
        if (HasFailure()) {
            return {};
        }
        person_.keyRhythm("space", handKeyingMs(text, 100));
        person_.clickInto(window, field);
        KeyedRun run;
        // Whatever the keying, the window has read all of it once a word gap has passed.
        pollUntil([&] { return (run.read = readFieldText()) == text; }, seconds(5));
        run.lampChanges = lamp.edges(0, isYellow).size();
        // A dot lasts 100 ms: a watch held up longer may have missed one.
        run.watchHeldUp = lamp.longestPauseMs(0) >= 100;
        return run;
    }

    std::string readFieldText() const {
        std::string text = person_.copyWithKeys("ctrl+a ctrl+c");
        while (!text.empty() && text.back() == ' ') {
            text.pop_back();
        }
        return text;
    }
};

TEST_F(PracticeTest, CopyPracticeNamesTheOneCharacterTypedWrong) {
    // A busy machine may hold up a change of the lamp now and then, and the decoder says so
    // (outliers); a reading in doubt that differs elsewhere too is no fault of the program. The
    // learner then tries again, in a new copy, so that every attempt starts alike.
    const std::string mistakes = "(5 of 6 characters; 1 wrong, 0 missed, 0 extra)";
    const CopyRun run =
        test::againIfDisturbed([&] { return copyWithOneMistake(); },
                               [&](const CopyRun& r) {
                                   return (r.watchHeldUp || !r.read.outliers.empty()) &&
                                          r.results.find(mistakes) == std::string::npos;
                               },
                               test::kAttemptsAgain + 2);
    ASSERT_FALSE(HasFailure());
    ASSERT_THAT(run.read.text, MatchesRegex("[a-z]{3} [a-z]{3}"));
    EXPECT_THAT(run.results, HasSubstr(mistakes));
    EXPECT_THAT(run.results, HasSubstr(std::string("Taken for: ") + run.read.text[4] + " read as " +
                                       run.typed[4] + ": 1."));
}

TEST_F(PracticeTest, KeyPracticeReadsTheSpaceBarKeyedByHand) {
    // The key is pressed in real time: on a busy machine xdotool's own presses can come late
    // now and then, as a hand's would, and keying so disturbed is made again in a new copy. A
    // fault in the reading shows every time.
    const KeyedRun run = test::againIfDisturbed(
        [&] { return keyByHand("paris ok"); },
        [](const KeyedRun& r) {
            return r.read != "paris ok" ||
                   (r.watchHeldUp && r.lampChanges != 2u * markCount("paris ok"));
        });
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(run.read, "paris ok");
    // The lamp was lit while the key was held.
    EXPECT_EQ(run.lampChanges, 2u * markCount("paris ok"));
}

// What a learner has passed outlives the program: killed right after the check, the next start
// opens Copy practice at the next lesson and names the run kept, with its date.
TEST_F(PracticeTest, APassedLessonOutlivesAKillAndTheNextStartOpensAtTheNext) {
    QTemporaryDir data;
    int attempt = 0;
    std::string folder;
    const LessonRun run = test::againIfDisturbed(
        [&] {
            // Every attempt starts at lesson 1, with nothing kept.
            folder = data.filePath(QStringLiteral("attempt %1").arg(++attempt)).toStdString();
            return copyLessonOne(folder);
        },
        [&](const LessonRun& r) {
            return !r.read.outliers.empty() && r.results.find("Right: 100 %") == std::string::npos;
        });
    ASSERT_FALSE(HasFailure());
    ASSERT_THAT(run.read.text, MatchesRegex("[km]{5}( [km]{5}){9}"));
    ASSERT_THAT(run.results, HasSubstr("Lesson passed: the next run is Koch lesson 2"));
    run.copy->kill();

    const ProgramCopy& again = startCopy(folder);
    again.openPracticeWindow(ProgramCopy::kCopyPractice, "Copy practice");
    EXPECT_EQ(person_.copyWithKeys("alt+k ctrl+a ctrl+c"), "2");
    EXPECT_THAT(person_.copyWithKeys("alt+r ctrl+a ctrl+c"),
                MatchesRegex("The last run kept: 20[0-9]{2}-[0-9]{2}-[0-9]{2} [0-9:]{8}, Koch "
                             "lesson 1, copy, 100 % right of 50 characters\\."));
}

}  // namespace
}  // namespace blinkora::e2e
