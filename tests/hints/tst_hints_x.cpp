/*
 * Shows two hints on a real X server, brought up by the first paint of a workspace instead of a
 * direct call. Each test adds a project, hides the start screen, waits for the overlay, grabs the
 * main window and counts dark and bright pixels through inWindow() and tones(). The buttons are
 * then pressed with mouse events, and the stored setting or the project's flags are compared.
 */
#include "HintsFixture.h"

#include "app/UserDefault.h"
#include "startscreen/StartScreenOverlayWidget.h"

#include <QCheckBox>
#include <QImage>
#include <QPushButton>
#include <QtTest>

namespace {

// Sends a press and a release to the middle of the button, so the press takes the path of mouse
// events that click() would bypass. The button must not be null.
void clickWithMouse(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
}

// Grey values from 80 to 200 count in "all" alone, so dark and bright together may stay below it.
// This leaves the soft edges of letters out of both.
struct Tones
{
    int dark = 0;
    int bright = 0;
    int all = 0;
};

// Counts the dark and the bright pixels of a rectangle of the picture.
Tones tones(const QImage& image, const QRect& area)
{
    Tones counted;
    // Keeps image.pixel() inside the picture. An area wholly outside gives an empty rectangle, the
    // loops do not run and "all" stays 0, which fails the callers' checks.
    const QRect inside = area.intersected(image.rect());
    // bottom() and right() name the last row and column inside the rectangle, hence the "<=": a
    // height of 10 from 0 ends at 9.
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const int grey = qGray(image.pixel(x, y));
            counted.dark += grey < 80 ? 1 : 0;
            counted.bright += grey > 200 ? 1 : 0;
            ++counted.all;
        }
    }
    return counted;
}

// The widget's rectangle in the main window's grab.
QRect inWindow(const QWidget* widget)
{
    // Window coordinates match pixels of the grab as long as the device pixel ratio is 1.
    return QRect(widget->mapTo(mainWindow(), QPoint(0, 0)), widget->size());
}

} // namespace

// The hints as the user meets them on a real X server.
class TestHintsX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void autoLayoutHintOnFirstPaint();
    void restoredHintOnDarkGround();
};

void TestHintsX::initTestCase()
{
    // A skip in this slot skips the tests as well, so on other platforms the program ends without
    // failures.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs the X server of xvfb_session.sh");
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    ProductManager::instance()->loadProducts();
    QVERIFY(mainWindow());
    mainWindow()->resize(1300, 800);
    mainWindow()->show();
    // The hints hang on painting, so the window has to be exposed before a workspace can bring
    // one.
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));
}

void TestHintsX::cleanup()
{
    closeProjectsAndOverlay();
    QTRY_VERIFY(!mainWindow()->overlayHost()->isVisible());
    UserDefault::setShowAutoLayoutHint(true);
}

