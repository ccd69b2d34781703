/*
 * Edits the position of the first selected guide line and the setting that fixes guide lines.
 * rowToMask stores the line, scene and sheet, then propertyToControl fills the controls from them.
 * Edits go the other way, through onPositionChanged to the line and through onFixationClicked to
 * UserDefault. mUpdating is shared by these paths and keeps a control set by code from being taken
 * for a user's edit.
 */
#include "widgets/panels/ReferenceLinePropertyWidget.h"

#include "app/UserDefault.h"
#include "app/Utilities.h"
#include "edit/DrawingProjectWidgetInfo.h"
#include "model/page/Sheet.h"
#include "model/project/Project.h"
#include "model/project/ReferenceLine.h"
#include "view/actors/ReferenceLineActor.h"
#include "view/scene/GraphicsScene.h"
#include "widgets/panels/SideBarContainerWidget.h"
#include "widgets/toolkit/DoubleSpinBox.h"
#include "widgets/toolkit/SwitchCheckBox.h"

#include <QHBoxLayout>
#include <QScopedValueRollback>

ReferenceLinePropertyWidget::ReferenceLinePropertyWidget(QWidget* parent)
    : PropertyWidget(parent)
{
    mContainer = new SideBarContainerWidget(tr("Reference Line"), this);
    setSideBarContainer(mContainer);

    mPositionBox = new DoubleSpinBox(this);
    mPositionBox->setSingleStep(0.1);
    // Guide lines are placed in millimetres whatever the display unit.
    mPositionBox->setSuffix(QStringLiteral("mm"));
    // Zero is the crop box's edge; the matching maximum depends on the sheet and the line's
    // direction, so propertyToControl sets it.
    mPositionBox->setMinimum(0.0);
    mContainer->addWidget(tr("Line Position: "), mPositionBox);

    mFixationSwitch = new SwitchCheckBox(removeDoubleDotIfNeeded(tr("Fixation for Reference Line:")), this);
    mFixationSwitch->setToolTip(tr("When activated the Reference line will be frozen an can not be moved"));
    mContainer->addWidget(mFixationSwitch);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mContainer);
}

void ReferenceLinePropertyWidget::setupConnections()
{
    PropertyWidget::setupConnections();
    // UniqueConnection lets this method run more than once. With a doubled connection one click on
    // the switch would flip the stored setting twice and leave it unchanged.
    connect(mPositionBox, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &ReferenceLinePropertyWidget::onPositionChanged, Qt::UniqueConnection);
    // Qt 6.4 has no checkStateChanged; stateChanged carries the same change.
    connect(mFixationSwitch, &QCheckBox::stateChanged, this, &ReferenceLinePropertyWidget::onFixationClicked,
            Qt::UniqueConnection);
    connect(UserDefault::instance(), &UserDefault::referenceLineFixedChanged, this,
            &ReferenceLinePropertyWidget::onFixationSettingChanged, Qt::UniqueConnection);
}

void ReferenceLinePropertyWidget::rowToMask(const DrawingProjectWidgetInfo& info)
{
    // With several lines selected, only the first is shown and edited.
    const QList<ReferenceLine*> lines = info.selection.selectedItemsOfType<ReferenceLine>();
    ReferenceLine* line = lines.isEmpty() ? nullptr : lines.constFirst();
    // Reconnecting only on a change keeps one connection per line. The old line is cut off from
    // this panel, so its later moves no longer refresh the controls.
    if (mLine != line) {
        if (mLine)
            disconnect(mLine, nullptr, this, nullptr);
        // The project's lines are outside its observer tree: a line reports its moves itself.
        if (line)
            connect(line, &PropertyObserver::propertyDidChange, this, &ReferenceLinePropertyWidget::onPropertyDidChange);
    }
    mLine = line;
    mScene = info.scene;
    mSheet = info.project ? info.project->currentSheet() : nullptr;
    // Must follow the three assignments above, because offsetAndLimit reads the line and the
    // sheet.
    propertyToControl();
    collapse(false);
}

bool ReferenceLinePropertyWidget::offsetAndLimit(double* offset, double* limit) const
{
    if (!mLine || !mSheet)
        return false;
    // A horizontal line is measured down from the crop box's top and a vertical one from its left
    // edge. For a vertical line at 60 in a crop box with left 10 and width 200, the offset is 10,
    // the limit 200 and the shown position 50.
    const QRectF crop = mSheet->cropBox();
    *offset = mLine->isHorizontal() ? crop.top() : crop.left();
    *limit = mLine->isHorizontal() ? crop.height() : crop.width();
    return true;
}

void ReferenceLinePropertyWidget::propertyToControl()
{
    refreshGuarded([this] {
        double offset = 0.0;
        double limit = 0.0;
        if (offsetAndLimit(&offset, &limit)) {
            // The maximum comes first, or the spin box would cut the new value to the previous
            // line's limit. Both calls can emit valueChanged, which onPositionChanged ignores
            // while mUpdating is set.
            mPositionBox->setMaximum(limit);
            // A line outside the crop box is shown at the nearest bound: with offset 10, a line at
            // 4 gives -6 and appears as 0.
            mPositionBox->setValue(mLine->pos() - offset);
        }
        // Outside the check above, so the switch is right even when no line is selected.
        mFixationSwitch->setChecked(UserDefault::instance()->_referenceLineFixed());
    });
}

void ReferenceLinePropertyWidget::onPositionChanged(double value)
{
    if (mUpdating || !mLine)
        return;
    // Restored on every way out, including the early return below.
    QScopedValueRollback<bool> guard(mUpdating, true);
    double offset = 0.0;
    double limit = 0.0;
    if (!offsetAndLimit(&offset, &limit))
        return;
    // The inverse of propertyToControl: with offset 10, entering 70 puts the line at 80. The actor
    // is called only after the new position is stored.
    mLine->setPos(offset + value);
    if (mScene) {
        if (ReferenceLineActor* actor = mScene->referenceLineActor())
            actor->onCalculateReferenceLines();
    }
}

void ReferenceLinePropertyWidget::onFixationClicked()
{
    // This slot also hears setChecked calls made by code. Without the check,
    // onFixationSettingChanged would flip the setting it has just read.
    if (mUpdating)
        return;
    QScopedValueRollback<bool> guard(mUpdating, true);
    // Toggled from the stored value, so the switch and the setting cannot drift apart.
    UserDefault* defaults = UserDefault::instance();
    defaults->_setReferenceLineFixed(!defaults->_referenceLineFixed());
}

void ReferenceLinePropertyWidget::onFixationSettingChanged()
{
    // Skips the notification of a change that this panel's own switch has made.
    if (mUpdating)
        return;
    QScopedValueRollback<bool> guard(mUpdating, true);
    mFixationSwitch->setChecked(UserDefault::instance()->_referenceLineFixed());
}

void ReferenceLinePropertyWidget::onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key,
                                                      const QVariant& oldValue, const QVariant& newValue)
{
    PropertyWidget::onPropertyDidChange(observer, key, oldValue, newValue);
    // Any property of the shown line refreshes the controls, whatever the key. The cast makes both
    // sides PropertyObserver pointers, so that they compare as the same object.
    if (mLine && observer == static_cast<PropertyObserver*>(mLine.data()))
        propertyToControl();
}
