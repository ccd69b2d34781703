/*
 * Shows position, size, rotation and alignment of the selected items and writes the user's edits
 * back to them. On the way in, rowToMask() takes the selection and propertyToControl() condenses
 * it into one record that fills the controls. On the way out, a control's signal builds an
 * otherwise empty record that names the edited value, and controlToProperty() applies it to the
 * items. The record's flags therefore have two meanings: when reading, the items differ in that
 * value; when writing, that value is to be set. While mUpdating is set, value changes are not
 * written back, which keeps the two directions from feeding each other.
 */
#include "widgets/panels/GeometryPropertyWidget.h"

#include "app/UserDefault.h"
#include "app/Utilities.h"
#include "edit/DrawingProjectWidgetInfo.h"
#include "model/page/EmbossingTextItem.h"
#include "model/page/ImageItem.h"
#include "model/page/Item.h"
#include "model/page/ItemGroup.h"
#include "model/page/Sheet.h"
#include "model/persistence/PropertyKeys.h"
#include "model/project/Project.h"
#include "widgets/panels/SideBarContainerWidget.h"
#include "widgets/toolkit/AlignmentToolButton.h"
#include "widgets/toolkit/DoubleSpinBox.h"
#include "widgets/toolkit/SliderValueWidget.h"
#include "widgets/toolkit/SvgImageButton.h"
#include "widgets/toolkit/TransparentWidget.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Limit of the number boxes in the display unit, to both sides of zero; width and height raise
// their minimum to 0.
constexpr double kSpinRange = 1500.0;
constexpr int kTurnWidgetWidth = 100;

// The flags of the alignment groups, in the order in which a record's sets are searched.
constexpr int kHorizontalFlags[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify};
// This order is not the order of the button ids: the vertical group counts from bottom to top, so
// code that goes from an index here to a button translates it through a verticalIds table.
constexpr int kVerticalFlags[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom, Qt::AlignJustify};

// Tells which edges or centre an item shares with the bounds of the selection. The comparison is
// exact. An item from 10 to 30 in bounds from 10 to 50 gets only the left flag, since its centre
// is 20 and not 30; one that fills the whole width gets three flags.
QSet<int> horizontalSet(const QRectF& r, const QRectF& b)
{
    QSet<int> set;
    if (r.left() == b.left())
        set.insert(Qt::AlignLeft);
    if (r.left() + r.width() * 0.5 == b.left() + b.width() * 0.5)
        set.insert(Qt::AlignHCenter);
    if (r.left() + r.width() == b.left() + b.width())
        set.insert(Qt::AlignRight);
    return set;
}

QSet<int> verticalSet(const QRectF& r, const QRectF& b)
{
    QSet<int> set;
    if (r.top() == b.top())
        set.insert(Qt::AlignTop);
    if (r.top() + r.height() * 0.5 == b.top() + b.height() * 0.5)
        set.insert(Qt::AlignVCenter);
    if (r.top() + r.height() == b.top() + b.height())
        set.insert(Qt::AlignBottom);
    return set;
}

// Guards the divisions and the picture fit in _setSize(): a side of zero, a negative one, NaN or
// infinity gives no ratio to scale by.
bool isUsableSide(double side)
{
    return std::isfinite(side) && side > 0.0;
}

} // namespace

// --- the record ---------------------------------------------------------------------------

