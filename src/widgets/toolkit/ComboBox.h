#pragma once

#include <QComboBox>

class SvgImageButton;

// The application's combo box: an SVG arrow button, taller popup rows, Up and Down open the popup,
// Undo and Redo go to the document, and the wheel changes nothing.
class ComboBox : public QComboBox
{
    Q_OBJECT

public:
    // When the arrow button is made: a box that mostly stays hidden can leave it until it is
    // first shown or asked for.
    enum ArrowCreation {
        ArrowAtOnce,
        ArrowWhenShown,
    };

    explicit ComboBox(QWidget* parent = nullptr);
    explicit ComboBox(ArrowCreation creation, QWidget* parent = nullptr);

    SvgImageButton* arrowButton() const;
    void setVisible(bool visible) override;

    // The popup list is made when first needed: these hand out the box's own row delegate
    // whenever they are asked, and a delegate set here replaces it.
    QAbstractItemDelegate* itemDelegate() const;
    QAbstractItemView* view() const;
    void setItemDelegate(QAbstractItemDelegate* delegate);
    void showPopup() override;

protected:
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Watched line edits hand Undo and Redo to the box instead of undoing their own text.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Routes the line edit's Undo and Redo keys through keyPressEvent.
    void watchLineEdit();

private:
    // Gives the popup list the taller rows unless a delegate of its own was set.
    void ensureItemDelegate() const;
    void makeArrowButton();
    void makeLateArrowButton();

    SvgImageButton* mArrowButton = nullptr;
    mutable bool mDelegatePending = true;
};
