/*
 * Runs the real main window through a user's first steps: opening and viewing a saved book, moving
 * a sheet by drag and drop, opening an overlong book, reading the English texts, and a first
 * session up to quitting. initTestCase() prepares what the tests share: the translations, a
 * counting credential store, the product catalogue, a saved book on disk and the shown window.
 * Most tests then go through openSaved(), which returns a project that is ready for the mouse, and
 * cleanup() closes whatever is still open. The credential counts run on across the tests, and the
 * last one checks them for the whole run.
 */
#include "DragLoopSupport.h"
#include "StartPageDriver.h"
#include "app/StartUp.h"
#include "app/UserDefault.h"
#include "app/Version.h"
#include "controller/DocumentManager.h"
#include "controller/MainWindow.h"
#include "model/catalogue/Product.h"
#include "model/catalogue/ProductManager.h"
#include "model/page/Sheet.h"
#include "model/persistence/DbFile.h"
#include "model/persistence/Storable.h"
#include "model/project/Project.h"
#include "platform/MemoryCredentialStore.h"
#include "startscreen/StartScreenWidget.h"
#include "view/dragdrop/DragManager.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"
#include "view/scene/OverviewDisplayGraphics.h"
#include "view/scene/PreviewSheetGraphics.h"
#include "view/scene/PreviewSheetThumbGraphics.h"
#include "widgets/workspace/DrawingProjectWidget.h"
#include "widgets/workspace/ProductAttributeChangedDialog.h"
#include "widgets/workspace/SideBarToolBar.h"
#include "widgets/workspace/TabButton.h"
#include "widgets/workspace/TitleBar.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDomDocument>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QUndoStack>
#include <QWheelEvent>
#include <QXmlStreamReader>
#include <QtTest>

#include <atomic>
#include <functional>
#include <memory>

namespace {

// Counts every call that could bring up the desktop's keyring prompt.
class CountingStore : public CredentialStore
{
public:
    // Atomic, so that a call from another thread is counted correctly too.
    std::atomic<int> reads{0};
    std::atomic<int> writes{0};
    std::atomic<int> removals{0};
    int calls() const { return reads + writes + removals; }

    Status readCredential(const QString& key, QString* value) override
    {
        // Counted first and then passed on, so the caller gets the working answer of a store that
        // lives in memory.
        ++reads;
        return mMemory.readCredential(key, value);
    }
    Status writeCredential(const QString& key, const QString& value) override
    {
        ++writes;
        return mMemory.writeCredential(key, value);
    }
    Status removeCredential(const QString& key) override
    {
        ++removals;
        return mMemory.removeCredential(key);
    }

private:
    MemoryCredentialStore mMemory;
};

// Not owned: UserDefault takes the store over in initTestCase(), and this pointer stays behind to
// read the counters. It is null until then.
CountingStore* gStore = nullptr;

DocumentManager* manager()
{
    return DocumentManager::instance();
}

MainWindow* mainWindow()
{
    return qobject_cast<MainWindow*>(manager()->mainWindow());
}

// The sheets' ids in the order the project's XML lists them.
QStringList sheetOrderInXml(Project* project)
{
    // The project is written to a document in memory, so looking at the order leaves the saved
    // file alone.
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("project"));
    document.appendChild(element);
    project->saveToNode(element, Storable::SaveModeDocument);
    QStringList ids;
    // Sheets are the project's children written under their class names, each with its id.
    for (QDomElement sheet = element.firstChildElement(); !sheet.isNull(); sheet = sheet.nextSiblingElement()) {
        // Children without a sheetId are other parts of the project and are passed over.
        if (sheet.hasAttribute(QStringLiteral("sheetId")))
            ids << sheet.attribute(QStringLiteral("sheetId"));
    }
    return ids;
}