void GeometryPropertyWidget::GeometryControlProperties::calculateControlValues(const QList<Item*>& items)
{
    *this = GeometryControlProperties();
    // The alignment sets below compare with the united rectangle of the selection, so this pass
    // has to finish before the next one starts.
    for (Item* item : items) {
        const QRectF r = item->sheetBoundingRect();
        // The target starts at the item's own position. Entries that distributeEqually() leaves
        // alone then have a move of zero.
        horizontalDistribution.append({item, r.left(), r.width(), r.left(), true});
        verticalDistribution.append({item, r.top(), r.height(), r.top(), true});
        bounds = horizontalDistribution.size() == 1 ? r : bounds.united(r);
    }
    bool first = true;
    for (Item* item : items) {
        const DataTypes::Unit unit = UserDefault::displayUnit();
        // Values are converted to user coordinates and the display unit before they are compared,
        // so the difference flags speak about the same numbers that go to the controls.
        const QPointF user = item->mapToUserCoord(item->pos());
        const double itemX = toDisplayUnit(unit, user.x());
        const double itemY = toDisplayUnit(unit, user.y());
        const double itemWidth = toDisplayUnit(unit, item->size().width());
        const double itemHeight = toDisplayUnit(unit, item->size().height());
        const double itemRotation = toDisplayUnit(DataTypes::UnitDegree, item->rotation());
        QSet<int> horizontal;
        QSet<int> vertical;
        // A single item is its own bounds and would match the left, centre and right flags at
        // once, so its sets stay empty and no alignment button looks pressed.
        if (items.size() >= 2) {
            const QRectF r = item->sheetBoundingRect();
            horizontal = horizontalSet(r, bounds);
            vertical = verticalSet(r, bounds);
        }
        const bool embossed = qobject_cast<EmbossingTextItem*>(item) != nullptr;
        // The first item supplies the reference values and the starting sets, which the
        // intersections below can only shrink. Widths of 20, 20 and 30 leave width at 20 and set
        // widthFlag.
        if (first) {
            x = itemX;
            y = itemY;
            width = itemWidth;
            height = itemHeight;
            rotation = itemRotation;
            allResizable = item->isResizeAble();
            allEmbossed = embossed;
            horizontalAlignments = horizontal;
            verticalAlignments = vertical;
            first = false;
            continue;
        }
        xFlag = xFlag || itemX != x;
        yFlag = yFlag || itemY != y;
        widthFlag = widthFlag || itemWidth != width;
        heightFlag = heightFlag || itemHeight != height;
        rotationFlag = rotationFlag || itemRotation != rotation;
        allResizable = allResizable && item->isResizeAble();
        allEmbossed = allEmbossed && embossed;
        // A flag survives only if each item has it, so a button looks pressed when the whole
        // selection is aligned that way.
        horizontalAlignments.intersect(horizontal);
        verticalAlignments.intersect(vertical);
    }
    // This call sorts the list and fills in the targets, and isSameDistribution() relies on both.
    // The order of the two must stay.
    distributeEqually(horizontalDistribution);
    if (horizontalDistribution.size() >= 3 && horizontalDistribution.first().possible
        && isSameDistribution(horizontalDistribution))
        horizontalAlignments.insert(Qt::AlignJustify);
    distributeEqually(verticalDistribution);
    if (verticalDistribution.size() >= 3 && verticalDistribution.first().possible
        && isSameDistribution(verticalDistribution))
        verticalAlignments.insert(Qt::AlignJustify);
}

// Sorts the entries by position and gives the inner ones targets with equal gaps, while the first
// and last keep theirs. Extents 10, 20 and 10 at 0, 15 and 90 span 100; the free space is 60, the
// gap 30, and the middle item's target becomes 0 + 10 + 30 = 40. Fewer than three entries are
// sorted and otherwise left as they are.
void GeometryPropertyWidget::GeometryControlProperties::distributeEqually(QList<ItemDistribution>& list) const
{
    // Equal positions keep the selection order.
    std::stable_sort(list.begin(), list.end(),
                     [](const ItemDistribution& a, const ItemDistribution& b) { return a.position < b.position; });
    const qsizetype count = list.size();
    if (count < 3)
        return;
    double start = list.first().position;
    // The furthest end need not belong to the last entry, because a long item that starts early
    // can reach beyond it. It is therefore searched over the whole list.
    double end = -std::numeric_limits<double>::infinity();
    double total = 0.0;
    for (const ItemDistribution& entry : std::as_const(list)) {
        start = std::min(start, entry.position);
        end = std::max(end, entry.position + entry.extent);
        total += entry.extent;
    }
    const double free = end - start - total;
    // The extents together are longer than the span, so no gap of zero or more exists. The verdict
    // is stored in the first entry, where the callers look for it. A free space of exactly zero is
    // accepted and places the items edge to edge.
    if (free < 0.0) {
        list.first().possible = false;
        return;
    }
    const double gap = free / double(count - 1);
    double t = list.first().position + list.first().extent + gap;
    for (qsizetype i = 1; i < count - 1; ++i) {
        list[i].target = t;
        t += list.at(i).extent + gap;
    }
}

// Tells whether the items already stand where distributeEqually() would put them. Only inner
// entries are checked, as the outer two are never given another target.
bool GeometryPropertyWidget::GeometryControlProperties::isSameDistribution(const QList<ItemDistribution>& list) const
{
    if (list.size() < 3 || !list.first().possible)
        return false;
    for (qsizetype i = 1; i < list.size() - 1; ++i) {
        const ItemDistribution& entry = list.at(i);
        // The tolerance is relative to the smaller of the two values: at 100 a difference of 1e-11
        // passes and one of 1e-9 does not. If either value is 0, only exact equality passes.
        if (std::abs(entry.position - entry.target) * 1e12 > std::min(std::abs(entry.position), std::abs(entry.target)))
            return false;
    }
    return true;
}

