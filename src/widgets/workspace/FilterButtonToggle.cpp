/*
 * Builds a row of checkable buttons of which one is checked at a time, starting with the one at
 * index 0. User clicks and setFilter() both end in onButtonClicked(), which moves the check mark
 * and then emits filterSelected() with the index.
 */
#include "widgets/workspace/FilterButtonToggle.h"

#include "widgets/toolkit/FlatImageButton.h"

#include <QHBoxLayout>

namespace {

constexpr int kButtonCount = 7;

} // namespace

FilterButtonToggle::FilterButtonToggle(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int i = 0; i < kButtonCount; ++i) {
        QString text;
        QString name = QStringLiteral("filterButton");
        if (i == 0) {
            text = tr("All");
            name = QStringLiteral("filterButtonFirst");
        } else if (i == kButtonCount - 1) {
            text = QStringLiteral("6+");
            name = QStringLiteral("filterButtonLast");
        } else {
            text = QString::number(i);
        }
        auto* button = new FlatImageButton(text, this);
        button->setObjectName(name);
        button->setCheckable(true);
        button->setChecked(i == 0);
        connect(button, &QPushButton::clicked, this, [this, i]() { onButtonClicked(i); });
        layout->addWidget(button);
        mButtons.append(button);
    }
}

void FilterButtonToggle::setFilter(int index)
{
    if (index < 0 || index >= mButtons.size())
        return;
    onButtonClicked(index);
}

void FilterButtonToggle::onButtonClicked(int index)
{
    // A click has already toggled its button, so clicking the checked one would leave none
    // checked; clearing the row and checking index again prevents that. setChecked() does not emit
    // clicked(), so this method is not re-entered.
    for (FlatImageButton* button : std::as_const(mButtons))
        button->setChecked(false);
    mButtons.at(index)->setChecked(true);
    Q_EMIT filterSelected(index);
}
