#pragma once

#include "model/persistence/Storable.h"

#include <QString>

// Second base of the sheets and items that can come from a theme pack: the id of the element of
// the pack they were made from.
class ThemePackElement : public Storable
{
public:
    ThemePackElement();
    ~ThemePackElement() override;

    QString themePackElementId() const { return mThemePackElementId; }
    void setThemePackElementId(const QString& id) { mThemePackElementId = id; }

    void init() override;
    void initFromNode(const QDomElement& element, Storable::SaveMode mode) override;
    void saveToNode(QDomElement& element, Storable::SaveMode mode) const override;

private:
    QString mThemePackElementId;
};
