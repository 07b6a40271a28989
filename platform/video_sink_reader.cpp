/*
 * Feeds the frames of a video sink to a LightReader between start() and stop(). It emits
 * progressed once for each frame read and once at stop. Symbols the reader produces are gathered
 * in symbols_ by its callback and handed out by report(), which also marks the first report after
 * start().
 */
#include "platform/video_sink_reader.h"

#include <limits>
#include <utility>

#include "platform/video_frame_luma.h"

namespace blinkora {

namespace {

constexpr double kPictureEveryMs = 100;

}  // namespace

VideoSinkReader::VideoSinkReader(QVideoSink& sink, QString name, QObject* parent)
    : LightSource(parent), name_(std::move(name)) {
    connect(&sink, &QVideoSink::videoFrameChanged, this, &VideoSinkReader::readFrame);
}

void VideoSinkReader::start() {
    reader_ = std::make_unique<LightReader>([this](ReadSymbol s) { symbols_.push_back(s); });
    symbols_.clear();
    clock_.start();
    // The lowest double makes the first frame after start() always carry a picture.
    nextPictureMs_ = std::numeric_limits<double>::lowest();
    fromStart_ = true;
}

void VideoSinkReader::stop() {
    if (!reader_) {
        return;
    }
    reader_->finish();
    LightProgress progress;
    progress.wordsPerMinute = reader_->timing().wordsPerMinute;
    // Clearing reader_ makes readFrame ignore later frames. Symbols produced by finish() are
    // already in symbols_ for report() to send.
    reader_.reset();
    report(std::move(progress));
}

void VideoSinkReader::pickLight(int x, int y) {
    if (reader_) {
        reader_->detector().searchNear(x, y);
    }
}

void VideoSinkReader::readFrame(const QVideoFrame& frame) {
    if (!reader_ || !frame.isValid()) {
        return;
    }
    LightProgress progress;
    // The time since start(), in milliseconds, is used only for a frame with no start time.
    const double fallbackMs = static_cast<double>(clock_.nsecsElapsed()) / 1e6;
    withLuma(frame, fallbackMs, scratch_, [&](const LumaFrame& luma) {
        // When withLuma fails, the report still goes out, with no readings.
        progress.readings.push_back(reader_->addFrame(luma));
        if (luma.timeMs >= nextPictureMs_) {
            progress.picture = greyPicture(luma);
            nextPictureMs_ = luma.timeMs + kPictureEveryMs;
        }
    });
    progress.wordsPerMinute = reader_->timing().wordsPerMinute;
    report(std::move(progress));
}

void VideoSinkReader::report(LightProgress progress) {
    // Each exchange reads and resets in one step, so only the first report after start() has
    // fromStart set, and each symbol is sent once.
    progress.fromStart = std::exchange(fromStart_, false);
    progress.symbols = std::exchange(symbols_, {});
    Q_EMIT progressed(progress);
}

}  // namespace blinkora
