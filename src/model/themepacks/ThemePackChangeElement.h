#pragma once

#include "model/persistence/Storable.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>

class ThemePackPreset;

// One value of a theme pack's template projects (a colour or an image id) paired with the value a
// preset uses instead.
class ThemePackChangeElement : public QObject, public Storable
{
    Q_OBJECT
    Q_PROPERTY(QString value READ value WRITE setValue)
    Q_PROPERTY(QString originalValue READ originalValue WRITE setOriginalValue)
    Q_PROPERTY(int index READ index WRITE setIndex)
    Q_PROPERTY(ThemePackChangeElementType type READ type WRITE setType)

public:
    // Of type int, so that a kind this program does not know is held as read and written back.
    enum ThemePackChangeElementType : int {
        ColorElement = 0,
        BackgroundElement = 1,
        StickerElement = 2
    };
    Q_ENUM(ThemePackChangeElementType)

    explicit ThemePackChangeElement(QObject* parent = nullptr);
    ~ThemePackChangeElement() override;

    QString value() const { return mValue; }
    virtual void setValue(const QString& value) { mValue = value; }
    QString originalValue() const { return mOriginalValue; }
    virtual void setOriginalValue(const QString& value) { mOriginalValue = value; }
    int index() const { return mIndex; }
    virtual void setIndex(int index) { mIndex = index; }
    ThemePackChangeElementType type() const { return mType; }
    virtual void setType(ThemePackChangeElementType type) { mType = type; }

    void init() override;
    void initFromNode(const QDomElement& element, Storable::SaveMode mode) override;
    void saveToNode(QDomElement& element, Storable::SaveMode mode) const override;

    // The colour of a colour element; invalid for the other kinds.
    QColor color() const;
    // Gives a colour element this colour as its value; the other kinds stay as they are.
    void setColor(const QColor& color);
    // A deep copy without parent.
    ThemePackChangeElement* clone() const;

    // Orders a preset's elements as their counterparts stand in the main preset of the pack open
    // in the editor; elements without counterpart, or with no pack open, come after the others.
    static bool elementSorter(const ThemePackChangeElement* first, const ThemePackChangeElement* second);
    // The same order against the given main preset.
    static bool elementSorterFor(const ThemePackPreset* mainPreset, const ThemePackChangeElement* first,
                                 const ThemePackChangeElement* second);

private:
    QString mValue;
    QString mOriginalValue;
    int mIndex = 0;
    ThemePackChangeElementType mType = ColorElement;
};

typedef QList<ThemePackChangeElement*> ThemePackChangeElementList;
