#pragma once

#include <QList>
#include <QString>

// Hands out placeholder ids for empty image boxes in rotation; each sheet owns one.
class EmptyImageHashProvider
{
public:
    EmptyImageHashProvider();
    explicit EmptyImageHashProvider(const QList<QString> &hashes);

    // The next id, wrapping after the last; empty when there are none.
    QString next();
    QList<QString> hashes() const { return mHashes; }

private:
    int mIndex = -1;
    QList<QString> mHashes;
};
