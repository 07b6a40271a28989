#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/practice/copy_scoring.h"
#include "engine/practice/echo_drill.h"
#include "engine/practice/koch_course.h"
#include "engine/practice/practice_material.h"
#include "engine/practice/practice_ports.h"
#include "engine/practice/practice_sets.h"
#include "engine/practice/practice_store.h"
#include "engine/practice/sitting_results.h"
#include "engine/practice/start_countdown.h"
#include "engine/time/local_time.h"
#include "engine/time/tick_clock.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTextBrowser;

namespace blinkora {

class CharacterChart;
class PracticeSettings;
class TimingControls;
class ToneControls;
class StatusLine;

// "Copy practice": the lamp plays groups of characters, the learner types what they read, and
// the window shows what was missed. A copy run plays all its groups, then Enter checks the copy;
// an echo run plays one group at a time and checks each on Enter. Enter starts a run, Escape
// ends it early (not scored); a playback the player reports interrupted is not scored either.
// The answer is never on screen while a run plays.
//
// The player, the clock, the local time and the results file are borrowed: they must outlive
// the window. The window includes no other window: the lamp and the control panel reach it only
// through the player. It is a top-level window even with a parent, which only owns it. settings
// holds the timing and tone choices shared with Key practice (the window keeps its own when
// null) and must outlive it. Interface thread only; no handler lets an error escape into the
// event loop.
class CopyPracticeWindow : public QWidget {
    Q_OBJECT

public:
    // clock times the answers; localTime gives each run its time of day in the table.
    CopyPracticeWindow(PracticePlayer& player, const TickClock& clock, const LocalTime& localTime,
                       ResultsFile& resultsFile, QWidget* parent = nullptr,
                       PracticeSettings* settings = nullptr);
    ~CopyPracticeWindow() override;

    // What the learner pressed, as the keys do it; public so that a menu or a test can act
    // the same way.
    void enterPressed();
    void escapePressed();

    // Whether a run is under way (from its start until it is checked or ended).
    bool runActive() const { return phase_ != Phase::Idle; }

    // The timer that counts the start delay down (a disabled timer of the program's clock).
    // Until one is given, the "Start delay" box is disabled and a run starts at once.
    void setStartTimer(std::unique_ptr<Timer> timer);

    // Asks the learner for a text file to play; an empty path means none was chosen.
    using TextChooser = std::function<QString(QWidget* parent)>;
    // Replaces the file dialog (tests); nullptr restores it.
    void setTextChooser(TextChooser chooser);

    // Keeps every scored run and the settings in `store`, and takes up the settings kept there
    // (the lesson among them). The store must outlive the window. Without a store nothing is
    // kept.
    void keepProgressIn(PracticeStore& store);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    enum class Phase {
        Idle,
        CountingDown,    // the start delay before the first group
        CopyPlaying,     // a copy run plays; the learner types
        CopyTyping,      // played; waits for Enter to check
        EchoPlaying,     // one group of an echo run plays
        EchoAnswering,   // played; waits for the learner's answer
        EchoShowAnswer,  // three wrong answers: the answer is shown until Enter
    };

    void buildSettings();  // what to practise and how
    void buildMaterial();  // what a run plays: groups, words, callsigns, phrases or a text
    void buildRunViews();  // the copy field, the status and the results
    void buildLayout();
    void connectSignals();

    // Handlers (copy_practice_runs.cpp).
    void startRun();
    // Plays the run's first group (copy: all of them) once the start delay has passed.
    void playFirst();
    // Hands the text to the player for the current run; when the player refuses, a run under
    // way ends unscored and the player's error goes on to the handler's guard.
    void play(std::string text);
    void playCopy();
    // lead: what the status says before the group's own line.
    void playEchoGroup(const QString& lead = {});
    void playbackEnded(int run, RunEnd end);
    void checkCopy();
    void answerEcho();
    void refuseEarlyAnswer();
    void finishEcho();
    // Stops this run's playback, then ends the run unscored.
    void endRunEarly(const QString& why);
    void endRunUnscored(const QString& why);
    void recordRun(int right, int total, bool interrupted);
    void saveResults();
    // The Koch lesson the run practises; nullopt for any other set.
    std::optional<int> kochLessonPractised() const;

    // Material (copy_practice_material.cpp).
    std::vector<std::string> drawRun(std::uint64_t seed);
    std::string runSetName() const;
    // What the run draws from, as the store names it: "groups", "words", "callsigns",
    // "phrases" or "text".
    std::string runMaterialKind() const;
    // A text is the learner's own, not drawn from the chosen characters.
    bool runPlaysText() const;
    void openText();
    void refreshMaterialControls();

    // Keeping progress (copy_practice_progress.cpp).
    void restoreSettings(const StoredSettings& settings);
    StoredSettings currentSettings() const;
    void saveSettings();
    void keepRun(const std::vector<GroupCopy>& copies, std::vector<EchoAnswer> answers);
    // For a Koch lesson: moves on when the run passed, and says how the run counted.
    QString moveCourseOn(const CopyScore& score);
    void refreshStoreNote();
    // The results box of a window just opened: the learner's last run kept, so that a new
    // sitting starts where the last one ended.
    void showLastRunKept();
    // "Export all progress...", beside "Save results...".
    void addExportButton();

    PracticeChoice currentChoice() const;
    // What the control panel says now: the voice note and the speed of the next run.
    void refreshVoiceNote();
    void refreshSittingViews();
    void setStatus(const QString& text);
    void setSettingsEnabled(bool enabled);
    std::string typedText() const;

    PracticePlayer& player_;
    const TickClock& clock_;
    const LocalTime& localTime_;
    ResultsFile& resultsFile_;
    PracticeSettings& settings_;

    Phase phase_ = Phase::Idle;
    int run_ = 0;  // counts runs, so that a late end of an earlier run's playback is ignored
    PracticeChoice choice_;
    std::vector<std::string> groups_;
    std::optional<EchoDrill> echo_;
    std::optional<StartCountdown> countdown_;  // none: runs start at once
    RunRecord record_;
    SittingResults sitting_;
    PracticeStore* store_ = nullptr;
    bool restoring_ = false;      // settings being taken up are not saved again
    std::string startedAt_;       // the local date and time the run started
    std::int64_t startedUs_ = 0;  // the clock when the run started

    QComboBox* practiceSet_ = nullptr;
    QSpinBox* kochLesson_ = nullptr;
    QLineEdit* ownCharacters_ = nullptr;
    QSpinBox* groupCount_ = nullptr;
    QSpinBox* groupLength_ = nullptr;
    QSpinBox* startDelay_ = nullptr;  // seconds before the first group
    QCheckBox* adaptive_ = nullptr;
    QComboBox* mode_ = nullptr;
    QComboBox* material_ = nullptr;
    QPushButton* openText_ = nullptr;
    QLabel* textNote_ = nullptr;  // the text opened and where the next piece starts
    TextChooser textChooser_;
    std::optional<TextPieces> text_;
    QString textName_;
    TimingControls* timing_ = nullptr;
    ToneControls* tone_ = nullptr;
    QLabel* voiceNote_ = nullptr;
    QLabel* runSpeed_ = nullptr;  // the speed the next run will use
    QLabel* courseNote_ = nullptr;
    QLabel* storeNote_ = nullptr;
    StatusLine* status_ = nullptr;
    QLineEdit* copyField_ = nullptr;
    QTextBrowser* results_ = nullptr;
    QTableWidget* runs_ = nullptr;
    CharacterChart* chart_ = nullptr;
    QPushButton* saveButton_ = nullptr;
};

}  // namespace blinkora
