/*
 * Keeps an editable size list in step with what is set by code or typed by the user. Typed text
 * that passes enteredSize goes through setFontSize, which rebuilds the list, and is then announced
 * by the signal. Both paths share mUpdating, which silences the text changes a rebuild causes.
 */
#include "widgets/toolkit/FontSizeComboBox.h"

#include "text/FontManager.h"

#include <QIntValidator>
#include <QLineEdit>

namespace {

const QString kMixed = QStringLiteral("--");

// A whole number above 7: shorter numbers are sizes still being typed.
bool enteredSize(const QString& text, int* size)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    // While "12" is typed, "1" is refused and "12" accepted; "7" and "--" are refused too, leaving
    // the output untouched.
    if (!ok || value <= 7)
        return false;
    *size = value;
    return true;
}

} // namespace

FontSizeComboBox::FontSizeComboBox(QWidget* parent)
    : ComboBox(parent)
{
    // Comes first because the line edit used below exists only in an editable box.
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setMinimumWidth(100);
    setValidator(new QIntValidator(1, 300, this));
    // No inline completion: typing "1" must stay "1", not become the preset "10".
    setCompleter(nullptr);
    watchLineEdit();
    connect(this, &QComboBox::editTextChanged, this, &FontSizeComboBox::onUserEnteredText);
    connect(lineEdit(), &QLineEdit::editingFinished, this, &FontSizeComboBox::onEditReturnPressed);
    setFontSize(-1);
}

void FontSizeComboBox::setFontSize(double size)
{
    // Only the call that raised the flag lowers it, so a nested call cannot end the outer one's
    // protection early.
    const bool outer = !mUpdating;
    mUpdating = true;

    clear();
    const QList<double> presets = FontManager::fontSizes();
    int current = presets.indexOf(size);
    if (current < 0) {
        if (size == -1) {
            addItem(kMixed);
        } else {
            // If 13 is no preset, the list starts with "13" and a separator, then the presets; 450
            // would be shown as 300, and 12.5 as 12.
            addItem(QString::number(qBound(0, int(size), 300)));
            insertSeparator(1);
        }
        current = 0;
    }
    for (double preset : presets)
        addItem(QString::number(int(preset)));
    setCurrentIndex(current);

    if (outer)
        mUpdating = false;
}

double FontSizeComboBox::fontSize() const
{
    bool ok = false;
    const int value = currentText().toInt(&ok);
    return ok ? value : -1;
}

void FontSizeComboBox::onUserEnteredText(const QString& editString)
{
    if (mUpdating)
        return;
    int size = 0;
    if (!enteredSize(editString, &size))
        return;
    // The list is rebuilt before the signal, so listeners that ask for fontSize already get the
    // new value.
    setFontSize(size);
    Q_EMIT fontSizeChanged(size);
}

void FontSizeComboBox::onEditReturnPressed()
{
    int size = 0;
    // Text such as "5" keeps the focus, so typing can go on.
    if (enteredSize(currentText(), &size))
        clearFocus();
}
