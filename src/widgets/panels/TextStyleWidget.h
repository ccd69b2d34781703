#pragma once

#include "widgets/panels/PropertyWidget.h"

#include <QList>
#include <QPointer>

class DefaultItemStyleWidget;
class SideBarContainerWidget;
class TextItem;

// The side-bar panel of text boxes. Here it holds the box appearance of the text boxes, through
// the box-style panel in its text mode; for the spine text alone that panel is hidden.
class TextStyleWidget : public PropertyWidget
{
    Q_OBJECT

public:
    explicit TextStyleWidget(QWidget* parent = nullptr);
    ~TextStyleWidget() override;

    void init(const DrawingProjectWidgetInfo& info) override;

    SideBarContainerWidget* container() const { return mContainer; }
    DefaultItemStyleWidget* boxStylePanel() const { return mBoxStylePanel; }
    QList<TextItem*> items() const;

public Q_SLOTS:
    void rowToMask(const DrawingProjectWidgetInfo& info) override;

private:
    void setupControls();

    QList<QPointer<TextItem>> mItems;
    SideBarContainerWidget* mContainer = nullptr;
    DefaultItemStyleWidget* mBoxStylePanel = nullptr;
};
