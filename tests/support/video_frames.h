#pragma once

// Camera frames made in the test: a grey picture packed into a QVideoFrame of a given pixel
// format, as a camera's video sink would deliver it, and a made-up scene fed into a sink.

#include <QVideoFrame>
#include <QVideoSink>

#include "engine/light/light_types.h"
#include "tests/support/light_scene.h"

namespace blinkora::testing {

// A frame of this format whose every pixel has the luma of the grey picture given (for RGB
// formats red, green and blue all equal it; chroma is neutral), starting at luma.timeMs, or
// carrying no start time when withTime is false.
QVideoFrame videoFrameOf(const LumaFrame& luma, QVideoFrameFormat::PixelFormat format,
                         bool withTime = true);

// Feeds every frame of the scene into sink, as a camera would, one after the other.
void feedScene(const LightScene& scene, QVideoFrameFormat::PixelFormat format, QVideoSink& sink);

// A scene of the test's lamp flashing text at wordsPerMinute, with a little sensor noise.
LightScene flashingScene(const char* text, int wordsPerMinute);

}  // namespace blinkora::testing
