#pragma once

// A project of one sheet holding the given items, shown in a workspace of the main window with
// every item's view selected, as the panels of the Details column see a large selection.

#include "controller/DocumentManager.h"
#include "model/page/Item.h"
#include "model/page/Layer.h"
#include "model/page/Sheet.h"
#include "model/project/Project.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/scene/GraphicsScene.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/workspace/DrawingProjectWidget.h"

#include <QGraphicsItem>

#include <cstdlib>
#include <memory>

struct SelectedItemsFixture {
    std::unique_ptr<Project> project = std::make_unique<Project>();
    DrawingProjectWidget* widget = nullptr;

    // `fill` puts the items on the sheet while changes are not recorded.
    template <typename Fill>
    explicit SelectedItemsFixture(Fill fill)
    {
        project->setupUndoStack();
        project->setupCustomObservations();
        project->lockUndoStack();
        auto* sheet = new Sheet();
        sheet->init(Sheet::DoublePage, QSizeF(432.0, 303.0), QRectF(3.0, 3.0, 426.0, 297.0));
        project->appendSheets({sheet});
        project->setCurrentSheet(sheet);
        const QList<Item*> items = fill(sheet->currentLayer());
        project->unlockUndoStack();
        DocumentManager* manager = DocumentManager::instance();
        widget = new DrawingProjectWidget(project.get(), manager->mainWindow());
        ApplicationClipboard::instance()->setAnimationIsRunning(false);
        manager->setActiveProject(project.get());
        GraphicsScene* scene = widget->graphicsScene();
        scene->setDisplayMode(DisplayModeSheet, true);
        for (Item* item : items) {
            QGraphicsItem* view = item->graphicsItem(scene);
            if (!view)
                std::abort();
            if (!view->scene())
                scene->addItem(view);
            view->setSelected(true);
        }
    }
};
