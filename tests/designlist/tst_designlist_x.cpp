/*
 * Runs the design grid against a local DesignServer and checks what the pointer does to it on
 * screen. Mouse events go to the view's viewport, at points converted from the first design's
 * item, and the results are read from the item's hover state, the cursor, a grab of the painted
 * window and the addresses caught by UrlCatcher.
 */
#include "DesignListSupport.h"

#include "app/UserDefault.h"

#include <QApplication>
#include <QGuiApplication>
#include <QtTest>

// The design grid in a shown window on a real X server, driven by the pointer.
class TestDesignListX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void pointerOverADesignShowsTheMarkAndAClickOpensIt();

private:
    DesignServer mServer;
};

void TestDesignListX::initTestCase()
{
    qInstallMessageHandler(captureMessage);
    UserDefault::setUserLanguage(QStringLiteral("de"));
    QVERIFY(mServer.start());
}

void TestDesignListX::pointerOverADesignShowsTheMarkAndAClickOpensIt()
{
    // Pixel colours and cursors are checked below, so other platform plugins skip the test.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (tests/xvfb_session.sh)");
    UrlCatcher catcher;
    DesignGrid grid;
    grid.resize(320, 700);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // Hidden until the list is in, then filled.
    QTRY_VERIFY_WITH_TIMEOUT(grid.isVisible() && designCell(&grid, 1), 10000);
    DesignGridItem *a = designCell(&grid, 0);
    QVERIFY(a);
    QTRY_VERIFY_WITH_TIMEOUT(!GenericNetworkLoader::instance()->getCachedPixmap(a->design().thumbnailUrl).isNull(), 10000);
    grid.mGrid->setSelectedIndices({});

    const QColor highlight(QStringLiteral("#FF6014"));
    // Inside the circle, left of the white mark in its middle.
    const QPoint ring = grid.mView->mapTo(&grid, viewportPoint(&grid, a, QPointF(-15, 0)));
    // Baseline before hovering: without it, a circle painted all the time would pass the later
    // colour check.
    QTRY_VERIFY(!nearColour(grid.grab().toImage().pixelColor(ring), highlight, 30));

    QTest::mouseMove(grid.mView->viewport(), viewportPoint(&grid, a, QPointF(40, 40)));
    QTRY_VERIFY(a->isHovered());
    QTRY_VERIFY(nearColour(grid.grab().toImage().pixelColor(ring), highlight, 30));
    QCOMPARE(a->cursor().shape(), Qt::PointingHandCursor);
    QTRY_COMPARE(grid.mView->viewport()->cursor().shape(), Qt::PointingHandCursor);

    // The click lands 40 units off the item's origin, away from the circle, so the design itself
    // reacts.
    QTest::mouseClick(grid.mView->viewport(), Qt::LeftButton, {}, viewportPoint(&grid, a, QPointF(40, 40)));
    QTRY_COMPARE(catcher.opened, QList<QUrl>({QUrl(QStringLiteral("https://h/a"))}));
}

QTEST_MAIN(TestDesignListX)
#include "tst_designlist_x.moc"
