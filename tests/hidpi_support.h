// Comparing a bar painted at a whole device scale s with the same bar painted
// at 1x: away from the caption every 1x pixel must come back as an s x s block
// of device pixels, while the caption, drawn at device resolution, gains
// detail that an enlarged 1x caption cannot have.
#pragma once

#include "tests/support/PixelSurface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

namespace hidpitest {

// A rectangle of logical pixels, right and bottom exclusive; empty until
// something is added.
struct Box {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    bool Empty() const { return left >= right || top >= bottom; }
    bool Holds(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// Where the caption drew at 1x: the pixels that differ between the bar with
// and without it, boxed and widened by a logical pixel for anti-aliased
// edges. Both pictures have the same size.
inline Box CaptionBox(const testsupport::PixelSurface& with,
                      const testsupport::PixelSurface& without) {
    Box b;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (!(with.Get(x, y) == without.Get(x, y))) {
                b.left = std::min(b.left, x - 1);
                b.top = std::min(b.top, y - 1);
                b.right = std::max(b.right, x + 2);
                b.bottom = std::max(b.bottom, y + 2);
            }
    return b;
}

// Success when Big is One with each pixel repeated S x S times everywhere
// outside Caption (in One's pixels); otherwise names the first device pixel
// that is not. Big is expected to be One's size times S.
inline ::testing::AssertionResult RepeatsEachPixel(const testsupport::PixelSurface& big,
                                                   const testsupport::PixelSurface& one, int s,
                                                   const Box& caption) {
    if (big.width() != one.width() * s || big.height() != one.height() * s)
        return ::testing::AssertionFailure()
               << "device picture " << big.width() << "x" << big.height() << " is not " << s
               << " times the 1x picture " << one.width() << "x" << one.height();
    for (int y = 0; y < big.height(); ++y)
        for (int x = 0; x < big.width(); ++x) {
            if (caption.Holds(x / s, y / s)) continue;
            if (!(big.Get(x, y) == one.Get(x / s, y / s)))
                return ::testing::AssertionFailure()
                       << "device pixel " << x << "," << y << " is " << big.Get(x, y)
                       << ", the 1x pixel " << x / s << "," << y / s << " is "
                       << one.Get(x / s, y / s);
        }
    return ::testing::AssertionSuccess();
}

// Whether some logical pixel inside Caption covers S x S device pixels of
// Big that are not all one colour.
inline bool CaptionHasDeviceDetail(const testsupport::PixelSurface& big, const Box& caption,
                                   int s) {
    const int top = std::max(caption.top, 0) * s;
    const int left = std::max(caption.left, 0) * s;
    const int bottom = std::min(caption.bottom * s, big.height() - s + 1);
    const int right = std::min(caption.right * s, big.width() - s + 1);
    for (int y = top; y < bottom; y += s)
        for (int x = left; x < right; x += s)
            for (int k = 1; k < s * s; ++k)
                if (!(big.Get(x + k % s, y + k / s) == big.Get(x, y))) return true;
    return false;
}

} // namespace hidpitest
