#include "widgets/panels/LineItemPropertyWidget.h"

#include "app/Utilities.h"
#include "edit/DrawingProjectWidgetInfo.h"
#include "model/page/LineItem.h"
#include "model/persistence/PropertyKeys.h"
#include "model/persistence/RootPropertyObserver.h"
#include "text/ResourceFactory.h"
#include "text/ComboGrid.h"
#include "widgets/panels/NonHideAbleSideBarContainerWidget.h"
#include "widgets/panels/SideBarContainerWidget.h"
#include "widgets/toolkit/CheckBox.h"
#include "widgets/toolkit/ColorPicker.h"
#include "widgets/toolkit/ColorPickerMenu.h"
#include "widgets/toolkit/DoubleSpinBox.h"
#include "widgets/toolkit/PenStyleComboBox.h"
#include "widgets/toolkit/SliderValueWidget.h"
#include "widgets/toolkit/SpinBox.h"
#include "widgets/toolkit/TransparentWidget.h"

#include <QCoreApplication>
#include <QHBoxLayout>

namespace {

// The id the line-end pickers show for a selection whose ends differ.
const QString kMixedId = QStringLiteral("--");

} // namespace

LineItemPropertyWidget::LineItemPropertyWidget(QWidget* parent)
    : PropertyWidget(parent)
{
    mContainer = new SideBarContainerWidget(tr("Line Style"), this);
    setSideBarContainer(mContainer);

    mPenStyleBox = new PenStyleComboBox(this);
    mContainer->addWidget(tr("Line Style: "), mPenStyleBox);

    mColorPicker = new ColorPicker(this);
    mOpacitySlider = new SliderValueWidget(0.0, 100.0, 1.0, QStringLiteral("%"), 100.0, this, false);
    mOpacitySlider->setTextDecimals(0);
    auto* colorRow = new TransparentWidget(this);
    QHBoxLayout* colorLayout = mContainer->createInnerHorizontalContentLayout();
    colorRow->setLayout(colorLayout);
    colorLayout->addWidget(mColorPicker);
    colorLayout->addWidget(mOpacitySlider, 1);
    mContainer->addWidget(tr("Line Color: "), colorRow);

    mLineHeightBox = new DoubleSpinBox(this);
    mLineHeightBox->setSingleStep(0.1);
    mLineHeightBox->setMinimum(0.1);
    mCountBox = new SpinBox(this);
    mCountBox->setMinimum(1);
    auto* sizeRow = new TransparentWidget(this);
    QHBoxLayout* sizeLayout = mContainer->createInnerHorizontalContentLayout();
    sizeRow->setLayout(sizeLayout);
    sizeLayout->setContentsMargins(24, 0, 0, 0);
    sizeLayout->addWidget(mContainer->createInnerVerticalWidget(tr("Line Height: "), mLineHeightBox));
    sizeLayout->addWidget(mContainer->createInnerVerticalWidget(tr("Vertical Count: "), mCountBox));
    mContainer->addWidgetWithoutSpace(sizeRow);

    mRoundCapsBox = new CheckBox(removeDoubleDotIfNeeded(tr("Round Caps:")), this);
    mContainer->addWidget(mRoundCapsBox);

    mStartPicker = new ComboGrid(removeDoubleDotIfNeeded(tr("Line Type Start: ")),
                                 ResourceFactory::TypeLineType, true, this);
    mContainer->addWidget(mStartPicker);
    mEndPicker = new ComboGrid(removeDoubleDotIfNeeded(tr("Line Type End: ")),
                               ResourceFactory::TypeLineType, true, this);
    mContainer->addWidget(mEndPicker);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mContainer);
}

LineItemPropertyWidget::~LineItemPropertyWidget()
{
    onSliderValueChanged();
}

