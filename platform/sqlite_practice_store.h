#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/practice/practice_store.h"
#include "platform/sqlite_connection.h"

namespace blinkora {

// The practice store in an SQLite file, written ahead (WAL) so that a program killed between
// runs loses nothing, and each run in one transaction. Two programs may keep the same file at
// once: a writer waits up to kBusyMs for the other's transaction.
//
// A file that is not Blinkora's practice store (no SQLite file, another program's database),
// a damaged one or one of a newer version is never written: the store then keeps nothing and
// problem() says why. A file that cannot be written (a read-only file or folder) is still
// read. Interface thread only.
class SqlitePracticeStore final : public PracticeStore {
public:
    static constexpr int kBusyMs = 5000;

    // Opens the file, creating it (and its folder, with mode 0700) when it is missing, and
    // brings an older layout up to date.
    explicit SqlitePracticeStore(std::string path);
    ~SqlitePracticeStore() override;

    const std::string& path() const { return path_; }

    std::string problem() const override { return problem_; }
    std::int64_t addRun(const PracticeRun& run) override;
    std::int64_t addKeySitting(const KeySitting& sitting) override;
    StoredSettings settings(const std::string& window) override;
    void saveSettings(const std::string& window, const StoredSettings& settings) override;
    std::vector<PracticeRun> latestRuns(int limit) override;
    std::vector<KeySitting> latestKeySittings(int limit) override;
    PracticeProgress progress() override;
    std::string exportCsv() override;

private:
    void open();
    // Runs a write or read; a failure becomes problem(), and a damaged file is let go of.
    // False when it failed or there is no file to work on.
    bool attempt(const std::function<void(sqlite::Connection&)>& work);
    void failed(const sqlite::Failure& failure);

    std::string path_;
    std::unique_ptr<sqlite::Connection> connection_;
    std::string problem_;
    std::string openProblem_;  // what stays true of the file, such as being read-only
};

}  // namespace blinkora
