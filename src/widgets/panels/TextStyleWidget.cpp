#include "widgets/panels/TextStyleWidget.h"

#include "edit/DrawingProjectWidgetInfo.h"
#include "model/page/TextItem.h"
#include "view/items/TextItemGraphics.h"
#include "widgets/panels/DefaultItemStyleWidget.h"
#include "widgets/panels/SideBarContainerWidget.h"
#include "widgets/workspace/DrawingProjectWidget.h"

#include <QHBoxLayout>

TextStyleWidget::TextStyleWidget(QWidget* parent)
    : PropertyWidget(parent)
{
    setupControls();
}

TextStyleWidget::~TextStyleWidget() = default;

void TextStyleWidget::setupControls()
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    mContainer = new SideBarContainerWidget(tr("Textstyle"), this);
    setSideBarContainer(mContainer);
    layout->addWidget(mContainer);
    mBoxStylePanel = new DefaultItemStyleWidget(mContainer, true);
    mContainer->addWidgetWithoutSpace(mBoxStylePanel);
}

QList<TextItem*> TextStyleWidget::items() const
{
    QList<TextItem*> items;
    for (const QPointer<TextItem>& item : mItems) {
        if (item)
            items.append(item.data());
    }
    return items;
}

void TextStyleWidget::init(const DrawingProjectWidgetInfo& info)
{
    mBoxStylePanel->init(info);
    PropertyWidget::init(info);
}

void TextStyleWidget::rowToMask(const DrawingProjectWidgetInfo& info)
{
    mContainer->setIsCollapseable(false);
    mItems.clear();
    for (TextItem* item : info.selection.selectedItemsOfType<TextItem>())
        mItems.append(item);
    if ((info.editing.flags & EditingInfo::EditingText) != 0) {
        const TextItemGraphics* edited = info.editing.editTextItemGraphics();
        TextItem* item = edited ? edited->textItem() : nullptr;
        if (item && !mItems.contains(item) && qstrcmp(item->metaObject()->className(), "SpineTextItem") != 0)
            mItems.append(item);
    }
    // Without a text box only the spine text is handled, which has no box appearance.
    const bool textMode = !mItems.isEmpty();
    mBoxStylePanel->setVisible(textMode);
    mContainer->setTitle(textMode ? tr("Textstyle") : tr("Spine box"));
    mBoxStylePanel->rowToMask(info);
    triggerAnimation();
}