// The German source texts and the identifiers the English catalogue gives another wording.
QStringList germanOrIdentifierSources()
{
    QFile file(QStringLiteral(TESSARAVOND_SOURCE_DIR "/resources/translations/tessaravond_en.ts"));
    // An empty list would make a search for these texts succeed without checking anything, so the
    // caller first looks for one source it knows must be there.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Either a German letter anywhere or one of the words standing alone: the word boundaries keep
    // "und" from matching inside "under".
    const QRegularExpression german(QStringLiteral(
        "[\\x{e4}\\x{f6}\\x{fc}\\x{c4}\\x{d6}\\x{dc}\\x{df}]|\\b(und|die|der|Sie|sie|Bitte|bitte|Ihre|Bilder|Bild)\\b"));
    // The first pattern wants a single word with a capital right after a small letter, such as
    // "pageCount:"; a phrase with spaces fails it. "Fotos" is not anchored and matches anywhere,
    // as in "Show my Fotos".
    const QRegularExpression identifier(QStringLiteral("^[A-Za-z]*[a-z][A-Z][A-Za-z]*:?$|^Textstyle$|Fotos"));
    QStringList found;
    QXmlStreamReader xml(&file);
    // Kept across loop rounds: a message's source element comes before its translation, which is
    // judged against it.
    QString source;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("source"))
            source = xml.readElementText();
        else if (xml.name() == QLatin1String("translation")) {
            const QString translation = xml.readElementText();
            // A text whose translation is the same belongs in the English window as it stands, so
            // finding it there would prove nothing.
            if (translation != source && (german.match(source).hasMatch() || identifier.match(source).hasMatch()))
                found << source;
        }
    }
    return found;
}

// Every text the widget tree and the menus show or offer as a tip.
QStringList shownTexts(QWidget* root)
{
    QStringList texts;
    // A std::function, because the lambda has to call itself for submenus and an auto variable
    // cannot be used in its own initialiser.
    std::function<void(QMenu*)> menu = [&](QMenu* m) {
        texts << m->title();
        for (QAction* action : m->actions()) {
            texts << action->text() << action->toolTip();
            if (action->menu())
                menu(action->menu());
        }
    };
    // Menus are read from their actions without being opened, so entries count here even though
    // they are not on screen.
    for (QAction* action : manager()->menuBar()->actions()) {
        texts << action->text();
        if (action->menu())
            menu(action->menu());
    }
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        // isVisible() is also false for a widget whose parent is hidden, which leaves out the
        // pages behind the current tab.
        if (!widget->isVisible())
            continue;
        texts << widget->toolTip();
        if (auto* label = qobject_cast<QLabel*>(widget))
            texts << label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            texts << button->text();
    }
    // Null and empty strings compare equal, so this drops both.
    texts.removeAll(QString());
    return texts;
}

} // namespace

// What a new user meets in the first minutes, through the real main window on an X server, with
// the English catalogue installed as the program installs it.
class TestFirstUseX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs the slots in the order they are declared, with cleanup() after each test, so a
    // new test belongs above the last one.
    void initTestCase();
    void cleanup();
    void lookingChangesNothing_data();
    void lookingChangesNothing();
    void sheetsMoveInTheOverview();
    void longerBookThanItsProductAllowsOpensUnchanged();
    void englishWindowShowsNoGermanSource();
    // Last: it quits.
    void noCredentialIsAskedForUntilASignIn();

private:
    // The X's are replaced to make a unique name, and the folder is removed together with the test
    // object.
    QTemporaryDir mDir{QDir::homePath() + QStringLiteral("/tst_firstuse_x-XXXXXX")};
    // Path of the book that initTestCase() saves and openSaved() opens.
    QString mSaved;

    Project* openSaved();
    void closeAll();
    DrawingProjectWidget* workspace(Project* project) const { return manager()->projectWidget(project); }
    PreviewSheetGraphics* preview(Project* project, const QString& pages) const;
    QPoint onScreen(Project* project, const QPointF& scenePos) const;
    void doubleClickSpread(Project* project, const QString& pages);
    // Clicks the side bar's photo tab, then its options tab; look runs after each.
    void visitPhotoAndOptionsTabs(Project* project, const std::function<void()>& look);
};

