#pragma once

// A catalogue project shown in a workspace, with the sheet and design panels bound to it and a
// selection record made by hand (sheets are picked in the overview, which these tests skip).

#include "TestSupport.h"
#include "controller/DocumentManager.h"
#include "edit/DrawingProjectWidgetInfo.h"
#include "model/catalogue/ProductManager.h"
#include "model/page/BackgroundImageItem.h"
#include "model/page/Sheet.h"
#include "model/persistence/DbFile.h"
#include "model/project/Project.h"
#include "model/project/ProjectDesignStyle.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/scene/GraphicsScene.h"
#include "widgets/workspace/DrawingProjectWidget.h"

#include <QUndoStack>

#include <memory>

struct DesignWorkspace {
    std::unique_ptr<Project> project;
    std::unique_ptr<DrawingProjectWidget> widget;
    QString imageId;

    explicit DesignWorkspace(const QString& productId)
    {
        QString error;
        project.reset(Project::projectFromProduct(ProductManager::instance()->productForId(productId), false, &error));
        if (!project)
            qFatal("no project of %s: %s", qPrintable(productId), qPrintable(error));
        widget = std::make_unique<DrawingProjectWidget>(project.get(), DocumentManager::instance()->mainWindow());
        widget->resize(1000, 700);
        DocumentManager::instance()->setActiveProject(project.get());
        ApplicationClipboard::instance()->setAnimationIsRunning(false);
        imageId = project->dbFile()->addImage(pngBytes(Qt::darkCyan, QSize(40, 30)), DbFile::ImageTypeImage, QString());
        if (imageId.isEmpty())
            qFatal("image not stored");
        // A new project lays its pages out itself, which hides the background rows.
        quietly([this] { project->setAutoLayoutActive(false); });
    }
    ~DesignWorkspace()
    {
        DocumentManager::instance()->setActiveProject(nullptr);
        widget.reset();
        project.reset();
    }

    QUndoStack* undo() const { return project->undoStack(); }
    ProjectDesignStyle* design() const { return project->designStyle(); }

    QList<Sheet*> sheetsOfType(Sheet::Type type) const
    {
        QList<Sheet*> found;
        for (Sheet* sheet : project->sheets()) {
            if (sheet->type() == type)
                found.append(sheet);
        }
        return found;
    }

    // The workspace's record with these sheets as the selection.
    DrawingProjectWidgetInfo info(const QList<Sheet*>& sheets = {}) const
    {
        DrawingProjectWidgetInfo fresh;
        fresh.widget = widget.get();
        fresh.refresh();
        fresh.selection.objects.clear();
        fresh.selection.flags = 0;
        for (Sheet* sheet : sheets)
            fresh.selection.objects.append(QPointer<QObject>(sheet));
        if (!sheets.isEmpty())
            fresh.selection.flags = SelectionInfo::SheetsSelected;
        return fresh;
    }

    template <typename Change>
    void quietly(Change change)
    {
        project->lockUndoStack();
        change();
        project->unlockUndoStack();
        undo()->clear();
    }

    // A picture in the background at the position, without an undo step.
    BackgroundImageItem* fill(Sheet* sheet, DataTypes::BackgroundPosition position)
    {
        BackgroundImageItem* box = sheet->backgroundItem(position);
        if (!box)
            qFatal("no background at %d", int(position));
        quietly([&] { box->setImageHash(imageId); });
        return box;
    }

    QStringList stepsSince(int mark) const
    {
        QStringList texts;
        for (int i = mark; i < undo()->count(); ++i)
            texts << undo()->text(i);
        return texts;
    }
};