void LineItemPropertyWidget::setupConnections()
{
    PropertyWidget::setupConnections();
    connect(mPenStyleBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &LineItemPropertyWidget::onControlValueChanged, Qt::UniqueConnection);
    connect(mLineHeightBox, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &LineItemPropertyWidget::onControlValueChanged, Qt::UniqueConnection);
    connect(mColorPicker, &ColorPicker::colorChanged, this, &LineItemPropertyWidget::onControlValueChanged,
            Qt::UniqueConnection);
    connect(mOpacitySlider, &SliderValueWidget::valueChanged, this, &LineItemPropertyWidget::onControlValueChanged,
            Qt::UniqueConnection);
    connect(mCountBox, qOverload<int>(&QSpinBox::valueChanged), this, &LineItemPropertyWidget::onControlValueChanged,
            Qt::UniqueConnection);
    connect(mStartPicker, &ComboGrid::idChanged, this, &LineItemPropertyWidget::onControlValueChanged,
            Qt::UniqueConnection);
    connect(mEndPicker, &ComboGrid::idChanged, this, &LineItemPropertyWidget::onControlValueChanged,
            Qt::UniqueConnection);
    connect(mOpacitySlider, &SliderValueWidget::valueChangedStarted, this,
            &LineItemPropertyWidget::onSliderValueChanging, Qt::UniqueConnection);
    connect(mOpacitySlider, &SliderValueWidget::valueChangedFinished, this,
            &LineItemPropertyWidget::onSliderValueChanged, Qt::UniqueConnection);
    connect(mRoundCapsBox, &QAbstractButton::clicked, this, &LineItemPropertyWidget::onControlValueChanged,
            Qt::UniqueConnection);
}

void LineItemPropertyWidget::rowToMask(const DrawingProjectWidgetInfo& info)
{
    mContainer->setIsCollapseable(false);
    mItems = guarded(info.selection.objectsOfType<Item>());
    propertyToControl();
}

QList<LineItem*> LineItemPropertyWidget::lines() const
{
    QList<LineItem*> found;
    for (Item* item : liveObjects(mItems)) {
        if (auto* line = qobject_cast<LineItem*>(item))
            found.append(line);
    }
    return found;
}

void LineItemPropertyWidget::calcLineControlProperties(LineControlProperties* record) const
{
    bool first = true;
    for (LineItem* line : lines()) {
        const double height = line->size().height();
        if (first) {
            first = false;
            record->horizontalCount = line->horizontalCount();
            record->lineColor = line->lineColor();
            record->lineHeight = line->lineHeight();
            record->horizontalMargin = line->horizontalMargin();
            record->verticalMargin = line->verticalMargin();
            record->lineOpacity = line->lineOpacity();
            record->penStyle = line->penStyleNumber();
            record->verticalCount = line->verticalCount();
            record->lineTypeStart = line->lineTypeStart();
            record->lineTypeEnd = line->lineTypeEnd();
            record->capStyle = line->capStyleNumber();
            record->largestLineHeight = height;
            continue;
        }
        record->largestLineHeight = qMin(record->largestLineHeight, height);
        record->horizontalCountFlag |= record->horizontalCount != line->horizontalCount();
        record->colorFlag |= record->lineColor != line->lineColor();
        record->lineHeightFlag |= record->lineHeight != line->lineHeight();
        record->horizontalMarginFlag |= record->horizontalMargin != line->horizontalMargin();
        record->verticalMarginFlag |= record->verticalMargin != line->verticalMargin();
        record->opacityFlag |= record->lineOpacity != line->lineOpacity();
        record->penStyleFlag |= record->penStyle != line->penStyleNumber();
        record->verticalCountFlag |= record->verticalCount != line->verticalCount();
        record->startFlag |= record->lineTypeStart != line->lineTypeStart();
        record->endFlag |= record->lineTypeEnd != line->lineTypeEnd();
        record->capFlag |= record->capStyle != line->capStyleNumber();
    }
}

void LineItemPropertyWidget::propertyToControl()
{
    refreshGuarded([this] {
        LineControlProperties record;
        calcLineControlProperties(&record);
        mLineHeightBox->setMaximum(record.largestLineHeight);
        mLineHeightBox->setValue(record.lineHeightFlag ? 1.0 : record.lineHeight);
        mOpacitySlider->setValue(record.opacityFlag ? 1.0 : record.lineOpacity);
        mColorPicker->setColor(record.colorFlag ? QColor(Qt::black) : record.lineColor);
        mPenStyleBox->setPenStyle(record.penStyleFlag ? Qt::SolidLine : Qt::PenStyle(record.penStyle));
        mCountBox->setValue(record.verticalCountFlag ? 1 : record.verticalCount);
        mStartPicker->setId(record.startFlag ? kMixedId : record.lineTypeStart);
        mEndPicker->setId(record.endFlag ? kMixedId : record.lineTypeEnd);
        mRoundCapsBox->setChecked(!record.capFlag && record.capStyle == Qt::RoundCap);
        triggerAnimation();
    });
}

