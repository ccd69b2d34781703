/*
 * Edits background colours in one of two modes that rowToMask() picks from the selection. Sheet
 * mode writes to the selected sheets; project mode writes to the design style and to those sheets
 * that have no colour of their own. propertyToControl() carries the model's colours to the three
 * pickers, changeColor() carries a picked colour back, and onPropertyDidChange() refreshes the
 * pickers when an object on show changes.
 */
#include "widgets/panels/BackgroundColorWidget.h"

#include "app/ApplicationDefault.h"
#include "edit/DrawingProjectWidgetInfo.h"
#include "model/catalogue/Product.h"
#include "model/page/Sheet.h"
#include "model/persistence/PropertyKeys.h"
#include "model/project/Project.h"
#include "model/project/ProjectDesignStyle.h"
#include "widgets/panels/NonHideAbleSideBarContainerWidget.h"
#include "widgets/toolkit/ColorPicker.h"
#include "widgets/toolkit/ColorPickerMenu.h"
#include "widgets/toolkit/FlatImageButton.h"
#include "widgets/toolkit/TransparentWidget.h"
#include "widgets/workspace/DrawingProjectWidget.h"

#include <QGridLayout>
#include <algorithm>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopedValueRollback>
#include <QSpacerItem>
#include <QVBoxLayout>

BackgroundColorWidget::BackgroundColorWidget(QWidget* parent)
    : PropertyWidget(parent)
{
    // Created without a parent; adding it to the layout at the end of the constructor makes this
    // widget its owner.
    mContainer = new NonHideAbleSideBarContainerWidget(nullptr);

    auto* grid = new TransparentWidget(this);
    auto* gridLayout = new QGridLayout(grid);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    mLeftPicker = new ColorPicker(grid);
    mRightPicker = new ColorPicker(grid);
    mConnectionLabel = new QLabel(grid);
    mConnectionLabel->setObjectName(QStringLiteral("connectionLabel"));
    auto* fullHolder = new TransparentWidget(grid);
    auto* fullLayout = new QHBoxLayout(fullHolder);
    fullLayout->setContentsMargins(0, 0, 0, 0);
    mFullPicker = new ColorPicker(fullHolder);
    fullLayout->addWidget(mFullPicker);
    gridLayout->addWidget(mLeftPicker, 1, 1);
    gridLayout->addWidget(mRightPicker, 1, 2);
    gridLayout->addWidget(mConnectionLabel, 2, 1, 1, 2);
    gridLayout->addWidget(fullHolder, 3, 1, 1, 2);
    // Expanding spacers in column 3 draw spare width to the right of the pickers.
    for (int row = 1; row <= 3; ++row)
        gridLayout->addItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Minimum), row, 3);

    mLeftPicker->setToolTip(tr("fill left page with colour"));
    mRightPicker->setToolTip(tr("fill right page with colour"));
    mFullPicker->setToolTip(tr("fill entire background with colour"));

    mDesignStyleButton = new FlatImageButton(tr("Use Project Design Style"), this);
    mDesignStyleButton->setObjectName(QStringLiteral("UseProjectDesignStyleButton"));
    mContainer->addWidget(tr("backgroundColor:"), grid);
    mContainer->addWidget(mDesignStyleButton);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mContainer);
}

// The sheets and pickers go with the widget tree.
BackgroundColorWidget::~BackgroundColorWidget() = default;

// The targets are member functions, so Qt::UniqueConnection can reject repeats: calling this again
// does not make one pick arrive twice.
void BackgroundColorWidget::setupConnections()
{
    connect(mRightPicker, &ColorPicker::colorChanged, this, &BackgroundColorWidget::onRightColorChanged,
            Qt::UniqueConnection);
    connect(mLeftPicker, &ColorPicker::colorChanged, this, &BackgroundColorWidget::onLeftColorChanged,
            Qt::UniqueConnection);
    connect(mFullPicker, &ColorPicker::colorChanged, this, &BackgroundColorWidget::onFullColorChanged,
            Qt::UniqueConnection);
    connect(mDesignStyleButton, &QAbstractButton::clicked, this, &BackgroundColorWidget::onUseProjectDesignStyleClicked,
            Qt::UniqueConnection);
    PropertyWidget::setupConnections();
}

