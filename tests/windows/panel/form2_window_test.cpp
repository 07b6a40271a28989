// The control panel as a window: its components, where they sit, what they say, and how the
// window is shown, placed and closed.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <climits>

#include "tests/windows/panel/form2_fixture.h"

namespace blinkora::testing {
namespace {

using PanelWindow = PanelFixture;

// Component, parent, caption and geometry, as the window is built. Buttons sized from their
// captions are checked for position and height only (width 0).
struct Place {
    // The object name findChild looks the component up by.
    const char* name;
    // The parent's object name: ClientArea for the window's client area, GroupBoxN for a frame
    // inside it.
    const char* parent;
    // The caption as captionOf reads it, empty where the widget shows no text of its own; it is
    // compared character for character, the trailing space of "Black " included.
    const char* caption;
    // Position relative to the parent; a width or height of 0 is not checked, so labels are
    // checked for position only and check and radio boxes for position and a height of 17.
    QRect geometry;
};

// Coordinates nest: Button1 at (18, 24) inside GroupBox6, which sits at (544, 233), lies at (562,
// 257) in the client area.
const Place kPlaces[] = {
    {"Memo1", "ClientArea", "", {2, 3, 651, 224}},
    {"GroupBox1", "ClientArea", "Size", {2, 233, 186, 117}},
    {"GroupBox3", "ClientArea", "Color", {202, 234, 70, 117}},
    {"GroupBox2", "ClientArea", "Progress / Display", {278, 233, 256, 118}},
    {"GroupBox6", "ClientArea", "Control", {544, 233, 109, 190}},
    {"GroupBox5", "ClientArea", "Random", {2, 357, 270, 68}},
    {"GroupBox4", "ClientArea", "Speed", {283, 357, 255, 66}},
    {"Button1", "GroupBox6", "Start", {18, 24, 75, 25}},
    {"Button2", "GroupBox6", "Stop", {18, 80, 75, 25}},
    {"Button3", "GroupBox6", "Delete", {18, 142, 75, 25}},
    {"Edit3", "GroupBox5", "", {10, 27, 154, 21}},
    {"Button4", "GroupBox5", "Fill in", {182, 26, 75, 25}},
    {"Edit1", "GroupBox4", "6", {55, 22, 26, 21}},
    {"Edit2", "GroupBox4", "6", {169, 22, 24, 21}},
    {"Label1", "GroupBox4", "Speed :", {11, 25, 0, 0}},
    {"Label2", "GroupBox4", "WPM", {87, 25, 0, 0}},
    {"Label3", "GroupBox4", "Space", {128, 24, 0, 0}},
    {"Label4", "GroupBox4", "WPM", {200, 25, 0, 0}},
    {"RadioButton5", "GroupBox1", "Micro", {8, 16, 0, 17}},
    {"RadioButton11", "GroupBox1", "smal 1", {75, 16, 0, 17}},
    {"RadioButton12", "GroupBox1", "Smal 2", {8, 40, 0, 17}},
    {"RadioButton3", "GroupBox1", "Medium1", {75, 40, 0, 17}},
    {"RadioButton1", "GroupBox1", "Medium2", {8, 64, 0, 17}},
    {"RadioButton2", "GroupBox1", "Large", {75, 64, 0, 17}},
    {"RadioButton6", "GroupBox1", "XL", {8, 88, 0, 17}},
    {"RadioButton4", "GroupBox1", "Screen", {75, 88, 0, 17}},
    {"RadioButton7", "GroupBox3", "White", {8, 16, 0, 17}},
    {"RadioButton8", "GroupBox3", "Yellow", {8, 40, 0, 17}},
    {"RadioButton9", "GroupBox3", "Red", {8, 64, 0, 17}},
    {"RadioButton10", "GroupBox3", "Green", {8, 88, 0, 17}},
    {"CheckBox1", "GroupBox2", "Loop", {8, 15, 0, 17}},
    {"CheckBox3", "GroupBox2", "Black ", {96, 15, 0, 17}},
    {"CheckBox4", "GroupBox2", "Show letter", {180, 15, 0, 17}},
    {"CheckBox2", "GroupBox2", "CpsL LED", {8, 50, 0, 17}},
    {"CheckBox5", "GroupBox2", "NumL LED", {96, 48, 0, 17}},
    {"CheckBox6", "GroupBox2", "Click", {8, 85, 0, 17}},
    {"CheckBox7", "GroupBox2", "Voice (read first)", {96, 85, 0, 17}},
};

// Group boxes carry their caption as a title; other widgets are read through the "text" property,
// and a widget without one, such as the QPlainTextEdit Memo1, falls back to "plainText", which
// gives an empty string when that property is missing too.
QString captionOf(const QWidget* widget) {
    if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
        return group->title();
    }
    const QVariant text = widget->property("text");
    return text.isValid() ? text.toString() : widget->property("plainText").toString();
}

// The width the caption's text takes in the widget's own font, against the room the style
// leaves it inside the widget's geometry: a clipped caption does not fit.
int textWidth(const QWidget* widget, const QString& text) {
    // horizontalAdvance is the distance the pen moves over the whole string, the width the caption
    // takes when drawn in that font.
    return widget->fontMetrics().horizontalAdvance(text);
}

// Each known widget type gets the width its style leaves for text; the button types tested are
// distinct QAbstractButton subclasses, so the order of the casts changes no result.
int roomForCaption(const QWidget* widget) {
    const QStyle* style = widget->style();
    if (const auto* box = qobject_cast<const QCheckBox*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(box);
        // initFrom copies the widget's rect, state and font into the option, so
        // SE_CheckBoxContents is the text part beside the indicator within the widget's own
        // geometry.
        return style->subElementRect(QStyle::SE_CheckBoxContents, &option, box).width();
    }
    if (const auto* radio = qobject_cast<const QRadioButton*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(radio);
        return style->subElementRect(QStyle::SE_RadioButtonContents, &option, radio).width();
    }
    if (qobject_cast<const QPushButton*>(widget) != nullptr) {
        // Push buttons lose a fixed 4 px on each side: a 75 px button such as "Fill in" leaves 67
        // px for its caption.
        return widget->width() - 8;  // the bevel and the focus frame on either side
    }
    if (const auto* field = qobject_cast<const QLineEdit*>(widget)) {
        QStyleOptionFrame option;
        option.initFrom(field);
        // lineWidth is filled in so that SE_LineEditContents comes back already inside the frame
        // before the text margins are taken off.
        option.lineWidth = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field);
        const int kTextMargins = 2 * 2;  // QLineEdit's own horizontal margin, either side
        return style->subElementRect(QStyle::SE_LineEditContents, &option, field).width() -
               kTextMargins;
    }
    if (qobject_cast<const QGroupBox*>(widget) != nullptr) {
        // The title sits on the frame, indented from its left edge and clear of the right one.
        return widget->width() - 2 * widget->fontMetrics().averageCharWidth();
    }
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        // contentsRect is the label's rect less its margins, so a label with no width in the table
        // is measured at whatever size it took.
        return label->contentsRect().width();
    }
    // Any other widget, such as Memo1, has room for any caption.
    return INT_MAX;
}

