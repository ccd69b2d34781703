#pragma once

// A real project of a catalogue product in a shown workspace that is the active project, for the
// tests of adding and removing items and sheets.

#include "StartScreenSupport.h"
#include "controller/DocumentManager.h"
#include "edit/ActionHandler.h"
#include "model/catalogue/AttributeName.h"
#include "model/catalogue/Product.h"
#include "model/catalogue/ProductManager.h"
#include "model/page/Layer.h"
#include "model/page/Sheet.h"
#include "model/persistence/Storable.h"
#include "model/project/Project.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"
#include "view/scene/SheetOrbit.h"
#include "view/sheets/SheetGraphics.h"
#include "widgets/workspace/DrawingProjectWidget.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QDomDocument>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include <memory>

struct AddWorkspace {
    std::unique_ptr<Project> project;
    std::unique_ptr<DrawingProjectWidget> widget;

    explicit AddWorkspace(const QString& productId)
        : AddWorkspace(ProductManager::instance()->productForId(productId))
    {
    }

    explicit AddWorkspace(Product* product)
    {
        if (!product)
            qFatal("no catalogue product");
        QString error;
        project.reset(Project::projectFromProduct(product, false, &error));
        if (!project)
            qFatal("project not made: %s", qPrintable(error));
        // The manager finds workspaces among the main window's children, and only a shown view
        // lays out its sheets.
        QWidget* mainWindow = DocumentManager::instance()->mainWindow();
        mainWindow->resize(1300, 1000);
        mainWindow->show();
        widget = std::make_unique<DrawingProjectWidget>(project.get(), mainWindow);
        widget->setGeometry(0, 0, 1200, 900);
        widget->show();
        if (!QTest::qWaitForWindowExposed(mainWindow))
            qWarning("the main window was not exposed");
        DocumentManager::instance()->setActiveProject(project.get());
        if (!closeOfferedStartScreen())
            qWarning("the start screen stayed over the workspace");
        settle();
    }
    ~AddWorkspace()
    {
        DocumentManager::instance()->setActiveProject(nullptr);
        widget.reset();
        ApplicationClipboard::instance()->setAnimationIsRunning(false);
    }

    static ActionHandler* handler() { return DocumentManager::instance()->actionHandler(); }
    GraphicsScene* scene() const { return widget->graphicsScene(); }
    DrawingView* view() const { return widget->drawingView(); }
    QUndoStack* undo() const { return project->undoStack(); }
    Sheet* sheet(int index) const { return project->sheets().at(index); }

    void settle() const
    {
        view()->setAnimationState(false, false);
        ApplicationClipboard::instance()->setAnimationIsRunning(false);
        QApplication::processEvents();
    }

    // Shows the sheet alone in the editor.
    void showSheet(Sheet* shown) const
    {
        project->lockUndoStack();
        project->setCurrentSheet(shown);
        project->unlockUndoStack();
        scene()->setDisplayMode(DisplayModeSheet, true);
        view()->adjustGeometry(false);
        settle();
    }

    void showOverview() const
    {
        // The selection record reads selected previews through their sheets' orbits.
        for (Sheet* each : project->sheets())
            scene()->orbit(each);
        scene()->setDisplayMode(DisplayModeOverview, true);
        view()->adjustGeometry(false);
        settle();
    }

    void setZoom(double zoom) const
    {
        view()->onZoomChanged(zoom);
        view()->adjustGeometry(false);
        settle();
    }

    SheetGraphics* sheetView(Sheet* shown) const
    {
        SheetOrbit* orbit = scene()->orbit(shown);
        return orbit ? orbit->sheetGraphics() : nullptr;
    }

    // Empties the sheet's current layer (the product's layout may have put boxes there); no
    // undo step.
    void clearItems(Sheet* cleared) const
    {
        project->lockUndoStack();
        Layer* layer = cleared->currentLayer();
        const QList<Item*> items = layer->items();
        for (Item* item : items) {
            layer->removeItem(item);
            delete item;
        }
        project->unlockUndoStack();
    }

    // Whether the item's view in the editor scene is selected.
    bool isSelected(Item* item) const
    {
        QGraphicsItem* view = item->existingGraphicsItem(scene());
        return view && view->isSelected();
    }

    // The Edit menu offers new boxes only while the automatic layout is off.
    void autoLayoutOff() const
    {
        project->lockUndoStack();
        project->setAutoLayoutActive(false);
        project->unlockUndoStack();
    }

    // Chooses the catalogue value of the attribute kind with that id; no undo step.
    void chooseAttribute(const char* const& kind, const QString& id) const
    {
        AttributeValue value;
        if (!project->product()->attributeValueById(kind, id, &value))
            qFatal("no attribute value %s", qPrintable(id));
        project->lockUndoStack();
        project->setAttribute(kind, value);
        project->unlockUndoStack();
    }

    // The project as it would be saved, without the usage counters, the time of change and the
    // sheet last looked at, which undo leaves as they are.
    QString xml() const
    {
        QDomDocument document;
        QDomElement element = document.createElement(QStringLiteral("project"));
        document.appendChild(element);
        project->saveToNode(element, Storable::SaveModeDocument);
        for (const char* name :
             {"countImagesWithAutoLayout", "countImagesWithoutAutoLayout", "lastModificationDate", "currentSheet"})
            element.removeAttribute(QLatin1String(name));
        return document.toString();
    }
};

// Answers the next modal message box with the button of that role and remembers its texts.
struct MessageBoxAnswer {
    QString title;
    QString text;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    bool seen = false;
    int tries = 0;
    // Pending retries end with the answer, which lives on a test's stack.
    QObject guard;

    void arm(QMessageBox::StandardButton button)
    {
        QTimer::singleShot(0, &guard, [this, button] { answer(button); });
    }

private:
    void answer(QMessageBox::StandardButton button)
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            // A command that shows nothing must not leave the answer waiting for a later box.
            if (++tries > 100)
                return;
            QTimer::singleShot(10, &guard, [this, button] { answer(button); });
            return;
        }
        seen = true;
        title = box->windowTitle();
        text = box->text();
        defaultButton = box->standardButton(box->defaultButton());
        QAbstractButton* pressed = box->button(button);
        if (pressed)
            pressed->click();
        else
            box->reject();
    }
};
