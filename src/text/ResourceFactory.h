#pragma once

#include "images/LockedCache.h"

#include <QImage>
#include <QList>
#include <QMap>
#include <QString>

class QDomElement;

// The catalogue of the decoration resources compiled into the program: border frames and
// backgrounds (nine-slice images with an index file), shape outlines, stencil masks and line
// types (one file each, found by scanning their folder). Loaded once, read without locks after.
class ResourceFactory
{
public:
    // A fixed underlying type: numbers outside the list (from callers or documents) stay well defined.
    enum Type : int {
        TypeBorder = 0,
        TypeBackground = 1,
        TypeShapePath = 2,
        TypeStencil = 3,
        TypeLineType = 4
    };

    // One resource: its id is its file name inside the type's folder, the text documents store.
    class Definition
    {
    public:
        Definition(Type type, const QString& groupId, const QString& id);

        QString fullFileName() const;
        // The "_thumb.jpg" beside the file, else the "_thumb.png" name.
        QString fullThumbFileName() const;
        // The decoded file, shared through the process-wide cache; null for outlines and for
        // files that do not decode. Thread-safe.
        QImage sourceImage() const;

        Type type;
        QString groupId;
        QString id;
    };

    struct Group {
        QString id;
        QString name;
        QList<const Definition*> definitions;
    };

    static ResourceFactory* instance();
    // Destroys the catalogue and empties both resource image caches; only while no other thread
    // uses the factory (at shutdown).
    static void cleanup();

    static QString resourcePath(Type type);

    QList<Group> groups(Type type) const;
    Group group(Type type, const QString& id) const;
    const Definition* definition(Type type, const QString& id) const;
    Group defaultGroup(Type type) const;

    // The group of a scanned file: the name before its first "_", else the whole name.
    static QString groupIdForFileName(const QString& fileName);

    using SourceImageCache = LockedCache<const Definition*, QImage>;
    static SourceImageCache& sourceImageCache();

private:
    friend class TestResources;

    explicit ResourceFactory(bool loadCatalogue);
    ~ResourceFactory();

    Group& ensureGroup(Type type, const QString& id);
    void loadStretchImageDefinitinons(Type type, const QString& xmlFile, bool check);
    void loadDefinitinons(Type type, bool check);

    QMap<Type, QList<Group>> mGroups;
};
