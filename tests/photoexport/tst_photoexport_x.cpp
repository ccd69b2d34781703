#include "PhotoExportFixtures.h"
#include "TestSupport.h"

#include "model/catalogue/ProductManager.h"
#include "widgets/toolkit/GuiBase.h"

#include <QProgressBar>
#include <QScreen>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

// The photo export dialog shown on a real X server and driven with the mouse: the status text,
// the preview of an exported photo and the enabled "Close" are checked in grabs.
class TestPhotoExportOnScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void exportDrivenWithTheMouse();
};

namespace {

// How many pixels of the image differ clearly from its top-left pixel.
int differingPixels(const QImage& image)
{
    const QColor base = image.pixelColor(0, 0);
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - base.red()) + qAbs(c.green() - base.green()) + qAbs(c.blue() - base.blue()) > 60)
                ++count;
        }
    }
    return count;
}

bool near(const QColor& a, const QColor& b, int tolerance = 24)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}

// What the X server shows of the widget.
QImage onScreen(QWidget* widget)
{
    QWidget* window = widget->window();
    const QRect area(widget->mapTo(window, QPoint(0, 0)), widget->size());
    const qreal ratio = window->devicePixelRatioF();
    return window->screen()
        ->grabWindow(window->winId(), area.x(), area.y(), area.width(), area.height())
        .toImage()
        .scaled(QSize(qRound(area.width() * ratio), qRound(area.height() * ratio)));
}

} // namespace

void TestPhotoExportOnScreen::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X server (xvfb-run)");
    qInstallMessageHandler(captureMessage);
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QVERIFY(DocumentManager::instance());
    // The export runs under the image registry of the manager's hidden project, there once the
    // start has completed.
    ProductManager::instance()->loadProducts();
    DocumentManager::instance()->startApplicationStage3();
    QVERIFY(DocumentManager::instance()->linkLoadImageManager());
}

void TestPhotoExportOnScreen::exportDrivenWithTheMouse()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    ExportProject fixture;
    const QString redId = fixture.store(jpegPhoto(Qt::red, QSize(320, 240)));
    const QString blueId = fixture.store(jpegPhoto(Qt::blue, QSize(320, 240)));
    fixture.addPhoto(redId);
    fixture.addPhoto(blueId);

    // The chooser that opens with the dialog is cancelled.
    auto first = answerChooser(QString());
    SaveImagesDialog dialog;
    GuiBase::applyStyleSheet(&dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTRY_VERIFY_WITH_TIMEOUT(first->answered(), 10000);
    QTRY_COMPARE(dialog.minimumSize(), QSize(800, 600));
    QVERIFY(dialog.isVisible());

    DialogParts parts(&dialog);
    QVERIFY(parts.chooseButton && parts.status);
    // The server shows what the dialog painted once a busy machine has got the paint out.
    QTRY_VERIFY2_WITH_TIMEOUT(differingPixels(onScreen(parts.status)) > 20, "the status text is not shown", 10000);
    QVERIFY(!parts.next->isEnabled());

    auto chosen = answerChooser(dir.path());
    QTest::mouseClick(parts.chooseButton, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(chosen->answered(), 10000);
    QTRY_COMPARE(parts.pathEdit->text(), dir.path());
    QTRY_VERIFY(parts.next->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(differingPixels(onScreen(parts.status)), 0, 10000);

    QTest::mouseClick(parts.next, Qt::LeftButton);
    SaveImagesProgressNavigationPage* page = progressPage(&dialog);
    QVERIFY(page);
    auto* bar = page->findChild<QProgressBar*>();
    QLabel* preview = nullptr;
    for (QLabel* label : page->findChildren<QLabel*>()) {
        if (label->size() == QSize(670, 350))
            preview = label;
    }
    QVERIFY(bar && preview);
    // The first photo's result arrives through the event loop, after this connection.
    QImage firstPreview;
    QImage busyClose;
    connect(bar, &QProgressBar::valueChanged, this, [&](int value) {
        if (value == 1 && firstPreview.isNull()) {
            firstPreview = preview->grab().toImage();
            busyClose = page->toolBar->nextButton->grab().toImage();
        }
    });
    QTRY_VERIFY_WITH_TIMEOUT(page->isFinished(), 20000);
    QVERIFY(!firstPreview.isNull());
    const QColor centre = firstPreview.pixelColor(firstPreview.rect().center());
    QVERIFY2(near(centre, Qt::red) || near(centre, Qt::blue), qPrintable(centre.name()));

    // The slide has ended; the finished view and the enabled button are on the screen.
    QTRY_VERIFY(!dialog.navigationWidget()->animationIsRunning());
    RedShapedProgressButton* close = page->toolBar->nextButton;
    QVERIFY(close->isEnabled());
    QCOMPARE(close->text(), QStringLiteral("Close"));
    QTRY_VERIFY2_WITH_TIMEOUT(onScreen(close) != busyClose.scaled(onScreen(close).size()),
                              "the enabled Close looks disabled", 10000);
    QLabel* done = nullptr;
    for (QLabel* label : page->findChildren<QLabel*>()) {
        if (label->text() == QLatin1String("The Export is finished!"))
            done = label;
    }
    QVERIFY(done && done->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(differingPixels(onScreen(done)) > 20, 10000);
    QCOMPARE(folderContents(dir.path()).size(), 2);

    QSignalSpy accepted(&dialog, &QDialog::accepted);
    QTest::mouseClick(close, Qt::LeftButton);
    QCOMPARE(accepted.count(), 1);
    QTRY_VERIFY(!dialog.isVisible());
}

QTEST_MAIN(TestPhotoExportOnScreen)
#include "tst_photoexport_x.moc"
