#pragma once

#include "model/page/Item.h"

#include <QColor>
#include <QString>

// A box in which straight line segments are drawn, repeated across and down the box, with
// optional line-end shapes. Its doubles are compared exactly by the setters.
class LineItem : public Item
{
    Q_OBJECT
    Q_PROPERTY(int penStyle READ penStyleNumber WRITE setPenStyleNumber)
    Q_PROPERTY(double lineHeight READ lineHeight WRITE setLineHeight)
    Q_PROPERTY(QColor lineColor READ lineColor WRITE setLineColor)
    Q_PROPERTY(int horizontalCount READ horizontalCount WRITE setHorizontalCount)
    Q_PROPERTY(int verticalCount READ verticalCount WRITE setVerticalCount)
    Q_PROPERTY(double lineOpacity READ lineOpacity WRITE setLineOpacity)
    Q_PROPERTY(QString lineTypeStart READ lineTypeStart WRITE setLineTypeStart)
    Q_PROPERTY(QString lineTypeEnd READ lineTypeEnd WRITE setLineTypeEnd)
    Q_PROPERTY(int capStyle READ capStyleNumber WRITE setCapStyleNumber)
    Q_PROPERTY(double horizontalMargin READ horizontalMargin WRITE setHorizontalMargin)
    Q_PROPERTY(double verticalMargin READ verticalMargin WRITE setVerticalMargin)

public:
    explicit LineItem(QObject* parent = nullptr);
    ~LineItem() override;

    void init(const QPointF& pos, const QSizeF& size) override;
    void initFromNode(const QDomElement& element, Storable::SaveMode mode) override;
    void saveToNode(QDomElement& element, Storable::SaveMode mode) const override;
    bool hasContent() const override;

    // The style drawn: a stored number this version does not know draws a solid line.
    virtual Qt::PenStyle penStyle() const;
    virtual void setPenStyle(Qt::PenStyle style);
    // The number as stored, known or not; saved back as read.
    int penStyleNumber() const { return mPenStyle; }
    void setPenStyleNumber(int style);
    virtual double lineHeight() const { return mLineHeight; }
    virtual void setLineHeight(double height);
    virtual QColor lineColor() const { return mLineColor; }
    virtual void setLineColor(const QColor& color);
    virtual int horizontalCount() const { return mHorizontalCount; }
    virtual void setHorizontalCount(int count);
    virtual int verticalCount() const { return mVerticalCount; }
    virtual void setVerticalCount(int count);
    virtual double lineOpacity() const { return mLineOpacity; }
    virtual void setLineOpacity(double opacity);
    virtual QString lineTypeStart() const { return mLineTypeStart; }
    virtual void setLineTypeStart(const QString& type);
    virtual QString lineTypeEnd() const { return mLineTypeEnd; }
    virtual void setLineTypeEnd(const QString& type);
    // The cap drawn: an unknown stored number draws a flat cap.
    virtual Qt::PenCapStyle capStyle() const;
    virtual void setCapStyle(Qt::PenCapStyle style);
    int capStyleNumber() const { return mCapStyle; }
    void setCapStyleNumber(int style);
    virtual double horizontalMargin() const { return mHorizontalMargin; }
    virtual void setHorizontalMargin(double margin);
    virtual double verticalMargin() const { return mVerticalMargin; }
    virtual void setVerticalMargin(double margin);

    QGraphicsItem* createGraphicsItemForScene(GraphicsScene* scene) override;

private:
    int mPenStyle = Qt::NoPen;
    double mLineHeight = 0.0;
    QColor mLineColor;
    int mHorizontalCount = 0;
    int mVerticalCount = 0;
    double mLineOpacity = 0.0;
    QString mLineTypeStart;
    QString mLineTypeEnd;
    int mCapStyle = Qt::FlatCap;
    double mHorizontalMargin = 0.0;
    double mVerticalMargin = 0.0;
};
