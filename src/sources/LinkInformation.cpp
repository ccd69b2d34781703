#include "sources/LinkInformation.h"

#include "app/Utilities.h"

QString LinkInformation::uniqueId() const
{
    const QString fallback = QStringLiteral("DEADBEEF");
    QString text = fallback;
    if (!highResUrl.isEmpty())
        text = highResUrl.toString();
    if (text == fallback && !alternateId.isEmpty())
        text = alternateId;
    if (text == fallback && !id.isEmpty())
        text = id;
    return md5hashForData(text.toUtf8());
}