// Gives the range allowed for the item's pos(), not the area it covers. With a box from 0 to 200
// and a bounding rectangle of 50 by 20 that starts at 0, x may run from 0 to 150. Turned by 90
// degrees the rectangle reaches from -20 to 0 in x, and the range becomes 20 to 200. Without an
// item or a sheet there is no limit.
QRectF GeometryPropertyWidget::GeometryControlProperties::extents(Item* item) const
{
    constexpr double kNoLimit = std::numeric_limits<double>::max();
    const Sheet* sheet = item ? item->sheet() : nullptr;
    if (!sheet)
        return QRectF(QPointF(-kNoLimit, -kNoLimit), QPointF(kNoLimit, kNoLimit));
    const QRectF box = sheet->itemExtentBox();
    QRectF r = item->boundingRect();
    if (item->rotation() != 0.0)
        r = QTransform().rotate(item->rotation()).mapRect(r);
    // Left and right hold the x limits, top and bottom the y limits.
    return QRectF(QPointF(box.left() - r.left(), box.top() - r.top()),
                  QPointF(box.right() - r.right(), box.bottom() - r.bottom()));
}

// Moves an item after clamping the position to extents(); NaN and infinite coordinates are dropped
// without a change. In a box 200 wide, an item 50 wide that is sent to 180 stops at 150. One that
// is 250 wide has the limits 0 and -50 and ends at -50 whatever was asked.
void GeometryPropertyWidget::GeometryControlProperties::_setPos(Item* item, const QPointF& position) const
{
    if (!item || !std::isfinite(position.x()) || !std::isfinite(position.y()))
        return;
    const QRectF limits = extents(item);
    // Where the item is larger than the box, the maximum wins.
    const double x = std::min(std::max(position.x(), limits.left()), limits.right());
    const double y = std::min(std::max(position.y(), limits.top()), limits.bottom());
    item->setPos(QPointF(x, y));
}

// Resizes by kind of item: a picture is fitted anew into its box, a group scales its children in
// proportion, and anything else takes the size as given. An image item without content is treated
// like the last case.
void GeometryPropertyWidget::GeometryControlProperties::_setSize(Item* item, const QSizeF& size) const
{
    if (!item || !std::isfinite(size.width()) || !std::isfinite(size.height()))
        return;
    if (auto* image = qobject_cast<ImageItem*>(item); image && image->hasContent()) {
        const QSizeF picture = image->imageSize();
        // An earlier zoom or turn of the picture inside its box is discarded, because the centred
        // fit below is worked out for an unscaled and unturned picture.
        image->setImageScaleDirect(1.0);
        image->setImageRotationDirect(0.0);
        // A picture without a size cannot be fitted; the box still takes its new size.
        if (isUsableSide(picture.width()) && isUsableSide(picture.height())) {
            // The picture covers the box completely and its surplus is split evenly between two
            // sides. A picture of 400 by 200 in a box of 100 by 100 becomes 200 by 100 at position
            // (-50, 0).
            const QSizeF covering = picture.scaled(size, Qt::KeepAspectRatioByExpanding);
            image->setImagePos(QPointF((size.width() - covering.width()) / 2.0,
                                       (size.height() - covering.height()) / 2.0));
            image->setImageSize(covering);
        }
        image->setSize(size);
        return;
    }
    if (auto* group = qobject_cast<ItemGroup*>(item)) {
        const QSizeF current = group->size();
        // A side without extent cannot give a factor, so the other side decides alone. If neither
        // can, the group stays as it is.
        const bool byWidth = isUsableSide(current.width());
        const bool byHeight = isUsableSide(current.height());
        if (!byWidth && !byHeight)
            return;
        const double fx = byWidth ? size.width() / current.width() : 0.0;
        const double fy = byHeight ? size.height() / current.height() : 0.0;
        // One factor for both directions keeps the proportions. A group of 100 by 50 that is asked
        // for 200 by 50 has the factors 2 and 1; it grows, so the larger wins and it becomes 200
        // by 100. Asked for 50 by 50, it shrinks by the smaller factor 0.5 to 50 by 25.
        double factor = 0.0;
        if (!byHeight)
            factor = fx;
        else if (!byWidth)
            factor = fy;
        else if (size.height() > current.height() || size.width() > current.width())
            factor = std::max(fx, fy);
        else
            factor = std::min(fx, fy);
        if (!std::isfinite(factor))
            return;
        const QList<Item*> children = group->items();
        // Position and size of a child scale by the same factor, which keeps the arrangement
        // inside the group. The recursion lets nested groups and pictures follow their own rules.
        for (Item* child : children) {
            const QSizeF childSize = child->size() * factor;
            _setPos(child, child->pos() * factor);
            _setSize(child, childSize);
        }
        // The group takes its old size times the factor rather than the requested size, which may
        // have other proportions.
        group->setSize(group->size() * factor);
        return;
    }
    item->setSize(size);
}

