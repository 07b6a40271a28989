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

namespace blinkora {
namespace {

QString seconds(std::int64_t ms) {
    return QString::number(static_cast<double>(ms) / 1000.0, 'f', 1);
}

}  // namespace

void CopyPracticeWindow::enterPressed() {
    runGuarded([this] {
        switch (phase_) {
            case Phase::Idle:
                startRun();
                break;
            case Phase::CopyPlaying:
            case Phase::EchoPlaying:
                setStatus(
                    QStringLiteral("Still playing: press Enter when it has ended, or "
                                   "Escape to end the run."));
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

void CopyPracticeWindow::escapePressed() {
    runGuarded([this] {
        if (runActive()) {
            endRunEarly(QStringLiteral("The run was ended with Escape and is not scored."));
        }
    });
}

void CopyPracticeWindow::startRun() {
    choice_ = currentChoice();
    const std::string characters = practiceCharacters(choice_);
    const DrawingOptions options{groupCount_->value(), groupLength_->value(),
                                 adaptive_->isChecked()};
    const auto seed = static_cast<std::uint64_t>(clock_.nowUs() / 1000) * 1000003u +
                      static_cast<std::uint64_t>(run_);
    groups_ = drawGroups(characters, options, sitting_.characterTally(), seed);
    const bool echo = mode_->currentIndex() == 1;
    record_ = {.time = timeOfDayText(localTime_.now()),
               .set = practiceSetName(choice_),
               .mode = echo ? "echo" : "copy",
               .speedWpm = player_.speedWpm()};
    refreshVoiceNote();
    ++run_;
    if (echo) {
        echo_.emplace(groups_);
        playEchoGroup();
    } else {
        playCopy();
    }
    results_->setPlainText(QStringLiteral("The results are shown when the run is checked."));
    setSettingsEnabled(false);
    copyField_->setFocus();
}

void CopyPracticeWindow::play(std::string text) {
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
    phase_ = Phase::CopyPlaying;
    copyField_->clear();
    setStatus(QStringLiteral("Playing %1 groups: type what you read into the copy field. Escape "
                             "ends the run.")
                  .arg(groups_.size()));
}

void CopyPracticeWindow::playEchoGroup(const QString& lead) {
    play(echo_->group());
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
    echo_->playEnded(clock_.nowUs() / 1000);
    phase_ = Phase::EchoAnswering;
}

std::optional<int> CopyPracticeWindow::kochLessonPractised() const {
    if (choice_.set != CharacterSet::KochLesson) {
        return std::nullopt;
    }
    return choice_.kochLesson;
}

void CopyPracticeWindow::checkCopy() {
    const CopyReport report = reportCopy(alignCopy(groups_, typedText()), kochLessonPractised());
    const CopyScore& score = report.score;
    sitting_.tally(report.groups);
    results_->setHtml(copyReportHtml(report));
    results_->setFocus();  // where a screen reader starts reading; Enter still starts a run
    recordRun(score.right, score.total(), false);
    setStatus(QStringLiteral("Checked: %1 % right. Press Enter for a new run.")
                  .arg(percentRight(score.right, score.total())));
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
    const EchoReport report = reportEcho(*echo_, kochLessonPractised());
    const CopyScore& score = report.firstAnswers.score;
    sitting_.tally(report.firstAnswers.groups);
    results_->setHtml(echoReportHtml(report));
    results_->setFocus();
    recordRun(score.right, score.total(), false);
    setStatus(QStringLiteral("Echo run done: %1 % right at the first play. Press Enter for a new "
                             "run.")
                  .arg(percentRight(score.right, score.total())));
}

void CopyPracticeWindow::endRunEarly(const QString& why) {
    player_.stop();
    endRunUnscored(why);
}

void CopyPracticeWindow::endRunUnscored(const QString& why) {
    recordRun(0, 0, true);
    results_->setPlainText(why);
    setStatus(why + QStringLiteral(" Press Enter to start a new run."));
}

void CopyPracticeWindow::recordRun(int right, int total, bool interrupted) {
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
    const std::string path = resultsFile_.choosePath();
    if (path.empty()) {
        return;
    }
    resultsFile_.write(path, sitting_.csv());
    setStatus(QStringLiteral("The results were saved to %1.").arg(QString::fromStdString(path)));
}

}  // namespace blinkora
