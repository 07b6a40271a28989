// The lamp's size and colour, screen mode, "Black " and "Show letter" as the lamp window shows
// them.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <ostream>

#include "tests/windows/panel/form2_fixture.h"
#include "windows/lamp/lamp_shape.h"

namespace blinkora::testing {
namespace {

using LampOptions = PanelFixture;

// One size row: the test's name, a pointer to the TForm2 member that holds the size's radio
// button, and the side in pixels the square lamp should get.
struct SizeCase {
    const char* name;
    QRadioButton* TForm2::*button;
    int size;
};

// gtest prints a parameter through PrintTo in its messages; printing only the name keeps the raw
// pointer-to-member out of them.
void PrintTo(const SizeCase& row, std::ostream* out) {
    *out << row.name;
}

class SizeChoice : public PanelFixture, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(SizeChoice, ResizesTheLampAtItsCornerOnNavyAndEndsScreenMode) {
    const SizeCase& row = GetParam();
    // Screen hides the lamp, paints the window black and sets screenMode, as the Screen test below
    // checks, so each expectation after the size choice proves that the choice undid one of these.
    form2.RadioButton4->setChecked(true);  // Screen first, so that every effect shows
    (form2.*row.button)->setChecked(true);

    // The lamp's top-left stays at (34, 26) for every size and only the side follows the row, so
    // Medium1 expects QRect(34, 26, 250, 250).
    EXPECT_EQ(lampShape()->geometry(), QRect(34, 26, row.size, row.size));
    EXPECT_FALSE(lampShape()->isHidden());
    EXPECT_EQ(form1.background(), kNavy);
    EXPECT_FALSE(session.signal().screenMode);
    // Checking a size button unchecks Screen, so the sizes and Screen act as one exclusive set.
    EXPECT_FALSE(form2.RadioButton4->isChecked());
}

// RowName names each instance after its row, so a failure is reported under Micro, XL and so on
// rather than an index.
INSTANTIATE_TEST_SUITE_P(Sizes, SizeChoice,
                         ::testing::Values(SizeCase{"Micro", &TForm2::RadioButton5, 10},
                                           SizeCase{"Smal1", &TForm2::RadioButton11, 32},
                                           SizeCase{"Smal2", &TForm2::RadioButton12, 100},
                                           SizeCase{"Medium1", &TForm2::RadioButton3, 250},
                                           SizeCase{"Medium2", &TForm2::RadioButton1, 500},
                                           SizeCase{"Large", &TForm2::RadioButton2, 1000},
                                           SizeCase{"XL", &TForm2::RadioButton6, 2000}),
                         RowName());

TEST_F(LampOptions, ScreenHidesTheLampAndBlackensTheWindow) {
    form2.RadioButton4->setChecked(true);
    EXPECT_TRUE(lampShape()->isHidden());
    EXPECT_EQ(form1.background(), kBlack);
    EXPECT_TRUE(session.signal().screenMode);
}

// A radio button that is already checked emits no toggle on setChecked(true), so the black set by
// hand between the two calls must survive.
TEST_F(LampOptions, ChoosingTheChosenSizeAgainDoesNothing) {
    form2.RadioButton2->setChecked(true);
    form1.setBackground(kBlack);
    form2.RadioButton2->setChecked(true);
    EXPECT_EQ(form1.background(), kBlack);
}

// Black acts on the background only: a later size choice repaints navy but leaves CheckBox3
// checked.
TEST_F(LampOptions, BlackTurnsTheWindowBlackUntilASizeIsChosen) {
    form2.CheckBox3->setChecked(true);
    EXPECT_EQ(form1.background(), kBlack);
    form2.RadioButton3->setChecked(true);
    EXPECT_EQ(form1.background(), kNavy);
    EXPECT_TRUE(form2.CheckBox3->isChecked());
}

TEST_F(LampOptions, UncheckingBlackInScreenModeTurnsTheWindowNavyAndKeepsScreenMode) {
    form2.CheckBox3->setChecked(true);
    form2.RadioButton4->setChecked(true);
    form2.CheckBox3->setChecked(false);
    EXPECT_EQ(form1.background(), kNavy);
    EXPECT_TRUE(session.signal().screenMode);

    session.lampOn();
    session.lampOff();  // the next lampOff paints it black again
    EXPECT_EQ(form1.background(), kBlack);
}

// One colour row: the radio button member, the LampColour the session should hold, and the RGB
// fill the lamp gets once lit.
struct ColourCase {
    const char* name;
    QRadioButton* TForm2::*button;
    LampColour colour;
    Rgb rgb;
};

void PrintTo(const ColourCase& row, std::ostream* out) {
    *out << row.name;
}

class ColourChoice : public PanelFixture, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(ColourChoice, SetsTheLampColourForTheNextLampOn) {
    const ColourCase& row = GetParam();
    (form2.*row.button)->setChecked(true);
    // The choice lands in the session's signal at once, while the shape keeps its hatched unlit
    // fill until the next lampOn fills it with the row's RGB.
    EXPECT_EQ(session.signal().lampColour, row.colour);
    EXPECT_EQ(lampShape()->fillStyle(), FillStyle::HorizontalHatch);  // nothing lit yet
    session.lampOn();
    EXPECT_EQ(lampShape()->fillColour(), row.rgb);
}

// The Green button maps to LampColour::Lime, which fills the lamp pure green (0, 255, 0).
INSTANTIATE_TEST_SUITE_P(
    Colours, ColourChoice,
    ::testing::Values(
        ColourCase{"White", &TForm2::RadioButton7, LampColour::White, {255, 255, 255}},
        ColourCase{"Yellow", &TForm2::RadioButton8, LampColour::Yellow, {255, 255, 0}},
        ColourCase{"Red", &TForm2::RadioButton9, LampColour::Red, {255, 0, 0}},
        ColourCase{"Green", &TForm2::RadioButton10, LampColour::Lime, {0, 255, 0}}),
    RowName());

TEST_F(LampOptions, ShowLetterShowsAndHidesTheLetterDisplay) {
    form2.CheckBox4->setChecked(true);
    EXPECT_FALSE(letterLabel()->isHidden());
    form2.CheckBox4->setChecked(false);
    EXPECT_TRUE(letterLabel()->isHidden());
}

// After CpsL is turned off and CheckBox5, 6 and 7 on, one lampOn logs exactly a click and then num
// lock on, with no caps call and no speech entry, while voiceChecked now reads true.
TEST_F(LampOptions, TheOutputsReadTheBoxesOfThePanel) {
    EXPECT_TRUE(form2.capsLockChecked());  // checked at creation
    EXPECT_FALSE(form2.numLockChecked());
    EXPECT_FALSE(form2.clickChecked());
    EXPECT_FALSE(form2.voiceChecked());
    form2.CheckBox2->setChecked(false);
    form2.CheckBox5->setChecked(true);
    form2.CheckBox6->setChecked(true);
    form2.CheckBox7->setChecked(true);
    session.lampOn();
    EXPECT_EQ(log.calls(), (std::vector<std::string>{"click", "num 1"}));
    EXPECT_TRUE(form2.voiceChecked());
}

}  // namespace
}  // namespace blinkora::testing
