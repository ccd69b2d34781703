#pragma once

#include "widgets/toolkit/ComboBox.h"

#include <QList>
#include <QPair>
#include <QString>

// The sixteen line-height factors, with "--" first for mixed.
class LineHeightComboBox : public ComboBox
{
    Q_OBJECT

public:
    explicit LineHeightComboBox(QWidget* parent = nullptr);

    // Builds the list and selects the factor; -1 shows the mixed state. An unlisted factor leaves
    // no current entry.
    void setLineHeight(double lineHeight);
    // The factor of the current label; -1 for "--" or no listed label.
    double lineHeight() const;

    // (label, factor) of every box, filled and translated when the first box is made.
    static QList<QPair<QString, double>> _lineHeights;

Q_SIGNALS:
    void lineHeightChanged(double lineHeight);

private Q_SLOTS:
    void onUserActivated();
};
