/*
 * Corrects red eyes by replacing the red of reddish pixels inside an ellipse with a value derived
 * from green and blue. The effect owns a list of eyes whose rectangles are fractions of the image
 * size, so the same eyes fit any resolution. New, loaded and cloned eyes all enter the list
 * through appendEye(), which ties them to the effect. executeBlitz() then passes over the image
 * once per eye, in list order, so where eyes overlap a later one sees the pixels already
 * corrected. Saving, comparing, hashing and dumping walk the same list in the same order.
 */
#include "model/ImageEffects/RedEyeRemovalEffect.h"

#include <QDataStream>
#include <QDomDocument>
#include <QDomElement>
#include <QIODevice>
#include <QImage>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Eyes beyond this many pixels from the origin come only from edited files; they are skipped
// before any integer arithmetic.
constexpr double kLargestCoordinate = double(1 << 28);

bool fuzzyEqual(double a, double b)
{
    // A relative tolerance shrinks to nothing next to zero, so here an absolute one applies: 0 and
    // 1e-13 count as equal.
    if (a == 0.0 || b == 0.0)
        return std::abs(a - b) <= 1e-12;
    return std::abs(a - b) * 1e12 <= std::min(std::abs(a), std::abs(b));
}

bool fuzzyEqual(const QRectF& a, const QRectF& b)
{
    return fuzzyEqual(a.x(), b.x()) && fuzzyEqual(a.y(), b.y()) && fuzzyEqual(a.width(), b.width())
        && fuzzyEqual(a.height(), b.height());
}

// The finite check rejects NaN and infinity. The bound keeps the later conversion to int in range
// and lets the squared offsets fit into 64 bits.
bool usable(double value)
{
    return std::isfinite(value) && std::abs(value) <= kLargestCoordinate;
}

int clampedChannel(double value)
{
    // Written as a negation so that NaN also ends up as 0.
    if (!(value > 0.0))
        return 0;
    return value >= 255.0 ? 255 : int(value);
}

// Works on the ellipse inscribed in the eye's pixel rectangle. On a 1000x800 image the default eye
// becomes 50x40 pixels at (475, 380), with half axes 25 and 20.
void removeRedInEye(QImage& image, const QRectF& eyeRect, double threshold)
{
    const QRectF r = RedEyeRemovalEffect::scaledRect(eyeRect, QSizeF(image.size()));
    if (!usable(r.left()) || !usable(r.top()) || !usable(r.right()) || !usable(r.bottom())
        || !std::isfinite(threshold))
        return;
    // Rounds outwards to whole pixels, so a partly covered edge pixel belongs to the eye.
    const QRect aligned = r.toAlignedRect();
    const std::int64_t rw = aligned.width();
    const std::int64_t rh = aligned.height();
    if (rw <= 0 || rh <= 0)
        return;
    const std::int64_t left = aligned.left();
    const std::int64_t top = aligned.top();
    const std::int64_t width = image.width();
    const std::int64_t height = image.height();
    // The part of the eye beyond the left or top edge is counted apart, because the ellipse keeps
    // its full size when clipped. With left -10 and width 50, clipLeft is 10, x0 is 0 and at most
    // 40 columns are visible.
    const std::int64_t clipLeft = left < 0 ? -left : 0;
    const std::int64_t clipTop = top < 0 ? -top : 0;
    const std::int64_t x0 = std::max<std::int64_t>(left, 0);
    const std::int64_t y0 = std::max<std::int64_t>(top, 0);
    const std::int64_t visibleWidth = x0 > width ? 0 : std::min(std::max<std::int64_t>(rw - clipLeft, 0), width - x0);
    const std::int64_t visibleHeight = y0 > height ? 0 : std::min(std::max<std::int64_t>(rh - clipTop, 0), height - y0);

    const double halfW = rw / 2.0;
    const double halfH = rh / 2.0;
    // Offsets count from the ellipse's centre, not from the visible part. In the example above, dx
    // runs from 10 - 25 = -15 up to, but not including, 40 + 10 - 25 = 25.
    const std::int64_t xStart = std::int64_t(std::trunc(clipLeft - halfW));
    const std::int64_t xEnd = std::int64_t(std::trunc(visibleWidth + clipLeft - halfW));
    const std::int64_t yStart = std::int64_t(std::trunc(clipTop - halfH));
    const std::int64_t yEnd = std::int64_t(std::trunc(visibleHeight + clipTop - halfH));
    // Maps the threshold to a tolerance: 0 gives -100, 0.5 gives 0 and 1 gives 100. A higher
    // threshold therefore corrects more pixels.
    const double t = 2.0 * std::trunc(threshold * 100.0) - 100.0;

    for (std::int64_t dy = yStart; dy < yEnd; ++dy) {
        const std::int64_t y = y0 + (dy - yStart);
        // The offsets are truncated, so a row may reach one past the visible part.
        if (y < 0 || y >= height)
            continue;
        // Reading the row as QRgb requires a 32-bit image, so prepareBlitzImage() has to run
        // first.
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(int(y)));
        for (std::int64_t dx = xStart; dx < xEnd; ++dx) {
            const std::int64_t x = x0 + (dx - xStart);
            if (x < 0 || x >= width)
                continue;
            // Skips the corners outside the ellipse. Both sides are at least one pixel here, so
            // the half axes are never zero.
            if (double(dx * dx) / (halfW * halfW) + double(dy * dy) / (halfH * halfH) > 1.0)
                continue;
            const QRgb pixel = line[x];
            const int green = qGreen(pixel);
            const double redPart = std::trunc(0.5133333 * qRed(pixel));
            const double bluePart = std::trunc(0.1933333 * qBlue(pixel));
            // Green and weighted blue must both stay within the tolerance of weighted red. For red
            // 200, green 60, blue 60 and t = 0, redPart is 102 and bluePart 11, so the pixel
            // matches and its red becomes int(71 / 1.0266666) = 69. With t = -100 it would stay,
            // as 160 exceeds 102.
            if (green - t <= redPart && bluePart - t <= redPart) {
                const int red = clampedChannel((bluePart + green) / 1.0266666);
                line[x] = qRgba(red, green, qBlue(pixel), qAlpha(pixel));
            }
        }
    }
}

} // namespace