// The value comes in the display unit and in user coordinates. Only the x of the mapped point is
// used; the item's present y is passed along, so editing X does not set a new Y.
void GeometryPropertyWidget::GeometryControlProperties::setItemX(Item* item, double value) const
{
    const QPointF p = item->mapFromUserCoord(QPointF(fromDisplayUnit(UserDefault::displayUnit(), value), 0.0));
    _setPos(item, QPointF(p.x(), item->pos().y()));
}

void GeometryPropertyWidget::GeometryControlProperties::setItemY(Item* item, double value) const
{
    const QPointF p = item->mapFromUserCoord(QPointF(0.0, fromDisplayUnit(UserDefault::displayUnit(), value)));
    _setPos(item, QPointF(item->pos().x(), p.y()));
}

// The height is passed on unchanged. For a group that means a height factor of 1, so in _setSize()
// the width that was edited decides the scaling, both when it grows and when it shrinks.
void GeometryPropertyWidget::GeometryControlProperties::setItemWidth(Item* item, double value) const
{
    _setSize(item, QSizeF(fromDisplayUnit(UserDefault::displayUnit(), value), item->size().height()));
}

void GeometryPropertyWidget::GeometryControlProperties::setItemHeight(Item* item, double value) const
{
    _setSize(item, QSizeF(item->size().width(), fromDisplayUnit(UserDefault::displayUnit(), value)));
}

void GeometryPropertyWidget::GeometryControlProperties::setItemRotation(Item* item, double angle) const
{
    if (std::isfinite(angle))
        item->setRotation(fromDisplayUnit(DataTypes::UnitDegree, angle));
}

// --- the panel ----------------------------------------------------------------------------

GeometryPropertyWidget::GeometryPropertyWidget(QWidget* parent)
    : PropertyWidget(parent)
{
    // The controls are built in the constructor because setupConnections() and propertyToControl()
    // use them without a null check.
    setupControls();
}

GeometryPropertyWidget::~GeometryPropertyWidget() = default;

DoubleSpinBox* GeometryPropertyWidget::createSpinBox()
{
    auto* box = new DoubleSpinBox(this);
    box->setRange(-kSpinRange, kSpinRange);
    box->setSingleStep(1.0);
    box->setDecimals(1);
    box->setSuffix(displayUnitSuffix(UserDefault::displayUnit()));
    // A typed number is written once it is confirmed, not digit by digit: "12" is one step
    // and never moves the boxes to 1 on the way.
    box->setKeyboardTracking(false);
    return box;
}

AlignmentToolButton* GeometryPropertyWidget::createAlignmentButton(const char* objectName, const QString& toolTip,
                                                                   QButtonGroup* group, int id)
{
    auto* button = new AlignmentToolButton(this);
    button->setObjectName(QLatin1String(objectName));
    button->setToolTip(toolTip);
    // The pressed look comes from setDown() and not from a checked state. An exclusive button
    // group would permit just one checked button, while an item selection can be left aligned and
    // centred at the same time.
    button->setCheckable(false);
    button->setFocusPolicy(Qt::NoFocus);
    // The id is what onAlignmentButtonsChanged() turns back into an alignment flag, so it has to
    // agree with the tables there and in propertyToControl().
    group->addButton(button, id);
    return button;
}