void BackgroundColorWidget::setPagePickersVisible(bool visible)
{
    mLeftPicker->setVisible(visible);
    mRightPicker->setVisible(visible);
    mConnectionLabel->setVisible(visible);
    // The full picker does not depend on the argument, so one picker still shows when the page
    // pickers are hidden.
    mFullPicker->setVisible(true);
}

// Settles the mode, the sheets and the design style before propertyToControl() reads them. The
// project named in info wins over the panel's own project().
void BackgroundColorWidget::rowToMask(const DrawingProjectWidgetInfo& info)
{
    Project* owner = info.project ? info.project.data() : project();
    mSheets = guarded(info.selection.objectsOfType<Sheet>());
    mDesignStyle = owner ? owner->designStyle() : nullptr;

    const QList<Sheet*> selected = liveObjects(mSheets);
    if (!selected.isEmpty()) {
        // A selection always edits the selected sheets; only the page pickers depend on the
        // sheets sharing one type.
        const Sheet::Type type = selected.first()->type();
        const bool sameType = std::all_of(selected.begin(), selected.end(),
                                          [type](const Sheet* sheet) { return sheet->type() == type; });
        bool pages = false;
        if (sameType) {
            const Product* product = owner ? owner->product() : nullptr;
            const Product::ProductType productType = product ? product->productType() : Product::Unknown;
            // Two covers of a CubeFlat product get only the full picker, while covers of an
            // unknown product keep the page pickers. A cover selected together with a double page
            // never gets here, because the types differ, and also shows the full picker alone.
            pages = type == Sheet::DoublePage || type == Sheet::FirstAndLast
                    || (type == Sheet::CoverSheet && productType != Product::SignatureFlat
                        && productType != Product::CubeFlat);
        }
        mProjectMode = false;
        mDesignStyleButton->setVisible(true);
        setPagePickersVisible(pages);
    } else {
        // With no live sheet selected the list is refilled with the project's sheets. Without a
        // project it stays empty, which makes changeColor() return early.
        mSheets = owner ? guarded(owner->sheets()) : QList<QPointer<Sheet>>();
        mProjectMode = true;
        mDesignStyleButton->setVisible(false);
        // Page pickers are hidden only when there is a design style and it has no left page
        // background.
        setPagePickersVisible(!mDesignStyle || mDesignStyle->hasBackground(DataTypes::LeftPage));
    }
    propertyToControl();
}

bool BackgroundColorWidget::backgroundColorIsEqual(DataTypes::BackgroundPosition position) const
{
    const QList<Sheet*> listed = liveObjects(mSheets);
    if (listed.isEmpty())
        return true;
    const QColor first = listed.first()->backgroundColor(position);
    return std::all_of(listed.begin(), listed.end(),
                       [&](const Sheet* sheet) { return sheet->backgroundColor(position) == first; });
}

void BackgroundColorWidget::propertyToControl()
{
    refreshGuarded([this] {
        const QList<QPair<DataTypes::BackgroundPosition, ColorPicker*>> pickers{
            {DataTypes::FullPage, mFullPicker}, {DataTypes::LeftPage, mLeftPicker}, {DataTypes::RightPage, mRightPicker}};
        if (mProjectMode) {
            // Without a design style there is no colour to show; the pickers keep theirs and the
            // animation is skipped.
            if (!mDesignStyle)
                return;
            for (const auto& [position, picker] : pickers)
                picker->setColor(mDesignStyle->backgroundColor(position));
        } else {
            const QList<Sheet*> listed = liveObjects(mSheets);
            // Transparent stands for differing colours: one red and one blue sheet give a
            // transparent picker. The emptiness test is needed because backgroundColorIsEqual() is
            // true for an empty list, where first() has no element to return.
            for (const auto& [position, picker] : pickers) {
                if (!listed.isEmpty() && backgroundColorIsEqual(position))
                    picker->setColor(listed.first()->backgroundColor(position));
                else
                    picker->setColor(Qt::transparent);
            }
        }
        triggerAnimation();
    });
}

