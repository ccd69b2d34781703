#pragma once

#include <QObject>
#include <QString>

// Unpacks a downloaded archive beside itself on a thread of its own and reports once, on the
// GUI thread.
class Unarchiver : public QObject
{
    Q_OBJECT

public:
    explicit Unarchiver(const QString &path);

    QString archivePath() const { return mArchivePath; }
    virtual void start() = 0;
    void emitFinished(bool hasError);

    // The unpacker for the file's kind; null for a kind none reads.
    static Unarchiver *createUnarchiver(const QString &path);

Q_SIGNALS:
    void finished(Unarchiver *ua, bool hasError);

private:
    QString mArchivePath;
};