void GeometryPropertyWidget::setupControls()
{
    mContainer = new SideBarContainerWidget(tr("Position & Size"), this);
    setSideBarContainer(mContainer);

    mXBox = createSpinBox();
    mXBox->setToolTip(tr("move box on x-axis"));
    mYBox = createSpinBox();
    mYBox->setToolTip(tr("move box on y-axis"));
    mWidthBox = createSpinBox();
    mWidthBox->setMinimum(0.0);
    mWidthBox->setToolTip(tr("change box width"));
    mHeightBox = createSpinBox();
    mHeightBox->setMinimum(0.0);
    mHeightBox->setToolTip(tr("change box height"));

    QHBoxLayout* position = mContainer->createInnerHorizontalContentLayout();
    position->addWidget(mContainer->createInnerVerticalWidget(tr("X:"), mXBox, 0, 0));
    position->addWidget(mContainer->createInnerVerticalWidget(tr("Y:"), mYBox, 0, 0));
    mContainer->addLayout(position);
    QHBoxLayout* size = mContainer->createInnerHorizontalContentLayout();
    size->addWidget(mContainer->createInnerVerticalWidget(tr("Width:"), mWidthBox, 0, 0));
    size->addWidget(mContainer->createInnerVerticalWidget(tr("Height:"), mHeightBox, 0, 0));
    mContainer->addLayout(size);

    mTurnRotationLabel = new QLabel(tr("Rotation:"), this);
    mTurnWidget = new TransparentWidget(this);
    mTurnWidget->setFixedWidth(kTurnWidgetWidth);
    auto* turnLayout = new QHBoxLayout(mTurnWidget);
    turnLayout->setContentsMargins(0, 0, 0, 0);
    mTurnLeftButton = new SvgImageButton(mTurnWidget);
    mTurnLeftButton->setObjectName(QStringLiteral("turnLeftButton"));
    mTurnRightButton = new SvgImageButton(mTurnWidget);
    mTurnRightButton->setObjectName(QStringLiteral("turnRightButton"));
    turnLayout->addWidget(mTurnLeftButton);
    turnLayout->addWidget(mTurnRightButton);
    mTurnRow = mContainer->addWidget(mTurnRotationLabel, mTurnWidget);

    mSliderRotationLabel = new QLabel(tr("Rotation:"), this);
    mRotationSlider = new SliderValueWidget(-360.0, 360.0, 1.0, displayUnitSuffix(DataTypes::UnitDegree), 0.0, this,
                                            false);
    mRotationSlider->setTextDecimals(0);
    mRotationSlider->setToolTip(tr("rotate box"));
    mSliderRow = mContainer->addWidget(mSliderRotationLabel, mRotationSlider);

    mHorizontalGroup = new QButtonGroup(this);
    mVerticalGroup = new QButtonGroup(this);
    auto* alignment = new QHBoxLayout();
    alignment->setContentsMargins(0, 0, 0, 0);
    alignment->setSpacing(0);
    alignment->addWidget(createAlignmentButton("posAlignLeftButton", tr("left aligned"), mHorizontalGroup, 0));
    alignment->addWidget(createAlignmentButton("posAlignCenterButton", tr("center horizontally"), mHorizontalGroup, 1));
    alignment->addWidget(createAlignmentButton("posAlignRightButton", tr("right aligned"), mHorizontalGroup, 2));
    alignment->addWidget(
        createAlignmentButton("posAlignDistibuteHorizontalButton", tr("distribute horizontally"), mHorizontalGroup, 3));
    alignment->addStretch(1);
    // The buttons stand from top to bottom, but their ids run 2, 1, 0. A change here must also be
    // made in both verticalIds tables and in verticalFlagsById.
    alignment->addWidget(createAlignmentButton("posAlignTopButton", tr("aligned towards the top"), mVerticalGroup, 2));
    alignment->addWidget(createAlignmentButton("posAlignVCenterButton", tr("center vertically"), mVerticalGroup, 1));
    alignment->addWidget(createAlignmentButton("posAlignBottomButton", tr("aligned towards the bottom"), mVerticalGroup, 0));
    alignment->addWidget(
        createAlignmentButton("posAlignDistibuteVerticalButton", tr("distribute vertically"), mVerticalGroup, 3));
    mContainer->addWidget(tr("Alignment:"), alignment);

    // This has to come after the controls are created, since the search covers only the children
    // that exist by now. The attribute has an effect on macOS only.
    for (QWidget* child : findChildren<QWidget*>())
        child->setAttribute(Qt::WA_MacShowFocusRect, false);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mContainer);
    // The section opens once the panel is first shown.
    collapse(false);
}

QWidget* GeometryPropertyWidget::turnWidget() const
{
    return mTurnWidget;
}

// The boxes, the turn buttons and the slider share one slot that tells them apart by sender().
// That slot therefore does nothing useful when it is called directly.
void GeometryPropertyWidget::setupConnections()
{
    for (DoubleSpinBox* box : {mXBox, mYBox, mWidthBox, mHeightBox})
        connect(box, &QDoubleSpinBox::valueChanged, this, &GeometryPropertyWidget::onControlValueChanged);
    connect(mTurnLeftButton, &QAbstractButton::clicked, this, &GeometryPropertyWidget::onControlValueChanged);
    connect(mTurnRightButton, &QAbstractButton::clicked, this, &GeometryPropertyWidget::onControlValueChanged);
    connect(mRotationSlider, &SliderValueWidget::valueChanged, this, &GeometryPropertyWidget::onControlValueChanged);
    // The start and end signals of the slider enclose a drag in one macro, so the many values in
    // between are undone together.
    connect(mRotationSlider, &SliderValueWidget::valueChangedStarted, this,
            [this] { beginChanges(tr("Item rotation changed")); });
    connect(mRotationSlider, &SliderValueWidget::valueChangedFinished, this, &GeometryPropertyWidget::endChanges);
    if (Project* owner = project())
        connect(owner, &PropertyObserver::propertyDidChange, this, &GeometryPropertyWidget::onPropertyDidChange,
                Qt::UniqueConnection);
    connect(mHorizontalGroup, &QButtonGroup::buttonClicked, this, &GeometryPropertyWidget::onAlignmentButtonsChanged);
    connect(mVerticalGroup, &QButtonGroup::buttonClicked, this, &GeometryPropertyWidget::onAlignmentButtonsChanged);
}

