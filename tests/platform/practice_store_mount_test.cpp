// The practice store on a full disk and in a read-only folder, made real with a small tmpfs in
// a mount namespace of the test's own; skipped where the system allows no such namespace.

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include "platform/sqlite_practice_store.h"
#include "tests/platform/practice_store_support.h"

namespace blinkora::testing {
namespace {

// A single stream write; if the file cannot be opened or written, nothing reports it.
void writeProcFile(const char* path, const std::string& text) {
    std::ofstream(path) << text;
}

// A mount namespace of this process's own, entered once; as another user than root, inside a
// user namespace of its own where it is root.
bool ownMountNamespace() {
    // The static lambda runs once per process, so all tests share the one namespace and unshare is
    // tried only on the first call.
    static const bool entered = [] {
        if (::unshare(CLONE_NEWNS) != 0) {
            // The ids are read before the user namespace is made, because inside it they stay
            // unmapped until the maps below are written.
            const auto uid = std::to_string(::getuid());
            const auto gid = std::to_string(::getgid());
            if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
                return false;
            }
            // setgroups must be denied before an unprivileged process may write gid_map; each map
            // makes root inside stand for the caller's own single id.
            writeProcFile("/proc/self/setgroups", "deny");
            writeProcFile("/proc/self/uid_map", "0 " + uid + " 1");
            writeProcFile("/proc/self/gid_map", "0 " + gid + " 1");
        }
        // Making every mount private keeps the tmpfs mounts below from reaching the parent
        // namespace; if this fails, the result is false as well.
        return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    }();
    return entered;
}

class MountedFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // A 96 KiB tmpfs fills after a few large runs, which the full-disk test needs.
        if (!ownMountNamespace() ||
            ::mount("tmpfs", folder.root.c_str(), "tmpfs", 0, "size=96k,mode=0700") != 0) {
            GTEST_SKIP() << "no mount namespace of the test's own here";
        }
        mounted = true;
    }
    void TearDown() override {
        // Only a mount that SetUp made is undone, since a skipped test mounted nothing.
        if (mounted) {
            ::umount(folder.root.c_str());
        }
    }
    void remountReadOnly() {
        // MS_REMOUNT keeps the tmpfs and the files already on it and only turns it read-only.
        ASSERT_EQ(::mount("tmpfs", folder.root.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr),
                  0);
    }

    StoreFolder folder;
    bool mounted = false;
};

PracticeRun longRun(int i) {
    // Forty ten-character groups make each run large; the first group carries the index, so no two
    // runs are alike.
    std::vector<std::string> groups(40, "kmkmkmkmkm");
    groups[0] = std::to_string(i);
    return copyRun("2026-03-01 09:00:00", groups, "");
}

TEST_F(MountedFolder, AFullDiskKeepsWhatWasWrittenAndSaysSo) {
    SqlitePracticeStore store(folder.file());
    ASSERT_EQ(store.problem(), "");
    int kept = 0;
    // addRun gives 0 when it fails, so kept counts exactly the runs that were written before the
    // disk filled.
    while (store.addRun(longRun(kept)) != 0) {
        ++kept;
        ASSERT_LT(kept, 1000) << "the disk never filled";
    }
    EXPECT_EQ(store.problem(), "the disk is full (" + folder.file() + ")");
    // Both the open store and a freshly opened one must see exactly the kept runs, so the failed
    // write left no part of a run behind.
    EXPECT_EQ(static_cast<int>(store.latestRuns(1000).size()), kept) << "none half-written";
    EXPECT_EQ(static_cast<int>(SqlitePracticeStore(folder.file()).latestRuns(1000).size()), kept);
}

TEST_F(MountedFolder, AReadOnlyFolderIsReadButNotWritten) {
    {
        SqlitePracticeStore store(folder.file());
        store.addRun(copyRun("2026-03-01 09:00:00", {"kmkm"}, "kmkm"));
        store.saveSettings("copy practice", {{"lesson", "2"}});
    }
    const std::string before = contents(folder.file());
    remountReadOnly();
    SqlitePracticeStore store(folder.file());
    EXPECT_NE(store.problem(), "");
    EXPECT_EQ(store.addRun(copyRun("2026-03-02 09:00:00", {"kmkm"}, "kmkm")), 0);
    EXPECT_NE(store.problem(), "");
    // The same bytes prove that opening and trying to write on a read-only folder changed nothing.
    EXPECT_EQ(contents(folder.file()), before);
}

TEST_F(MountedFolder, AReadOnlyFolderWithoutAStoreSaysSo) {
    remountReadOnly();
    SqlitePracticeStore store(folder.file());
    // The root holds no blinkora folder yet and cannot get one, so the store must say that it
    // cannot create it.
    EXPECT_NE(store.problem().find("cannot create the folder"), std::string::npos)
        << store.problem();
    EXPECT_EQ(store.addRun(copyRun("2026-03-02 09:00:00", {"kmkm"}, "kmkm")), 0);
}

}  // namespace
}  // namespace blinkora::testing
