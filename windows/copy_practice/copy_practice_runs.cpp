// The practice window's handlers: starting, playing, checking and ending runs, and saving the
// sitting's results.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTextBrowser>

#include "engine/practice/copy_report.h"
#include "engine/practice/group_drawing.h"
#include "engine/practice/koch_course.h"
#include "engine/text/cp1252.h"
#include "platform/error_box.h"
#include "windows/copy_practice/copy_practice_report.h"
#include "windows/copy_practice/copy_practice_window.h"
#include "windows/practice_settings.h"

namespace blinkora {
namespace {

// Milliseconds as seconds with one decimal: 1500 gives "1.5".
QString seconds(std::int64_t ms) {
    return QString::number(static_cast<double>(ms) / 1000.0, 'f', 1);
}

}  // namespace

// One key does the next step of every phase: it starts a run, checks the copy, answers an echo
// group or goes on after an answer is shown. During the countdown it does nothing.
void CopyPracticeWindow::enterPressed() {
    runGuarded([this] {
        switch (phase_) {
            case Phase::Idle:
                startRun();
                break;
            case Phase::CountingDown:
                break;
            case Phase::CopyPlaying:
                // The text typed so far stays in the field, to be checked once the run has ended.
                setStatus(
                    QStringLiteral("Still playing: your copy is kept and checked when you press "
                                   "Enter after the run has ended. Escape ends the run."));
                break;
            case Phase::EchoPlaying:
                refuseEarlyAnswer();
                break;
            case Phase::CopyTyping:
                checkCopy();
                break;
            case Phase::EchoAnswering:
                answerEcho();
                break;
            case Phase::EchoShowAnswer:
                playEchoGroup();
                break;
        }
    });
}

// An answer given while its group still plays would be joined to the one typed after the
// play: it is taken out of the field and shown, so that nothing typed vanishes unexplained.
void CopyPracticeWindow::refuseEarlyAnswer() {
    // At most 40 characters are quoted: a 50-character entry shows its first 40 and an ellipsis.
    // The field is cleared even when it held only spaces, which get the shorter message.
    constexpr qsizetype kShownAtMost = 40;
    QString early = copyField_->text();
    copyField_->clear();
    if (early.size() > kShownAtMost) {
        early = early.left(kShownAtMost) + QStringLiteral("\u2026");
    }
    if (early.trimmed().isEmpty()) {
        setStatus(QStringLiteral("The group is still playing: type it when it has ended."));
        return;
    }
    setStatus(QStringLiteral("Not taken: \u201C%1\u201D was given while the group was still "
                             "playing, and the field was cleared. Type the group again when it "
                             "has ended.")
                  .arg(early));
}

void CopyPracticeWindow::escapePressed() {
    runGuarded([this] {
        // Outside a run, Escape does nothing. Inside one, endRunEarly stops the player and records
        // the run as not scored.
        if (runActive()) {
            endRunEarly(QStringLiteral("The run was ended with Escape and is not scored."));
        }
    });
}

void CopyPracticeWindow::startRun() {
    // choice_ is taken first, because drawRun and runSetName read it.
    choice_ = currentChoice();
    // The seed is the time in milliseconds times 1000003, plus the run counter, so two runs in the
    // same millisecond still differ. At 5 ms on run 2 it is 5 × 1000003 + 2 = 5000017.
    const auto seed = static_cast<std::uint64_t>(clock_.nowUs() / 1000) * 1000003u +
                      static_cast<std::uint64_t>(run_);
    groups_ = drawRun(seed);
    const bool echo = mode_->currentIndex() == 1;
    const PracticeTiming timing = settings_.timing();
    player_.setTiming(timing);
    const LocalDateTime now = localTime_.now();
    // For usual timing the speed is the character speed; otherwise the player gives it.
    record_ = {.time = timeOfDayText(now),
               .set = runSetName(),
               .mode = echo ? "echo" : "copy",
               .speedWpm = timing.kind == TimingKind::Usual ? timing.usual.characterWpm
                                                            : player_.speedWpm(),
               .timing = timing,
               .date = {},
               .space = player_.spaceText(),
               .groups = joinGroups(groups_)};
    startedAt_ = storedDateTime(now);
    // The date is the first 10 characters of the stored date-time, so it can only be set after
    // startedAt_.
    record_.date = startedAt_.substr(0, 10);
    startedUs_ = clock_.nowUs();
    saveSettings();
    refreshVoiceNote();
    // run_ changes before anything plays. Each play captures the new value, so playback endings
    // from earlier runs are told apart.
    ++run_;
    if (echo) {
        echo_.emplace(groups_);
    }
    copyField_->clear();
    results_->setPlainText(QStringLiteral("The results are shown when the run is checked."));
    setSettingsEnabled(false);
    copyField_->setFocus();
    // The countdown phase makes Enter do nothing until the first group plays. Without a countdown
    // the first group plays at once.
    phase_ = Phase::CountingDown;
    if (!countdown_) {
        playFirst();
        return;
    }
    countdown_->start(startDelay_->value(),
                      {[this](int left) {
                           setStatus(QStringLiteral("Get ready: the first group comes in %1 s. "
                                                    "Escape ends the run.")
                                         .arg(left));
                       },
                       [this] { runGuarded([this] { playFirst(); }); }});
}

// A run the player refuses at its first group never started: it is not listed.
void CopyPracticeWindow::playFirst() {
    // The phase is Idle while the first play is tried. If it fails, the echo drill is dropped, the
    // settings are unlocked and the error is passed on to the caller's runGuarded.
    phase_ = Phase::Idle;
    try {
        if (echo_) {
            playEchoGroup();
        } else {
            playCopy();
        }
    } catch (...) {
        echo_.reset();
        setSettingsEnabled(true);
        setStatus(QStringLiteral("Press Enter to start a run."));
        throw;
    }
}

void CopyPracticeWindow::play(std::string text) {
    // The run number is captured so that playbackEnded can ignore an ending that belongs to an
    // earlier run.
    const int run = run_;
    try {
        player_.play(std::move(text), [this, run](RunEnd end) {
            runGuarded([this, run, end] { playbackEnded(run, end); });
        });
    } catch (...) {
        // A run that cannot go on (the panel's Speed is no number) is not left half-way.
        if (runActive()) {
            endRunUnscored(QStringLiteral("The run could not go on."));
        }
        throw;
    }
}

void CopyPracticeWindow::playCopy() {
    play(joinGroups(groups_));
    // The phase changes only after play returns; a play that throws has already ended the run.
    phase_ = Phase::CopyPlaying;
    copyField_->clear();
    setStatus(QStringLiteral("Playing %1 groups: type what you read into the copy field. Escape "
                             "ends the run.")
                  .arg(groups_.size()));
}

void CopyPracticeWindow::playEchoGroup(const QString& lead) {
    play(echo_->group());
    // The drill is told a play has begun, which gives the play count shown. The group shown is the
    // number of results so far plus one.
    echo_->playStarted();
    phase_ = Phase::EchoPlaying;
    copyField_->clear();
    setStatus(lead + QStringLiteral("Group %1 of %2, play %3 of %4: type it and press Enter.")
                         .arg(echo_->results().size() + 1)
                         .arg(groups_.size())
                         .arg(echo_->plays())
                         .arg(EchoDrill::kMaxPlays));
}

void CopyPracticeWindow::playbackEnded(int run, RunEnd end) {
    // Endings from an earlier run are ignored, and so are endings that arrive while no group is
    // playing, such as after Escape has already set the phase to Idle.
    if (run != run_ || (phase_ != Phase::CopyPlaying && phase_ != Phase::EchoPlaying)) {
        return;
    }
    if (end == RunEnd::Interrupted) {
        endRunUnscored(
            QStringLiteral("The run was interrupted: another playback took the lamp. "
                           "It is not scored."));
        return;
    }
    if (phase_ == Phase::CopyPlaying) {
        phase_ = Phase::CopyTyping;
        setStatus(
            QStringLiteral("The run has ended: finish your copy and press Enter to check "
                           "it."));
        return;
    }
    // The drill gets the time the play ended, in milliseconds; answerEcho later passes the time
    // the answer came.
    echo_->playEnded(clock_.nowUs() / 1000);
    phase_ = Phase::EchoAnswering;
}

std::optional<int> CopyPracticeWindow::kochLessonPractised() const {
    // Only a Koch-lesson set played as groups, words, callsigns or phrases counts; a text never
    // moves the course.
    if (choice_.set != CharacterSet::KochLesson || runPlaysText()) {
        return std::nullopt;
    }
    return choice_.kochLesson;
}

void CopyPracticeWindow::checkCopy() {
    // The course moves on before recordRun, which puts the window back to Idle and unlocks the
    // settings.
    const CopyReport report = reportCopy(alignCopy(groups_, typedText()), kochLessonPractised());
    const CopyScore& score = report.score;
    sitting_.tally(report.groups);
    results_->setHtml(copyReportHtml(report));
    results_->setFocus();  // where a screen reader starts reading; Enter still starts a run
    // A copy run has no echo answers to keep.
    keepRun(report.groups, {});
    const QString course = moveCourseOn(score);
    recordRun(score.right, score.total(), false);
    setStatus(QStringLiteral("Checked: %1 % right.%2 Press Enter for a new run.")
                  .arg(percentRight(score.right, score.total()))
                  .arg(course));
}

void CopyPracticeWindow::answerEcho() {
    const EchoDrill::Verdict verdict = echo_->check(typedText(), clock_.nowUs() / 1000);
    const QString time = seconds(verdict.answerMs);
    switch (verdict.next) {
        case EchoDrill::Next::NextGroup:
            playEchoGroup(QStringLiteral("Right, in %1 s. ").arg(time));
            break;
        case EchoDrill::Next::PlayAgain:
            playEchoGroup(QStringLiteral("Not right (%1 s): once more. ").arg(time));
            break;
        case EchoDrill::Next::ShowAnswer:
            // The window waits in this phase until Enter, which plays the next group.
            phase_ = Phase::EchoShowAnswer;
            setStatus(QStringLiteral("Not right after %1 plays: the group was %2. Press Enter for "
                                     "the next group.")
                          .arg(EchoDrill::kMaxPlays)
                          .arg(QString::fromStdU16String(cp1252::decode(verdict.answer))));
            break;
        case EchoDrill::Next::Finished:
            finishEcho();
            break;
    }
}

void CopyPracticeWindow::finishEcho() {
    // Only the first answers are scored and tallied. Each group result is also kept with its
    // plays, its result and its first-answer time.
    const EchoReport report = reportEcho(*echo_, kochLessonPractised());
    const CopyScore& score = report.firstAnswers.score;
    sitting_.tally(report.firstAnswers.groups);
    results_->setHtml(echoReportHtml(report));
    results_->setFocus();
    std::vector<EchoAnswer> answers;
    for (const EchoDrill::GroupResult& result : report.groups) {
        answers.push_back({result.plays, result.right, result.firstAnswerMs});
    }
    keepRun(report.firstAnswers.groups, std::move(answers));
    const QString course = moveCourseOn(score);
    recordRun(score.right, score.total(), false);
    setStatus(QStringLiteral("Echo run done: %1 % right at the first play.%2 Press Enter for a "
                             "new run.")
                  .arg(percentRight(score.right, score.total()))
                  .arg(course));
}

void CopyPracticeWindow::endRunEarly(const QString& why) {
    player_.stop();
    endRunUnscored(why);
}

void CopyPracticeWindow::endRunUnscored(const QString& why) {
    // An unscored run goes into the sitting as 0 of 0 and interrupted, but keepRun is never called
    // for it, so the store does not get it.
    recordRun(0, 0, true);
    results_->setPlainText(why);
    setStatus(why + QStringLiteral(" Press Enter to start a new run."));
}

void CopyPracticeWindow::recordRun(int right, int total, bool interrupted) {
    // Cancelling the countdown covers Escape pressed before the first group. Every path that ends
    // a run comes through here, back to Idle with the settings unlocked.
    if (countdown_) {
        countdown_->cancel();
    }
    record_.right = right;
    record_.total = total;
    record_.interrupted = interrupted;
    sitting_.addRun(record_);
    phase_ = Phase::Idle;
    echo_.reset();
    setSettingsEnabled(true);
    refreshSittingViews();
}

void CopyPracticeWindow::saveResults() {
    // Only the runs of this sitting are written. An empty path means the dialog was cancelled, and
    // nothing is written.
    const std::string path = resultsFile_.choosePath();
    if (path.empty()) {
        return;
    }
    resultsFile_.write(path, sitting_.csv());
    setStatus(QStringLiteral("The results were saved to %1.").arg(QString::fromStdString(path)));
}

}  // namespace blinkora
