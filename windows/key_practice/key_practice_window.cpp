/*
 * Builds the Key practice window and drives it from three sources: the key area's pressed and
 * released signals, a 20 ms timer that runs while the window is shown, and the Clear button. Each
 * handler passes the clock's current time to practice_ and then calls refresh(). refresh() updates
 * the key-down look and the stuck notice every time, but redraws the read text, timing figures,
 * picture and check only when the read text has changed. The figures and the picture compare a
 * report of the learner's keying with an ideal rhythm. That ideal comes from the shared settings,
 * from the lamp's speed fields, or from the speed read. Hiding the window and destroying it both
 * release a held key, keep the sitting and save the settings.
 */
#include "windows/key_practice/key_practice_window.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/practice/keying_report.h"
#include "engine/text/cp1252.h"
#include "engine/text/errors.h"
#include "engine/text/integer_parse.h"
#include "platform/error_box.h"
#include "windows/key_practice/key_area.h"
#include "windows/key_practice/keying_picture.h"
#include "windows/key_practice/space_bar_key.h"
#include "windows/practice_controls.h"
#include "windows/practice_settings.h"

namespace blinkora {
namespace {

// Timer period in ms. Each timeout passes the current time to practice_.tick, so any state that
// changes as time passes without a press or release is updated about 50 times a second.
constexpr int kTickMs = 20;
// Shown in the status label, and used as its accessible name, only while practice_ reports the key
// stuck. refresh swaps it in and out when that state flips.
const QString kStuckText = QStringLiteral(
    "The key was held more than 5 seconds: taken as a stuck key, not as a mark. The lamp is dark; "
    "release the key to go on.");

// A screen reader reads a label by its accessible name: the caption and the figure together.
constexpr const char* kCaptionProperty = "figureCaption";

// Keeps the accessible name in step with the figure as caption, colon and figure. For example,
// caption Dot and text 60 ms give "Dot: 60 ms". A label without the caption property gets an empty
// caption and so ": 60 ms".
void showFigure(QLabel* label, const QString& text) {
    label->setText(text);
    label->setAccessibleName(label->property(kCaptionProperty).toString() + QStringLiteral(": ") +
                             text);
}

// Creates one figure row. The caption is stored on the label so showFigure can rebuild the
// accessible name. The label starts at "-" and its text can be selected by mouse or keyboard but
// not edited.
QLabel* addValue(QFormLayout* form, const QString& caption, const QString& objectName) {
    auto* value = new QLabel;
    value->setObjectName(objectName);
    value->setProperty(kCaptionProperty, caption);
    showFigure(value, QStringLiteral("-"));
    value->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    form->addRow(caption + QLatin1Char(':'), value);
    return value;
}

// Whole words per minute; a rhythm slower than one word a minute is said so, never as 0.
QString speedText(const KeyingReport& report) {
    // With no unit measured there is no speed to show. Otherwise the words per minute are rounded.
    // For example, 0.4 gives "under 1 word per minute", 1.4 gives "1 word per minute", and 12.6
    // with a 95.2 ms unit gives "13 words per minute (unit 95 ms)".
    if (report.unitMs <= 0) {
        return QStringLiteral("-");
    }
    const int words = qRound(report.wordsPerMinute);
    const QString speed = words < 1    ? QStringLiteral("under 1 word per minute")
                          : words == 1 ? QStringLiteral("1 word per minute")
                                       : QStringLiteral("%1 words per minute").arg(words);
    return speed + QStringLiteral(" (unit %1 ms)").arg(qRound(report.unitMs));
}

QString againstIdeal(double measuredMs, double idealMs) {
    // A length of zero or less means nothing of that kind was measured yet. Both values are
    // rounded to whole ms, so 118.6 against 120.0 reads "119 ms (ideal 120 ms)".
    if (measuredMs <= 0) {
        return QStringLiteral("-");
    }
    return QStringLiteral("%1 ms (ideal %2 ms)").arg(qRound(measuredMs)).arg(qRound(idealMs));
}

}  // namespace

// When no settings object is passed, a PracticeSettings is created with this window as its Qt
// parent, so it is deleted with the window. The base QWidget already exists at that point, so it
// can serve as that parent. A settings object that is passed in is only referenced. practice_
// starts from the clock's time at construction.
KeyPracticeWindow::KeyPracticeWindow(HandKey& key, const TickClock& clock, QWidget* parent,
                                     PracticeSettings* settings, const SpeedFields* lampSpeeds)
    : QWidget(parent, Qt::Window),
      key_(key),
      clock_(clock),
      settings_(settings != nullptr ? *settings : *new PracticeSettings(this)),
      lampSpeeds_(lampSpeeds),
      practice_(key, nowMs(clock)) {
    setWindowTitle(QStringLiteral("Key practice"));
    setObjectName(QStringLiteral("keyPracticeWindow"));
    // The widgets must exist before connectWidgets, which connects their pointers.
    buildWidgets();
    connectWidgets();
    // Only the interval is set here; showEvent starts the timer.
    ticker_.setInterval(kTickMs);
}

void KeyPracticeWindow::setTextCheck(TextCheck check) {
    check_ = std::move(check);
    // Runs the new check at once so the Check figure reflects it without waiting for the next
    // edit. An empty function turns the figure back to "-".
    runCheck();
}

QString KeyPracticeWindow::readText() const {
    // practice_ holds the read text as CP1252 bytes. They are decoded to UTF-16 for the read view
    // and for the check.
    return QString::fromStdU16String(cp1252::decode(practice_.text()));
}

void KeyPracticeWindow::buildWidgets() {
    // Lays the window out top to bottom: the key area, a form of text fields and figures, the
    // keying picture, the status line, and the Clear button on the right.
    auto* layout = new QVBoxLayout(this);
    buildKeyArea(layout);
    auto* form = new QFormLayout;
    buildTextFields(form);
    buildTimingValues(form);
    layout->addLayout(form);
    picture_ = new KeyingPicture(this);
    picture_->setObjectName(QStringLiteral("keyingPicture"));
    picture_->setAccessibleName(QStringLiteral("Last characters keyed, over the ideal marks"));
    layout->addWidget(picture_);
    statusLabel_ = new QLabel(this);
    statusLabel_->setObjectName(QStringLiteral("keyStatus"));
    statusLabel_->setAccessibleName(QStringLiteral("Key status"));
    statusLabel_->setWordWrap(true);
    layout->addWidget(statusLabel_);
    // The space bar keys even here: Alt+C clears from the keyboard.
    clearButton_ = new QPushButton(QStringLiteral("&Clear"), this);
    clearButton_->setObjectName(QStringLiteral("clearButton"));
    clearButton_->setAccessibleName(QStringLiteral("Clear"));
    layout->addWidget(clearButton_, 0, Qt::AlignRight);
    // Focus given to the window is forwarded to the key area, so the key is ready without a click.
    setFocusProxy(keyArea_);
}

void KeyPracticeWindow::buildKeyArea(QVBoxLayout* layout) {
    keyArea_ = new KeyArea(this);
    keyArea_->setObjectName(QStringLiteral("keyArea"));
    keyArea_->setAccessibleName(QStringLiteral("Key"));
    layout->addWidget(keyArea_);
    // Parented to the window but not laid out: it filters the whole application's key events on
    // this window's behalf.
    spaceBar_ = new SpaceBarKey(this);
}

void KeyPracticeWindow::buildTextFields(QFormLayout* form) {
    readView_ = new QPlainTextEdit(this);
    readView_->setObjectName(QStringLiteral("readText"));
    readView_->setAccessibleName(QStringLiteral("Read"));
    // SpaceBarKey treats a read-only plain text edit as not taking text, so space still keys while
    // this view has focus.
    readView_->setReadOnly(true);
    readView_->setFocusPolicy(Qt::ClickFocus);
    readView_->setFixedHeight(60);
    form->addRow(QStringLiteral("Read:"), readView_);
    targetEdit_ = new QLineEdit(this);
    targetEdit_->setObjectName(QStringLiteral("targetText"));
    targetEdit_->setAccessibleName(QStringLiteral("Key this"));
    // The & in the caption gives Alt+K, which focuses the target field. There space types text
    // until Enter or Escape hands the focus back in eventFilter.
    form->addRow(QStringLiteral("&Key this:"), targetEdit_);
    checkLabel_ = addValue(form, QStringLiteral("Check"), QStringLiteral("checkResult"));
    // A long list of mistakes wraps instead of widening the window.
    checkLabel_->setWordWrap(true);
    auto* timing = new TimingControls(settings_, this);
    auto* idealLabel = new QLabel(QStringLiteral("&Ideal:"), this);
    idealLabel->setBuddy(timing->choiceBox());
    form->addRow(idealLabel, timing);
    form->addRow(QStringLiteral("Sidetone:"), new ToneControls(settings_, this));
}

void KeyPracticeWindow::buildTimingValues(QFormLayout* form) {
    // Each row starts at "-" and is filled in by showTiming.
    speedValue_ = addValue(form, QStringLiteral("Speed"), QStringLiteral("speedValue"));
    dotValue_ = addValue(form, QStringLiteral("Dot"), QStringLiteral("dotValue"));
    dashValue_ = addValue(form, QStringLiteral("Dash"), QStringLiteral("dashValue"));
    ratioValue_ = addValue(form, QStringLiteral("Dash to dot"), QStringLiteral("ratioValue"));
    markGapValue_ =
        addValue(form, QStringLiteral("Gap inside a character"), QStringLiteral("markGapValue"));
    charGapValue_ =
        addValue(form, QStringLiteral("Gap between characters"), QStringLiteral("charGapValue"));
    wordGapValue_ =
        addValue(form, QStringLiteral("Gap between words"), QStringLiteral("wordGapValue"));
}

KeyPracticeWindow::~KeyPracticeWindow() {
    // The key area loses its focus while the children are destroyed, after this window's own
    // members are gone: it must not reach them any more.
    disconnect(keyArea_, nullptr, this, nullptr);
    // Deleted here rather than with the other children. This way its application-wide filter and
    // its signals to the key area stop before this window's members are destroyed.
    delete spaceBar_;
    // Ends a hold still in progress at the current time, before the sitting is kept and the
    // settings are saved.
    if (practice_.held()) {
        practice_.release(nowMs(clock_));
    }
    keepSitting();
    saveSettings();
}

void KeyPracticeWindow::connectWidgets() {
    // The space bar's press and release go to the key area's space slots, not to this window. Only
    // KeyArea::pressed and released lead to keyPressed and keyReleased.
    connect(keyArea_, &KeyArea::pressed, this, [this] { runGuarded([this] { keyPressed(); }); });
    connect(keyArea_, &KeyArea::released, this, [this] { runGuarded([this] { keyReleased(); }); });
    connect(&ticker_, &QTimer::timeout, this, [this] { runGuarded([this] { tick(); }); });
    connect(clearButton_, &QPushButton::clicked, this, [this] { runGuarded([this] { clear(); }); });
    connect(spaceBar_, &SpaceBarKey::pressed, keyArea_, &KeyArea::spacePressed);
    connect(spaceBar_, &SpaceBarKey::released, keyArea_, &KeyArea::spaceReleased);
    // Whenever keys() may have changed (focus moved, or the window was activated or deactivated),
    // the key area is told whether a space would key now.
    connect(spaceBar_, &SpaceBarKey::keysChanged, keyArea_,
            [this] { keyArea_->setArmed(spaceBar_->keys()); });
    // The filter on the target field turns Enter and Escape into a return of focus to the key
    // area.
    targetEdit_->installEventFilter(this);
    connect(targetEdit_, &QLineEdit::textChanged, this,
            [this] { runGuarded([this] { runCheck(); }); });
    // A new ideal changes the figures and the picture even when nothing new was keyed. They are
    // redrawn directly because refresh stops early while the text is unchanged.
    connect(&settings_, &PracticeSettings::timingChanged, this, [this] {
        showTiming();
        showPicture();
    });
}

void KeyPracticeWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The timer runs only while the window is shown. The key area gets the focus so that space
    // keys at once.
    ticker_.start();
    keyArea_->setFocus();
}

