#pragma once

#include <QGraphicsOpacityEffect>
#include <QPointer>

class QWidget;

// Fades a widget with all its children as one picture: it draws a fresh snapshot of the widget at
// the effect's opacity instead of the effect's source.
class FolvaneOpacityEffect : public QGraphicsOpacityEffect
{
    Q_OBJECT

public:
    FolvaneOpacityEffect(QWidget* widget, QObject* parent = nullptr);

protected:
    void draw(QPainter* painter) override;

private:
    QPointer<QWidget> mWidget;
};