// The three picker slots end here. A colour that arrives while mUpdating is set is dropped, so a
// value set during an update is not written back as if the user had picked it.
void BackgroundColorWidget::changeColor(DataTypes::BackgroundPosition position, const QColor& color)
{
    Project* owner = project();
    if (mUpdating || mSheets.isEmpty() || !owner || !drawingProjectWidget() || !drawingProjectWidget()->graphicsScene())
        return;
    // The project may have gained or lost sheets since rowToMask(), so project mode reads the list
    // again before writing.
    if (mProjectMode)
        mSheets = guarded(owner->sheets());
    QString text;
    switch (position) {
    case DataTypes::LeftPage:
        text = tr("Left background color changed");
        break;
    case DataTypes::RightPage:
        text = tr("Right background color changed");
        break;
    default:
        text = tr("Full background color changed");
        break;
    }
    // False in project mode without a design style; the sheets are then written like selected ones
    // and get a colour of their own.
    const bool followsDesignStyle = mProjectMode && mDesignStyle;
    writeGuarded(text, [&] {
        for (Sheet* sheet : liveObjects(mSheets)) {
            // A sheet with its own colour at this position keeps it. Of three sheets where one has
            // its own, two change along with the design style.
            if (followsDesignStyle && sheet->getUseOwnBackgroundColor(position))
                continue;
            sheet->setBackgroundColor(position, color, true);
            // The mark set here is what makes later project-wide changes pass this sheet over at
            // this position.
            if (!followsDesignStyle)
                sheet->setUseOwnBackgroundColor(position);
            if (ApplicationDefault::isThemePackVersion())
                sheet->setOriginalBackgroundColor(position, color);
        }
        // In project mode the pickers read the design style, so it must take the colour too, or
        // the next refresh would bring back the old one.
        if (followsDesignStyle)
            mDesignStyle->setBackgroundColor(position, color, true);
    });
}

void BackgroundColorWidget::onFullColorChanged(const QColor& color)
{
    changeColor(DataTypes::FullPage, color);
}

void BackgroundColorWidget::onLeftColorChanged(const QColor& color)
{
    changeColor(DataTypes::LeftPage, color);
}

void BackgroundColorWidget::onRightColorChanged(const QColor& color)
{
    changeColor(DataTypes::RightPage, color);
}

// The button is shown only in sheet mode, so mSheets holds the selected sheets here, not the whole
// project.
void BackgroundColorWidget::onUseProjectDesignStyleClicked()
{
    if (!mDesignStyle)
        return;
    writeGuarded(tr("Use Project Design Style"), [this] {
        for (Sheet* sheet : liveObjects(mSheets))
            sheet->updateProjectDesignStyle(mDesignStyle, false);
    });
    // Refreshing after the write has ended lets the pickers show the colours the sheets have by
    // then.
    propertyToControl();
}

void BackgroundColorWidget::onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, const QVariant&,
                                                const QVariant&)
{
    // The design style is wrapped in a list of one so that the same test serves it and the sheets.
    // A change to it refreshes the pickers in sheet mode as well.
    if (isShownChange(observer, key, {PropertyKeys::backgroundColor}, mSheets)
        || (mDesignStyle && isShownChange(observer, key, {PropertyKeys::backgroundColor},
                                          QList<QPointer<ProjectDesignStyle>>{mDesignStyle})))
        propertyToControl();
}
