/*
 * Builds WAV files in memory, little-endian byte by byte, and checks that readWav finds format and
 * data in the files it should accept and returns nothing for those it should reject.
 */
#include "platform/wav_reader.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace blinkora {
namespace {

// Low byte first: 22050 (0x5622) becomes the bytes 0x22, 0x56.
std::string u16(unsigned v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}
// The low half comes first, so the four bytes run from least to most significant.
std::string u32(unsigned v) {
    return u16(v & 0xFFFF) + u16(v >> 16);
}
// The size field counts the body only; an odd body gets one zero pad byte after it, so "abc" makes
// 4 + 4 + 3 + 1 = 12 bytes.
std::string chunk(const std::string& id, const std::string& body) {
    const std::string pad(body.size() % 2, '\0');
    return id + u32(static_cast<unsigned>(body.size())) + body + pad;
}
// align is the bytes per frame and the byte rate is rate * align: 2 channels of 16 bits at 44100
// Hz give 4 and 176400.
std::string fmt(unsigned format, unsigned channels, unsigned rate, unsigned bits) {
    const unsigned align = channels * bits / 8;
    return chunk("fmt ", u16(format) + u16(channels) + u32(rate) + u32(rate * align) + u16(align) +
                             u16(bits));
}
// The RIFF size counts "WAVE" as well as the chunks, hence the 4.
std::string riff(const std::string& chunks) {
    return "RIFF" + u32(static_cast<unsigned>(chunks.size() + 4)) + "WAVE" + chunks;
}

const std::string kPcm8 = fmt(1, 1, 22050, 8);

// The expected channels, rate, bits and data bytes for one file.
struct ReadCase {
    const char* name;
    std::string file;
    int channels, rate, bits;
    std::string data;
    // Names the row in test listings instead of dumping its bytes.
    friend void PrintTo(const ReadCase& row, std::ostream* out) { *out << row.name; }
};

class WavReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(WavReadTest, FindsFormatAndData) {
    const ReadCase& c = GetParam();
    const auto sound = readWav(c.file);
    ASSERT_TRUE(sound.has_value());
    EXPECT_EQ(sound->channels, c.channels);
    EXPECT_EQ(sound->sampleRate, c.rate);
    EXPECT_EQ(sound->bitsPerSample, c.bits);
    EXPECT_EQ(std::string(sound->data), c.data);
}

// LongerFormatChunk takes the 16-byte body of a built fmt chunk (substr(8) drops its id and size)
// and adds two zero bytes, making an 18-byte fmt chunk. DataCutShort declares 1000 data bytes
// outside riff(), so the RIFF size leaves them out, and only 3 follow. In PartialFrameDropped a
// frame is 2 channels of 2 bytes, so of 7 bytes only "abcd" forms whole frames.
INSTANTIATE_TEST_SUITE_P(
    Files, WavReadTest,
    ::testing::Values(
        ReadCase{"Canonical", riff(kPcm8 + chunk("data", "abc")), 1, 22050, 8, "abc"},
        // An odd-sized chunk before the data carries a pad byte that must be skipped.
        ReadCase{"OtherChunksFirst", riff(chunk("LIST", "xyz") + kPcm8 + chunk("data", "ab")), 1,
                 22050, 8, "ab"},
        ReadCase{"DataBeforeFormat", riff(chunk("data", "ab") + kPcm8), 1, 22050, 8, "ab"},
        ReadCase{
            "LongerFormatChunk",
            riff(chunk("fmt ", fmt(1, 2, 44100, 16).substr(8) + u16(0)) + chunk("data", "abcd")), 2,
            44100, 16, "abcd"},
        ReadCase{"DataCutShort", riff(kPcm8) + "data" + u32(1000) + "abc", 1, 22050, 8, "abc"},
        ReadCase{"PartialFrameDropped", riff(fmt(1, 2, 8000, 16) + chunk("data", "abcdefg")), 2,
                 8000, 16, "abcd"}),
    [](const ::testing::TestParamInfo<ReadCase>& row) { return std::string(row.param.name); });

struct RejectCase {
    const char* name;
    std::string file;
    // Names the row in test listings instead of dumping its bytes.
    friend void PrintTo(const RejectCase& row, std::ostream* out) { *out << row.name; }
};

class WavRejectTest : public ::testing::TestWithParam<RejectCase> {};

TEST_P(WavRejectTest, IsNotPlayable) {
    EXPECT_FALSE(readWav(GetParam().file).has_value());
}

// Each row breaks one thing: the RIFF or WAVE tag, a missing chunk, a 2-byte fmt body, format code
// 2, zero channels, zero rate, or 24 bits.
INSTANTIATE_TEST_SUITE_P(
    Files, WavRejectTest,
    ::testing::Values(
        RejectCase{"Empty", ""}, RejectCase{"NotRiff", "RIFX" + u32(4) + "WAVE"},
        RejectCase{"NotWave", "RIFF" + u32(4) + "AVI "},
        RejectCase{"NoFormat", riff(chunk("data", "ab"))}, RejectCase{"NoData", riff(kPcm8)},
        RejectCase{"FormatTooShort", riff(chunk("fmt ", u16(1)) + chunk("data", "a"))},
        RejectCase{"Compressed", riff(fmt(2, 1, 22050, 8) + chunk("data", "ab"))},
        RejectCase{"NoChannels", riff(fmt(1, 0, 22050, 8) + chunk("data", "ab"))},
        RejectCase{"ZeroRate", riff(fmt(1, 1, 0, 8) + chunk("data", "ab"))},
        RejectCase{"TwentyFourBit", riff(fmt(1, 1, 22050, 24) + chunk("data", "abc"))}),
    [](const ::testing::TestParamInfo<RejectCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace blinkora
