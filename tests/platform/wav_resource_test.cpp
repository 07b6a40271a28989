// The click and the icon as the program carries them: read back from the built resources.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <cstdint>

#include "audio_analysis.h"

namespace blinkora {
namespace {

QByteArray resource(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::uint32_t le(const QByteArray& bytes, int at, int width) {
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    }
    return value;
}

constexpr int kHeaderBytes = 44;
constexpr int kDataBytes = 3146;

TEST(ClickResource, HeaderIsCanonicalPcmMono22050Hz8Bit) {
    const QByteArray wav = resource(QStringLiteral(":/sounds/lyd.wav"));
    ASSERT_EQ(wav.size(), kHeaderBytes + kDataBytes);
    EXPECT_EQ(wav.mid(0, 4), "RIFF");
    EXPECT_EQ(le(wav, 4, 4), static_cast<std::uint32_t>(wav.size() - 8));
    EXPECT_EQ(wav.mid(8, 8), "WAVEfmt ");
    EXPECT_EQ(le(wav, 16, 4), 16u);     // fmt chunk size
    EXPECT_EQ(le(wav, 20, 2), 1u);      // PCM
    EXPECT_EQ(le(wav, 22, 2), 1u);      // channels
    EXPECT_EQ(le(wav, 24, 4), 22050u);  // samples per second
    EXPECT_EQ(le(wav, 28, 4), 22050u);  // bytes per second
    EXPECT_EQ(le(wav, 32, 2), 1u);      // block align
    EXPECT_EQ(le(wav, 34, 2), 8u);      // bits per sample
    EXPECT_EQ(wav.mid(36, 4), "data");
    EXPECT_EQ(le(wav, 40, 4), static_cast<std::uint32_t>(kDataBytes));
}

TEST(ClickResource, IsADoubleClickOnSilence) {
    const QByteArray wav = resource(QStringLiteral(":/sounds/lyd.wav"));
    ASSERT_EQ(wav.size(), kHeaderBytes + kDataBytes);
    std::vector<int> deviation;
    for (int i = kHeaderBytes; i < wav.size(); ++i) {
        deviation.push_back(static_cast<std::uint8_t>(wav[i]) - 128);
    }
    // Every sample that is not exactly silence belongs to one of the clicks.
    const auto clicks = test::findBursts(deviation, 22050, 0, 1.0);
    ASSERT_EQ(clicks.size(), 2u);
    const double expectedStartMs[] = {19.0, 101.0};
    for (std::size_t i = 0; i < clicks.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(clicks[i].startMs, expectedStartMs[i], 1.0);
        EXPECT_NEAR(clicks[i].endMs - clicks[i].startMs, 4.0, 1.0);
        EXPECT_NEAR(clicks[i].peak, 25, 3);
    }
}

TEST(IconResource, IsALitLampOnNavyIn32By32) {
    QImage icon;
    ASSERT_TRUE(icon.loadFromData(resource(QStringLiteral(":/icons/blinkora.png")), "PNG"));
    EXPECT_EQ(icon.size(), QSize(32, 32));
    EXPECT_EQ(icon.pixelColor(16, 16), QColor(255, 255, 0));
    EXPECT_EQ(icon.pixelColor(4, 10), QColor(0, 0, 128));
    EXPECT_EQ(icon.pixelColor(0, 0).alpha(), 0);  // rounded corner
}

}  // namespace
}  // namespace blinkora
