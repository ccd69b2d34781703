/*
 * Plays the format change through the real main window on an X server, with mouse clicks and
 * grabbed pictures. Both tests share one source project, opened at the start and still active
 * after the first test cancels. openExplanation() brings the window to the point where the
 * explanation lies over the configurator, and each test goes on from there. The second test
 * listens for the progress page and for its runner before either exists, collects a Shot per
 * converted sheet, and judges them when the start screen has closed.
 */
#include "StartPageDriver.h"
#include "app/UserDefault.h"
#include "app/Version.h"
#include "controller/DocumentManager.h"
#include "controller/MainWindow.h"
#include "model/catalogue/Product.h"
#include "model/catalogue/ProductManager.h"
#include "model/project/FormatChangeRunner.h"
#include "model/project/Project.h"
#include "startscreen/StartScreenOverlayContentWidget.h"
#include "startscreen/StartScreenOverlayWidget.h"
#include "startscreen/StartScreenWebviewPage.h"
#include "startscreen/StartScreenWidget.h"
#include "widgets/toolkit/ChangeFormatOptionNavigationPage.h"
#include "widgets/toolkit/ChangeFormatOptionWidgetOverlayWidget.h"
#include "widgets/toolkit/ChangeFormatProgressNavigationPage.h"
#include "widgets/toolkit/EmptyHelpWidget.h"
#include "widgets/toolkit/HighlightButton.h"
#include "widgets/toolkit/NavigationWidget.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

namespace {

MainWindow* mainWindow()
{
    return qobject_cast<MainWindow*>(DocumentManager::instance()->mainWindow());
}

NavigationWidget* startScreenStack()
{
    // Looked up on every call, and null while the start screen has no stack, so waiting code has
    // to test it first.
    return mainWindow()->startScreenWidget()->findChild<NavigationWidget*>();
}

// The share of pixels that differ clearly from the image's top-left pixel.
double shareUnlike(const QImage& image, const QColor& colour)
{
    if (image.isNull())
        return 0.0;
    // Pixels are compared with the given colour by the sum of their three channel differences.
    // Against black, (20, 20, 20) gives 60 and counts as alike, while (21, 20, 20) gives 61 and
    // counts as unlike. Every second pixel of every second row is enough for a share.
    int unlike = 0;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - colour.red()) + qAbs(c.green() - colour.green()) + qAbs(c.blue() - colour.blue()) > 60)
                ++unlike;
        }
    }
    // The added 1 keeps the divisor above zero even for one pixel. With even sides the share comes
    // out slightly low: 100 by 100 takes 2500 samples but divides by 2601.
    return double(unlike) / ((image.width() / 2 + 1) * (image.height() / 2 + 1));
}

// What a user sees of the progress page each time a converted sheet arrives.
struct Shot
{
    bool barShown = false;
    int barValue = -1;
    QString status;
    // The preview's picture and how much of the preview it covers.
    qint64 pictureKey = 0;
    double previewCovered = 0.0;
};

} // namespace

// The format change as a user meets it: the option page in the window, its explanation, a
// product confirmed on the configurator, the progress page and the new project opened.
class tst_FormatChangePagesX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void explanationCancelEndsTheStartScreen();
    void changeIntoAnotherFormatOpensTheCopy();

private:
    ChangeFormatOptionWidgetOverlayWidget* openExplanation();

    // Set once and used by both tests, so neither may close it. It turns null if the project is
    // deleted.
    QPointer<Project> mSource;
};

void tst_FormatChangePagesX::initTestCase()
{
    // A skip in initTestCase() skips the tests as well, so nothing below runs on another platform.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (tests/xvfb_session.sh)");
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    // New projects would bring the automatic-layout hint over what these tests click.
    UserDefault::setShowAutoLayoutHint(false);
    ProductManager::instance()->loadProducts();
    ProductManager::instance()->createProductGroups();
    MainWindow* window = mainWindow();
    window->resize(1200, 900);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Cuts only the window's own connections to the signal, so that a quit request does not reach
    // it. Other receivers keep theirs.
    disconnect(DocumentManager::instance(), &DocumentManager::quitApplication, window, nullptr);
    QString error;
    mSource = Project::projectFromProduct(ProductManager::instance()->productForId(QStringLiteral("book_a4")), false, &error);
    QVERIFY2(mSource, qPrintable(error));
    // The format change starts from the active project, so adding it to the manager is part of the
    // setup.
    QVERIFY(DocumentManager::instance()->addDocument(mSource, false));
    QCOMPARE(DocumentManager::instance()->activeProject(), mSource.data());
}

