#include "widgets/panels/SensitiveSideBar.h"

#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/workspace/DrawingProjectWidget.h"

#include <QTimer>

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

void SensitiveSideBar::rebuild()
{
    // The panels for the selection join here as they are built.
    update();
}
