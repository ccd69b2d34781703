/*
 * Edits the background images of the selected sheets through three rows of controls, one for a
 * full background and two for the left and right pages. rowToMask() stores the selection, and
 * propertyToControl() decides which rows show and fills them. Changes come back through
 * onControlValueChanged(), while pressing and releasing an opacity slider opens and closes a
 * project macro around the changes in between. mUpdating stops a write from refreshing the
 * controls it came from, and mAlphaMacroOpen keeps beginMacro() and endMacro() paired.
 */
#include "widgets/panels/BackgroundImageWidget.h"

#include "controller/DocumentManager.h"
#include "edit/ActionHandler.h"
#include "edit/DrawingProjectWidgetInfo.h"
#include "model/catalogue/AttributeName.h"
#include "model/catalogue/AttributeValue.h"
#include "model/page/BackgroundImageItem.h"
#include "model/page/BookEndLeafSheet.h"
#include "model/page/Sheet.h"
#include "model/persistence/PropertyKeys.h"
#include "model/project/Project.h"
#include "model/project/ProjectDesignStyle.h"
#include "model/styles/BackgroundColorItemStyle.h"
#include "view/scene/GraphicsScene.h"
#include "widgets/panels/NonHideAbleSideBarContainerWidget.h"
#include "widgets/toolkit/GuiBase.h"
#include "widgets/toolkit/SliderValueWidget.h"
#include "widgets/toolkit/SvgImageButton.h"
#include "widgets/toolkit/SwitchCheckBox.h"
#include "widgets/toolkit/TransparentWidget.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A null sheet gives false: the cast yields null and the type is then not read.
bool isEndLeaf(const Sheet* sheet)
{
    return qobject_cast<const BookEndLeafSheet*>(sheet)
           && (sheet->type() == Sheet::FirstPage || sheet->type() == Sheet::LastPage);
}

// Null when there is no item or its style is of another class, so callers test the result before
// touching the alpha.
BackgroundColorItemStyle* alphaStyle(const BackgroundImageItem* item)
{
    return item ? qobject_cast<BackgroundColorItemStyle*>(item->itemStyle()) : nullptr;
}

} // namespace

BackgroundImageWidget::BackgroundImageWidget(QWidget* parent)
    : PropertyWidget(parent)
{
    mContainer = new NonHideAbleSideBarContainerWidget(nullptr);
    // The separator and the button's row are kept as members so that propertyToControl() can hide
    // both along with the button.
    mChangeSeparator = mContainer->addSeparator();
    mChangeButton = new SvgImageButton(tr("Change Background"), this);
    mChangeButton->setObjectName(QStringLiteral("PropertyWidgetBackgroundButton"));
    mChangeRow = mContainer->addWidget(mChangeButton);

    mMultiWidget = new TransparentWidget(this);
    auto* multiLayout = new QVBoxLayout(mMultiWidget);
    multiLayout->setContentsMargins(0, 0, 0, 0);
    multiLayout->setSpacing(10);
    mLeft = createBackgroundImageWidget(tr("Left"), false);
    mRight = createBackgroundImageWidget(tr("Right"), false);
    multiLayout->addWidget(mLeft.widget);
    multiLayout->addWidget(mRight.widget);

    mSingleWidget = new TransparentWidget(this);
    auto* singleLayout = new QVBoxLayout(mSingleWidget);
    singleLayout->setContentsMargins(0, 0, 0, 0);
    singleLayout->setSpacing(10);
    mSingle = createBackgroundImageWidget(tr("Full"), true);
    singleLayout->addWidget(mSingle.widget);

    auto* rows = new QVBoxLayout();
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(10);
    rows->addWidget(mSingleWidget);
    rows->addWidget(mMultiWidget);
    mContainer->addLayoutWithoutSpace(rows);
    // Both groups stay hidden until rowToMask() has sheets to show.
    mSingleWidget->setVisible(false);
    mMultiWidget->setVisible(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mContainer);
}

BackgroundImageWidget::~BackgroundImageWidget()
{
    // A drag cut off by the panel's end still closes its step.
    if (mAlphaMacroOpen && mProject)
        mProject->endMacro();
}

