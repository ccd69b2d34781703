#pragma once

#include "widgets/toolkit/NavigationPage.h"

#include <QPointer>

class DrawingProjectWidget;
class EffectDisplayGraphics;
class ImageEffect;
class QScrollArea;

// The effects of the editor's working copy, one editor each, with the commands of the effect
// editor: save as a user preset, reset to "Custom", apply, export into a presets file.
class EffectListNavigationPage : public NavigationPage
{
    Q_OBJECT

public:
    EffectListNavigationPage(DrawingProjectWidget* workspace, NavigationWidget* navigator,
                             NavigationPage* previous = nullptr);

    void refreshAll();
    // A preset name that none of the presets before it in the list already has.
    QString getNextEffectName(QString name) const;
    // Appends the working copy to the presets of the file at path and writes them back whole;
    // false, with the file as it was, when nothing could be written.
    bool exportToFile(const QString& path) const;

    EffectDisplayGraphics* effectDisplay() const { return mEffectDisplay.data(); }
    QScrollArea* scrollArea() const { return mScrollArea; }
    // The editors of the current list, in the working copy's order.
    QList<QWidget*> editors() const;

    QString title() const override;
    void prepareForShow() override;
    QWidget* cornerWidget() const override;

Q_SIGNALS:
    void applyEffect();

public Q_SLOTS:
    void onEffectPresetChanged();
    void onDeleteEffect(ImageEffect* effect);
    void onSaveAsPreset();
    void onExport();
    void onMenuButtonClicked();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void resetToCustom();

    QPointer<DrawingProjectWidget> mWorkspace;
    QPointer<EffectDisplayGraphics> mEffectDisplay;
    QScrollArea* mScrollArea = nullptr;
    QList<QPointer<QWidget>> mEditors;
};
