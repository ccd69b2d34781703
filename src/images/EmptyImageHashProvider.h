#pragma once

#include <QList>
#include <QString>

// Hands out the placeholder image ids of empty image boxes in rotation; each sheet owns one.
class EmptyImageHashProvider
{
public:
    EmptyImageHashProvider();
    explicit EmptyImageHashProvider(const QList<QString>& hashes);

    // The next id in rotation, the first one first; empty when there are no placeholders.
    QString next();

private:
    int mIndex = -1;
    QList<QString> mHashes;
};