// Opens the macro for a slider drag. A second start before the end is ignored, because each
// beginMacro() needs its own endMacro() and endChanges() closes just one.
void GeometryPropertyWidget::beginChanges(const QString& text)
{
    Project* owner = project();
    if (!owner || mDragMacroOpen)
        return;
    owner->beginMacro(text);
    mDragMacroOpen = true;
}

void GeometryPropertyWidget::endChanges()
{
    if (!mDragMacroOpen)
        return;
    // The flag is cleared even if there is no project any more; otherwise beginChanges() would
    // refuse the next drag.
    mDragMacroOpen = false;
    if (Project* owner = project())
        owner->endMacro();
}

void GeometryPropertyWidget::rowToMask(const DrawingProjectWidgetInfo& info)
{
    mItems = guarded(info.selection.objectsOfType<Item>());
    propertyToControl();
}

// Fills the controls from a fresh record. Setting a box emits valueChanged just as typing does, so
// onControlValueChanged() has to return during this refresh. Without that, the 0 that stands for
// differing values would be written to the items.
void GeometryPropertyWidget::propertyToControl()
{
    refreshGuarded([this] {
        const QList<Item*> alive = items();
        GeometryControlProperties record;
        record.calculateControlValues(alive);
        // Buttons still pressed for the previous state are released first, as the loops below only
        // press and never release.
        const QList<QAbstractButton*> buttons = mHorizontalGroup->buttons() + mVerticalGroup->buttons();
        for (QAbstractButton* button : buttons)
            button->setDown(false);
        if (record.allResizable) {
            // Differing values are shown as 0, which the user cannot tell from a real 0. Nothing
            // is written until a control is changed.
            mXBox->setValue(record.xFlag ? 0.0 : record.x);
            mYBox->setValue(record.yFlag ? 0.0 : record.y);
            mWidthBox->setValue(record.widthFlag ? 0.0 : record.width);
            mHeightBox->setValue(record.heightFlag ? 0.0 : record.height);
            if (!record.allEmbossed)
                mRotationSlider->setValue(record.rotationFlag ? 0.0 : record.rotation);
            for (int i = 0; i < 4; ++i) {
                if (record.horizontalAlignments.contains(kHorizontalFlags[i]))
                    mHorizontalGroup->button(i)->setDown(true);
            }
            // The vertical ids run bottom 0, centre 1, top 2, distribute 3.
            const int verticalIds[] = {2, 1, 0, 3};
            for (int i = 0; i < 4; ++i) {
                if (record.verticalAlignments.contains(kVerticalFlags[i]))
                    mVerticalGroup->button(verticalIds[i])->setDown(true);
            }
        }
        const bool rotatable = !record.allEmbossed;
        // isVisibleTo() asks whether a row would show if the container did. With isVisible() the
        // rows would count as hidden whenever the panel itself is, and the animation would start
        // without a change.
        if (mTurnRow->isVisibleTo(mContainer) != rotatable || mSliderRow->isVisibleTo(mContainer) != rotatable) {
            mTurnRow->setVisible(rotatable);
            mSliderRow->setVisible(rotatable);
            triggerAnimation();
        }
    });
}

// Turns the signal of one control into a record with a single flag set, so an edit of X leaves Y,
// size and rotation of a mixed selection alone. The slider gives an absolute angle, the turn
// buttons a step of 90 degrees in either direction.
void GeometryPropertyWidget::onControlValueChanged()
{
    if (mUpdating || items().isEmpty())
        return;
    GeometryControlProperties record;
    QObject* source = sender();
    if (source == mXBox) {
        record.xFlag = true;
        record.x = mXBox->value();
    } else if (source == mYBox) {
        record.yFlag = true;
        record.y = mYBox->value();
    } else if (source == mWidthBox) {
        record.widthFlag = true;
        record.width = mWidthBox->value();
    } else if (source == mHeightBox) {
        record.heightFlag = true;
        record.height = mHeightBox->value();
    } else if (source == mRotationSlider) {
        record.rotationFlag = true;
        record.rotation = mRotationSlider->value();
    } else if (source == mTurnLeftButton || source == mTurnRightButton) {
        record.turnFlag = true;
        record.turnStep = source == mTurnLeftButton ? -90.0 : 90.0;
    } else {
        return;
    }
    controlToProperty(record);
}

