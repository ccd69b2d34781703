#pragma once

#include <QLabel>
#include <QPixmap>
#include <QString>

// A caption over a stretched background picture, with an optional preview at the right edge;
// a press of any mouse button is a click.
class BackgroundClickLabel : public QLabel
{
    Q_OBJECT

public:
    explicit BackgroundClickLabel(QWidget* parent = nullptr);

    void setBackgroundImage(const QString& path);
    QString backgroundImage() const { return mBackgroundImage; }
    void setEffectPreview(const QPixmap& preview);
    QPixmap effectPreview() const { return mEffectPreview; }

    // Where the preview is drawn in a label of that size.
    static QRect previewRect(const QSize& label, const QSize& preview);

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString mBackgroundImage;
    QPixmap mEffectPreview;
};
