#pragma once

#include <QColor>
#include <QList>
#include <QMenu>
#include <QPointer>

class ColorGrid;
class ColorMagnifier;
class FlatImageButton;
class MouseTracker;
class SvgImageButton;

// The colour picker's menu: the preset swatches, the recently chosen colours, the system colour
// dialog and a magnifier that picks a colour from anywhere on the screen.
class ColorPickerMenu : public QMenu
{
    Q_OBJECT

public:
    explicit ColorPickerMenu(QWidget* parent = nullptr);
    ~ColorPickerMenu() override;

    QColor selectedColor() const { return mSelectedColor; }
    void setSelectedColor(const QColor& color);
    void stopMagnifier();
    // Remembers the colour as the most recent one and reports it.
    void emitFinished(const QColor& color);
    bool isMagnifierActive() const { return !mTracker.isNull(); }

    QSize sizeHint() const override;

    // The 120 presets and the recent colours (most recent first, at most 12), shared by all menus.
    static QList<QColor> mDefaultColors;
    static QList<QColor> mUserColors;
    static void setupColors();

Q_SIGNALS:
    void finished(QColor color);

private Q_SLOTS:
    void onColorClicked(QColor color);
    void onSystemColorButtonClicked();
    void onDidTrackMouse(bool isMove, QPoint pos);
    void startMagnifier();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QColor mSelectedColor;
    ColorGrid* mDefaultGrid;
    ColorGrid* mUserGrid;
    ColorMagnifier* mMagnifier;
    SvgImageButton* mMagnifierButton;
    FlatImageButton* mSystemColorButton;
    QPointer<MouseTracker> mTracker;
};
