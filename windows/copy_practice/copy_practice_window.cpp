/*
 * Builds the copy practice window and routes the learner's keys and window events to the run
 * handlers. The constructor makes the settings form, then the run views, then the layout, then
 * wires the signals, and buildLayout places widgets that the first two steps create. kSets ties
 * each index of the Characters box to a CharacterSet, and currentChoice, setSettingsEnabled and
 * the index-changed handler all read it that way. Closing the window during a run ends that run,
 * and the destructor stops the player. The voice note and speed line follow the control panel and
 * are refreshed on activation and whenever the timing changes.
 */
#include "windows/copy_practice/copy_practice_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "engine/practice/copy_scoring.h"
#include "engine/practice/koch_course.h"
#include "engine/text/cp1252.h"
#include "platform/error_box.h"
#include "windows/copy_practice/copy_field.h"
#include "windows/copy_practice/copy_practice_chart.h"
#include "windows/copy_practice/copy_practice_speed.h"
#include "windows/practice_controls.h"
#include "windows/practice_settings.h"
#include "windows/status_line.h"

namespace blinkora {
namespace {

// The choices of the "Characters" box, in its order.
const struct {
    // The set a run draws from when this row is chosen; the row's position is the box's index.
    CharacterSet set;
    const char* caption;
} kSets[] = {
    {CharacterSet::KochLesson, "Koch lesson"},
    {CharacterSet::LettersAZ, "Char A-Z"},
    {CharacterSet::LettersNordic, "Char A-A"},
    {CharacterSet::Digits, "Numbers"},
    {CharacterSet::Mix, "Mix of all"},
    {CharacterSet::MixNordic, "Mix of all + aoa"},
    {CharacterSet::LettersAndDigits, "Char A-Z + Numbers"},
    {CharacterSet::Own, "Own characters"},
};

// The range is set before the value because a QSpinBox starts at 0 to 99, and a value set first
// would be clamped to that range.
QSpinBox* spinBox(const char* name, int minimum, int maximum, int value) {
    auto* box = new QSpinBox;
    box->setObjectName(QLatin1String(name));
    box->setRange(minimum, maximum);
    box->setValue(value);
    return box;
}

// Run records keep their text in Windows-1252; this decodes it to UTF-16 for the table.
QString fromCp1252(const std::string& text) {
    return QString::fromStdU16String(cp1252::decode(text));
}

// Cap on the copy field, above the longest run of 100 groups of 10 characters plus 99 spaces, that
// is 1099.
constexpr int kLongestCopy = 2000;
// Room for a run of ten groups checked, and for the runs' table without a scroll bar.
constexpr QSize kDefaultSize(1200, 700);

// A label above its widget, the label's mnemonic leading to it.
QVBoxLayout* labelled(const QString& caption, QWidget* widget) {
    auto* label = new QLabel(caption);
    label->setBuddy(widget);
    auto* column = new QVBoxLayout;
    column->addWidget(label);
    // Stretch 1 gives the widget all of the column's spare height and the label none.
    column->addWidget(widget, 1);
    return column;
}

}  // namespace

// With no settings given, a PracticeSettings parented to this window is made, so Qt deletes it
// with the window and the reference stays valid for the window's whole life.
CopyPracticeWindow::CopyPracticeWindow(PracticePlayer& player, const TickClock& clock,
                                       const LocalTime& localTime, ResultsFile& resultsFile,
                                       QWidget* parent, PracticeSettings* settings)
    : QWidget(parent, Qt::Window),
      player_(player),
      clock_(clock),
      localTime_(localTime),
      resultsFile_(resultsFile),
      settings_(settings != nullptr ? *settings : *new PracticeSettings(this)) {
    setWindowTitle(QStringLiteral("Copy practice"));
    setObjectName(QStringLiteral("CopyPractice"));
    // buildSettings comes first: buildRunViews and buildLayout use what it makes, including
    // material_, openText_ and textNote_ from buildMaterial and timing_ for the timing label's
    // buddy.
    buildSettings();
    buildRunViews();
    buildLayout();
    connectSignals();
    // The sitting is still empty, so the table has no rows and the save button starts disabled.
    refreshSittingViews();
    setStatus(QStringLiteral("Press Enter to start a run."));
    // The voice note and the speed depend on the control panel, so they are read now and again on
    // activation and on each timing change.
    runGuarded([this] { refreshVoiceNote(); });
}

CopyPracticeWindow::~CopyPracticeWindow() {
    if (runActive()) {
        player_.stop();  // its end must not call back into a window that is gone
    }
    // Settings are saved on every destruction, after any run is stopped.
    saveSettings();
}

void CopyPracticeWindow::buildSettings() {
    practiceSet_ = new QComboBox;
    practiceSet_->setObjectName(QStringLiteral("practiceSet"));
    for (const auto& entry : kSets) {
        practiceSet_->addItem(QLatin1String(entry.caption));
    }
    // The lesson box starts enabled because the Characters box starts at index 0, Koch lesson; the
    // index-changed handler keeps it in step after that.
    kochLesson_ = spinBox("kochLesson", kFirstKochLesson, kLastKochLesson, kFirstKochLesson);
    ownCharacters_ = new QLineEdit;
    ownCharacters_->setObjectName(QStringLiteral("ownCharacters"));
    ownCharacters_->setEnabled(false);  // until "Own characters" is chosen
    // At most 100 groups of at most 10 characters give the longest run, 1099 characters with the
    // spaces between groups.
    groupCount_ = spinBox("groupCount", 1, 100, 10);
    groupLength_ = spinBox("groupLength", 1, 10, 5);
    // LCWO waits two seconds too: time to get the hands to the keys after Enter.
    startDelay_ = spinBox("startDelay", 0, 10, 2);
    startDelay_->setSuffix(QStringLiteral(" s"));
    startDelay_->setEnabled(false);  // until a timer is given
    // The "&" gives the check box its Alt+A mnemonic.
    adaptive_ = new QCheckBox(QStringLiteral("&Adaptive: draw the characters missed more often"));
    adaptive_->setObjectName(QStringLiteral("adaptive"));
    adaptive_->setChecked(true);
    mode_ = new QComboBox;
    mode_->setObjectName(QStringLiteral("mode"));
    mode_->addItem(QStringLiteral("Copy: all groups, then check"));
    mode_->addItem(QStringLiteral("Echo: one group at a time"));
    buildMaterial();
    // Both controls edit settings_, which may be shared with Key practice, so a change made here
    // can show there too.
    timing_ = new TimingControls(settings_);
    tone_ = new ToneControls(settings_);
}

void CopyPracticeWindow::buildRunViews() {
    voiceNote_ = new QLabel(QStringLiteral(
        "\"Voice (read first)\" is checked in the control panel, but a practice run does not "
        "speak: the voice would give the answer away."));
    voiceNote_->setObjectName(QStringLiteral("voiceNote"));
    voiceNote_->setWordWrap(true);
    runSpeed_ = new QLabel;
    runSpeed_->setObjectName(QStringLiteral("runSpeed"));
    runSpeed_->setWordWrap(true);
    // The pass threshold shown is kPassMinimumCharacters from the Koch course, so the note follows
    // that constant.
    courseNote_ = new QLabel(
        QStringLiteral("A Koch lesson is passed with 90 % right or better in a run of at least "
                       "%1 characters; the next run is then the next lesson.")
            .arg(kPassMinimumCharacters));
    courseNote_->setObjectName(QStringLiteral("courseNote"));
    courseNote_->setWordWrap(true);
    storeNote_ = new QLabel;
    storeNote_->setObjectName(QStringLiteral("storeNote"));
    storeNote_->setAccessibleName(QStringLiteral("Progress"));
    storeNote_->setWordWrap(true);
    storeNote_->hide();
    status_ = new StatusLine;
    status_->setObjectName(QStringLiteral("status"));
    status_->setAccessibleName(QStringLiteral("Status"));
    copyField_ = new QLineEdit;
    copyField_->setObjectName(QStringLiteral("copyField"));
    // Checking costs time and memory for every pair of a sent and a typed character; the
    // longest run is 1099 characters.
    copyField_->setMaxLength(kLongestCopy);
    // The validator is parented to the field, so it is deleted with the field.
    copyField_->setValidator(new LowerCaseValidator(copyField_));
    results_ = new QTextBrowser;
    results_->setObjectName(QStringLiteral("results"));
    results_->setAccessibleName(QStringLiteral("Results"));
    results_->setMinimumHeight(160);
    // The table has 0 rows and 7 columns. refreshSittingViews fills exactly 7 cells per row, so
    // this count, the header list and the cells array must change together.
    runs_ = new QTableWidget(0, 7);
    runs_->setObjectName(QStringLiteral("runs"));
    runs_->setHorizontalHeaderLabels(
        {"Time", "Set", "Mode", "Speed (WpM)", "Right (%)", "Interrupted", "Timing"});
    runs_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    runs_->verticalHeader()->hide();
    runs_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The set's name takes what room is left, so that no column hides behind a scroll bar.
    runs_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    runs_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    runs_->setWordWrap(false);
    chart_ = new CharacterChart;
    chart_->setObjectName(QStringLiteral("chart"));
    saveButton_ = new QPushButton(QStringLiteral("&Save results..."));
    saveButton_->setObjectName(QStringLiteral("saveResults"));
}

// Two columns over two: the settings, the copy field and the status beside the results, then
// the runs beside the chart. The status has room for three lines of its own, so that a long
// message never moves the form above it.
void CopyPracticeWindow::buildLayout() {
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Ma&terial:"), material_);
    // The open-text button stands where a label would be, with the note about the opened text
    // beside it.
    form->addRow(openText_, textNote_);
    form->addRow(QStringLiteral("&Characters:"), practiceSet_);
    form->addRow(QStringLiteral("&Koch lesson:"), kochLesson_);
    form->addRow(QStringLiteral("&Own characters:"), ownCharacters_);
    form->addRow(QStringLiteral("&Groups:"), groupCount_);
    form->addRow(QStringLiteral("Group l&ength:"), groupLength_);
    form->addRow(QString(), adaptive_);
    form->addRow(QStringLiteral("Start de&lay:"), startDelay_);
    form->addRow(QStringLiteral("&Mode:"), mode_);
    // A label widget rather than a string, so its mnemonic can lead to the timing controls' choice
    // box instead of the composite widget.
    auto* timingLabel = new QLabel(QStringLiteral("T&iming:"));
    timingLabel->setBuddy(timing_->choiceBox());
    form->addRow(timingLabel, timing_);
    form->addRow(QString(), tone_);
    form->addRow(QStringLiteral("Cop&y:"), copyField_);
    status_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Three lines plus 4 pixels of margin; at a line spacing of 16 pixels, for example, that is 52
    // pixels.
    status_->setFixedHeight(3 * status_->fontMetrics().lineSpacing() + 4);
    // Nor does a long word in it widen the column.
    status_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    auto* settings = new QVBoxLayout;
    settings->addLayout(form);
    settings->addWidget(status_);
    settings->addWidget(runSpeed_);
    settings->addWidget(voiceNote_);
    settings->addWidget(courseNote_);
    settings->addWidget(storeNote_);
    settings->addStretch();
    auto* top = new QHBoxLayout;
    // Settings and results share the width 2 to 3. Below, the top and bottom bands share the
    // height 3 to 2.
    top->addLayout(settings, 2);
    top->addLayout(labelled(QStringLiteral("&Results:"), results_), 3);
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(labelled(QStringLiteral("R&uns of this sitting:"), runs_), 3);
    bottom->addLayout(labelled(QStringLiteral("Share right &by character:"), chart_), 2);
    auto* saveRow = new QHBoxLayout;
    saveRow->addStretch();
    saveRow->addWidget(saveButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 3);
    layout->addLayout(bottom, 2);
    layout->addLayout(saveRow);
    runs_->setAccessibleName(QStringLiteral("Runs of this sitting"));
    resize(kDefaultSize);
}

void CopyPracticeWindow::connectSignals() {
    // Timing changes alter the speed line, so the line is recomputed at once rather than at the
    // next activation.
    connect(&settings_, &PracticeSettings::timingChanged, this,
            [this] { runGuarded([this] { refreshVoiceNote(); }); });
    connect(saveButton_, &QPushButton::clicked, this,
            [this] { runGuarded([this] { saveResults(); }); });
    // The index goes straight into kSets, so the box's items must stay in kSets order. Only the
    // field the chosen set needs is enabled; setSettingsEnabled applies the same rule when the
    // form is enabled again.
    connect(practiceSet_, &QComboBox::currentIndexChanged, this, [this](int index) {
        kochLesson_->setEnabled(kSets[index].set == CharacterSet::KochLesson);
        ownCharacters_->setEnabled(kSets[index].set == CharacterSet::Own);
    });
}

// Return and Enter both go to enterPressed, which starts or checks a run, and Escape goes to
// escapePressed. These keys are consumed here; all others go on to QWidget.
void CopyPracticeWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            enterPressed();
            return;
        case Qt::Key_Escape:
            escapePressed();
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

void CopyPracticeWindow::changeEvent(QEvent* event) {
    // The learner may have changed the control panel while away, so its state is read again only
    // when the window gains activation.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        runGuarded([this] { refreshVoiceNote(); });
    }
    QWidget::changeEvent(event);
}