// Builds one row and returns the pointers to its controls by value. The widgets belong to the Qt
// widget tree, so copying a Row copies no widget; the caller still has to put row.widget into a
// layout.
BackgroundImageWidget::Row BackgroundImageWidget::createBackgroundImageWidget(const QString& title, bool isSingle)
{
    Row row;
    row.widget = new TransparentWidget(this);
    row.title = new QLabel(title, row.widget);
    row.effectButton = new SvgImageButton(row.widget);
    row.effectButton->setObjectName(QStringLiteral("backroundImageEffectButton"));
    row.effectButton->setToolTip(tr("Image Effects"));
    row.deleteButton = new SvgImageButton(row.widget);
    row.deleteButton->setObjectName(QStringLiteral("backroundImageDeleteButton"));
    row.slider = new SliderValueWidget(0.0, 100.0, 1.0, QStringLiteral("%"), 100.0, row.widget, false);
    row.slider->setTextDecimals(0);
    row.optimize = DefaultItemStyleWidget::createOptimizeImageInPdfToggle(row.widget);

    QVBoxLayout* content = mContainer->createInnerVerticalContentLayout();
    auto* head = new QHBoxLayout();
    head->setContentsMargins(0, 0, 0, 0);
    head->addWidget(row.title, 1);
    head->addWidget(row.effectButton);
    head->addWidget(row.deleteButton);
    content->addLayout(head);
    content->addWidget(mContainer->createInnerVerticalWidget(tr("Opacity"), row.slider));
    content->addLayout(row.optimize.layout);
    // The layout is filled first and installed last; setLayout() then makes row.widget the parent
    // of the widgets in it.
    row.widget->setLayout(content);
    if (isSingle)
        row.title->setObjectName(QStringLiteral("backgroundImageTitle"));
    return row;
}

// May run more than once without doubling a connection. Value changes of the three rows share one
// slot that tells them apart by sender, while slider presses have a slot per row because each
// names its own macro.
void BackgroundImageWidget::setupConnections()
{
    connect(mChangeButton, &QAbstractButton::clicked, this, &BackgroundImageWidget::onChangeBackgroundClicked,
            Qt::UniqueConnection);
    for (Row* row : {&mSingle, &mLeft, &mRight}) {
        connect(row->slider, &SliderValueWidget::valueChanged, this, &BackgroundImageWidget::onControlValueChanged,
                Qt::UniqueConnection);
        connect(row->slider, &SliderValueWidget::valueChangedFinished, this,
                &BackgroundImageWidget::alphaSliderReleased, Qt::UniqueConnection);
        connect(row->effectButton, &QAbstractButton::clicked, this, &BackgroundImageWidget::onControlValueChanged,
                Qt::UniqueConnection);
        connect(row->optimize.toggle, &QCheckBox::stateChanged, this, &BackgroundImageWidget::onControlValueChanged,
                Qt::UniqueConnection);
    }
    connect(mSingle.slider, &SliderValueWidget::valueChangedStarted, this,
            &BackgroundImageWidget::fullAlphaSliderPressed, Qt::UniqueConnection);
    connect(mRight.slider, &SliderValueWidget::valueChangedStarted, this,
            &BackgroundImageWidget::rightAlphaSliderPressed, Qt::UniqueConnection);
    connect(mLeft.slider, &SliderValueWidget::valueChangedStarted, this,
            &BackgroundImageWidget::leftAlphaSliderPressed, Qt::UniqueConnection);
    // Functor connections cannot be made unique: they are made once.
    if (!mDeleteConnected) {
        mDeleteConnected = true;
        // The single row's position depends on the selected sheet, so it is worked out at the
        // click; the other two rows have fixed positions.
        connect(mSingle.deleteButton, &QAbstractButton::clicked, this, [this] { deleteBackground(singleRowPosition()); });
        connect(mLeft.deleteButton, &QAbstractButton::clicked, this, [this] { deleteBackground(DataTypes::LeftPage); });
        connect(mRight.deleteButton, &QAbstractButton::clicked, this, [this] { deleteBackground(DataTypes::RightPage); });
    }
    PropertyWidget::setupConnections();
}

