/*
 * Gives the practice store's tests a private temporary folder, helpers to read and write whole
 * files as bytes, and builders for a copy run and a key sitting. The store's file sits in a
 * blinkora subfolder that the store itself has to make.
 */
#pragma once

// Shared by the practice store's tests: a private folder, file contents, and runs to keep.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/practice/copy_alignment.h"
#include "engine/practice/practice_store.h"

namespace blinkora::testing {

class StoreFolder {
public:
    StoreFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "blinkora-store-XXXXXX").string();
        // mkdtemp fills in the XXXXXX in place, hence the writable string, and makes a folder that
        // only its owner can use.
        root = ::mkdtemp(pattern.data());
    }
    ~StoreFolder() {
        std::error_code ignored;
        // Permissions come back first, so removal can go inside even after a test changed them;
        // failures are ignored.
        std::filesystem::permissions(root, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(root, ignored);
    }
    std::string file(const std::string& name = "practice.sqlite3") const {
        // The blinkora subfolder is not made here; the tests of its mode and of a read-only root
        // rely on the store making it.
        return (root / "blinkora" / name).string();
    }

    std::filesystem::path root;
};

inline std::string contents(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline void writeFile(const std::string& path, const std::string& bytes) {
    // Missing parent folders are made first, so a file can be written before any store has made
    // its folder.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A copy run of `sent` groups with `typed` copied against them, on `startedAt`.
inline PracticeRun copyRun(const std::string& startedAt, const std::vector<std::string>& sent,
                           const std::string& typed) {
    PracticeRun run;
    run.startedAt = startedAt;
    run.durationMs = 30000;
    run.mode = "copy";
    run.set = "Koch lesson 1";
    run.kochLesson = 1;
    run.speedWpm = 12;
    run.space = "3";
    // The groups come from aligning typed against sent, so each cell's mark follows from the two
    // texts alone.
    run.groups = alignCopy(sent, typed);
    return run;
}

inline KeySitting sittingAt(const std::string& startedAt, std::int64_t durationMs = 0) {
    KeySitting sitting;
    sitting.startedAt = startedAt;
    sitting.durationMs = durationMs;
    return sitting;
}

}  // namespace blinkora::testing
