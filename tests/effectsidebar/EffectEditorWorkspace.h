/*
 * Builds a complete running editor around a throwaway project file, so that a test can drive the
 * real widgets and then look at the model, the undo stack and the recorded events. The constructor
 * goes from the bottom up: product, project file, sheet and boxes, then the workspace widget, and
 * only then the event recording. Tests change a box through quietly() or directly, depending on
 * whether the change should count as an undo step, and read the outcome through stepsSince() and
 * actions(). The main window, the clipboard and the analytics manager are singletons that live on
 * between fixtures, so the destructor detaches the project from them.
 */
#pragma once

// The active project in a shown workspace: one sheet with two photo boxes, the effect side bar
// set up, and the analytics events sent meanwhile.

#include "TestSupport.h"
#include "controller/DocumentManager.h"
#include "edit/AddItemsSupport.h"
#include "edit/ActionHandler.h"
#include "edit/DrawingProjectWidgetInfo.h"
#include "model/ImageEffects/ImageEffect.h"
#include "model/ImageEffects/ImageEffectContainer.h"
#include "model/ImageEffects/ImageEffectFactory.h"
#include "model/catalogue/Product.h"
#include "model/page/DoublePageSheet.h"
#include "model/page/ImageItem.h"
#include "model/page/Layer.h"
#include "model/persistence/DbFile.h"
#include "model/project/Project.h"
#include "online/GoogleAnalyticsManager.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/scene/DrawingView.h"
#include "view/scene/EffectDisplayGraphics.h"
#include "view/scene/GraphicsScene.h"
#include "widgets/panels/EffectSideBarWidget.h"
#include "widgets/workspace/DrawingProjectWidget.h"
#include "widgets/workspace/DrawingProjectWidgetSideBar.h"

#include <QApplication>
#include <QDomDocument>
#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include <memory>

// Member order is part of the design, since members are destroyed from last to first: eventGuard
// goes before the events list its connection writes to, the project before the product it points
// to, and the folder last of all, after the project whose file lies in it.
struct EffectEditorWorkspace {
    QTemporaryDir folder;
    std::unique_ptr<Product> product;
    std::unique_ptr<Project> project;
    std::unique_ptr<DrawingProjectWidget> workspace;
    ImageItem* box = nullptr;
    ImageItem* second = nullptr;
    QList<QStringList> events;
    QObject eventGuard;

    EffectEditorWorkspace()
    {
        QDomDocument document;
        document.setContent(QStringLiteral(
            "<product id=\"p-book\" type=\"book\" productgroup=\"book\" sort=\"1\" marketingType=\"books\"><sheets>"
            "<sheet type=\"page\"><dimensions><width>216</width><height>303</height><cropbox><top>3</top>"
            "<left>3</left><width>210</width><height>297</height></cropbox></dimensions><page><min>4</min>"
            "<max>40</max><step>2</step></page></sheet></sheets></product>"));
        product = std::make_unique<Product>(document.firstChildElement(), QStringLiteral("test"));
        auto* file = new DbFile();
        QString error;
        if (!file->create(DbFile::DocumentTypeProject, &error)
            || !file->copyOpen(folder.filePath(QStringLiteral("effects.project")), &error))
            qFatal("no project file: %s", qPrintable(error));
        project = std::make_unique<Project>(file);
        project->setProduct(product.get());
        project->setupUndoStack();
        project->setupCustomObservations();
        // While the stack is locked, building the sheet and the boxes records no undo steps.
        project->lockUndoStack();
        auto* sheet = new DoublePageSheet();
        // Two product pages side by side: 2 x 216 = 432 wide. A crop of 3 on the outer edges
        // leaves 432 - 6 = 426 by 303 - 6 = 297.
        sheet->init(Sheet::DoublePage, QSizeF(432.0, 303.0), QRectF(3.0, 3.0, 426.0, 297.0));
        project->appendSheets({sheet});
        project->setCurrentSheet(sheet);
        // The boxes are 150 wide, so the first spans 40 to 190 and the second 240 to 390. They do
        // not overlap, which keeps one box's colour out of a measurement of the other.
        box = addBox(sheet, QPointF(40.0, 50.0), QColor(120, 90, 60));
        second = addBox(sheet, QPointF(240.0, 50.0), QColor(40, 80, 160));
        project->unlockUndoStack();

        DocumentManager* manager = DocumentManager::instance();
        QWidget* window = manager->mainWindow();
        window->resize(1300, 850);
        window->show();
        workspace = std::make_unique<DrawingProjectWidget>(project.get(), window);
        workspace->setGeometry(0, 0, 1280, 820);
        workspace->show();
        if (!QTest::qWaitForWindowExposed(window))
            qWarning("the main window was not exposed");
        manager->setActiveProject(project.get());
        // The manager's relay of the scene's mode to the workspace comes with its scene
        // notifications; until then the fixture makes it.
        QObject::connect(scene(), &GraphicsScene::displayModeChanged, workspace.get(),
                         &DrawingProjectWidget::onSceneDisplayModeChanged, Qt::UniqueConnection);
        ApplicationClipboard::instance()->setAnimationIsRunning(false);
        scene()->setDisplayMode(DisplayModeSheet, true);
        view()->setAnimationState(false, false);
        view()->adjustGeometry(false);
        QApplication::processEvents();
        // Showing the workspace may have left steps behind; from here stepsSince(0) means
        // everything the test itself did.
        undo()->clear();

        // Connected last, so events sent during the setup are not recorded. With eventGuard as
        // context the connection ends with the fixture, although the manager lives on.
        QObject::connect(GoogleAnalyticsManager::instance(), &GoogleAnalyticsManager::eventRecorded, &eventGuard,
                         [this](GoogleAnalyticsManager::EventCategory category, QString action, QString label, int) {
                             events.append({GoogleAnalyticsManager::instance()->categoryString(category), action,
                                            label});
                         });
    }

