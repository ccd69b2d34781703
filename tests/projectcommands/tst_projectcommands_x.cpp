/*
 * Drives the main window with mouse and key events and judges the outcome by grabbed pictures,
 * dialog texts and project state. Each test gets its project from addSaved, which writes it to
 * disk and hands it to the document manager. The window, the manager and the user defaults are
 * shared between tests, so cleanup destroys the open projects and puts the start screen and the
 * hint setting back after each one. Modal boxes are answered from timers, because the command that
 * opens them does not return until they close.
 */
#include "ProjectCommandsFixture.h"

#include "app/UserDefault.h"
#include "widgets/toolkit/ProgressOverlayWidget.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>
#include <QUndoStack>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Clicks the button of a box or panel with the mouse, as the user would.
void clickButton(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
}

// Gives the first button whose text matches, or null when the box has none.
QAbstractButton* boxButton(QMessageBox* box, const QString& text)
{
    for (QAbstractButton* button : box->buttons()) {
        if (buttonText(button) == text)
            return button;
    }
    return nullptr;
}

// The mean grey of a rectangle of the picture.
double meanGrey(const QImage& image, const QRect& area)
{
    // Looks at every fourth pixel in both directions: an 8 by 8 area gives 4 samples. QRect's
    // bottom and right are inclusive, hence the <=. The area has to lie inside the picture.
    double sum = 0;
    int all = 0;
    for (int y = area.top(); y <= area.bottom(); y += 4) {
        for (int x = area.left(); x <= area.right(); x += 4) {
            sum += qGray(image.pixel(x, y));
            ++all;
        }
    }
    // An empty area has no samples and gives 0 instead of a division by zero.
    return all ? sum / all : 0.0;
}

} // namespace

// The project commands shown and driven on a real X server.
class TestProjectCommandsX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // QtTest calls this after each test, also after one that failed half way.
    void cleanup();
    void optimiseFromTheProjectMenu();
    void manualModeOkSwitchesAfterTheOverlay();
    void manualModePanelReadsEnglishInFull();

private:
    Project* addSaved(const QString& name, int unusedMiB);
    QTemporaryDir mDir;
};

void TestProjectCommandsX::initTestCase()
{
    // A skip in initTestCase skips all tests of the class.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs the X server of xvfb_session.sh");
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    QVERIFY(mDir.isValid());
    ProductManager::instance()->loadProducts();
    QVERIFY(mainWindow());
    // The pixel checks look 200 pixels to the left of the overlay's middle, so the window needs a
    // known, ample width.
    mainWindow()->resize(1300, 800);
    mainWindow()->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));
}

void TestProjectCommandsX::cleanup()
{
    for (Project* project : manager()->openProjects()) {
        project->setIsDirty(false);
        manager()->destroyDocument(project, false);
    }
    mainWindow()->hideStartScreenWidget();
    mainWindow()->closeStartScreenOverlay();
    UserDefault::setShowManualModeHint(true);
}

// Null when the project could not be made or the manager did not take it. In the second case it
// still belongs to this function and is deleted here; once added, it is left to cleanup.
Project* TestProjectCommandsX::addSaved(const QString& name, int unusedMiB)
{
    Project* project = savedProject(QDir::homePath() + QStringLiteral("/saved"), name, unusedMiB);
    if (project && !manager()->addDocument(project, false)) {
        delete project;
        return nullptr;
    }
    mainWindow()->hideStartScreenWidget();
    return project;
}

