/*
 * Builds a collapsible side-bar section whose rows start project-wide commands, and shows or hides
 * those rows to suit the selected sheet and the product. The constructor creates the controls once
 * and remembers the row that the section returns for each. init() then hands the workspace to the
 * embedded information panel and to the base class, which has the buttons connected. rowToMask()
 * refreshes the information panel and switches rows on or off without rebuilding them. An
 * orientation change is prepared here, runs in the project and reports back through two slots; the
 * finishing one calls rowToMask() again.
 */
#include "widgets/panels/ProjectFunctionsPropertyWidget.h"

#include "controller/DocumentManager.h"
#include "controller/MainWindow.h"
#include "edit/ActionHandler.h"
#include "edit/DrawingProjectWidgetInfo.h"
#include "model/catalogue/AttributeName.h"
#include "model/catalogue/Product.h"
#include "model/page/BookEndLeafSheet.h"
#include "model/page/MaterialCoverSheet.h"
#include "model/page/Sheet.h"
#include "model/project/Project.h"
#include "view/scene/GraphicsScene.h"
#include "widgets/panels/ProjectInformationWidget.h"
#include "widgets/panels/SideBarContainerWidget.h"
#include "widgets/toolkit/FlatImageButton.h"
#include "widgets/toolkit/SvgImageButton.h"
#include "widgets/workspace/DrawingProjectWidget.h"

#include <QLabel>
#include <QParallelAnimationGroup>
#include <QVBoxLayout>

ProjectFunctionsPropertyWidget::ProjectFunctionsPropertyWidget(QWidget* parent)
    : PropertyWidget(parent)
{
    mSection = new SideBarContainerWidget(tr("Project Functions"), this);
    mInformation = new ProjectInformationWidget(mSection, this);
    mProductOptionsButton = new SvgImageButton(tr("Open Product Options"), this);
    mProductOptionsButton->setObjectName(QStringLiteral("ProjectPropertyWidgetOpenPOptionsButton"));
    mProductOptionsButton->setFilePath(QStringLiteral(":/images/format_list_bulleted-24px.svg"));
    mPreviewPdfButton = new FlatImageButton(tr("Create Preview PDF"), this);
    mExportImagesButton = new FlatImageButton(tr("Export Images"), this);
    mFormatChangeButton = new FlatImageButton(tr("Change Format"), this);
    mOrientationChangeButton = new FlatImageButton(tr("Change Format Orientation"), this);
    mLayoutCaption = new QLabel(tr("Apply Layout:"), this);
    mDoublePagesButton = new FlatImageButton(tr("on all Double pages"), this);
    mLeftPagesButton = new FlatImageButton(tr("on all Left pages"), this);
    mRightPagesButton = new FlatImageButton(tr("on all Right pages"), this);
    // The element type is written out because the controls have different classes, from which a
    // braced list could not deduce a common one. Adding a control here also registers its row for
    // rowOf().
    for (QWidget* control : std::initializer_list<QWidget*>{
             mInformation, mProductOptionsButton, mPreviewPdfButton, mExportImagesButton, mFormatChangeButton,
             mOrientationChangeButton, mLayoutCaption, mDoublePagesButton, mLeftPagesButton, mRightPagesButton})
        addRow(control);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mSection);
    mSection->setIsCollapseable(true);
    mSection->collapse(true);
    // Folded from the start, not folding while it first shows: an opening click during that
    // animation would leave the rows transparent.
    if (QParallelAnimationGroup* folding = mSection->animationGroup())
        folding->setCurrentTime(folding->totalDuration());
    setSideBarContainer(mSection);
}

ProjectFunctionsPropertyWidget::~ProjectFunctionsPropertyWidget() = default;

// Remembers the row returned by the section, since visibility is switched on that row and not on
// the control inside it.
QWidget* ProjectFunctionsPropertyWidget::addRow(QWidget* control)
{
    QWidget* row = mSection->addWidget(control);
    mRows.insert(control, row);
    return row;
}

