#pragma once

#include <QVideoFrame>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/light/light_types.h"

namespace blinkora {

// Gives a camera picture's brightness to the light reader without converting the picture: the
// frame is mapped for reading and its luma handed to use() for the length of that call. Planar
// and semi-planar YUV (NV12, YUV420P, ...) and grey pass their first plane as it is; packed YUV
// (YUYV, UYVY, AYUV), 16-bit grey and 32-bit RGB are reduced to one byte per pixel in scratch
// (RGB weighted as BT.601 luma); anything else (JPEG, 10-bit planar) goes through a picture
// conversion, which is slow. timeMs is the frame's start time (QVideoFrame::startTime(), in
// microseconds) in milliseconds, or fallbackTimeMs when the frame carries none. Returns false,
// without calling use(), when the frame cannot be mapped.
bool withLuma(const QVideoFrame& frame, double fallbackTimeMs, std::vector<std::uint8_t>& scratch,
              const std::function<void(const LumaFrame&)>& use);

}  // namespace blinkora
