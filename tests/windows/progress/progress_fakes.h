#pragma once

// A practice store that gives back what the test set, and a file chooser that records what it
// was asked to write.

#include <QString>
#include <ostream>
#include <string>
#include <vector>

#include "engine/practice/practice_ports.h"
#include "engine/practice/practice_store.h"
#include "engine/text/errors.h"

// A QString in a failed expectation reads as its text.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace blinkora::testing {

class FakeStore : public PracticeStore {
public:
    std::string problem() const override { return problemText; }
    std::int64_t addRun(const PracticeRun&) override { return 0; }
    std::int64_t addKeySitting(const KeySitting&) override { return 0; }
    StoredSettings settings(const std::string&) override { return {}; }
    void saveSettings(const std::string&, const StoredSettings&) override {}
    std::vector<PracticeRun> latestRuns(int) override { return {}; }
    std::vector<KeySitting> latestKeySittings(int) override { return {}; }
    PracticeProgress progress() override {
        ++progressReads;
        return kept;
    }
    std::string exportCsv() override { return csv; }

    PracticeProgress kept;
    std::string problemText;
    std::string csv;
    int progressReads = 0;
};

class FakeFile : public ResultsFile {
public:
    std::string choosePath() override {
        ++asked;
        return chosenPath;
    }
    void write(const std::string& path, std::string_view cp1252Text) override {
        if (!failure.empty()) {
            throw Error(failure);
        }
        written.emplace_back(path, std::string(cp1252Text));
    }

    std::string chosenPath = "/tmp/progress.csv";
    std::string failure;  // thrown by write when not empty
    int asked = 0;
    std::vector<std::pair<std::string, std::string>> written;
};

}  // namespace blinkora::testing
