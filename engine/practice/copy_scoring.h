#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/practice/copy_alignment.h"

namespace blinkora {

// The counts of a checked copy. Every sent character is Right, Wrong (a character run together
// with others or split counts here too) or Missed; Extra counts what was typed beyond that.
struct CopyScore {
    int right = 0;
    int wrong = 0;
    int missed = 0;
    int extra = 0;

    int sent() const { return right + wrong + missed; }
    // What the share right is taken of: the characters sent. Extra characters are a count of
    // their own; they take nothing from the characters copied right.
    int total() const { return sent(); }
};

CopyScore scoreCopy(const std::vector<GroupCopy>& groups);

// The characters typed beyond what was sent, in the order typed.
std::string extraCharacters(const std::vector<GroupCopy>& groups);

// A whole-number percentage of right in total, rounded to the nearest; 0 when total is 0.
int percentRight(int right, int total);

// "s read as h", with how often.
struct Confusion {
    char sent;
    char typed;
    int count;
};

// Every pair of a sent character and the one typed in its place, most frequent first, ties in
// order of first appearance.
std::vector<Confusion> confusions(const std::vector<GroupCopy>& groups);

struct MissCount {
    char character;
    int count;  // every way of not being copied right
};

// The sent characters not copied right, most often first (ties in order of first appearance),
// at most `limit` of them.
std::vector<MissCount> mostMissed(const std::vector<GroupCopy>& groups, std::size_t limit);

}  // namespace blinkora
