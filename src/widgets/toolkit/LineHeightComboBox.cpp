/*
 * Offers fixed line-height factors by label and translates between the two through one table
 * shared by every box. Setting a factor rebuilds the entries; reading one looks the current label
 * up again, so labels must stay unique.
 */
#include "widgets/toolkit/LineHeightComboBox.h"

QList<QPair<QString, double>> LineHeightComboBox::_lineHeights;

namespace {

const QString kMixed = QStringLiteral("--");

} // namespace

LineHeightComboBox::LineHeightComboBox(QWidget* parent)
    : ComboBox(parent)
{
    if (_lineHeights.isEmpty()) {
        _lineHeights = {
            {tr("0.5 - Half"), 0.5},
            {QStringLiteral("0.6"), 0.6},
            {QStringLiteral("0.7"), 0.7},
            {QStringLiteral("0.8"), 0.8},
            {QStringLiteral("0.9"), 0.9},
            {tr("1.0 - Default"), 1.0},
            {QStringLiteral("1.1"), 1.1},
            {QStringLiteral("1.2"), 1.2},
            {QStringLiteral("1.3"), 1.3},
            {QStringLiteral("1.4"), 1.4},
            {QStringLiteral("1.5"), 1.5},
            {QStringLiteral("1.6"), 1.6},
            {QStringLiteral("1.7"), 1.7},
            {QStringLiteral("1.8"), 1.8},
            {QStringLiteral("1.9"), 1.9},
            {tr("2.0 - Double"), 2.0},
        };
    }
    setEditable(false);
    setLineHeight(-1);
    // activated fires only on a user's choice, so setLineHeight() never emits lineHeightChanged.
    connect(this, QOverload<int>::of(&QComboBox::activated), this, &LineHeightComboBox::onUserActivated);
}

void LineHeightComboBox::setLineHeight(double lineHeight)
{
    clear();
    int current = -1;
    if (lineHeight == -1) {
        addItem(kMixed);
        current = 0;
    } else {
        for (int i = 0; i < _lineHeights.size(); ++i) {
            // Exact comparison: 1.2 matches the entry at index 7, while 1.25 matches none and
            // leaves current at -1. Without the mixed entry, table index and row are the same.
            if (_lineHeights.at(i).second == lineHeight) {
                current = i;
                break;
            }
        }
    }
    for (const auto& entry : _lineHeights)
        addItem(entry.first);
    setCurrentIndex(current);
}

double LineHeightComboBox::lineHeight() const
{
    const QString text = currentText();
    // The mixed entry is no part of the table, so it is tested first.
    if (text == kMixed)
        return -1;
    for (const auto& entry : _lineHeights) {
        if (entry.first == text)
            return entry.second;
    }
    return -1;
}

void LineHeightComboBox::onUserActivated()
{
    Q_EMIT lineHeightChanged(lineHeight());
}
