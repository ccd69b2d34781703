#pragma once

// A shown workspace with image and text boxes and the box style panel bound to it.

#include "edit/StyleClipboardSupport.h"
#include "edit/DrawingProjectWidgetInfo.h"
#include "model/catalogue/AttributeName.h"
#include "model/catalogue/AttributeValue.h"
#include "widgets/panels/DefaultItemStyleWidget.h"

namespace boxstyle {

struct PanelWorkspace : stylesupport::StyleWorkspace {
    std::unique_ptr<DefaultItemStyleWidget> panel;

    explicit PanelWorkspace(bool textMode = false)
    {
        panel = std::make_unique<DefaultItemStyleWidget>(nullptr, textMode);
        panel->init(info());
    }
    ~PanelWorkspace() { panel.reset(); }

    DrawingProjectWidgetInfo info() const
    {
        DrawingProjectWidgetInfo fresh;
        fresh.widget = widget.get();
        fresh.refresh();
        return fresh;
    }
    // Selects the boxes and lets the panel take the selection, as the side bar does.
    void choose(const QList<Item*>& items)
    {
        select(items);
        panel->rowToMask(info());
    }
    ImageItem* image(const QSizeF& size = QSizeF(80.0, 60.0))
    {
        auto* item = add<ImageItem>(0, QPointF(20.0 + 90.0 * mImages++, 20.0));
        if (size != QSizeF(80.0, 60.0))
            quietly([&] { item->setSize(size); });
        return item;
    }
    static DefaultItemStyle* styleOf(Item* item) { return qobject_cast<DefaultItemStyle*>(item->itemStyle()); }
    void setEnhancement(bool on, bool quiet = true)
    {
        AttributeValue value(AttributeName::ServerImageEnhancement);
        value.insert(AttributeValue::kIdKey, on ? QString::fromLatin1(AttributeValue::kServerImageEnhancementTrueKey)
                                                : QStringLiteral("serverImageEnhancement-false"));
        if (quiet)
            quietly([&] { project->setAttribute(AttributeName::ServerImageEnhancement, value); });
        else
            project->setAttribute(AttributeName::ServerImageEnhancement, value);
    }
    // The undo texts pushed since the mark.
    QStringList stepsSince(int mark) const
    {
        QStringList texts;
        for (int i = mark; i < undo()->count(); ++i)
            texts << undo()->text(i);
        return texts;
    }

private:
    int mImages = 0;
};

} // namespace boxstyle
