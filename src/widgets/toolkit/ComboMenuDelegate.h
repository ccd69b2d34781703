#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

class QComboBox;

// Draws the popup rows of a combo box in the box's style, each at least 30 pixels high.
class ComboMenuDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit ComboMenuDelegate(QComboBox* combo);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

protected:
    QComboBox* combo() const { return mCombo.data(); }

private:
    QPointer<QComboBox> mCombo;
};
