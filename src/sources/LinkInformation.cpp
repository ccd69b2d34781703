/*
 * Hashes one text picked from a link's fields into its identifier, so links lacking all three
 * sources share the same one.
 */
#include "sources/LinkInformation.h"

#include "app/Utilities.h"

QString LinkInformation::uniqueId() const
{
    const QString fallback = QStringLiteral("DEADBEEF");
    QString text = fallback;
    if (!highRes.isEmpty())
        text = highRes.toString();
    if (text == fallback && !alternateId.isEmpty())
        text = alternateId;
    if (text == fallback && !id.isEmpty())
        text = id;
    return md5hashForData(text.toUtf8());
}
