/*
 * Builds two rows of widgets that edit the shared PracticeSettings: one for the timing kind and
 * the two usual-Morse speeds, one for the tone switch, pitch and volume. In each class,
 * showSettings copies the settings into the widgets and store writes the widget values back. A
 * widget change calls store, and the settings' own change signal calls showSettings, so changes
 * made elsewhere also show here. While showSettings writes, it blocks the widgets' signals, so it
 * never calls store again and no loop forms.
 */
#include "windows/practice_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>

#include "windows/practice_settings.h"

namespace blinkora {
namespace {

// The box is made without a parent; it is reparented to the row's widget when the layout adds it.
QSpinBox* spinBox(const char* name, const QString& accessibleName, int minimum, int maximum,
                  const QString& suffix) {
    auto* box = new QSpinBox;
    box->setObjectName(QLatin1String(name));
    box->setAccessibleName(accessibleName);
    box->setRange(minimum, maximum);
    box->setSuffix(suffix);
    return box;
}

void addLabelled(QHBoxLayout* row, const QString& caption, QWidget* field) {
    auto* label = new QLabel(caption);
    // The caption's & mnemonic moves focus to the field; caption and field sit side by side in the
    // row.
    label->setBuddy(field);
    row->addWidget(label);
    row->addWidget(field);
}

}  // namespace

TimingControls::TimingControls(PracticeSettings& settings, QWidget* parent)
    : QWidget(parent), settings_(settings) {
    choice_ = new QComboBox;
    choice_->setObjectName(QStringLiteral("timingChoice"));
    choice_->setAccessibleName(QStringLiteral("Timing"));
    // The order of the items matters: index 0 is the lamp's timing and index 1 usual Morse, as
    // showSettings and store map them.
    choice_->addItem(QStringLiteral("As the lamp plays it (Speed, Space)"));
    choice_->addItem(QStringLiteral("Usual Morse (wpm)"));
    characterWpm_ = spinBox("characterWpm", QStringLiteral("Character speed in words per minute"),
                            kMinUsualWpm, kMaxUsualWpm, QStringLiteral(" wpm"));
    overallWpm_ = spinBox("overallWpm", QStringLiteral("Overall speed in words per minute"),
                          kMinUsualWpm, kMaxUsualWpm, QStringLiteral(" wpm"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(choice_);
    addLabelled(row, QStringLiteral("C&haracter speed:"), characterWpm_);
    addLabelled(row, QStringLiteral("Overall spee&d:"), overallWpm_);
    row->addStretch();
    // Called before the connections are made, so filling the widgets with the current values
    // stores nothing.
    showSettings();
    connect(choice_, &QComboBox::currentIndexChanged, this, [this] { store(); });
    connect(characterWpm_, &QSpinBox::valueChanged, this, [this] { store(); });
    connect(overallWpm_, &QSpinBox::valueChanged, this, [this] { store(); });
    connect(&settings_, &PracticeSettings::timingChanged, this, [this] { showSettings(); });
}

QWidget* TimingControls::choiceBox() const {
    return choice_;
}

void TimingControls::showSettings() {
    const PracticeTiming& timing = settings_.timing();
    const QSignalBlocker blockChoice(choice_);
    const QSignalBlocker blockCharacter(characterWpm_);
    const QSignalBlocker blockOverall(overallWpm_);
    // Both speeds are shown even while disabled, so switching to usual timing brings back the last
    // speeds.
    const bool usual = timing.kind == TimingKind::Usual;
    choice_->setCurrentIndex(usual ? 1 : 0);
    characterWpm_->setValue(timing.usual.characterWpm);
    overallWpm_->setValue(timing.usual.overallWpm);
    characterWpm_->setEnabled(usual);
    overallWpm_->setEnabled(usual);
}

void TimingControls::store() {
    PracticeTiming timing;
    // Any index other than 1 is taken as the lamp's timing.
    timing.kind = choice_->currentIndex() == 1 ? TimingKind::Usual : TimingKind::Lamp;
    timing.usual = {characterWpm_->value(), overallWpm_->value()};
    // The direct call to showSettings below is needed because setTiming emits nothing when the
    // clamped value equals what is already held; without it the box would keep showing the
    // unclamped figure.
    settings_.setTiming(timing);
    showSettings();  // an overall speed above the character speed is brought down to it
}

ToneControls::ToneControls(PracticeSettings& settings, QWidget* parent)
    : QWidget(parent), settings_(settings) {
    on_ = new QCheckBox(QStringLiteral("To&ne while the lamp is lit"));
    on_->setObjectName(QStringLiteral("toneOn"));
    on_->setAccessibleName(QStringLiteral("Tone while the lamp is lit"));
    pitch_ = spinBox("tonePitch", QStringLiteral("Tone pitch in hertz"), kMinTonePitchHz,
                     kMaxTonePitchHz, QStringLiteral(" Hz"));
    // Each arrow press moves the pitch by 10 Hz.
    pitch_->setSingleStep(10);
    volume_ = spinBox("toneVolume", QStringLiteral("Tone volume in percent"), 0, 100,
                      QStringLiteral(" %"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(on_);
    addLabelled(row, QStringLiteral("&Pitch:"), pitch_);
    addLabelled(row, QStringLiteral("&Volume:"), volume_);
    row->addStretch();
    showSettings();
    connect(on_, &QCheckBox::toggled, this, [this] { store(); });
    connect(pitch_, &QSpinBox::valueChanged, this, [this] { store(); });
    connect(volume_, &QSpinBox::valueChanged, this, [this] { store(); });
    connect(&settings_, &PracticeSettings::toneChanged, this, [this] { showSettings(); });
}

void ToneControls::showSettings() {
    const ToneSetting& tone = settings_.tone();
    const QSignalBlocker blockOn(on_);
    const QSignalBlocker blockPitch(pitch_);
    const QSignalBlocker blockVolume(volume_);
    on_->setChecked(tone.on);
    pitch_->setValue(tone.pitchHz);
    volume_->setValue(tone.volumePercent);
    // Pitch and volume are greyed out while the tone is off, but they keep their values for when
    // it is turned back on.
    pitch_->setEnabled(tone.on);
    volume_->setEnabled(tone.on);
}

void ToneControls::store() {
    // The braced values must follow ToneSetting's member order: on, pitch, volume. The call to
    // showSettings that follows refreshes the enabled state even when setTone sees no change and
    // emits nothing.
    settings_.setTone({on_->isChecked(), pitch_->value(), volume_->value()});
    showSettings();
}

}  // namespace blinkora
