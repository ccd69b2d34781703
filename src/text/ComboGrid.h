#pragma once

#include "text/ResourceFactory.h"
#include "widgets/toolkit/GridGraphicsDelegate.h"
#include "widgets/toolkit/StyleAbleWidget.h"

#include <QString>

class AutoScrollGraphicsView;
class ComboBox;
class GridGraphics;
class QGraphicsScene;
class QLabel;
class SwitchCheckBox;

// The compact picker of one kind of decoration resource: a combo box of resource groups over a
// grid of the chosen group's thumbnails; in switch mode an on/off switch stands for the combo box.
class ComboGrid : public StyleAbleWidget, public GridGraphicsDelegate
{
    Q_OBJECT

public:
    ComboGrid(const QString &title, ResourceFactory::Type type, bool switchMode, QWidget *parent = nullptr);

    // Shows an id without emitting idChanged; "--" stands for several different values.
    void setId(const QString &id);
    QString id() const { return mId; }
    QString defaultId() const;
    void comboAddGroup(const ResourceFactory::Group &group);

    virtual int gridCount() const override;
    virtual GridDelegateItem *gridCreateDelegateItemForIndex(int index, bool *selected) const override;
    virtual void gridDidClickOnIndex(int index) override;

    void emitIdChanged();

    ComboBox *comboBox() const { return mComboBox; }
    SwitchCheckBox *switchCheckBox() const { return mSwitch; }
    AutoScrollGraphicsView *view() const { return mView; }
    GridGraphics *grid() const { return mGrid; }
    QLabel *label() const { return mLabel; }

Q_SIGNALS:
    void idChanged();

private Q_SLOTS:
    void onComboChanged();
    void onCheckBoxChanged();

private:
    QString mTitle;
    ResourceFactory::Type mType;
    bool mUpdating = false;
    QString mId;
    ResourceFactory::Group mCurrentGroup;
    ComboBox *mComboBox = nullptr;
    GridGraphics *mGrid = nullptr;
    AutoScrollGraphicsView *mView = nullptr;
    QGraphicsScene *mScene = nullptr;
    SwitchCheckBox *mSwitch = nullptr;
    QLabel *mLabel = nullptr;
};
