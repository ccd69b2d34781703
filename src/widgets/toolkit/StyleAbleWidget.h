#pragma once

#include <QWidget>

// A plain widget whose style-sheet background (and border) is drawn, which QWidget itself skips.
class StyleAbleWidget : public QWidget
{
    Q_OBJECT

public:
    explicit StyleAbleWidget(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
