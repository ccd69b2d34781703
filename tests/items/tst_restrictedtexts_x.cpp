/*
 * Renders a validated text box in a shown view, sends it a Return key and measures in grabbed
 * pixels how far the text jumps sideways. ShownValidatedBox supplies the project, view, box and
 * text, and leftmostInk() reduces each grab to one column number. The test compares that column
 * before, during and after the shake, then checks that position, text and undo count are unchanged
 * and the undo stack is unlocked.
 */
#include "RestrictedTextFixture.h"

#include <QUndoStack>

namespace {

// The leftmost column holding dark text pixels inside area; -1 when none.
int leftmostInk(const QImage& image, const QRect& area)
{
    const QRect inside = area.intersected(image.rect());
    for (int x = inside.left(); x <= inside.right(); ++x) {
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            if (qGray(image.pixel(x, y)) < 90)
                return x;
        }
    }
    return -1;
}

} // namespace

// A refused key shakes a validated box on a real X server.
class TestRestrictedTextsX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void refusedKeyShakesTheShownBox();
};

void TestRestrictedTextsX::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (tests/xvfb_session.sh)");
}

void TestRestrictedTextsX::refusedKeyShakesTheShownBox()
{
    ShownValidatedBox shown;
    QVERIFY(shown.startEditing());
    const QPointF start = shown.text->pos();
    const int steps = shown.project->undoStack()->count();
    QWidget* viewport = shown.view->viewport();
    // The 30 pixels added left and right keep the text inside the searched area while it is
    // shifted.
    const QRect area = shown.view->mapFromScene(shown.box->mapRectToScene(shown.text->contentRect()))
                           .boundingRect()
                           .adjusted(-30, -10, 30, 10);
    const QPoint origin = shown.view->mapFromScene(QPointF(0.0, 0.0));
    const double pixelsPerUnit = (shown.view->mapFromScene(QPointF(100.0, 0.0)).x() - origin.x()) / 100.0;
    const int before = leftmostInk(viewport->grab().toImage(), area);
    QVERIFY(before >= 0);

    QTest::keyClick(viewport, Qt::Key_Return);
    QVERIFY(shown.box->isShaking());
    const int during = leftmostInk(viewport->grab().toImage(), area);
    // During the shake the ink sits 2 scene units further left, within 1.5 pixels: at 4 pixels per
    // unit that is 8 columns, so 7 to 9 pass.
    QVERIFY2(qAbs((before - during) - 2.0 * pixelsPerUnit) <= 1.5,
             qPrintable(QStringLiteral("before %1 during %2 scale %3").arg(before).arg(during).arg(pixelsPerUnit)));

    QTRY_VERIFY_WITH_TIMEOUT(!shown.box->isShaking(), 10000);
    QApplication::processEvents();
    QCOMPARE(leftmostInk(viewport->grab().toImage(), area), before);
    QCOMPARE(shown.text->pos(), start);
    QCOMPARE(shown.shownText(), QStringLiteral("ab"));
    QCOMPARE(shown.project->undoStack()->count(), steps);
    QVERIFY(!shown.project->undoStackIsLocked());
    ApplicationClipboard::instance()->setAnimationIsRunning(false);
}

QTEST_MAIN(TestRestrictedTextsX)
#include "tst_restrictedtexts_x.moc"
