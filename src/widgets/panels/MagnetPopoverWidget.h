#pragma once

#include "model/page/MagneticGridDefinition.h"
#include "widgets/toolkit/TransparentWidget.h"

#include <QPointer>

class CheckBox;
class ColorPicker;
class FlatImageButton;
class Project;
class QAbstractButton;
class QButtonGroup;
class RadioButton;
class SavedMagneticDefinitionChanger;
class Sheet;
class SpinBox;

// The magnet popover of a project, opened upward by the tool bar's grid button: the magnet mode
// (grid, snap to all, off), the project's magnetic grid of the sheet in view and the user's saved
// grids. Grid changes go to the project at once, without an undo step.
class MagnetPopoverWidget : public TransparentWidget
{
    Q_OBJECT

public:
    // marginLimits: the margin boxes' maxima (width: left and right, height: top and bottom) as
    // marginLimits() measured them; invalid, they are measured now.
    MagnetPopoverWidget(Project* project, QWidget* parent, QSize marginLimits = QSize());
    ~MagnetPopoverWidget() override;

    // A quarter of the first grid area of the project's current sheet, 100 each without one.
    static QSize marginLimits(const Project* project);

    // Loads the grid of the project's current sheet into the controls.
    void gridUpdateControlsFromProject();
    Project* project() const { return mProject; }
    QSize sizeHint() const override;

    // The grid being edited (the one of the sheet in view when the controls were last loaded).
    MagneticGridDefinition definition() const { return mDefinition; }
    QButtonGroup* modeGroup() const { return mModeGroup; }
    RadioButton* gridButton() const { return mGridButton; }
    RadioButton* snapButton() const { return mSnapButton; }
    RadioButton* offButton() const { return mOffButton; }
    SpinBox* rowsBox() const { return mRows; }
    SpinBox* columnsBox() const { return mColumns; }
    SpinBox* gapBox() const { return mGap; }
    SpinBox* topBox() const { return mTop; }
    SpinBox* bottomBox() const { return mBottom; }
    SpinBox* leftBox() const { return mLeft; }
    SpinBox* rightBox() const { return mRight; }
    ColorPicker* colorPicker() const { return mColorPicker; }
    CheckBox* alwaysOnBox() const { return mAlwaysOn; }
    CheckBox* magnetismBox() const { return mMagnetism; }
    FlatImageButton* resetButton() const { return mResetButton; }
    SavedMagneticDefinitionChanger* savedChanger() const { return mSavedChanger; }

private Q_SLOTS:
    void onColorChanged(QColor color);
    void onSpinBoxChanged();
    void onMagnetModeChanged(QAbstractButton* button);
    void onCheckboxChecked(bool on);
    void onGridResetToDefault();
    void onSavedDefinitionChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    SpinBox* createSpinBox(int minimum, int maximum, bool withUnit);
    void enableSubControls();
    // The sheet whose grid the popover shows; null without one.
    Sheet* currentSheet() const;
    // Whether the grid in view is the covers' one.
    bool editsCover() const;
    // Gives the project the grid and shows which saved entry matches it.
    void writeDefinition(const MagneticGridDefinition& definition);

    QPointer<Project> mProject;
    MagneticGridDefinition mDefinition;
    bool mGuard = false;
    QButtonGroup* mModeGroup = nullptr;
    RadioButton* mGridButton = nullptr;
    RadioButton* mSnapButton = nullptr;
    RadioButton* mOffButton = nullptr;
    SavedMagneticDefinitionChanger* mSavedChanger = nullptr;
    ColorPicker* mColorPicker = nullptr;
    SpinBox* mRows = nullptr;
    SpinBox* mColumns = nullptr;
    SpinBox* mGap = nullptr;
    SpinBox* mTop = nullptr;
    SpinBox* mBottom = nullptr;
    SpinBox* mLeft = nullptr;
    SpinBox* mRight = nullptr;
    FlatImageButton* mResetButton = nullptr;
    CheckBox* mAlwaysOn = nullptr;
    CheckBox* mMagnetism = nullptr;
};
