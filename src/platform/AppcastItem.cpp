/*
 * Accepts an offer that has a valid file address and a non-empty checksum, logging what is missing
 * otherwise.
 */
#include "platform/AppcastItem.h"

#include <QDebug>

bool AppcastItem::isValid() const
{
    if (!fileUrl.isValid()) {
        qDebug() << "fileUrl is not valid!" << fileUrl;
        return false;
    }
    if (md5.isEmpty()) {
        qDebug() << "MD5 Checksum is not valid!" << md5;
        return false;
    }
    return true;
}
