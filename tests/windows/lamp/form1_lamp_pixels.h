#pragma once

// Reading the lamp window's pixels: its client area (below the menu bar) as grab() renders it.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QWidget>
#include <vector>

#include "engine/keying/signal_outputs.h"
#include "windows/lamp/lantra2.h"

namespace blinkora::testing {

// Where the lamp sits in the client area at start.
inline constexpr int kLampLeft = 34;
inline constexpr int kLampTop = 26;
inline constexpr int kLampSize = 40;
inline constexpr int kLampCentreX = kLampLeft + kLampSize / 2;
inline constexpr int kLampCentreY = kLampTop + kLampSize / 2;

inline QImage clientImage(TForm1& form) {
    return form.centralWidget()->grab().toImage();
}

inline QColor qcolor(Rgb colour) {
    return QColor(colour.r, colour.g, colour.b);
}

// The lamp's centre column strictly inside its outline, top to bottom.
inline std::vector<QColor> lampInteriorColumn(const QImage& image) {
    std::vector<QColor> column;
    for (int y = kLampTop + 1; y < kLampTop + kLampSize - 1; ++y) {
        column.push_back(image.pixelColor(kLampCentreX, y));
    }
    return column;
}

// The four points where the circle's outline meets its bounding square.
inline std::vector<QColor> lampOutlinePoints(const QImage& image) {
    return {image.pixelColor(kLampLeft, kLampCentreY),
            image.pixelColor(kLampLeft + kLampSize - 1, kLampCentreY),
            image.pixelColor(kLampCentreX, kLampTop),
            image.pixelColor(kLampCentreX, kLampTop + kLampSize - 1)};
}

// Just inside the corners of the lamp's square but outside the circle: the window shows.
inline std::vector<QColor> lampCorners(const QImage& image) {
    const int near = 1;
    const int far = kLampSize - 2;
    return {image.pixelColor(kLampLeft + near, kLampTop + near),
            image.pixelColor(kLampLeft + far, kLampTop + near),
            image.pixelColor(kLampLeft + near, kLampTop + far),
            image.pixelColor(kLampLeft + far, kLampTop + far)};
}

// A dark lamp's inside: black horizontal lines eight rows apart, the window's colour between them.
inline ::testing::AssertionResult isHatched(const std::vector<QColor>& column, QColor between) {
    std::vector<int> lines;
    for (int row = 0; row < static_cast<int>(column.size()); ++row) {
        const QColor& pixel = column[static_cast<std::size_t>(row)];
        if (pixel == Qt::black) {
            lines.push_back(row);
        } else if (pixel != between) {
            return ::testing::AssertionFailure()
                   << "row " << row << " is " << pixel.name().toStdString();
        }
    }
    if (lines.size() < 4) {
        return ::testing::AssertionFailure() << lines.size() << " hatch lines";
    }
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i] - lines[i - 1] != 8) {
            return ::testing::AssertionFailure()
                   << "hatch lines at rows " << lines[i - 1] << " and " << lines[i];
        }
    }
    return ::testing::AssertionSuccess();
}

// Every pixel of the list is the colour.
inline ::testing::AssertionResult allAre(const std::vector<QColor>& pixels, QColor colour) {
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if (pixels[i] != colour) {
            return ::testing::AssertionFailure()
                   << "pixel " << i << " is " << pixels[i].name().toStdString() << ", not "
                   << colour.name().toStdString();
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace blinkora::testing
