/*
 * Shows the border frames of one group in a grid and writes a clicked frame to the selected border
 * styles. rowToMask collects those styles, and the first one's border id picks the definition
 * whose group fills the grid. The grid then asks back through gridCount and
 * gridCreateDelegateItemForIndex, both answered from mGroup, and reports clicks to
 * gridDidClickOnIndex. mStyles and mFirstStyle hold guarded pointers, so a style deleted in
 * between reads as null.
 */
#include "widgets/panels/BorderImagePropertyWidget.h"

#include "edit/DrawingProjectWidgetInfo.h"
#include "model/page/Item.h"
#include "model/styles/BorderImageItemStyle.h"
#include "widgets/panels/NonHideAbleSideBarContainerWidget.h"
#include "widgets/toolkit/AutoScrollGraphicsView.h"
#include "widgets/toolkit/GridGraphics.h"
#include "widgets/toolkit/ResourcePixmapGridItem.h"
#include "widgets/workspace/DrawingProjectWidget.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QVBoxLayout>

BorderImagePropertyWidget::BorderImagePropertyWidget(QWidget* parent)
    : PropertyWidget(parent)
{
    setObjectName(QStringLiteral("BorderImagePropertyWidget"));
    mContainer = new NonHideAbleSideBarContainerWidget(this);

    mView = new AutoScrollGraphicsView(mContainer);
    mView->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    mView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    mView->setAcceptDrops(false);
    mScene = new QGraphicsScene(this);
    mView->setScene(mScene);
    mGrid = new GridGraphics(mView, this);
    mScene->addItem(mGrid);
    mGrid->setFeatures(false, false, false);
    mGrid->setSelectionMode(GridGraphics::SelectionSingle);
    mGrid->setPolicy(40, 3, 3, 1.0, 40);
    mGrid->setSpacing(QPointF(1, 1));
    mGrid->setViewportInsets(QPointF(15, 0));
    // The panel grows with the frames of the group instead of scrolling them.
    mGrid->mAdjustViewHeight = true;

    mContainer->addWidget(mView);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mContainer);
}

// The grid has to be emptied in this body: the scene is a child object and goes in the base class
// destructors, when the overrides of this class no longer exist.
BorderImagePropertyWidget::~BorderImagePropertyWidget()
{
    // The cells call back into this delegate while they go.
    if (mGrid)
        mGrid->clear();
}

QList<BorderImageItemStyle*> BorderImagePropertyWidget::editedStyles() const
{
    QList<BorderImageItemStyle*> styles;
    for (const QPointer<BorderImageItemStyle>& style : mStyles) {
        if (style)
            styles << style.data();
    }
    return styles;
}

// Rebuilds everything from the new selection. Item styles of other kinds are skipped, so a mixed
// selection still works on its border styles.
void BorderImagePropertyWidget::rowToMask(const DrawingProjectWidgetInfo& info)
{
    mStyles.clear();
    const QList<ItemStyle*> styles = info.selection.itemStyles();
    for (ItemStyle* style : styles) {
        if (auto* border = qobject_cast<BorderImageItemStyle*>(style))
            mStyles << border;
    }
    mFirstStyle = mStyles.isEmpty() ? nullptr : mStyles.constFirst().data();
    if (!mFirstStyle) {
        // Nothing to offer: the frames of another selection must not be clickable.
        mDefinition = nullptr;
        // An empty group makes gridCount return 0, and the index checks then turn down late
        // requests as well.
        mGroup = ResourceFactory::Group();
        mGrid->refresh(false);
        return;
    }
    const ResourceFactory::Definition* definition =
        ResourceFactory::instance()->definition(ResourceFactory::TypeBorder, mFirstStyle->borderId());
    if (!definition)
        return;
    mDefinition = definition;
    mGroup = ResourceFactory::instance()->group(ResourceFactory::TypeBorder, definition->groupId);
    mGrid->refresh(true);
}

int BorderImagePropertyWidget::gridCount() const
{
    return int(mGroup.definitions.size());
}

GridDelegateItem* BorderImagePropertyWidget::gridCreateDelegateItemForIndex(int index, bool* selected) const
{
    if (index < 0 || index >= mGroup.definitions.size())
        return nullptr;
    const ResourceFactory::Definition* definition = mGroup.definitions.at(index);
    // The caller may pass null when it doesn't need the mark. Only the first style decides it,
    // even if the other selected styles carry different frames.
    if (selected)
        *selected = mFirstStyle && definition->id == mFirstStyle->borderId();
    return new ResourcePixmapGridItem(index, mGrid, definition->fullThumbFileName());
}

void BorderImagePropertyWidget::gridDidClickOnIndex(int index)
{
    if (index < 0 || index >= mGroup.definitions.size() || !mFirstStyle)
        return;
    // The id and the style list are local copies, so a rowToMask that runs while the styles change
    // can't disturb the loop.
    const QString id = mGroup.definitions.at(index)->id;
    const QList<BorderImageItemStyle*> styles = editedStyles();
    // The macro is opened and closed on the same style. The guarded pointer skips endMacro if that
    // style was deleted during the loop.
    QPointer<BorderImageItemStyle> first = mFirstStyle;
    first->beginMacro(QCoreApplication::translate("BorderImageItemStyle", "StyleGroup changed"));
    for (BorderImageItemStyle* style : styles)
        style->setBorderId(id);
    if (first)
        first->endMacro();
}

void BorderImagePropertyWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
}
