#pragma once

#include <QLabel>

// A label that reports the mouse entering and leaving it.
class ProjectLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ProjectLabel(QWidget* parent = nullptr);
    explicit ProjectLabel(const QString& text, QWidget* parent = nullptr);

Q_SIGNALS:
    void hover(bool isHovering);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};
