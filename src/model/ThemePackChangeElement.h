#pragma once

#include "model/Storable.h"

#include <QObject>

// One element that changes with the preset of a theme pack.
class ThemePackChangeElement : public QObject, public Storable
{
    Q_OBJECT

public:
    explicit ThemePackChangeElement(QObject* parent = nullptr);
    ~ThemePackChangeElement() override;

    void initFromNode(const QDomElement& element, Storable::SaveMode mode) override;
    void saveToNode(QDomElement& element, Storable::SaveMode mode) const override;
};
