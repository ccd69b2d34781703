#include "ProductImageGenerator.h"

#include "model/catalogue/Product.h"
#include "model/catalogue/ProductGroup.h"
#include "model/catalogue/ProductManager.h"
#include "model/page/Sheet.h"
#include "model/project/Project.h"
#include "model/themepacks/ThemePack.h"
#include "view/scene/PaintContextType.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QSaveFile>
#include <QtConcurrent/QtConcurrentMap>

#include <atomic>

namespace {

struct Job {
    QImage picture;
    QStringList paths;
};

} // namespace

ProductImageGenerator::ProductImageGenerator(ThemePack* masterPack, const QString& folder, int width)
    : mPack(masterPack)
    , mFolder(folder)
    , mWidth(width)
{
}

QStringList ProductImageGenerator::groupFolders(const QString& folder, const QString& groupKey)
{
    // The data layer lists the folder named by the key as it is, the page loads from the key in
    // lower case; on a file system that tells case apart these are two folders.
    QStringList folders{QDir(folder).filePath(groupKey)};
    if (groupKey.toLower() != groupKey)
        folders.append(QDir(folder).filePath(groupKey.toLower()));
    return folders;
}

QImage ProductImageGenerator::render(Product* product) const
{
    const QList<Project*> projects = mPack->projectsForProduct(product);
    if (projects.isEmpty() || projects.first()->sheets().isEmpty())
        return QImage();
    Sheet* sheet = projects.first()->sheets().first();
    // Bounded by the width; the height follows the sheet. The grid look shows the empty photo
    // frames a template holds, without the editor's marks for what is not printed.
    const QImage drawn = sheet->createThumbnail(QSizeF(mWidth, mWidth * 20.0), PaintContextGrid);
    if (drawn.isNull())
        return QImage();
    // A picture without transparency, so it can be stored small.
    QImage picture(drawn.size(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.drawImage(0, 0, drawn);
    painter.end();
    return picture;
}

bool ProductImageGenerator::run(QString* error)
{
    // Pictures of an earlier run go first: a product taken out keeps none.
    QDir(mFolder).removeRecursively();
    if (!QDir().mkpath(mFolder)) {
        *error = QStringLiteral("cannot create %1").arg(mFolder);
        return false;
    }

    // Drawing uses the catalogue and the pack, so it stays on this thread; the encoding and
    // writing run on all cores.
    QList<Job> jobs;
    for (ProductGroup* group : ProductManager::instance()->productGroups()) {
        const QStringList groupPaths = groupFolders(mFolder, group->key());
        bool groupDone = false;
        for (Product* product : group->products()) {
            if (product->productDisabled())
                continue;
            const QImage picture = render(product);
            if (picture.isNull()) {
                *error = QStringLiteral("no picture for the product \"%1\"").arg(product->productId());
                QDir(mFolder).removeRecursively();
                return false;
            }
            const QString id = product->productId().toLower();
            Job job{picture, {}};
            for (const QString& groupPath : groupPaths)
                job.paths.append(QDir(groupPath).filePath(id + QLatin1Char('/') + id + QStringLiteral(".jpg")));
            if (!groupDone) {
                for (const QString& groupPath : groupPaths)
                    job.paths.append(QDir(groupPath).filePath(group->key().toLower() + QStringLiteral(".jpg")));
                groupDone = true;
            }
            jobs.append(job);
        }
    }

    std::atomic<bool> failed{false};
    QtConcurrent::blockingMap(jobs, [&failed](const Job& job) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        if (!buffer.open(QIODevice::WriteOnly) || !job.picture.save(&buffer, "JPG", 85))
            bytes.clear();
        for (const QString& path : job.paths) {
            QSaveFile file(path);
            if (bytes.isEmpty() || !QDir().mkpath(QFileInfo(path).path()) || !file.open(QIODevice::WriteOnly)
                || file.write(bytes) != bytes.size() || !file.commit())
                failed = true;
        }
    });
    if (failed) {
        *error = QStringLiteral("cannot write the pictures into %1").arg(mFolder);
        QDir(mFolder).removeRecursively();
        return false;
    }
    return true;
}
