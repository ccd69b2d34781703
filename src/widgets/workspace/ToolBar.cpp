#include "widgets/workspace/ToolBar.h"

#include "widgets/workspace/ZoomSlider.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>

#include <cmath>

ToolBar::ToolBar(QWidget* parent)
    : StyleAbleWidget(parent)
    , mUndoButton(new QPushButton(this))
    , mRedoButton(new QPushButton(this))
    , mAddSheetButton(new QPushButton(this))
    , mZoomSlider(new ZoomSlider(this))
{
    mUndoButton->setObjectName(QStringLiteral("undoButton"));
    mRedoButton->setObjectName(QStringLiteral("redoButton"));
    mUndoButton->setEnabled(false);
    mRedoButton->setEnabled(false);
    mAddSheetButton->setObjectName(QStringLiteral("addSheetButton"));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(mUndoButton);
    layout->addWidget(mRedoButton);
    layout->addStretch();
    layout->addWidget(mAddSheetButton);
    layout->addWidget(mZoomSlider);
    setCustomHeight(kHeight);
}

ToolBar::~ToolBar() = default;

void ToolBar::setAddSheetMenu(QMenu* menu)
{
    if (QMenu* old = mAddSheetButton->menu())
        old->deleteLater();
    if (menu)
        menu->setParent(mAddSheetButton, menu->windowFlags());
    mAddSheetButton->setMenu(menu);
}

void ToolBar::setCustomHeight(double height)
{
    mCustomHeight = std::max(0.0, height);
    setFixedHeight(int(std::lround(mCustomHeight)));
}
