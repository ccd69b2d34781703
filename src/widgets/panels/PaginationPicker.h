#pragma once

#include <QLabel>

class QButtonGroup;

// The page-number position on a miniature double page: five places on each page, the left
// page mirroring the right one.
class PaginationPicker : public QLabel
{
    Q_OBJECT

public:
    explicit PaginationPicker(QWidget* parent = nullptr);
    ~PaginationPicker() override;

    // Shows the position without reporting it.
    void setPosition(Qt::Alignment position);
    Qt::Alignment position() const { return Qt::Alignment(mPosition); }

    QButtonGroup* leftGroup() const { return mLeftGroup; }
    QButtonGroup* rightGroup() const { return mRightGroup; }

Q_SIGNALS:
    void positionChanged();

public Q_SLOTS:
    void onPositionClicked(int id);

private:
    void checkBoth(int id);

    QButtonGroup* mLeftGroup = nullptr;
    QButtonGroup* mRightGroup = nullptr;
    int mPosition = 0;
};
