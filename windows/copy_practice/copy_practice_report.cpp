/*
 * Builds the rich text of the results view from a scored copy run or echo run. A copy report is a
 * summary paragraph (counts, characters typed extra, most missed, confusions and any lesson
 * passed), then one paragraph per group with sent text beside marked typed text, then a legend of
 * the marks. The echo report puts a short note first, then uses the same summary and group lines
 * on the first answers. It adds, at the end of each group's line, that group's first-answer
 * result, answer time and plays. Every character from a run goes through characterText and HTML
 * escaping before it enters the markup.
 */
#include "windows/copy_practice/copy_practice_report.h"

#include <QStringList>
#include <cstdint>

#include "engine/text/cp1252.h"
#include "windows/practice_text.h"

namespace blinkora {
namespace {

// Escaping keeps a typed "<" or "&" from breaking the markup.
QString escaped(char cp1252) {
    return characterText(cp1252).toHtmlEscaped();
}

// The colour comes in bold, and each caller also adds a symbol, so a mark can be read without the
// colour.
QString coloured(const QString& text, const char* colour) {
    return QStringLiteral("<b><font color=\"%1\">%2</font></b>").arg(QLatin1String(colour), text);
}

// The typed side is built cell by cell. A right character is plain, a wrong one is red with ✗
// after it, a missed one is an orange "_", and an extra one is blue with "+" before it. Sent "km"
// and typed "kx" gives "k" followed by a red "x✗".
QString markedTyped(const GroupCopy& group) {
    QString html;
    for (const CopiedCharacter& cell : group.cells) {
        switch (cell.mark) {
            case CopyMark::Right:
                html += escaped(cell.typed);
                break;
            case CopyMark::Wrong:
                html += coloured(escaped(cell.typed) + QStringLiteral("\u2717"), "#b00000");
                break;
            case CopyMark::Missed:
                html += coloured(QStringLiteral("_"), "#a05000");
                break;
            case CopyMark::Extra:
                html += coloured(QStringLiteral("+") + escaped(cell.typed), "#0040c0");
                break;
            // Run-together and split cells are shown like wrong ones, but only where a character
            // was typed; a '\0' cell adds nothing.
            case CopyMark::RanTogether:
            case CopyMark::Split:
                if (cell.typed != '\0') {
                    html += coloured(escaped(cell.typed) + QStringLiteral("\u2717"), "#b00000");
                }
                break;
        }
    }
    return html;
}

// A line per group: a screen reader reads each as a line of its own, where a table reaches it
// flattened into one. extras (one per group) end a line with more, as the echo run does.
QString groupLines(const std::vector<GroupCopy>& groups, const QStringList& extras = {}) {
    // Extras are matched to groups by position. A group with no extra at that position, or every
    // group under the default empty list, ends its line with nothing added.
    QString html;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const QString sent = QString::fromStdU16String(cp1252::decode(groups[i].sent));
        // The index is cast to qsizetype so it can be checked against the extras list's size. It
        // is shown counted from 1.
        const auto row = static_cast<qsizetype>(i);
        html += QStringLiteral("<p>Group %1: <tt>%2</tt>, typed <tt>%3</tt>: %4%5</p>")
                    .arg(row + 1)
                    .arg(sent.toHtmlEscaped(), markedTyped(groups[i]), mistakesInWords(groups[i]),
                         row < extras.size() ? extras[row] : QString());
    }
    return html;
}

QString summary(const CopyReport& report) {
    const CopyScore& score = report.score;
    // The share right comes from right and total; the wrong, missed and extra counts follow it in
    // brackets.
    QString html = QStringLiteral(
                       "<p><b>Right: %1 %</b> (%2 of %3 characters; %4 wrong, %5 "
                       "missed, %6 extra).</p>")
                       .arg(percentRight(score.right, score.total()))
                       .arg(score.right)
                       .arg(score.total())
                       .arg(score.wrong)
                       .arg(score.missed)
                       .arg(score.extra);
    // Each later paragraph (typed extra, most missed, confusions, the next lesson) appears only
    // when the report has something for it.
    if (!report.extraTyped.empty()) {
        QStringList typed;
        for (char c : report.extraTyped) {
            typed << escaped(c);
        }
        html += QStringLiteral(
                    "<p>Typed extra, beyond what was sent (not counted in the share "
                    "right): %1.</p>")
                    .arg(typed.join(QStringLiteral(", ")));
    }
    QStringList missed;
    for (const MissCount& m : report.mostMissed) {
        missed << QStringLiteral("%1 (%2)").arg(escaped(m.character)).arg(m.count);
    }
    if (!missed.isEmpty()) {
        html += QStringLiteral("<p>Most missed: %1.</p>").arg(missed.join(QStringLiteral(", ")));
    }
    QStringList taken;
    for (const Confusion& c : report.confusions) {
        taken << QStringLiteral("%1 read as %2: %3")
                     .arg(escaped(c.sent), escaped(c.typed))
                     .arg(c.count);
    }
    if (!taken.isEmpty()) {
        html += QStringLiteral("<p>Taken for: %1.</p>").arg(taken.join(QStringLiteral("; ")));
    }
    if (report.next) {
        html +=
            QStringLiteral("<p>Lesson passed: the next run is Koch lesson %1, which adds %2.</p>")
                .arg(report.next->lesson)
                .arg(escaped(report.next->adds));
    }
    return html;
}

const QString kLegend = QStringLiteral(
    "<p>Marks: a character followed by \u2717 was typed in place of the one sent (red); _ stands "
    "for a character missed (orange); + comes before a character typed extra (blue).</p>");

// How the group went over all its plays: "1", "2, then right", "3, then shown".
QString playsInWords(const EchoDrill::GroupResult& result) {
    // The words are "1" only when the first play was answered right. Three plays that never came
    // right give "3, then shown".
    if (result.plays == 1 && result.firstRight) {
        return QStringLiteral("1");
    }
    return QStringLiteral("%1, then %2")
        .arg(result.plays)
        .arg(result.right ? QStringLiteral("right") : QStringLiteral("shown"));
}

}  // namespace

QString copyReportHtml(const CopyReport& report) {
    return summary(report) + groupLines(report.groups) + kLegend;
}

// The extras come from report.groups but go on report.firstAnswers.groups by index, so both lists
// must hold the groups in the same order. An answer time of 2300 ms shows as "2.3 s".
QString echoReportHtml(const EchoReport& report) {
    QStringList extras;
    for (const EchoDrill::GroupResult& result : report.groups) {
        extras << QStringLiteral(". First answer %1. Time to answer: %2 s. Plays: %3.")
                      .arg(result.firstRight ? QStringLiteral("right") : QStringLiteral("wrong"))
                      .arg(QString::number(static_cast<double>(result.firstAnswerMs) / 1000.0, 'f',
                                           1))
                      .arg(playsInWords(result));
    }
    return QStringLiteral(
               "<p>Echo run: the first answer to each group is scored; its mistakes, result "
               "and time to answer are shown.</p>") +
           summary(report.firstAnswers) + groupLines(report.firstAnswers.groups, extras) + kLegend;
}

}  // namespace blinkora
