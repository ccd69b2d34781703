/*
 * Builds a project with its sheets added under an undo lock, so the setup leaves no undo entries;
 * count must be at least 1, because first() needs a sheet to make current.
 */
#pragma once

#include "model/page/Sheet.h"
#include "model/project/Project.h"

#include <memory>

// A project of count 600 × 300 mm double pages, the first one current.
inline std::unique_ptr<Project> makeSheetProject(int count, QList<Sheet*>& sheets)
{
    auto project = std::make_unique<Project>();
    project->setupCustomObservations();
    project->lockUndoStack();
    for (int i = 0; i < count; ++i) {
        auto* sheet = new Sheet();
        sheet->init(Sheet::DoublePage, QSizeF(600.0, 300.0), QRectF(3.0, 3.0, 594.0, 294.0));
        sheets.append(sheet);
    }
    project->appendSheets(sheets);
    project->setCurrentSheet(sheets.first());
    project->unlockUndoStack();
    return project;
}
