#pragma once

#include "model/catalogue/AttributeValue.h"
#include "model/page/InputValidatingTextItem.h"

// A text embossed into a material cover, on the front or on the spine. Its font is one of the
// embossing fonts the product offers, its colour the project's embossing colour; the product's
// embossing box gives its length limit and, when it has a size, its fixed place.
class EmbossingTextItem : public InputValidatingTextItem
{
    Q_OBJECT
    Q_PROPERTY(AttributeValue embossingFont READ embossingFont WRITE setEmbossingFont)
    Q_PROPERTY(bool isOnSpine READ isOnSpine WRITE setIsOnSpine)
    Q_PROPERTY(bool isStatic READ isStatic WRITE setIsStatic)

public:
    explicit EmbossingTextItem(QObject* parent = nullptr);
    ~EmbossingTextItem() override;

    virtual AttributeValue embossingFont() const { return mEmbossingFont; }
    virtual void setEmbossingFont(const AttributeValue& font);
    virtual bool isOnSpine() const { return mIsOnSpine; }
    virtual void setIsOnSpine(bool onSpine);
    // Plain assignment: no undo step, no announcement.
    virtual void setIsStatic(bool isStatic) { mIsStatic = isStatic; }
    bool isStatic() const { return mIsStatic; }

    // Takes the font without undo step or announcement and remembers its id.
    void setEmbossingFontNoUndo(const AttributeValue& font);
    QString embossingFontId() const { return mEmbossingFontId; }

    void setupCustomObservations() override;
    void init(const QPointF& pos, const QSizeF& size) override;
    void initFromNode(const QDomElement& element, Storable::SaveMode mode) override;
    void saveToNode(QDomElement& element, Storable::SaveMode mode) const override;
    bool isResizeAble() const override;
    void applySheetChanges(Sheet* sheet) override;
    bool canStartGeometryChange() const override;
    QTextCharFormat defaultTextCharFormat() const override;
    QGraphicsItem* createGraphicsItemForScene(GraphicsScene* scene) override;
    int maxTextLength() const override;
    QString validationRegularExpressionPattern() const override;

    // The allowed characters as one bracketed class, by application type.
    static QString validationPatternForApplicationType(int applicationType);

    // Moves the text onto the spine (vertically centred, in the spine text's place) or off it.
    void updateIsOnSpine(bool onSpine);
    // Takes the place of the material cover's spine text and the smallest font of the family.
    void updateIsOnSpineGeometry();
    // Whether the product offers a font of the same family in a smaller display size; out
    // receives the smallest one (the current font when there is none smaller).
    bool hasSmallestCurrentFont(AttributeValue* out) const;
    // Whether the two texts' laid-out rectangles overlap in the editor scene; an item that is
    // not shown there overlaps nothing.
    bool checkIfOverlapsOther(EmbossingTextItem* other) const;

private:
    void updateGeometryLock();

    AttributeValue mEmbossingFont;
    bool mIsOnSpine = false;
    bool mIsStatic = false;
    // The font's id as read, to find the font again among the product's values.
    QString mEmbossingFontId;
};
