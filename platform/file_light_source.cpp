/*
 * Reads a video on one std::thread at a time and hands its results back through a deque guarded by
 * a mutex. The worker appends Reports and emits reportsWaiting. The queued connection made in the
 * constructor runs deliverReports on this object's thread, which swaps the deque out under the
 * lock and emits progressed, finished or failed. startWorker always stops and joins the previous
 * worker first. stopping_ both ends the frame loop and makes queue drop anything further, and
 * reports not yet delivered are cleared.
 */
#include "platform/file_light_source.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <exception>
#include <utility>

#include "engine/light/light_reader.h"
#include "platform/ffmpeg_video_file.h"

namespace blinkora {

namespace {

// How often the worker reports, in time of the processor.
constexpr qint64 kReportEveryMs = 100;

}  // namespace

FileLightSource::FileLightSource(QString path, QObject* parent)
    : LightSource(parent), path_(std::move(path)) {
    // Queued, so deliverReports runs in the event loop of the thread this object lives in, not on
    // the worker that emits.
    connect(this, &FileLightSource::reportsWaiting, this, &FileLightSource::deliverReports,
            Qt::QueuedConnection);
}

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
    // Reset after the old worker is joined and before the new one starts, so the new thread sees
    // false.
    stopping_ = false;
    // The lambda captures this; the destructor joins the thread, so the object outlives it.
    worker_ = std::thread([this, near] { read(near); });
}

void FileLightSource::stopWorker() {
    if (!worker_.joinable()) {
        return;
    }
    stopping_ = true;
    worker_.join();
    // Cleared after the join, when no worker can push any more.
    const std::lock_guard lock(reportsMutex_);
    reports_.clear();
}

void FileLightSource::deliverReports() {
    std::deque<Report> reports;
    {
        const std::lock_guard lock(reportsMutex_);
        // Swapped out so the lock is not held while emitting: a slot that calls pickLight reaches
        // stopWorker, which takes this same non-recursive mutex.
        reports.swap(reports_);
    }
    for (const Report& report : reports) {
        if (report.progress) {
            Q_EMIT progressed(*report.progress);
        } else if (report.failure->isEmpty()) {
            Q_EMIT finished();
        } else {
            Q_EMIT failed(*report.failure);
        }
    }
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
        // failure is never empty here: "cannot read a.mp4: x" becomes "Cannot read a.mp4: x", and
        // the full stop follows below.
        failure[0] = failure[0].toUpper();
    }
    // Every run that is not stopped ends with exactly one end report; only failures get the full
    // stop.
    queue({std::nullopt, failure.isEmpty() ? failure : failure + '.'});
}

void FileLightSource::readFrames(std::optional<Point> near) {
    // encodeName turns the name into the local 8-bit encoding the file system expects.
    FfmpegVideoFile video(QFile::encodeName(path_).toStdString());
    LightProgress progress;
    progress.fromStart = true;
    // Symbols are collected into progress and travel with the next report that is queued.
    LightReader reader([&](ReadSymbol s) { progress.symbols.push_back(s); });
    if (near) {
        reader.detector().searchNear(near->x, near->y);
    }
    QElapsedTimer sinceReport;
    // pictureDue makes the first frame always carry a picture; it also keeps hasExpired from being
    // asked before the timer was started.
    bool pictureDue = true;
    bool lastFramePictured = false;
    std::optional<QImage> lastFrame;
    LumaFrame frame;
    try {
        while (!stopping_ && video.next(frame)) {
            progress.readings.push_back(reader.addFrame(frame));
            // After the first frame, a report goes out at most every 100 ms of elapsed time; with
            // frames 2 ms apart, that is one report per 50 frames or so.
            lastFramePictured = pictureDue || sinceReport.hasExpired(kReportEveryMs);
            if (!lastFramePictured) {
                lastFrame = greyPicture(frame);  // a copy: the frame's pixels go with next()
            } else {
                progress.picture = greyPicture(frame);
                progress.wordsPerMinute = reader.timing().wordsPerMinute;
                // exchange hands the collected readings and symbols over and starts the next
                // report empty.
                queue({std::exchange(progress, {}), std::nullopt});
                sinceReport.start();
                pictureDue = false;
            }
        }
    } catch (const std::exception&) {
        // Damaged part-way: what was read up to there is kept.
        reader.finish();
        queue({std::move(progress), std::nullopt});
        throw;
    }
    if (stopping_) {
        // A stopped run queues nothing; queue would drop it anyway.
        return;
    }
    reader.finish();
    progress.wordsPerMinute = reader.timing().wordsPerMinute;
    // The picture left on show is the clip's last frame, not whichever one the last report
    // happened to carry.
    if (lastFrame && !lastFramePictured) {
        progress.picture = std::move(*lastFrame);
    }
    queue({std::move(progress), std::nullopt});
}

void FileLightSource::queue(Report report) {
    // Checked before taking the lock; once stopWorker has set the flag, the worker adds nothing
    // more.
    if (stopping_) {
        return;
    }
    {
        const std::lock_guard lock(reportsMutex_);
        reports_.push_back(std::move(report));
    }
    // Emitted once per report, but deliverReports empties the whole deque at once, so later calls
    // can find it empty and do nothing.
    Q_EMIT reportsWaiting();
}

}  // namespace blinkora
