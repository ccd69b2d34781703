#pragma once

#include <QWidget>

class Ruler;

// One strip of the rulers: the corner, the horizontal or the vertical ruler.
class RulerWidget : public QWidget
{
    Q_OBJECT

public:
    enum RulerType { RulerTypeCorner = 0, RulerTypeHorizontal = 1, RulerTypeVertical = 2 };

    static constexpr int kThickness = 15;

    RulerWidget(Ruler* ruler, RulerType type, QWidget* parent);

    RulerType type() const { return mType; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Ruler* mRuler = nullptr;
    RulerType mType = RulerTypeCorner;
};
