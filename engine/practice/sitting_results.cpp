/*
 * Keeps one sitting's run records and per-character counts, and writes them as CSV. tally() feeds
 * each checked copy's sent characters into the character tally, and characterShares() reads that
 * tally back in byte order. csv() writes the runs' table, an empty line, then the shares table;
 * each row comes from csvLine, whose fields csvField escapes.
 */
#include "engine/practice/sitting_results.h"

#include <initializer_list>

#include "engine/practice/copy_scoring.h"

namespace blinkora {
namespace {

// Joins the escaped fields with commas and ends the row with CR LF, so {"a", "b,c"} gives a,"b,c"
// followed by CR LF.
std::string csvLine(std::initializer_list<std::string> fields) {
    std::string line;
    for (const std::string& field : fields) {
        if (!line.empty()) {
            line.push_back(',');
        }
        line += csvField(field);
    }
    return line + "\r\n";
}

}  // namespace

void SittingResults::tally(const std::vector<GroupCopy>& groups) {
    for (const GroupCopy& group : groups) {
        for (const CopiedCharacter& cell : group.cells) {
            // Extra cells hold typed characters with nothing sent, and cells whose sent character
            // is NUL are skipped too. Only sent characters reach the tally.
            if (cell.mark != CopyMark::Extra && cell.sent != '\0') {
                tally_.add(cell.sent, cell.mark == CopyMark::Right);
            }
        }
    }
}

std::vector<CharacterShare> SittingResults::characterShares() const {
    std::vector<CharacterShare> shares;
    // Walking all 256 byte values puts the shares in code order. Characters never sent are left
    // out.
    for (int code = 0; code < 256; ++code) {
        const auto c = static_cast<char>(code);
        const CharacterTally::Count count = tally_.of(c);
        if (count.sent > 0) {
            shares.push_back({c, count.sent, percentRight(count.right, count.sent)});
        }
    }
    return shares;
}

std::string SittingResults::csv() const {
    std::string text = csvLine({"Date", "Time", "Set", "Mode", "Speed (WpM)", "Space", "Right (%)",
                                "Interrupted", "Timing", "Groups"});
    for (const RunRecord& run : runs_) {
        // An interrupted run has a total of 0 and no score, so its Right (%) field stays empty
        // instead of dividing by zero.
        const std::string share =
            run.interrupted ? "" : std::to_string(percentRight(run.right, run.total));
        text +=
            csvLine({run.date, run.time, run.set, run.mode, std::to_string(run.speedWpm), run.space,
                     share, run.interrupted ? "yes" : "no", timingName(run.timing), run.groups});
    }
    text += "\r\n";
    text += csvLine({"Character", "Sent", "Right (%)"});
    for (const CharacterShare& share : characterShares()) {
        text += csvLine({std::string(1, share.character), std::to_string(share.sent),
                         std::to_string(share.percentRight)});
    }
    return text;
}

std::string csvField(std::string_view text) {
    // A field with no comma, quote, CR or LF passes as it is. Otherwise it is wrapped in quotes
    // with each quote doubled, so a"b,c becomes "a""b,c".
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        return std::string(text);
    }
    std::string quoted = "\"";
    for (char c : text) {
        quoted.push_back(c);
        if (c == '"') {
            quoted.push_back('"');
        }
    }
    return quoted + "\"";
}

}  // namespace blinkora
