#pragma once

#include "widgets/panels/PropertyWidget.h"

#include <QList>
#include <QPair>
#include <QString>

class QLabel;
class QWidget;
class SideBarContainerWidget;

// What the user has configured, as caption and value rows: category, product, format, the
// orientation of wall pictures, the price with the quantity-discount link, the page count and
// the chosen product attributes. Rebuilt from the project on every attribute and sheet-list
// change; each rebuild tells the cart the price text, which the tool bar's Order button shows.
class ProjectInformationWidget : public PropertyWidget
{
    Q_OBJECT

public:
    // (caption, value); the value "<<PRICE>>" marks the price row.
    using Rows = QList<QPair<QString, QString>>;

    explicit ProjectInformationWidget(SideBarContainerWidget* container = nullptr, QWidget* parent = nullptr);
    ~ProjectInformationWidget() override;

    void rowToMask(const DrawingProjectWidgetInfo& info) override;
    void renewLayout();

    // The project's price in the current currency; empty without a product.
    QString calculatedPrice() const;
    void addMainInfos(Rows& rows, bool& orientationShown) const;
    void addAttributes(Rows& rows, bool orientationShown) const;

protected:
    void setupConnections() override;

protected Q_SLOTS:
    void onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, const QVariant& oldValue,
                             const QVariant& newValue) override;

private:
    // The "(Discounts)" link, or null when the link list has no web address for the language.
    QWidget* createDiscountLabel();
    QLabel* styledAttribuesLabel(const QString& text);
};
