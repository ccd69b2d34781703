// Writes a small real container (one document with a backup, one image and its thumbnail) to the
// path given, with small pages so that the seed stays a few kilobytes.
#include "FuzzApplication.h"

#include "model/DbFile.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <cstdio>

namespace {

QByteArray pngOf(int width, int height, QRgb color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <seed file>\n", argv[0]);
        return 2;
    }
    startFuzzApplication(true);
    const QString target = QString::fromLocal8Bit(argv[1]);

    QString copied;
    {
        DbFile container;
        QString error;
        if (!container.create(DbFile::DocumentTypeProject, &error)) {
            std::fprintf(stderr, "create: %s\n", qPrintable(error));
            return 1;
        }
        const QString id = QStringLiteral("{0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0}");
        const QByteArray first("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Project save=\"1\"><Sheet/></Project>\n");
        const QByteArray second("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Project save=\"2\"><Sheet/><Sheet/></Project>\n");
        const QString image = container.addImage(pngOf(3, 2, 0xff336699), DbFile::ImageTypeImage, QString());
        if (!container.setDocumentData(id, DbFile::DocumentTypeProject, first)
            || !container.setDocumentData(id, DbFile::DocumentTypeProject, second) || image.isEmpty()
            || container.setThumbnail(pngOf(1, 1, 0xff000000), id).isEmpty()) {
            std::fprintf(stderr, "could not fill the container\n");
            return 1;
        }
        copied = container.filePath();
        container.close();
        QFile::remove(target);
        if (!QFile::copy(copied, target))
            return 1;
        QFile::remove(copied);
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("seed"));
        db.setDatabaseName(target);
        if (!db.open())
            return 1;
        QSqlQuery query(db);
        if (!query.exec(QStringLiteral("PRAGMA page_size = 512")) || !query.exec(QStringLiteral("VACUUM")))
            return 1;
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("seed"));
    std::printf("%s: %lld bytes\n", argv[1], static_cast<long long>(QFile(target).size()));
    return 0;
}
