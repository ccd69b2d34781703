/*
 * Pairs a project workspace with one property panel and hands that panel its selection directly,
 * without going through the scene. A fixture's constructor binds the panel to an empty selection;
 * items are then added inside quietly(), and choose() passes a fresh info object to rowToMask(),
 * from which the panel takes the items to edit. Results are read back as catalogue id strings, so
 * the tests compare frames, fonts and colours by id.
 */
#pragma once

// Workspaces for the frame and embossing panels: framed image boxes in a book, embossed texts
// on the material cover of a book whose product offers two font families in two sizes.

#include "edit/StyleClipboardSupport.h"
#include "model/catalogue/AttributeName.h"
#include "model/catalogue/AttributeValue.h"
#include "model/page/EmbossingTextItem.h"
#include "model/page/MaterialCoverSheet.h"
#include "model/styles/BorderImageItemStyle.h"
#include "model/styles/DefaultTextItemStyle.h"
#include "text/ResourceFactory.h"
#include "widgets/panels/BorderImagePropertyWidget.h"
#include "widgets/panels/EmbossingPropertyWidget.h"

#include <QComboBox>
#include <functional>

namespace panelsupport {

// The selection keeps the order of the list, and the tests count on that, since the first suitable
// item decides what a panel shows. An empty list gives an info with widget and project alone. The
// widget is dereferenced, so it must not be null.
inline DrawingProjectWidgetInfo infoFor(DrawingProjectWidget* widget, const QList<QObject*>& selected)
{
    DrawingProjectWidgetInfo info;
    info.widget = widget;
    info.project = widget->project();
    for (QObject* object : selected)
        info.selection.objects << object;
    return info;
}

// The mark is an undo->count() taken earlier: with mark 3 and count 4 the result is the text at
// index 3. Steps that were undone still count, because QUndoStack keeps them until the next push.
inline QStringList stepsSince(QUndoStack* undo, int mark)
{
    QStringList texts;
    for (int i = mark; i < undo->count(); ++i)
        texts << undo->text(i);
    return texts;
}

// The ids of a frame group, in catalogue order.
inline QStringList frameIds(const ResourceFactory::Group& group)
{
    QStringList ids;
    for (const ResourceFactory::Definition* definition : group.definitions)
        ids << definition->id;
    return ids;
}

// The index must be within the catalogue's border groups, as at() does not accept one outside the
// list.
inline ResourceFactory::Group frameGroup(int index)
{
    return ResourceFactory::instance()->groups(ResourceFactory::TypeBorder).at(index);
}

// Image boxes of a book, each framed, and the frame panel bound to the workspace.
struct FrameWorkspace : stylesupport::StyleWorkspace {
    std::unique_ptr<BorderImagePropertyWidget> panel = std::make_unique<BorderImagePropertyWidget>();

    FrameWorkspace() { panel->init(infoFor(widget.get(), {})); }
    // The panel has to go before the widget and project it was bound to; those belong to the base
    // class, which is destroyed afterwards.
    ~FrameWorkspace() { panel.reset(); }

    // Boxes stand in a row 90 apart, at x 20, 110, 200 and so on. The id goes to the style
    // unchecked, so a test can also frame a box with an id that the catalogue lacks.
    ImageItem* framed(const QString& borderId)
    {
        auto* box = add<ImageItem>(0, QPointF(20.0 + 90.0 * mBoxes++, 20.0));
        quietly([&] {
            auto* style = new BorderImageItemStyle();
            style->init(borderId);
            box->setItemStyle(style);
        });
        return box;
    }
    // Gives an empty string when the box has no style or one that is not a border style.
    static QString frameOf(Item* box)
    {
        auto* style = qobject_cast<BorderImageItemStyle*>(box->itemStyle());
        return style ? style->borderId() : QString();
    }
    void choose(const QList<QObject*>& boxes) { panel->rowToMask(infoFor(widget.get(), boxes)); }

private:
    int mBoxes = 0;
};

// Display sizes 16 and 20 of two families, and materials allowing some of four colours.
inline std::unique_ptr<Product> embossingProduct()
{
    // The materials name their colours in another order than the embossingColor elements, which
    // lets a test tell the two orders apart. Arial and Times come in sizes 16 and 20, while Script
    // has size 24 alone and so no second size to switch to.
    QDomDocument document;
    document.setContent(QStringLiteral(
        "<product id=\"emb-book\" type=\"materialcoverbook\" productgroup=\"book\" sort=\"5\" marketingType=\"books\">"
        "<sheets><sheet type=\"cover\"><dimensions><width>432</width><height>303</height><cropbox><top>3</top>"
        "<left>3</left><width>426</width><height>297</height></cropbox></dimensions>"
        "<cover><basespinewidth>6</basespinewidth></cover></sheet></sheets><attributes>"
        "<coverMaterial id=\"linen-grey\" embossingColors=\"gold;silver\" default=\"1\"/>"
        "<coverMaterial id=\"leather-black\" embossingColors=\"silver;gold;blind\"/>"
        "<coverMaterial id=\"cork\" embossingColors=\"copper\"/>"
        "<coverMaterial id=\"../x\" embossingColors=\"gold\"/>"
        "<embossingFont id=\"A16\" fontFamily=\"Arial\" pointSize=\"16\" pointSizeDisplay=\"16\"/>"
        "<embossingFont id=\"A20\" fontFamily=\"Arial\" pointSize=\"20\" pointSizeDisplay=\"20\"/>"
        "<embossingFont id=\"T16\" fontFamily=\"Times\" pointSize=\"16\" pointSizeDisplay=\"16\"/>"
        "<embossingFont id=\"T20\" fontFamily=\"Times\" pointSize=\"20\" pointSizeDisplay=\"20\"/>"
        "<embossingFont id=\"S24\" fontFamily=\"Script\" pointSize=\"24\" pointSizeDisplay=\"24\"/>"
        "<embossingColor id=\"gold\" color=\"#C9A23F\" default=\"1\"/>"
        "<embossingColor id=\"silver\" color=\"#C0C0C0\"/>"
        "<embossingColor id=\"blind\" color=\"#00000000\"/>"
        "<embossingColor id=\"copper\" color=\"#B87333\"/>"
        "</attributes></product>"));
    return std::make_unique<Product>(document.firstChildElement(), QStringLiteral("emb-book"));
}

// Returns the first value with this id. A mistyped id ends the program through qFatal(), so a test
// never goes on with an empty value.
inline AttributeValue productValue(const Product* product, const char* kind, const QString& id)
{
    for (const AttributeValue& value : product->attributeValues(kind)) {
        if (value.text(AttributeValue::kIdKey) == id)
            return value;
    }
    qFatal("no catalogue value %s", qPrintable(id));
    return AttributeValue();
}

// A material cover added to a project in a container file, shown in a workspace, with the
// embossing panel bound.
struct EmbossingWorkspace : stylesupport::StyleWorkspace {
    // Set by the constructor and handed to the project's sheets; this pointer is not deleted here.
    MaterialCoverSheet* cover = nullptr;
    std::unique_ptr<EmbossingPropertyWidget> panel;

