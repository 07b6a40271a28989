#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "engine/light/reading_history.h"
#include "engine/reading/read_text.h"
#include "platform/light_source.h"
#include "windows/text_destination.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace blinkora {

class BrightnessPlot;
class LightPicture;
class StatusLine;

// The "Read light" window: reads the Morse a lamp flashes, live from a camera or from a video
// file, and shows the picture with the light outlined, a plot of its brightness against the
// threshold over the last ten seconds, the text read with the sender's speed, and messages in a
// status line. "Copy to control panel" hands the text to the destination given, which must
// outlive the window. Errors (no camera, a camera lost, a file that is not a video) are shown in
// the status line and leave the text read so far in place. Closing the window stops the
// reading. Interface thread only. Widgets carry object names for tests: "cameraList",
// "readCameraButton", "openFileButton", "stopButton", "picture", "brightnessPlot", "textRead",
// "speedLabel", "copyButton", "statusLine".
class ReadLightWindow : public QWidget {
    Q_OBJECT

public:
    // Asks the user for a video file; an empty path means none was chosen.
    using FileChooser = std::function<QString(QWidget* parent)>;

    explicit ReadLightWindow(TextDestination& destination, QWidget* parent = nullptr);
    ~ReadLightWindow() override;

    // Replaces the file dialog (tests); nullptr restores it.
    void setFileChooser(FileChooser chooser);
    // Reads from source from now on, instead of what was read before.
    void readFrom(std::unique_ptr<LightSource> source);
    // The text read so far, in Windows-1252.
    const std::string& textRead() const { return text_.cp1252(); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildWidgets();
    void layOut(QLabel* cameraLabel, QLabel* textLabel);
    void connectWidgets();
    void fillCameraList();

    // Handlers.
    void readCameraClicked();
    void openFileClicked();
    void stopClicked();
    void copyClicked();
    void lightPicked(int x, int y);

    // Reports of the source.
    void showProgress(const LightProgress& progress);
    void showFailure(const QString& message);
    void showFinished();

    void stopReading();
    void showText();
    void setStatus(const QString& message);

    TextDestination& destination_;
    FileChooser chooser_;
    std::unique_ptr<LightSource> source_;
    ReadText text_;
    ReadingHistory history_;
    bool lightFound_ = false;

    QComboBox* cameraList_ = nullptr;
    QPushButton* readCameraButton_ = nullptr;
    QPushButton* openFileButton_ = nullptr;
    QPushButton* stopButton_ = nullptr;
    LightPicture* picture_ = nullptr;
    BrightnessPlot* plot_ = nullptr;
    QPlainTextEdit* textView_ = nullptr;
    QLabel* speedLabel_ = nullptr;
    QPushButton* copyButton_ = nullptr;
    StatusLine* statusLine_ = nullptr;
};

}  // namespace blinkora
