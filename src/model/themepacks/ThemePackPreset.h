#pragma once

#include "model/persistence/Storable.h"
#include "model/themepacks/ThemePackChangeElement.h"

#include <QColor>
#include <QObject>
#include <QString>

// A named colour and picture variant of a theme pack: its change elements, in order.
class ThemePackPreset : public QObject, public Storable
{
    Q_OBJECT
    Q_PROPERTY(ThemePackChangeElementList elements READ elements WRITE setElements)
    Q_PROPERTY(QString descriptionEN READ descriptionEN WRITE setDescriptionEN)
    Q_PROPERTY(QString descriptionDE READ descriptionDE WRITE setDescriptionDE)
    Q_PROPERTY(QString descriptionFR READ descriptionFR WRITE setDescriptionFR)
    Q_PROPERTY(bool isMainPreset READ isMainPreset WRITE setIsMainPreset)
    Q_PROPERTY(QString identifier READ identifier WRITE setIdentifier)

public:
    explicit ThemePackPreset(QObject* parent = nullptr);
    ~ThemePackPreset() override;

    // The preset owns its elements; those left out of a new list are deleted.
    ThemePackChangeElementList elements() const { return mElements; }
    virtual void setElements(const ThemePackChangeElementList& elements);
    QString descriptionEN() const { return mDescriptionEN; }
    virtual void setDescriptionEN(const QString& text) { mDescriptionEN = text; }
    QString descriptionDE() const { return mDescriptionDE; }
    virtual void setDescriptionDE(const QString& text) { mDescriptionDE = text; }
    QString descriptionFR() const { return mDescriptionFR; }
    virtual void setDescriptionFR(const QString& text) { mDescriptionFR = text; }
    bool isMainPreset() const { return mIsMainPreset; }
    virtual void setIsMainPreset(bool isMain) { mIsMainPreset = isMain; }
    QString identifier() const { return mIdentifier; }
    virtual void setIdentifier(const QString& identifier) { mIdentifier = identifier; }

    void init() override;
    void initFromNode(const QDomElement& element, Storable::SaveMode mode) override;
    void saveToNode(QDomElement& element, Storable::SaveMode mode) const override;

    // A deep copy, elements included, without parent.
    ThemePackPreset* clone() const;

    // Whether a colour element has this colour's red, green and blue (alpha is not compared).
    bool containsColor(const QColor& color) const;
    // Whether a background or sticker element holds this image id.
    bool containsImage(const QString& imageId) const;
    // Append an element for a colour or image not yet in the preset; transparent and empty are
    // never added.
    void addColor(const QColor& color);
    void addBackground(const QString& imageId);
    void addSticker(const QString& imageId);

    // The first element whose value is the key.
    ThemePackChangeElement* elementForKey(const QString& key) const;
    // The first element whose template value is the key.
    ThemePackChangeElement* originalElementForKey(const QString& key) const;
    // Without a main preset, the element of the template value key; otherwise this preset's
    // element for the template value of the main preset's element whose value is the key.
    ThemePackChangeElement* elementForKey(ThemePackPreset* mainPreset, const QString& key) const;

private:
    void addImage(const QString& imageId, ThemePackChangeElement::ThemePackChangeElementType type);
    void appendElement(const QString& value, ThemePackChangeElement::ThemePackChangeElementType type);

    ThemePackChangeElementList mElements;
    QString mDescriptionEN;
    QString mDescriptionDE;
    QString mDescriptionFR;
    bool mIsMainPreset = false;
    QString mIdentifier;
};
