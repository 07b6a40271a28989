// The control panel's Speed and Space fields with every kind of text, typed or pasted: each
// Start either sets the unit and the character interval from it or shows the conversion error,
// and playback then never blocks (a word pause reads Space again).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <string>
#include <tuple>

#include "tests/network/qt_printers.h"
#include "tests/windows/panel/form2_fixture.h"

namespace blinkora {
namespace {

// Which panel field a row's text goes into: Speed is form2.Edit1, Space is form2.Edit2.
enum class TimingField { Speed, Space };

// One text to try; name comes first so that PrintTo and the generated test names can show it, and
// value is read only when message is null.
struct SpeedRow {
    const char* name;
    friend void PrintTo(const SpeedRow& row, std::ostream* out) { *out << row.name; }
    QString typed;
    QString kept;         // what the two-character field holds afterwards
    const char* message;  // the error box's text; null: the field is read as `value`
    int value;
};

// Value of every failing row; the test reads value only on the success branch, so this zero is
// never divided by.
constexpr int kBad = 0;

// Each instance gets one (row, field) pair from the Combine at the end of the file; the helpers
// below pick the two apart.
class SpeedField : public testing::PanelFixture,
                   public ::testing::WithParamInterface<std::tuple<SpeedRow, TimingField>> {
protected:
    const SpeedRow& speedRow() const { return std::get<0>(GetParam()); }
    QLineEdit* field() const {
        return std::get<1>(GetParam()) == TimingField::Speed ? form2.Edit1 : form2.Edit2;
    }
};

// "e e": the word pause between the letters reads Space once more.
TEST_P(SpeedField, StartReadsItOrReportsItAndPlaybackNeverBlocks) {
    const SpeedRow& row = speedRow();
    // Comparing the pointer tells which field is under test, and so which timing formula below
    // applies.
    const bool speed = field() == form2.Edit1;
    type(QStringLiteral("e e"));
    // Clearing first makes kept reflect only the inserted text after the field has cut it, e.g.
    // "99999999999" leaves "99" and "-2147483649" leaves "-2".
    field()->clear();
    field()->insert(row.typed);  // as typing or pasting does
    EXPECT_EQ(field()->text(), row.kept);

    form2.Button1Click();
    // A good Speed sets the unit to 710 / value and leaves the interval at 266; a good Space
    // leaves the unit at 118 and sets the interval to 1600 / value, both by integer division, e.g.
    // "12" as Speed gives 59 ms and "$F" as Space gives 1600 / 15 = 106 ms.
    if (row.message == nullptr) {
        EXPECT_TRUE(errorBoxes.empty());
        EXPECT_EQ(session.state().unitMs, speed ? 710 / row.value : 118);
        EXPECT_EQ(session.kjore().interval(), speed ? 266 : 1600 / row.value);
    } else {
        ASSERT_EQ(errorBoxes.size(), 1u);
        EXPECT_EQ(errorBoxes[0].text, QString::fromUtf8(row.message));
        EXPECT_EQ(session.state().unitMs, speed ? 50 : 118);
        EXPECT_EQ(session.kjore().interval(), 50);
        EXPECT_TRUE(session.kjore().enabled());
    }

    // The 60000 ms bound turns a hang into a failed expectation rather than a test that never
    // returns.
    EXPECT_TRUE(clock.runUntilIdle(60000)) << "playback did not end";
    // Only a bad Space is read again at the word pause; a bad Speed gives just Start's error, and
    // a good row gives none.
    if (row.message != nullptr && !speed) {
        // The word pause raised the same error and ended playback at the space.
        ASSERT_EQ(errorBoxes.size(), 2u);
        EXPECT_EQ(errorBoxes[1].text, errorBoxes[0].text);
        // Position 2 is the space itself, where the second error stopped playback.
        EXPECT_EQ(session.state().charPos, 2);
    } else {
        EXPECT_EQ(errorBoxes.size(), row.message == nullptr ? 0u : 1u);
        // 4 is one past the third character, so all of "e e" was played.
        EXPECT_EQ(session.state().charPos, 4);
    }
}

// For texts the field keeps whole, so kept equals typed; value stays kBad because it is never
// read.
SpeedRow bad(const char* name, const QString& typed, const char* message) {
    return {name, typed, typed, message, kBad};
}

// For texts Start accepts; kept may be shorter than typed where the field cuts the text.
SpeedRow good(const char* name, const QString& typed, const QString& kept, int value) {
    return {name, typed, kept, nullptr, value};
}

// The negative overflow row is spelled out because its kept text differs from typed, and its
// message quotes "-2", what the field kept. Blanks count by position: " 7" is accepted and "6 " is
// not; $, x and X mark hex digits.
const SpeedRow kSpeedRows[] = {
    bad("Empty", QString(), "'' is not a valid integer value."),
    bad("Blank", QStringLiteral(" "), "' ' is not a valid integer value."),
    bad("TrailingBlank", QStringLiteral("6 "), "'6 ' is not a valid integer value."),
    bad("Letter", QStringLiteral("a"), "'a' is not a valid integer value."),
    bad("DoubleMinus", QStringLiteral("--"), "'--' is not a valid integer value."),
    bad("DollarOnly", QStringLiteral("$"), "'$' is not a valid integer value."),
    bad("XOnly", QStringLiteral("x"), "'x' is not a valid integer value."),
    bad("ZeroXOnly", QStringLiteral("0x"), "'0x' is not a valid integer value."),
    bad("NoHexDigit", QStringLiteral("$G"), "'$G' is not a valid integer value."),
    bad("ArabicIndicDigit", QStringLiteral(u"\u0663"), "'\u0663' is not a valid integer value."),
    bad("FullWidthDigit", QStringLiteral(u"\uff16"), "'\uff16' is not a valid integer value."),
    bad("Zero", QStringLiteral("0"), "Division by zero."),
    bad("MinusZero", QStringLiteral("-0"), "Division by zero."),
    bad("HexZero", QStringLiteral("$0"), "Division by zero."),
    bad("MinusOne", QStringLiteral("-1"), "'-1' is not a positive number."),
    bad("MinusNine", QStringLiteral("-9"), "'-9' is not a positive number."),
    {"NegativeOverflowKeepsTwoCharacters", QStringLiteral("-2147483649"), QStringLiteral("-2"),
     "'-2' is not a positive number.", kBad},
    good("One", QStringLiteral("1"), QStringLiteral("1"), 1),
    good("TwoDigits", QStringLiteral("12"), QStringLiteral("12"), 12),
    good("Largest", QStringLiteral("99"), QStringLiteral("99"), 99),
    good("LeadingBlank", QStringLiteral(" 7"), QStringLiteral(" 7"), 7),
    good("PlusSign", QStringLiteral("+6"), QStringLiteral("+6"), 6),
    good("LeadingZero", QStringLiteral("07"), QStringLiteral("07"), 7),
    good("DollarHex", QStringLiteral("$F"), QStringLiteral("$F"), 15),
    good("XHex", QStringLiteral("x9"), QStringLiteral("x9"), 9),
    good("CapitalXHex", QStringLiteral("XA"), QStringLiteral("XA"), 10),
    good("OverflowKeepsTwoDigits", QStringLiteral("99999999999"), QStringLiteral("99"), 99),
    good("LongHexKeepsTwoCharacters", QStringLiteral("$FFFFFFFF"), QStringLiteral("$F"), 15),
};

// 28 rows times two fields gives 56 tests, named from the row and the field, e.g. Zero_Speed.
INSTANTIATE_TEST_SUITE_P(Texts, SpeedField,
                         ::testing::Combine(::testing::ValuesIn(kSpeedRows),
                                            ::testing::Values(TimingField::Speed,
                                                              TimingField::Space)),
                         [](const auto& test) {
                             return std::string(std::get<0>(test.param).name) +
                                    (std::get<1>(test.param) == TimingField::Speed ? "_Speed"
                                                                                   : "_Space");
                         });

// The auto-start reads the fields as Start does, one second after a change of the text.
using AutoStart = testing::PanelFixture;

// The bad Speed surfaces only when the one-second delay after typing runs out; no second box
// follows, and charPos 2 is one past the single e.
TEST_F(AutoStart, WithABadSpeedReportsItOnceAndGoesOn) {
    setAutoPlay(true);
    form2.Edit1->setText(QStringLiteral("a"));
    type(QStringLiteral("e"));
    clock.advance(1000);
    ASSERT_EQ(errorBoxes.size(), 1u);
    EXPECT_EQ(errorBoxes[0].text, QStringLiteral("'a' is not a valid integer value."));
    EXPECT_TRUE(clock.runUntilIdle(60000));
    EXPECT_EQ(errorBoxes.size(), 1u);
    EXPECT_EQ(session.state().charPos, 2);
}

}  // namespace
}  // namespace blinkora
