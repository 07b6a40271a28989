/*
 * Runs the test environment's start and stop shell scripts for daemons that belong to one test,
 * each in a folder named from a short word plus this process's id. The constructor first removes
 * folders left by test processes that are no longer running. The start methods set flags that tell
 * the destructor which stop scripts to run. kill() collects a process's descendants from /proc,
 * sends SIGKILL to all of them, then waits up to 10 s for the first process to go. PIDs are read
 * from files the scripts leave in the folders.
 */
#include "tests/reliability/private_service.h"

#include <signal.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QThread>
#include <chrono>

namespace blinkora::testing {
namespace {

// Limit for each script. A script still running after it is killed and waited on once more.
constexpr int kScriptMs = 60000;

const QString kScripts = QStringLiteral(BLINKORA_ENV_SCRIPTS);

// True only if the script finished within the limit with a normal exit and code 0. Merged channels
// put stdout and stderr together into *log.
bool runScript(const QString& script, const QStringList& arguments, QString* log) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(kScripts + QLatin1Char('/') + script, arguments);
    const bool finished = process.waitForFinished(kScriptMs);
    if (!finished) {
        process.kill();
        process.waitForFinished(kScriptMs);
    }
    if (log != nullptr) {
        *log = QString::fromLocal8Bit(process.readAll());
    }
    return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Returns 0 when the file is missing or its text is not a number, because toInt gives 0. kill()
// ignores pid 0.
pid_t pidFromFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return 0;
    }
    return static_cast<pid_t>(file.readAll().trimmed().toInt());
}

// Running and not yet a zombie (a daemon whose starter has gone is reaped by someone else).
bool alive(pid_t pid) {
    // The state letter follows the last ") ", because the command name in parentheses may itself
    // contain ") ". A missing file, a zombie ('Z') or a dead process ('X') all count as not alive.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray text = stat.readAll();
    const qsizetype close = text.lastIndexOf(") ");
    return close >= 0 && close + 2 < text.size() && text[close + 2] != 'Z' &&
           text[close + 2] != 'X';
}

// The process's children and theirs, found before anything is killed.
QList<pid_t> descendants(pid_t pid) {
    QList<pid_t> found;
    // Each thread's children file lists the pids it started, separated by spaces. Recursing on
    // each pid adds grandchildren depth first.
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile children(tasks.filePath(task + QStringLiteral("/children")));
        if (!children.open(QIODevice::ReadOnly)) {
            continue;
        }
        for (const QByteArray& child : children.readAll().split(' ')) {
            if (const int id = child.trimmed().toInt(); id > 0) {
                found << static_cast<pid_t>(id) << descendants(static_cast<pid_t>(id));
            }
        }
    }
    return found;
}

// Stops the daemons of test processes that ended without stopping theirs (a crash, a time-out
// of ctest) and removes their folders; the folder's name ends in the process id.
void sweepAfterEndedTests() {
    const QDir root(QStringLiteral(BLINKORA_RELIABILITY_STATE));
    // The digits after the lowercase word are the owner's pid, so "click4321" gives 4321. Folders
    // that do not match are left alone, as are those whose pid is running, including this
    // process's own folder.
    static const QRegularExpression owned(QStringLiteral("^[a-z]+([0-9]+)$"));
    for (const QString& entry : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QRegularExpressionMatch match = owned.match(entry);
        if (!match.hasMatch() || alive(static_cast<pid_t>(match.captured(1).toInt()))) {
            continue;
        }
        const QString folder = root.filePath(entry);
        // Both stop scripts run whether or not that daemon was ever started, and their results are
        // ignored.
        runScript(QStringLiteral("stop-speechd.sh"), {folder + QStringLiteral("/speech")}, nullptr);
        runScript(QStringLiteral("stop-soundserver.sh"), {folder + QStringLiteral("/sound")},
                  nullptr);
        QDir(folder).removeRecursively();
    }
}

}  // namespace

// For example, name "click" and pid 4321 give the folder "click4321" under the state root.
PrivateService::PrivateService(const QString& name)
    : root_(QStringLiteral(BLINKORA_RELIABILITY_STATE "/%1%2").arg(name).arg(::getpid())) {
    sweepAfterEndedTests();
}

// Only daemons whose start was tried are stopped.
PrivateService::~PrivateService() {
    if (speech_) {
        runScript(QStringLiteral("stop-speechd.sh"), {folder("speech")}, nullptr);
    }
    if (sound_) {
        runScript(QStringLiteral("stop-soundserver.sh"), {folder("sound")}, nullptr);
    }
    QDir(root_).removeRecursively();
}

bool PrivateService::startSoundServer(QString* log) {
    // The flag is set before the script runs, so the destructor also stops a server that failed or
    // came up only partly.
    sound_ = true;
    return runScript(QStringLiteral("start-soundserver.sh"), {folder("sound")}, log);
}

bool PrivateService::startSpeech(QString* log) {
    speech_ = true;
    // Passing this service's sound socket makes speech play into its own sound server, not a
    // shared one.
    return runScript(QStringLiteral("start-speechd.sh"), {folder("speech"), soundSocket()}, log);
}

QString PrivateService::soundSocket() const {
    return folder("sound") + QStringLiteral("/pulse.sock");
}

QString PrivateService::speechSocket() const {
    return folder("speech") + QStringLiteral("/speechd.sock");
}

pid_t PrivateService::soundServerPid() const {
    return pidFromFile(folder("sound") + QStringLiteral("/pulseaudio.pid"));
}

pid_t PrivateService::speechPid() const {
    return pidFromFile(folder("speech") + QStringLiteral("/speechd.pid"));
}

void PrivateService::kill(pid_t pid) {
    if (pid <= 0) {
        return;
    }
    // Descendants are collected first: once the parent dies, its children are reparented and no
    // longer appear under it.
    const QList<pid_t> helpers = descendants(pid);
    ::kill(pid, SIGKILL);
    for (const pid_t helper : helpers) {
        ::kill(helper, SIGKILL);
    }
    // After 10 s it returns even if the process is still alive.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (alive(pid) && std::chrono::steady_clock::now() < deadline) {
        QThread::msleep(10);
    }
}

QString PrivateService::folder(const char* part) const {
    return root_ + QLatin1Char('/') + QLatin1String(part);
}

}  // namespace blinkora::testing