RedEyeRemovalEffect::RedEyeRemovalEffect(QObject* parent)
    : BlitzEffect(parent)
{
}

RedEyeRemovalEffect::~RedEyeRemovalEffect() = default;

// A new effect starts with one eye in the middle, so there is something to move at once.
void RedEyeRemovalEffect::init()
{
    BlitzEffect::init();
    addEye();
}

void RedEyeRemovalEffect::initFromNode(const QDomElement& element, Storable::SaveMode mode)
{
    BlitzEffect::initFromNode(element, mode);
    // Appends to the list without clearing it. Each child element of "redEyes" becomes an eye,
    // whatever its tag name.
    for (QDomElement eyes = element.firstChildElement(); !eyes.isNull(); eyes = eyes.nextSiblingElement()) {
        if (eyes.tagName() != QLatin1String("redEyes"))
            continue;
        for (QDomElement child = eyes.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
            RedEye* eye = new RedEye;
            eye->initFromNode(child, mode);
            appendEye(eye);
        }
    }
}

void RedEyeRemovalEffect::saveToNode(QDomElement& element, Storable::SaveMode mode) const
{
    BlitzEffect::saveToNode(element, mode);
    // Without eyes no "redEyes" element is written, which loads as no eyes.
    if (mRedEyes.isEmpty())
        return;
    QDomElement eyes = element.ownerDocument().createElement(QStringLiteral("redEyes"));
    element.appendChild(eyes);
    for (const RedEye* eye : mRedEyes) {
        QDomElement child = element.ownerDocument().createElement(eye->className());
        eyes.appendChild(child);
        eye->saveToNode(child, mode);
    }
}

ImageEffect* RedEyeRemovalEffect::clone() const
{
    ImageEffect* copy = BlitzEffect::clone();
    auto* removal = qobject_cast<RedEyeRemovalEffect*>(copy);
    if (!removal)
        return copy;
    // Deep copy: each effect deletes its own eyes in removeEye(), so the two must not share
    // pointers.
    for (const RedEye* eye : mRedEyes) {
        RedEye* copiedEye = new RedEye;
        copiedEye->init(eye->eyeRect(), eye->threshold());
        removal->appendEye(copiedEye);
    }
    return removal;
}

