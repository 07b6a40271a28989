// The control panel's "Random" field with every kind of text: "Fill in" draws its groups from
// whatever the field holds, and the text then plays to its end.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <set>
#include <string>

#include "tests/windows/panel/form2_fixture.h"

namespace blinkora {
namespace {

struct FillRow {
    const char* name;
    friend void PrintTo(const FillRow& row, std::ostream* out) { *out << row.name; }
    QString field;
    std::set<char> codes;  // the codes the groups are drawn from, as the sequencer reads them
};

class FillField : public testing::PanelFixture, public ::testing::WithParamInterface<FillRow> {
protected:
    FillField() {
        form2.setSeedSource([] { return 20240612u; });
    }
};

TEST_P(FillField, FillsFiveHundredGroupsFromTheFieldAndPlays) {
    const FillRow& row = GetParam();
    form2.Edit3->setText(row.field);
    form2.Button4Click();
    const std::string text = playedText();
    ASSERT_EQ(text.size(), 3000u);
    std::set<char> drawn;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i % 6 == 5) {
            ASSERT_EQ(text[i], ' ') << "position " << i;
        } else {
            drawn.insert(text[i]);
        }
    }
    EXPECT_EQ(drawn, row.codes);

    // Speed 99 and Space 99 keep the simulated playback of 3000 characters short.
    setSpeedFields(QStringLiteral("99"), QStringLiteral("99"));
    form2.Button1Click();
    EXPECT_TRUE(clock.runUntilIdle(24 * 3600 * 1000));
    EXPECT_EQ(session.state().charPos, 3001);
    EXPECT_TRUE(errorBoxes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FillField,
    ::testing::Values(FillRow{"OneCharacter", QStringLiteral(u"\u00e9"), {'\xE9'}},
                      FillRow{"Blanks", QStringLiteral("  "), {' '}},
                      FillRow{"Capitals", QStringLiteral("AB"), {'A', 'B'}},
                      FillRow{"OutsideTheCodePage", QStringLiteral(u"\u03a9"), {'?'}},
                      FillRow{"OutsideTheBasicPlane", QStringLiteral(u"\U0001F600"), {'?'}},
                      FillRow{"LongField", QStringLiteral("km").repeated(16383), {'k', 'm'}}),
    [](const auto& test) { return std::string(test.param.name); });

using FillIn = testing::PanelFixture;

TEST_F(FillIn, WithAnEmptyFieldLeavesTheTextEmpty) {
    type(QStringLiteral("old"));
    form2.Edit3->clear();
    form2.Button4Click();
    EXPECT_TRUE(playedText().empty());
    EXPECT_TRUE(errorBoxes.empty());
}

}  // namespace
}  // namespace blinkora
