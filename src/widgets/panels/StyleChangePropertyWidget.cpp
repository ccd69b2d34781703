/*
 * Lets the user change the style of the selected image boxes and shows the settings that belong to
 * it. rowToMask() stores the boxes, checks whether their style classes differ, puts the matching
 * sub-panel on the stack and then sets the list box. A choice in the list box travels the other
 * way, through onStyleChanged(), to every stored box. Both directions share mUpdating, which keeps
 * a change made by one from setting off the other.
 */
#include "widgets/panels/StyleChangePropertyWidget.h"

#include "edit/DrawingProjectWidgetInfo.h"
#include "model/page/Item.h"
#include "model/persistence/PropertyKeys.h"
#include "model/styles/BorderImageItemStyle.h"
#include "model/styles/ItemStyle.h"
#include "model/styles/ItemStyleFactory.h"
#include "text/ResourceFactory.h"
#include "widgets/panels/BorderImagePropertyWidget.h"
#include "widgets/panels/DefaultItemStyleWidget.h"
#include "widgets/panels/SideBarContainerWidget.h"
#include "widgets/workspace/DrawingProjectWidget.h"
#include "widgets/toolkit/ComboBox.h"

#include <QStackedWidget>
#include <QVBoxLayout>

#include <cstring>

namespace {

const QString kBorderPrefix = QStringLiteral("Border@@@");

// A missing item and an item without a style both give an empty name, so they compare as equal.
QString styleClassName(const Item* item)
{
    const ItemStyle* style = item ? item->itemStyle() : nullptr;
    return style ? QString::fromLatin1(style->metaObject()->className()) : QString();
}

} // namespace

StyleChangePropertyWidget::StyleChangePropertyWidget(QWidget* parent)
    : PropertyWidget(parent)
{
    setupControls();
}

StyleChangePropertyWidget::~StyleChangePropertyWidget() = default;

void StyleChangePropertyWidget::setupControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    mContainer = new SideBarContainerWidget(tr("Image Box"), this);
    mContainer->setObjectName(QStringLiteral("pasi"));
    setSideBarContainer(mContainer);
    layout->addWidget(mContainer);

    mStyleListBox = new ComboBox(mContainer);
    mStyleListBox->setToolTip(tr("use preset border styles"));
    mStyleListBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The second part of an entry is the text shown; the first is kept as item data and later
    // handed to the style factory.
    for (const ItemStyleFactory::StyleEntry& entry : ItemStyleFactory::availableStylesForItem(QStringLiteral("ImageItem")))
        mStyleListBox->addItem(entry.second, entry.first);
    // A combo box selects its first entry when it is filled, so the choice is cleared until a
    // selection is known.
    mStyleListBox->setCurrentIndex(-1);
    mContainer->addWidget(tr("Image Style:"), mStyleListBox);

    mStack = new QStackedWidget(mContainer);
    mContainer->addWidgetWithoutSpace(mStack);
}

// Boxes deleted since the last rowToMask() have turned null and are left out.
QList<Item*> StyleChangePropertyWidget::items() const
{
    QList<Item*> items;
    for (const QPointer<Item>& item : mItems) {
        if (item)
            items.append(item.data());
    }
    return items;
}

void StyleChangePropertyWidget::setupConnections()
{
    // With a unique connection, a repeated call does not make one choice run the slot twice.
    connect(mStyleListBox, &QComboBox::currentIndexChanged, this, &StyleChangePropertyWidget::onStyleChanged,
            Qt::UniqueConnection);
    PropertyWidget::setupConnections();
}

void StyleChangePropertyWidget::rowToMask(const DrawingProjectWidgetInfo& info)
{
    mContainer->setIsCollapseable(false);
    mItems.clear();
    for (Item* item : info.selection.objectsOfType<Item>(QStringLiteral("ImageItem")))
        mItems.append(item);
    // mItems and mMixed must both be set before the two calls at the end, which read them.
    const QList<Item*> boxes = items();
    mMixed = false;
    const QString first = boxes.isEmpty() ? QString() : styleClassName(boxes.first());
    // Two boxes with DefaultImageItemStyle and one with BorderImageItemStyle count as mixed; an
    // empty selection does not.
    for (const Item* box : boxes) {
        if (styleClassName(box) != first)
            mMixed = true;
    }
    widgetForItemStyles(info);
    propertyToControl();
}

