// The "Random" menu and "Fill in": the shape of every fill, the characters each generator may
// give, and a fill's effect on playback.

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <ostream>
#include <set>

#include "tests/windows/panel/form2_fixture.h"

namespace blinkora::testing {
namespace {

// Every character the fill holds at its group positions (all but every sixth).
std::set<char> groupCharacters(const std::string& text) {
    // In a fill, indices 5, 11, 17 and so on hold the blanks between groups, and every other index
    // holds a group character.
    std::set<char> found;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i % 6 != 5) {
            found.insert(text[i]);
        }
    }
    return found;
}

// Inclusive range. The bounds go through unsigned char and the loop counts in int, so ranges
// reaching above 0x7F, such as å at 0xE5, are ordered correctly and the loop ends even at 0xFF.
std::set<char> range(char first, char last) {
    std::set<char> codes;
    for (int c = static_cast<unsigned char>(first); c <= static_cast<unsigned char>(last); ++c) {
        codes.insert(static_cast<char>(c));
    }
    return codes;
}

std::set<char> unite(std::initializer_list<std::set<char>> sets) {
    std::set<char> all;
    for (const auto& s : sets) {
        all.insert(s.begin(), s.end());
    }
    return all;
}

const std::set<char> kNordic = {'\xE5', '\xE6', '\xF8'};  // å æ ø

struct GeneratorCase {
    const char* name;
    // A pointer to one of TForm2's menu-action members, applied to the fixture's panel in the
    // test.
    QAction* TForm2::*item;
    const char* caption;
    // The test compares sets exactly, so no extra character may appear either.
    std::set<char> allowed;  // each of them occurs in a fill of 2500 draws
};

void PrintTo(const GeneratorCase& row, std::ostream* out) {
    *out << row.name;
}

// A fixed seed makes every run draw the same 2500 characters, so the check that every allowed
// character occurs gives the same answer each time.
class Generator : public PanelFixture, public ::testing::WithParamInterface<GeneratorCase> {
protected:
    Generator() {
        form2.setSeedSource([] { return 20240611u; });
    }
};

// 500 groups of five characters plus a blank make 3000 codes, with a blank at every sixth index
// including the last. The group characters must match the row's set exactly.
TEST_P(Generator, FillsFiveHundredGroupsOfFiveFromItsOwnSet) {
    const GeneratorCase& row = GetParam();
    QAction* item = form2.*row.item;
    EXPECT_EQ(item->text(), QString::fromUtf8(row.caption));
    item->trigger();

    const std::string text = playedText();
    ASSERT_EQ(text.size(), 3000u);
    for (std::size_t i = 5; i < text.size(); i += 6) {
        ASSERT_EQ(text[i], ' ') << "position " << i;
    }
    EXPECT_EQ(groupCharacters(text), row.allowed);
    EXPECT_TRUE(form2.Button1->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    RandomMenu, Generator,
    ::testing::Values(GeneratorCase{"CharAZ", &TForm2::AZ1, "Char A-Z", range('a', 'z')},
                      GeneratorCase{"CharAA", &TForm2::N51, "Char A-A",
                                    unite({range('a', 'z'), kNordic})},
                      GeneratorCase{"Numbers", &TForm2::N5blocks191, "Numbers", range('0', '9')},
                      // Codes 43 to 89 lower-cased: Z (90) is never drawn, so z never appears.
                      GeneratorCase{"MixOfAll", &TForm2::N1, "Mix of all",
                                    unite({range('+', '@'), range('a', 'y')})},
                      // 43 to 90, å and æ, lower-cased; never ø.
                      GeneratorCase{"MixOfAllAoa", &TForm2::Mix1, "Mix of all + aoa",
                                    unite({range('+', '@'), range('a', 'z'), {'\xE5', '\xE6'}})},
                      GeneratorCase{"CharAZNumbers", &TForm2::CharAZNumbers1, "Char A-Z + Numbers",
                                    unite({range('0', '9'), range('a', 'z')})}),
    RowName());

using Fill = PanelFixture;

// From the comment's draws, 'a' plus 0, 0, 22 and 5 gives "aawf".
TEST_F(Fill, UsesTheGeneratorSeededFromTheSeedSource) {
    // Seed 0 gives the seeds 1, 134775814, 3698175007 and 870078620: r(26) = 0, 0, 22, 5.
    form2.setSeedSource([] { return 0u; });
    form2.AZ1Click();
    EXPECT_EQ(form2.Memo1->text().left(4), QStringLiteral("aawf"));
}

// Fill in draws only from Edit3's characters and keeps their case, so 'B' stays a capital. The
// fill still ends with a blank.
TEST_F(Fill, FillInDrawsOnlyTheFieldsCharactersKeepingCapitals) {
    form2.Edit3->setText(QStringLiteral("aB"));
    form2.Button4->click();
    const std::string text = playedText();
    ASSERT_EQ(text.size(), 3000u);
    EXPECT_EQ(groupCharacters(text), (std::set<char>{'a', 'B'}));
    EXPECT_EQ(text.back(), ' ');
}

// With an empty field the text is only cleared, and Start keeps its state.
TEST_F(Fill, FillInWithAnEmptyFieldOnlyClearsTheText) {
    type(QStringLiteral("abc"));
    form2.Button4Click();
    EXPECT_EQ(form2.textLength(), 0);
    EXPECT_TRUE(form2.Button1->isEnabled());
}

// The fill arms the auto-start. After 1000 ms playback begins, and 266 ms later the first code
// taken is the fill's first code, so playback starts at the beginning of the new text.
TEST_F(Fill, WithAutoPlayTheFilledTextStartsOneSecondLaterFromItsFirstCharacter) {
    setAutoPlay(true);
    form2.N5blocks191Click();
    clock.advance(999);
    EXPECT_FALSE(session.kjore().enabled());
    clock.advance(1);
    EXPECT_TRUE(session.kjore().enabled());
    clock.advance(266);
    EXPECT_EQ(session.state().charPos, 1);
    EXPECT_EQ(session.state().currentCode, static_cast<std::uint8_t>(playedText()[0]));
}

// Without auto-play a fill mid-playback leaves the position at 2 and playback running. Any of pa,
// av or kjore may be the active timer depending on the phase. Start becomes enabled while the
// fields stay locked.
TEST_F(Fill, DuringPlaybackWithoutAutoPlayTheSequencerGoesOnWhereItWas) {
    type(QStringLiteral("eeeeeeee"));
    form2.Button1Click();
    clock.advance(266 + 738);
    ASSERT_EQ(session.state().charPos, 2);
    form2.AZ1Click();
    EXPECT_EQ(session.state().charPos, 2);
    EXPECT_TRUE(session.pa().enabled() || session.av().enabled() || session.kjore().enabled());
    EXPECT_TRUE(form2.Button1->isEnabled());
    EXPECT_TRUE(fieldLocked(form2.Edit1));
}

}  // namespace
}  // namespace blinkora::testing
