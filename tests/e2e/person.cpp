#include "person.h"

#include <sys/resource.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QStringList>
#include <stdexcept>

#include "poll.h"

namespace blinkora::e2e {
namespace {

// urgent: ahead of other processes where the system allows (as root), as the program copies
// run, so that a busy machine holds up a timed rhythm as little as it can.
void xdotool(const QStringList& arguments, bool urgent = false) {
    QProcess process;
    if (urgent) {
        process.setChildProcessModifier([] { ::setpriority(PRIO_PROCESS, 0, -10); });
    }
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("xdotool"), arguments);
    if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        throw std::runtime_error("xdotool " + arguments.join(QLatin1Char(' ')).toStdString() +
                                 " failed: " + process.errorString().toStdString() + " " +
                                 process.readAll().toStdString());
    }
}

}  // namespace

void Person::click(Point point) const {
    // "mousemove --sync" waits for the pointer to move: 15 s when it is there already.
    if (display_.pointer() == point) {
        xdotool({QStringLiteral("click"), QStringLiteral("1")});
        return;
    }
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(point.x),
             QString::number(point.y), QStringLiteral("click"), QStringLiteral("1")});
}

void Person::clickInto(WindowId window, Point point) const {
    click(point);
    if (!pollUntil([&] { return display_.focus() == window; }, std::chrono::seconds(5))) {
        throw std::runtime_error("the window clicked at " + std::to_string(point.x) + "," +
                                 std::to_string(point.y) + " did not take the keyboard focus");
    }
}

void Person::type(const std::string& text) const {
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"),
             QStringLiteral("--"), QString::fromStdString(text)});
}

void Person::press(const std::string& keys) const {
    QStringList arguments{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("20"),
                          QStringLiteral("--")};
    arguments += QString::fromStdString(keys).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    xdotool(arguments);
}

void Person::keyRhythm(const std::string& key, const std::vector<int>& durationsMs) const {
    QStringList arguments;
    for (std::size_t i = 0; i < durationsMs.size(); ++i) {
        if (i % 2 == 0) {
            arguments << QStringLiteral("keydown") << QString::fromStdString(key);
        }
        arguments << QStringLiteral("sleep") << QString::number(durationsMs[i] / 1000.0, 'f', 3);
        if (i % 2 == 0) {
            arguments << QStringLiteral("keyup") << QString::fromStdString(key);
        }
    }
    xdotool(arguments, true);
}

std::string Person::copyWithKeys(const std::string& keys) const {
    // This process owns the clipboard first, so that a copy of the same text as last time is
    // seen arriving too.
    const QString marker = QStringLiteral("(nothing copied yet)");
    QGuiApplication::clipboard()->setText(marker);
    press(keys);
    // The clipboard changes hands through X events, which this process must take in.
    QString text;
    pollUntil(
        [&] {
            QCoreApplication::processEvents();
            text = QGuiApplication::clipboard()->text();
            // Empty while the clipboard changes hands.
            return !text.isEmpty() && text != marker;
        },
        std::chrono::seconds(5));
    return text == marker ? std::string() : text.toStdString();
}

void Person::moveWindow(WindowId window, Point topLeft) const {
    xdotool({QStringLiteral("windowmove"), QStringLiteral("--sync"), QString::number(window),
             QString::number(topLeft.x), QString::number(topLeft.y)});
}

void Person::raiseWindow(WindowId window) const {
    xdotool({QStringLiteral("windowraise"), QString::number(window)});
}

void Person::focusWindow(WindowId window) const {
    xdotool({QStringLiteral("windowfocus"), QString::number(window)});
}

void Person::fillField(WindowId window, Point point, const std::string& text) const {
    clickInto(window, point);
    press("ctrl+a");
    type(text);
}

}  // namespace blinkora::e2e
