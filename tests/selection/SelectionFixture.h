/*
 * Sets up a project with a sheet and a drawing view on it, and gives tests short ways to add
 * boxes, select them and reach their frames. Tests that need an exposed window in sheet mode call
 * show() first; the constructor alone already builds the model and the view. Set-up and add() lock
 * the undo stack, so the steps a test counts come from its own actions. Notifications are queued,
 * which is why add() and select() process events before they return.
 */
#pragma once

#include "model/page/ImageItem.h"
#include "model/page/Layer.h"
#include "model/page/Sheet.h"
#include "model/project/Project.h"
#include "view/actors/SelectionActor.h"
#include "view/actors/SelectionRect.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/items/ItemGraphics.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"
#include "view/scene/SheetOrbit.h"
#include "view/sheets/SheetGraphics.h"

#include <QApplication>
#include <QTest>
#include <QUndoStack>

#include <memory>

// One double page of 300 x 200 shown alone in a drawing view; boxes are added without undo steps.
struct SelectionFixture {
    std::unique_ptr<Project> project = std::make_unique<Project>();
    Sheet* sheet = new Sheet();
    std::unique_ptr<DrawingView> view;

    SelectionFixture()
    {
        project->setupCustomObservations();
        project->lockUndoStack();
        sheet->init(Sheet::DoublePage, QSizeF(300.0, 200.0), QRectF(3.0, 3.0, 294.0, 194.0));
        project->appendSheets({sheet});
        project->setCurrentSheet(sheet);
        project->unlockUndoStack();
        view = std::make_unique<DrawingView>(project.get());
    }

    ~SelectionFixture()
    {
        // The views go before the model they show.
        view.reset();
        ApplicationClipboard::instance()->setAnimationIsRunning(false);
    }

    bool show()
    {
        // The clipboard is one instance for the whole process, so its flag is cleared before
        // showing, after the mode change and on destruction.
        ApplicationClipboard::instance()->setAnimationIsRunning(false);
        view->resize(1100, 900);
        view->show();
        if (!QTest::qWaitForWindowExposed(view.get()))
            return false;
        scene()->setDisplayMode(DisplayModeSheet, true);
        ApplicationClipboard::instance()->setAnimationIsRunning(false);
        QApplication::processEvents();
        return true;
    }

    template <typename Box = ImageItem>
    Box* add(const QRectF& rect)
    {
        auto* box = new Box();
        box->init(rect.topLeft(), rect.size());
        project->lockUndoStack();
        sheet->currentLayer()->appendItem(box);
        project->unlockUndoStack();
        QApplication::processEvents();
        return box;
    }

    GraphicsScene* scene() const { return view->graphicsScene(); }
    QUndoStack* undo() const { return project->undoStack(); }
    QWidget* viewport() const { return view->viewport(); }

    ItemGraphics* viewOf(Item* item) const
    {
        QGraphicsItem* graphics = item->graphicsItem(scene());
        // Null when the box has no graphics in this scene or when they are not an ItemGraphics.
        return graphics ? qobject_cast<ItemGraphics*>(graphics->toGraphicsObject()) : nullptr;
    }

    SelectionActor* actor() const { return scene()->orbit(sheet)->selectionActor(); }

    // Selects exactly these boxes and lets the queued notifications arrive.
    void select(const QList<Item*>& items)
    {
        scene()->selectItems(items);
        QApplication::processEvents();
    }

    // Selects the box alone and answers its frame.
    SelectionRect* selectAlone(Item* item)
    {
        select({item});
        return actor()->itemFrame(viewOf(item));
    }

    QPoint onScreen(const QGraphicsItem* item, const QPointF& local = QPointF()) const
    {
        // Goes from item to scene to viewport pixels, rounded to whole ones, ready for mouse
        // events sent to viewport().
        return view->mapFromScene(item->mapToScene(local));
    }
};