void StyleChangePropertyWidget::widgetForItemStyles(const DrawingProjectWidgetInfo& info)
{
    // The sub-panels are taken out, not deleted: each is made once.
    while (mStack->count() > 0)
        mStack->removeWidget(mStack->widget(0));
    // With mixed styles the stack stays empty, as no single sub-panel fits all boxes.
    if (mMixed)
        return;
    const QList<ItemStyle*> styles = info.selection.itemStyles();
    const ItemStyle* style = styles.isEmpty() ? nullptr : styles.first();
    const char* className = style ? style->metaObject()->className() : "";
    // Each sub-panel is connected and initialised once, when it is made.
    const auto adopt = [this, &info](auto* made) {
        connect(made, &PropertyWidget::animationTriggered, this, &StyleChangePropertyWidget::onChildTriggersAnimation,
                Qt::QueuedConnection);
        made->init(info);
        return made;
    };
    PropertyWidget* panel = nullptr;
    if (std::strcmp(className, "DefaultImageItemStyle") == 0) {
        if (!mBoxStylePanel)
            mBoxStylePanel = adopt(new DefaultItemStyleWidget(mContainer, false));
        panel = mBoxStylePanel;
    } else if (std::strcmp(className, "BorderImageItemStyle") == 0) {
        if (!mBorderImagePanel)
            mBorderImagePanel = adopt(new BorderImagePropertyWidget(mContainer));
        panel = mBorderImagePanel;
    }
    // A style of another class, or none, has no sub-panel and leaves the stack empty too.
    if (!panel)
        return;
    mStack->addWidget(panel);
    panel->rowToMask(info);
    mStack->setCurrentWidget(panel);
}

void StyleChangePropertyWidget::propertyToControl()
{
    if (mUpdating)
        return;
    // Setting the index below makes the list box call onStyleChanged(). Without this guard, merely
    // showing a selection would assign new styles to its boxes.
    mUpdating = true;
    QString wanted;
    const QList<Item*> boxes = items();
    if (!mMixed && !boxes.isEmpty()) {
        const ItemStyle* style = boxes.first()->itemStyle();
        wanted = styleClassName(boxes.first());
        // Border styles are listed by group, not by class: a groupId of "abc" is looked up as
        // "Border@@@abc". Without a definition the plain class name is searched for.
        if (const auto* border = qobject_cast<const BorderImageItemStyle*>(style);
            border && wanted == QLatin1String("BorderImageItemStyle")) {
            if (const ResourceFactory::Definition* definition =
                    ResourceFactory::instance()->definition(ResourceFactory::TypeBorder, border->borderId()))
                wanted = kBorderPrefix + definition->groupId;
        }
    }
    // findData() gives -1 for an unknown name, which clears the box just as a mixed or empty
    // selection does.
    mStyleListBox->setCurrentIndex(wanted.isEmpty() ? -1 : mStyleListBox->findData(wanted));
    triggerAnimation();
    mUpdating = false;
}

void StyleChangePropertyWidget::onStyleChanged()
{
    if (mUpdating)
        return;
    // Keeps propertyToControl() from resetting the list box if style changes are reported while
    // the loop is still running.
    mUpdating = true;
    const QList<Item*> boxes = items();
    if (!boxes.isEmpty()) {
        Item* first = boxes.first();
        // Opened and closed on the first box, so the changes to all boxes fall within one macro.
        first->beginMacro(tr("ItemStyle changed"));
        const QString name = mStyleListBox->currentData().toString();
        for (Item* box : boxes) {
            // Each box gets a style object of its own. A name the factory cannot resolve leaves
            // the box with its old style.
            if (ItemStyle* style = ItemStyleFactory::createItemStyleForName(name))
                box->setItemStyle(style);
        }
        first->endMacro();
    }
    triggerAnimation();
    mUpdating = false;
}

void StyleChangePropertyWidget::onChildTriggersAnimation()
{
    // Tells the layouts that the sub-panel's size hint may have changed before the animation is
    // triggered.
    if (mBoxStylePanel)
        mBoxStylePanel->updateGeometry();
    triggerAnimation();
}

void StyleChangePropertyWidget::onPropertyDidChange(PropertyObserver*, PropertyKeyType key, const QVariant&,
                                                    const QVariant&)
{
    // Other properties do not affect the list box, so their changes are ignored.
    if (key == PropertyKeys::itemStyle)
        propertyToControl();
}
