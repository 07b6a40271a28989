// What the key practice window keeps: each sitting's text and timing, and its settings.

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "engine/practice/keying_report.h"
#include "engine/text/cp1252.h"
#include "windows/key_practice/key_practice_window.h"
#include "windows/store_note.h"
#include "windows/window_size.h"

namespace blinkora {
namespace {

// The name under which the store files this window's settings.
const std::string kWindow = "key practice";

}  // namespace

// Requires the window's layout to be a QVBoxLayout, because of the static_cast below. The stored
// target, if one was kept, replaces the field's text, and the window size is restored from the
// same settings.
void KeyPracticeWindow::keepProgressIn(PracticeStore& store, const LocalTime& localTime) {
    store_ = &store;
    localTime_ = &localTime;
    storeNote_ = new QLabel(this);
    storeNote_->setObjectName(QStringLiteral("storeNote"));
    storeNote_->setAccessibleName(QStringLiteral("Progress"));
    storeNote_->setWordWrap(true);
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, storeNote_);
    const StoredSettings settings = store.settings(kWindow);
    if (const auto target = settings.find("target"); target != settings.end()) {
        targetEdit_->setText(QString::fromStdU16String(cp1252::decode(target->second)));
    }
    resizeAsKept(*this, settings);
    refreshStoreNote();
}

void KeyPracticeWindow::sittingKeyed() {
    // Only the first keying of a sitting records its start: the date and time, the clock, and how
    // much text was already keyed, so that the sitting keeps only what follows. Without a local
    // time nothing starts.
    if (sittingStartedAt_.empty() && localTime_ != nullptr) {
        sittingStartedAt_ = storedDateTime(localTime_->now());
        sittingStartMs_ = nowMs(clock_);
        sittingTextStart_ = practice_.text().size();
    }
}

void KeyPracticeWindow::keepSitting() {
    if (store_ == nullptr || sittingStartedAt_.empty()) {
        return;
    }
    // std::min gives an empty keyed part when the text is shorter than it was at the sitting's
    // start.
    const std::string keyed =
        practice_.text().substr(std::min(sittingTextStart_, practice_.text().size()));
    // A sitting of spaces only is not kept, but its start is cleared in either case, so the next
    // keying begins a new sitting.
    if (keyed.find_first_not_of(' ') != std::string::npos) {
        KeySitting sitting;
        sitting.startedAt = sittingStartedAt_;
        sitting.durationMs = static_cast<std::int64_t>(nowMs(clock_) - sittingStartMs_);
        sitting.target = cp1252::encode(targetEdit_->text().toStdU16String());
        sitting.keyed = keyed;
        sitting.report = reportOf(practice_.timing());
        store_->addKeySitting(sitting);
        refreshStoreNote();
    }
    sittingStartedAt_.clear();
}

void KeyPracticeWindow::saveSettings() {
    if (store_ == nullptr) {
        return;
    }
    // The window size goes in first, then the target, encoded to Windows-1252 just as
    // keepProgressIn decodes it.
    StoredSettings settings = sizeOf(*this);
    settings.insert({"target", cp1252::encode(targetEdit_->text().toStdU16String())});
    store_->saveSettings(kWindow, settings);
    refreshStoreNote();
}

void KeyPracticeWindow::refreshStoreNote() {
    // Needs store_ and storeNote_, which are set only by keepProgressIn; the other callers here
    // return early without a store.
    showStoreProblem(*storeNote_, store_->problem());
}

}  // namespace blinkora
