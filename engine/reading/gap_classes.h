#pragma once

#include <array>
#include <cstddef>

namespace blinkora {

// The classes a sender's darks between characters fall into, learnt from the darks themselves
// rather than from the usual 3 : 7 rule: hands, tower controllers and Farnsworth spacing set
// their own letter and word gaps. The darks are kept in dots (so that they follow the speed);
// the last few dozen are split into two classes only where a longer class stands clearly apart
// from the rest, and a single class is the letter gaps: a word class exists only once longer
// darks than the letter gaps have been seen. Single-threaded.
class GapClasses {
public:
    // A dark between characters or words of this many dots has ended.
    void add(double dots);
    void clear();
    // Every dark kept is this many times as many dots (the dot they were measured against has
    // been learnt afresh).
    void rescale(double factor);

    // The typical letter gap in dots; 0 until a dark between characters has been seen.
    double letterDots() const { return letterDots_; }
    // The typical word gap in dots; 0 while no class of longer darks stands apart.
    double wordDots() const { return wordDots_; }
    // How many darks have been added (all of them, not only those kept).
    int seen() const { return seen_; }

private:
    void split();

    static constexpr std::size_t kKept = 32;
    std::array<double, kKept> recent_{};  // log of each dark's dots, oldest overwritten first
    std::size_t count_ = 0;
    std::size_t next_ = 0;
    int seen_ = 0;
    double letterDots_ = 0;
    double wordDots_ = 0;
};

}  // namespace blinkora
