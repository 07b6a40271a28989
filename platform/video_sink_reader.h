#pragma once

#include <QElapsedTimer>
#include <QVideoFrame>
#include <QVideoSink>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/light/light_reader.h"
#include "platform/light_source.h"

namespace blinkora {

// Reads the frames that arrive at a video sink (a camera's, or one a test feeds): each frame's
// luma goes to a LightReader on the interface thread as it arrives, one report per frame, the
// picture in about every tenth of a second of the frames' own time. Frames a camera delivers
// on its own thread are queued to the interface thread. The cost per frame is one pass over the
// luma (none more for NV12 and other planar YUV) plus the detector's.
class VideoSinkReader : public LightSource {
    Q_OBJECT

public:
    // sink must outlive this reader.
    explicit VideoSinkReader(QVideoSink& sink, QString name, QObject* parent = nullptr);

    // Starts a fresh reading with the next frame; frames before start() are ignored.
    void start() override;
    // Ends the reading: the last character is completed and reported; later frames are ignored.
    void stop();
    void pickLight(int x, int y) override;
    QString name() const override { return name_; }

private:
    void readFrame(const QVideoFrame& frame);
    void report(LightProgress progress);

    QString name_;
    std::unique_ptr<LightReader> reader_;
    std::vector<ReadSymbol> symbols_;  // read since the last report
    std::vector<std::uint8_t> scratch_;
    QElapsedTimer clock_;  // times frames that carry no time stamp
    double nextPictureMs_ = 0;
    bool fromStart_ = false;
};

}  // namespace blinkora
