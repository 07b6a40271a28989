// Reads the same keying with the program's MorseReader and with libcw's adaptive receiver and
// prints, per condition, the share of characters each got wrong, then the time per light change.
// Arguments: recorded timings, each a text file of "# text: <what was sent>" then one
// "<1 lit | 0 dark> <ms>" line per steady state.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bench/libcw_reader.h"
#include "engine/reading/morse_reader.h"
#include "tests/support/keying_timings.h"

namespace blinkora::bench {
namespace {

using testing::characterErrors;
using testing::expectedReading;
using testing::KeyingPlan;
using testing::LightSpan;
using testing::programPlan;
using testing::TimingStyle;
using testing::usualPlan;

// Words of two to seven characters, mostly letters, with digits, punctuation and the
// program's own letters among them.
std::string practiceText(std::size_t length, std::uint32_t seed) {
    static const std::string letters = "abcdefghijklmnopqrstuvwxyz";
    static const std::string others = "0123456789.,?/=+-:'@()_\"$\xe5\xe6\xf1\xf6";
    std::mt19937 random(seed);
    std::string text;
    while (text.size() < length) {
        // Word lengths run from 2 + 0 to 2 + 5, that is 2 to 7. Each word is followed by a space,
        // so the text ends in a space and can run up to 8 characters past `length`.
        const std::size_t wordLength = 2 + random() % 6;
        for (std::size_t i = 0; i < wordLength; ++i) {
            // About one character in five is drawn from `others`.
            const std::string& from = random() % 5 == 0 ? others : letters;
            text.push_back(from[random() % from.size()]);
        }
        text.push_back(' ');
    }
    return text;
}

struct Condition {
    std::string name;
    KeyingPlan plan;
    // The speed libcw is told at the start; it adapts from there.
    int libcwStartWpm;
};

struct Result {
    // The number of characters in the expected reading, which is the denominator of both error
    // shares.
    std::size_t characters = 0;
    std::size_t oursWrong = 0;
    std::size_t libcwWrong = 0;
};

std::string readWithOurs(const std::vector<LightSpan>& spans) {
    testing::CollectedText read;
    MorseReader reader(read.sink());
    reader.idle(0);
    // Starts at 10'000 ms after idle(0), the same start time that readWithLibcw uses for its first
    // change.
    testing::feedReader(reader, spans, 10'000, 10);
    return read.text;
}

// libcw's one receiver keeps something of each text it read that spoils the next (after 1000
// characters at 5 wpm it misreads a following 10 wpm text almost entirely), so each text is read
// in a child process of its own.
std::string readWithLibcw(const std::vector<LightSpan>& spans, int startWpm) {
    int channel[2];
    if (pipe(channel) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    const pid_t child = fork();
    // Child: reads the spans and writes the whole text with a single write. It exits with 1 if
    // fewer bytes went out, and uses _exit so the parent's stdio buffers are not flushed twice.
    if (child == 0) {
        close(channel[0]);
        LibcwReader reader(startWpm);
        double now = 10'000;
        for (const LightSpan& span : spans) {
            reader.light(span.lit, now);
            now += span.durationMs;
        }
        reader.finish(now);
        const std::string& text = reader.text();
        const bool written =
            write(channel[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        _exit(written ? 0 : 1);
    }
    // The parent closes its write end, so read() returns 0 once the child exits and its end
    // closes.
    close(channel[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    close(channel[0]);
    // Reaps the child; its exit status is not looked at.
    waitpid(child, nullptr, 0);
    return text;
}

// Both readers are scored against expectedReading(text), not against the raw text.
Result readBoth(const std::string& text, const std::vector<LightSpan>& spans, int startWpm) {
    const std::string expected = expectedReading(text);
    return {expected.size(), characterErrors(readWithOurs(spans), expected),
            characterErrors(readWithLibcw(spans, startWpm), expected)};
}

double percent(std::size_t part, std::size_t whole) {
    // Returns 0 for an empty whole, such as a total that no condition added to.
    return whole == 0 ? 0 : 100.0 * static_cast<double>(part) / static_cast<double>(whole);
}

void printRow(const std::string& name, const Result& result) {
    std::printf("| %s | %zu | %.2f | %.2f |\n", name.c_str(), result.characters,
                percent(result.oursWrong, result.characters),
                percent(result.libcwWrong, result.characters));
}

int programWpm(int speed) {
    // Takes 2 * (710 / speed), with integer division, as the dot in ms and applies 1200 / dot. For
    // example, Speed 6 gives 710/6 = 118, so a 236 ms dot and 5 wpm; Speed 15 gives 47, so 94 ms
    // and 12 wpm; Speed 60 gives 11, so 22 ms and 54 wpm.
    return static_cast<int>(1200.0 / (2 * (710 / speed)));
}

std::vector<Condition> conditions() {
    std::vector<Condition> all;
    // Tags read " jitter 0 %", " jitter 10 %" and " jitter 25 %". Eight usual speeds and nine
    // program speeds at each of the three jitters make 51 conditions.
    for (const double jitter : {0.0, 0.1, 0.25}) {
        const std::string tag = " jitter " + std::to_string(static_cast<int>(jitter * 100)) + " %";
        for (const int wpm : {5, 10, 15, 20, 25, 30, 35, 40}) {
            all.push_back(
                {"usual " + std::to_string(wpm) + " wpm" + tag, usualPlan(wpm, jitter), wpm});
        }
        for (const int speed : {3, 6, 10, 15, 20, 30, 41, 50, 60}) {
            all.push_back(
                {"program Speed " + std::to_string(speed) + " Space " + std::to_string(speed) + tag,
                 programPlan(speed, speed, jitter), programWpm(speed)});
        }
    }
    // Three program cases whose Space differs from their Speed, all at 10 % jitter.
    for (const auto& [speed, space] : {std::pair{20, 8}, std::pair{10, 14}, std::pair{30, 60}}) {
        all.push_back({"program Speed " + std::to_string(speed) + " Space " +
                           std::to_string(space) + " jitter 10 %",
                       programPlan(speed, space, 0.1), programWpm(speed)});
    }
    for (const double jitter : {0.1, 0.25}) {
        const std::string tag = " jitter " + std::to_string(static_cast<int>(jitter * 100)) + " %";
        KeyingPlan steps = usualPlan(15, jitter);
        // Tempo is 1.0 for characters 0–149, 1.6 for 150–299, and so on alternately. The name's
        // 9.4 wpm is 15 / 1.6, so the factor scales durations.
        steps.tempo = [](std::size_t index) { return (index / 150) % 2 == 0 ? 1.0 : 1.6; };
        all.push_back({"usual 15 / 9.4 wpm, changing every 150 characters" + tag, steps, 15});
        KeyingPlan drift = usualPlan(20, jitter);
        // The factor swings between 0.6 and 1.4, with one full cycle every 2π·60, about 377
        // characters.
        drift.tempo = [](std::size_t index) {
            return 1.0 + 0.4 * std::sin(static_cast<double>(index) / 60.0);
        };
        all.push_back({"usual 20 wpm drifting +-40 %" + tag, drift, 20});
        KeyingPlan programSteps = programPlan(12, 12, jitter);
        // A factor of 0.6 shortens durations, hence "12 / 20": 12 / 0.6 = 20.
        programSteps.tempo = [](std::size_t index) { return (index / 150) % 2 == 0 ? 1.0 : 0.6; };
        all.push_back({"program Speed 12 / 20, changing every 150 characters" + tag, programSteps,
                       programWpm(12)});
    }
    return all;
}

bool readRecording(const char* path, std::string& text, std::vector<LightSpan>& spans) {
    std::ifstream in(path);
    std::string line;
    // The first line must begin with "# text: ", whose 8 characters are cut off to leave the text.
    if (!std::getline(in, line) || line.rfind("# text: ", 0) != 0) {
        return false;
    }
    text = line.substr(8);
    int lit = 0;
    double ms = 0;
    // Stops at end of file or at the first pair that does not parse. Any non-zero first number
    // counts as lit.
    while (in >> lit >> ms) {
        spans.push_back({lit != 0, ms});
    }
    return !spans.empty();
}

// Nanoseconds per light change of each reader over the same spans, measured one after the other.
void timeBoth(const std::vector<LightSpan>& spans) {
    using Clock = std::chrono::steady_clock;
    constexpr int kRounds = 200;
    const auto perChange = [&](Clock::duration elapsed) {
        // Total nanoseconds divided by rounds times changes, so the figure is per light change per
        // reading.
        return static_cast<double>(
                   std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count()) /
               (kRounds * static_cast<double>(spans.size()));
    };
    // Collects symbol codes and libcw text sizes so the readers' work cannot be optimised away; it
    // is printed as the checksum.
    std::size_t sink = 0;
    const auto oursStart = Clock::now();
    for (int round = 0; round < kRounds; ++round) {
        MorseReader reader([&sink](ReadSymbol symbol) { sink += symbol.code; });
        double now = 0;
        reader.idle(now);
        for (const LightSpan& span : spans) {
            reader.light(span.lit, now);
            now += span.durationMs;
        }
        reader.finish(now);
    }
    const auto oursElapsed = Clock::now() - oursStart;
    const auto libcwStart = Clock::now();
    for (int round = 0; round < kRounds; ++round) {
        // Each LibcwReader is destroyed at the end of its round, so only one exists at a time, as
        // libcw's single receiver requires. finish() moves the next reader's times past this
        // one's.
        LibcwReader reader(20);
        double now = 0;
        for (const LightSpan& span : spans) {
            reader.light(span.lit, now);
            now += span.durationMs;
        }
        reader.finish(now);
        sink += reader.text().size();
    }
    const auto libcwElapsed = Clock::now() - libcwStart;
    std::printf(
        "\nTime per light change (%zu changes x %d rounds, 20 wpm, jitter 25 %%): "
        "MorseReader %.1f ns, libcw %.1f ns (checksum %zu)\n",
        spans.size(), kRounds, perChange(oursElapsed), perChange(libcwElapsed), sink);
}

}  // namespace
}  // namespace blinkora::bench

int main(int argc, char** argv) {
    using namespace blinkora::bench;
    std::printf(
        "| Condition | characters | MorseReader %% wrong | libcw %% wrong |\n|---|---|---|---|\n");
    Result usualJittered;
    Result programJittered;
    // The same seed drives both the text and the plan's jitter, and it grows by one per condition,
    // so every condition gets a different text.
    std::uint32_t seed = 1;
    for (const Condition& condition : conditions()) {
        KeyingPlan plan = condition.plan;
        plan.seed = seed;
        const std::string text = practiceText(1000, seed++);
        const Result result =
            readBoth(text, blinkora::testing::keyingTimings(text, plan), condition.libcwStartWpm);
        printRow(condition.name, result);
        // Only the jitter 25 % conditions without a tempo change go into the two totals: the eight
        // usual and the nine program ones. The exact == works because the plan carries the literal
        // 0.25 that it was built with.
        if (plan.jitter == 0.25 && !plan.tempo) {
            Result& total = plan.style == TimingStyle::Usual ? usualJittered : programJittered;
            total.characters += result.characters;
            total.oursWrong += result.oursWrong;
            total.libcwWrong += result.libcwWrong;
        }
    }
    printRow("**all usual 5-40 wpm, jitter 25 %**", usualJittered);
    printRow("**all program Speed 3-60, jitter 25 %**", programJittered);
    for (int i = 1; i < argc; ++i) {
        std::string text;
        std::vector<LightSpan> spans;
        if (!readRecording(argv[i], text, spans)) {
            std::fprintf(stderr, "%s: not a recording\n", argv[i]);
            return 1;
        }
        // libcw is told the speed here too: that of the shortest mark, a dot.
        double shortestLitMs = 1e9;
        for (const LightSpan& span : spans) {
            // For example, a shortest lit span of 60 ms gives 1200 / 60 = 20 wpm.
            shortestLitMs = span.lit ? std::min(shortestLitMs, span.durationMs) : shortestLitMs;
        }
        printRow(std::string("recorded ") + argv[i],
                 readBoth(text, spans, static_cast<int>(1200 / shortestLitMs)));
    }
    KeyingPlan plan = usualPlan(20, 0.25);
    // A 2000-character text at 20 wpm with 25 % jitter; only its timing matters, not how well it
    // is read.
    timeBoth(blinkora::testing::keyingTimings(practiceText(2000, 99), plan));
    return 0;
}
