/*
 * Builds a project from the file upwards: file, project, sheet, photo box, then the workspace that
 * shows them. A test calls setUp() first and tearDown() last, and reaches the effect display
 * through display() in between. ModalAnswers works beside this: it polls with a timer, because a
 * modal dialog blocks the code that opened it.
 */
#pragma once

// A project with one photo box shown in a workspace whose effect display edits the box, and a
// helper that answers the modal dialogs a page opens.

#include "TestSupport.h"
#include "model/page/ImageItem.h"
#include "model/page/Layer.h"
#include "model/page/Sheet.h"
#include "model/persistence/DbFile.h"
#include "model/project/Project.h"
#include "view/scene/EffectDisplayGraphics.h"
#include "view/scene/GraphicsScene.h"
#include "widgets/workspace/DrawingProjectWidget.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

struct EffectPagesFixture {
    // Returns false when the file can't be created or opened, or when the display has no working
    // copy of effects; callers must check it.
    bool setUp(const QString& path, const QColor& colour = Qt::darkGreen)
    {
        auto* file = new DbFile();
        QString error;
        if (!file->create(DbFile::DocumentTypeProject, &error) || !file->copyOpen(path, &error)) {
            qWarning() << error;
            delete file;
            return false;
        }
        project = std::make_unique<Project>(file);
        project->setupCustomObservations();
        project->lockUndoStack();
        auto* sheet = new Sheet();
        sheet->init(Sheet::DoublePage, QSizeF(600.0, 300.0), QRectF(3.0, 3.0, 594.0, 294.0));
        project->appendSheets({sheet});
        project->setCurrentSheet(sheet);
        box = new ImageItem();
        // The box and its 300 by 200 image share the ratio 1.5.
        box->init(QPointF(10.0, 10.0), QSizeF(90.0, 60.0));
        sheet->currentLayer()->appendItem(box);
        box->setImageHash(file->addImage(pngBytes(colour, QSize(300, 200)), DbFile::ImageTypeImage, QString()));
        project->unlockUndoStack();
        workspace = std::make_unique<DrawingProjectWidget>(project.get(), nullptr);
        display()->setImageItem(box);
        return display()->currentEffects() != nullptr;
    }

    void tearDown()
    {
        // Order matters: the display lets go of the box first, then the workspace goes, then the
        // project it was built on. This also works after a failed setUp().
        if (workspace && display())
            display()->setImageItem(nullptr);
        workspace.reset();
        project.reset();
        box = nullptr;
    }

    EffectDisplayGraphics* display() const { return workspace->graphicsScene()->effectDisplayGraphics(); }

    std::unique_ptr<Project> project;
    std::unique_ptr<DrawingProjectWidget> workspace;
    ImageItem* box = nullptr;
};

// Answers the next modal dialogs in turn: each handler gets the dialog once it is shown.
class ModalAnswers : public QObject
{
public:
    explicit ModalAnswers(QList<std::function<void(QWidget*)>> handlers)
        : mHandlers(std::move(handlers))
    {
        mTimer.setInterval(20);
        QObject::connect(&mTimer, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            // A dialog already answered may still be active at the next tick; mLast keeps it from
            // using up the next handler.
            if (!modal || modal == mLast || mHandlers.isEmpty())
                return;
            mLast = modal;
            ++answered;
            mHandlers.takeFirst()(modal);
        });
        mTimer.start();
    }
    int answered = 0;

private:
    QList<std::function<void(QWidget*)>> mHandlers;
    // Turns null when the dialog is deleted, so a new one at the same address still counts as new.
    QPointer<QWidget> mLast;
    QTimer mTimer;
};
