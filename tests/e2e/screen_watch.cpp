/*
 * A background thread on its own X connection samples the watched pixels and the Caps Lock state
 * about once a millisecond, keeping only the looks that differ from the previous one and every gap
 * of more than 10 ms between looks. Readers take copies of these under the mutex. edges() turns
 * neighbouring looks into lit and unlit transitions, each with its time and the span it may have
 * happened in. Destruction stops the thread and joins it.
 */
#include "screen_watch.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>

namespace blinkora::e2e {

// display_ and start_ are declared before thread_ in the class, so both exist when the thread
// starts.
ScreenWatch::ScreenWatch(std::vector<Point> points)
    : points_(std::move(points)),
      start_(std::chrono::steady_clock::now()),
      // Opened here, so that a failure shows in the test rather than in the thread.
      display_(std::make_unique<XDisplay>()),
      thread_([this] { run(); }) {}

void ScreenWatch::run() {
    // Looks as promptly as the program it watches changes the screen (see ProgramCopy).
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), -10);
    double previousStartMs = nowMs();
    while (!stopping_) {
        const double startMs = nowMs();
        Look look;
        for (const Point& point : points_) {
            look.colours.push_back(display_->pixel(point));
        }
        look.capsLock = display_->capsLock();
        look.ms = nowMs();
        // A change seen in this look happened after the previous look began and before this one
        // ended.
        look.sinceMs = previousStartMs;
        previousStartMs = startMs;
        {
            const std::lock_guard lock(mutex_);
            // A pause is kept as (end, length) when more than 10 ms passed from the previous
            // look's start to this look's end.
            if (look.ms - look.sinceMs > 10) {
                pauses_.emplace_back(look.ms, look.ms - look.sinceMs);
            }
            // The first look is always kept; a later one only when a colour or Caps Lock differs.
            if (looks_.empty() || looks_.back().colours != look.colours ||
                looks_.back().capsLock != look.capsLock) {
                looks_.push_back(std::move(look));
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// The loop checks stopping_ on every pass, and the join ends the thread before the members it uses
// are destroyed.
ScreenWatch::~ScreenWatch() {
    stopping_ = true;
    thread_.join();
}

double ScreenWatch::nowMs() const {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_)
        .count();
}

double ScreenWatch::longestPauseMs(double fromMs) const {
    const std::lock_guard lock(mutex_);
    double longest = 0;
    for (const auto& [endMs, lengthMs] : pauses_) {
        // Only pauses that ended after fromMs count; with none, the result is 0.
        longest = endMs > fromMs ? std::max(longest, lengthMs) : longest;
    }
    return longest;
}

std::vector<Look> ScreenWatch::looks() const {
    const std::lock_guard lock(mutex_);
    return looks_;
}

namespace {

std::vector<Edge> edgesOf(const std::vector<Look>& looks,
                          const std::function<bool(const Look&)>& on) {
    std::vector<Edge> edges;
    // The first look has no predecessor, so it never gives an edge.
    for (std::size_t i = 1; i < looks.size(); ++i) {
        const bool now = on(looks[i]);
        if (now != on(looks[i - 1])) {
            edges.push_back(Edge{looks[i].ms, now, looks[i].ms - looks[i].sinceMs});
        }
    }
    return edges;
}

}  // namespace

std::vector<Edge> ScreenWatch::edges(std::size_t point, const std::function<bool(Rgb)>& lit) const {
    // colours.at throws std::out_of_range for a point number beyond the watched points.
    return edgesOf(looks(), [&](const Look& look) { return lit(look.colours.at(point)); });
}

std::vector<Edge> ScreenWatch::capsLockEdges() const {
    return edgesOf(looks(), [](const Look& look) { return look.capsLock; });
}

std::string ScreenWatch::describe() const {
    std::ostringstream out;
    out << "ms\tsince ms";
    for (const Point& point : points_) {
        out << "\t(" << point.x << "," << point.y << ")";
    }
    out << "\tcaps\n";
    for (const Look& look : looks()) {
        out << look.ms << "\t" << look.sinceMs;
        for (const Rgb& c : look.colours) {
            out << "\t" << c.r << " " << c.g << " " << c.b;
        }
        out << "\t" << (look.capsLock ? "on" : "off") << "\n";
    }
    return out.str();
}

bool isYellow(Rgb colour) {
    return colour.r > 200 && colour.g > 200 && colour.b < 80;
}

}  // namespace blinkora::e2e
