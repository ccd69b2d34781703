/*
 * Puts a check box and a caption in one row and makes the whole area a single press target that
 * forwards to DocumentManager. The look hangs on object names, which applyStyle() chooses from the
 * check box's state. Nothing here watches that state, so applyStyle() has to run again after it
 * changes.
 */
#include "widgets/workspace/ToolBarAutoLayoutButton.h"

#include "controller/DocumentManager.h"
#include "widgets/toolkit/CheckBox.h"
#include "widgets/toolkit/GuiBase.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

ToolBarAutoLayoutButton::ToolBarAutoLayoutButton(const QString& caption, QWidget* parent)
    : TransparentWidget(parent)
    , mCheckBox(new CheckBox(this))
    , mLabel(new QLabel(caption, this))
{
    setCursor(Qt::PointingHandCursor);
    // Both children let the mouse through, so a press on either lands in mousePressEvent() and
    // cannot tick the box directly.
    mCheckBox->setAttribute(Qt::WA_TransparentForMouseEvents);
    mCheckBox->setFocusPolicy(Qt::NoFocus);
    mLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 10, 10, 10);
    row->addWidget(mCheckBox);
    row->addWidget(mLabel);
    applyStyle();
}

ToolBarAutoLayoutButton::~ToolBarAutoLayoutButton() = default;

void ToolBarAutoLayoutButton::applyStyle()
{
    const bool manual = mCheckBox->isChecked();
    // The names are set before the repolish calls, which match the style sheets against them.
    setObjectName(manual ? QStringLiteral("toolBarAutoLayoutButton") : QStringLiteral("toolBarAutoLayoutButtonActive"));
    mLabel->setObjectName(manual ? QStringLiteral("ToolBarAutoLayoutButtonLabel")
                                 : QStringLiteral("ToolBarAutoLayoutButtonLabelActive"));
    mCheckBox->setObjectName(manual ? QStringLiteral("ToolBarAutoLayoutButtonCheckbox")
                                    : QStringLiteral("ToolBarAutoLayoutButtonCheckboxActive"));
    GuiBase::repolish(this);
    GuiBase::repolish(mLabel);
    GuiBase::repolish(mCheckBox);
}

void ToolBarAutoLayoutButton::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (DocumentManager::isInitialized())
        DocumentManager::instance()->onAutoLayoutChange();
}
