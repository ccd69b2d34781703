/*
 * Stands in for the web side of the design list, so tests run without a real network. DesignServer
 * answers list and thumbnail requests and points ProductUpdater at itself, UrlCatcher collects the
 * addresses that clicks would open, and the free functions find, paint and measure cells. Log
 * helpers read the shared message log under its mutex, which makes logged text a way to observe
 * the manager.
 */
#pragma once

// A local server that plays the update server for the design list and its thumbnails, a grid
// in a view to put the cells on screen, and the web addresses the cells hand to the system.

#include "LocalHttpServer.h"
#include "TestSupport.h"

#include "online/ProductUpdater.h"
#include "widgets/toolkit/AutoScrollGraphicsView.h"
#include "widgets/toolkit/GridContainerGraphics.h"
#include "widgets/toolkit/GridGraphics.h"
#include "widgets/workspace/DesignGrid.h"
#include "widgets/workspace/DesignGridItem.h"
#include "widgets/workspace/DesignManager.h"
#include "online/GenericNetworkLoader.h"

#include <QDesktopServices>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QObject>
#include <QPainter>
#include <QSignalSpy>
#include <QStyleOptionGraphicsItem>
#include <QTest>
#include <QUrl>

#include <cstdlib>

inline const QString kListPath = QStringLiteral("/theme_server/folvane-designs/designs.json");
inline const QString kDesignsPath = QStringLiteral("/theme_server/folvane-designs/");

// Four elements of which two survive loading: 42 is no object and C has no thumbnail. B has an
// empty German title, so its English one is used, and its relative target is kept in the list
// though a click won't open it.
inline const QByteArray kFixtureList =
    "{\"designs\":[42, {\"title_en\":\"A\",\"thumbnailUrl\":\"t/a.png\",\"targetUrl\":\"https://h/a\"},"
    " {\"title_de\":\"\",\"title_en\":\"B\",\"thumbnailUrl\":\"b.png\",\"targetUrl\":\"rel/b\"},"
    " {\"title_en\":\"C\",\"targetUrl\":\"https://h/c\"}]}";

// The two colours differ by 120 in green and 160 in blue, far beyond the tolerance of nearColour,
// so one can't pass for the other.
inline const QColor kThumbA(20, 160, 40);
inline const QColor kThumbB(40, 40, 200);

// Counts over the whole log, not per test, so callers compare against a count taken beforehand.
inline int logCount(const QString &prefix)
{
    QMutexLocker locker(&sLogMutex);
    int count = 0;
    for (const QString &line : sLog)
        count += line.startsWith(prefix) ? 1 : 0;
    return count;
}

inline QStringList logLines(const QString &prefix)
{
    QMutexLocker locker(&sLogMutex);
    QStringList lines;
    for (const QString &line : sLog)
        if (line.startsWith(prefix))
            lines << line;
    return lines;
}

// The update server on 127.0.0.1: the list and two thumbnails.
struct DesignServer {
    LocalHttpServer server;

    // The server has to be running before its address is handed to ProductUpdater.
    bool start()
    {
        if (!server.startServing())
            return false;
        setList(kFixtureList);
        server.setRoute(kDesignsPath + QStringLiteral("t/a.png"), {200, pngBytes(kThumbA, QSize(200, 100))});
        server.setRoute(kDesignsPath + QStringLiteral("b.png"), {200, pngBytes(kThumbB, QSize(100, 200))});
        ProductUpdater::setRequestBase(server.url(QStringLiteral("/updates/")));
        ProductUpdater::setTransferTimeout(10000);
        return true;
    }

    void setList(const QByteArray &body, int status = 200) { server.setRoute(kListPath, {status, body}); }
    QString base() const { return server.url(kDesignsPath); }
};

// Catches what the cells would hand to the system's URL handler.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    UrlCatcher()
    {
        // URL handlers are process-wide and call the slot by name, so openUrl must stay a slot
        // with this exact name. Schemes other than these three are not caught.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "openUrl");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "openUrl");
        QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "openUrl");
    }
    ~UrlCatcher() override
    {
        // Without this the handlers would outlive the object they point to.
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    }

    QList<QUrl> opened;

public Q_SLOTS:
    void openUrl(const QUrl &url) { opened << url; }
};

// Gives null when the item is of another type, so callers check the result.
inline DesignGridItem *designCell(DesignGrid *grid, int index)
{
    return dynamic_cast<DesignGridItem *>(grid->mGrid->gridItemForIndex(index));
}

// The cell painted alone, on a ground it paints over.
inline QImage renderDesignCell(DesignGridItem *cell)
{
    const QRectF bounds = cell->boundingRect();
    QImage image(bounds.size().toSize(), QImage::Format_RGB32);
    // The fill is neither white nor a thumbnail colour, so a spot the cell leaves unpainted shows
    // up in pixel checks.
    image.fill(QColor(30, 40, 160));
    QPainter painter(&image);
    // Moves the top left of the bounds to pixel 0,0 of the image.
    painter.translate(-bounds.topLeft());
    QStyleOptionGraphicsItem option;
    cell->paint(&painter, &option, nullptr);
    return image;
}

inline bool nearColour(const QColor &a, const QColor &b, int tolerance = 8)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
}

// Where a cell's centre is in the view's viewport.
inline QPoint viewportPoint(DesignGrid *grid, DesignGridItem *cell, const QPointF &offset = QPointF())
{
    // The offset is in the cell's own coordinates, applied before mapping to scene and view.
    return grid->mView->mapFromScene(cell->mapToScene(cell->rect().center() + offset));
}