// Order counts, as eyes are compared by position. Thresholds must match exactly, while rectangles
// may differ by rounding noise.
bool RedEyeRemovalEffect::operator==(const ImageEffect& other) const
{
    if (!BlitzEffect::operator==(other))
        return false;
    const auto* removal = qobject_cast<const RedEyeRemovalEffect*>(&other);
    if (!removal || removal->mRedEyes.size() != mRedEyes.size())
        return false;
    for (int i = 0; i < mRedEyes.size(); ++i) {
        const RedEye* mine = mRedEyes.at(i);
        const RedEye* theirs = removal->mRedEyes.at(i);
        if (mine->threshold() != theirs->threshold() || !fuzzyEqual(mine->eyeRect(), theirs->eyeRect()))
            return false;
    }
    return true;
}

QByteArray RedEyeRemovalEffect::effectHashValueData() const
{
    QByteArray data;
    QDataStream stream(&data, QIODevice::Append);
    // A fixed stream version keeps the bytes, and with them the hash, the same when Qt moves to a
    // newer default format.
    stream.setVersion(QDataStream::Qt_6_0);
    stream << BlitzEffect::effectHashValueData();
    stream << qint64(mRedEyes.size());
    for (const RedEye* eye : mRedEyes) {
        const QRectF rect = eye->eyeRect();
        stream << rect.x() << rect.y() << rect.width() << rect.height() << eye->threshold();
    }
    return data;
}

QString RedEyeRemovalEffect::dump() const
{
    QString text = className() + QStringLiteral("::");
    for (const RedEye* eye : mRedEyes) {
        const QRectF rect = eye->eyeRect();
        text += QStringLiteral(" RedEye(%1, %2)")
                    .arg(QStringLiteral("QRectF(%1, %2, %3, %4)")
                             .arg(rect.x())
                             .arg(rect.y())
                             .arg(rect.width())
                             .arg(rect.height()))
                    .arg(eye->threshold());
    }
    return text;
}

void RedEyeRemovalEffect::executeBlitz(QImage& image, const double& scale)
{
    // The emptiness test comes first, so without eyes the image is not even prepared.
    if (mRedEyes.isEmpty() || !prepareBlitzImage(image))
        return;
    // A copy: nothing may change the list under the pass, but the eyes stay the effect's.
    const QList<RedEye*> eyes = mRedEyes;
    for (const RedEye* eye : eyes)
        removeRedInEye(image, eye->eyeRect(), eye->threshold());
}

// The eye positions are fractions of the image size; that is also why executeBlitz() needs no
// scale.
bool RedEyeRemovalEffect::hasNormalizedOffsetValues() const
{
    return true;
}

QList<RedEye*> RedEyeRemovalEffect::redEyes() const
{
    return mRedEyes;
}

void RedEyeRemovalEffect::setRedEyes(const QList<RedEye*>& redEyes)
{
    mRedEyes = redEyes;
}

// The rectangle is centred, since 0.475 + 0.05 / 2 = 0.5, and covers 5% of each side. The effect
// keeps the eye; the returned pointer is for editing it.
RedEye* RedEyeRemovalEffect::addEye()
{
    RedEye* eye = new RedEye;
    eye->init(QRectF(0.475, 0.475, 0.05, 0.05), 0.5);
    appendEye(eye);
    return eye;
}

void RedEyeRemovalEffect::removeEye(RedEye* eye)
{
    // A pointer that is not in the list is ignored and not deleted. A listed one is gone after the
    // call, so the caller must drop it.
    const qsizetype index = mRedEyes.indexOf(eye);
    if (index < 0)
        return;
    mRedEyes.removeAt(index);
    delete eye;
}

QRectF RedEyeRemovalEffect::scaledRect(const QRectF& rect, const QSizeF& size)
{
    return QRectF(rect.x() * size.width(), rect.y() * size.height(), rect.width() * size.width(),
                  rect.height() * size.height());
}

// Needs an eye created on the calling thread and without a QObject parent, since moveToThread()
// can move no other; the callers here pass a new one.
void RedEyeRemovalEffect::appendEye(RedEye* eye)
{
    // The effect may already sit on the main thread while it is read on a worker.
    if (eye->thread() != thread())
        eye->moveToThread(thread());
    // Parent observer: changes of the eye reach the effect's undo stack and its container.
    eye->setParentObserver(this);
    mRedEyes.append(eye);
}
