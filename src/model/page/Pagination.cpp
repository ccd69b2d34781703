/*
 * Holds the page number settings of a project: where and how numbers are drawn, on which pages,
 * and with which offsets. Setters report through changeProperty, whereas init, initFromNode and
 * assignFromOther write the fields directly. The font settings share one QTextCharFormat; setters
 * for a single aspect build a small format with just that property and send it through
 * setFormatHelper to setFormat. sortedList stands apart and uses none of this state.
 */
#include "model/page/Pagination.h"

#include "app/Utilities.h"
#include "model/project/Project.h"
#include "model/persistence/PropertyKeys.h"

#include <QBrush>
#include <QVariant>

#include <algorithm>
#include <cmath>

namespace {

// The same numbers as QFont::Normal and QFont::Bold.
constexpr int kNormalWeight = 400;
constexpr int kBoldWeight = 700;

// Writes the form that flagAttribute reads back: "1" as true, "0" as false.
QString flagText(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

// The toolkit's rule: false for an empty text, "0" or "false" in any letter case.
bool flagAttribute(const QDomElement& element, const QString& name, const QString& absent)
{
    return textToBool(element.attribute(name, absent));
}

// Text that is no number, or beyond the 32-bit range, reads as 0.
int intAttribute(const QDomElement& element, const QString& name)
{
    return element.attribute(name, QStringLiteral("0")).toInt();
}

} // namespace

Pagination::Pagination(QObject* parent)
    : PropertyObserver(parent)
{
}

Pagination::~Pagination() = default;

void Pagination::setActive(bool active)
{
    changeProperty(mActive, active, PropertyKeys::active, tr("Pagination active changed"));
}

void Pagination::setPosition(Qt::Alignment position)
{
    changeProperty(mPosition, position, PropertyKeys::position, tr("Pagination position changed"));
}

void Pagination::setPaginationType(int type)
{
    changeProperty(mPaginationType, type, PropertyKeys::paginationType, tr("Pagination format changed"));
}

void Pagination::setFormat(const QTextCharFormat& format)
{
    changeProperty(mFormat, format, PropertyKeys::format, tr("Pagination text format changed"));
}

void Pagination::setFirstPageVisible(bool visible)
{
    changeProperty(mFirstPageVisible, visible, PropertyKeys::firstPageVisible,
                   tr("First Page Pagination visible changed"));
}

void Pagination::setLastPageVisible(bool visible)
{
    changeProperty(mLastPageVisible, visible, PropertyKeys::lastPageVisible,
                   tr("Last Page Pagination visible changed"));
}

void Pagination::setStartOffset(int offset)
{
    changeProperty(mStartOffset, offset, PropertyKeys::startOffset, tr("Start Offset Changed"));
}

void Pagination::setEndOffset(int offset)
{
    changeProperty(mEndOffset, offset, PropertyKeys::endOffset, tr("End Offset Changed"));
}

void Pagination::init()
{
    mActive = false;
    // As a number this is 2 + 64 = 66, which is what saveToNode writes for position.
    mPosition = Qt::AlignRight | Qt::AlignBottom;
    mPaginationType = 0;
    mFormat.setFontFamilies(QStringList{QStringLiteral("Arial")});
    mFormat.setFontPointSize(12.0);
    mFormat.setForeground(QBrush(Qt::black, Qt::SolidPattern));
    mFormat.setFontWeight(kNormalWeight);
    mFormat.setFontItalic(false);
    mFirstPageVisible = true;
    mLastPageVisible = true;
    mStartOffset = 0;
    mEndOffset = 0;
}

void Pagination::initFromNode(const QDomElement& element, Storable::SaveMode mode)
{
    mActive = flagAttribute(element, QStringLiteral("active"), QStringLiteral("0"));
    // The alignment flags are stored as one int. A missing attribute reads as 0, no flag at all,
    // and not as the bottom right of init.
    mPosition = Qt::Alignment(intAttribute(element, QStringLiteral("position")));
    mPaginationType = intAttribute(element, QStringLiteral("paginationType"));
    // The setters of mFormat replace only their own property, so any other property the format
    // already holds outlives the reading.
    mFormat.setFontFamilies(
        QStringList{element.attribute(QStringLiteral("fontFamily"), QStringLiteral("Arial"))});
    bool ok = false;
    const double size = element.attribute(QStringLiteral("fontSize"), QStringLiteral("12")).toDouble(&ok);
    // Too small or no number: the smallest size that still shows.
    mFormat.setFontPointSize(ok && std::isfinite(size) ? std::max(1.0, size) : 1.0);
    mFormat.setForeground(
        QBrush(loadColorFromElement(element, QStringLiteral("textColor"), Qt::black), Qt::SolidPattern));
    // Despite its name the attribute holds a font weight, not a flag: "700" is bold, and "1" would
    // be read as weight 1.
    mFormat.setFontWeight(intAttribute(element, QStringLiteral("bold")));
    mFormat.setFontItalic(flagAttribute(element, QStringLiteral("italic"), QStringLiteral("0")));
    mFirstPageVisible = flagAttribute(element, QStringLiteral("firstPageVisible"), QStringLiteral("1"));
    mLastPageVisible = flagAttribute(element, QStringLiteral("lastPageVisible"), QStringLiteral("1"));
    mStartOffset = intAttribute(element, QStringLiteral("startOffset"));
    mEndOffset = intAttribute(element, QStringLiteral("endOffset"));
}

void Pagination::saveToNode(QDomElement& element, Storable::SaveMode mode) const
{
    element.setAttribute(QStringLiteral("active"), flagText(mActive));
    element.setAttribute(QStringLiteral("position"), QString::number(int(mPosition)));
    element.setAttribute(QStringLiteral("paginationType"), QString::number(mPaginationType));
    element.setAttribute(QStringLiteral("fontFamily"), textFontFamily(mFormat.property(QTextFormat::FontFamilies)));
    // The shortest text that reads back as the same double: 12.0 is written as "12", 10.5 as
    // "10.5".
    element.setAttribute(QStringLiteral("fontSize"),
                         QString::number(mFormat.fontPointSize(), 'g', QLocale::FloatingPointShortest));
    saveColorToElement(element, mFormat.foreground().color(), QStringLiteral("textColor"));
    // A format without a weight is stored as 400; written as 0 it would come back as an explicit
    // weight of 0.
    const int weight = mFormat.hasProperty(QTextFormat::FontWeight) ? mFormat.fontWeight() : kNormalWeight;
    element.setAttribute(QStringLiteral("bold"), QString::number(weight));
    element.setAttribute(QStringLiteral("italic"), flagText(mFormat.fontItalic()));
    element.setAttribute(QStringLiteral("firstPageVisible"), flagText(mFirstPageVisible));
    element.setAttribute(QStringLiteral("lastPageVisible"), flagText(mLastPageVisible));
    element.setAttribute(QStringLiteral("startOffset"), QString::number(mStartOffset));
    element.setAttribute(QStringLiteral("endOffset"), QString::number(mEndOffset));
}

void Pagination::setBold(bool bold)
{
    // Without a weight the text counts as not bold, so only switching bold on changes anything.
    if (!mFormat.hasProperty(QTextFormat::FontWeight)) {
        // Leaving here keeps the format free of an explicit weight and avoids a change that would
        // not show.
        if (!bold)
            return;
    } else if (bold == (mFormat.fontWeight() == kBoldWeight)) {
        // Only exactly 700 counts as bold. With a weight of 600, setBold(false) ends here and
        // leaves 600, while setBold(true) raises it to 700.
        return;
    }
    QTextCharFormat change;
    change.setFontWeight(bold ? kBoldWeight : kNormalWeight);
    setFormatHelper(change);
}

void Pagination::setItalic(bool italic)
{
    // An unset italic property reads as false, so setItalic(false) on such a format changes
    // nothing.
    if (italic == mFormat.fontItalic())
        return;
    QTextCharFormat change;
    change.setFontItalic(italic);
    setFormatHelper(change);
}

void Pagination::setTextColor(const QColor& color)
{
    // A format without a foreground answers Qt's default brush, whose colour is black; setting
    // black then leaves the property unset.
    if (color == mFormat.foreground().color())
        return;
    QTextCharFormat change;
    change.setForeground(QBrush(color, Qt::SolidPattern));
    setFormatHelper(change);
}

void Pagination::setFontFamily(const QString& family)
{
    // Compared through the same textFontFamily call that saveToNode uses, so a family equal to the
    // stored text causes no change.
    if (family == textFontFamily(mFormat.property(QTextFormat::FontFamilies)))
        return;
    QTextCharFormat change;
    change.setFontFamilies(QStringList{family});
    setFormatHelper(change);
}

void Pagination::setFontPointSize(double size)
{
    // The sizes are compared exactly, without tolerance, so even a tiny difference counts as a
    // change.
    if (!(size != mFormat.fontPointSize()))
        return;
    QTextCharFormat change;
    change.setFontPointSize(size);
    setFormatHelper(change);
}

void Pagination::setFormatHelper(const QTextCharFormat& change)
{
    // Merging into a copy leaves mFormat untouched until setFormat, so changeProperty still finds
    // the old value there. Properties missing from change are kept: a change holding only weight
    // 700 leaves family, size and colour as they were.
    QTextCharFormat merged = mFormat;
    merged.merge(change);
    setFormat(merged);
}

void Pagination::assignFromOther(Pagination* other)
{
    if (!other || other == this)
        return;
    // Copies the settings but not the parent, so this object stays with its own project. The
    // assignments bypass changeProperty; a caller that needs the change reported has to see to it.
    mActive = other->mActive;
    mPosition = other->mPosition;
    mPaginationType = other->mPaginationType;
    mFormat = other->mFormat;
    mFirstPageVisible = other->mFirstPageVisible;
    mLastPageVisible = other->mLastPageVisible;
    mStartOffset = other->mStartOffset;
    mEndOffset = other->mEndOffset;
}

void Pagination::setProject(Project* project)
{
    setParentObserver(project);
}

Project* Pagination::project() const
{
    // Null when there is no parent observer or when it is not a Project.
    return qobject_cast<Project*>(parentObserver());
}

QList<int> sortedList(const QSet<int>& values)
{
    // QSet has no fixed order, so the values are copied and sorted; being unique, they come out
    // strictly ascending, for example {7, 2, 5} as 2, 5, 7. An empty set gives an empty list.
    QList<int> sorted(values.cbegin(), values.cend());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}
