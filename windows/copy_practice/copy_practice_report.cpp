#include "windows/copy_practice/copy_practice_report.h"

#include <QStringList>
#include <cstdint>

#include "engine/text/cp1252.h"
#include "windows/practice_text.h"

namespace blinkora {
namespace {

QString escaped(char cp1252) {
    return characterText(cp1252).toHtmlEscaped();
}

QString coloured(const QString& text, const char* colour) {
    return QStringLiteral("<b><font color=\"%1\">%2</font></b>").arg(QLatin1String(colour), text);
}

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
        }
    }
    return html;
}

// extraHeader and extraCells (one per group) add columns of their own, as the echo run does.
QString groupsTable(const std::vector<GroupCopy>& groups, const QString& extraHeader = {},
                    const QStringList& extraCells = {}) {
    QString html = QStringLiteral(
                       "<table cellpadding=\"3\"><tr><th>Group</th><th>Sent</th><th>Typed</th>"
                       "<th>Mistakes</th>%1</tr>")
                       .arg(extraHeader);
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const QString sent = QString::fromStdU16String(cp1252::decode(groups[i].sent));
        const auto row = static_cast<qsizetype>(i);
        html += QStringLiteral("<tr><td>%1</td><td><tt>%2</tt></td><td><tt>%3</tt></td><td>%4</td>")
                    .arg(row + 1)
                    .arg(sent.toHtmlEscaped(), markedTyped(groups[i]), mistakesInWords(groups[i]));
        html += row < extraCells.size() ? extraCells[row] : QString();
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

QString summary(const CopyReport& report) {
    const CopyScore& score = report.score;
    QString html = QStringLiteral(
                       "<p><b>Right: %1 %</b> (%2 of %3 characters; %4 wrong, %5 "
                       "missed, %6 extra).</p>")
                       .arg(percentRight(score.right, score.total()))
                       .arg(score.right)
                       .arg(score.total())
                       .arg(score.wrong)
                       .arg(score.missed)
                       .arg(score.extra);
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
        html += QStringLiteral("<p>Ready for Koch lesson %1, which adds %2.</p>")
                    .arg(report.next->lesson)
                    .arg(escaped(report.next->adds));
    }
    return html;
}

const QString kLegend = QStringLiteral(
    "<p>Marks: a character followed by \u2717 was typed in place of the one sent (red); _ stands "
    "for a character missed (orange); + comes before a character typed extra (blue).</p>");

}  // namespace

QString copyReportHtml(const CopyReport& report) {
    return summary(report) + groupsTable(report.groups) + kLegend;
}

QString echoReportHtml(const EchoReport& report) {
    QStringList cells;
    for (const EchoDrill::GroupResult& result : report.groups) {
        cells << QStringLiteral("<td>%1</td><td>%2</td><td>%3 s</td>")
                     .arg(result.right ? QStringLiteral("right") : QStringLiteral("not copied"))
                     .arg(result.plays)
                     .arg(QString::number(static_cast<double>(result.answerMs) / 1000.0, 'f', 1));
    }
    return QStringLiteral("<p>Echo run: the first answer to each group is scored.</p>") +
           summary(report.firstAnswers) +
           groupsTable(report.firstAnswers.groups,
                       QStringLiteral("<th>Result</th><th>Plays</th><th>Time to answer</th>"),
                       cells) +
           kLegend;
}

}  // namespace blinkora
