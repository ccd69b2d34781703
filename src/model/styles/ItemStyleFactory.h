#pragma once

#include <QList>
#include <QPair>
#include <QString>

class Item;
class ItemStyle;

// The default style of each item kind, and the styles the style chooser offers.
class ItemStyleFactory
{
public:
    // A style name createItemStyleForName understands, and its display name.
    using StyleEntry = QPair<QString, QString>;

    // A new, initialised style that no item owns yet; null for kinds without a style of their own.
    static ItemStyle* createDefaultStyle(Item* item);
    static QList<StyleEntry> availableStylesForItem(const QString& itemClassName);
    // One entry per group of border frames; built once, GUI thread.
    static QList<StyleEntry> borderImageStyles();
    // A new, initialised style for a chooser entry, or null when the name names no style.
    static ItemStyle* createItemStyleForName(const QString& name);
};
