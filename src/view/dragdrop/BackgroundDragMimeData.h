#pragma once

#include <QMimeData>
#include <QPointer>
#include <QString>

class ThemePack;

// In-process data of a drag of a theme pack's background: the image id and its pack.
class BackgroundDragMimeData : public QMimeData
{
    Q_OBJECT

public:
    BackgroundDragMimeData(const QString& imageId, ThemePack* themePack);
    ~BackgroundDragMimeData() override;

    QStringList formats() const override;
    QString imageId() const { return mImageId; }
    ThemePack* themePack() const;

private:
    QString mImageId;
    QPointer<ThemePack> mThemePack;
};