void TestFirstUseX::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (tests/xvfb_session.sh)");
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    // Text already fetched with tr() does not change when a translator is added later, so this
    // comes before the window is asked for.
    loadTranslations(QStringLiteral("en"), QString(), QStringLiteral(":/translations"));
    auto store = std::make_unique<CountingStore>();
    // The raw pointer has to be taken before the move, which leaves the unique_ptr empty.
    gStore = store.get();
    UserDefault::instance()->setCredentialStore(std::move(store));
    UserDefault::instance()->_setPreviewDrawingMode(false);
    // productForId() below needs the catalogue loaded.
    ProductManager::instance()->loadProducts();
    ProductManager::instance()->createProductGroups();
    QVERIFY(mDir.isValid());

    // A saved book with its product's sheets, as the user saved it last time.
    QString error;
    std::unique_ptr<Project> project(
        Project::projectFromProduct(ProductManager::instance()->productForId(QStringLiteral("book_a4")), false, &error));
    QVERIFY2(project, qPrintable(error));
    // The tests open the third sheet and look for the spreads "2 - 3" and "4 - 5", so a shorter
    // book would not do.
    QVERIFY(project->sheets().size() >= 4);
    project->setAutoLayoutActive(false);
    mSaved = mDir.filePath(QStringLiteral("Trip.tessaravond"));
    QVERIFY2(project->saveAs(mSaved, &error), qPrintable(error));
    // This copy is gone before a test opens the file, so what the tests see comes from disk.
    project.reset();

    MainWindow* window = mainWindow();
    // A null slot cuts every connection of this signal to the window. The last test closes the
    // window and still has checks to make afterwards.
    disconnect(manager(), &DocumentManager::quitApplication, window, nullptr);
    window->resize(1500, 1050);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    // Brings the menus up to date before the first test reads them.
    manager()->updateMenus();
}

void TestFirstUseX::cleanup()
{
    // This runs after a failed test too, so a check that returns early leaves no project open for
    // the next one.
    closeAll();
}

Project* TestFirstUseX::openSaved()
{
    // Each failure gives null, which the callers check before they go on.
    if (!manager()->openDocument(mSaved))
        return nullptr;
    Project* project = manager()->activeProject();
    if (!project || !workspace(project))
        return nullptr;
    DrawingView* view = workspace(project)->drawingView();
    // With animations off, positions on the sheet can be used at once instead of after a
    // transition.
    view->setAnimationState(false, false);
    // The start screen that closing the last book offered slides away over the book first; until
    // then it takes the mouse.
    if (!QTest::qWaitFor([] { return !mainWindow()->isStartScreenVisible(); }, 5000))
        return nullptr;
    // A little more time for the layout to settle once the start screen is gone.
    QTest::qWait(200);
    return project;
}

void TestFirstUseX::closeAll()
{
    for (Project* project : manager()->openProjects()) {
        // Cleared first, so the project goes away with no unsaved changes. The tests do not touch
        // their Project pointer after this.
        project->setIsDirty(false);
        manager()->destroyDocument(project, false);
    }
    QApplication::processEvents();
}

PreviewSheetGraphics* TestFirstUseX::preview(Project* project, const QString& pages) const
{
    // Previews exist only along with the overview; without one the answer is null, the same as for
    // pages that are not found.
    OverviewDisplayGraphics* overview = workspace(project)->graphicsScene()->overviewDisplayGraphics();
    if (!overview)
        return nullptr;
    for (PreviewSheetGraphics* each : overview->previewSheetGraphics()) {
        // Matched by the printed page numbers, such as "4 - 5", and not by index; a preview
        // without a sheet is passed over.
        if (each->sheet() && each->sheet()->pageNumberString() == pages)
            return each;
    }
    return nullptr;
}

QPoint TestFirstUseX::onScreen(Project* project, const QPointF& scenePos) const
{
    // The result is in the viewport's own coordinates, not the desktop's, which is what QTest
    // expects for events sent to the viewport.
    return workspace(project)->drawingView()->mapFromScene(scenePos);
}

