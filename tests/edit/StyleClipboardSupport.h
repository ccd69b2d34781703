/*
 * StyleProject builds the model alone, and StyleWorkspace derives from it to add a widget and make
 * the project active, so a test that needs no views can stay with the base. Boxes go in through
 * add() and are changed through quietly(); both clear the undo stack, so the steps found there
 * later come from the action under test. select() reaches each box's view through viewOf(), and an
 * entry found by editEntry() can then be triggered on that selection. The handler, the clipboard
 * and the analytics manager are reached through shared instances, so their state carries over
 * between tests.
 */
#pragma once

// A project in a container file with several sheets, shown in a workspace, for the tests of
// copying and pasting the look of boxes.

#include "TestSupport.h"
#include "controller/DocumentManager.h"
#include "edit/ActionHandler.h"
#include "model/catalogue/Product.h"
#include "model/page/DoublePageSheet.h"
#include "model/page/ImageItem.h"
#include "model/page/Layer.h"
#include "model/persistence/DbFile.h"
#include "model/project/Project.h"
#include "model/styles/DefaultItemStyle.h"
#include "online/GoogleAnalyticsManager.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/items/ItemGraphics.h"
#include "view/scene/GraphicsScene.h"
#include "widgets/workspace/DrawingProjectWidget.h"

#include <QAction>
#include <QDomDocument>
#include <QMenu>
#include <QTemporaryDir>
#include <QUndoStack>

#include <memory>

namespace stylesupport {

// The page is 3 larger than its cropbox on each side: 216 = 3 + 210 + 3 and 303 = 3 + 297 + 3.
// StyleProject sizes its sheets to match, so change both together.
inline std::unique_ptr<Product> makeProduct()
{
    QDomDocument document;
    document.setContent(QStringLiteral("<product id=\"p-book\" type=\"book\" productgroup=\"book\" sort=\"1\" "
                                       "marketingType=\"books\"><sheets><sheet type=\"page\"><dimensions><width>216</width>"
                                       "<height>303</height><cropbox><top>3</top><left>3</left><width>210</width>"
                                       "<height>297</height></cropbox></dimensions><page><min>4</min><max>40</max>"
                                       "<step>2</step></page></sheet></sheets></product>"));
    return std::make_unique<Product>(document.firstChildElement(), QStringLiteral("test"));
}

// The object's saved form, as a project file holds it.
inline QByteArray savedXml(const Storable* object)
{
    // A null object gives an empty array, so two missing objects compare as equal; check the
    // pointers first where that matters.
    QByteArray bytes;
    if (object)
        object->saveToData(bytes, Storable::SaveModeDocument);
    return bytes;
}

// The usage events handed over while it lives, by action name.
struct EventLog {
    QStringList events;
    QMetaObject::Connection connection;
    EventLog()
    {
        // The lambda keeps this and has no context object to end the connection, so the destructor
        // must disconnect and the log has to stay where it was built.
        connection = QObject::connect(GoogleAnalyticsManager::instance(), &GoogleAnalyticsManager::eventRecorded,
                                      [this](GoogleAnalyticsManager::EventCategory category, const QString& action,
                                             const QString& label, int value) {
                                          // An event with another category, a label or a value is
                                          // kept under a changed name, so a comparison with the
                                          // expected actions fails instead of passing over it.
                                          if (category == GoogleAnalyticsManager::Detailview && label.isEmpty()
                                              && value == -1)
                                              events << action;
                                          else
                                              events << QStringLiteral("unexpected ") + action;
                                      });
    }
    ~EventLog() { QObject::disconnect(connection); }
};

// A project of three sheets in a container; shown in a workspace of the main window when asked.
struct StyleProject {
    // Members are destroyed in reverse order: the project goes before the product it points to,
    // and the folder with the container file goes last.
    QTemporaryDir folder;
    std::unique_ptr<Product> product;
    std::unique_ptr<Project> project;
    QList<Sheet*> sheets;