void TestHintsX::autoLayoutHintOnFirstPaint()
{
    // A new project that was never saved brings the hint when its workspace is first painted.
    Product* product = productOfKind(false);
    QVERIFY(product);
    QString error;
    Project* project = Project::projectFromProduct(product, false, &error);
    QVERIFY2(project, qPrintable(error));
    project->setAutoLayoutActive(true);
    QVERIFY(manager()->addDocument(project, false));
    mainWindow()->hideStartScreenWidget();

    // The inner widget is checked before its name is read, as this condition runs many times while
    // nothing is shown yet. Loading and painting a workspace gets 10 seconds here.
    QTRY_VERIFY_WITH_TIMEOUT(shownOverlay() && shownOverlay()->innerWidget()
                                 && shownOverlay()->innerWidget()->objectName() == QLatin1String("AutoLayoutHintWidget"),
                             10000);
    QWidget* panel = shownOverlay()->innerWidget();
    QCOMPARE(shownOverlay()->overlayID(), QStringLiteral("image-picker"));
    QTRY_VERIFY(mainWindow()->overlayHost()->closeButton()->isVisible());
    QVERIFY(panel->width() >= 750 && panel->height() >= 225);
    const QStringList steps = labelTexts(panel, QStringLiteral("AutoLayoutHintWidgetDescription"));
    QCOMPARE(steps, (QStringList{QStringLiteral("1. Drop Images on page"), QStringLiteral("2. Switch layout"),
                                 QStringLiteral("3. Already done")}));

    // White ground with black step texts.
    const QImage shot = mainWindow()->grab().toImage();
    auto* step = panel->findChild<QLabel*>(QStringLiteral("AutoLayoutHintWidgetDescription"));
    QVERIFY(step);
    const Tones look = tones(shot, inWindow(step));
    // Multiplying first keeps the integer share exact enough: of 4000 pixels more than 2400 must
    // be bright. The dark count only has to be above 0, since thin letters cover little ground.
    QVERIFY2(look.bright > look.all * 6 / 10, qPrintable(QStringLiteral("%1 of %2 bright").arg(look.bright).arg(look.all)));
    QVERIFY(look.dark > 0);

    auto* box = panel->findChild<QCheckBox*>();
    QAbstractButton* ok = panelButton(panel, "HintOkButton");
    QVERIFY(box && ok);
    QVERIFY(ok->width() >= 100);
    clickWithMouse(box);
    QVERIFY(box->isChecked());
    // Read before OK is pressed: the tick alone must store the choice.
    QCOMPARE(UserDefault::showAutoLayoutHint(), false);
    clickWithMouse(ok);
    QTRY_VERIFY(!mainWindow()->currentOverlayContent());
    QTRY_VERIFY(!mainWindow()->overlayHost()->isVisible());
    QTRY_VERIFY(!mainWindow()->currentOverlayContent());

    // Switched off: a further workspace no longer brings it.
    manager()->showAutoLayoutHint();
    QTRY_VERIFY(!mainWindow()->currentOverlayContent());
}

void TestHintsX::restoredHintOnDarkGround()
{
    // A project restored from its backup brings the hint when its workspace is first painted.
    QString error;
    Project* project = Project::projectFromProduct(productOfKind(false), false, &error);
    QVERIFY(project);
    // The mark is set before saving and the dirty flag cleared after it, so the hint finds a
    // restored project without changes, and a dirty one at the end is the work of the OK button.
    project->setWasRestored(true);
    QVERIFY(project->saveAs(QDir::homePath() + QStringLiteral("/restored.") + ApplicationDefault::projectFileExtenstion(),
                            &error));
    project->setIsDirty(false);
    QVERIFY(manager()->addDocument(project, false));
    mainWindow()->hideStartScreenWidget();

    QTRY_VERIFY_WITH_TIMEOUT(shownOverlay() && shownOverlay()->overlayID() == QLatin1String("was-restored-hint"), 10000);
    QWidget* panel = shownOverlay()->innerWidget();
    QVERIFY(panel);
    QTRY_VERIFY(mainWindow()->overlayHost()->closeButton()->isVisible());
    auto* headline = panel->findChild<QLabel*>(QStringLiteral("DeactiveAutoLayoutWidgetHeadline"));
    QVERIFY(headline);
    // The headline is white on the dark ground.
    const QImage shot = mainWindow()->grab().toImage();
    // The mirror image of the check on the layout hint: mostly dark ground, with some bright
    // pixels from the letters.
    const Tones look = tones(shot, inWindow(headline));
    QVERIFY2(look.dark > look.all * 6 / 10, qPrintable(QStringLiteral("%1 of %2 dark").arg(look.dark).arg(look.all)));
    QVERIFY(look.bright > 0);
    QCOMPARE(headline->font().pixelSize(), 18);

    clickWithMouse(panelButton(panel, "HintOkButton"));
    QTRY_VERIFY(!mainWindow()->overlayHost()->isVisible());
    // The same outcome as the "OK" row of the table in tst_hints.cpp, reached here by mouse.
    QCOMPARE(project->wasRestored(), false);
    QCOMPARE(project->isDirty(), true);
}

QTEST_MAIN(TestHintsX)
#include "tst_hints_x.moc"