::testing::AssertionResult captionFits(const QWidget* widget) {
    const int needed = textWidth(widget, captionOf(widget));
    const int room = roomForCaption(widget);
    // A caption fits when its width is at most the room, so an empty caption always passes.
    if (needed <= room) {
        return ::testing::AssertionSuccess();
    }
    // The message names the caption and both widths, so a clipped caption can be told apart from a
    // misplaced one.
    return ::testing::AssertionFailure() << "caption \"" << captionOf(widget).toStdString()
                                         << "\" needs " << needed << " px, has " << room;
}

TEST_F(PanelWindow, EveryComponentSitsWhereItBelongsWithItsCaption) {
    for (const Place& place : kPlaces) {
        SCOPED_TRACE(place.name);
        const auto* widget = form2.findChild<QWidget*>(QLatin1String(place.name));
        // ASSERT returns from the whole test body, so a missing component skips every row after
        // it.
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->parentWidget()->objectName(), QLatin1String(place.parent));
        EXPECT_EQ(captionOf(widget), QString::fromUtf8(place.caption));
        // pos() is in the parent's coordinates, as the table's geometry is.
        EXPECT_EQ(widget->pos(), place.geometry.topLeft());
        if (place.geometry.width() > 0) {
            EXPECT_EQ(widget->width(), place.geometry.width());
        }
        if (place.geometry.height() > 0) {
            EXPECT_EQ(widget->height(), place.geometry.height());
        }
        // Fit is checked for every row, labels, boxes, fields and buttons alike.
        EXPECT_TRUE(captionFits(widget));
    }
}