// Returns null when a stage is not reached, mostly with a warning that names it. QVERIFY cannot be
// used here, since it returns without a value, so callers must check the result.
ChangeFormatOptionWidgetOverlayWidget* tst_FormatChangePagesX::openExplanation()
{
    MainWindow* window = mainWindow();
    window->startFormatChange();
    // Two pages are the option page and the configurator it opened on top of itself.
    if (!QTest::qWaitFor([] { return startScreenStack() && startScreenStack()->count() == 2; }, 5000)) {
        qWarning() << "no configurator on the stack" << (startScreenStack() ? startScreenStack()->count() : -1)
                   << window->startScreenWidget()->currentPage() << window->startScreenWidget()->currentMode();
        return nullptr;
    }
    NavigationWidget* stack = startScreenStack();
    // Searched among the children, because the configurator covers it and currentPage() would give
    // that one.
    auto* option = qobject_cast<ChangeFormatOptionNavigationPage*>(stack->findChild<ChangeFormatOptionNavigationPage*>());
    if (!option || option->title() != QLatin1String("Change Format")) {
        qWarning() << "no option page";
        return nullptr;
    }
    // The explanation follows the configurator's web page, which loads first.
    if (!QTest::qWaitFor([window] { return window->currentOverlayContent() != nullptr; }, 30000)) {
        qWarning() << "no explanation shown";
        return nullptr;
    }
    auto* content = qobject_cast<StartScreenOverlayContentWidget*>(window->currentOverlayContent());
    // The close button must be there, while a click beside the explanation must not dismiss it,
    // and it must not fill the window.
    if (!content || content->overlayID() != QLatin1String("change-format-option") || !content->closeButtonVisible()
        || content->backdropClickEnabled() || content->fullSize()) {
        qWarning() << "overlay shown with other settings";
        return nullptr;
    }
    auto* explanation = qobject_cast<ChangeFormatOptionWidgetOverlayWidget*>(content->innerWidget());
    // The button may show later than the overlay, and a click on a hidden widget would be lost.
    if (!explanation || !QTest::qWaitFor([explanation] { return explanation->nextButton()->isVisible(); }, 5000))
        return nullptr;
    return explanation;
}

void tst_FormatChangePagesX::explanationCancelEndsTheStartScreen()
{
    MainWindow* window = mainWindow();
    ChangeFormatOptionWidgetOverlayWidget* explanation = openExplanation();
    QVERIFY(explanation);
    auto* headline = explanation->findChild<QLabel*>(QStringLiteral("ChangeFormatHeadlineLabel"));
    QVERIFY(headline);
    QCOMPARE(headline->height(), 40);
    QCOMPARE(explanation->findChildren<QLabel*>(QStringLiteral("ChangeFormatDescriptionLabel")).size(), 2);

    QTest::mouseClick(explanation->cancelButton(), Qt::LeftButton);
    // Cancel ends the whole start screen, not just the explanation, and the overlay hides as well.
    QTRY_VERIFY_WITH_TIMEOUT(!window->isStartScreenVisible(), 5000);
    QTRY_VERIFY(window->overlayHost()->isHidden());
    // The source stays active, which the next test needs as its starting point.
    QCOMPARE(DocumentManager::instance()->activeProject(), mSource.data());
}

