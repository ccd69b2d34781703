#pragma once

#include <QWidget>

class QLabel;

// An error notice: a warning icon with a title, and the explanation below, 400 pixels wide.
class ErrorWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ErrorWidget(QWidget* parent = nullptr);

    void setError(const QString& title, const QString& text);

private:
    QLabel* mTitleLabel = nullptr;
    QLabel* mTextLabel = nullptr;
};
