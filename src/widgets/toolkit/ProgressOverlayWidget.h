#pragma once

#include <QString>
#include <QWidget>

class QTimer;

// Darkens a whole window while a long operation runs: a rounded panel with a turning spinner, a
// title and an optional explanation. It takes the clicks meant for what it covers.
class ProgressOverlayWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ProgressOverlayWidget(QWidget* parent = nullptr);

    // Starts the spinner at 0 degrees and shows the overlay above its siblings.
    void showWithText(const QString& title, const QString& text);
    void hide();

    QString title() const { return mTitle; }
    QString text() const { return mText; }
    // The spinner's angle in degrees, 0 up to 360.
    double rotation() const { return mRotation; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void onTimerTick();

    QString mTitle;
    QString mText;
    double mRotation = 0;
    QTimer* mTimer = nullptr;
};