void TestFirstUseX::doubleClickSpread(Project* project, const QString& pages)
{
    // The overview has to be showing, since the spread is found through its preview.
    PreviewSheetGraphics* shown = preview(project, pages);
    QVERIFY2(shown, qPrintable(pages));
    const QPointF centre = shown->mapToScene(shown->thumbGraphics()->boundingRect().center());
    QWidget* viewport = workspace(project)->drawingView()->viewport();
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, onScreen(project, centre));
    // The switch may take a few rounds of the event loop, so the mode is polled; on return the
    // sheet is the one displayed.
    QTRY_COMPARE(workspace(project)->graphicsScene()->displayMode(), DisplayModeSheet);
}

void TestFirstUseX::visitPhotoAndOptionsTabs(Project* project, const std::function<void()>& look)
{
    auto* tabs = workspace(project)->findChild<SideBarToolBar*>();
    QVERIFY(tabs);
    for (TabButton* tab : {tabs->imageButton(), tabs->detailButton()}) {
        // A real click in the middle of the button, so a tab that is covered or wrongly placed is
        // not simply switched by a call.
        QTest::mouseClick(tab, Qt::LeftButton, {}, tab->rect().center());
        // Gives the tab's content time to appear before look examines it.
        QTest::qWait(200);
        look();
    }
}

void TestFirstUseX::lookingChangesNothing_data()
{
    // Each row is one run of lookingChangesNothing() with a freshly opened book. "open" and
    // "spread" have no branch of their own there: the first does nothing further, the second only
    // the double click.
    QTest::addColumn<QString>("action");
    QTest::newRow("opening") << "open";
    QTest::newRow("double-click on a spread") << "spread";
    QTest::newRow("back to the overview") << "overview";
    QTest::newRow("zooming") << "zoom";
    QTest::newRow("scrolling") << "scroll";
    QTest::newRow("clicking and hovering on the sheet") << "hover";
}

// Opening a saved project and looking at it never marks it changed.
void TestFirstUseX::lookingChangesNothing()
{
    QFETCH(QString, action);
    Project* project = openSaved();
    QVERIFY(project);
    // Taken after opening, so the comparison at the end covers the steps that looking would add.
    const int steps = project->undoStack()->count();
    MainWindow* window = mainWindow();
    DrawingView* view = workspace(project)->drawingView();
    QWidget* viewport = view->viewport();
    QTRY_COMPARE(workspace(project)->graphicsScene()->displayMode(), DisplayModeOverview);

    // All the other actions start from a sheet, reached by double-clicking the third one in the
    // overview.
    if (action != QLatin1String("open"))
        doubleClickSpread(project, project->sheets().at(2)->pageNumberString());
    if (action == QLatin1String("overview")) {
        QPushButton* back = workspace(project)->titleBar()->overviewButton();
        // The button belongs to the sheet view and may appear a moment after the mode has changed.
        QTRY_VERIFY(back->isVisible());
        QTest::mouseClick(back, Qt::LeftButton, {}, back->rect().center());
        QTRY_COMPARE(workspace(project)->graphicsScene()->displayMode(), DisplayModeOverview);
    } else if (action == QLatin1String("zoom") || action == QLatin1String("scroll")) {
        // The same wheel turn zooms with Ctrl held and scrolls without it.
        const Qt::KeyboardModifiers modifiers =
            action == QLatin1String("zoom") ? Qt::ControlModifier : Qt::NoModifier;
        const QPointF at = viewport->rect().center();
        for (int i = 0; i < 3; ++i) {
            // 120 is one notch of a common mouse wheel, and the minus sign turns it towards the
            // user. sendEvent() delivers at once, so the event can live on the stack.
            QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, modifiers,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(viewport, &wheel);
            QTest::qWait(50);
        }
    } else if (action == QLatin1String("hover")) {
        const QPoint centre = viewport->rect().center();
        // Click the middle, wander off by up to (120, 40) pixels, then click near the corner.
        QTest::mouseClick(viewport, Qt::LeftButton, {}, centre);
        for (int i = 0; i < 5; ++i)
            QTest::mouseMove(viewport, centre + QPoint(30 * i, 10 * i));
        QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(5, 5));
    }
    // Leaves room for a delayed change to show up before the state is read.
    QTest::qWait(300);

    QVERIFY(!project->isDirty());
    QCOMPARE(project->undoStack()->count(), steps);
    QVERIFY(!window->isWindowModified());
    // windowTitle() returns the raw text, where "[*]" is Qt's placeholder for the modified mark.
    // "Trip[*]" passes, while a plain "Trip*" would be a mark written by hand.
    QVERIFY2(!window->windowTitle().contains(QLatin1Char('*')) || window->windowTitle().contains(QLatin1String("[*]")),
             qPrintable(window->windowTitle()));
    // Refreshes the enabled state that is read next.
    manager()->updateMenus();
    QAction* save = nullptr;
    for (QAction* entry : manager()->fileMenu()->actions()) {
        // Found by its shortcut, because the entry's text depends on the language.
        if (entry->shortcuts().contains(QKeySequence(QKeySequence::Save)))
            save = entry;
    }
    QVERIFY(save);
    // Save being disabled is the sign the user sees that there is nothing to save.
    QVERIFY(!save->isEnabled());
    closeAll();
}

