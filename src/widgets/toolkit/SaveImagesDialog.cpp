/*
 * Sets up a fixed 800 by 600 application-modal window filled by one navigation stack, with the
 * export's option page as its first page. Each show event emits shown(), which leads to onShown()
 * and the native window settings.
 */
#include "widgets/toolkit/SaveImagesDialog.h"

#include "widgets/toolkit/GuiBase.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/toolkit/SaveImagesOptionNavigationPage.h"

#include <QVBoxLayout>

namespace {
constexpr int kBackButtonElideWidth = 120;
}

SaveImagesDialog::SaveImagesDialog(QWidget* parent)
    : QDialog(parent)
{
    setFixedSize(800, 600);
    setWindowModality(Qt::ApplicationModal);

    mNavigationWidget = new NavigationWidget(this);
    mNavigationWidget->setElidedTextWidth(kBackButtonElideWidth);
    mNavigationWidget->push(new SaveImagesOptionNavigationPage(this, mNavigationWidget, nullptr), false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mNavigationWidget);

    // Queued, so onShown() runs after showEvent() has returned; a direct connection would call it
    // while the show is still in progress.
    connect(this, &SaveImagesDialog::shown, this, &SaveImagesDialog::onShown, Qt::QueuedConnection);
}

SaveImagesDialog::~SaveImagesDialog() = default;

void SaveImagesDialog::onShown()
{
    GuiBase::setFixedSizedModalDialog(this);
}

void SaveImagesDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Q_EMIT shown();
}
