#pragma once

#include "text/ShapePath.h"

// An outline read from an SVG file of the shape resources, scaled to the item.
class SvgShapePath : public ShapePath
{
    Q_OBJECT

public:
    explicit SvgShapePath(QObject* parent = nullptr);
    ~SvgShapePath() override;

    QString fileName() const;
    void setFileName(const QString& fileName);

    void initFromNode(const QDomElement& element, Storable::SaveMode mode) override;
    void saveToNode(QDomElement& element, Storable::SaveMode mode) const override;
    QString shapeId() const override;
    QPainterPath recreatePainterPath() override;

    // The file's outline at its own size, starting at the origin; empty when the file is not a
    // shape of the catalogue or holds no outline.
    QPainterPath ensurePath() const;

private:
    QString mFileName;
};