// Takes over the selection, project, design style and scene first, since propertyToControl() and
// the later write paths work from these members and not from info.
void BackgroundImageWidget::rowToMask(const DrawingProjectWidgetInfo& info)
{
    mSheets = guarded(info.selection.objectsOfType<Sheet>());
    mProject = info.project ? info.project.data() : project();
    mDesignStyle = mProject ? mProject->designStyle() : nullptr;
    mScene = info.scene;
    const QList<Sheet*> listed = liveObjects(mSheets);
    if (!listed.isEmpty()) {
        mNoSheetMode = false;
        const int mode = listed.first()->mode();
        // The rows follow the sheet mode, so the selection has to agree on it. With mixed modes
        // both groups are hidden and propertyToControl() is not called, which leaves the other
        // controls as they were.
        const bool agree = std::all_of(listed.begin(), listed.end(),
                                       [mode](const Sheet* sheet) { return sheet->mode() == mode; });
        // One selected sheet of another type is enough to switch the title from the full-page
        // wording to the general one.
        const bool full = std::all_of(listed.begin(), listed.end(), [](const Sheet* sheet) {
            return sheet->type() == Sheet::CoverSheet || sheet->type() == Sheet::DoublePage
                   || sheet->type() == Sheet::FirstAndLast;
        });
        // This is a first choice by mode alone; propertyToControl() narrows it and hides rows that
        // have no image.
        mSingleWidget->setVisible(agree && mode == Sheet::SingleBackgroundMode);
        mMultiWidget->setVisible(agree && mode != Sheet::SingleBackgroundMode);
        mSingle.title->setText(full ? tr("Full") : tr("Backgroundimage"));
        if (agree)
            propertyToControl();
    } else {
        // The flag makes propertyToControl() return at once, so a later property change cannot
        // bring the rows back while nothing is selected.
        mNoSheetMode = true;
        mSingleWidget->setVisible(false);
        mMultiWidget->setVisible(false);
    }
    triggerAnimation();
}

// Gives at most one item per live sheet and leaves out sheets whose item is absent or has no
// content. Refreshing and writing both use this list, so an empty one hides the row and leaves the
// setters nothing to change.
QList<BackgroundImageItem*> BackgroundImageWidget::getBackgroundImageItemsWithContent(
    DataTypes::BackgroundPosition position) const
{
    QList<BackgroundImageItem*> items;
    for (Sheet* sheet : liveObjects(mSheets)) {
        BackgroundImageItem* item = sheet->backgroundItem(position);
        if (item && item->hasContent())
            items.append(item);
    }
    return items;
}

void BackgroundImageWidget::fillRow(Row& row, const QList<BackgroundImageItem*>& items)
{
    if (items.isEmpty())
        return;
    if (BackgroundColorItemStyle* style = alphaStyle(items.first()))
        row.slider->setValue(style->backgroundAlpha() * 100.0);
    row.effectButton->setEnabled(items.size() == 1);
    const bool allOptimized = std::all_of(items.begin(), items.end(),
                                          [](const BackgroundImageItem* item) { return item->optimizeImageInPdf(); });
    row.optimize.toggle->setChecked(allOptimized);
}

void BackgroundImageWidget::propertyToControl()
{
    const QList<Sheet*> listed = liveObjects(mSheets);
    if (mNoSheetMode || listed.isEmpty() || !mProject)
        return;
    refreshGuarded([&] {
        const bool enhancement = mProject->isServerImageEnhancementEnabled();
        for (Row* row : {&mSingle, &mLeft, &mRight}) {
            row->optimize.toggle->setVisible(enhancement);
            row->optimize.infoButton->setVisible(enhancement);
        }
        // The first sheet's mode decides for the whole list.
        if (listed.first()->mode() == Sheet::SingleBackgroundMode) {
            mMultiWidget->setVisible(false);
            const QList<BackgroundImageItem*> items = getBackgroundImageItemsWithContent(DataTypes::FullPage);
            mSingleWidget->setVisible(!items.isEmpty());
            fillRow(mSingle, items);
        } else {
            mSingleWidget->setVisible(false);
            const QList<BackgroundImageItem*> left = getBackgroundImageItemsWithContent(DataTypes::LeftPage);
            const QList<BackgroundImageItem*> right = getBackgroundImageItemsWithContent(DataTypes::RightPage);
            // An image on either page shows the group, and then each row shows by its own list:
            // with only a left image the right row stays hidden.
            mMultiWidget->setVisible(!left.isEmpty() || !right.isEmpty());
            mLeft.widget->setVisible(!left.isEmpty());
            mRight.widget->setVisible(!right.isEmpty());
            fillRow(mLeft, left);
            fillRow(mRight, right);
        }
        // A read-only project or an active auto layout hides the change button and the image rows.
        // This has to come last, as it overrides the visibility set above.
        const bool changeable = !mProject->isItemReadOnly() && !mProject->autoLayoutActive();
        mChangeRow->setVisible(changeable);
        mChangeSeparator->setVisible(changeable);
        if (!changeable) {
            mSingleWidget->setVisible(false);
            mMultiWidget->setVisible(false);
        }
    });
}

