/*
 * Builds a small project around one sheet and gives tests helpers to put boxes on it, find their
 * views and select them. Constructing a Workspace registers its project as the active one in the
 * DocumentManager singleton, and its destructor clears that again. Set-up and the box helpers
 * change the model while the undo stack is locked, so the steps a test counts come from its own
 * action. EventLog stands apart from the workspace and records what the shared analytics manager
 * emits during its lifetime.
 */
#pragma once

// A project in a container file, active in a workspace whose view shows its first sheet on its
// own, with boxes added as the tests need them.

#include "TestSupport.h"
#include "controller/DocumentManager.h"
#include "model/catalogue/Product.h"
#include "model/page/DoublePageSheet.h"
#include "model/page/ImageItem.h"
#include "model/page/Layer.h"
#include "model/persistence/DbFile.h"
#include "model/project/Project.h"
#include "online/GoogleAnalyticsManager.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/items/ItemGraphics.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"
#include "widgets/workspace/DrawingProjectWidget.h"

#include <QDomDocument>
#include <QTemporaryDir>
#include <QUndoStack>

#include <functional>
#include <memory>

namespace toolstrip {

// The type fills each %1 of the XML, so "book" gives the id "p-book" and both the type and the
// product group "book". It must be plain text, as nothing escapes it for XML.
inline std::unique_ptr<Product> makeProduct(const QString& type)
{
    QDomDocument document;
    document.setContent(QStringLiteral("<product id=\"p-%1\" type=\"%1\" productgroup=\"%1\" sort=\"1\" "
                                       "marketingType=\"books\"><sheets><sheet type=\"page\"><dimensions><width>216</width>"
                                       "<height>303</height><cropbox><top>3</top><left>3</left><width>210</width>"
                                       "<height>297</height></cropbox></dimensions><page><min>4</min><max>40</max>"
                                       "<step>2</step></page></sheets></product>")
                            .arg(type));
    return std::make_unique<Product>(document.firstChildElement(), QStringLiteral("test"));
}

// The usage events handed over while it lives, as "category/action"; a hook may look at the
// model the moment an event comes.
struct EventLog {
    QStringList events;
    // Called after the event has been appended to events, so a hook finds the new entry there. An
    // empty function is skipped.
    std::function<void(const QString&)> onEvent;
    QMetaObject::Connection connection;
    EventLog()
    {
        // The lambda holds this and the connection names no receiver object, so Qt cannot end it
        // by itself. The destructor has to disconnect, and the log must stay at the address where
        // it was constructed.
        connection = QObject::connect(
            GoogleAnalyticsManager::instance(), &GoogleAnalyticsManager::eventRecorded,
            [this](GoogleAnalyticsManager::EventCategory category, const QString& action, const QString&, int) {
                events << GoogleAnalyticsManager::instance()->categoryString(category) + QLatin1Char('/') + action;
                if (onEvent)
                    onEvent(action);
            });
    }
    ~EventLog() { QObject::disconnect(connection); }
};

// Members are destroyed in reverse order: the widget goes before the project it shows, the project
// before the product it points to, and the folder with the container file last. Keep the
// declarations in this order.
struct Workspace {
    QTemporaryDir folder;
    std::unique_ptr<Product> product;
    std::unique_ptr<Project> project;
    std::unique_ptr<DrawingProjectWidget> widget;
    Sheet* sheet = nullptr;

