#pragma once

#include <QDoubleSpinBox>

class SvgImageButton;

// The application's decimal spin box: as SpinBox, and a point is read as the decimal separator
// in every locale.
class DoubleSpinBox : public QDoubleSpinBox
{
    Q_OBJECT

public:
    explicit DoubleSpinBox(QWidget* parent = nullptr);

    QValidator::State validate(QString& text, int& position) const override;
    double valueFromText(const QString& text) const override;
    QString textFromValue(double value) const override;

protected:
    bool event(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    SvgImageButton* mUpButton = nullptr;
    SvgImageButton* mDownButton = nullptr;
};
