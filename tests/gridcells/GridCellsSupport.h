#pragma once

// A project in a container of its own with photos registered in it (their MD5 is the image id)
// and local photo files for links, plus a grid in a view whose delegate makes the cells a test
// asks for. Cells are rendered alone into images to read their pixels.

#include "images/ImageManager.h"
#include "model/page/ImageItem.h"
#include "model/page/Layer.h"
#include "model/page/Sheet.h"
#include "model/persistence/DbFile.h"
#include "model/project/Project.h"
#include "widgets/toolkit/AutoScrollGraphicsView.h"
#include "widgets/toolkit/GridContainerGraphics.h"
#include "widgets/toolkit/GridDelegateItem.h"
#include "widgets/toolkit/GridGraphics.h"
#include "widgets/toolkit/GridGraphicsDelegate.h"

#include "TestSupport.h"

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTemporaryDir>
#include <QUrl>

#include <cstdlib>
#include <functional>
#include <memory>

class CellFactory : public GridGraphicsDelegate
{
public:
    std::function<GridDelegateItem *(int, GridGraphics *)> make;
    int count = 0;
    GridGraphics *grid = nullptr;

    int gridCount() const override { return count; }
    GridDelegateItem *gridCreateDelegateItemForIndex(int index, bool *) const override { return make(index, grid); }
};

struct CellsFixture {
    QTemporaryDir folder;
    std::unique_ptr<Project> project;
    Sheet *sheet = nullptr;
    CellFactory cells;
    AutoScrollGraphicsView view;
    QGraphicsScene scene;
    GridGraphics *grid = nullptr;

    CellsFixture()
    {
        auto *file = new DbFile();
        QString error;
        if (!file->create(DbFile::DocumentTypeProject, &error) || !file->copyOpen(folder.filePath("cells.project"), &error))
            qFatal("no container: %s", qPrintable(error));
        project = std::make_unique<Project>(file);
        project->setupCustomObservations();
        project->lockUndoStack();
        sheet = new Sheet();
        sheet->init(Sheet::DoublePage, QSizeF(600.0, 300.0), QRectF(3.0, 3.0, 594.0, 294.0));
        project->appendSheets({sheet});
        project->unlockUndoStack();
        view.setFrameShape(QFrame::NoFrame);
        view.setScene(&scene);
        view.resize(400, 300);
    }

    ~CellsFixture()
    {
        delete grid;
        project.reset();
    }

    ImageManager *images() const { return project->imageManager(); }

    QString storePhoto(const QByteArray &bytes) { return project->dbFile()->addImage(bytes, DbFile::ImageTypeImage, QString()); }

    QUrl writeFile(const QString &name, const QByteArray &bytes) const
    {
        QFile file(folder.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return QUrl::fromLocalFile(file.fileName());
    }

    // A box on the sheet that shows the photo under the id, so the project counts it as used.
    ImageItem *addBox(const QString &uniqueId, const QString &imageId = QString())
    {
        project->lockUndoStack();
        auto *box = new ImageItem();
        box->init(QPointF(10.0, 10.0), QSizeF(90.0, 60.0));
        sheet->currentLayer()->appendItem(box);
        if (!imageId.isEmpty())
            box->setImageHash(imageId);
        box->setImageUniqueId(uniqueId);
        project->unlockUndoStack();
        return box;
    }

    // Cells of the given side, one column, laid out in the view.
    void build(int count, int side, const std::function<GridDelegateItem *(int, GridGraphics *)> &make,
               bool bottomAligned = false)
    {
        cells.count = count;
        cells.make = make;
        grid = new GridGraphics(&view, &cells);
        cells.grid = grid;
        scene.addItem(grid);
        grid->setViewportInsets(QPointF(0, 0));
        grid->setPolicy(side, 1, 1, 1.0, side);
        if (bottomAligned)
            grid->setLook(grid->selectionColor(), grid->captionFont(), grid->selectedFillColor(), true);
        grid->refresh(false);
    }

    template <class Cell> Cell *cell(int index) const { return dynamic_cast<Cell *>(grid->gridItemForIndex(index)); }
};

const QColor kGround(30, 40, 160);

// The cell painted alone on a known ground.
inline QImage renderCell(GridDelegateItem *cell)
{
    const QRectF bounds = cell->boundingRect();
    QImage image(bounds.size().toSize(), QImage::Format_RGB32);
    image.fill(kGround);
    QPainter painter(&image);
    painter.translate(-bounds.topLeft());
    QStyleOptionGraphicsItem option;
    cell->paint(&painter, &option, nullptr);
    return image;
}

inline bool nearColour(const QColor &a, const QColor &b, int tolerance = 2)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
}

inline QByteArray encodedImage(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Valid PNG bytes whose image data is scrambled, so the header reads and the pixels do not.
inline QByteArray undecodablePng()
{
    QImage image(80, 60, QImage::Format_RGB32);
    image.fill(QColor(200, 20, 20));
    QByteArray bytes = encodedImage(image, "PNG");
    for (int i = int(bytes.indexOf("IDAT")) + 12; i < bytes.size() - 20; ++i)
        bytes[i] = char(bytes[i] ^ 0x5a);
    return bytes;
}
