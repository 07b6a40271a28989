#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <vector>

#include "engine/light/light_types.h"
#include "engine/reading/morse_reader.h"

namespace blinkora {

// What a source has read since its last report.
struct LightProgress {
    // The reading started (again) from the beginning: what was shown before belongs to another
    // reading.
    bool fromStart = false;
    // One per frame, in the frames' time order.
    std::vector<FrameReading> readings;
    std::vector<ReadSymbol> symbols;
    // The latest frame's luma as a grey picture, about ten times a second; null in the other
    // reports.
    QImage picture;
    // The sender's speed as measured so far; 0 while unknown.
    double wordsPerMinute = 0;
};

// A source of pictures of a lamp, read into text: a camera or a video file. Lives on the
// interface thread and emits every signal there, whatever thread does the work; deleting it
// stops the reading at once, and nothing of it is emitted afterwards.
class LightSource : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Starts reading. Connect the signals first: a source that cannot start emits failed() from
    // inside this call.
    virtual void start() = 0;
    // The user picked the light at this pixel of the picture: look for it there from now on (a
    // file is read again from its start, with fromStart set in the next report).
    virtual void pickLight(int x, int y) = 0;
    // What is read, for messages: the camera's description or the file's name.
    virtual QString name() const = 0;

Q_SIGNALS:
    void progressed(const blinkora::LightProgress& progress);
    // Reading has stopped for this reason (a sentence for the user); what was read before was
    // reported and stays valid.
    void failed(const QString& message);
    // The whole source has been read (the end of a file); the last character was reported.
    void finished();
};

// A copy of the frame's luma as a grey picture, for showing.
QImage greyPicture(const LumaFrame& frame);

}  // namespace blinkora
