// The lamp as the outputs and the sequencer drive it through the real lamp window: lit and
// dark looks, screen mode, the letter display and a whole playback on simulated time.

#include <gtest/gtest.h>

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "tests/windows/lamp/form1_lamp_pixels.h"
#include "tests/windows/program_fixture.h"
#include "windows/lamp/lamp_shape.h"
#include "windows/panel/panel_memo.h"

namespace blinkora::testing {
namespace {

// PrintTo makes gtest print a row by its colour name instead of its raw bytes.
struct LitCase {
    const char* colourName;
    LampColour colour;
    Rgb rgb;
    friend void PrintTo(const LitCase& row, std::ostream* out) { *out << row.colourName; }
};

// The fixture's program and windows are combined with a lamp colour parameter.
class LampColourTest : public ProgramFixture, public ::testing::WithParamInterface<LitCase> {};

TEST_P(LampColourTest, LampOnLightsTheWholeLampAndLampOffDarkensIt) {
    // The colour is set before lampOn, because that call reads it when it paints.
    session.signal().lampColour = GetParam().colour;
    const QColor navy = qcolor(kNavy);

    session.lampOn();
    QImage image = clientImage(form1);
    // When lit, the interior column is the pure colour, the outline stays black, and the corners
    // and background stay navy: only the circle changes.
    EXPECT_TRUE(allAre(lampInteriorColumn(image), qcolor(GetParam().rgb)));
    EXPECT_TRUE(allAre(lampOutlinePoints(image), Qt::black));
    EXPECT_TRUE(allAre(lampCorners(image), navy));
    EXPECT_EQ(form1.background(), kNavy);

    // When dark, the interior goes back to black hatch lines on navy.
    session.lampOff();
    image = clientImage(form1);
    EXPECT_TRUE(isHatched(lampInteriorColumn(image), navy));
    EXPECT_TRUE(allAre(lampOutlinePoints(image), Qt::black));
}

// The RGB value given in each row is the exact pixel expected at the lamp's interior.
INSTANTIATE_TEST_SUITE_P(Colours, LampColourTest,
                         ::testing::Values(LitCase{"Yellow", LampColour::Yellow, {255, 255, 0}},
                                           LitCase{"White", LampColour::White, {255, 255, 255}},
                                           LitCase{"Red", LampColour::Red, {255, 0, 0}},
                                           LitCase{"Lime", LampColour::Lime, {0, 255, 0}}),
                         [](const auto& row) { return std::string(row.param.colourName); });

// With screen mode on, the lamp shape is hidden and the whole client area takes the lamp colour.
// lampOff returns it to the background that was set before, which is black here.
TEST_F(ProgramFixture, ScreenModeFlashesTheWholeWindow) {
    session.signal().screenMode = true;
    form1.Shape1->hide();
    form1.setBackground(kBlack);
    session.signal().lampColour = LampColour::Red;

    session.lampOn();
    QImage image = clientImage(form1);
    EXPECT_EQ(form1.background(), (Rgb{255, 0, 0}));
    EXPECT_EQ(image.pixelColor(400, 300), QColor(255, 0, 0));
    // With the shape hidden, the outline points show the flash colour, which proves no lamp was
    // drawn.
    EXPECT_TRUE(allAre(lampOutlinePoints(image), QColor(255, 0, 0)));  // no lamp drawn

    session.lampOff();
    image = clientImage(form1);
    EXPECT_EQ(image.pixelColor(400, 300), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(kLampCentreX, kLampCentreY), QColor(Qt::black));
}

// Counts Paint events on whatever it watches. It returns false, so painting still takes place.
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
    int paints = 0;
};

// A lamp change that waited for the event loop would appear only after a blocking speech or
// word pause, or not at all before the next change.
TEST_F(ProgramFixture, LampChangesArePaintedBeforeTheCallReturns) {
    // The window must be exposed, or no paint can happen at all.
    form1.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form1));
    PaintCounter lamp;
    PaintCounter client;
    form1.Shape1->installEventFilter(&lamp);
    form1.centralWidget()->installEventFilter(&client);

    // No event loop runs between the call and the check, so at least one paint means the repaint
    // happened inside lampOn itself.
    session.lampOn();
    EXPECT_GE(lamp.paints, 1);
    // In screen mode the change is painted on the client widget rather than on the lamp shape.
    session.signal().screenMode = true;
    session.lampOff();
    EXPECT_GE(client.paints, 1);
}

