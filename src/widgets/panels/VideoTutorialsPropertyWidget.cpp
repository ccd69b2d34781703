/*
 * Shows two pictures in a collapsible section and opens a web page when the mouse is released over
 * one of them. The release is handled for the whole panel: containsPoint finds the picture under
 * the pointer, an analytics event is sent, and openWebAddress gets the page's address. Nothing
 * here depends on the project, so rowToMask is empty.
 */
#include "widgets/panels/VideoTutorialsPropertyWidget.h"

#include "app/ApplicationDefault.h"
#include "app/Utilities.h"
#include "online/GoogleAnalyticsManager.h"
#include "widgets/panels/SideBarContainerWidget.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/toolkit/PixmapLabel.h"

#include <QDebug>
#include <QDesktopServices>
#include <QMouseEvent>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const QSize kPictureMinimum(270, 148);

PixmapLabel* linkPicture(const QString& file, QWidget* parent)
{
    auto* picture = new PixmapLabel(file, QSize(), parent);
    picture->setHoverColor(ApplicationDefault::highlightColor());
    picture->setObjectName(QStringLiteral("VideoTutorialsPropertyWidgetPixmapLabel"));
    picture->setMinimumSize(kPictureMinimum);
    return picture;
}

} // namespace

VideoTutorialsPropertyWidget::VideoTutorialsPropertyWidget(QWidget* parent)
    : PropertyWidget(parent)
{
    mSection = new SideBarContainerWidget(tr("Tutorials and FAQ"), this);
    mSection->setIsCollapseable(true);
    setSideBarContainer(mSection);
    mTutorials = linkPicture(QStringLiteral(":/images/videotutorials_link.png"), mSection);
    mFaq = linkPicture(QStringLiteral(":/images/faq_link.png"), mSection);
    mSection->addWidget(mTutorials);
    mSection->addWidget(mFaq);
    mSection->contentLayout()->setContentsMargins(0, 0, 0, 0);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mSection);
    // Child widgets without a cursor of their own inherit this one, so the hand shows over the
    // whole panel, not just over the pictures.
    setCursor(Qt::PointingHandCursor);
}

VideoTutorialsPropertyWidget::~VideoTutorialsPropertyWidget() = default;

void VideoTutorialsPropertyWidget::rowToMask(const DrawingProjectWidgetInfo&)
{
}

bool VideoTutorialsPropertyWidget::openWebAddress(const QUrl& url)
{
    // Checked before the call because QDesktopServices passes other schemes, such as file, to
    // whatever program the system has registered for them.
    if (!isWebAddress(url)) {
        qDebug() << "tutorials panel: not a web address, not opened:" << url.toString();
        return false;
    }
    return QDesktopServices::openUrl(url);
}

bool VideoTutorialsPropertyWidget::containsPoint(const QWidget* picture, const QPoint& point) const
{
    // A picture of a collapsed section is hidden and takes no click.
    if (!picture->isVisibleTo(this) || mSection->isCollapsed())
        return false;
    // The picture's corner is mapped into panel coordinates, the system the point is in, so the
    // picture must be a descendant of this panel. A 270 by 148 picture whose corner maps to (0,
    // 30) takes points from (0, 30) to (269, 177).
    return QRect(picture->mapTo(this, QPoint(0, 0)), picture->size()).contains(point);
}

void VideoTutorialsPropertyWidget::mouseReleaseEvent(QMouseEvent* event)
{
    PropertyWidget::mouseReleaseEvent(event);
    const QPoint point = mapFromGlobal(event->globalPosition()).toPoint();
    if (containsPoint(mTutorials, point)) {
        GoogleAnalyticsManager::instance()->sendEvent(GoogleAnalyticsManager::App,
                                                      QStringLiteral("OpenTutorialsSidebar"), QString(), -1);
        openWebAddress(QUrl(ApplicationDefault::tutorialsUrlSidebar()));
    } else if (containsPoint(mFaq, point)) {
        GoogleAnalyticsManager::instance()->sendEvent(GoogleAnalyticsManager::App, QStringLiteral("OpenFAQSidebar"),
                                                      QString(), -1);
        openWebAddress(ApplicationDefault::faqUrlSidebar());
    }
}