// Gives null for a control that never went through addRow(). rowToMask() calls setVisible()
// directly on the result, so whatever it toggles must be in the constructor's list.
QWidget* ProjectFunctionsPropertyWidget::rowOf(const QWidget* control) const
{
    return mRows.value(control);
}

// The information panel is a PropertyWidget with its own workspace pointer and project
// connections, so it needs its own init() call.
void ProjectFunctionsPropertyWidget::init(const DrawingProjectWidgetInfo& info)
{
    mInformation->init(info);
    PropertyWidget::init(info);
}

void ProjectFunctionsPropertyWidget::setupConnections()
{
    PropertyWidget::setupConnections();
    DocumentManager* manager = DocumentManager::instance();
    // init() can run again for another workspace; with a member function as target,
    // Qt::UniqueConnection keeps a second run from making one click act twice.
    connect(mPreviewPdfButton, &QAbstractButton::clicked, manager, &DocumentManager::onCreatePreviewPdf,
            Qt::UniqueConnection);
    connect(mExportImagesButton, &QAbstractButton::clicked, manager, &DocumentManager::onExportImages,
            Qt::UniqueConnection);
    connect(mFormatChangeButton, &QAbstractButton::clicked, manager, &DocumentManager::onFormatChange,
            Qt::UniqueConnection);
    // Queued, so the change starts from the event loop after the button has finished handling its
    // click. The cast is needed because combining the two enum values gives an int.
    connect(mOrientationChangeButton, &QAbstractButton::clicked, this,
            &ProjectFunctionsPropertyWidget::startOrientationChange,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    const QList<QPair<FlatImageButton*, DataTypes::BackgroundPosition>> layoutButtons{
        {mDoublePagesButton, DataTypes::FullPage},
        {mLeftPagesButton, DataTypes::LeftPage},
        {mRightPagesButton, DataTypes::RightPage}};
    for (const auto& [button, position] : layoutButtons) {
        // Lambdas are not unique connections: a second init must not add another.
        disconnect(button, &QAbstractButton::clicked, this, nullptr);
        // The init capture copies the position, as C++17 does not let a lambda capture a
        // structured binding by name. The handler is looked up at click time, so a click without
        // one does nothing.
        connect(button, &QAbstractButton::clicked, this, [position = position] {
            if (ActionHandler* handler = DocumentManager::instance()->actionHandler())
                handler->onLayoutApply(position);
        });
    }
    disconnect(mProductOptionsButton, &QAbstractButton::clicked, this, nullptr);
    // The main window is also looked up at click time; if it is missing or not a MainWindow, the
    // cast gives null and the click has no effect.
    connect(mProductOptionsButton, &QAbstractButton::clicked, this, [] {
        if (auto* window = qobject_cast<MainWindow*>(DocumentManager::instance()->mainWindow()))
            window->startProductOptionChange();
    });
}

// Recomputes row visibility from the selection and the product. The layout flags start false, so
// selecting no sheet or several sheets hides the caption and all three layout buttons.
void ProjectFunctionsPropertyWidget::rowToMask(const DrawingProjectWidgetInfo& info)
{
    mInformation->rowToMask(info);
    Project* owner = project();
    const Product* product = owner ? owner->product() : nullptr;

    bool doublePages = false;
    bool leftPages = false;
    bool rightPages = false;
    const QList<Sheet*> sheets = info.selection.objectsOfType<Sheet>();
    if (sheets.size() == 1) {
        const Sheet* sheet = sheets.constFirst();
        if (qobject_cast<const MaterialCoverSheet*>(sheet)) {
            // A material cover takes no layouts.
        } else if (qobject_cast<const BookEndLeafSheet*>(sheet)) {
            // For a book end leaf the sheet type decides, not the background items: the first page
            // offers only the right layout, the last page only the left.
            rightPages = sheet->type() == Sheet::FirstPage;
            leftPages = sheet->type() == Sheet::LastPage;
        } else {
            // Any other sheet offers a layout for each background position it has. With a left and
            // a right background but no full one, the left and right buttons show and the
            // double-page button does not.
            doublePages = sheet->backgroundItem(DataTypes::FullPage) != nullptr;
            leftPages = sheet->backgroundItem(DataTypes::LeftPage) != nullptr;
            rightPages = sheet->backgroundItem(DataTypes::RightPage) != nullptr;
        }
    }
    // Overrides whatever the sheet offered, so it has to come after the flags are set and before
    // the rows use them.
    if ((owner && owner->autoLayoutActive()) || (product && product->isAdventCalendar()))
        doublePages = leftPages = rightPages = false;
    rowOf(mLayoutCaption)->setVisible(doublePages || leftPages || rightPages);
    rowOf(mDoublePagesButton)->setVisible(doublePages);
    rowOf(mLeftPagesButton)->setVisible(leftPages);
    rowOf(mRightPagesButton)->setVisible(rightPages);

    // Without a product this row and the orientation row are hidden, because both conditions test
    // the pointer before using it.
    rowOf(mFormatChangeButton)
        ->setVisible(product && !product->isPhotoPrint() && !product->isPhotoStrip() && !product->isAdventCalendar());
    // A change needs something to change to: with one orientation value the row is hidden, with
    // two it shows.
    rowOf(mOrientationChangeButton)
        ->setVisible(product && product->attributeValues(AttributeName::Orientation).size() > 1);
    // Once hidden for an advent calendar, it stays hidden.
    if (product && product->isAdventCalendar())
        mProductOptionsHidden = true;
    if (mProductOptionsHidden)
        rowOf(mProductOptionsButton)->setVisible(false);

    // Both panels use the same section. Each call is queued, and is skipped while that section is
    // collapsed.
    mInformation->triggerAnimation();
    triggerAnimation();
}

// Switches between portrait and landscape. Without a product, or when the product has no value for
// the other orientation, the project's orientation stays as it is.
void ProjectFunctionsPropertyWidget::startOrientationChange()
{
    Project* owner = project();
    const Product* product = owner ? owner->product() : nullptr;
    if (!product)
        return;
    if (DrawingProjectWidget* workspace = drawingProjectWidget()) {
        if (GraphicsScene* scene = workspace->graphicsScene())
            scene->unsetEditingItemGraphics();
    }
    // SLOT() turns the signatures into text that is matched at run time. Renaming a slot or
    // changing its parameter type without editing these strings still compiles, but the callback
    // is no longer found.
    OrientationChangePayload payload(this, SLOT(onOrientationChangeFinished(OrientationChangePayload)),
                                     SLOT(onOrientationPercentDone(qreal)));
    // The decision uses the value's id, not its translated text. "portrait" leads to "landscape";
    // anything else, an empty id included, leads to "portrait".
    const QString current = owner->attribute(AttributeName::Orientation).text(AttributeValue::kIdKey);
    const QString wanted = current == QLatin1String("portrait") ? QStringLiteral("landscape")
                                                                : QStringLiteral("portrait");
    AttributeValue value;
    if (!product->attributeValueById(AttributeName::Orientation, wanted, &value))
        return;
    payload.project = owner;
    payload.orientationValue = value;
    owner->applyOrientationChange(payload);
}

// Reads the state afresh from the workspace instead of using the payload, so the rows match the
// project after the change. If the workspace is gone by then, there is nothing to refresh.
void ProjectFunctionsPropertyWidget::onOrientationChangeFinished(OrientationChangePayload)
{
    if (DrawingProjectWidget* workspace = drawingProjectWidget()) {
        DrawingProjectWidgetInfo info;
        info.widget = workspace;
        info.refresh();
        rowToMask(info);
    }
}

// Progress is not displayed here, but the slot must exist because the payload names it.
void ProjectFunctionsPropertyWidget::onOrientationPercentDone(qreal)
{
}
