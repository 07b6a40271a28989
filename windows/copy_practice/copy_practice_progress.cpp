// What the practice window keeps: its settings, taken up when it opens, every scored run, and
// the course moving on to the next Koch lesson.

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextBrowser>
#include <algorithm>

#include "engine/practice/copy_scoring.h"
#include "engine/text/cp1252.h"
#include "platform/error_box.h"
#include "windows/copy_practice/copy_practice_window.h"
#include "windows/store_note.h"
#include "windows/window_size.h"

namespace blinkora {
namespace {

// The key under which this window's settings are read from the store and saved to it.
const std::string kWindow = "copy practice";

// The store holds text as CP-1252; this turns it back into a QString for the controls.
QString fromCp1252Text(const std::string& text) {
    return QString::fromStdU16String(cp1252::decode(text));
}

}  // namespace

// Only a pointer to the store is kept, so the store must outlive the window. The settings are
// restored before the save connections exist, so restoring them does not write each value back one
// at a time. showLastRunKept reads store_, so it must come after the assignment.
void CopyPracticeWindow::keepProgressIn(PracticeStore& store) {
    store_ = &store;
    restoreSettings(store.settings(kWindow));
    showLastRunKept();
    refreshStoreNote();
    const auto save = [this] { saveSettings(); };
    connect(practiceSet_, &QComboBox::currentIndexChanged, this, save);
    connect(kochLesson_, &QSpinBox::valueChanged, this, save);
    connect(groupCount_, &QSpinBox::valueChanged, this, save);
    connect(groupLength_, &QSpinBox::valueChanged, this, save);
    connect(adaptive_, &QCheckBox::toggled, this, save);
    connect(mode_, &QComboBox::currentIndexChanged, this, save);
    connect(material_, &QComboBox::currentIndexChanged, this, save);
    connect(startDelay_, &QSpinBox::valueChanged, this, save);
    // The own characters are saved once editing is finished, not on every key press.
    connect(ownCharacters_, &QLineEdit::editingFinished, this, save);
    addExportButton();
}

// The button goes just before the Save button, in whichever box layout directly under the window's
// layout holds that button. If none holds it, the button is created and connected but placed in no
// row.
void CopyPracticeWindow::addExportButton() {
    auto* button = new QPushButton(QStringLiteral("E&xport all progress..."));
    button->setObjectName(QStringLiteral("exportProgress"));
    for (QObject* child : layout()->children()) {
        auto* row = qobject_cast<QBoxLayout*>(child);
        if (row != nullptr && row->indexOf(saveButton_) >= 0) {
            row->insertWidget(row->indexOf(saveButton_), button);
        }
    }
    connect(button, &QPushButton::clicked, this, [this] {
        runGuarded([this] {
            const std::string path = resultsFile_.choosePath();
            if (!path.empty()) {
                // This writes every run in the store, through the same file dialog and write path
                // that saves the sitting's results.
                resultsFile_.write(path, store_->exportCsv());
                setStatus(QStringLiteral("All progress was exported to %1.")
                              .arg(QString::fromStdString(path)));
            }
        });
    });
}

// A key that is missing keeps the control's current value, because that value is what storedNumber
// is given as its default. A set name that is not in the box leaves the current set chosen. Mode
// and material are clamped into the box's range: a stored material of 9 with five items becomes 4,
// text from a file.
void CopyPracticeWindow::restoreSettings(const StoredSettings& settings) {
    restoring_ = true;
    if (const auto set = settings.find("set"); set != settings.end()) {
        const int index = practiceSet_->findText(fromCp1252Text(set->second));
        practiceSet_->setCurrentIndex(index >= 0 ? index : practiceSet_->currentIndex());
    }
    kochLesson_->setValue(storedNumber(settings, "lesson", kochLesson_->value()));
    groupCount_->setValue(storedNumber(settings, "groups", groupCount_->value()));
    groupLength_->setValue(storedNumber(settings, "group length", groupLength_->value()));
    // Adaptive is stored as "1" or "0"; the checkbox's bool becomes the default 1 or 0.
    adaptive_->setChecked(storedNumber(settings, "adaptive", adaptive_->isChecked()) != 0);
    mode_->setCurrentIndex(std::clamp(storedNumber(settings, "mode", 0), 0, mode_->count() - 1));
    material_->setCurrentIndex(
        std::clamp(storedNumber(settings, "material", 0), 0, material_->count() - 1));
    startDelay_->setValue(storedNumber(settings, "start delay", startDelay_->value()));
    if (const auto own = settings.find("own"); own != settings.end()) {
        ownCharacters_->setText(fromCp1252Text(own->second));
    }
    resizeAsKept(*this, settings);
    // While restoring_ is true, saveSettings does nothing, so no half-restored state is written.
    restoring_ = false;
}

StoredSettings CopyPracticeWindow::currentSettings() const {
    const auto text = [](const QString& value) { return cp1252::encode(value.toStdU16String()); };
    // The window size entries come first, so the store gets the size together with the controls.
    StoredSettings settings = sizeOf(*this);
    settings.insert({
        {"set", text(practiceSet_->currentText())},
        {"lesson", std::to_string(kochLesson_->value())},
        {"groups", std::to_string(groupCount_->value())},
        {"group length", std::to_string(groupLength_->value())},
        {"adaptive", adaptive_->isChecked() ? "1" : "0"},
        {"mode", std::to_string(mode_->currentIndex())},
        {"material", std::to_string(material_->currentIndex())},
        {"start delay", std::to_string(startDelay_->value())},
        {"own", text(ownCharacters_->text())},
    });
    return settings;
}

// This does nothing before a store is attached and while settings are being restored. Any call
// after that writes every setting again.
void CopyPracticeWindow::saveSettings() {
    if (store_ == nullptr || restoring_) {
        return;
    }
    store_->saveSettings(kWindow, currentSettings());
    refreshStoreNote();
}

void CopyPracticeWindow::hideEvent(QHideEvent* event) {
    saveSettings();  // the window's size, which no control reports
    QWidget::hideEvent(event);
}

// A run is kept only once a store is attached. The duration turns microseconds into milliseconds:
// 65,400,000 µs gives 65,400 ms. Character and overall speed are filled in only for usual timing;
// a lamp run leaves them as PracticeRun starts them.
void CopyPracticeWindow::keepRun(const std::vector<GroupCopy>& copies,
                                 std::vector<EchoAnswer> answers) {
    if (store_ == nullptr) {
        return;
    }
    PracticeRun run;
    run.startedAt = startedAt_;
    run.durationMs = (clock_.nowUs() - startedUs_) / 1000;
    run.mode = record_.mode;
    run.material = runMaterialKind();
    run.set = record_.set;
    run.kochLesson = kochLessonPractised();
    run.speedWpm = record_.speedWpm;
    run.space = record_.space;
    run.timing = record_.timing.kind == TimingKind::Usual ? "usual" : "lamp";
    if (record_.timing.kind == TimingKind::Usual) {
        run.characterWpm = record_.timing.usual.characterWpm;
        run.overallWpm = record_.timing.usual.overallWpm;
    }
    run.groups = copies;
    run.echoAnswers = std::move(answers);
    store_->addRun(run);
    refreshStoreNote();
}

// The returned text is added to the status line after its first sentence, which is why it begins
// with a space. It is empty when the run was not a Koch lesson. The messages name
// choice_.kochLesson, the lesson the run was played at, even after the spin box has moved on.
QString CopyPracticeWindow::moveCourseOn(const CopyScore& score) {
    if (!kochLessonPractised()) {
        return {};
    }
    const CourseStep step = kochCourseStep(choice_.kochLesson, score);
    switch (step.outcome) {
        case CourseStep::Outcome::Passed:
            // Setting the spin box fires its valueChanged connection, which saves the new lesson.
            kochLesson_->setValue(step.next->lesson);  // and saved, as any change is
            return QStringLiteral(
                       " Koch lesson %1 passed: the next run is lesson %2, which adds %3.")
                .arg(choice_.kochLesson)
                .arg(step.next->lesson)
                .arg(fromCp1252Text(std::string(1, step.next->adds)));
        case CourseStep::Outcome::BelowMark:
            return (score.extra > 0
                        ? QStringLiteral(" Koch lesson %1 passes at 90 % right, extra characters "
                                         "counted as wrong.")
                        : QStringLiteral(" Koch lesson %1 passes at 90 % right."))
                .arg(choice_.kochLesson);
        case CourseStep::Outcome::TooShort:
            return QStringLiteral(
                       " The run was too short to pass a lesson: it takes %1 characters.")
                .arg(kPassMinimumCharacters);
        case CourseStep::Outcome::LastLesson:
            return QStringLiteral(" That was the last lesson of the course.");
    }
    // Reached only by an outcome value outside the four handled above.
    return {};
}

// The stored groups are scored again to get the share shown. Nothing is shown while the store has
// no runs. store_ must already be set when this is called.
void CopyPracticeWindow::showLastRunKept() {
    const std::vector<PracticeRun> last = store_->latestRuns(1);
    if (last.empty()) {
        return;
    }
    const PracticeRun& run = last.front();
    const CopyScore score = scoreCopy(run.groups);
    results_->setPlainText(
        QStringLiteral("The last run kept: %1, %2, %3, %4 % right of %5 characters.")
            .arg(QString::fromStdString(run.startedAt), fromCp1252Text(run.set),
                 QString::fromStdString(run.mode))
            .arg(percentRight(score.right, score.total()))
            .arg(score.sent()));
}

// With no store attached, empty text is passed as the problem.
void CopyPracticeWindow::refreshStoreNote() {
    showStoreProblem(*storeNote_, store_ != nullptr ? store_->problem() : std::string());
}

}  // namespace blinkora