    explicit StyleProject(std::unique_ptr<Product> offered = makeProduct())
        : product(std::move(offered))
    {
        auto* file = new DbFile();
        QString error;
        // The checks stop at the first failure, so the message is empty when the folder itself is
        // invalid. Ending the run here keeps a test from going on with a half-built project.
        if (!folder.isValid() || !file->create(DbFile::DocumentTypeProject, &error)
            || !file->copyOpen(folder.filePath(QStringLiteral("styles.project")), &error))
            qFatal("no container: %s", qPrintable(error));
        project = std::make_unique<Project>(file);
        project->setProduct(product.get());
        project->setupUndoStack();
        project->setupCustomObservations();
        // Locked while the sheets go in, so that setting up leaves nothing to undo.
        project->lockUndoStack();
        SheetList made;
        for (int i = 0; i < 3; ++i) {
            auto* sheet = new DoublePageSheet();
            // Two pages side by side: 432 = 2 × 216, and the inner rectangle is 426 = 432 - 2 × 3
            // wide.
            sheet->init(Sheet::DoublePage, QSizeF(432.0, 303.0), QRectF(3.0, 3.0, 426.0, 297.0));
            made << sheet;
        }
        sheets = made;
        project->appendSheets(made);
        project->setCurrentSheet(made.first());
        project->unlockUndoStack();
    }

    QUndoStack* undo() const { return project->undoStack(); }

    // Adds the item to the sheet's current layer, or into the group, without an undo step.
    template <typename T>
    T* add(int sheet, const QPointF& pos, Item* group = nullptr)
    {
        auto* item = new T();
        item->init(pos, QSizeF(80.0, 60.0));
        project->lockUndoStack();
        // With a group given, the sheet index is not used at all.
        if (group)
            group->appendItem(item);
        else
            sheets.at(sheet)->currentLayer()->appendItem(item);
        project->unlockUndoStack();
        // This drops every step on the stack, so a box added after the action under test also
        // wipes that action's step.
        undo()->clear();
        return item;
    }

    // Changes the model without an undo step.
    template <typename Change>
    void quietly(Change change)
    {
        project->lockUndoStack();
        change();
        project->unlockUndoStack();
        undo()->clear();
    }
};

// The project shown in a workspace of the main window and made the active project.
struct StyleWorkspace : StyleProject {
    std::unique_ptr<DrawingProjectWidget> widget;

    explicit StyleWorkspace(std::unique_ptr<Product> offered = makeProduct())
        : StyleProject(std::move(offered))
    {
        DocumentManager* manager = DocumentManager::instance();
        widget = std::make_unique<DrawingProjectWidget>(project.get(), manager->mainWindow());
        widget->resize(1000, 700);
        ApplicationClipboard::instance()->setAnimationIsRunning(false);
        manager->setActiveProject(project.get());
        scene()->setDisplayMode(DisplayModeSheet, true);
    }
    // The project stops being active before its widget goes, and the widget goes while the project
    // still exists, as the base class members are destroyed after this body.
    ~StyleWorkspace()
    {
        DocumentManager::instance()->setActiveProject(nullptr);
        widget.reset();
    }

    GraphicsScene* scene() const { return widget->graphicsScene(); }

    // Gives null when the item has no graphics item or one that is not an ItemGraphics. A view
    // that is in no scene yet is added here, since the scene can only report a selection among its
    // own items.
    ItemGraphics* viewOf(Item* item) const
    {
        QGraphicsItem* graphics = item->graphicsItem(scene());
        auto* view = graphics ? qobject_cast<ItemGraphics*>(graphics->toGraphicsObject()) : nullptr;
        if (view && !view->scene())
            scene()->addItem(view);
        return view;
    }
    void select(const QList<Item*>& items) const
    {
        scene()->clearSelection();
        for (Item* item : items) {
            ItemGraphics* view = viewOf(item);
            if (!view)
                qFatal("no view for a selected box");
            // setSelected(true) has no effect on an item without this flag.
            view->setFlag(QGraphicsItem::ItemIsSelectable, true);
            view->setSelected(true);
        }
    }
};

inline ActionHandler* handler()
{
    return DocumentManager::instance()->actionHandler();
}

// The entry of an Edit submenu, found by the titles the user reads.
inline QAction* editEntry(const QString& submenu, const QString& text)
{
    // Several submenus hold entries with the same text, such as "Apply to selection", so the
    // submenu's title has to match first. The result is null when either is missing.
    const QList<QAction*> top = handler()->editMenu()->actions();
    for (QAction* opener : top) {
        if (!opener->menu() || opener->menu()->title() != submenu)
            continue;
        const QList<QAction*> entries = opener->menu()->actions();
        for (QAction* entry : entries) {
            if (entry->text() == text)
                return entry;
        }
    }
    return nullptr;
}

} // namespace stylesupport