// Spread "4 - 5" dragged by its strip before "2 - 3": moved as one step, which undo takes back.
void TestFirstUseX::sheetsMoveInTheOverview()
{
    Project* project = openSaved();
    QVERIFY(project);
    QTRY_COMPARE(workspace(project)->graphicsScene()->displayMode(), DisplayModeOverview);
    PreviewSheetGraphics* dragged = preview(project, QStringLiteral("4 - 5"));
    PreviewSheetGraphics* target = preview(project, QStringLiteral("2 - 3"));
    QVERIFY(dragged && target);
    // From here on the sheets themselves are followed, since previews belong to the display and
    // may be rebuilt after a move.
    Sheet* moving = dragged->sheet();
    Sheet* before = target->sheet();
    const int targetIndex = project->sheets().indexOf(before);
    const QStringList orderBefore = sheetOrderInXml(project);
    // Both ids must be present, or indexOf() would give -1 when the expected order is built.
    QVERIFY(orderBefore.contains(moving->sheetId()) && orderBefore.contains(before->sheetId()));
    const int steps = project->undoStack()->count();

    OverviewDisplayGraphics* overview = workspace(project)->graphicsScene()->overviewDisplayGraphics();
    // The place on the left edge of "2 - 3" that puts the dragged sheet before it.
    const QRectF targetFrame = target->mapRectToScene(target->boundingRect());
    QPointF drop;
    // Asks the overview itself which index a point stands for, going right in steps of 2 from 30
    // units outside the frame. The first hit is used, so no gap or margin sizes are assumed here.
    for (double x = targetFrame.left() - 30.0; x < targetFrame.center().x(); x += 2.0) {
        const QPointF candidate(x, targetFrame.center().y());
        if (overview->moveSheetIndexForScenePos(candidate) == targetIndex) {
            drop = candidate;
            break;
        }
    }
    // Still null if no point in the scanned range gave the wanted index.
    QVERIFY(!drop.isNull());
    const QRectF strip = dragged->mapRectToScene(dragged->rectForSheetDrag());
    const QPoint start = onScreen(project, strip.center());
    QWidget* viewport = workspace(project)->drawingView()->viewport();
    const QPoint over = onScreen(project, drop);
    // Mouse events outside the viewport would miss it, so both ends of the drag must be in view.
    QVERIFY(viewport->rect().contains(start) && viewport->rect().contains(over));

    QObject context;
    // A drag runs its own event loop and holds up the code below, so its moves are planned before
    // the press. The mouse goes beside the place first, then onto it, then lets go; the late
    // Escape ends a drag that the release did not.
    inNextDragLoop(&context, {{150, [&] { QTest::mouseMove(viewport, over + QPoint(20, 0)); }},
                              {350, [&] { QTest::mouseMove(viewport, over); }},
                              {700, [&] { QTest::mouseRelease(viewport, Qt::LeftButton, {}, over); }},
                              {6000, [&] { QTest::keyClick(viewport, Qt::Key_Escape); }}});
    QSignalSpy started(DragManager::instance(), &DragManager::dragStarted);
    QTest::mousePress(viewport, Qt::LeftButton, {}, start);
    // Both moves go beyond the distance at which a press becomes a drag: with a distance of 10,
    // first 14 up, then 18 left and 14 up.
    QTest::mouseMove(viewport, start + QPoint(0, -(QApplication::startDragDistance() + 4)));
    QTest::mouseMove(viewport, start + QPoint(-(QApplication::startDragDistance() + 8), -(QApplication::startDragDistance() + 4)));
    QTRY_COMPARE(started.size(), 1);
    // The drag is over, by drop or by Escape; the checks below tell which.
    QTRY_VERIFY(!DragManager::instance()->currentDrag());

    // Polled, because the move may be carried out after the drag has ended.
    QTRY_COMPARE(project->sheets().indexOf(moving), targetIndex);
    QCOMPARE(project->sheets().indexOf(before), targetIndex + 1);
    QCOMPARE(project->undoStack()->count(), steps + 1);
    QStringList expected = orderBefore;
    // The same move made on the list of ids: with the cover at 0, "2 - 3" at 1 and "4 - 5" at 2,
    // it is move(2, 1). Other sheets must keep their order too.
    expected.move(expected.indexOf(moving->sheetId()), expected.indexOf(before->sheetId()));
    QCOMPARE(sheetOrderInXml(project), expected);

    project->undoStack()->undo();
    QCOMPARE(sheetOrderInXml(project), orderBefore);
    closeAll();
}