// No colour button is checked at start, yet the session already holds Yellow as its lamp colour.
TEST_F(PanelWindow, StartsWithNothingChosenAndOnlyCpsLChecked) {
    for (QRadioButton* button : form2.findChildren<QRadioButton*>()) {
        EXPECT_FALSE(button->isChecked()) << button->objectName().toStdString();
    }
    for (QCheckBox* box : form2.findChildren<QCheckBox*>()) {
        EXPECT_EQ(box->isChecked(), box == form2.CheckBox2) << box->objectName().toStdString();
    }
    EXPECT_EQ(session.signal().lampColour, LampColour::Yellow);
}

TEST_F(PanelWindow, IsAGreyStayOnTopWindowWithoutMaximiseButton) {
    EXPECT_EQ(form2.windowTitle(), QStringLiteral("Control Panel"));
    const Qt::WindowFlags flags = form2.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(form2.font().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(form2.font().pixelSize(), 11);
    EXPECT_EQ(form2.Label1->font().pixelSize(), 12);

    form2.show();
    QWidget* client = form2.centralWidget();
    EXPECT_EQ(client->size(), QSize(657, 435));
    // (540, 300) lies in the gap between GroupBox2, which ends at x 533, and GroupBox6, which
    // starts at 544, and within both frames' heights, so it shows the bare client background.
    EXPECT_EQ(client->grab().toImage().pixelColor(540, 300), QColor(128, 128, 128));
}

TEST_F(PanelWindow, TheTextAreaIsWhiteOnTheActiveCaptionColourWithAVerticalScrollBar) {
    const QPalette palette = form2.Memo1->palette();
    EXPECT_EQ(palette.color(QPalette::Base), QColor(0, 84, 227));
    EXPECT_EQ(palette.color(QPalette::Text), QColor(Qt::white));
    EXPECT_EQ(form2.Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(form2.Memo1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_TRUE(fieldEditableWhite(form2.Edit3));
}

TEST_F(PanelWindow, TheMenuHoldsFileRandomAndHelp) {
    const QList<QAction*> top = form2.menuBar()->actions();
    ASSERT_EQ(top.size(), 3);
    EXPECT_EQ(top[0]->text(), QStringLiteral("File"));
    EXPECT_EQ(top[1]->text(), QStringLiteral("Random"));
    EXPECT_EQ(top[2]->text(), QStringLiteral("Help"));
    // File holds only the Random1 entry, captioned "Transceiver"; Random2's six entries are
    // compared in order, and Help holds none.
    EXPECT_EQ(form2.File1->actions(), QList<QAction*>{form2.Random1});
    EXPECT_EQ(form2.Random1->text(), QStringLiteral("Transceiver"));
    EXPECT_EQ(form2.Random2->actions(),
              (QList<QAction*>{form2.AZ1, form2.N51, form2.N5blocks191, form2.N1, form2.Mix1,
                               form2.CharAZNumbers1}));
    EXPECT_TRUE(form2.Help1->actions().isEmpty());
}

TEST_F(PanelWindow, FieldsCarryTheirLabelsForScreenReaders) {
    struct Row {
        const char* field;
        const char* label;  // null: no label of its own
        const char* name;
    };
    for (const Row& row :
         {Row{"Edit1", "Label1", "Speed"}, Row{"Edit2", "Label3", "Space"},
          Row{"Edit3", nullptr, "Fill in characters"}, Row{"Memo1", nullptr, "Text"}}) {
        SCOPED_TRACE(row.field);
        const auto* field = form2.findChild<QWidget*>(QLatin1String(row.field));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->accessibleName(), QLatin1String(row.name));
        // Edit3 and Memo1 have no label, so only their accessible names are checked; for the
        // others the label's buddy must be this very field.
        if (row.label != nullptr) {
            const auto* label = form2.findChild<QLabel*>(QLatin1String(row.label));
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->buddy(), field);
        }
    }
}

TEST_F(PanelWindow, IsCentredOnTheLampWindowWhenFirstShownAndThenStaysPut) {
    form1.show();
    form2.show();
    // The two centres may differ by one pixel in all, which allows for halving an odd difference
    // between the window sizes.
    EXPECT_LE((form2.frameGeometry().center() - form1.frameGeometry().center()).manhattanLength(),
              1);

    // Moving, closing and showing again keeps (10, 20), so centring on the lamp window happens at
    // the first show only.
    form2.move(10, 20);
    form2.close();
    EXPECT_FALSE(form2.isVisible());
    form2.show();
    EXPECT_EQ(form2.pos(), QPoint(10, 20));
}

}  // namespace
}  // namespace blinkora::testing
