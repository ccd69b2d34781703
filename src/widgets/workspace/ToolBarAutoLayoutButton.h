#pragma once

#include "widgets/toolkit/TransparentWidget.h"

class CheckBox;
class QLabel;

// The switch between automatic and manual layout. A press asks the document manager to switch;
// the check box shows the project's state once it has changed, never the click itself.
class ToolBarAutoLayoutButton : public TransparentWidget
{
    Q_OBJECT

public:
    explicit ToolBarAutoLayoutButton(const QString& caption, QWidget* parent = nullptr);
    ~ToolBarAutoLayoutButton() override;

    // Object names of switch, label and check box by the check box's state, for the style sheets.
    void applyStyle();

    CheckBox* checkBox() const { return mCheckBox; }
    QLabel* label() const { return mLabel; }
    // Set while the tool bar restyles the switch.
    bool isUpdating() const { return mUpdating; }
    void setUpdating(bool updating) { mUpdating = updating; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool mUpdating = false;
    CheckBox* mCheckBox = nullptr;
    QLabel* mLabel = nullptr;
};
