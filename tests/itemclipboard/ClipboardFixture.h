#pragma once

// A clipboard column loaded from a fresh clipboard file, and boxes with photos in a workspace
// project to hand to it.

#include "edit/AddItemsSupport.h"

#include "app/ApplicationDirectories.h"
#include "model/page/ImageItem.h"
#include "model/page/TextItem.h"
#include "model/persistence/DbFile.h"
#include "widgets/toolkit/GridGraphics.h"
#include "widgets/toolkit/SvgImageButton.h"
#include "widgets/toolkit/TransparentWidget.h"
#include "widgets/workspace/ItemClipboardWidget.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

inline QString clipboardPath()
{
    return ApplicationDirectories::applicationClipboardDirectory() + QStringLiteral("/applicationclipboard.bin");
}

// Removes the clipboard file and everything set aside beside it.
inline void removeClipboardFiles()
{
    QDir folder(ApplicationDirectories::applicationClipboardDirectory());
    for (const QString& name : folder.entryList(QDir::Files))
        folder.remove(name);
}

// A photo box on the sheet's current layer, its photo stored in the project's container.
inline ImageItem* photoBox(AddWorkspace& workspace, Sheet* sheet, const QColor& color, const QPointF& pos)
{
    Project* project = workspace.project.get();
    auto* box = new ImageItem();
    box->init(pos, QSizeF(60.0, 40.0));
    project->lockUndoStack();
    sheet->currentLayer()->appendItem(box);
    const QString id = project->dbFile()->addImage(pngBytes(color, QSize(30, 20)), DbFile::ImageTypeImage, QString());
    box->setImageHash(id);
    box->setImageSize(QSizeF(60.0, 40.0));
    project->unlockUndoStack();
    return box;
}

inline TextItem* textBox(AddWorkspace& workspace, Sheet* sheet, const QPointF& pos)
{
    Project* project = workspace.project.get();
    auto* box = new TextItem();
    box->init(pos, QSizeF(80.0, 30.0));
    project->lockUndoStack();
    sheet->currentLayer()->appendItem(box);
    project->unlockUndoStack();
    return box;
}

// The hashes of the images the clipboard file's container holds, read through a fresh container.
inline bool clipboardFileHoldsImage(const QString& hash)
{
    DbFile file;
    QString error;
    if (file.open(clipboardPath(), &error) != DbFile::DocumentTypeProject)
        return false;
    return file.imageExists(hash);
}