    ~EffectEditorWorkspace()
    {
        // The manager holds a plain pointer to the project, so it has to let go before the
        // workspace and then the project are destroyed.
        DocumentManager::instance()->setActiveProject(nullptr);
        workspace.reset();
        ApplicationClipboard::instance()->setAnimationIsRunning(false);
    }

    // Needs the project with its open file, as the picture is stored there and the box refers to
    // it by the returned hash. The picture of 120 x 88 pixels has the same proportions as the box
    // of 150 x 110, so it fills the box undistorted.
    ImageItem* addBox(Sheet* sheet, const QPointF& pos, const QColor& colour)
    {
        auto* item = new ImageItem();
        item->init(pos, QSizeF(150.0, 110.0));
        sheet->currentLayer()->appendItem(item);
        item->setImageHash(
            project->dbFile()->addImage(pngBytes(colour, QSize(120, 88)), DbFile::ImageTypeImage, QString()));
        item->setImageSize(QSizeF(150.0, 110.0));
        return item;
    }

    // The accessors below go through the workspace or the project without a null check, so they
    // can be used only once the constructor has made these.
    GraphicsScene* scene() const { return workspace->graphicsScene(); }
    DrawingView* view() const { return workspace->drawingView(); }
    QUndoStack* undo() const { return project->undoStack(); }
    EffectDisplayGraphics* display() const { return scene()->effectDisplayGraphics(); }
    DrawingProjectWidgetSideBar* sideBar() const { return workspace->sideBar(); }
    EffectSideBarWidget* effectSideBar() const { return sideBar()->effectSideBar(); }

    // Filled anew on each call and not kept up to date afterwards: take it after select(), as a
    // copy from before would describe the earlier selection.
    DrawingProjectWidgetInfo info() const
    {
        DrawingProjectWidgetInfo fresh;
        fresh.widget = workspace.get();
        fresh.refresh();
        return fresh;
    }

    // Replaces the selection; an empty list just clears it, and an item without graphics is
    // skipped. The events are processed before returning, so that queued reactions to the new
    // selection have run.
    void select(const QList<Item*>& items) const
    {
        scene()->clearSelection();
        for (Item* item : items) {
            if (QGraphicsItem* graphics = item->graphicsItem(scene()))
                graphics->setSelected(true);
        }
        QApplication::processEvents();
    }

    bool isSelected(Item* item) const
    {
        QGraphicsItem* graphics = item->existingGraphicsItem(scene());
        return graphics && graphics->isSelected();
    }

    // Gives the box effects without an undo step.
    void quietly(const std::function<void()>& change) const
    {
        project->lockUndoStack();
        change();
        project->unlockUndoStack();
    }

    // The mark is an earlier undo()->count(); the result is empty if nothing was pushed since. The
    // count includes steps that were undone but can still be redone, so calling undo() does not
    // shorten the list.
    QStringList stepsSince(int mark) const
    {
        QStringList texts;
        for (int i = mark; i < undo()->count(); ++i)
            texts << undo()->text(i);
        return texts;
    }

    // Each event is stored as category, action, label, so index 1 is the action.
    QStringList actions() const
    {
        QStringList names;
        for (const QStringList& event : events)
            names << event.value(1);
        return names;
    }

    // The edit-action handler opens the editor for the selected box, as the summary does.
    void openEditor(ImageItem* item) const
    {
        select({item});
        DocumentManager::instance()->actionHandler()->onShowEffects(false);
        QApplication::processEvents();
    }

    // Returns an empty container if no preset has the name, so a caller that depends on the
    // effects should check count().
    static ImageEffectContainer presetNamed(const QString& name)
    {
        for (const ImageEffectContainer& preset : ImageEffectFactory::effectPresets()) {
            if (preset.name() == name)
                return preset;
        }
        return ImageEffectContainer();
    }

    // The first built-in preset with effects that is not "Custom".
    static ImageEffectContainer builtInPreset()
    {
        // An empty result means that no preset qualified. The count check matters because a preset
        // without effects could not be told from a box that has none.
        for (const ImageEffectContainer& preset : ImageEffectFactory::effectPresets()) {
            if (preset.name() != QLatin1String("Custom") && preset.count() > 0)
                return preset;
        }
        return ImageEffectContainer();
    }

    // A preset with a single gamma effect. Two calls with the same gamma and different names give
    // the same effects, which the tests use to separate matching by content from matching by name.
    static ImageEffectContainer ownPreset(const QString& name, double gamma = 0.5)
    {
        ImageEffectContainer preset(false, name);
        ImageEffect* effect = ImageEffectFactory::createEffect(QStringLiteral("GammaCorrectionEffect"));
        effect->setProperty("gamma", gamma);
        preset.appendWithoutUndo(effect);
        return preset;
    }
};
