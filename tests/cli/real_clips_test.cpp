// blinkora-read on camera recordings of real lamps (real_clips/, with their sources and
// licences in real_clips/README.md): what the whole reading path makes of the world's footage.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <numeric>
#include <ostream>
#include <string>
#include <vector>

namespace {

// What the command printed on standard output, and its exit status.
struct Printed {
    std::string out;
    int status = -1;
};

// Runs blinkora-read on a file of REAL_CLIPS_DIR with standard error discarded, and reads
// everything it prints through a pipe until end of file.
Printed readClip(const std::string& file) {
    const std::string command =
        std::string(BLINKORA_READ) + " '" + REAL_CLIPS_DIR + "/" + file + "' 2>/dev/null";
    Printed p;
    FILE* pipe = popen(command.c_str(), "r");
    // If the shell cannot be started, status stays -1 and out stays empty, so the test fails.
    if (pipe == nullptr) {
        return p;
    }
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        p.out.append(buffer, n);
    }
    // pclose gives the raw wait status, which is 0 only for exit status 0, so the test's
    // comparison with 0 still holds.
    p.status = pclose(pipe);
    return p;
}

// Levenshtein distance kept in one row: row[j] is the cost of turning a's first i characters into
// b's first j, and diagonal holds the previous row's row[j-1]. For "sos" against "so" it gives 1,
// one deletion.
std::size_t editDistance(const std::string& a, const std::string& b) {
    std::vector<std::size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), std::size_t{0});
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// Joins first, words repeated times, and last with spaces: repeated("a", "b c", 2, "d") gives "a b
// c b c d".
std::string repeated(const std::string& first, const std::string& words, int times,
                     const std::string& last) {
    std::string text = first;
    for (int i = 0; i < times; ++i) {
        text += " " + words;
    }
    return text + " " + last;
}

struct ClipCase {
    const char* name;
    const char* file;
    std::string truth;
    // Characters wrong (word spaces counted) that are in the recording itself.
    std::size_t wrongInRecording;
    friend void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }
};

class ReadsRealClip : public ::testing::TestWithParam<ClipCase> {};

TEST_P(ReadsRealClip, AsSent) {
    const Printed p = readClip(GetParam().file);
    EXPECT_EQ(p.status, 0);
    ASSERT_FALSE(p.out.empty());
    ASSERT_EQ(p.out.back(), '\n');
    // Drops the closing newline checked above.
    const std::string read = p.out.substr(0, p.out.size() - 1);
    // A recording without mistakes of its own must be read exactly; otherwise the edit distance
    // may reach the number of its mistakes.
    if (GetParam().wrongInRecording == 0) {
        EXPECT_EQ(read, GetParam().truth);
    } else {
        EXPECT_LE(editDistance(read, GetParam().truth), GetParam().wrongInRecording) << read;
    }
}

// The signal tower's truth begins with the end of a word and ends with the start of one, so it is
// built with repeated.
INSTANTIATE_TEST_SUITE_P(
    Clips, ReadsRealClip,
    ::testing::Values(
        ClipCase{"DeskLampFloodingTheScene", "rsna6ce-mov.mp4", "masato", 0},
        ClipCase{"PhoneTorchHandHeld", "clip2morse-sample_1_SOS_SOS.mov", "sos sos", 0},
        ClipCase{"PhoneTorchCrop", "clip2morse-sample_1_SOS_SOS_crop.mov", "sos sos", 0},
        ClipCase{"PhoneTorchCropThreeWords", "clip2morse-sample_2_HACK_THE_PLANET_crop.mov",
                 "hack the planet", 0},
        ClipCase{"SignalTowerDriftingOverElevenMinutes", "andrew-revelle-20181110-crop.mov",
                 repeated("ught", "what hath god wrought", 17, "wh"), 3}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
