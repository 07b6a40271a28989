#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

#include "engine/keying/hand_key.h"
#include "engine/practice/key_practice.h"
#include "engine/practice/keying_report.h"
#include "engine/practice/practice_store.h"
#include "engine/practice/session_adapters.h"
#include "engine/time/local_time.h"
#include "engine/time/tick_clock.h"

class QFormLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace blinkora {

class KeyArea;
class KeyingPicture;
class PracticeSettings;
class SpaceBarKey;

// The "Key practice" window: while the learner holds the space bar (whenever the window is
// active and the focus is not in the "Key this:" field; Enter or Escape there gives the space
// bar back) or a mouse button on the key area, the lamp is lit through key; the keying is read as
// it forms and shown with the learner's timing against the ideal the learner chose in the timing
// settings shared with Copy practice: the lamp's own rhythm at the control panel's Speed and
// Space (lampSpeeds), or the usual one at the speeds set. While that speed is not known (no
// lampSpeeds, or a field that is no number) the ideal is the usual rhythm at the speed read. A
// hold longer than five seconds is a stuck key: the lamp goes dark and the hold is not read.
// key, clock, settings (the window keeps its own when null) and lampSpeeds must outlive the
// window. Runs a 20 ms timer only while shown.
class KeyPracticeWindow : public QWidget {
    Q_OBJECT

public:
    KeyPracticeWindow(HandKey& key, const TickClock& clock, QWidget* parent = nullptr,
                      PracticeSettings* settings = nullptr,
                      const SpeedFields* lampSpeeds = nullptr);
    // A lamp lit by a key still held is darkened.
    ~KeyPracticeWindow() override;

    // Checks what was read against the "Key this:" text, and returns what to show beside it
    // (for example the characters keyed wrong). Called whenever either changes while the
    // target is not empty. Without one, nothing is checked.
    using TextCheck = std::function<QString(const QString& target, const QString& read)>;
    void setTextCheck(TextCheck check);

    // What has been read so far, word spaces as ' '.
    QString readText() const;

    // Keeps each sitting (from the first press until Clear, or until the window is hidden)
    // and the "Key this:" text and window size in `store`, dated by `localTime`, and takes up
    // the settings kept there. Both must outlive the window.
    void keepProgressIn(PracticeStore& store, const LocalTime& localTime);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildWidgets();
    void buildKeyArea(QVBoxLayout* layout);
    void buildTextFields(QFormLayout* form);
    void buildTimingValues(QFormLayout* form);
    void connectWidgets();
    void keyPressed();
    void keyReleased();
    void tick();
    void clear();
    void refresh();
    void showTiming();
    void showPicture();
    void runCheck();
    // The rhythm chosen at the speed set; none while that speed is not known.
    std::optional<IdealRhythm> chosenIdeal() const;
    // The chosen rhythm, or the usual one at the speed read; none while nothing is read.
    std::optional<IdealRhythm> idealNow() const;
    // Keeping progress (key_practice_progress.cpp).
    void sittingKeyed();
    void keepSitting();
    void saveSettings();
    void refreshStoreNote();

    HandKey& key_;
    const TickClock& clock_;
    PracticeSettings& settings_;
    const SpeedFields* lampSpeeds_;
    KeyPractice practice_;
    QTimer ticker_;
    TextCheck check_;
    std::string shownText_;
    bool shownStuck_ = false;
    PracticeStore* store_ = nullptr;
    const LocalTime* localTime_ = nullptr;
    std::string sittingStartedAt_;  // empty until the sitting's first press
    double sittingStartMs_ = 0;
    std::size_t sittingTextStart_ = 0;  // what was read before the sitting is not its own

    KeyArea* keyArea_ = nullptr;
    SpaceBarKey* spaceBar_ = nullptr;
    QPlainTextEdit* readView_ = nullptr;
    QLineEdit* targetEdit_ = nullptr;
    QLabel* checkLabel_ = nullptr;
    QLabel* statusLabel_ = nullptr;
    QLabel* speedValue_ = nullptr;
    QLabel* dotValue_ = nullptr;
    QLabel* dashValue_ = nullptr;
    QLabel* ratioValue_ = nullptr;
    QLabel* markGapValue_ = nullptr;
    QLabel* charGapValue_ = nullptr;
    QLabel* wordGapValue_ = nullptr;
    KeyingPicture* picture_ = nullptr;
    QPushButton* clearButton_ = nullptr;
    QLabel* storeNote_ = nullptr;
};

}  // namespace blinkora
