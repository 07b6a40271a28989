/*
 * Puts the result of copy alignment into words for the practice windows. characterText maps one
 * Windows-1252 byte to its Unicode character. mistakesInWords walks one aligned group and names
 * each wrong, missed, extra, run-together or split character. keyingCheckText aligns the keyed
 * text against the meant words, scores it, and joins the share right with the mistakes of each
 * group.
 */
#include "windows/practice_text.h"

#include <QStringList>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/practice/copy_scoring.h"
#include "engine/text/cp1252.h"

namespace blinkora {

QString characterText(char cp1252) {
    // The byte is cast to unsigned first, so codes above 127 are not sign-extended where char is
    // signed.
    return QString(
        QChar(static_cast<char16_t>(cp1252::toUnicode(static_cast<std::uint8_t>(cp1252)))));
}

namespace {

// "a and r", "a, r and t".
QString listed(const QStringList& characters) {
    // An empty list gives an empty string, and a single character gives just itself.
    if (characters.size() < 2) {
        return characters.join(QString());
    }
    return characters.mid(0, characters.size() - 1).join(QStringLiteral(", ")) +
           QStringLiteral(" and ") + characters.last();
}

}  // namespace

QString mistakesInWords(const GroupCopy& group) {
    QStringList words;
    QStringList together;  // the characters of a run together, as far as seen
    const auto endRunTogether = [&] {
        if (!together.isEmpty()) {
            words << QStringLiteral("%1 ran together").arg(listed(together));
            together.clear();
        }
    };
    for (const CopiedCharacter& cell : group.cells) {
        // A run-together stretch ends at any other mark, and also at a run-together cell that
        // carries a typed character, which then starts a new stretch of its own.
        if (cell.mark != CopyMark::RanTogether || cell.typed != '\0') {
            endRunTogether();
        }
        const QString sent = characterText(cell.sent).toHtmlEscaped();
        if (cell.mark == CopyMark::Wrong) {
            words << QStringLiteral("%1 read as %2")
                         .arg(sent, characterText(cell.typed).toHtmlEscaped());
        } else if (cell.mark == CopyMark::Missed) {
            words << QStringLiteral("%1 missed").arg(sent);
        } else if (cell.mark == CopyMark::Extra) {
            words << QStringLiteral("%1 extra").arg(characterText(cell.typed).toHtmlEscaped());
        } else if (cell.mark == CopyMark::RanTogether) {
            together << sent;
        } else if (cell.mark == CopyMark::Split && cell.sent != '\0') {
            words << QStringLiteral("%1 was split").arg(sent);
        }
    }
    endRunTogether();
    return words.isEmpty() ? QStringLiteral("right") : words.join(QStringLiteral(", "));
}

QString keyingCheckText(const QString& target, const QString& read) {
    std::vector<std::string> groups;
    // Each space-separated word becomes one group, encoded and normalized as copy practice does;
    // the empty pieces left by repeated spaces are skipped.
    for (const QString& word : target.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        groups.push_back(normalizeCopy(cp1252::encode(word.toStdU16String())));
    }
    const std::vector<GroupCopy> copy = alignCopy(groups, cp1252::encode(read.toStdU16String()));
    const CopyScore score = scoreCopy(copy);
    QStringList mistakes;
    for (const GroupCopy& group : copy) {
        // Groups are recognised as correct by the "right" text that mistakesInWords returns for
        // them, so only groups with mistakes are listed.
        if (const QString words = mistakesInWords(group); words != QStringLiteral("right")) {
            mistakes << words;
        }
    }
    const QString share =
        QStringLiteral("%1 % right").arg(percentRight(score.right, score.total()));
    return mistakes.isEmpty() ? share : share + QStringLiteral(": ") + mistakes.join(", ");
}

}  // namespace blinkora
