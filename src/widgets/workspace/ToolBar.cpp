#include "widgets/workspace/ToolBar.h"

#include "widgets/workspace/ZoomSlider.h"

#include <QHBoxLayout>
#include <QPushButton>

#include <cmath>

ToolBar::ToolBar(QWidget* parent)
    : StyleAbleWidget(parent)
    , mUndoButton(new QPushButton(this))
    , mRedoButton(new QPushButton(this))
    , mZoomSlider(new ZoomSlider(this))
{
    mUndoButton->setObjectName(QStringLiteral("undoButton"));
    mRedoButton->setObjectName(QStringLiteral("redoButton"));
    mUndoButton->setEnabled(false);
    mRedoButton->setEnabled(false);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(mUndoButton);
    layout->addWidget(mRedoButton);
    layout->addStretch();
    layout->addWidget(mZoomSlider);
    setCustomHeight(kHeight);
}

ToolBar::~ToolBar() = default;

void ToolBar::setCustomHeight(double height)
{
    mCustomHeight = std::max(0.0, height);
    setFixedHeight(int(std::lround(mCustomHeight)));
}
