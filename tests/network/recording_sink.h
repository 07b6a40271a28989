#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "network/message_sink.h"
#include "tests/network/qt_printers.h"

namespace blinkora::testing {

// A text area as the receiver sees it: keeps the text the way the control panel does and
// records each call as "clear", "+<line>" or "-final", in order.
class RecordingSink : public MessageSink {
public:
    void clearText() override {
        calls << QStringLiteral("clear");
        text.clear();
    }
    void appendLine(const QString& line) override {
        calls << QStringLiteral("+") + line;
        text += line + QStringLiteral("\r\n");
        if (onAppend) {
            onAppend(line);
        }
    }
    void removeFinalLineBreak() override {
        calls << QStringLiteral("-final");
        text.chop(2);
    }

    // Messages completed so far.
    int finishedCount() const { return static_cast<int>(calls.count(QStringLiteral("-final"))); }

    QString text;
    QStringList calls;
    std::function<void(const QString&)> onAppend;
};

}  // namespace blinkora::testing
