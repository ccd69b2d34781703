#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class GraphicsScene;
class Item;
class ItemGraphics;
class ItemStyle;
class Sheet;

// What is selected in the editor scene, read afresh on every refresh(). A value that owns
// nothing: entries whose objects died since the refresh are skipped by every accessor.
struct SelectionInfo {
    enum SelectionFlag : unsigned {
        ProjectSelected = 0x1,
        SheetsSelected = 0x2,
        ItemsSelected = 0x4,
        SingleSelection = 0x8,
        MultiSelection = 0x10,
        SameClass = 0x20,
        SameStyleClass = 0x40,
        SingleSheet = 0x80,
        CanAddSheets = 0x100,
        CanRemoveSheets = 0x200,
        CanMoveSheets = 0x400,
        FixedSheetOrder = 0x800,
        SheetAcceptsItems = 0x1000,
        MaterialCoverShown = 0x2000,
        HasImageItems = 0x4000,
        OnlyImageOrStickerItems = 0x8000,
        HasTextItems = 0x10000,
        HasLineItems = 0x20000,
        HasStickerItems = 0x40000,
        HasItemGroups = 0x80000,
        HasEmbossingItems = 0x100000,
        HasReferenceLines = 0x200000,
        SingleItemHasContent = 0x400000,
        SingleImageItem = 0x800000,
        SingleTextItem = 0x1000000,
        ImageWithContent = 0x2000000,
        ImageOrStickerWithContent = 0x4000000
    };

    explicit SelectionInfo(GraphicsScene* scene = nullptr);

    void clear();
    void refresh();

    Item* singleSelectItem() const;
    Sheet* singleSelectSheet() const;
    Item* firstSelectedItem(const QString& className = QString()) const;
    QList<Item*> selectedItems() const { return objectsOfType<Item>(QString()); }
    QList<ItemStyle*> itemStyles() const;

    // Live selected objects that cast to T and, with a class name, are of exactly that class.
    // Over ItemGraphics the views are walked instead of the model objects.
    template <typename T>
    QList<T*> objectsOfType(const QString& className = QString()) const
    {
        QList<T*> found;
        for (const QPointer<QObject>& object : entriesFor(static_cast<T*>(nullptr))) {
            T* cast = qobject_cast<T*>(object.data());
            if (cast && (className.isEmpty() || className == QLatin1String(object->metaObject()->className())))
                found.append(cast);
        }
        return found;
    }
    template <typename T>
    QList<T*> selectedItemsOfType() const
    {
        return objectsOfType<T>(QLatin1String(T::staticMetaObject.className()));
    }

    unsigned flags = 0;
    QPointer<GraphicsScene> scene;
    QList<QPointer<QObject>> objects;
    QList<QPointer<QObject>> views;

private:
    const QList<QPointer<QObject>>& entriesFor(const void*) const { return objects; }
    const QList<QPointer<QObject>>& entriesFor(const ItemGraphics*) const { return views; }
};
