/*
 * Copies geometry from a layout item to a target or a fresh clone, optionally mirrored across the
 * sheet. The layout-filling entry points leave their sheet as it is, and fillAutoLayout() reports
 * that none fits.
 */
#include "model/ThemePackSheetApplier.h"

#include "model/Item.h"
#include "model/Sheet.h"

#include <QtMath>

#include <cmath>

ThemePackSheetApplier::ThemePackSheetApplier(Project* templateProject, Project* project)
    : mTemplateProject(templateProject)
    , mProject(project)
{
}

ThemePackSheetApplier::~ThemePackSheetApplier() = default;

void ThemePackSheetApplier::fillWithSheet(Sheet* sheet, Sheet* layoutSheet, ThemePack::ThemePackElementType type,
                                          bool keepItemStyles, bool useTemplateStyle)
{
    // Layouts are applied once the layout choice lands here.
}

bool ThemePackSheetApplier::fillAutoLayout(Sheet* sheet, ThemePack::ThemePackElementType type,
                                           AssetInformationList& assets)
{
    // No layout is chosen yet, so none fits.
    return false;
}

// A null source leaves target as it is. Mirroring needs a sheet, as its width gives the axis;
// without one the plain geometry is used.
Item* ThemePackSheetApplier::createClonedItem(Sheet* sheet, bool mirror, Item* source, Item* target)
{
    if (!source)
        return target;
    // Read before target changes: source and target may be the same item.
    const double rotation = source->rotation();
    const QPointF pos = source->pos();
    const QSizeF size = source->size();
    const QRectF relative = source->relativeBoundingRect();

    Item* result = target;
    if (!result)
        result = Storable::clone<Item>(source);
    if (!result)
        return nullptr;
    if (!mirror || !sheet) {
        // A fresh clone already has the geometry of source, so only a given target needs it set.
        if (target) {
            target->setRotation(rotation);
            target->setPos(pos);
            target->setSize(size);
        }
        return result;
    }

    const double sheetWidth = sheet->size().width();
    const double angle = std::fmod(rotation, 360.0);
    if (angle == 0.0) {
        if (target) {
            target->setRotation(rotation);
            target->setPos(pos);
            target->setSize(size);
        }
        // The old right edge becomes the new left edge. On a sheet 200 wide, a box from 20 to 70
        // moves to x 130.
        result->setPos(QPointF(sheetWidth - relative.right(), relative.top()));
        return result;
    }

    // Mirroring swaps the left and right corners, so the turned top-right corner becomes the new
    // position. Its offset is the width split by sine and cosine, with signs and axes chosen by
    // quadrant: at 90 degrees, width 40 and position (100, 50), a is 0, b is 40 and the corner is
    // (100, 90).
    const double width = size.width();
    const double phi = qDegreesToRadians(std::fmod(angle, 90.0));
    const double a = std::abs(std::sin(phi) * width);
    const double b = std::abs(std::cos(phi) * width);
    QPointF corner;
    if (angle >= 0.0 && angle < 90.0)
        corner = QPointF(pos.x() + b, pos.y() + a);
    else if (angle >= 90.0 && angle < 180.0)
        corner = QPointF(pos.x() - a, pos.y() + b);
    else if (angle >= 180.0 && angle < 270.0)
        corner = QPointF(pos.x() - b, pos.y() - a);
    else
        corner = QPointF(pos.x() + a, pos.y() - b);
    if (target)
        target->setSize(size);
    // A mirrored turn runs the other way: 90 degrees becomes 270.
    result->setRotation(360.0 - angle);
    result->setPos(QPointF(sheetWidth - corner.x(), corner.y()));
    return result;
}
