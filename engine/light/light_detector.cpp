#include "engine/light/light_detector.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

#include "engine/light/two_levels.h"

namespace blinkora {

namespace {

// Frames kept for the search: five seconds at 30 per second, enough to hold a mark and the gap
// after it at 5 words per minute.
constexpr std::size_t kHistoryFrames = 150;
// The search runs every few frames: the history changes little from one frame to the next.
constexpr int kSearchEvery = 4;
// Cells around a picked point that may hold the light.
constexpr int kPointReach = 2;
// Cells joining the light vary at least this share as much as its most varying cell.
constexpr double kJoinShare = 0.25;
// A light is taken once it has lit, gone dark and lit again (fewer at the end of a stream).
constexpr int kSwitchesToFind = 3;
constexpr int kSwitchesAtEnd = 2;
// ... and seen in at least this many frames: two levels split out of a handful of frames are
// a camera settling as often as a light (its first frames flicker as the exposure is set).
constexpr std::size_t kLeastFramesToFind = 10;
// A light that has not changed for this long may have left its region (the camera moved): a
// light blinking elsewhere is then followed instead.
constexpr double kQuietBeforeMovingMs = 3000;
// While a light is followed, where it stands is checked again this often (frames): a hand-held
// camera or a zoom moves it, and a lamp drifts out of the box it was first found in.
constexpr int kTrackEvery = 30;
// Another region is taken once it separates lit from dark this much better than the one read.
constexpr double kClearlyBetter = 1.5;
// ... once the region read separates them this much less well than when the light was found
// in it: a light still well read is not given up for a region that merely looks better.
constexpr double kLosing = 0.6;

// A picture whose short side is under this many pixels was cropped around the light.
constexpr int kCropSidePx = 120;

double medianOf(std::vector<double> values) {
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// How well levels separate lit from dark: their distance in units of their noise.
double separation(const TwoLevels& levels) {
    return (levels.lit - levels.dark) / std::max(levels.noise, 1e-3 * std::abs(levels.lit));
}

}  // namespace

LightDetector::LightDetector(Sink sink)
    : sink_(std::move(sink)), history_(kHistoryFrames), edges_([this](LightChange change) {
          litSent_ = change.lit;
          lastChangeMs_ = change.timeMs;
          sink_(change);
      }) {}

void LightDetector::searchWholePicture() {
    mode_ = Mode::WholePicture;
    restart();
}

void LightDetector::searchNear(int x, int y) {
    mode_ = Mode::NearPoint;
    pointX_ = x;
    pointY_ = y;
    restart();
}

void LightDetector::useRegion(PixelRect region) {
    mode_ = Mode::FixedRegion;
    fixedPixels_ = region;
    restart();
}

void LightDetector::restart() {
    if (litSent_) {
        litSent_ = false;
        sink_(LightChange{false, lastTime_});
    }
    found_ = false;
    region_ = {};
    framesSinceSearch_ = 0;
    framesSinceTrack_ = 0;
    history_.reset(grid_.cellCount());
    fixedMeans_.clear();
}

FrameReading LightDetector::addFrame(const LumaFrame& frame) {
    if (frame.width != grid_.width() || frame.height != grid_.height()) {
        grid_.layOut(frame.width, frame.height);
        restart();
    } else if (haveFrame_ && frame.timeMs <= lastTime_) {
        return reading(lastTime_);
    }
    haveFrame_ = true;
    lastTime_ = frame.timeMs;
    measure(frame);
    const bool search = ++framesSinceSearch_ >= kSearchEvery;
    if (search) {
        framesSinceSearch_ = 0;
    }
    if (found_) {
        edges_.add(frame.timeMs, levelAt(history_.size() - 1, region_));
        if (search && mode_ != Mode::FixedRegion &&
            frame.timeMs - lastChangeMs_ >= kQuietBeforeMovingMs) {
            followMovedLight();
        } else if (mode_ != Mode::FixedRegion && ++framesSinceTrack_ >= kTrackEvery) {
            framesSinceTrack_ = 0;
            track();
        }
    } else if (search && history_.size() >= kLeastFramesToFind) {
        tryToFind(kSwitchesToFind);
    }
    return reading(frame.timeMs);
}

void LightDetector::finish() {
    if (!found_ && history_.size() > 0) {
        tryToFind(kSwitchesAtEnd);
    }
    edges_.finish();
}

double LightDetector::settledUntilMs() const {
    return found_ ? edges_.settledUntilMs() : (history_.size() > 0 ? history_.timeAt(0) : 0.0);
}

void LightDetector::measure(const LumaFrame& frame) {
    grid_.measure(frame);
    history_.add(frame.timeMs, grid_.means());
    if (mode_ != Mode::FixedRegion) {
        return;
    }
    const PixelRect r = clippedRegion();
    const int x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    double sum = 0;
    for (int y = y0; y < y1; ++y) {
        const std::uint8_t* line = frame.pixels + static_cast<std::ptrdiff_t>(y) * frame.stride;
        sum += std::accumulate(line + x0, line + x1, 0.0);
    }
    const double count = static_cast<double>(r.width) * r.height;
    fixedMeans_.push_back(count > 0 ? sum / count : 0.0);
    if (fixedMeans_.size() > history_.size()) {
        fixedMeans_.pop_front();
    }
}

PixelRect LightDetector::clippedRegion() const {
    const PixelRect r = grid_.pixelsOf(grid_.cellsCovering(fixedPixels_));
    const int x0 = std::max(r.x, fixedPixels_.x);
    const int y0 = std::max(r.y, fixedPixels_.y);
    const int x1 = std::min(r.x + r.width, fixedPixels_.x + fixedPixels_.width);
    const int y1 = std::min(r.y + r.height, fixedPixels_.y + fixedPixels_.height);
    return x1 > x0 && y1 > y0 ? PixelRect{x0, y0, x1 - x0, y1 - y0} : PixelRect{};
}

CellRect LightDetector::searchWindow() const {
    if (mode_ == Mode::NearPoint) {
        const CellRect point = grid_.cellsCovering({pointX_, pointY_, 1, 1});
        if (!point.empty()) {
            return grid_.grown(point, kPointReach);
        }
    }
    return {0, 0, grid_.columns(), grid_.rows()};
}

CellRect LightDetector::candidateCells() const {
    if (mode_ == Mode::FixedRegion) {
        return grid_.cellsCovering(fixedPixels_);
    }
    const CellRect window = searchWindow();
    int best = -1;
    double bestVariance = 0;
    for (int r = window.row; r < window.row + window.rows; ++r) {
        for (int c = window.column; c < window.column + window.columns; ++c) {
            const double v = history_.variance(grid_.index(c, r));
            if (v > bestVariance) {
                bestVariance = v;
                best = grid_.index(c, r);
            }
        }
    }
    if (best < 0) {
        return {};
    }
    // The cells around the most varying one that vary with it, as one rectangle with a cell of
    // margin so that a camera's shake of a few pixels keeps the light inside.
    std::vector<char> seen(static_cast<std::size_t>(grid_.cellCount()), 0);
    std::vector<int> open{best};
    seen[best] = 1;
    int c0 = best % grid_.columns(), c1 = c0, r0 = best / grid_.columns(), r1 = r0;
    while (!open.empty()) {
        const int cell = open.back();
        open.pop_back();
        const int c = cell % grid_.columns(), r = cell / grid_.columns();
        c0 = std::min(c0, c), c1 = std::max(c1, c), r0 = std::min(r0, r), r1 = std::max(r1, r);
        for (int dr = -1; dr <= 1; ++dr) {
            for (int dc = -1; dc <= 1; ++dc) {
                const int nc = c + dc, nr = r + dr;
                if (!window.contains(nc, nr) || seen[grid_.index(nc, nr)]) {
                    continue;
                }
                seen[grid_.index(nc, nr)] = 1;
                if (history_.variance(grid_.index(nc, nr)) >= kJoinShare * bestVariance) {
                    open.push_back(grid_.index(nc, nr));
                }
            }
        }
    }
    return grid_.grown({c0, r0, c1 - c0 + 1, r1 - r0 + 1}, 1);
}

bool LightDetector::coversMostOfThePicture(CellRect cells) const {
    return 2 * cells.columns * cells.rows >= grid_.cellCount();
}

double LightDetector::rawMeanAt(std::size_t i, CellRect cells) const {
    if (mode_ == Mode::FixedRegion) {
        const std::size_t skipped = history_.size() - fixedMeans_.size();
        return i >= skipped ? fixedMeans_[i - skipped] : 0.0;
    }
    return grid_.meanOver(history_.meansAt(i), cells);
}

double LightDetector::levelAt(std::size_t i, CellRect cells) const {
    return rawMeanAt(i, cells) / grid_.backgroundLevel(history_.meansAt(i), cells);
}

std::vector<double> LightDetector::seriesOver(CellRect cells) const {
    std::vector<double> series;
    series.reserve(history_.size());
    for (std::size_t i = 0; i < history_.size(); ++i) {
        series.push_back(levelAt(i, cells));
    }
    return series;
}

// The cells that vary most, or the whole picture where that separates lit from dark better and
// the picture is a crop made around the light or brightens with it: a lamp whose glow fills the
// picture (a signal tower filmed from afar, a crop of a torch, a lamp lighting a room) leaves no
// steady rest of the picture to measure it against, and its own mean is then the clearest
// measure.
LightDetector::Candidate LightDetector::bestCandidate() const {
    Candidate best;
    best.cells = candidateCells();
    if (best.cells.empty()) {
        return best;
    }
    best.series = seriesOver(best.cells);
    best.levels = splitIntoTwoLevels(best.series);
    const CellRect whole{0, 0, grid_.columns(), grid_.rows()};
    const bool crop = std::min(grid_.width(), grid_.height()) < kCropSidePx;
    if (mode_ == Mode::WholePicture && !(best.cells == whole) && (crop || restGlows(best))) {
        std::vector<double> series = seriesOver(whole);
        const TwoLevels levels = splitIntoTwoLevels(series);
        if (separation(levels) > separation(best.levels)) {
            best = {whole, std::move(series), levels};
        }
    }
    return best;
}

// Whether the rest of the picture brightens with the light (its glow, or the room it lights)
// rather than staying steady or dimming (a camera's exposure).
bool LightDetector::restGlows(const Candidate& candidate) const {
    constexpr double kGlowShare = 0.25;
    const double middle = (candidate.levels.dark + candidate.levels.lit) / 2;
    std::vector<double> litRest, darkRest, litLight, darkLight;
    for (std::size_t i = 0; i < history_.size(); ++i) {
        const double rest = grid_.backgroundLevel(history_.meansAt(i), candidate.cells);
        const double light = rawMeanAt(i, candidate.cells);
        (candidate.series[i] > middle ? litRest : darkRest).push_back(rest);
        (candidate.series[i] > middle ? litLight : darkLight).push_back(light);
    }
    if (litRest.empty() || darkRest.empty()) {
        return false;
    }
    const double restRise = medianOf(std::move(litRest)) - medianOf(std::move(darkRest));
    const double lightRise = medianOf(std::move(litLight)) - medianOf(std::move(darkLight));
    return restRise >= kGlowShare * lightRise;
}

bool LightDetector::tryToFind(int minSwitches) {
    Candidate candidate = bestCandidate();
    region_ = candidate.cells;
    if (region_.empty()) {
        return false;
    }
    const std::vector<double>& series = candidate.series;
    const TwoLevels levels = candidate.levels;
    if (!looksLikeBlinking(levels, minSwitches)) {
        return false;
    }
    found_ = true;
    foundSeparation_ = separation(levels);
    lastChangeMs_ = lastTime_;
    edges_.start(levels.dark, levels.lit);
    for (std::size_t i = 0; i < history_.size(); ++i) {
        edges_.add(history_.timeAt(i), series[i]);
    }
    return true;
}

void LightDetector::followMovedLight() {
    const CellRect candidate = candidateCells();
    const bool apart = candidate.column >= region_.column + region_.columns ||
                       region_.column >= candidate.column + candidate.columns ||
                       candidate.row >= region_.row + region_.rows ||
                       region_.row >= candidate.row + candidate.rows;
    if (candidate.empty() || !apart) {
        return;
    }
    std::vector<double> series;
    series.reserve(history_.size());
    for (std::size_t i = 0; i < history_.size(); ++i) {
        series.push_back(levelAt(i, candidate));
    }
    const TwoLevels levels = splitIntoTwoLevels(series);
    if (!looksLikeBlinking(levels, kSwitchesToFind)) {
        return;
    }
    // Only frames from the first undecided one on are replayed: what was passed on stays.
    const double settled = edges_.settledUntilMs();
    if (litSent_) {
        litSent_ = false;
        sink_(LightChange{false, settled});
    }
    region_ = candidate;
    foundSeparation_ = separation(levels);
    lastChangeMs_ = lastTime_;
    edges_.start(levels.dark, levels.lit);
    for (std::size_t i = 0; i < history_.size(); ++i) {
        if (history_.timeAt(i) >= settled) {
            edges_.add(history_.timeAt(i), series[i]);
        }
    }
}

// A region that now separates lit from dark clearly better than the one read takes over at
// once, its levels measured over the kept frames; the changes already passed on stay.
void LightDetector::track() {
    const Candidate candidate = bestCandidate();
    // A light read over most of the picture has nowhere to move to; the rest of the picture
    // beside it is its own glow, no steady background to measure it against.
    if (candidate.cells.empty() || candidate.cells == region_ ||
        (coversMostOfThePicture(region_) && coversMostOfThePicture(candidate.cells)) ||
        !looksLikeBlinking(candidate.levels, kSwitchesToFind)) {
        return;
    }
    const double now = separation(splitIntoTwoLevels(seriesOver(region_)));
    if (now >= kLosing * foundSeparation_ || separation(candidate.levels) < kClearlyBetter * now) {
        return;
    }
    region_ = candidate.cells;
    foundSeparation_ = separation(candidate.levels);
    edges_.setLevels(candidate.levels.dark, candidate.levels.lit);
}

FrameReading LightDetector::reading(double timeMs) const {
    FrameReading r;
    r.timeMs = timeMs;
    r.found = found_;
    if (history_.size() == 0 || region_.empty()) {
        return r;
    }
    const std::size_t last = history_.size() - 1;
    r.region = mode_ == Mode::FixedRegion ? clippedRegion() : grid_.pixelsOf(region_);
    r.brightness = rawMeanAt(last, region_);
    if (found_) {
        r.threshold = edges_.threshold() * grid_.backgroundLevel(history_.meansAt(last), region_);
        r.lit = edges_.lit();
    }
    return r;
}

}  // namespace blinkora
