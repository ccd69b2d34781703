#pragma once

#include "widgets/toolkit/StyleAbleWidget.h"

#include <QHash>
#include <QPointer>

class EffectDisplayGraphics;
class ImageEffect;
class ImageEffectGraphics;
class RedEye;
class RedEyeRemovalEffect;
class RedEyeWidget;
class SecondaryButton;
class SvgImageButton;
class SwitchCheckBox;
class TransparentWidget;

// The editor of the red-eye removal effect in the effect list: the switch that turns it on and
// off, one row per eye with its ellipse on the photo, the button that adds a further eye, and the
// button that removes the effect. Eyes come and go without undo steps; their values and the
// switch are written through the model's undoable setters.
class RedEyeRemovalEffectWidget : public StyleAbleWidget
{
    Q_OBJECT

public:
    RedEyeRemovalEffectWidget(RedEyeRemovalEffect* effect, EffectDisplayGraphics* view, QWidget* parent = nullptr);
    ~RedEyeRemovalEffectWidget() override;

    void addRedEyeControl(RedEye* eye);
    // The photo of the effect view, the parent of the eyes' ellipses.
    ImageEffectGraphics* effectGraphics() const;

    SwitchCheckBox* enableSwitch() const { return mSwitch; }
    SvgImageButton* deleteButton() const { return mDeleteButton; }
    SecondaryButton* addButton() const { return mAddButton; }
    TransparentWidget* eyeContainer() const { return mEyeContainer; }
    // The rows in the order they are shown.
    QList<RedEyeWidget*> eyeRows() const;

Q_SIGNALS:
    void deleteEffect(ImageEffect* effect);

public Q_SLOTS:
    void onRemoveRedEyeClicked();
    void onAddRedEye();
    void onDeleteClicked();
    void onEffectEnableChanged();

private:
    // Takes the row out and lets it go with its ellipse; the eye is left to the caller.
    void dropRow(RedEyeWidget* row);

    QPointer<RedEyeRemovalEffect> mEffect;
    QPointer<EffectDisplayGraphics> mView;
    QHash<RedEye*, RedEyeWidget*> mRows;
    SwitchCheckBox* mSwitch = nullptr;
    SvgImageButton* mDeleteButton = nullptr;
    TransparentWidget* mEyeContainer = nullptr;
    SecondaryButton* mAddButton = nullptr;
};
