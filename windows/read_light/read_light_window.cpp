/*
 * Builds the read-light window and routes a light source's reports into its picture, brightness
 * plot, text view and status line. The button and picture handlers wrap their work in runGuarded
 * and start, stop or redirect the one owned LightSource. readFrom always deletes the previous
 * source before it connects the new one's progressed, failed and finished signals. showProgress
 * folds each report into the shared ReadText and ReadingHistory, clearing them first when a report
 * is marked fromStart. showText then redraws the text from its Windows-1252 bytes, and the camera
 * list is refilled whenever the camera watch reports a change.
 */
#include "windows/read_light/read_light_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "engine/text/cp1252.h"
#include "platform/cameras.h"
#include "platform/error_box.h"
#include "platform/file_light_source.h"
#include "windows/read_light/brightness_plot.h"
#include "windows/read_light/light_picture.h"
#include "windows/status_line.h"

namespace blinkora {

namespace {

// The reading history is built with this span, and the plot is drawn over the history's span.
constexpr double kPlotSpanMs = 10'000;

// A cancelled dialog returns an empty string, which openFileClicked treats as no file chosen.
QString chooseVideoFile(QWidget* parent) {
    return QFileDialog::getOpenFileName(
        parent, ReadLightWindow::tr("Open a video of a lamp"), QString(),
        ReadLightWindow::tr("Videos (*.mp4 *.mkv *.webm *.avi *.mov *.ogv *.3gp);;All files (*)"));
}

// The accessible name drops the '&' mnemonic marker, so "&Read camera" is read out as "Read
// camera".
QPushButton* button(const QString& text, const char* objectName, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(objectName);
    b->setAccessibleName(QString(text).remove('&'));
    return b;
}

}  // namespace

// chooser_ starts as the real dialog until setFileChooser replaces it.
ReadLightWindow::ReadLightWindow(TextDestination& destination, QWidget* parent)
    : QWidget(parent, Qt::Window),
      destination_(destination),
      chooser_(chooseVideoFile),
      history_(kPlotSpanMs) {
    setWindowTitle(tr("Read light"));
    buildWidgets();
    connectWidgets();
    fillCameraList();
    // fillCameraList has already run, so this count tells whether any camera was found.
    if (cameraList_->count() == 0) {
        setStatus(tr("No camera found. Open a video file to read a lamp from it."));
    } else {
        setStatus(tr("Choose a camera and read it, or open a video file."));
    }
}

ReadLightWindow::~ReadLightWindow() = default;

// showText runs last, with the text still empty, so the speed label starts as "Speed: unknown" and
// Copy stays disabled.
void ReadLightWindow::buildWidgets() {
    auto* cameraLabel = new QLabel(tr("C&amera:"), this);
    cameraList_ = new QComboBox(this);
    cameraList_->setObjectName("cameraList");
    cameraList_->setAccessibleName(tr("Camera"));
    cameraList_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cameraList_->setPlaceholderText(tr("No camera found"));
    cameraLabel->setBuddy(cameraList_);
    readCameraButton_ = button(tr("&Read camera"), "readCameraButton", this);
    openFileButton_ = button(tr("&Open file..."), "openFileButton", this);
    stopButton_ = button(tr("S&top"), "stopButton", this);
    // Stop stays disabled until readFrom starts a source.
    stopButton_->setEnabled(false);

    picture_ = new LightPicture(this);
    picture_->setObjectName("picture");
    picture_->setAccessibleName(tr("Picture"));
    picture_->setAccessibleDescription(tr("The picture read; click the light to pick it"));
    plot_ = new BrightnessPlot(this);
    plot_->setObjectName("brightnessPlot");
    plot_->setAccessibleName(tr("Brightness of the light"));
    plot_->setAccessibleDescription(
        tr("The light's brightness and the threshold over the last ten seconds"));

    auto* textLabel = new QLabel(tr("Te&xt read:"), this);
    textView_ = new QPlainTextEdit(this);
    textView_->setObjectName("textRead");
    textView_->setAccessibleName(tr("Text read"));
    textView_->setReadOnly(true);
    textView_->setTabChangesFocus(true);
    // The text view is capped so that spare height goes to the picture, which gets stretch factor
    // 1 in layOut.
    textView_->setMaximumHeight(90);
    textLabel->setBuddy(textView_);
    speedLabel_ = new QLabel(this);
    speedLabel_->setObjectName("speedLabel");
    copyButton_ = button(tr("&Copy to control panel"), "copyButton", this);
    copyButton_->setEnabled(false);
    statusLine_ = new StatusLine(this);
    statusLine_->setObjectName("statusLine");
    statusLine_->setAccessibleName(tr("Status"));
    layOut(cameraLabel, textLabel);
    showText();
}

// Only the camera list in the source row and the picture in the column get stretch, so they take
// up any extra space.
void ReadLightWindow::layOut(QLabel* cameraLabel, QLabel* textLabel) {
    auto* sourceRow = new QHBoxLayout;
    sourceRow->addWidget(cameraLabel);
    sourceRow->addWidget(cameraList_, 1);
    sourceRow->addWidget(readCameraButton_);
    sourceRow->addSpacing(12);
    sourceRow->addWidget(openFileButton_);
    sourceRow->addWidget(stopButton_);
    auto* textRow = new QHBoxLayout;
    textRow->addWidget(textLabel);
    textRow->addStretch(1);
    textRow->addWidget(speedLabel_);
    auto* copyRow = new QHBoxLayout;
    copyRow->addStretch(1);
    copyRow->addWidget(copyButton_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(sourceRow);
    layout->addWidget(picture_, 1);
    layout->addWidget(plot_);
    layout->addLayout(textRow);
    layout->addWidget(textView_);
    layout->addLayout(copyRow);
    layout->addWidget(statusLine_);
}

// The CameraWatch is parented to the window, so it lives as long as the window and keeps the list
// current.
void ReadLightWindow::connectWidgets() {
    connect(readCameraButton_, &QPushButton::clicked, this, &ReadLightWindow::readCameraClicked);
    connect(openFileButton_, &QPushButton::clicked, this, &ReadLightWindow::openFileClicked);
    connect(stopButton_, &QPushButton::clicked, this, &ReadLightWindow::stopClicked);
    connect(copyButton_, &QPushButton::clicked, this, &ReadLightWindow::copyClicked);
    connect(picture_, &LightPicture::lightPicked, this, &ReadLightWindow::lightPicked);
    auto* cameras = new CameraWatch(this);
    connect(cameras, &CameraWatch::changed, this, &ReadLightWindow::fillCameraList);
}

void ReadLightWindow::fillCameraList() {
    // The chosen camera id is saved before clearing so it can be selected again after the refill.
    // findData gives -1 when that camera has gone, and the combo's own selection then stands.
    const QVariant chosen = cameraList_->currentData();
    cameraList_->clear();
    for (const CameraChoice& camera : camerasPresent()) {
        cameraList_->addItem(camera.description, camera.id);
    }
    const int again = cameraList_->findData(chosen);
    if (again >= 0) {
        cameraList_->setCurrentIndex(again);
    }
    // Read camera is usable only while at least one camera is listed.
    readCameraButton_->setEnabled(cameraList_->count() > 0);
}

void ReadLightWindow::setFileChooser(FileChooser chooser) {
    // An empty chooser falls back to the dialog, so openFileClicked never calls an empty
    // std::function.
    chooser_ = chooser ? std::move(chooser) : FileChooser(chooseVideoFile);
}

// Stopping first means reports from the old source cannot mix with the new one. Resetting
// lightFound_ makes the first found reading switch the status to "Reading …". The text and history
// are not cleared here, only by a report marked fromStart.
void ReadLightWindow::readFrom(std::unique_ptr<LightSource> source) {
    stopReading();
    source_ = std::move(source);
    connect(source_.get(), &LightSource::progressed, this, &ReadLightWindow::showProgress);
    connect(source_.get(), &LightSource::failed, this, &ReadLightWindow::showFailure);
    connect(source_.get(), &LightSource::finished, this, &ReadLightWindow::showFinished);
    lightFound_ = false;
    setStatus(tr("Looking for a blinking light in %1...").arg(source_->name()));
    stopButton_->setEnabled(true);
    source_->start();
}

void ReadLightWindow::readCameraClicked() {
    // The combo's data is the camera id that fillCameraList stored with each entry.
    runGuarded([this] { readFrom(cameraLightSource(cameraList_->currentData().toByteArray())); });
}

void ReadLightWindow::openFileClicked() {
    runGuarded([this] {
        const QString path = chooser_(this);
        // An empty path means nothing was chosen, and the current reading goes on.
        if (!path.isEmpty()) {
            readFrom(std::make_unique<FileLightSource>(path));
        }
    });
}

void ReadLightWindow::stopClicked() {
    runGuarded([this] {
        stopReading();
        setStatus(tr("Stopped."));
    });
}

void ReadLightWindow::copyClicked() {
    // The destination gets the raw Windows-1252 bytes, not the Unicode shown in the view.
    runGuarded([this] { destination_.replaceText(text_.cp1252()); });
}

void ReadLightWindow::lightPicked(int x, int y) {
    runGuarded([this, x, y] {
        // A pick made with no source running is ignored. Clearing lightFound_ makes the next found
        // reading announce "Reading …" again.
        if (source_) {
            lightFound_ = false;
            setStatus(tr("Looking for the light you picked..."));
            source_->pickLight(x, y);
        }
    });
}

void ReadLightWindow::showProgress(const LightProgress& progress) {
    // A report marked fromStart discards the text, history and picture before its own contents are
    // added.
    if (progress.fromStart) {
        text_.clear();
        history_.clear();
        picture_->clear();
    }
    for (const FrameReading& reading : progress.readings) {
        history_.add(reading);
    }
    // A null picture leaves the previous frame on screen.
    if (!progress.picture.isNull()) {
        picture_->setPicture(progress.picture);
    }
    // Only the latest reading's region is outlined, while the plot is redrawn from the whole
    // history.
    if (!progress.readings.empty()) {
        const FrameReading& latest = progress.readings.back();
        picture_->setRegion(latest.region, latest.found);
        plot_->setReadings(history_.readings(), history_.spanMs());
        // The status changes only when the light goes from not found to found. lightFound_ then
        // follows the latest reading, so losing the light and finding it again announces a second
        // time.
        if (latest.found && !lightFound_ && source_) {
            setStatus(tr("Reading %1...").arg(source_->name()));
        }
        lightFound_ = latest.found;
    }
    for (const ReadSymbol& symbol : progress.symbols) {
        text_.add(symbol);
    }
    // The text is redrawn only when symbols arrived or a reset cleared it, so the view is not
    // rebuilt on every frame.
    if (!progress.symbols.empty() || progress.fromStart) {
        showText();
    }
    // A speed of 0 or less keeps the previous label, and lround turns 12.6 into "Speed: 13 wpm".
    if (progress.wordsPerMinute > 0) {
        speedLabel_->setText(tr("Speed: %1 wpm").arg(std::lround(progress.wordsPerMinute)));
    }
}

// The source is kept and the text read so far stays; only Stop is disabled.
void ReadLightWindow::showFailure(const QString& message) {
    setStatus(message);
    stopButton_->setEnabled(false);
}

void ReadLightWindow::showFinished() {
    // The message depends on the text accumulated over the whole reading, not just on the last
    // report.
    setStatus(text_.cp1252().empty()
                  ? tr("Finished reading %1: no Morse was read.").arg(source_->name())
                  : tr("Finished reading %1.").arg(source_->name()));
    stopButton_->setEnabled(false);
}

void ReadLightWindow::stopReading() {
    // Deleting a source stops it; it reports nothing afterwards.
    source_.reset();
    stopButton_->setEnabled(false);
}

void ReadLightWindow::showText() {
    QString text;
    // Each byte becomes exactly one QChar through the cp1252 table, so the view holds as many
    // characters as there are bytes.
    for (const char byte : text_.cp1252()) {
        text += QChar(static_cast<char16_t>(cp1252::toUnicode(static_cast<std::uint8_t>(byte))));
    }
    textView_->setPlainText(text);
    // The cursor moves to the end so the newest text stays in view.
    textView_->moveCursor(QTextCursor::End);
    copyButton_->setEnabled(!text.isEmpty());
    // Empty text also resets the speed, because with no text there is nothing to measure.
    if (text.isEmpty()) {
        speedLabel_->setText(tr("Speed: unknown"));
    }
}

void ReadLightWindow::setStatus(const QString& message) {
    // announce ignores a message equal to the one shown, so repeating a status is not spoken
    // again.
    statusLine_->announce(message);
}

void ReadLightWindow::closeEvent(QCloseEvent* event) {
    // The source is deleted on close even if the window object itself lives on hidden.
    stopReading();
    QWidget::closeEvent(event);
}

}  // namespace blinkora