// Finds the tool tip of the button for a flag, which serves as the name of the undo step. The axis
// has to be given because Qt::AlignJustify stands in both tables.
QString GeometryPropertyWidget::alignmentText(bool horizontal, int flag) const
{
    const int verticalIds[] = {2, 1, 0, 3};
    for (int i = 0; i < 4; ++i) {
        if (horizontal && kHorizontalFlags[i] == flag)
            return mHorizontalGroup->button(i)->toolTip();
        if (!horizontal && kVerticalFlags[i] == flag)
            return mVerticalGroup->button(verticalIds[i])->toolTip();
    }
    return {};
}

void GeometryPropertyWidget::controlToProperty(const GeometryControlProperties& record)
{
    if (mUpdating)
        return;
    // An impossible distribution is refused before any step opens.
    if (record.horizontalRequest || record.verticalRequest) {
        // The request holds just the flag that was clicked. Whether the items have room for a
        // distribution has to be worked out from their present geometry.
        GeometryControlProperties current;
        current.calculateControlValues(items());
        const bool horizontalFails = record.horizontalRequest && record.horizontalAlignments.contains(Qt::AlignJustify)
                                     && !current.horizontalDistribution.isEmpty()
                                     && !current.horizontalDistribution.first().possible;
        const bool verticalFails = record.verticalRequest && record.verticalAlignments.contains(Qt::AlignJustify)
                                   && !current.verticalDistribution.isEmpty()
                                   && !current.verticalDistribution.first().possible;
        // The message waits for the user, so it comes before any write begins. Should both axes
        // fail, the horizontal text is shown.
        if (horizontalFails || verticalFails) {
            QMessageBox box(QMessageBox::Information, QString(),
                            horizontalFails ? tr("The items cannot be distributed horizontally.")
                                            : tr("The items cannot be distributed vertically."),
                            QMessageBox::Ok);
            box.exec();
            return;
        }
    }
    writeGuarded(QString(), [this, &record] {
        const auto step = [this](const QString& text, const std::function<void()>& body) {
            asOneUndoStep(text, body);
        };
        const QList<Item*> alive = items();
        const QString moved = QCoreApplication::translate("Item", "Item position changed");
        const QString sized = QCoreApplication::translate("Item", "Item size changed");
        if (record.xFlag)
            step(moved, [&] {
                for (Item* item : alive)
                    record.setItemX(item, record.x);
            });
        if (record.yFlag)
            step(moved, [&] {
                for (Item* item : alive)
                    record.setItemY(item, record.y);
            });
        // A group keeps its proportions, so a new width also changes its height and the other box
        // has to be brought up to date. With several items there is no single value to show.
        auto* singleGroup = alive.size() == 1 ? qobject_cast<ItemGroup*>(alive.first()) : nullptr;
        if (record.widthFlag)
            step(sized, [&] {
                for (Item* item : alive)
                    record.setItemWidth(item, record.width);
                if (singleGroup)
                    mHeightBox->setValue(toDisplayUnit(UserDefault::displayUnit(), singleGroup->size().height()));
            });
        if (record.heightFlag)
            step(sized, [&] {
                for (Item* item : alive)
                    record.setItemHeight(item, record.height);
                if (singleGroup)
                    mWidthBox->setValue(toDisplayUnit(UserDefault::displayUnit(), singleGroup->size().width()));
            });
        if (record.turnFlag || record.rotationFlag) {
            const auto turn = [&] {
                for (Item* item : alive) {
                    double angle = record.rotation;
                    // Each item turns from its own angle, so a mixed selection does not end at one
                    // common angle. Fractions are dropped: 350.7 turned right gives 350 + 90 =
                    // 440, which becomes 80.
                    if (!record.rotationFlag) {
                        // 10° turned left is -80, written as 280.
                        angle = std::fmod(std::trunc(std::trunc(item->rotation()) + record.turnStep), 360.0);
                    }
                    record.setItemRotation(item, angle);
                }
            };
            // A slider drag has its macro from the handle's press to its release; a typed value
            // is one step per item.
            if (record.turnFlag)
                step(tr("Item rotation changed"), turn);
            else
                turn();
        }
        if (record.horizontalRequest || record.verticalRequest) {
            // The first flag found names the step, with the horizontal ones searched before the
            // vertical ones.
            QString text;
            for (int flag : kHorizontalFlags) {
                if (text.isEmpty() && record.horizontalAlignments.contains(flag))
                    text = alignmentText(true, flag);
            }
            for (int flag : kVerticalFlags) {
                if (text.isEmpty() && record.verticalAlignments.contains(flag))
                    text = alignmentText(false, flag);
            }
            if (text.isEmpty())
                text = tr("Item alignment changed");
            step(text, [&] { alignItems(record); });
        }
    });
}