    // sheetType "DoublePage" unless a sheet of the caller's is given.
    explicit Workspace(const QString& productType = QStringLiteral("book"), Sheet* first = nullptr,
                       const QRectF& cropBox = QRectF(3.0, 3.0, 426.0, 297.0))
        : product(makeProduct(productType))
    {
        auto* file = new DbFile();
        QString error;
        if (!folder.isValid() || !file->create(DbFile::DocumentTypeProject, &error)
            || !file->copyOpen(folder.filePath(QStringLiteral("strip.project")), &error))
            qFatal("no container: %s", qPrintable(error));
        project = std::make_unique<Project>(file);
        project->setProduct(product.get());
        project->setupUndoStack();
        project->setupCustomObservations();
        // Locked from here until the sheet is in place, so that the set-up does not count as a
        // user's steps. Tests compare the undo count with 0 or 1.
        project->lockUndoStack();
        if (!first) {
            auto* page = new DoublePageSheet();
            // The sheet is the crop box plus 3 on each side: the default 426 x 297 gives a sheet
            // of 432 x 303, with the crop box starting at 3, 3.
            page->init(Sheet::DoublePage, cropBox.size() + QSizeF(6.0, 6.0), cropBox);
            first = page;
        }
        sheet = first;
        project->appendSheets(QList<Sheet*>{first});
        project->setCurrentSheet(first);
        project->setAutoLayoutActive(false);
        project->unlockUndoStack();
        DocumentManager* manager = DocumentManager::instance();
        // A window of its own that the manager still finds among the main window's children.
        widget = std::make_unique<DrawingProjectWidget>(project.get(), manager->mainWindow());
        widget->setWindowFlag(Qt::Window);
        widget->resize(1000, 700);
        // The clipboard is a singleton and this flag outlives a test. Rulers paint nothing while
        // it is set, so each workspace starts with it cleared.
        ApplicationClipboard::instance()->setAnimationIsRunning(false);
        manager->setActiveProject(project.get());
        scene()->setDisplayMode(DisplayModeSheet, true);
    }
    ~Workspace()
    {
        // The manager has to let go of the project first, while the widget and the project still
        // exist. The widget follows here and the project after it, with the members.
        DocumentManager::instance()->setActiveProject(nullptr);
        widget.reset();
    }

    GraphicsScene* scene() const { return widget->graphicsScene(); }
    DrawingView* view() const { return widget->drawingView(); }
    QUndoStack* undo() const { return project->undoStack(); }

    QString addPhoto(const QByteArray& png)
    {
        return project->dbFile()->addImage(png, DbFile::ImageTypeImage, QString());
    }

    // Locked like the set-up, so switching the layout adds no undo step.
    void setAutoLayout(bool active)
    {
        project->lockUndoStack();
        project->setAutoLayoutActive(active);
        project->unlockUndoStack();
    }

    // Appends a new box to the current layer. The photo is the string that addPhoto returned; it
    // is used where T is an ImageItem or derives from it and ignored for other boxes, and an empty
    // one leaves the box without a picture.
    template <typename T = ImageItem>
    T* add(const QString& photo = QString(), const QRectF& frame = QRectF(40.0, 40.0, 80.0, 60.0))
    {
        auto* item = new T();
        item->init(frame.topLeft(), frame.size());
        project->lockUndoStack();
        sheet->currentLayer()->appendItem(item);
        if (!photo.isEmpty()) {
            if (auto* image = qobject_cast<ImageItem*>(item)) {
                image->setImageHash(photo);
                image->setImageSize(frame.size());
            }
        }
        project->unlockUndoStack();
        // Starts the history afresh, so the next command a test triggers brings the count to 1. It
        // also drops steps the test made before adding this box.
        undo()->clear();
        return item;
    }

    // Asks the item for its graphics in this scene and puts it into the scene if it is in none
    // yet. Returns null when the item has no graphics or they are not an ItemGraphics.
    ItemGraphics* viewOf(Item* item) const
    {
        QGraphicsItem* graphics = item->graphicsItem(scene());
        auto* shown = graphics ? qobject_cast<ItemGraphics*>(graphics->toGraphicsObject()) : nullptr;
        if (shown && !shown->scene())
            scene()->addItem(shown);
        return shown;
    }

    // Leaves the item as the scene's one selected box. The item must have a view, since the result
    // of viewOf is used unchecked.
    void select(Item* item) const
    {
        scene()->clearSelection();
        ItemGraphics* shown = viewOf(item);
        // QGraphicsItem::setSelected does nothing on an item that is not selectable, so the flag
        // comes first.
        shown->setFlag(QGraphicsItem::ItemIsSelectable, true);
        shown->setSelected(true);
    }
};

} // namespace toolstrip