// Gives the place that the single row's effect and delete buttons act on. For an end leaf that is
// the right page when it is the first page and the left page when it is the last; otherwise it is
// the full page. Only the first live sheet is asked.
DataTypes::BackgroundPosition BackgroundImageWidget::singleRowPosition() const
{
    const QList<Sheet*> listed = liveObjects(mSheets);
    if (!listed.isEmpty() && isEndLeaf(listed.first()))
        return listed.first()->type() == Sheet::FirstPage ? DataTypes::RightPage : DataTypes::LeftPage;
    return DataTypes::FullPage;
}

// The control is found through sender(), so this works only as a slot: called directly it has no
// sender and matches no row.
void BackgroundImageWidget::onControlValueChanged()
{
    if (mUpdating)
        return;
    // Held for the whole write: onPropertyDidChange() returns while it is set, so the model's
    // answer to a slider step does not reset the slider during the drag.
    QScopedValueRollback<bool> guard(mUpdating, true);
    QObject* from = sender();
    const QList<QPair<Row*, DataTypes::BackgroundPosition>> rows{
        {&mSingle, DataTypes::FullPage}, {&mLeft, DataTypes::LeftPage}, {&mRight, DataTypes::RightPage}};
    for (const auto& [row, position] : rows) {
        if (from == row->slider) {
            setAlphaValue(position, row->slider->value());
        } else if (from == row->optimize.toggle) {
            setOptimizeImageInPdf(position, row->optimize.toggle->isChecked());
        } else if (from == row->effectButton) {
            const DataTypes::BackgroundPosition target = row == &mSingle ? singleRowPosition() : position;
            // The effect click does nothing when there is no document manager or it has no action
            // handler.
            if (DocumentManager* manager = DocumentManager::instance())
                if (ActionHandler* handler = manager->actionHandler())
                    handler->onDefineBackgrondEffect(target, false);
        }
    }
}

void BackgroundImageWidget::setAlphaValue(DataTypes::BackgroundPosition position, double percent)
{
    for (BackgroundImageItem* item : getBackgroundImageItemsWithContent(position)) {
        if (BackgroundColorItemStyle* style = alphaStyle(item))
            style->setBackgroundAlpha(percent / 100.0);
    }
}

void BackgroundImageWidget::setOptimizeImageInPdf(DataTypes::BackgroundPosition position, bool on)
{
    const QList<BackgroundImageItem*> items = getBackgroundImageItemsWithContent(position);
    if (items.isEmpty())
        return;
    // The macro is opened and closed on the first image and encloses the changes to all of them.
    // The QPointer goes null if that image is deleted on the way, and endMacro() is then not
    // called on a dead object.
    QPointer<BackgroundImageItem> first = items.first();
    first->beginMacro(QCoreApplication::translate("ImageItem", "Optimize image in PDF changed"));
    for (BackgroundImageItem* item : items)
        item->setOptimizeImageInPdf(on);
    if (first)
        first->endMacro();
}

// A press while a macro is open is ignored, so one beginMacro() is matched by one endMacro(). The
// flag is what alphaSliderReleased() and the destructor go by to know that a macro still has to be
// closed.
void BackgroundImageWidget::openAlphaMacro(const QString& text)
{
    if (mSheets.isEmpty() || !mProject || mAlphaMacroOpen)
        return;
    mProject->beginMacro(text);
    mAlphaMacroOpen = true;
}

void BackgroundImageWidget::fullAlphaSliderPressed()
{
    openAlphaMacro(tr("full page alpha changed"));
}

void BackgroundImageWidget::leftAlphaSliderPressed()
{
    openAlphaMacro(tr("left page alpha changed"));
}

void BackgroundImageWidget::rightAlphaSliderPressed()
{
    openAlphaMacro(tr("right page alpha changed"));
}

// Serves the sliders of all three rows. A finished signal without an open macro, such as after a
// press that openAlphaMacro() turned down, returns here and so does not end a macro that this
// panel never began.
void BackgroundImageWidget::alphaSliderReleased()
{
    if (!mAlphaMacroOpen)
        return;
    // Cleared before endMacro(), so a call that comes back in from there finds nothing left to
    // close, and cleared even when the project is gone.
    mAlphaMacroOpen = false;
    if (mProject)
        mProject->endMacro();
}