// Aligns or distributes the items within the rectangle they cover together. The bounds and targets
// are taken once before the first move, so shifting one item does not move the goal for the next.
void GeometryPropertyWidget::alignItems(const GeometryControlProperties& record)
{
    GeometryControlProperties current;
    current.calculateControlValues(items());
    const QRectF b = current.bounds;
    const QList<Item*> alive = items();
    // One axis at a time: its start, extent and move, and the flags of its set.
    const auto alignAxis = [&](const QSet<int>& set, bool horizontal, int startFlag, int centreFlag, int endFlag,
                               const QList<ItemDistribution>& distribution) {
        const auto start = [horizontal](const QRectF& r) { return horizontal ? r.left() : r.top(); };
        const auto extent = [horizontal](const QRectF& r) { return horizontal ? r.width() : r.height(); };
        // Moves by a difference instead of to a coordinate, because the bounding rectangle of a
        // turned item does not have to start at pos(). With bounds starting at 10, a rectangle at
        // 25 and pos() at 32, the move is -15 and pos() becomes 17.
        const auto move = [horizontal](Item* item, double delta) {
            item->setPos(item->pos() + (horizontal ? QPointF(delta, 0.0) : QPointF(0.0, delta)));
        };
        for (Item* item : alive) {
            if (set.contains(startFlag))
                move(item, start(b) - start(item->sheetBoundingRect()));
            if (set.contains(centreFlag)) {
                // The rectangle is read again because the step for the start flag may already have
                // moved the item.
                const QRectF r = item->sheetBoundingRect();
                move(item, (start(b) + extent(b) * 0.5) - (start(r) + extent(r) * 0.5));
            }
            if (set.contains(endFlag)) {
                const QRectF r = item->sheetBoundingRect();
                move(item, (start(b) + extent(b)) - (start(r) + extent(r)));
            }
        }
        // The first and last entries have a target equal to their position and stay in place. The
        // same holds for the entries of a list with fewer than three items, so distributing two
        // items moves nothing.
        if (set.contains(Qt::AlignJustify) && !distribution.isEmpty() && distribution.first().possible) {
            for (const ItemDistribution& entry : distribution)
                move(entry.item, entry.target - entry.position);
        }
    };
    if (record.horizontalRequest)
        alignAxis(record.horizontalAlignments, true, Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight,
                  current.horizontalDistribution);
    if (record.verticalRequest)
        alignAxis(record.verticalAlignments, false, Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom,
                  current.verticalDistribution);
}

void GeometryPropertyWidget::onAlignmentButtonsChanged(QAbstractButton* button)
{
    auto* group = qobject_cast<QButtonGroup*>(sender());
    if (!group || !button)
        return;
    showOnlyPressed(group, button);
    GeometryControlProperties record;
    const int id = group->id(button);
    if (group == mHorizontalGroup) {
        record.horizontalRequest = true;
        // QButtonGroup::id() gives -1 for a button it does not know; the bounds keep such an id
        // from reading outside the table.
        record.horizontalAlignments.insert(kHorizontalFlags[qBound(0, id, 3)]);
    } else {
        // The reverse of the verticalIds tables: id 2 is the top button, and Qt::AlignTop at index
        // 0 of kVerticalFlags leads back to id 2.
        const int verticalFlagsById[] = {Qt::AlignBottom, Qt::AlignVCenter, Qt::AlignTop, Qt::AlignJustify};
        record.verticalRequest = true;
        record.verticalAlignments.insert(verticalFlagsById[qBound(0, id, 3)]);
    }
    controlToProperty(record);
}

void GeometryPropertyWidget::onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, const QVariant&,
                                                 const QVariant&)
{
    // The numbers and alignment sets shown here are derived from these three properties, so a
    // change of another key needs no refresh.
    if (isShownChange(observer, key, {PropertyKeys::rotation, PropertyKeys::pos, PropertyKeys::size}, mItems))
        propertyToControl();
}
