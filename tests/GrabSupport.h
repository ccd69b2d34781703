#pragma once

// Comparing grabs of screen tests.

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>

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

// How many pixels of a grab clearly differ from its most frequent colour, the ground a control
// draws its picture or text on.
inline int pixelsBeyondGround(const QImage& grab)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < grab.height(); ++y)
        for (int x = 0; x < grab.width(); ++x)
            ++counts[grab.pixel(x, y)];
    QRgb ground = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            ground = it.key();
        }
    }
    const QColor g = QColor::fromRgb(ground);
    int count = 0;
    for (int y = 0; y < grab.height(); ++y) {
        for (int x = 0; x < grab.width(); ++x) {
            const QColor p = grab.pixelColor(x, y);
            if (qAbs(p.red() - g.red()) + qAbs(p.green() - g.green()) + qAbs(p.blue() - g.blue()) > 30)
                ++count;
        }
    }
    return count;
}

// What read gives once it stays the same over a few reads in a row.
template <typename Read>
inline QImage settledImage(Read read)
{
    QImage last;
    int same = 0;
    const bool settled = QTest::qWaitFor(
        [&] {
            const QImage shown = read();
            same = shown == last ? same + 1 : 0;
            last = shown;
            return same >= 5;
        },
        20000);
    // The caller's comparison then fails on the latest picture; this says why.
    if (!settled)
        qWarning("the picture still changed after 20 s; the latest one is taken");
    return last;
}

// What the X server shows in area of the screen (a widget grab paints again and would hide it),
// once it stays the same over a few reads in a row.
inline QImage settledScreen(QScreen* screen, const QRect& area)
{
    return settledImage(
        [screen, area] { return screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage(); });
}

// What the widget paints once it has finished loading what it shows.
inline QImage settledGrab(QWidget* widget)
{
    return settledImage([widget] { return widget->grab().toImage(); });
}