// More pages than the product takes: nothing is corrected on opening, so nothing is marked and no
// reason box comes up.
void TestFirstUseX::longerBookThanItsProductAllowsOpensUnchanged()
{
    QString error;
    Product* product = ProductManager::instance()->productForId(QStringLiteral("book_a4"));
    // With a fixed number of sheets the page limit below would not be the rule that counts.
    QVERIFY(!product->hasFixedSheetCount());
    std::unique_ptr<Project> made(Project::projectFromProduct(product, false, &error));
    QVERIFY2(made, qPrintable(error));
    // The stack is locked while the sheets go in and unlocked again before saving.
    made->lockUndoStack();
    Sheet* spread = nullptr;
    for (Sheet* sheet : made->sheets()) {
        // No break, so the last double page is the one that gets copied.
        if (sheet->type() == Sheet::DoublePage)
            spread = sheet;
    }
    QVERIFY(spread);
    // Each round puts a copy in front of the spread and moves it back by one, so its index is
    // looked up anew. The loop stops at the first count above the limit.
    while (Project::pageCount(made->sheets()) <= product->pageCountMax())
        made->insertSheets(made->sheets().indexOf(spread), {Storable::clone<Sheet>(spread)});
    made->unlockUndoStack();
    const QString path = mDir.filePath(QStringLiteral("Long.tessaravond"));
    QVERIFY2(made->saveAs(path, &error), qPrintable(error));
    made.reset();
    // Read after saving and before opening, as the reference for the final comparison.
    const QDateTime written = QFileInfo(path).lastModified();

    // The project is not closed in this test; cleanup() does that.
    QVERIFY(manager()->openDocument(path));
    Project* project = manager()->activeProject();
    QVERIFY(project && workspace(project));
    // The extra pages are still there, so opening did not trim the book to fit.
    QVERIFY(Project::pageCount(project->sheets()) > product->pageCountMax());
    // A correction or a dialog could also come a moment later.
    QTest::qWait(500);
    QVERIFY(!project->isDirty());
    QVERIFY(!mainWindow()->isWindowModified());
    for (QWidget* top : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<ProductAttributeChangedDialog*>(top) || !top->isVisible());
    // Opening never writes the file.
    QCOMPARE(QFileInfo(path).lastModified(), written);
}

