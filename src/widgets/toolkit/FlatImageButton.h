#pragma once

#include <QPushButton>

class QEnterEvent;

// A flat push button with the pointing-hand cursor that tells when the pointer enters or leaves.
class FlatImageButton : public QPushButton
{
    Q_OBJECT

public:
    explicit FlatImageButton(QWidget* parent = nullptr);
    explicit FlatImageButton(const QString& text, QWidget* parent = nullptr);
    FlatImageButton(const QIcon& icon, const QString& text, QWidget* parent = nullptr);

Q_SIGNALS:
    void hoverStateChanged(bool hovered);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setup();
};
