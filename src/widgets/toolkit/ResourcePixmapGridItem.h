#pragma once

#include "widgets/toolkit/PixmapGridItem.h"

#include <QString>

// A grid cell showing a thumbnail file of the application's resources.
class ResourcePixmapGridItem : public PixmapGridItem
{
    Q_OBJECT

public:
    ResourcePixmapGridItem(int index, GridGraphics *grid, const QString &filePath, QGraphicsItem *parent = nullptr);

    QString filePath() const { return mFilePath; }
    QPixmap loadPixmap(const QSize &size) override;

private:
    QString mFilePath;
};