void LineItemPropertyWidget::onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key,
                                                 const QVariant& oldValue, const QVariant& newValue)
{
    PropertyWidget::onPropertyDidChange(observer, key, oldValue, newValue);
    if (isShownKey(key, {PropertyKeys::penStyle, PropertyKeys::verticalMargin, PropertyKeys::horizontalMargin,
                         PropertyKeys::lineTypeStart, PropertyKeys::lineTypeEnd, PropertyKeys::capStyle,
                         PropertyKeys::horizontalCount, PropertyKeys::verticalCount, PropertyKeys::lineOpacity,
                         PropertyKeys::lineHeight, PropertyKeys::lineColor}))
        propertyToControl();
}

void LineItemPropertyWidget::onControlValueChanged()
{
    if (mUpdating)
        return;
    LineControlProperties record;
    QObject* source = sender();
    if (source == mLineHeightBox) {
        record.lineHeightFlag = true;
        record.lineHeight = mLineHeightBox->value();
    } else if (source == mColorPicker) {
        record.colorFlag = true;
        record.lineColor = mColorPicker->color();
    } else if (source == mOpacitySlider) {
        record.opacityFlag = true;
        record.lineOpacity = mOpacitySlider->value();
    } else if (source == mCountBox) {
        record.verticalCountFlag = true;
        record.verticalCount = mCountBox->value();
    } else if (source == mPenStyleBox) {
        record.penStyleFlag = true;
        record.penStyle = mPenStyleBox->penStyle();
    } else if (source == mStartPicker) {
        record.startFlag = true;
        record.lineTypeStart = mStartPicker->id();
    } else if (source == mEndPicker) {
        record.endFlag = true;
        record.lineTypeEnd = mEndPicker->id();
    } else if (source == mRoundCapsBox) {
        record.capFlag = true;
        // Unchecked means square: a flat cap would shorten the line by half its height.
        record.capStyle = mRoundCapsBox->isChecked() ? Qt::RoundCap : Qt::SquareCap;
    } else {
        return;
    }
    controlToProperty(&record);
}

void LineItemPropertyWidget::controlToProperty(LineControlProperties* record)
{
    // No macro: every setter is its own undo step.
    writeGuarded(QString(), [this, record] {
        for (LineItem* line : lines()) {
            if (record->lineHeightFlag)
                line->setLineHeight(record->lineHeight);
            if (record->colorFlag)
                line->setLineColor(record->lineColor);
            if (record->opacityFlag)
                line->setLineOpacity(record->lineOpacity);
            if (record->verticalCountFlag)
                line->setVerticalCount(record->verticalCount);
            if (record->horizontalCountFlag)
                line->setHorizontalCount(int(record->horizontalCount));
            if (record->penStyleFlag)
                line->setPenStyleNumber(record->penStyle);
            if (record->startFlag)
                line->setLineTypeStart(record->lineTypeStart);
            if (record->endFlag)
                line->setLineTypeEnd(record->lineTypeEnd);
            if (record->capFlag)
                line->setCapStyleNumber(record->capStyle);
            if (record->horizontalMarginFlag)
                line->setHorizontalMargin(record->horizontalMargin);
            if (record->verticalMarginFlag)
                line->setVerticalMargin(record->verticalMargin);
        }
        triggerAnimation();
    });
}

void LineItemPropertyWidget::onSliderValueChanging()
{
    // A drag over no line opens nothing, and a second start does not nest a macro.
    const QList<LineItem*> shown = lines();
    if (mDragMacroRoot || shown.isEmpty())
        return;
    RootPropertyObserver* root = shown.constFirst()->rootPropertyObserver();
    if (!root)
        return;
    root->beginMacro(QCoreApplication::translate("LineItem", "Line Opacity changed"));
    mDragMacroRoot = root;
}

void LineItemPropertyWidget::onSliderValueChanged()
{
    // Only a macro this panel opened is closed, on the root it was opened on.
    if (!mDragMacroRoot)
        return;
    RootPropertyObserver* root = mDragMacroRoot;
    mDragMacroRoot.clear();
    root->endMacro();
}
