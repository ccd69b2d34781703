#include "startscreen/SystemPreferencesOverlayWidget.h"

#include "startscreen/StartScreenOverlayContentWidget.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

SystemPreferencesOverlayWidget::SystemPreferencesOverlayWidget(QWidget *parent)
    : TransparentWidget(parent)
{
    setObjectName(QStringLiteral("SystemPreferencesOverlayWidget"));
    auto *layout = new QVBoxLayout(this);
    auto *headline = new QLabel(tr("Access required"), this);
    headline->setObjectName(QStringLiteral("SystemPreferencesOverlayHeadline"));
    auto *text = new QLabel(tr("Please allow the application access in your system settings."), this);
    text->setWordWrap(true);
    // The desktops here grant such access without a settings page to open, so the button only
    // closes the notice.
    mButton = new QPushButton(tr("OK"), this);
    layout->addWidget(headline);
    layout->addWidget(text);
    layout->addWidget(mButton, 0, Qt::AlignRight);
    connect(mButton, &QPushButton::clicked, this, [this] {
        for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
            if (auto *content = qobject_cast<StartScreenOverlayContentWidget *>(w)) {
                content->closeOverlay();
                return;
            }
        }
    });
}
