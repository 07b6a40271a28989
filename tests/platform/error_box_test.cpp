// The error box as a user sees it; the other tests replace it to read what it would show.
#include "platform/error_box.h"

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPushButton>
#include <chrono>

#include "platform/speechd_speech.h"

namespace blinkora {
namespace {

TEST(ErrorBox, StopIconCaptionTextAndOneOkButton) {
    const auto box = makeErrorBox(QStringLiteral("Blinkora"), QStringLiteral("'x' is bad"));
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Blinkora"));
    EXPECT_EQ(box->text(), QStringLiteral("'x' is bad"));
    EXPECT_EQ(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_EQ(box->textFormat(), Qt::AutoText);
}

// The program speaks with the default time-out; the service tests shorten it.
TEST(SpeechTimeout, ShippedTimeOutIsTenSeconds) {
    EXPECT_EQ(SpeechdSpeech().timeout(), std::chrono::seconds(10));
}

}  // namespace
}  // namespace blinkora