void tst_FormatChangePagesX::changeIntoAnotherFormatOpensTheCopy()
{
    MainWindow* window = mainWindow();
    ChangeFormatOptionWidgetOverlayWidget* explanation = openExplanation();
    QVERIFY(explanation);
    QTest::mouseClick(explanation->nextButton(), Qt::LeftButton);
    QTRY_VERIFY(window->overlayHost()->isHidden());
    // Next only slides the explanation away: the user stays on the configurator.
    QVERIFY(window->isStartScreenVisible());
    NavigationWidget* stack = startScreenStack();
    auto* configurator = qobject_cast<StartScreenWebviewPage*>(stack->currentPage());
    QVERIFY(configurator);

    // The configurator starts at the groups of the project's type; the user walks to the format.
    QVERIFY(StartPageDriver::waitForStartPage(configurator));
    // Each tile moves one step on: the group leads from 1 to 2 and the format from 2 to 3, where
    // the button that starts the change appears.
    QCOMPARE(configurator->currentStep(), 1);
    QVERIFY(StartPageDriver::clickTile(configurator, QStringLiteral("realphoto")));
    QTRY_COMPARE(configurator->currentStep(), 2);
    QVERIFY(StartPageDriver::clickTile(configurator, QStringLiteral("realphoto_a4")));
    QTRY_COMPARE(configurator->currentStep(), 3);
    QTRY_VERIFY(configurator->rightButton()->isVisible());
    // The page-count note the change may bring is acknowledged.
    QTimer acknowledger;
    // A modal box blocks the code that opened it, so the test cannot press it in sequence. The
    // timer also fires inside the box's event loop and does nothing while no box is open.
    connect(&acknowledger, &QTimer::timeout, this, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->accept();
    });
    acknowledger.start(100);

    // Each converted sheet as shown, grabbed right after the page has taken it.
    QList<Shot> shots;
    QPointer<ChangeFormatProgressNavigationPage> progress;
    // Connected before the click, because the progress page may be pushed while the click is still
    // being handled.
    QMetaObject::Connection pushed = connect(stack, &NavigationWidget::pageCountChanged, this, [&] {
        auto* page = qobject_cast<ChangeFormatProgressNavigationPage*>(stack->currentPage());
        // Other pages are passed over, and so are later changes once the progress page has been
        // found.
        if (!page || progress)
            return;
        progress = page;
        // The runner is made by a queued start, so it is looked for one turn of the event loop
        // later. If it is not there, no shots are taken and the test fails on the empty list.
        QTimer::singleShot(0, this, [&] {
            if (!progress || !progress->runner())
                return;
            // Queued, so that the page's own handling of the same sheet comes first and the grab
            // shows its result.
            connect(progress->runner(), &FormatChangeRunner::notifySheetFilled, this, [&] {
                if (!progress)
                    return;
                Shot shot;
                const QImage grab = progress->grab().toImage();
                const QRect bar = progress->progressBar()->geometry();
                // A visible bar can still lie outside the page, so its rectangle must also fit
                // into the grabbed picture.
                shot.barShown = progress->progressBar()->isVisible() && grab.rect().contains(bar);
                shot.barValue = progress->progressBar()->value();
                shot.status = progress->statusLabel()->text();
                shot.pictureKey = progress->preview()->pixmap().cacheKey();
                // Sheets are white on a white page: the picture shows against a dark fill.
                progress->preview()->setStyleSheet(QStringLiteral("background: black;"));
                const QImage preview = progress->preview()->grab().toImage();
                // Taken back at once, so the dark fill does not appear in the next grab of the
                // page.
                progress->preview()->setStyleSheet(QString());
                shot.previewCovered = shareUnlike(preview, Qt::black);
                shots.append(shot);
            }, Qt::QueuedConnection);
        });
    });
    QTest::mouseClick(configurator->rightButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(progress, 10000);
    // The note belongs to the time before the progress page. A box that comes later is not
    // expected and must not be accepted unnoticed.
    acknowledger.stop();
    QTRY_VERIFY_WITH_TIMEOUT(!window->isStartScreenVisible(), 60000);
    // The handler works on local variables of this test, so it is cut off before they go.
    disconnect(pushed);

    Project* opened = DocumentManager::instance()->activeProject();
    QVERIFY(opened);
    QVERIFY(opened != mSource.data());
    QCOMPARE(opened->product()->productId(), QStringLiteral("realphoto_a4"));
    // A hard-cover book of 26 pages gains 2 as a lay-flat book.
    QCOMPARE(Project::pageCount(opened->sheets()), 28);
    QCOMPARE(mSource->product()->productId(), QStringLiteral("book_a4"));

    QVERIFY(!shots.isEmpty());
    bool sawBar = false;
    bool sawSheets = false;
    QSet<qint64> pictures;
    double covered = 0.0;
    // The signs are gathered over all shots, because no single one needs to show them all: the
    // cover, for one, has neither the bar nor the word "Sheets".
    for (const Shot& shot : std::as_const(shots)) {
        sawBar = sawBar || (shot.barShown && shot.barValue > 0);
        sawSheets = sawSheets || shot.status.startsWith(QLatin1String("Sheets: "));
        // A key of 0 means that the preview had no picture. Equal keys fall together in the set,
        // so its size is the number of different pictures.
        if (shot.pictureKey)
            pictures.insert(shot.pictureKey);
        covered = qMax(covered, shot.previewCovered);
    }
    QVERIFY(sawBar);
    QVERIFY(sawSheets);
    // Each converted sheet brings its own picture, and it is drawn.
    QVERIFY2(pictures.size() > 1, qPrintable(QString::number(pictures.size())));
    // In at least one shot, more than 5 percent of the samples must stand out from the black fill,
    // so a preview that holds a picture but does not draw it fails.
    QVERIFY2(covered > 0.05, qPrintable(QString::number(covered)));
}

QTEST_MAIN(tst_FormatChangePagesX)
#include "tst_formatchangepages_x.moc"