void CopyPracticeWindow::closeEvent(QCloseEvent* event) {
    // endRunEarly stops this run's playback and leaves the run unscored. The close is accepted
    // either way.
    if (runActive()) {
        runGuarded(
            [this] { endRunEarly(QStringLiteral("The window was closed during the run.")); });
    }
    event->accept();
}

void CopyPracticeWindow::setStartTimer(std::unique_ptr<Timer> timer) {
    // emplace replaces any earlier countdown with one built on the new timer. During a run the
    // delay box stays disabled, and setSettingsEnabled enables it again afterwards.
    countdown_.emplace(std::move(timer));
    startDelay_->setEnabled(!runActive());
}

PracticeChoice CopyPracticeWindow::currentChoice() const {
    PracticeChoice choice;
    // The lesson and own characters are filled whatever the set is; the set decides which of them
    // is used.
    choice.set = kSets[practiceSet_->currentIndex()].set;
    choice.kochLesson = kochLesson_->value();
    choice.own = cp1252::encode(ownCharacters_->text().toStdU16String());
    return choice;
}

void CopyPracticeWindow::refreshVoiceNote() {
    voiceNote_->setVisible(player_.voiceChecked());
    // The speed and space come from the player, that is from the control panel, and the timing
    // kind comes from the shared settings.
    runSpeed_->setText(runSpeedText(settings_.timing(), player_.speedWpm(), player_.spaceWpm()));
}