void TestFirstUseX::englishWindowShowsNoGermanSource()
{
    const QStringList sources = germanOrIdentifierSources();
    // Proves that the catalogue was found and read. With an empty list the loops below would have
    // nothing to compare.
    QVERIFY(sources.contains(QStringLiteral("Show my Fotos")));
    Project* project = openSaved();
    QVERIFY(project);
    // The side bar is examined with a sheet open, once for each of the two tabs.
    doubleClickSpread(project, project->sheets().at(2)->pageNumberString());
    visitPhotoAndOptionsTabs(project, [&] {
        for (const QString& text : shownTexts(mainWindow())) {
            // Searched as a part of the text, so a source inside a longer tip or label is caught
            // too.
            for (const QString& source : sources)
                QVERIFY2(!text.contains(source), qPrintable(text));
        }
    });
    // The opposite check: the English wording is really in place, and not merely no German.
    QCOMPARE(workspace(project)->titleBar()->overviewButton()->text(), QStringLiteral("Back to overview"));
    closeAll();
}

// A whole first session (a new project, a sheet, the photo and options tabs, quitting) never
// asks the credential store; a sign-in writes once.
void TestFirstUseX::noCredentialIsAskedForUntilASignIn()
{
    MainWindow* window = mainWindow();
    window->switchToNewProjectMode(false);
    StartScreenWidget* screen = window->startScreenWidget();
    // The start screen slides in; at (0, 0) it has arrived and can be used.
    QTRY_COMPARE(screen->pos(), QPoint(0, 0));
    QTRY_VERIFY(screen->currentPage());
    auto* page = qobject_cast<StartScreenWebviewPage*>(screen->currentPage());
    QVERIFY(StartPageDriver::waitForStartPage(page));
    // Walks through the page's choices as a user would, ending at the same product as the saved
    // book.
    QVERIFY(StartPageDriver::walkToProduct(page, QStringLiteral("books"), QStringLiteral("premium"),
                                           QStringLiteral("book_a4")));
    QTRY_VERIFY(page->rightButton()->isVisible());
    QTest::mouseClick(page->rightButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(page->currentStep(), 4, 5000);
    QVERIFY(StartPageDriver::clickElement(page, QStringLiteral("#ownLayoutButton")));
    // The project is made while the start screen goes away, so it is asked for only afterwards.
    QTRY_VERIFY(!window->isStartScreenVisible());
    Project* project = manager()->activeProject();
    QVERIFY(project);
    // openSaved() does this for a saved book; a project made here needs it as well.
    workspace(project)->drawingView()->setAnimationState(false, false);
    QTest::qWait(200);
    doubleClickSpread(project, project->sheets().at(2)->pageNumberString());
    // Nothing to examine: opening the tabs is itself what must not ask for a credential.
    visitPhotoAndOptionsTabs(project, [] {});
    manager()->updateMenus();
    // A new project may count as changed, and closing the window should not stop over unsaved
    // work.
    for (Project* open : manager()->openProjects())
        open->setIsDirty(false);
    window->close();
    QTRY_VERIFY(manager()->openProjects().isEmpty());
    // The counters are not reset between tests, so this covers the tests before it as well.
    QCOMPARE(gStore->calls(), 0);

    // The counterpart to the zero above: it shows that the counting store is the one in use.
    UserDefault::instance()->_setFacebookToken(QStringLiteral("signed-in"), true);
    QCOMPARE(gStore->writes.load(), 1);
    QCOMPARE(gStore->reads.load() + gStore->removals.load(), 0);
    // Asked after the counts are compared, so a read it might cause would not spoil them.
    QVERIFY(UserDefault::isSignedIn(UserDefault::CredentialService::Facebook));
}

QTEST_MAIN(TestFirstUseX)
#include "tst_firstuse_x.moc"