// The timer callbacks move stage from 0 (waiting for the question) over 1 (answered, job running)
// to 2 (result box answered). They only record what they see; most checks follow once stage is 2.
void TestProjectCommandsX::optimiseFromTheProjectMenu()
{
    Project* project = addSaved(QStringLiteral("menu"), 40);
    QVERIFY(project);
    QTRY_VERIFY(!mainWindow()->isStartScreenVisible());
    const QString path = project->dbFile()->filePath();

    QMenuBar* bar = manager()->menuBar();
    QMenu* menu = manager()->projectMenu();
    QVERIFY(bar && menu);
    QAction* entry = nullptr;
    for (QAction* action : menu->actions()) {
        // text() returns a copy, so removing the mnemonic sign leaves the entry itself alone:
        // "&Optimize Project" matches too.
        if (action->text().remove(QLatin1Char('&')) == QLatin1String("Optimize Project"))
            entry = action;
    }
    // The menu is filled by the menu builder; until it has the entry the test brings its own.
    std::unique_ptr<QAction> own;
    if (!entry) {
        // The action belongs to this test, and a QAction leaves its menu when destroyed, so the
        // menu is as before afterwards.
        own = std::make_unique<QAction>(QStringLiteral("Optimize Project"));
        QObject::connect(own.get(), &QAction::triggered, manager(), &DocumentManager::onOptimizeProject);
        menu->addAction(own.get());
        entry = own.get();
    }
    // A disabled entry would not trigger, and the wait for stage 2 would run its full two minutes.
    QVERIFY(entry->isEnabled());

    QImage whileRunning;
    bool overlayUp = false;
    QString overlayTitle;
    QString result;
    bool resultWasTheActiveModal = false;
    // The question is answered with the mouse; the grab follows in the next pass, while the job runs.
    QTimer poll;
    int stage = 0;
    int passes = 0;
    // Declared out here because it schedules itself again and runs after the poll callback that
    // filled it has returned.
    std::function<void()> grabWhenUp;
    connect(&poll, &QTimer::timeout, this, [&] {
        // Null while no box is up or another kind of widget is modal; the next tick looks again.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (stage == 0 && box && box->text().startsWith(QLatin1String("Optimisation cleans up"))) {
            QAbstractButton* yes = boxButton(box, QStringLiteral("Yes"));
            QVERIFY(yes);
            QCOMPARE(static_cast<QAbstractButton*>(box->defaultButton()), yes);
            // Set before the click, so that a tick during the click cannot answer the question
            // twice.
            stage = 1;
            clickButton(yes);
            // The question's loop may still take a pass before the command goes on.
            grabWhenUp = [&] {
                // While the overlay is down, calls 1 to 19 schedule another look; the 20th goes on
                // and records overlayUp as false.
                if (!mainWindow()->isProgressOverlayVisible() && stage == 1 && ++passes < 20) {
                    QTimer::singleShot(0, this, grabWhenUp);
                    return;
                }
                overlayUp = mainWindow()->isProgressOverlayVisible() && stage == 1;
                overlayTitle = mainWindow()->progressOverlayWidget()->title();
                whileRunning = mainWindow()->grab().toImage();
            };
            QTimer::singleShot(0, this, grabWhenUp);
            return;
        }
        if (stage == 1 && box && box->text().startsWith(QLatin1String("Optimization complete."))) {
            stage = 2;
            result = box->text();
            // Read before the click, which closes the box.
            resultWasTheActiveModal = QApplication::activeModalWidget() == box && box->isVisible();
            clickButton(boxButton(box, QStringLiteral("OK")));
        }
    });
    // Has to run before the menu is used: the boxes spin their own event loops, and the timer goes
    // on firing in them.
    poll.start(20);

    // The workspace paints its sheet a turn after it is shown: compare against the settled picture.
    QTest::qWait(500);
    const QImage before = mainWindow()->grab().toImage();
    // Through the menu bar with the mouse, then the entry with the keys.
    const QRect title = bar->actionGeometry(menu->menuAction());
    QVERIFY(title.isValid());
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, title.center());
    QTRY_VERIFY(menu->isVisible());
    // Return triggers the menu's active entry, so it is set first.
    menu->setActiveAction(entry);
    QTest::keyClick(menu, Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(stage, 2, 120000);
    poll.stop();

    QVERIFY(overlayUp);
    QCOMPARE(overlayTitle, QStringLiteral("Optimize Project"));
    QVERIFY(!whileRunning.isNull());
    // The panel sits in the middle of the window, which is darkened by half around it.
    // The panel sits in the middle of the overlay, which darkens what it covers by half.
    ProgressOverlayWidget* overlay = mainWindow()->progressOverlayWidget();
    // The grab shows the main window, so the overlay's place is mapped into it. Positions serve
    // directly as picture pixels, which counts on a device pixel ratio of 1.
    const QRect covered(overlay->mapTo(mainWindow(), QPoint(0, 0)), overlay->size());
    // Eight pixels inside a left edge 200 pixels from the middle. With an overlay 1300 wide at x 0
    // the centre is 649 and the point 457.
    const QPoint panelEdge(covered.center().x() - 200 + 8, covered.center().y());
    // 0x33 is 51, so greys from 43 to 59 pass.
    QVERIFY(qAbs(qGray(whileRunning.pixel(panelEdge)) - 0x33) <= 8);
    // A strip at the left side, an eighth of the width, which stays clear of the panel in the
    // middle.
    const QRect corner(covered.left(), covered.center().y(), covered.width() / 8, covered.height() / 3);
    // Half the old picture and half 0x33: a mean of 251 before gives (251 + 51) / 2 = 151.
    const double expected = (meanGrey(before, corner) + 0x33) / 2;
    QVERIFY2(qAbs(meanGrey(whileRunning, corner) - expected) <= 12,
             qPrintable(QStringLiteral("%1 against %2").arg(meanGrey(whileRunning, corner)).arg(expected)));
    QVERIFY(resultWasTheActiveModal);
    QVERIFY(result.contains(QLatin1String("MB freed.")));
    QTRY_VERIFY(!mainWindow()->isProgressOverlayVisible());
    QCOMPARE(integrityCheck(path), QStringLiteral("ok"));
}

