#pragma once

// PanelFixture: the whole program (ProgramFixture) with a few ways to reach the control panel
// as a user or as the sequencer does.

#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QString>
#include <QTest>
#include <string>

#include "tests/windows/program_fixture.h"
#include "windows/panel/panel_memo.h"

namespace blinkora::testing {

// Names parameterised tests after their row's name.
struct RowName {
    template <typename Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& row) const {
        return row.param.name;
    }
};

class PanelFixture : public ProgramFixture {
public:
    // Types into the text area as the user would (each character one edit; "\n" is Return).
    void type(const QString& keys) {
        for (const QChar key : keys) {
            if (key == u'\n') {
                QTest::keyClick(form2.Memo1, Qt::Key_Return);
            } else {
                // A key event carrying the character itself, so that characters outside
                // Latin-1 can be typed too.
                QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(key));
                QCoreApplication::sendEvent(form2.Memo1, &press);
            }
        }
    }

    // The text exactly as the sequencer reads it, through textLength and codeAt.
    std::string playedText() const {
        std::string codes;
        const PanelText& panel = form2;
        for (std::int32_t pos = 1; pos <= panel.textLength(); ++pos) {
            codes.push_back(static_cast<char>(panel.codeAt(pos)));
        }
        return codes;
    }

    void setAutoPlay(bool checked) { form3.CheckBox1->setChecked(checked); }

    void setSpeedFields(const QString& speed, const QString& space) {
        form2.Edit1->setText(speed);
        form2.Edit2->setText(space);
    }

    // The colour the field is painted in, just inside its right edge.
    static QColor paintedColour(QLineEdit* field) {
        return field->grab().toImage().pixelColor(field->width() - 4, field->height() / 2);
    }

    bool fieldLocked(const QLineEdit* field) const {
        return field->isReadOnly() &&
               field->palette().color(QPalette::Base) == QColor(122, 150, 223);
    }
    bool fieldEditableWhite(const QLineEdit* field) const {
        return !field->isReadOnly() && field->palette().color(QPalette::Base) == QColor(Qt::white);
    }
};

}  // namespace blinkora::testing
