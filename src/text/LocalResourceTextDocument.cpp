#include "text/LocalResourceTextDocument.h"

#include <QDebug>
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
    if (resolved.scheme().compare(QLatin1String("qrc"), Qt::CaseInsensitive) == 0)
        return QTextDocument::loadResource(type, resolved);
    qDebug() << "LocalResourceTextDocument: resource not loaded:" << name.toString();
    return QVariant();
}