void TestProjectCommandsX::manualModeOkSwitchesAfterTheOverlay()
{
    Project* project = addSaved(QStringLiteral("manual"), 0);
    QVERIFY(project);
    project->setAutoLayoutActive(true);
    // With automatic layout on, this brings up the panel and leaves the switch to its OK button.
    manager()->onAutoLayoutChange();
    QWidget* panel = mainWindow()->currentOverlayContent();
    QVERIFY(panel);
    auto* ok = panel->findChild<QAbstractButton*>(QStringLiteral("ManualModeOkButton"));
    QVERIFY(ok);
    QTRY_VERIFY(ok->isVisible());
    QTest::qWait(500);
    clickButton(ok);
    // The switch waits for the overlay's hide animation.
    QCOMPARE(project->autoLayoutActive(), true);
    QTRY_VERIFY(!mainWindow()->currentOverlayContent());
    QTRY_COMPARE(project->autoLayoutActive(), false);
}

void TestProjectCommandsX::manualModePanelReadsEnglishInFull()
{
    QTranslator english;
    QVERIFY(english.load(QStringLiteral(":/translations/Folvane_en.qm")));
    // Installed only while the panel is made and takes its texts, so later tests do not see it. On
    // an early return the translator's destructor removes it.
    QCoreApplication::installTranslator(&english);
    Project* project = addSaved(QStringLiteral("manual-english"), 0);
    QVERIFY(project);
    project->setAutoLayoutActive(true);
    manager()->onAutoLayoutChange();
    QCoreApplication::removeTranslator(&english);
    QWidget* panel = mainWindow()->currentOverlayContent();
    QVERIFY(panel);
    QTRY_VERIFY(panel->isVisible());
    QTest::qWait(500);

    // Every text shows all its lines inside the panel, above the buttons.
    auto* ok = panel->findChild<QAbstractButton*>(QStringLiteral("ManualModeOkButton"));
    QVERIFY(ok);
    // Labels and button are mapped into the panel's coordinates, since they may have different
    // parents.
    const int buttonsTop = ok->mapTo(panel, QPoint(0, 0)).y();
    const QList<QLabel*> descriptions = panel->findChildren<QLabel*>(QStringLiteral("DeactiveAutoLayoutWidgetDescription"));
    QStringList texts;
    for (QLabel* label : descriptions) {
        texts << label->text();
        const QByteArray name = label->text().toUtf8();
        // heightForWidth is the height the wrapped text needs at the label's present width; a
        // lower label would cut off lines.
        QVERIFY2(label->height() >= label->heightForWidth(label->width()), name.constData());
        const QRect place(label->mapTo(panel, QPoint(0, 0)), label->size());
        QVERIFY2(panel->rect().contains(place), name.constData());
        QVERIFY2(place.bottom() < buttonsTop, name.constData());
    }
    // Compares the whole list, so a missing, extra or reordered text fails too.
    QCOMPARE(texts, (QStringList{QStringLiteral("- Free size and position for image and text boxes"),
                                 QStringLiteral("- Free design"), QStringLiteral("- Create your own layouts"),
                                 QStringLiteral("For automatic image assignment, switch manual mode off again.")}));
}

QTEST_MAIN(TestProjectCommandsX)
#include "tst_projectcommands_x.moc"
