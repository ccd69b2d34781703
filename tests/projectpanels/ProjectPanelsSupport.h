/*
 * Sets up what a project panel needs to run: a project, its workspace widget and the active
 * project in the document manager. A test builds a PanelProject, changes the project inside
 * quietly so that no undo steps remain, and passes info() with the chosen sheets to the panel.
 * Product, manager and clipboard are not owned here, so a product from changedProduct has to
 * outlive the PanelProject.
 */
#pragma once

// A project of a catalogue product (or of a product made from changed catalogue text) in a
// workspace, with selection records made by hand for the project panels.

#include "TestSupport.h"
#include "controller/DocumentManager.h"
#include "edit/DrawingProjectWidgetInfo.h"
#include "model/catalogue/Product.h"
#include "model/catalogue/ProductManager.h"
#include "model/page/Sheet.h"
#include "model/project/Project.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "widgets/workspace/DrawingProjectWidget.h"

#include <QDomDocument>
#include <QUndoStack>

#include <memory>

// A product read from the catalogue file of that id after the text replacements.
inline std::unique_ptr<Product> changedProduct(const QString& id, const QList<QPair<QString, QString>>& changes)
{
    QString text = QString::fromUtf8(fileBytes(QStringLiteral(":/products/%1.xml").arg(id)));
    // The changes apply in order, each to all places where its text occurs. A text that is not
    // found ends the run, so no test goes on with an unchanged product.
    for (const auto& change : changes) {
        if (!text.contains(change.first))
            qFatal("%s not in %s", qPrintable(change.first), qPrintable(id));
        text.replace(change.first, change.second);
    }
    QDomDocument document;
    if (!document.setContent(text))
        qFatal("changed catalogue text of %s does not parse", qPrintable(id));
    return std::make_unique<Product>(document.firstChildElement(), id);
}

struct PanelProject {
    std::unique_ptr<Project> project;
    std::unique_ptr<DrawingProjectWidget> widget;

    explicit PanelProject(const QString& productId)
        : PanelProject(ProductManager::instance()->productForId(productId))
    {
    }
    explicit PanelProject(Product* product)
    {
        if (!product)
            qFatal("no product");
        QString error;
        project.reset(Project::projectFromProduct(product, false, &error));
        if (!project)
            qFatal("no project: %s", qPrintable(error));
        widget = std::make_unique<DrawingProjectWidget>(project.get(), DocumentManager::instance()->mainWindow());
        widget->resize(1000, 700);
        DocumentManager::instance()->setActiveProject(project.get());
        ApplicationClipboard::instance()->setAnimationIsRunning(false);
    }
    ~PanelProject()
    {
        // The manager lets go of the project first, then the widget goes, which was built on the
        // project.
        DocumentManager::instance()->setActiveProject(nullptr);
        widget.reset();
        project.reset();
    }

    QUndoStack* undo() const { return project->undoStack(); }

    // Runs the change with the undo stack locked, then clears the stack, earlier steps included:
    // the undo count is 0 afterwards.
    template <typename Change>
    void quietly(Change change)
    {
        project->lockUndoStack();
        change();
        project->unlockUndoStack();
        undo()->clear();
    }

    Sheet* firstOfType(Sheet::Type type) const
    {
        for (Sheet* sheet : project->sheets()) {
            if (sheet->type() == type)
                return sheet;
        }
        return nullptr;
    }

    DrawingProjectWidgetInfo info(const QList<Sheet*>& sheets = {}) const
    {
        DrawingProjectWidgetInfo fresh;
        fresh.widget = widget.get();
        fresh.refresh();
        // Drops whatever refresh() found selected, so the record holds just the given sheets;
        // without sheets the flags stay 0.
        fresh.selection.objects.clear();
        fresh.selection.flags = 0;
        for (Sheet* sheet : sheets)
            fresh.selection.objects.append(QPointer<QObject>(sheet));
        if (!sheets.isEmpty())
            fresh.selection.flags = SelectionInfo::SheetsSelected;
        return fresh;
    }
};