    // The attributes are set before the cover is made and the panel is bound, so both start on a
    // project that already has material, colour and font. The project font is T20 whatever the
    // arguments are.
    explicit EmbossingWorkspace(const QString& material = QStringLiteral("linen-grey"),
                                const QString& color = QStringLiteral("gold"))
        : StyleWorkspace(embossingProduct())
    {
        quietly([&] {
            project->setAttribute(AttributeName::CoverMaterial, value(AttributeName::CoverMaterial, material));
            project->setAttribute(AttributeName::EmbossingColor, value(AttributeName::EmbossingColor, color));
            project->setAttribute(AttributeName::EmbossingFont, value(AttributeName::EmbossingFont, QStringLiteral("T20")));
            cover = new MaterialCoverSheet();
            // The same measures as in the product: 432 x 303 with a margin of 3 on each side
            // leaves 426 x 297, and the spine is 6 wide.
            cover->init(QSizeF(432.0, 303.0), QRectF(3.0, 3.0, 426.0, 297.0), 6.0);
            project->appendSheets({cover});
            project->setCurrentSheet(cover);
        });
        panel = std::make_unique<EmbossingPropertyWidget>();
        panel->init(infoFor(widget.get(), {}));
    }
    ~EmbossingWorkspace() { panel.reset(); }

    AttributeValue value(const char* kind, const QString& id) const { return productValue(product.get(), kind, id); }

    // Texts are stacked 40 apart from y 40 on; at a height of 30 that leaves a gap of 10. The font
    // is set without an undo step and the rest runs inside quietly(), so the history stays empty
    // for the tests that count steps.
    EmbossingTextItem* text(const QString& fontId, bool onSpine = false)
    {
        auto* item = new EmbossingTextItem();
        item->init(QPointF(240.0, 40.0 + 40.0 * mTexts++), QSizeF(120.0, 30.0));
        item->setEmbossingFontNoUndo(value(AttributeName::EmbossingFont, fontId));
        quietly([&] {
            cover->currentLayer()->appendItem(item);
            if (onSpine)
                item->setIsOnSpine(true);
        });
        return item;
    }
    void choose(const QList<QObject*>& texts) { panel->rowToMask(infoFor(widget.get(), texts)); }

    // The ids carried by a combo box's entries; an entry without value reads as "".
    static QStringList entryIds(QComboBox* box)
    {
        QStringList ids;
        for (int i = 0; i < box->count(); ++i)
            ids << box->itemData(i).value<AttributeValue>().text(AttributeValue::kIdKey);
        return ids;
    }
    // Without a current entry the data is an invalid QVariant, which turns into a default value
    // and reads as "", just like the empty entry.
    static QString currentId(QComboBox* box)
    {
        return box->currentData().value<AttributeValue>().text(AttributeValue::kIdKey);
    }
    static QString fontOf(EmbossingTextItem* text) { return text->embossingFont().text(AttributeValue::kIdKey); }
    // The project's own value, which can differ from that of a text: fontOf() reads the text, this
    // reads the project.
    QString projectAttribute(const char* kind) const { return project->attribute(kind).text(AttributeValue::kIdKey); }

private:
    int mTexts = 0;
};

} // namespace panelsupport
