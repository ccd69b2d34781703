/*
 * Answers the document's resource requests from compiled-in "qrc:" files and gives an invalid
 * QVariant for other schemes and for files that do not open.
 */
#include "text/LocalResourceTextDocument.h"

#include <QDebug>
#include <QFile>
#include <QImage>
#include <QUrl>

LocalResourceTextDocument::LocalResourceTextDocument(QObject* parent)
    : QTextDocument(parent)
{
}

LocalResourceTextDocument::~LocalResourceTextDocument() = default;

QVariant LocalResourceTextDocument::loadResource(int type, const QUrl& name)
{
    // Resolve against the base first: a relative name must not reach a file through it.
    const QUrl resolved = baseUrl().isEmpty() ? name : baseUrl().resolved(name);
    if (resolved.scheme().compare(QLatin1String("qrc"), Qt::CaseInsensitive) == 0) {
        // QFile wants the ":/" form: "qrc:/images/a.png" has the path "/images/a.png" and opens as
        // ":/images/a.png". The host part of the address is ignored.
        QFile file(QLatin1Char(':') + resolved.path());
        if (!file.open(QIODevice::ReadOnly))
            return QVariant();
        const QByteArray bytes = file.readAll();
        if (type == QTextDocument::ImageResource)
            return QImage::fromData(bytes);
        if (type == QTextDocument::StyleSheetResource)
            return QString::fromUtf8(bytes);
        return bytes;
    }
    qDebug() << "LocalResourceTextDocument: resource not loaded:" << name.toString();
    return QVariant();
}
