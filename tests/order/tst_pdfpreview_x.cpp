// The preview PDF on a real X server: started from the project menu of the main window, its page
// shows the sheet thumbnails and the progress, the screen shows the whole dialog, also where it
// lies over the side bar, and Close ends it once the file is written.

#include "GrabSupport.h"
#include "projectcommands/ProjectCommandsFixture.h"

#include "order/PdfCreationNavigationPage.h"
#include "order/PdfPreviewCreationDialog.h"
#include "order/WizardNavigationToolBar.h"
#include "widgets/workspace/DrawingProjectWidget.h"
#include "widgets/workspace/DrawingProjectWidgetSideBar.h"
#include "widgets/toolkit/RedShapedProgressButton.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Whether the area of the picture holds more than one colour.
bool isFilled(const QImage& image, const QRect& area)
{
    QSet<QRgb> colours;
    for (int y = area.top(); y <= area.bottom(); y += 3) {
        for (int x = area.left(); x <= area.right(); x += 3)
            colours.insert(image.pixel(x, y));
    }
    return colours.size() > 2;
}

} // namespace

class TestPdfPreviewX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void previewFromTheProjectMenu();
};

void TestPdfPreviewX::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs the X server of xvfb_session.sh");
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    ProductManager::instance()->loadProducts();
    QVERIFY(mainWindow());
    mainWindow()->resize(1300, 800);
    mainWindow()->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));
}

void TestPdfPreviewX::previewFromTheProjectMenu()
{
    QTemporaryDir dir;
    Project* project = savedProject(QDir::homePath() + QStringLiteral("/saved"), QStringLiteral("preview"));
    QVERIFY(project);
    // Three sheets keep the render short.
    while (project->sheets().size() > 3)
        project->removeSheets({project->sheets().last()});
    QVERIFY(manager()->addDocument(project, false));
    mainWindow()->hideStartScreenWidget();
    QTRY_VERIFY(!mainWindow()->isStartScreenVisible());

    QAction* entry = nullptr;
    for (QAction* action : manager()->projectMenu()->actions()) {
        if (action->text().remove(QLatin1Char('&')) == QLatin1String("Create Preview PDF"))
            entry = action;
    }
    QVERIFY(entry);
    const QString path = dir.filePath(QStringLiteral("preview.pdf"));

    // The dialog is centred over the window and reaches into the side bar, whose ground is its own.
    QWidget* sideBar = manager()->projectWidget(project)->sideBar();
    QVERIFY(sideBar && sideBar->isVisible());
    int differingOnScreen = -1;
    int overBar = -1;
    QStringList statusTexts;
    bool thumbnailShown = false;
    bool closedByClick = false;
    QPointer<PdfPreviewCreationDialog> seen;
    QTimer poll;
    bool reading = false;
    connect(&poll, &QTimer::timeout, this, [&] {
        // The screen is read in an event loop of its own, where the timer fires again.
        if (reading)
            return;
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            for (QAbstractButton* button : box->buttons()) {
                if (buttonText(button) == QLatin1String("Create Preview PDF"))
                    QTest::mouseClick(button, Qt::LeftButton);
            }
            return;
        }
        if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            files->selectFile(path);
            if (auto* nameField = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                nameField->setText(path);
            QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
            return;
        }
        auto* dialog = qobject_cast<PdfPreviewCreationDialog*>(modal);
        if (!dialog || !dialog->isVisible())
            return;
        seen = dialog;
        PdfCreationNavigationPage* page = dialog->page();
        const QImage grab = dialog->grab().toImage();
        for (QLabel* label : page->findChildren<QLabel*>()) {
            if (!label->isVisible())
                continue;
            if (!label->pixmap().isNull()) {
                const QRect area(label->mapTo(dialog, QPoint(0, 0)) * grab.devicePixelRatio(),
                                 label->size() * grab.devicePixelRatio());
                thumbnailShown = thumbnailShown || isFilled(grab, area.intersected(grab.rect()));
            } else if (!label->text().isEmpty() && (statusTexts.isEmpty() || statusTexts.last() != label->text())) {
                statusTexts.append(label->text());
            }
        }
        RedShapedProgressButton* close = page->toolBar->nextButton;
        if (page->dialogMode() == PdfCreationNavigationPage::Finished && close->isVisible() && close->isEnabled()) {
            // Read from the X server, not painted again: what the user sees of the dialog.
            const QRect area = dialog->geometry();
            reading = true;
            const QImage shown = settledScreen(dialog->screen(), area);
            reading = false;
            const QImage own = dialog->grab().toImage().convertToFormat(shown.format());
            differingOnScreen = clearlyDifferingPixels(shown, own);
            const QRect bar(sideBar->mapToGlobal(QPoint(0, 0)), sideBar->size());
            overBar = area.intersected(bar).width();
            QTest::mouseClick(close, Qt::LeftButton, Qt::NoModifier, close->rect().center());
            closedByClick = true;
        }
    });
    poll.start(15);
    entry->trigger();
    poll.stop();

    QVERIFY(seen.isNull() || !seen->isVisible());
    QVERIFY(closedByClick);
    QVERIFY(thumbnailShown);
    QCOMPARE(differingOnScreen, 0);
    QVERIFY(overBar > 0);
    QVERIFY2(statusTexts.contains(QStringLiteral("Your Preview PDF has been saved successfully.")),
             qPrintable(statusTexts.join(QLatin1Char('|'))));
    QVERIFY2(statusTexts.size() >= 2, qPrintable(statusTexts.join(QLatin1Char('|'))));
    QVERIFY(fileBytes(path).startsWith("%PDF-"));
    project->setIsDirty(false);
    manager()->destroyDocument(project, false);
}

QTEST_MAIN(TestPdfPreviewX)
#include "tst_pdfpreview_x.moc"
