#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class QByteArray;
class QColor;
class QObject;

// Everything that is saved as XML writes itself into an element named after its class and reads
// itself back from such an element. Model classes derive from it after their observer base.
class Storable
{
public:
    enum SaveMode : qint32 {
        SaveModeDocument = 0,
        SaveModeCopy = 1
    };

    Storable();
    virtual ~Storable();

    virtual QString className() const;
    virtual void init();
    virtual void initFromNode(const QDomElement& element, Storable::SaveMode mode) = 0;
    virtual void saveToNode(QDomElement& element, Storable::SaveMode mode) const = 0;
    virtual bool appendInitFromNodeChild(const QString& tagName, const QDomElement& element, Storable::SaveMode mode);
    virtual bool appendInitFromNodeStorableChild(Storable* child);

    void saveToData(QByteArray& data, Storable::SaveMode mode) const;
    bool initFromData(const QByteArray& data, Storable::SaveMode mode);

    void appendSaveToNode(QDomElement& parent, Storable::SaveMode mode) const;
    QDomElement createAndAppendElement(QDomElement& parent, const Storable* child) const;
    QDomElement createAndAppendElement(QDomElement& parent, const QString& name) const;

    static void saveRectFToElement(QDomElement& element, const QRectF& rect, const QString& name);
    static void savePointFToElement(QDomElement& element, const QPointF& point, const QString& name);
    static void saveSizeFToElement(QDomElement& element, const QSizeF& size, const QString& name);
    static void saveColorToElement(QDomElement& element, const QColor& color, const QString& name);

    static QRectF loadRectFFromElement(const QDomElement& element, const QString& name);
    static QPointF loadPointFFromElement(const QDomElement& element, const QString& name);
    static QSizeF loadSizeFFromElement(const QDomElement& element, const QString& name);
    static QColor loadColorFromElement(const QDomElement& element, const QString& name, const QColor& defaultColor);
    // False for a missing or empty text, "0" and "false" in any letter case; true otherwise.
    static bool loadBoolFromElement(const QDomElement& element, const QString& name);

    static void saveStringListToElement(QDomElement& element, const QList<QString>& list, const QString& name);
    static QList<QString> loadStringListFromElement(const QDomElement& element, const QString& name,
                                                    const QStringList& defaultList = QStringList());

    static QDomElement createElementFromMap(const QVariantMap& map, const QString& name);
    static QVariantMap createMapFromElement(const QDomElement& element);
    static QList<QDomElement> childElements(const QDomElement& element);
    static QDomElement createRootCopyElement(QDomDocument& document);

    // The text forms of single values, as the save and load routines above use them.
    static QString rectFToString(const QRectF& rect);
    static QString pointFToString(const QPointF& point);
    static QString sizeFToString(const QSizeF& size);
    static QString colorToString(const QColor& color);
    static QRectF rectFFromString(const QString& text);
    static QPointF pointFFromString(const QString& text);
    static QSizeF sizeFFromString(const QString& text);
    static QColor colorFromString(const QString& text);

    // The class factory: a new object of the class an element name gives, or null.
    static Storable* construct(const QString& className);

    // Copies an object through XML in copy mode; the copy belongs to the main thread and has no
    // parent. Null when the source's class cannot be built as a T.
    template <class T>
    static T* clone(const Storable* source)
    {
        if (!source)
            return nullptr;
        Storable* made = construct(source->className());
        T* copy = dynamic_cast<T*>(made);
        if (!copy) {
            delete made;
            return nullptr;
        }
        // Read first, then move: children built while reading live on this thread with their
        // parent, and moving the finished copy takes the whole tree to the main thread.
        copyThroughXml(source, made);
        moveToMainThread(made);
        return copy;
    }

    static QObject* asObject(Storable* storable);
    static const QObject* asObject(const Storable* storable);

private:
    static void moveToMainThread(Storable* storable);
    static void copyThroughXml(const Storable* source, Storable* target);
};