void CopyPracticeWindow::refreshSittingViews() {
    // The whole table is rebuilt on every call: with three runs, for example, rows 0 to 2 each get
    // seven new items, and setItem deletes the items they replace.
    const auto& runs = sitting_.runs();
    runs_->setRowCount(static_cast<int>(runs.size()));
    for (int row = 0; row < static_cast<int>(runs.size()); ++row) {
        const RunRecord& run = runs[static_cast<std::size_t>(row)];
        const QString cells[] = {
            fromCp1252(run.time),
            fromCp1252(run.set),
            fromCp1252(run.mode),
            QString::number(run.speedWpm),
            run.interrupted ? QString() : QString::number(percentRight(run.right, run.total)),
            run.interrupted ? QStringLiteral("yes") : QStringLiteral("no"),
            QString::fromStdString(timingName(run.timing)),
        };
        for (int column = 0; column < 7; ++column) {
            runs_->setItem(row, column, new QTableWidgetItem(cells[column]));
        }
    }
    // Runs are in sitting order, so the newest is at the bottom and scrolled into view.
    runs_->scrollToBottom();
    chart_->setShares(sitting_.characterShares());
    // Saving needs at least one run in the sitting.
    saveButton_->setEnabled(!runs.empty());
}

void CopyPracticeWindow::setStatus(const QString& text) {
    status_->announce(text);
    // The same text is also set as the accessible description, so it can be read again on demand.
    status_->setAccessibleDescription(text);
}

void CopyPracticeWindow::setSettingsEnabled(bool enabled) {
    // The lesson, own-characters and start-delay boxes are left out of this list because each has
    // its own condition below.
    for (QWidget* control : {static_cast<QWidget*>(practiceSet_),
                             static_cast<QWidget*>(groupCount_), static_cast<QWidget*>(adaptive_),
                             static_cast<QWidget*>(material_), static_cast<QWidget*>(openText_),
                             static_cast<QWidget*>(mode_), static_cast<QWidget*>(timing_)}) {
        control->setEnabled(enabled);
    }
    const CharacterSet set = kSets[practiceSet_->currentIndex()].set;
    kochLesson_->setEnabled(enabled && set == CharacterSet::KochLesson);
    ownCharacters_->setEnabled(enabled && set == CharacterSet::Own);
    // The delay box is enabled only when a start timer has been given through setStartTimer.
    startDelay_->setEnabled(enabled && countdown_.has_value());
    refreshMaterialControls();
}

std::string CopyPracticeWindow::typedText() const {
    // The copy is encoded to Windows-1252, the same encoding the practice text uses.
    return cp1252::encode(copyField_->text().toStdU16String());
}

}  // namespace blinkora
