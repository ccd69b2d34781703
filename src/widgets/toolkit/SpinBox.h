#pragma once

#include <QSpinBox>

class QAbstractSpinBox;
class QStyleOptionSpinBox;
class SvgImageButton;

// The application's integer spin box: SVG arrow buttons, no wheel, no context menu, and the
// Undo and Redo keys left to the document.
class SpinBox : public QSpinBox
{
    Q_OBJECT

public:
    explicit SpinBox(QWidget* parent = nullptr);

    // Shared with DoubleSpinBox.
    // The arrow button of one direction, a child of the box that never takes the focus.
    static SvgImageButton* createArrowButton(QAbstractSpinBox* box, bool up);
    // Lays the buttons onto the style's up and down sub-controls.
    static void placeArrowButtons(QAbstractSpinBox* box, const QStyleOptionSpinBox& option, SvgImageButton* up,
                                  SvgImageButton* down);
    // A shortcut override for Undo or Redo, which the box must not claim.
    static bool isUndoOrRedoOverride(const QEvent* event);

protected:
    bool event(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    SvgImageButton* mUpButton = nullptr;
    SvgImageButton* mDownButton = nullptr;
};
