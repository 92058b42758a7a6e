// Contrast measured from pixels, as WCAG defines it: a colour's relative
// luminance, the ratio of two, and the weakest contrast of a bar's caption
// against what lies under it.
#pragma once

#include <QImage>
#include <QRgb>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace pdtest {

inline double Luminance(QRgb C) {
    auto ch = [](int V) {
        const double c = V / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * ch(qRed(C)) + 0.7152 * ch(qGreen(C)) + 0.0722 * ch(qBlue(C));
}

inline double Contrast(QRgb A, QRgb B) {
    const double a = Luminance(A), b = Luminance(B);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The caption's weakest contrast against what lies under it, over the
// columns before Fill (the filled part) and after it separately (the caption
// may take a colour for each): Shot is the bar with its caption, Plain the
// same bar without. The ink is the caption's strongest pixel there (a
// glyph's core, not an anti-aliased edge), measured against every pixel of
// the bar under the caption's rows in the columns it inks. 0 where no
// caption shows.
inline double WeakestCaptionContrast(const QImage& Plain, const QImage& Shot, int Fill) {
    double weakest = 100;
    bool inked = false;
    for (const auto& [from, to] : {std::make_pair(0, Fill), std::make_pair(Fill, Shot.width())}) {
        int top = Shot.height(), bottom = -1;
        double ink = 0;
        QRgb inkColour = 0;
        std::vector<int> columns;
        for (int x = from; x < to; ++x) {
            bool column = false;
            for (int y = 0; y < Shot.height(); ++y) {
                if (Shot.pixel(x, y) == Plain.pixel(x, y)) continue;
                column = true;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                const double c = Contrast(Shot.pixel(x, y), Plain.pixel(x, y));
                if (c > ink) {
                    ink = c;
                    inkColour = Shot.pixel(x, y);
                }
            }
            if (column) columns.push_back(x);
        }
        if (columns.empty()) continue;
        inked = true;
        for (int x : columns)
            for (int y = top; y <= bottom; ++y)
                weakest = std::min(weakest, Contrast(inkColour, Plain.pixel(x, y)));
    }
    return inked ? weakest : 0;
}

} // namespace pdtest
