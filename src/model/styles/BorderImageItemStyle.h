#pragma once

#include "model/styles/DefaultImageItemStyle.h"

#include <QRectF>
#include <QString>

class StretchImageDefinition;

// An image box style framed by a border image: the photo shows through the frame's window.
class BorderImageItemStyle : public DefaultImageItemStyle
{
    Q_OBJECT
    Q_PROPERTY(QString borderId READ borderId WRITE setBorderId)

public:
    explicit BorderImageItemStyle(QObject* parent = nullptr);
    ~BorderImageItemStyle() override;

    using DefaultImageItemStyle::init;
    void initFromNode(const QDomElement& element, Storable::SaveMode mode) override;
    void saveToNode(QDomElement& element, Storable::SaveMode mode) const override;
    void paint(const PaintContext& context) const override;
    bool paintRestoresPainter(const PaintContext& context) const override;

    virtual QString borderId() const { return mBorderId; }
    virtual void setBorderId(const QString& borderId);
    virtual void init(const QString& borderId);

    // Narrows the clip to rect, or to the frame's window when rect is empty.
    void adjustClip(const PaintContext& context, const QRectF& rect) const;

private:
    const StretchImageDefinition* borderDefinition() const;
    // The frame's window in item coordinates; false when there is no frame or no item size.
    bool innerArea(const StretchImageDefinition* definition, QRectF* target, QRectF* inner) const;

    QString mBorderId;
};
