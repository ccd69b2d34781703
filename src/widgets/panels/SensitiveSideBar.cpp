#include "widgets/panels/SensitiveSideBar.h"

#include "edit/DrawingProjectWidgetInfo.h"
#include "model/page/ImageItem.h"
#include "widgets/panels/EffectCorrectionPropertyWidget.h"
#include "widgets/panels/EffectPropertyWidget.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/workspace/DrawingProjectWidget.h"

#include <QTimer>
#include <QVBoxLayout>

namespace {

// Long enough for a rubber-band selection to settle between two rebuilds.
constexpr int kSelectionSettleMs = 50;

} // namespace

SensitiveSideBar::SensitiveSideBar(DrawingProjectWidget* workspace, NavigationWidget* stack, NavigationPage* parentPage)
    : NavigationPage(stack, parentPage)
    , mWorkspace(workspace)
    , mTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("sensitiveSideBar"));
    mTimer->setSingleShot(true);
    mTimer->setInterval(kSelectionSettleMs);
    connect(mTimer, &QTimer::timeout, this, &SensitiveSideBar::rebuild);
    mContentLayout->addStretch(1);
}

SensitiveSideBar::~SensitiveSideBar() = default;

void SensitiveSideBar::updateSelection()
{
    mTimer->start();
}

bool SensitiveSideBar::isUpdatePending() const
{
    return mTimer->isActive();
}

PropertyWidget* SensitiveSideBar::widgetForClassName(const QString& className, const DrawingProjectWidgetInfo& info)
{
    PropertyWidget* panel = mPanels.value(className);
    if (!panel) {
        if (className == QLatin1String("EffectCorrectionPropertyWidget"))
            panel = new EffectCorrectionPropertyWidget(this);
        else if (className == QLatin1String("EffectPropertyWidget"))
            panel = new EffectPropertyWidget(this);
        if (!panel)
            return nullptr;
        mPanels.insert(className, panel);
        // Above the closing stretch, in the order the panels were first asked for.
        mContentLayout->insertWidget(mContentLayout->count() - 1, panel);
        panel->init(info);
    }
    // A reset button's hover may have left the box's correction preview off.
    if (auto* correction = qobject_cast<EffectCorrectionPropertyWidget*>(mPanels.value(
            QStringLiteral("EffectCorrectionPropertyWidget"))))
        correction->ensureEffectEnabled();
    panel->rowToMask(info);
    return panel;
}

void SensitiveSideBar::rebuild()
{
    DrawingProjectWidgetInfo info;
    info.widget = mWorkspace.data();
    info.refresh();
    QList<PropertyWidget*> shown;
    if (!info.selection.objectsOfType<ImageItem>(QStringLiteral("ImageItem")).isEmpty()) {
        if (PropertyWidget* panel = widgetForClassName(QStringLiteral("EffectCorrectionPropertyWidget"), info))
            shown << panel;
    }
    // A panel asked for shows or hides itself for the selection; the others go.
    for (PropertyWidget* panel : std::as_const(mPanels)) {
        if (!shown.contains(panel))
            panel->hide();
    }
    update();
}
