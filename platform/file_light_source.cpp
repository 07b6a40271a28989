#include "platform/file_light_source.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <exception>
#include <utility>

#include "engine/light_reader.h"
#include "platform/ffmpeg_video_file.h"

namespace blinkora {

namespace {

// How often the worker reports, in time of the processor.
constexpr qint64 kReportEveryMs = 100;

}  // namespace

FileLightSource::FileLightSource(QString path, QObject* parent)
    : LightSource(parent), path_(std::move(path)) {}

FileLightSource::~FileLightSource() {
    stopWorker();
}

QString FileLightSource::name() const {
    return QFileInfo(path_).fileName();
}

void FileLightSource::start() {
    startWorker(std::nullopt);
}

void FileLightSource::pickLight(int x, int y) {
    startWorker(Point{x, y});
}

void FileLightSource::startWorker(std::optional<Point> near) {
    stopWorker();
    stopping_ = false;
    worker_.reset(QThread::create([this, near] { read(near); }));
    worker_->start();
}

void FileLightSource::stopWorker() {
    if (!worker_) {
        return;
    }
    stopping_ = true;
    worker_->wait();
    worker_.reset();
    QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
}

void FileLightSource::read(std::optional<Point> near) {
    QString failure;
    try {
        readFrames(near);
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
        if (failure.isEmpty()) {
            failure = QStringLiteral("cannot read %1").arg(path_);
        }
        failure[0] = failure[0].toUpper();
    }
    if (stopping_) {
        return;
    }
    QMetaObject::invokeMethod(
        this,
        [this, failure] {
            if (failure.isEmpty()) {
                Q_EMIT finished();
            } else {
                Q_EMIT failed(failure + '.');
            }
        },
        Qt::QueuedConnection);
}

void FileLightSource::readFrames(std::optional<Point> near) {
    FfmpegVideoFile video(path_.toStdString());
    LightProgress progress;
    progress.fromStart = true;
    LightReader reader([&](ReadSymbol s) { progress.symbols.push_back(s); });
    if (near) {
        reader.detector().searchNear(near->x, near->y);
    }
    QElapsedTimer sinceReport;
    bool pictureDue = true;
    LumaFrame frame;
    try {
        while (!stopping_ && video.next(frame)) {
            progress.readings.push_back(reader.addFrame(frame));
            if (pictureDue || sinceReport.hasExpired(kReportEveryMs)) {
                progress.picture = greyPicture(frame);
                progress.wordsPerMinute = reader.timing().wordsPerMinute;
                post(std::exchange(progress, {}));
                sinceReport.start();
                pictureDue = false;
            }
        }
    } catch (const std::exception&) {
        // Damaged part-way: what was read up to there is kept.
        reader.finish();
        post(std::move(progress));
        throw;
    }
    if (stopping_) {
        return;
    }
    reader.finish();
    progress.wordsPerMinute = reader.timing().wordsPerMinute;
    post(std::move(progress));
}

void FileLightSource::post(LightProgress progress) {
    QMetaObject::invokeMethod(
        this, [this, progress = std::move(progress)] { Q_EMIT progressed(progress); },
        Qt::QueuedConnection);
}

}  // namespace blinkora
