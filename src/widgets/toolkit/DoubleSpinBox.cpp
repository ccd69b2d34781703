/*
 * Reads decimal numbers typed with a point whatever the locale's separator is, and steps them with
 * two arrow buttons made and placed by SpinBox's static helpers. Validation and conversion pass
 * the text through the same replacement, so a text accepted by one is read the same way by the
 * other.
 */
#include "widgets/toolkit/DoubleSpinBox.h"

#include "widgets/toolkit/SpinBox.h"
#include "widgets/toolkit/SvgImageButton.h"

#include <QContextMenuEvent>
#include <QLocale>
#include <QStyleOptionSpinBox>
#include <QWheelEvent>

namespace {

QString withLocalePoint(QString text)
{
    // With a decimal comma "1.5" becomes "1,5"; where the point is the separator the text stays as
    // it is.
    return text.replace(QLatin1Char('.'), QLocale().decimalPoint());
}

} // namespace

DoubleSpinBox::DoubleSpinBox(QWidget* parent)
    : QDoubleSpinBox(parent)
{
    setRange(-1500, 1500);
    mUpButton = SpinBox::createArrowButton(this, true);
    mDownButton = SpinBox::createArrowButton(this, false);
    // setValue keeps to the range: a click at 1500 leaves 1500.
    connect(mUpButton, &QAbstractButton::clicked, this, [this] { setValue(value() + singleStep()); });
    connect(mDownButton, &QAbstractButton::clicked, this, [this] { setValue(value() - singleStep()); });
}

QValidator::State DoubleSpinBox::validate(QString& text, int& position) const
{
    // A copy: the text shown keeps the point the user typed.
    QString local = withLocalePoint(text);
    return QDoubleSpinBox::validate(local, position);
}

double DoubleSpinBox::valueFromText(const QString& text) const
{
    return QDoubleSpinBox::valueFromText(withLocalePoint(text));
}

QString DoubleSpinBox::textFromValue(double value) const
{
    return QDoubleSpinBox::textFromValue(value);
}

bool DoubleSpinBox::event(QEvent* event)
{
    if (SpinBox::isUndoOrRedoOverride(event))
        return true;
    return QDoubleSpinBox::event(event);
}

void DoubleSpinBox::wheelEvent(QWheelEvent* event)
{
    // Accepting also keeps the event from passing on to the parent, so a surrounding scroll area
    // does not move.
    event->accept();
}

void DoubleSpinBox::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
}

void DoubleSpinBox::paintEvent(QPaintEvent* event)
{
    QDoubleSpinBox::paintEvent(event);
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    // The option holds the current geometry, so the buttons follow a resize at the next paint.
    SpinBox::placeArrowButtons(this, option, mUpButton, mDownButton);
}