// A hidden window cannot see the key come up: the lamp is darkened now.
void KeyPracticeWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    ticker_.stop();
    // lift lets the space bar come up. If practice_ still reports the key held afterwards,
    // keyReleased ends that hold at the current time.
    spaceBar_->lift();
    if (practice_.held()) {
        runGuarded([this] { keyReleased(); });
    }
    // The sitting is kept and the settings saved on every hide, not only when the window is
    // destroyed.
    keepSitting();
    saveSettings();
}

void KeyPracticeWindow::keyPressed() {
    // Called before press, while practice_ still holds its state from before this press.
    sittingKeyed();
    practice_.press(nowMs(clock_));
    refresh();
}

void KeyPracticeWindow::keyReleased() {
    practice_.release(nowMs(clock_));
    refresh();
}

void KeyPracticeWindow::tick() {
    practice_.tick(nowMs(clock_));
    refresh();
}

void KeyPracticeWindow::clear() {
    // The sitting so far is kept before practice_ is emptied. Focus goes back to the key area
    // because clicking Clear took it.
    keepSitting();
    practice_.clear(nowMs(clock_));
    refresh();
    keyArea_->setFocus();
}

// Enter confirms the target and Escape leaves it: either way the space bar keys again.
bool KeyPracticeWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == targetEdit_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            keyArea_->setFocus();
            // Returning true consumes the key, so the line edit never sees Enter or Escape.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void KeyPracticeWindow::refresh() {
    // A stuck hold is drawn as key up, matching the dark lamp.
    keyArea_->setDown(practice_.held() && !practice_.stuck());
    // The status label changes only when the stuck state flips, not on every 20 ms tick.
    if (practice_.stuck() != shownStuck_) {
        shownStuck_ = practice_.stuck();
        statusLabel_->setText(shownStuck_ ? kStuckText : QString());
        statusLabel_->setAccessibleName(shownStuck_ ? kStuckText : QStringLiteral("Key status"));
    }
    // Ticks and presses that add no character stop here, after only the two cheap updates above.
    if (practice_.text() == shownText_) {
        return;
    }
    shownText_ = practice_.text();
    readView_->setPlainText(readText());
    readView_->moveCursor(QTextCursor::End);
    showTiming();
    showPicture();
    runCheck();
}

