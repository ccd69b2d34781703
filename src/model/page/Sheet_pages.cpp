// What a sheet tells about its pages to print and preview output: captions, page numbers, PDF
// pages and the barcode.

#include "model/page/Sheet.h"

#include "app/ApplicationDefault.h"
#include "model/page/Pagination.h"
#include "model/project/Project.h"

#include <QDebug>

// Works out a sheet's captions and page numbers from its place in the project's sheet list, and
// its PDF and barcode rectangles from its geometry. Nothing is stored, so numbers follow when
// sheets are added or moved. The index is -1 without a project or when the list lacks the sheet,
// and the callers handle that case. Captions count the pages of the sheets before this one, while
// pagination leaves out the first sheet and applies the project's offsets.
int Sheet::sheetIndex() const
{
    const Project* owner = project();
    return owner ? owner->sheets().indexOf(const_cast<Sheet*>(this)) : -1;
}

// A missing project or product gives Unknown, so callers can compare the kind without a null check
// of their own.
Product::ProductType Sheet::productType() const
{
    const Project* owner = project();
    const Product* product = owner ? owner->product() : nullptr;
    return product ? product->productType() : Product::Unknown;
}

QString Sheet::pageNumberString() const
{
    const QString plain = QStringLiteral("Sheet");
    const Project* owner = project();
    if (!owner)
        return plain;
    const QList<Sheet*> sheets = owner->sheets();

    if (owner->owningThemePack()) {
        // Template sheets are counted per type.
        const int index = sheets.indexOf(const_cast<Sheet*>(this));
        const int before = index < 0 ? int(sheets.size()) : index;
        // n is one more than the number of earlier sheets of the same type: in a row of double,
        // cover, double the last one becomes "Double 2".
        int n = 1;
        for (int i = 0; i < before; ++i) {
            if (sheets.at(i)->type() == mType)
                ++n;
        }
        switch (mType) {
        case CoverSheet:
        case FirstAndLast:
        case BackCoverSheet:
            return tr("Cover %1").arg(n);
        case DoublePage:
            return tr("Double %1").arg(n);
        case LastPage:
            return tr("Left %1").arg(n);
        case CalenderCover:
            return tr("Calendar Cover %1").arg(n);
        case CalenderPage:
            return tr("Calendar Page %1").arg(n);
        default:
            qDebug() << "unsupported themepack sheet type" << int(mType);
            return plain;
        }
    }

    const int index = sheets.indexOf(const_cast<Sheet*>(this));
    const Product::ProductType kind = productType();
    if (kind == Product::CardFolded)
        return index == 0 ? tr("Card Cover") : tr("Card Inlay");
    if (index != 0) {
        // After four counted pages a sheet reads "5 - 6" with two pages and "5" with one; a sheet
        // that is not in the list starts at 1.
        const int before = index > 0 ? Project::pageCount(sheets.mid(0, index)) : 0;
        // Every caption of the overview asks at each placing: plain numbers, no format parsing.
        if (pageCount() == 1)
            return QString::number(before + 1);
        return QString::number(before + 1) + QStringLiteral(" - ") + QString::number(before + 2);
    }
    if (kind == Product::Wired || kind == Product::Booklet)
        return tr("Back side - Front side");
    return tr("Cover");
}

QMap<DataTypes::Location, QString> Sheet::pageDescriptions() const
{
    return {{DataTypes::LocationSheet, pageNumberString()}};
}

Pagination* Sheet::hasToDrawPagination(int* leftNumber, int* rightNumber) const
{
    // Both outputs are reset first, so that every early return leaves -1, the mark for a side
    // without a number.
    if (leftNumber)
        *leftNumber = -1;
    if (rightNumber)
        *rightNumber = -1;
    const Project* owner = project();
    Pagination* pagination = owner ? owner->pagination() : nullptr;
    if (!pagination || !pagination->active())
        return nullptr;
    const QList<Sheet*> sheets = owner->sheets();
    const int index = sheets.indexOf(const_cast<Sheet*>(this));
    if (index == 0)
        return nullptr;
    const Product::ProductType kind = productType();
    if ((mType == CoverSheet || mType == BackCoverSheet)
        && (kind == Product::SignatureFlat || kind == Product::CubeFlat))
        return nullptr;

    // The first sheet is never counted.
    int left = -1;
    int right = -1;
    int total = 0;
    // The loop runs on past this sheet because the end offset needs the full total. With two pages
    // per sheet and a start offset of 1, the sheet at index 2 reaches a total of 4, so left is 2
    // and right is 3.
    for (int i = 1; i < sheets.size(); ++i) {
        total += sheets.at(i)->pageCount();
        if (i == index) {
            right = total - pagination->startOffset();
            left = pageCount() == 2 ? total - pagination->startOffset() - 1 : -1;
        }
    }
    if (pagination->endOffset() > 0) {
        // With 20 pages, a start offset of 2 and an end offset of 3 the limit is 15: a sheet
        // numbered 15 and 16 keeps its left number and loses the right one.
        const int limit = total - pagination->startOffset() - pagination->endOffset();
        if (left > limit)
            left = -1;
        if (right > limit)
            right = -1;
    }
    if (!rightPaginationVisible())
        right = -1;
    if (!leftPaginationVisible())
        left = -1;
    // While both sides hold numbers, left is one less than right, so they are equal only when
    // neither side has one.
    if (left == right)
        return nullptr;

    // The one page of a closing sheet is its left one.
    if (mType == LastPage) {
        if (leftNumber)
            *leftNumber = right;
        if (rightNumber)
            *rightNumber = -1;
    } else {
        if (leftNumber)
            *leftNumber = left;
        if (rightNumber)
            *rightNumber = right;
    }
    return pagination;
}

QList<QRectF> Sheet::pdfPageRects() const
{
    QList<QRectF> rects;
    // Even a sheet that counts no pages yields one rectangle.
    const int pages = std::max(1, pageCount());
    for (int page = 0; page < pages; ++page)
        rects.append(pdfPageRect(page));
    return rects;
}

// With the crop box's bottom at 300, a y of 10 and a height of 20, the rectangle runs from 270 to
// 290.
QRectF Sheet::barcodeRect() const
{
    const QRectF barcode = ApplicationDefault::barcodeRect();
    // The barcode's y is measured up from the crop box's bottom to its lower edge.
    return QRectF(mCropBox.left() + barcode.x(), mCropBox.bottom() - (barcode.y() + barcode.height()),
                  barcode.width(), barcode.height());
}
