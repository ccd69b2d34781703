#pragma once

#include <QMimeData>
#include <QPointer>
#include <QString>

class ThemePack;

// In-process data of a drag of a theme pack's sticker: the image id and its pack.
class StickerDragMimeData : public QMimeData
{
    Q_OBJECT

public:
    StickerDragMimeData(const QString& imageId, ThemePack* themePack);
    ~StickerDragMimeData() override;

    QStringList formats() const override;
    QString imageId() const { return mImageId; }
    ThemePack* themePack() const;

private:
    QString mImageId;
    QPointer<ThemePack> mThemePack;
};
