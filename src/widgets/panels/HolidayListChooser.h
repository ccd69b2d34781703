#pragma once

#include "online/HolidayDefinition.h"
#include "widgets/toolkit/TransparentWidget.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

class ComboBox;
class QVBoxLayout;

// One entry of the holiday-list tree: a combo box per level, the next level's chooser below
// when the chosen entry has children. The selection is the path of keys, each followed by ";".
class HolidayListChooser : public TransparentWidget
{
    Q_OBJECT

public:
    explicit HolidayListChooser(const QList<HolidayDefinition>& definitions);
    ~HolidayListChooser() override;

    void setCurrentList(const QList<HolidayDefinition>& definitions);
    // Selects along the path without reporting it; an unknown first key changes nothing.
    void setCurrentSelection(const QString& selection);
    QString currentSelection() const;

    ComboBox* comboBox() const { return mComboBox; }
    HolidayListChooser* childChooser() const { return mChild.data(); }

Q_SIGNALS:
    void selectionChanged();

public Q_SLOTS:
    void onComboBoxValueChanged(int index);
    void setCurrentIndex(int index);

private:
    QVBoxLayout* mLayout = nullptr;
    ComboBox* mComboBox = nullptr;
    QPointer<HolidayListChooser> mChild;
    QString mCurrentKey;
    QString mPendingRest;
    bool mGuard = false;
    QHash<QString, int> mIndexForKey;
    QHash<int, HolidayDefinition> mDefinitionForIndex;
};
