#pragma once

#include "model/Storable.h"
#include "model/ThemePackChangeElement.h"

#include <QObject>
#include <QString>

// A named colour and picture variant of a theme pack: its change elements, in order.
class ThemePackPreset : public QObject, public Storable
{
    Q_OBJECT
    Q_PROPERTY(ThemePackChangeElementList elements READ elements WRITE setElements)
    Q_PROPERTY(QString identifier READ identifier WRITE setIdentifier)

public:
    explicit ThemePackPreset(QObject* parent = nullptr);
    ~ThemePackPreset() override;

    // The preset owns its elements.
    ThemePackChangeElementList elements() const { return mElements; }
    virtual void setElements(const ThemePackChangeElementList& elements);
    QString identifier() const { return mIdentifier; }
    virtual void setIdentifier(const QString& identifier) { mIdentifier = identifier; }

    void initFromNode(const QDomElement& element, Storable::SaveMode mode) override;
    void saveToNode(QDomElement& element, Storable::SaveMode mode) const override;

    // The first element whose value is the key.
    ThemePackChangeElement* elementForKey(const QString& key) const;
    // The first element whose template value is the key.
    ThemePackChangeElement* originalElementForKey(const QString& key) const;
    // Without a main preset, the element of the template value key; otherwise this preset's
    // element for the template value of the main preset's element whose value is the key.
    ThemePackChangeElement* elementForKey(ThemePackPreset* mainPreset, const QString& key) const;

private:
    ThemePackChangeElementList mElements;
    QString mIdentifier;
};