std::optional<IdealRhythm> KeyPracticeWindow::chosenIdeal() const {
    // Usual timing needs only the settings. Lamp timing needs both lamp speed fields to parse as
    // positive integers. For example, Speed 12 with Space 0 gives no ideal.
    const PracticeTiming& timing = settings_.timing();
    if (timing.kind == TimingKind::Usual) {
        return idealOf(usualLengths(timing.usual));
    }
    if (lampSpeeds_ == nullptr) {
        return std::nullopt;
    }
    try {
        const int speed = parseInteger(lampSpeeds_->speedText());
        const int space = parseInteger(lampSpeeds_->spaceText());
        if (speed > 0 && space > 0) {
            return idealOf(lampLengths(speed, space));
        }
    } catch (const Error&) {
        // the panel's field is being edited: no set speed for now
    }
    return std::nullopt;
}

std::optional<IdealRhythm> KeyPracticeWindow::idealNow() const {
    if (auto chosen = chosenIdeal()) {
        return chosen;
    }
    // Falls back to the usual rhythm built from the unit measured in the learner's own keying.
    // With no unit measured yet there is no ideal.
    const double unit = reportOf(practice_.timing()).unitMs;
    if (unit <= 0) {
        return std::nullopt;
    }
    return idealOf(usualLengthsOfDot(unit));
}

