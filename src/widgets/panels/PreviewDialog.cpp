/*
 * Shows a project in a DrawingView and switches its scene between an overview of the sheets and a
 * single sheet. A sheet picked in the overview arrives through displaySheet at onDisplaySheet(),
 * which makes it current and turns on the paging buttons; step() finds the neighbour in the
 * project's sheet list and sends it down the same path. onBack() turns paging off and restores the
 * overview. The enabled state of the paging buttons therefore also tells step() whether a sheet is
 * open.
 */
#include "widgets/panels/PreviewDialog.h"

#include "model/page/Sheet.h"
#include "model/project/Project.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"
#include "view/scene/OverviewDisplayGraphics.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

PreviewDialog::PreviewDialog(Project* project, QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
    , mProject(project)
{
    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout();
    mBack = new QPushButton(QStringLiteral("Back"), this);
    mBack->setShortcut(QKeySequence(Qt::Key_Backspace));
    mPrevious = new QPushButton(QStringLiteral("<"), this);
    mPrevious->setShortcut(QKeySequence(Qt::Key_Left));
    mNext = new QPushButton(QStringLiteral(">"), this);
    mNext->setShortcut(QKeySequence(Qt::Key_Right));
    mPrevious->setEnabled(false);
    mNext->setEnabled(false);
    buttons->addWidget(mBack, 1);
    buttons->addWidget(mPrevious);
    buttons->addWidget(mNext);
    layout->addLayout(buttons);
    mView = new DrawingView(project);
    layout->addWidget(mView, 1);

    connect(mBack, &QAbstractButton::clicked, this, &PreviewDialog::onBack);
    connect(mPrevious, &QAbstractButton::clicked, this, &PreviewDialog::onPrevious);
    connect(mNext, &QAbstractButton::clicked, this, &PreviewDialog::onNext);
    if (GraphicsScene* scene = mView->graphicsScene()) {
        if (OverviewDisplayGraphics* overview = scene->overviewDisplayGraphics())
            connect(overview, &OverviewDisplayGraphics::displaySheet, this, &PreviewDialog::onDisplaySheet);
    }
}

PreviewDialog::~PreviewDialog()
{
    // The view and its scene go before the project they show.
    delete mView;
    mView = nullptr;
    // The dialog disposes of the project it was given, so a caller must not keep using it after
    // the dialog is gone; the QPointer is null if the project was deleted earlier.
    if (mProject)
        mProject->deleteLater();
}

void PreviewDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    resize(1920, 1080);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    mView->setDragMode(QGraphicsView::NoDrag);
    mView->setMouseTracking(false);
    mView->onZoomChanged(2.0);
    mView->horizontalScrollBar()->setValue(0);
    mView->verticalScrollBar()->setValue(0);
}

void PreviewDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Close) || event->matches(QKeySequence::Quit)) {
        done(0);
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void PreviewDialog::onDisplaySheet(Sheet* s)
{
    GraphicsScene* scene = mView->graphicsScene();
    if (!scene || !mProject || !s)
        return;
    scene->unsetEditingItemGraphics();
    mProject->lockUndoStack();
    mProject->setCurrentSheet(s);
    mProject->unlockUndoStack();
    // Paging from one sheet to the next finds this mode already set, so only a sheet opened from
    // the overview passes through here.
    if (scene->displayMode() != DisplayModeSheet) {
        mPrevious->setEnabled(true);
        mNext->setEnabled(true);
        scene->setDisplayMode(DisplayModeSheet);
    }
    mView->activate(true);
    scene->update();
}

void PreviewDialog::onBack()
{
    GraphicsScene* scene = mView->graphicsScene();
    if (!scene || scene->displayMode() != DisplayModeSheet)
        return;
    mPrevious->setEnabled(false);
    mNext->setEnabled(false);
    scene->setDisplayMode(DisplayModeOverview);
    mView->activate(true);
}

void PreviewDialog::step(int offset)
{
    if (!mProject || !mPrevious->isEnabled())
        return;
    const SheetList sheets = mProject->sheets();
    const int index = sheets.indexOf(mProject->currentSheet());
    // With three sheets and the last one open, index 2 and offset 1 give 3, which is not below the
    // size, so the view stays on that sheet instead of wrapping round; an index of -1 means the
    // current sheet is not in the list.
    if (index < 0 || index + offset < 0 || index + offset >= sheets.size())
        return;
    onDisplaySheet(sheets.at(index + offset));
}

void PreviewDialog::onPrevious()
{
    step(-1);
}

void PreviewDialog::onNext()
{
    step(1);
}
