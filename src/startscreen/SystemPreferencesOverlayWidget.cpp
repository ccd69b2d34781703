/*
 * Builds a panel with a headline, a playing animation and a button that asks PhotosManager to open
 * the preferences. The constructor wires everything; on platforms other than macOS a click also
 * closes the hosting overlay.
 */
#include "startscreen/SystemPreferencesOverlayWidget.h"

#include "platform/PhotosManager.h"
#include "startscreen/StartScreenOverlayContentWidget.h"
#include "widgets/toolkit/HighlightButton.h"

#include <QLabel>
#include <QMovie>
#include <QVBoxLayout>

SystemPreferencesOverlayWidget::SystemPreferencesOverlayWidget(QWidget *parent)
    : TransparentWidget(parent)
{
    setObjectName(QStringLiteral("SystemPreferencesOverlayWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    auto *headline = new QLabel(tr("You have to go to settings"), this);
    headline->setObjectName(QStringLiteral("SystemPreferencesOverlayWidgetHeadline"));
    headline->setWordWrap(true);
    layout->addWidget(headline);
    layout->addSpacing(10);
    mAnimationLabel = new QLabel(this);
    mAnimationLabel->setObjectName(QStringLiteral("SystemPreferencesOverlayWidgetGif"));
    // QLabel takes no ownership of a movie set on it, so the label is made the parent too and
    // deletes the movie with itself.
    mMovie = new QMovie(QStringLiteral(":/images/explain_system_preferences.gif"), QByteArray(), mAnimationLabel);
    mAnimationLabel->setMovie(mMovie);
    mMovie->start();
    layout->addWidget(mAnimationLabel);
    mButton = new HighlightButton(tr("Show Settings"), this);
    layout->addWidget(mButton, 0, Qt::AlignHCenter);
    connect(mButton, &QPushButton::clicked, this, [this] {
        PhotosManager::instance()->openPreferences();
#ifndef Q_OS_MACOS
        // No settings page to open here: the panel has said all it can, so the button closes it.
        for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
            // The panel can sit at any depth in its host, so the loop climbs the parents and
            // closes the nearest match; without one the click closes nothing.
            if (auto *content = qobject_cast<StartScreenOverlayContentWidget *>(w)) {
                content->performClose();
                return;
            }
        }
#endif
    });
}
