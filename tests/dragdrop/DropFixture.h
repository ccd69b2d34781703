#pragma once

#include "app/UserDefault.h"
#include "model/catalogue/Product.h"
#include "model/page/ImageItem.h"
#include "model/page/Layer.h"
#include "model/page/Sheet.h"
#include "model/persistence/DbFile.h"
#include "model/project/Project.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/dragdrop/DragDropActor.h"
#include "view/items/ImageItemGraphics.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"
#include "view/scene/SheetOrbit.h"
#include "view/sheets/SheetGraphics.h"

#include "TestSupport.h"

#include <QApplication>
#include <QDomDocument>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QTest>

#include <memory>

// A product of the given catalogue type, for the rules that depend on it.
inline std::unique_ptr<Product> productOfType(const QString& type)
{
    QDomDocument document;
    document.setContent(QStringLiteral("<product id=\"p\" type=\"%1\" productgroup=\"book\"/>").arg(type));
    return std::make_unique<Product>(document.firstChildElement(), QStringLiteral("test"));
}

// A project in a real container, its sheets shown in an editor view of a fixed size. The sheets
// are 300 x 200 double pages unless a sheet is given.
struct DropFixture {
    std::unique_ptr<Product> product;
    std::unique_ptr<Project> project;
    QList<Sheet*> sheets;
    std::unique_ptr<DrawingView> view;

    explicit DropFixture(int sheetCount = 1, const QString& productType = QString(),
                         Sheet::Type type = Sheet::DoublePage, Sheet* firstSheet = nullptr)
        : project(std::make_unique<Project>())
    {
        UserDefault::instance()->_setPreviewDrawingMode(false);
        if (!project->createFile(nullptr))
            qFatal("no container");
        if (!productType.isEmpty()) {
            product = productOfType(productType);
            project->setProduct(product.get());
        }
        project->setupCustomObservations();
        project->lockUndoStack();
        for (int i = 0; i < sheetCount; ++i) {
            Sheet* sheet = (i == 0 && firstSheet) ? firstSheet : new Sheet();
            sheet->init(type, QSizeF(300.0, 200.0), QRectF(3.0, 3.0, 294.0, 194.0));
            sheets.append(sheet);
        }
        project->appendSheets(sheets);
        project->setCurrentSheet(sheets.first());
        project->unlockUndoStack();
    }

    ~DropFixture()
    {
        view.reset();
        project.reset();
        UserDefault::instance()->_setPreviewDrawingMode(false);
        ApplicationClipboard::instance()->setAnimationIsRunning(false);
    }

    // Shows the editor, in the single-sheet mode when asked to.
    void show(bool sheetMode = true)
    {
        view = std::make_unique<DrawingView>(project.get());
        ApplicationClipboard::instance()->setAnimationIsRunning(false);
        view->resize(1100, 900);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        if (sheetMode)
            scene()->setDisplayMode(DisplayModeSheet, true);
        view->adjustGeometry(false);
        QApplication::processEvents();
    }

    GraphicsScene* scene() const { return view->graphicsScene(); }
    SheetGraphics* sheetView(int index = 0) const { return scene()->orbit(sheets.at(index))->sheetGraphics(); }
    // The actor that receives drags: the one the scene shows.
    DragDropActor* actor() const
    {
        DragDropActor* layout = scene()->dragDropActor(true);
        return layout->isVisible() ? layout : scene()->dragDropActor(false);
    }
    // Shows the automatic-layout actor as the scene does for a project with the layout active
    // (switching the project's setting would report the change to the analytics service).
    void useAutoLayoutActor()
    {
        scene()->dragDropActor(false)->hide();
        scene()->dragDropActor(true)->show();
    }

    // An image box on the sheet, showing a stored picture when filled.
    ImageItem* addBox(const QRectF& rect, bool filled = false, int sheetIndex = 0)
    {
        auto* box = new ImageItem();
        box->init(rect.topLeft(), rect.size());
        project->lockUndoStack();
        sheets.at(sheetIndex)->currentLayer()->appendItem(box);
        if (filled) {
            const QString id = project->dbFile()->addImage(pngBytes(Qt::red, QSize(40, 20)),
                                                           DbFile::ImageTypeImage, QString());
            box->setImageHash(id);
            box->setImageSize(rect.size());
        }
        project->unlockUndoStack();
        return box;
    }

    ImageItemGraphics* boxView(Item* item) const
    {
        QGraphicsItem* graphics = item->graphicsItem(scene());
        return graphics ? qobject_cast<ImageItemGraphics*>(graphics->toGraphicsObject()) : nullptr;
    }

    QPoint onViewport(const QPointF& sheetPoint, int sheetIndex = 0) const
    {
        return view->mapFromScene(sheetView(sheetIndex)->mapToScene(sheetPoint));
    }

    // A drag entering the viewport and moving to the sheet point, as the platform delivers it.
    // Returns the move event's acceptance; the proposed action goes to action.
    bool dragTo(QMimeData* data, const QPointF& sheetPoint, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                Qt::DropAction* action = nullptr, Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction)
    {
        const QPoint at = onViewport(sheetPoint);
        QDragEnterEvent enter(at, actions, data, Qt::LeftButton, modifiers);
        QApplication::sendEvent(view->viewport(), &enter);
        QDragMoveEvent move(at, actions, data, Qt::LeftButton, modifiers);
        QApplication::sendEvent(view->viewport(), &move);
        if (action)
            *action = move.dropAction();
        return move.isAccepted();
    }

    // The drop that ends such a drag; returns whether it was taken.
    bool dropAt(QMimeData* data, const QPointF& sheetPoint, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                int sheetIndex = 0)
    {
        const QPoint at = onViewport(sheetPoint, sheetIndex);
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
        QDragEnterEvent enter(at, actions, data, Qt::LeftButton, modifiers);
        QApplication::sendEvent(view->viewport(), &enter);
        QDragMoveEvent move(at, actions, data, Qt::LeftButton, modifiers);
        QApplication::sendEvent(view->viewport(), &move);
        QDropEvent drop(at, actions, data, Qt::LeftButton, modifiers);
        QApplication::sendEvent(view->viewport(), &drop);
        return drop.isAccepted();
    }

    void leave()
    {
        QDragLeaveEvent leaveEvent;
        QApplication::sendEvent(view->viewport(), &leaveEvent);
    }
};

// The application's names and version, which the project container records.
#define DROP_TEST_MAIN(TestClass)                                                                  \
    int main(int argc, char* argv[])                                                               \
    {                                                                                              \
        QApplication app(argc, argv);                                                              \
        QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));                      \
        QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));                       \
        QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));              \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
