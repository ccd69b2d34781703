#pragma once

#include "view/scene/DisplayGraphics.h"

#include <QObject>
#include <QString>

class ProgressIndicator;

// The overlay root shown while a long-running project process works: a veil over the visible
// area and a panel with a busy indicator or a progress bar and a description.
class ShowProgressDisplayGraphics : public QObject, public DisplayGraphics
{
    Q_OBJECT

public:
    static constexpr double kPanelWidth = 400.0;
    static constexpr double kPanelHeight = 130.0;

    explicit ShowProgressDisplayGraphics(GraphicsScene* scene);
    ~ShowProgressDisplayGraphics() override;

    void adjustGeometry(const QSize& viewportSize, const double& zoom) override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    void setDescription(const QString& description);
    QString description() const { return mDescription; }
    // The progress fraction from 0 to 1; 0 or less shows the busy indicator instead of a bar.
    void setStep(double step);
    double step() const { return mStep; }
    void cleanup();

    QGraphicsRectItem* panel() const { return mPanel; }
    ProgressIndicator* indicator() const { return mIndicator; }
    // The track and the bar in scene coordinates; empty without a bar.
    QRectF trackRect() const;
    QRectF barRect() const;

protected:
    bool sceneEventFilter(QGraphicsItem* watched, QEvent* event) override;

private Q_SLOTS:
    void onVisibleAreaChanged();

private:
    QGraphicsRectItem* mPanel = nullptr;
    ProgressIndicator* mIndicator = nullptr;
    QString mDescription;
    double mStep = 0.0;
};
