#include "widgets/toolkit/GuiBase.h"

#include "controller/DocumentManager.h"
#include "model/project/Project.h"
#include "view/scene/GraphicsScene.h"
#include "widgets/toolkit/ApplicationStyleLoader.h"
#include "widgets/workspace/ProjectWidget.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QDir>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>

namespace {
// A style set on a widget is not owned by it: each one is made once and owned by the
// application, so that menus made by the hundred share it instead of leaking one each.
QStyle* fusionStyle()
{
    static QPointer<QStyle> style;
    if (!style) {
        style = QStyleFactory::create(QStringLiteral("Fusion"));
        if (style)
            style->setParent(qApp);
    }
    return style;
}
} // namespace

void GuiBase::applyCustomStyle(QWidget* widget)
{
    if (!widget)
        return;
    if (QStyle* style = fusionStyle())
        widget->setStyle(style);
}

void GuiBase::applyNativeStyle(QWidget* widget)
{
    // No native menu style exists here; Fusion is the one both kinds share.
    applyCustomStyle(widget);
}

void GuiBase::applyStyleSheet(QWidget* widget)
{
    if (!widget)
        return;
    const QString sheet = ApplicationStyleLoader::instance()->currentApplicationStyle().styleSheet;
    if (!sheet.isEmpty())
        widget->setStyleSheet(sheet);
}

void GuiBase::repolish(QWidget* widget)
{
    // Polishing one that is not polished yet would only be done again, in full, when it shows.
    if (!widget || !widget->testAttribute(Qt::WA_WState_Polished))
        return;
    QStyle* style = widget->style();
    style->unpolish(widget);
    style->polish(widget);
    widget->update();
}

QString GuiBase::getExistingDirectory(QWidget* parent, const QString& caption, const QString& directory)
{
    // A proposed folder the user does not have (a Pictures folder never made) starts at home.
    const QString start = QFileInfo(directory).isDir() ? directory : QDir::homePath();
    return QFileDialog::getExistingDirectory(parent, caption, start, QFileDialog::ShowDirsOnly);
}

QWidget* GuiBase::topLevelWidget()
{
    return DocumentManager::isInitialized() ? DocumentManager::instance()->mainWindow() : nullptr;
}

bool GuiBase::askWholeProject(const ProjectWidget* projectWidget, bool* wholeProject, const QString& text,
                              const QString& informativeText)
{
    if (!wholeProject || !projectWidget)
        return false;
    GraphicsScene* scene = projectWidget->graphicsScene();
    if (!scene)
        return false;
    Project* project = projectWidget->project();
    if (scene->displayMode() != DisplayModeOverview || !project || project->sheets().size() < 2)
        return true;

    QMessageBox box(topLevelWidget());
    box.setText(text);
    box.setInformativeText(informativeText);
    box.setStandardButtons(QMessageBox::Cancel);
    box.addButton(QObject::tr("This page"), QMessageBox::NoRole);
    QPushButton* whole = box.addButton(QObject::tr("Whole project"), QMessageBox::YesRole);
    box.setDefaultButton(whole);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    if (!clicked || box.standardButton(clicked) == QMessageBox::Cancel)
        return false;
    if (clicked == whole)
        *wholeProject = true;
    return true;
}
