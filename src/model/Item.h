#pragma once

#include "model/PropertyObserver.h"
#include "model/ThemePackElement.h"
#include "view/scene/GraphicsProvider.h"

#include <QSizeF>

// Base of everything placed on a sheet.
class Item : public PropertyObserver, public ThemePackElement, public GraphicsProvider
{
    Q_OBJECT
    Q_PROPERTY(QSizeF size READ size WRITE setSize)

public:
    explicit Item(QObject* parent = nullptr);
    ~Item() override;

    void initFromNode(const QDomElement& element, Storable::SaveMode mode) override;
    void saveToNode(QDomElement& element, Storable::SaveMode mode) const override;

    // Width and height in millimetres; (-1, -1) until the item is given a size.
    virtual QSizeF size() const;
    virtual void setSize(const QSizeF& size);

private:
    QSizeF mSize = QSizeF(-1, -1);
};
