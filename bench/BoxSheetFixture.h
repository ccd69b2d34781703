#pragma once

// A sheet of 500 small, overlapping item views in a shown editor view, shared by the benchmarks
// that hit-test the editor scene.

#include "model/page/Item.h"
#include "model/page/Layer.h"
#include "model/page/Sheet.h"
#include "model/project/Project.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/items/ItemGraphics.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"
#include "view/sheets/SheetGraphics.h"

#include <QCoreApplication>

#include <cstdlib>
#include <memory>

namespace boxsheet {

constexpr int kBoxes = 500;

class BoxGraphics : public ItemGraphics
{
public:
    using ItemGraphics::ItemGraphics;
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}
};

class BoxItem : public Item
{
public:
    QGraphicsItem* createGraphicsItemForScene(GraphicsScene* scene) override
    {
        return new BoxGraphics(this, scene, nullptr);
    }
};

struct Fixture {
    std::unique_ptr<Project> project;
    Sheet* sheet = nullptr;
    DrawingView* view = nullptr;
    QPointF points[2];

    Fixture()
        : project(std::make_unique<Project>())
    {
        project->setupCustomObservations();
        project->lockUndoStack();
        sheet = new Sheet();
        sheet->init(Sheet::DoublePage, QSizeF(300.0, 200.0), QRectF(3.0, 3.0, 294.0, 194.0));
        project->appendSheets({sheet});
        project->setCurrentSheet(sheet);
        // 25 columns by 20 rows of boxes that overlap their neighbours a little.
        for (int i = 0; i < kBoxes; ++i) {
            auto* box = new BoxItem();
            box->init(QPointF(5.0 + (i % 25) * 11.5, 5.0 + (i / 25) * 9.5), QSizeF(14.0, 12.0));
            sheet->currentLayer()->appendItem(box);
        }
        project->unlockUndoStack();
        view = new DrawingView(project.get());
        ApplicationClipboard::instance()->setAnimationIsRunning(false);
        view->resize(1100, 900);
        view->show();
        QCoreApplication::processEvents();
        view->adjustGeometry(false);
        QCoreApplication::processEvents();
        const SheetGraphics* sheetView = view->graphicsScene()->currentSheetGraphics();
        if (!sheetView)
            std::abort();
        // Two points over overlapping boxes, taken in turn so that every query changes its answer.
        points[0] = sheetView->mapToScene(QPointF(17.0, 15.0));
        points[1] = sheetView->mapToScene(QPointF(151.0, 100.0));
    }
};

inline Fixture& fixture()
{
    // Never destroyed: its widgets must not outlive the application object, which goes first.
    static Fixture* f = new Fixture;
    return *f;
}

} // namespace boxsheet
