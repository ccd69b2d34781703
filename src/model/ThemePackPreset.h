#pragma once

#include "model/Storable.h"

#include <QObject>

// A preset of a theme pack.
class ThemePackPreset : public QObject, public Storable
{
    Q_OBJECT

public:
    explicit ThemePackPreset(QObject* parent = nullptr);
    ~ThemePackPreset() override;

    void initFromNode(const QDomElement& element, Storable::SaveMode mode) override;
    void saveToNode(QDomElement& element, Storable::SaveMode mode) const override;
};
