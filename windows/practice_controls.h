#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QSpinBox;

namespace blinkora {

class PracticeSettings;

// The timing choice: "As the lamp plays it (Speed, Space)" or the usual Morse timing at a
// character and an overall speed (words per minute; the overall at most the character speed).
// Edits settings and follows its changes from elsewhere; settings must outlive it.
class TimingControls : public QWidget {
    Q_OBJECT

public:
    explicit TimingControls(PracticeSettings& settings, QWidget* parent = nullptr);
    // The box a form's "Timing:" label is the buddy of.
    QWidget* choiceBox() const;

private:
    void showSettings();
    void store();

    PracticeSettings& settings_;
    QComboBox* choice_ = nullptr;
    QSpinBox* characterWpm_ = nullptr;
    QSpinBox* overallWpm_ = nullptr;
};

// The practice tone: on or off, pitch (300-1200 Hz) and volume (%). As TimingControls.
class ToneControls : public QWidget {
    Q_OBJECT

public:
    explicit ToneControls(PracticeSettings& settings, QWidget* parent = nullptr);

private:
    void showSettings();
    void store();

    PracticeSettings& settings_;
    QCheckBox* on_ = nullptr;
    QSpinBox* pitch_ = nullptr;
    QSpinBox* volume_ = nullptr;
};

}  // namespace blinkora
