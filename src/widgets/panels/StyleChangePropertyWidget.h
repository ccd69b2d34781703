#pragma once

#include "widgets/panels/PropertyWidget.h"

#include <QList>
#include <QPointer>

class BorderImagePropertyWidget;
class ComboBox;
class DefaultItemStyleWidget;
class Item;
class QStackedWidget;
class SideBarContainerWidget;

// The "Image Box" panel: chooses the style kind of the selected image boxes and shows the panel
// that edits the chosen kind below the list.
class StyleChangePropertyWidget : public PropertyWidget
{
    Q_OBJECT

public:
    explicit StyleChangePropertyWidget(QWidget* parent = nullptr);
    ~StyleChangePropertyWidget() override;

    // Shows the sub-panel for the class of the first selected style, none for a mixed selection.
    void widgetForItemStyles(const DrawingProjectWidgetInfo& info);
    void propertyToControl();

    ComboBox* styleListBox() const { return mStyleListBox; }
    SideBarContainerWidget* container() const { return mContainer; }
    QStackedWidget* stack() const { return mStack; }
    DefaultItemStyleWidget* boxStylePanel() const { return mBoxStylePanel; }
    BorderImagePropertyWidget* borderImagePanel() const { return mBorderImagePanel; }
    QList<Item*> items() const;
    bool isMixed() const { return mMixed; }

public Q_SLOTS:
    void rowToMask(const DrawingProjectWidgetInfo& info) override;

protected:
    void setupConnections() override;

private Q_SLOTS:
    void onStyleChanged();
    void onChildTriggersAnimation();
    void onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, const QVariant& oldValue,
                             const QVariant& newValue) override;

private:
    void setupControls();

    QList<QPointer<Item>> mItems;
    bool mMixed = false;
    SideBarContainerWidget* mContainer = nullptr;
    ComboBox* mStyleListBox = nullptr;
    DefaultItemStyleWidget* mBoxStylePanel = nullptr;
    BorderImagePropertyWidget* mBorderImagePanel = nullptr;
    QStackedWidget* mStack = nullptr;
};
