#pragma once

#include "widgets/toolkit/NavigationPage.h"

#include <QHash>
#include <QPointer>
#include <QStringList>

#include <functional>

class DrawingProjectWidget;
class NavigationWidget;
class PropertyWidget;
class QScrollArea;
class QTimer;
class QVBoxLayout;
struct DrawingProjectWidgetInfo;

// The Details side bar: the panels for the workspace's current selection, rebuilt shortly after
// the selection settles. Each panel is built once and only refreshed afterwards.
class SensitiveSideBar : public NavigationPage
{
    Q_OBJECT

public:
    using PanelFactory = std::function<PropertyWidget*()>;

    // The panel classes the side bar can make, by class name; a later registration of a name
    // replaces the earlier one, an empty factory removes it.
    static void registerPanelClass(const QString& className, const PanelFactory& factory);
    static QStringList registeredPanelClasses();
    // The factory of the class; an empty one when the class is not registered.
    static PanelFactory panelFactory(const QString& className);

    SensitiveSideBar(DrawingProjectWidget* workspace, NavigationWidget* stack, NavigationPage* parentPage = nullptr);
    ~SensitiveSideBar() override;

    QString title() const override;

    // Restarts the timer after which the panels for the selection are rebuilt.
    void updateSelection();
    bool isUpdatePending() const;

    // The class names of the panels for the info, in their order.
    QStringList panelClassNamesFor(const DrawingProjectWidgetInfo& info, bool* showHelp = nullptr) const;
    // A new column of the panels for the info.
    QWidget* widgetForCurrentSelectedItems(const DrawingProjectWidgetInfo& info);
    // The cached panel of the class, made and initialised on first demand; null for an unknown class.
    PropertyWidget* widgetForClassName(const QString& className, const DrawingProjectWidgetInfo& info);

    PropertyWidget* cachedPanel(const QString& className) const { return mPanelCache.value(className); }
    QScrollArea* scrollArea() const { return mScrollArea; }
    // The panels of the current column, top to bottom.
    QList<PropertyWidget*> shownPanels() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private Q_SLOTS:
    void onPreviewModeChanged(bool preview);
    void onUpdateSideBar();
    void onTimerTimeOut();

private:
    QPointer<DrawingProjectWidget> mWorkspace;
    QPointer<QVBoxLayout> mPanelLayout;
    QScrollArea* mScrollArea = nullptr;
    QHash<QString, PropertyWidget*> mPanelCache;
    QTimer* mTimer = nullptr;
};
