#pragma once

#include "model/page/Item.h"

#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>

class DefaultTextItemStyle;
class GraphicsScene;
class QTextDocument;
class TextItemContent;
class TextItemGraphics;

// A text box: rich text as an HTML string, laid out in the box's content rectangle in the look
// of its text style. The type number tells what the box holds and picks its placeholder.
class TextItem : public Item
{
    Q_OBJECT
    Q_PROPERTY(QString htmlString READ htmlString WRITE setHtmlString)
    Q_PROPERTY(int typeNumber READ typeNumber WRITE setTypeNumber)

public:
    explicit TextItem(QObject* parent = nullptr);
    ~TextItem() override;

    virtual QString htmlString() const { return mHtmlString; }
    virtual int typeNumber() const { return mTypeNumber; }
    virtual void setTypeNumber(int type);
    // Written by the editor's view after laying the text out; no undo, no announcement.
    virtual void setHasTextOverFlow(bool overflow) { mHasTextOverFlow = overflow; }
    bool hasTextOverFlow() const { return mHasTextOverFlow; }
    virtual bool hasDefaultText(QTextDocument* document) const;
    virtual QTextCharFormat defaultTextCharFormat() const;
    // The margin the editor keeps around the text inside its document.
    virtual double documentMargin() const;
    bool appendInitFromNodeChild(const QString& tagName, const QDomElement& element,
                                 Storable::SaveMode mode) override;
    virtual bool showDefaultTextOverlay(GraphicsScene* scene) const;
    QGraphicsItem* createGraphicsItemForScene(GraphicsScene* scene) override;

    void init(const QPointF& pos, const QSizeF& size) override;
    void initFromNode(const QDomElement& element, Storable::SaveMode mode) override;
    void saveToNode(QDomElement& element, Storable::SaveMode mode) const override;
    void updateProjectDesignStyle(ProjectDesignStyle* style) override;
    void setItemStyle(ItemStyle* style) override;
    bool hasContent() const override;
    QString emptyIndicatorPixmapName() const override;
    bool canSwitchToEditMode() const override;
    bool canSwitchToZoomMode() const override;
    bool shouldDrawEmptyIndication() const override;
    bool isResizeAble() const override;
    void clearContents() override;
    void applySheetChanges(Sheet* sheet) override;
    bool canStartGeometryChange() const override;

    DefaultTextItemStyle* textItemStyle() const;
    // The plain text of the given document, or of the box's own text without one.
    QString plainText(QTextDocument* document = nullptr) const;
    QTextBlockFormat defaultTextBlockFormat() const;
    QString defaultText() const;
    // Where the text is laid out: the box less its border, picture margins and inner margins.
    QRectF contentRect() const;
    TextItemGraphics* drawingSceneTextItemGraphics(GraphicsScene* scene);
    int savedTextStyleIndex(GraphicsScene* scene);
    void setSavedTextStyleIndex(int index);
    // Takes the text of another box in this box's look.
    void registerContent(const TextItemContent& content);

public Q_SLOTS:
    virtual void setHtmlString(const QString& html);
    // Rewrites the text without an undo step; observers are still told.
    virtual void setHtmlStringNoUndo(const QString& html);

private:
    // The stored text as a document that loads nothing from outside the application.
    QTextDocument* createDocument(QObject* parent) const;

    QString mHtmlString;
    int mTypeNumber = -1;
    bool mHasTextOverFlow = false;
};