// Passes on every live listed sheet, not only the first, so one click covers the whole selection
// at this position.
void BackgroundImageWidget::deleteBackground(DataTypes::BackgroundPosition position)
{
    const QList<Sheet*> listed = liveObjects(mSheets);
    if (listed.isEmpty() || !mProject)
        return;
    ActionHandler::deleteBackground(listed, mProject, position, mScene);
}

// The product type picks only the wording: page for calendars, poster for the wall products,
// canvas for canvas. Types not listed, Unknown among them, get the text about left, right and
// double pages.
QString BackgroundImageWidget::backgroundImageMessage(Product::ProductType productType)
{
    switch (productType) {
    case Product::Calendar:
    case Product::RealPhotoCalendar:
    case Product::MonthlyPlannerCalendar:
    case Product::DeskCalendar:
    case Product::FamilyPlannerCalendar:
    case Product::StyleCalendar:
        return tr("A background image can be provided by just dragging any image to an empty area in the page. "
                  "A red frame indicates where the image will be placed.");
    case Product::Poster:
    case Product::Acryl:
    case Product::AluDibond:
    case Product::Forex:
    case Product::Gallery:
        return tr("A background image can be provided by just dragging any image to an empty area in the poster. "
                  "A red frame indicates where the image will be placed.");
    case Product::Canvas:
        return tr("A background image can be provided by just dragging any image to an empty area in the canvas. "
                  "A red frame indicates where the image will be placed.");
    default:
        return tr("A background image can be provided either as left page, right page or as double page. Just drag "
                  "any image to an empty page area (left, right, or middle). A red frame indicates where the "
                  "background will be placed.");
    }
}

void BackgroundImageWidget::showBackgroundImageMessageBox(Product::ProductType productType)
{
    QMessageBox box(GuiBase::topLevelWidget());
    box.setText(backgroundImageMessage(productType));
    box.setStandardButtons(QMessageBox::Cancel);
    QPushButton* photos = box.addButton(tr("My Photos"), QMessageBox::YesRole);
    // exec() blocks until the box is closed, and only then does clickedButton() tell the answer.
    // Cancel or closing the box changes nothing; the photos button requests the images tab.
    box.exec();
    if (box.clickedButton() == photos)
        if (DocumentManager* manager = DocumentManager::instance())
            manager->emitTabChangeRequested(DataTypes::TabImages);
}

// The button only explains how to drag in a picture and changes no background itself. Without a
// project or product the general text is shown.
void BackgroundImageWidget::onChangeBackgroundClicked()
{
    const Product* product = mProject ? mProject->product() : nullptr;
    showBackgroundImageMessageBox(product ? product->productType() : Product::Unknown);
}

// Compares pointers at the item's own position, so the background of a sheet outside the selection
// does not count. Null gives false, which lets onPropertyDidChange() pass in the result of a
// failed cast unchecked.
bool BackgroundImageWidget::isListedBackground(const BackgroundImageItem* item) const
{
    if (!item)
        return false;
    for (Sheet* sheet : liveObjects(mSheets)) {
        if (sheet->backgroundItem(item->backgroundPosition()) == item)
            return true;
    }
    return false;
}

// Refreshes the rows only for changes they display, and skips those that arrive during the panel's
// own update.
void BackgroundImageWidget::onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, const QVariant&,
                                                const QVariant& newValue)
{
    if (mUpdating || !observer)
        return;
    bool shown = false;
    if (isShownChange(observer, key, {PropertyKeys::backgroundColorMode, PropertyKeys::mode}, mSheets)) {
        shown = true;
    } else if (mProject && static_cast<PropertyObserver*>(mProject.data()) == observer) {
        // Of the project's own changes only these two matter, because propertyToControl() reads
        // both to decide what is visible. An attribute change of another kind is passed over.
        shown = key == PropertyKeys::autoLayoutActive
                || (key == PropertyKeys::attribute
                    && newValue.value<AttributeValue>().kind() == AttributeName::ServerImageEnhancement);
    } else if (key == PropertyKeys::optimizeImageInPdf) {
        shown = isListedBackground(qobject_cast<BackgroundImageItem*>(observer));
    } else if (key == PropertyKeys::backgroundAlpha) {
        // The alpha belongs to the style and not to the image, so the style is traced back to its
        // item before the selection is searched for it.
        if (auto* style = qobject_cast<BackgroundColorItemStyle*>(observer))
            shown = isListedBackground(qobject_cast<BackgroundImageItem*>(style->item()));
    }
    if (shown)
        propertyToControl();
}
