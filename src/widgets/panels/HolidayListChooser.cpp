#include "widgets/panels/HolidayListChooser.h"

#include "widgets/toolkit/ComboBox.h"

#include <QScopedValueRollback>
#include <QStringList>
#include <QVBoxLayout>

HolidayListChooser::HolidayListChooser(const QList<HolidayDefinition>& definitions)
    : TransparentWidget(nullptr)
    , mLayout(new QVBoxLayout(this))
    , mComboBox(new ComboBox(this))
{
    mLayout->setContentsMargins(0, 0, 0, 0);
    mLayout->addWidget(mComboBox);
    mComboBox->setCurrentIndex(0);
    connect(mComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &HolidayListChooser::onComboBoxValueChanged);
    setCurrentList(definitions);
    setCurrentIndex(0);
}

HolidayListChooser::~HolidayListChooser() = default;

void HolidayListChooser::setCurrentList(const QList<HolidayDefinition>& definitions)
{
    if (mGuard)
        return;
    QScopedValueRollback<bool> guard(mGuard, true);
    mIndexForKey.clear();
    mDefinitionForIndex.clear();
    mComboBox->clear();
    for (int index = 0; index < definitions.size(); ++index) {
        const HolidayDefinition& definition = definitions.at(index);
        mComboBox->addItem(definition.translatedName());
        mIndexForKey.insert(definition.key(), index);
        mDefinitionForIndex.insert(index, definition);
    }
}

void HolidayListChooser::setCurrentIndex(int index)
{
    if (index < 0)
        return;
    const HolidayDefinition definition = mDefinitionForIndex.value(index);
    mCurrentKey = definition.key();
    const QList<HolidayDefinition> children = definition.childs();
    if (mChild)
        mChild->setVisible(!children.isEmpty());
    if (children.isEmpty())
        return;
    if (!mChild) {
        mChild = new HolidayListChooser(children);
        connect(mChild.data(), &HolidayListChooser::selectionChanged, this, &HolidayListChooser::selectionChanged);
        mLayout->addWidget(mChild.data());
        mChild->show();
    }
    mChild->setCurrentList(children);
    mChild->setCurrentSelection(mPendingRest);
}

void HolidayListChooser::onComboBoxValueChanged(int index)
{
    if (mGuard)
        return;
    QScopedValueRollback<bool> guard(mGuard, true);
    setCurrentIndex(index);
    Q_EMIT selectionChanged();
}

void HolidayListChooser::setCurrentSelection(const QString& selection)
{
    if (mGuard)
        return;
    QScopedValueRollback<bool> guard(mGuard, true);
    mPendingRest = selection;
    if (selection.isEmpty())
        return;
    const QStringList parts = selection.split(QLatin1Char(';'), Qt::KeepEmptyParts);
    mPendingRest.clear();
    for (int i = 1; i < parts.size(); ++i)
        mPendingRest += parts.at(i) + QLatin1Char(';');
    const auto found = mIndexForKey.constFind(parts.constFirst());
    if (found == mIndexForKey.constEnd())
        return;
    if (mComboBox->currentIndex() != found.value())
        mComboBox->setCurrentIndex(found.value());
    setCurrentIndex(found.value());
}

QString HolidayListChooser::currentSelection() const
{
    QString selection = mCurrentKey + QLatin1Char(';');
    if (mChild)
        selection += mChild->currentSelection();
    return selection;
}
