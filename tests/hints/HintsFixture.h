#pragma once

// What the hint tests share: projects of a product kind and the overlay the window shows.

#include "controller/DocumentManager.h"
#include "controller/MainWindow.h"
#include "model/catalogue/Product.h"
#include "model/catalogue/ProductManager.h"
#include "model/project/Project.h"
#include "startscreen/StartScreenOverlayContentWidget.h"
#include "app/ApplicationDefault.h"

#include <QDir>

#include <QAbstractButton>
#include <QLabel>
#include <QStringList>

inline DocumentManager* manager()
{
    return DocumentManager::instance();
}

inline MainWindow* mainWindow()
{
    return qobject_cast<MainWindow*>(manager()->mainWindow());
}

inline StartScreenOverlayContentWidget* shownOverlay()
{
    return qobject_cast<StartScreenOverlayContentWidget*>(mainWindow()->currentOverlayContent());
}

// Between tests: no project open and the shown overlay on its way out.
inline void closeProjectsAndOverlay()
{
    for (Project* project : manager()->openProjects()) {
        project->setIsDirty(false);
        manager()->destroyDocument(project, false);
    }
    mainWindow()->hideStartScreenWidget();
    if (StartScreenOverlayContentWidget* overlay = shownOverlay())
        overlay->closeOverlay();
}

inline Product* productOfKind(bool calendar)
{
    for (Product* product : ProductManager::instance()->products()) {
        if (product->isCalendar() == calendar)
            return product;
    }
    return nullptr;
}

// A saved project of that kind, made the active one; null when none could be made. Saved, so
// its workspace does not bring the automatic-layout hint on its own; a restored one brings the
// restored-project hint.
inline Project* addSavedProject(bool calendar, bool restored = false)
{
    static int number = 0;
    Product* product = productOfKind(calendar);
    QString error;
    Project* project = product ? Project::projectFromProduct(product, false, &error) : nullptr;
    if (!project)
        return nullptr;
    const QString folder = QDir::homePath() + QStringLiteral("/projects");
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/hint%1.").arg(++number) + ApplicationDefault::projectFileExtenstion();
    if (!project->saveAs(path, &error)) {
        delete project;
        return nullptr;
    }
    project->setWasRestored(restored);
    if (!manager()->addDocument(project, false)) {
        delete project;
        return nullptr;
    }
    return project;
}

inline QStringList labelTexts(const QWidget* panel, const QString& objectName)
{
    QStringList texts;
    for (const QLabel* label : panel->findChildren<QLabel*>(objectName))
        texts << label->text();
    return texts;
}

inline QAbstractButton* panelButton(const QWidget* panel, const char* objectName)
{
    return panel ? panel->findChild<QAbstractButton*>(QString::fromLatin1(objectName)) : nullptr;
}