void KeyPracticeWindow::showTiming() {
    const KeyingReport report = reportOf(practice_.timing());
    const KeyedKinds keyed = practice_.keyed();
    QString speed = speedText(report);
    // The lamp's Speed equivalent is added only in lamp timing and only once a dot was keyed,
    // since it is derived from the measured dot length.
    if (report.unitMs > 0 && keyed.dots > 0 && settings_.timing().kind == TimingKind::Lamp) {
        speed +=
            QStringLiteral(", the lamp's Speed %1").arg(qRound(lampSpeedOfDotMs(report.dotMs)));
    }
    showFigure(speedValue_, speed);
    // Without any ideal, a default IdealRhythm supplies the ideal half of each figure.
    const IdealRhythm ideal = idealNow().value_or(IdealRhythm{});
    // The dot and dash rows wait until a mark of that kind was keyed. The gap rows rely on
    // againstIdeal's "-" for nothing measured.
    showFigure(dotValue_,
               keyed.dots > 0 ? againstIdeal(report.dotMs, ideal.dotMs) : QStringLiteral("-"));
    showFigure(dashValue_,
               keyed.dashes > 0 ? againstIdeal(report.dashMs, ideal.dashMs) : QStringLiteral("-"));
    // Shown to one decimal, so a ratio of 2.84 reads "2.8 (ideal 3)".
    showFigure(ratioValue_, keyed.dots > 0 && keyed.dashes > 0 && report.dashToDot > 0
                                ? QStringLiteral("%1 (ideal 3)").arg(report.dashToDot, 0, 'f', 1)
                                : QStringLiteral("-"));
    showFigure(markGapValue_, againstIdeal(report.markGapMs, ideal.markGapMs));
    showFigure(charGapValue_, againstIdeal(report.charGapMs, ideal.charGapMs));
    showFigure(wordGapValue_, againstIdeal(report.wordGapMs, ideal.wordGapMs));
}

