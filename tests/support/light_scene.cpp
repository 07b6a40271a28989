/*
 * Renders a LightScene frame by frame. Each frame covers the interval from its time to the next
 * frame's, and litShare turns that interval into the fraction the lamp was lit, fading tail
 * included. next blends the lamp rectangle at that brightness into a fixed textured background,
 * then applies the exposure dip, shake and noise. Frame-time jitter, shake and noise all draw from
 * one 32-bit state seeded in the constructor, so a seed repeats a clip exactly.
 */
#include "tests/support/light_scene.h"

#include <algorithm>
#include <cmath>

namespace blinkora::testing {

namespace {

// One linear congruential step; the top 24 bits of the new state are scaled by 2^24.
double wobble(std::uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return static_cast<double>(state >> 8) / static_cast<double>(1u << 24);  // [0, 1)
}

}  // namespace

SceneCamera::SceneCamera(LightScene scene, std::uint32_t seed)
    : scene_(std::move(scene)), random_(seed) {
    const double interval = 1000.0 / scene_.framesPerSecond;
    times_ = {interval * (1 + scene_.frameJitter * (2 * wobble(random_) - 1)), 0.0};
    // The swap leaves times_ as {0, first interval}, so the first frame is at 0 ms and its
    // interval is jittered like every later one.
    std::swap(times_[0], times_[1]);
    texture_.resize(static_cast<std::size_t>(scene_.width) * scene_.height);
    for (int y = 0; y < scene_.height; ++y) {
        for (int x = 0; x < scene_.width; ++x) {
            // A fixed texture of background ± 25 luma levels, the same in every frame.
            texture_[y * scene_.width + x] =
                scene_.background + 25 * std::sin(x * 0.05) * std::cos(y * 0.07);
        }
    }
    pixels_.resize(texture_.size());
}

double SceneCamera::endMs() const {
    double end = 0;
    for (const LitSpan& span : scene_.lit) {
        end = std::max(end, span.endMs);
    }
    // With no lit spans the clip is 1000 ms of dark.
    return end + 1000;
}

double SceneCamera::litShare(double fromMs, double toMs) const {
    const double tau = scene_.fadeMs / 3;  // e^-3 is a twentieth
    double lit = 0;
    for (const LitSpan& span : scene_.lit) {
        // Adds each span's overlap with the interval. For a span ending before toMs, it also adds
        // the integral of the afterglow exp(-(t - end)/tau) over the interval's part after that
        // end. With fadeMs 300, tau is 100, and the first 100 ms after an end add 100·(1 - e^-1) ≈
        // 63 ms of light.
        lit += std::max(0.0, std::min(toMs, span.endMs) - std::max(fromMs, span.startMs));
        if (tau > 0 && toMs > span.endMs) {
            const double a = std::max(fromMs, span.endMs) - span.endMs;
            lit += tau * (std::exp(-a / tau) - std::exp(-(toMs - span.endMs) / tau));
        }
    }
    return std::min(1.0, lit / (toMs - fromMs));
}

double SceneCamera::gaussian() {
    double sum = 0;  // twelve uniforms: close enough to a normal distribution for noise
    for (int i = 0; i < 12; ++i) {
        sum += wobble(random_);
    }
    // Mean 0 and variance 12 · 1/12 = 1, so scaling by noise gives that standard deviation.
    return sum - 6;
}

// How much of a pixel the lamp covers: 1 inside, 0 outside, a ramp across a blurred edge.
double SceneCamera::lampWeight(int x, int y, PixelRect lamp) const {
    const double cx = lamp.x + lamp.width / 2.0, cy = lamp.y + lamp.height / 2.0;
    const double dx = std::abs(x + 0.5 - cx) - lamp.width / 2.0;
    const double dy = std::abs(y + 0.5 - cy) - lamp.height / 2.0;
    // outside is the larger of the two distances beyond the rectangle's edges, negative inside.
    // With blur 4, a pixel centre 1 px outside gets 0.5 - 1/4 = 0.25; the ramp runs from 1 at
    // blur/2 inside to 0 at blur/2 outside.
    const double outside = std::max(dx, dy);
    if (scene_.blur == 0) {
        return outside < 0 ? 1.0 : 0.0;
    }
    return std::clamp(0.5 - outside / scene_.blur, 0.0, 1.0);
}

LumaFrame SceneCamera::next() {
    const double from = times_[0], to = times_[1];
    const double share = litShare(from, to);
    const double gain = 1 - scene_.exposureDip * share;
    // Offsets are whole pixels in [-shake, shake]: the product truncates to 0..2·shake before
    // shake is subtracted.
    const int dx = scene_.shake
                       ? static_cast<int>(wobble(random_) * (2 * scene_.shake + 1)) - scene_.shake
                       : 0;
    const int dy = scene_.shake
                       ? static_cast<int>(wobble(random_) * (2 * scene_.shake + 1)) - scene_.shake
                       : 0;
    // The moved lamp shows from the first frame whose start time is at or after moveAtMs.
    PixelRect lamp =
        !scene_.movedLamp.empty() && from >= scene_.moveAtMs ? scene_.movedLamp : scene_.lamp;
    PixelRect steady = scene_.steadyLamp;
    lamp.x += dx, lamp.y += dy, steady.x += dx, steady.y += dy;
    // Linear in the lit share: half lit with the defaults gives 70 + 0.5·330 = 235.
    const double lampLevel = scene_.lampDark + share * (scene_.lampLit - scene_.lampDark);
    // Weight is 0 farther than blur/2 beyond a rectangle, so the blur + 1 margin only skips pixels
    // the lamp cannot touch.
    const int reach = scene_.blur + 1;
    for (int y = 0; y < scene_.height; ++y) {
        for (int x = 0; x < scene_.width; ++x) {
            double v = texture_[y * scene_.width + x];
            if (x >= lamp.x - reach && x < lamp.x + lamp.width + reach && y >= lamp.y - reach &&
                y < lamp.y + lamp.height + reach) {
                const double w = lampWeight(x, y, lamp);
                v = (1 - w) * v + w * lampLevel;
            }
            if (!steady.empty() && x >= steady.x - reach && x < steady.x + steady.width + reach &&
                y >= steady.y - reach && y < steady.y + steady.height + reach) {
                const double w = lampWeight(x, y, steady);
                // The steady lamp always shows lampLit, but still takes the exposure gain and
                // noise.
                v = (1 - w) * v + w * scene_.lampLit;
            }
            v = v * gain + (scene_.noise > 0 ? scene_.noise * gaussian() : 0.0);
            // This clamp is where a lampLit above 255 saturates.
            pixels_[y * scene_.width + x] = static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0));
        }
    }
    const double interval = 1000.0 / scene_.framesPerSecond;
    // Times move on only after drawing, so the returned frame carries from; pixels_ is reused and
    // overwritten by the next call.
    times_ = {to, to + interval * (1 + scene_.frameJitter * (2 * wobble(random_) - 1))};
    return LumaFrame{pixels_.data(), scene_.width, scene_.height, scene_.width, from};
}

}  // namespace blinkora::testing
