#pragma once

// Comparing grabs of screen tests.

#include <QColor>
#include <QImage>

// How many pixels of two grabs of one size differ clearly (-1 for grabs of different sizes).
inline int clearlyDifferingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            if (qAbs(p.red() - q.red()) + qAbs(p.green() - q.green()) + qAbs(p.blue() - q.blue()) > 60)
                ++count;
        }
    }
    return count;
}