void KeyPracticeWindow::showPicture() {
    const std::optional<IdealRhythm> ideal = idealNow();
    std::vector<KeyingPicture::Character> characters;
    const auto& recent = practice_.recent();
    // With nothing to draw, the picture is emptied with a 1 ms span.
    if (recent.empty() || recent.front().marks.empty() || !ideal) {
        picture_->setCharacters({}, 1);
        return;
    }
    // Characters side by side, each starting where it was keyed, the ideal beneath.
    const double origin = recent.front().marks.front().startMs;
    double end = 0;
    for (const KeyedCharacter& character : recent) {
        KeyingPicture::Character drawn;
        for (const KeyedMark& mark : character.marks) {
            drawn.keyed.push_back({mark.startMs - origin, mark.lengthMs});
            end = std::max(end, mark.startMs - origin + mark.lengthMs);
        }
        // A character without marks is placed at 0. Its ideal marks start where its keyed marks
        // start.
        const double start = character.marks.empty() ? 0 : character.marks.front().startMs - origin;
        drawn.ideal = idealMarks(character.code, start, *ideal);
        if (!drawn.ideal.empty()) {
            // end covers the later of the keyed and ideal marks, so neither row runs past the
            // right edge.
            end = std::max(end, drawn.ideal.back().startMs + drawn.ideal.back().lengthMs);
        }
        characters.push_back(std::move(drawn));
    }
    picture_->setCharacters(std::move(characters), end);
}

void KeyPracticeWindow::runCheck() {
    // Nothing is checked before anything was keyed.
    if (!check_ || targetEdit_->text().isEmpty() || practice_.text().empty()) {
        showFigure(checkLabel_, QStringLiteral("-"));
        return;
    }
    // The check gets the target and the decoded read text, and its returned string is shown
    // unchanged.
    showFigure(checkLabel_, check_(targetEdit_->text(), readText()));
}

}  // namespace blinkora