struct LetterCase {
    const char* name;
    std::uint8_t code;
    const char16_t* caption;
    friend void PrintTo(const LetterCase& row, std::ostream* out) { *out << row.name; }
};

class LetterDisplayTest : public ProgramFixture,
                          public ::testing::WithParamInterface<LetterCase> {};

// showLetter takes a single byte code and sets Label1's text to its character.
TEST_P(LetterDisplayTest, ShowsTheCharacterOfTheCode) {
    form1.showLetter(GetParam().code);
    EXPECT_EQ(form1.Label1->text(), QString::fromUtf16(GetParam().caption));
}

// The high bytes map as in Windows-1252 (0xE6 to æ, 0x80 to €). Codes 0, 13 and 10 give an empty
// caption rather than a control character.
INSTANTIATE_TEST_SUITE_P(
    Codes, LetterDisplayTest,
    ::testing::Values(LetterCase{"letter", 'a', u"a"}, LetterCase{"ae", 0xE6, u"\u00e6"},
                      LetterCase{"euro", 0x80, u"\u20ac"}, LetterCase{"space", ' ', u" "},
                      LetterCase{"endOfText", 0, u""}, LetterCase{"carriageReturn", 13, u""},
                      LetterCase{"lineFeed", 10, u""}),
    [](const auto& row) { return std::string(row.param.name); });

// The background is turned black after the lamp is lit, yet the label's corner stays navy. This
// shows the label paints its own box, and no yellow from the lit lamp shows through it.
TEST_F(ProgramFixture, LetterSitsOnItsOwnNavyBoxOverTheLamp) {
    form1.Label1->show();
    form1.showLetter('W');
    session.lampOn();
    form1.setBackground(kBlack);

    // The assertion below ensures the label really overlaps the lamp, so the pixel loop checks
    // something.
    const QRect overlap = form1.Label1->geometry().intersected(form1.Shape1->geometry());
    ASSERT_FALSE(overlap.isEmpty());
    const QImage image = clientImage(form1);
    for (int x = overlap.left(); x <= overlap.right(); ++x) {
        for (int y = overlap.top(); y <= overlap.bottom(); ++y) {
            ASSERT_NE(image.pixelColor(x, y), QColor(255, 255, 0)) << x << "," << y;
        }
    }
    const QPoint boxCorner = form1.Label1->geometry().topLeft();
    EXPECT_EQ(image.pixelColor(boxCorner), qcolor(kNavy));
    EXPECT_EQ(image.pixelColor(400, 300), QColor(Qt::black));
}

// The letter e at Speed 6 and Space 6: unit 118 ms, character step 266 ms; one dot lit from
// 384 ms to 620 ms after Start, then nothing more.
TEST_F(ProgramFixture, PlaybackOnSimulatedTimeFlashesTheLampInTheWindow) {
    form2.Memo1->replaceText(QStringLiteral("e"));
    form2.Edit1->setText(QStringLiteral("6"));
    form2.Edit2->setText(QStringLiteral("6"));
    form2.Button1Click();
    const QColor yellow(255, 255, 0);
    const QColor navy = qcolor(kNavy);

    // At 383 ms the lamp is still dark, while the letter is already shown ahead of its marks.
    clock.advance(383);
    EXPECT_TRUE(isHatched(lampInteriorColumn(clientImage(form1)), navy));
    EXPECT_EQ(form1.Label1->text(), QStringLiteral("e"));
    // The lamp lights exactly at 384 ms and stays lit through 619 ms, 235 ms later.
    clock.advance(1);
    EXPECT_TRUE(allAre(lampInteriorColumn(clientImage(form1)), yellow));
    clock.advance(235);
    EXPECT_TRUE(allAre(lampInteriorColumn(clientImage(form1)), yellow));
    // At 620 ms it is dark again, so the dot was lit for 620 − 384 = 236 ms.
    clock.advance(1);
    EXPECT_TRUE(isHatched(lampInteriorColumn(clientImage(form1)), navy));

    // runUntilIdle gets a 10 000 ms cap and must report that every pending timer has run out.
    // Afterwards all three timers must be stopped, with no error box shown.
    EXPECT_TRUE(clock.runUntilIdle(10'000));
    EXPECT_FALSE(session.pa().enabled() || session.av().enabled() || session.kjore().enabled());
    EXPECT_TRUE(isHatched(lampInteriorColumn(clientImage(form1)), navy));
    EXPECT_TRUE(errorBoxes.empty());
}

}  // namespace
}  // namespace blinkora::testing
