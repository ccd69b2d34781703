/*
 * Stretches nine-slice pictures to a requested rectangle and scale. The constructor reads the file
 * name, offsets and slices from an XML element; image() stretches the decoded source and keeps the
 * result in a process-wide cache, and pixmap() puts Qt's pixmap cache in front of that. Both are
 * keyed by definition, rectangle and scale, so changing a definition's slices later would not
 * refresh pictures already kept. A separate table translates the border numbers of old documents
 * into file names.
 */
#include "text/StretchImageDefinition.h"

#include "app/ApplicationDefault.h"
#include "images/ImageHelper.h"

#include <QDebug>
#include <QDomElement>
#include <QHash>
#include <QPixmapCache>

#include <climits>
#include <cmath>

namespace {

// Counted in bytes, as image() passes sizeInBytes() as the cost: 100 MiB.
constexpr qsizetype kStretchedImageCacheCost = 104857600;

// Item sizes come from documents: anything past these would make the toolkit allocate
// gigabytes, while the largest product at print resolution stays well below.
constexpr double kMaxImageSide = 32767;
// Needed beside the side limit: 32767 by 32767 passes that one but is about four times this pixel
// count.
constexpr double kMaxImagePixels = double(1 << 28);

double millimetresPerPixel()
{
    // Worked out at the first call and then fixed, so a later change of the resolution has no
    // effect.
    static const double value = 25.4 / ApplicationDefault::borderImageDpi();
    return value;
}

double pixelsPerMillimetre()
{
    static const double value = ApplicationDefault::borderImageDpi() / 25.4;
    return value;
}

double numberAttribute(const QDomElement& element, const char* name)
{
    bool ok = false;
    const double value = element.attribute(QLatin1String(name)).toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

int truncatedSlice(double slice)
{
    // Clamped before the cast, since converting a double outside int's range is undefined; 12.9
    // becomes 12.
    return int(std::trunc(std::clamp(slice, double(INT_MIN), double(INT_MAX))));
}

using OldBorderTable = QHash<int, QHash<int, QString>>;

const OldBorderTable& oldBorderTable()
{
    static const OldBorderTable table = [] {
        struct Row {
            int group;
            int first;
            int last;
            const char* name;
        };
        // The image numbers of old documents run on across the groups.
        const Row rows[] = {{0, 0, 14, "vintage"}, {1, 15, 21, "polaroid"}, {2, 22, 27, "fabric"},
                            {3, 28, 35, "graphic"}, {4, 36, 44, "wood"},    {5, 45, 49, "grunge"},
                            {6, 50, 53, "paint"}};
        OldBorderTable result;
        for (const Row& row : rows) {
            // Numbering restarts at 01 in each group: 15 is the first of group 1 and gives
            // "polaroid01.png", 21 gives "polaroid07.png".
            for (int n = row.first; n <= row.last; ++n)
                result[row.group].insert(
                    n, QStringLiteral("%1%2.png").arg(QLatin1String(row.name)).arg(n - row.first + 1, 2, 10, QLatin1Char('0')));
        }
        return result;
    }();
    return table;
}

} // namespace

StretchImageDefinition::StretchImageDefinition(ResourceFactory::Type type, const QString& groupId,
                                               const QDomElement& element)
    : ResourceFactory::Definition(type, groupId, element.attribute(QStringLiteral("filename")))
{
    // Offsets arrive in pixels and are kept in millimetres: at 254 dpi, 20 pixels become 2 mm. The
    // slices below stay in pixels of the source.
    offsetTop = numberAttribute(element, "offsetTop") * millimetresPerPixel();
    offsetBottom = numberAttribute(element, "offsetBottom") * millimetresPerPixel();
    offsetRight = numberAttribute(element, "offsetRight") * millimetresPerPixel();
    offsetLeft = numberAttribute(element, "offsetLeft") * millimetresPerPixel();
    sliceX = numberAttribute(element, "sliceX");
    sliceY = numberAttribute(element, "sliceY");
    hollowCenter = type == ResourceFactory::TypeBorder;
}

StretchImageDefinition::StretchedImageCache& StretchImageDefinition::stretchedImageCache()
{
    static StretchedImageCache cache(kStretchedImageCacheCost);
    return cache;
}

QImage StretchImageDefinition::image(const QRectF& rect, double scale) const
{
    // Rounded up as the size check needs whole pixels: 10.2 counts as 11.
    const double width = std::ceil(rect.width() * scale);
    const double height = std::ceil(rect.height() * scale);
    if (!std::isfinite(width) || !std::isfinite(height) || width > kMaxImageSide || height > kMaxImageSide
        || width * height > kMaxImagePixels) {
        qDebug() << "StretchImageDefinition::image(): size out of range for" << id << rect << scale;
        return QImage();
    }

    const StretchImageKey key(this, rect, scale);
    StretchedImageCache& cache = stretchedImageCache();
    QImage image;
    if (cache.lookupOrLock(key, image))
        return image;
    // The key's lock is held while the source cache is asked; that cache never calls back.
    StretchedImageCache::Reservation fill(cache, key);
    const QMargins margins(truncatedSlice(sliceX), truncatedSlice(sliceY), truncatedSlice(sliceX),
                           truncatedSlice(sliceY));
    image = ImageHelper::stretchedImage(sourceImage(), margins, rect, pixelsPerMillimetre(), scale, hollowCenter);
    // A null result is not stored, so a later request tries again.
    if (!image.isNull())
        fill.insert(image, image.sizeInBytes());
    return image;
}

QPixmap StretchImageDefinition::pixmap(const QRectF& rect, double scale) const
{
    const QString keyText = StretchImageKey(this, rect, scale).keyText();
    QPixmap pixmap;
    if (QPixmapCache::find(keyText, &pixmap))
        return pixmap;
    // On a miss the image cache may still hold the picture, leaving only the conversion to do.
    const QImage picture = image(rect, scale);
    if (picture.isNull())
        return QPixmap();
    pixmap = QPixmap::fromImage(picture, Qt::AutoColor);
    QPixmapCache::insert(keyText, pixmap);
    return pixmap;
}

QString StretchImageDefinition::_upgradedOldGroupAndIdToNewBorderId(int oldGroup, int oldId)
{
    // Group and number must belong together: 1 with 15 is found, 0 with 15 gives an empty string.
    const OldBorderTable& table = oldBorderTable();
    const auto group = table.constFind(oldGroup);
    if (group != table.cend()) {
        const auto id = group.value().constFind(oldId);
        if (id != group.value().cend())
            return id.value();
    }
    qDebug() << "no have" << oldGroup << oldId;
    return QString();
}
