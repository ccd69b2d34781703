/*
 * Raises the document manager's hint panels over the main window and checks what they show, which
 * settings silence them and what their buttons do. Most tests are table-driven: a _data slot fills
 * the rows, and the slot of the same name raises a hint through showHint() or manager() and reads
 * it back through shownOverlay() and innerPanel(). The tests share one window, one manager and the
 * stored settings, so cleanup() puts these back after each row. Overlays go away with a delay,
 * which is why many checks wait with QTRY_ macros. Qt Test runs the slots in the order of their
 * declaration, and quitButtons() relies on that.
 */
#include "HintsFixture.h"

#include "app/UserDefault.h"
#include "app/Utilities.h"
#include "startscreen/NoMasterThemepackOverlayWidget.h"
#include "startscreen/StartScreenOverlayWidget.h"

#include <QCheckBox>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QUrl>
#include <QtTest>

namespace {

// The values travel through an int column of the data tables, so rows cast them with int() and
// showHint() switches on the plain number. Outstanding and OutstandingEmbossing end in the same
// manager method and differ in its bool argument.
enum Hint { DiskImage, NoLayout, AutoLayout, Outstanding, OutstandingEmbossing, Restored, Favourites, NoMaster };

// Favourites goes through the click handler, not through a show method, so it needs an active
// project; favouritesWithoutProject() covers the other case. A number outside the enum matches no
// case and raises nothing, which the caller then notices as a missing overlay.
void showHint(int hint)
{
    switch (hint) {
    case DiskImage: manager()->showStartFromDMGHint(); break;
    case NoLayout: manager()->showNoLayoutFoundHint(); break;
    case AutoLayout: manager()->showAutoLayoutHint(); break;
    case Outstanding: manager()->showOutstandingHint(false); break;
    case OutstandingEmbossing: manager()->showOutstandingHint(true); break;
    case Restored: manager()->showWasRestoredHint(); break;
    case Favourites: manager()->onAddToFavoriteClicked(); break;
    case NoMaster: manager()->showNoMasterThemepackHint(); break;
    }
}

// The keys are the names used in the settings file, so a test row can use one string for the
// setter here, for QSettings().remove() and for storedOnDisk(). A new gated hint needs a branch
// here, or its row fails with "unknown setting".
void storeSetting(const QString& key, bool show)
{
    if (key == QLatin1String("noLayoutFoundhint"))
        UserDefault::setNoLayoutFoundHint(show);
    else if (key == QLatin1String("autoLayouthint"))
        UserDefault::setShowAutoLayoutHint(show);
    else if (key == QLatin1String("addToFavoriteshint"))
        UserDefault::setShowAddToFavoritesHint(show);
    else
        QFAIL(qPrintable(QStringLiteral("unknown setting ") + key));
}

// What a later run reads: the line in the settings file on disk, not this process's cache.
QString storedOnDisk(const QString& key)
{
    // A default-constructed QSettings finds its file through the application's names, so this is
    // the same file that a later default-constructed QSettings would read. The parsing below
    // relies on the text format with one key=value pair on a line.
    QFile file(QSettings().fileName());
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("no settings file");
    // The equals sign belongs to the prefix, so a longer key that begins with the same letters
    // does not match. The line "autoLayouthint=false" yields "false".
    const QString prefix = key + QLatin1Char('=');
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.trimmed().startsWith(prefix))
            return line.trimmed().mid(prefix.size());
    }
    // A null string says that the file has no line for the key. It differs from "true", "false"
    // and the text for a missing file, so a failed comparison shows which case occurred.
    return QString();
}

// Null when no overlay is shown, so callers check the result before they search it for children.
QWidget* innerPanel()
{
    StartScreenOverlayContentWidget* overlay = shownOverlay();
    return overlay ? overlay->innerWidget() : nullptr;
}

void clickBackdrop()
{
    // QTRY_VERIFY below runs the event loop, in which the overlay may be deleted. The QPointer
    // then turns null and the condition is false, where a plain pointer would dangle.
    QPointer<StartScreenOverlayContentWidget> overlay = shownOverlay();
    QVERIFY(overlay);
    // An overlay does not take backdrop clicks from its first moment. Without this wait the click
    // could come too early and leave the panel open.
    QTRY_VERIFY(overlay && overlay->acceptsBackdropClick());
    // The click goes to the host, not to the overlay's panel; the point near the top left corner
    // has to lie outside the panel to count as backdrop.
    QTest::mouseClick(mainWindow()->overlayHost(), Qt::LeftButton, {}, QPoint(5, 5));
}

// Compares the pixels as QImage, since QPixmap offers no comparison of contents. The null check
// comes first because two null images are equal, and a picture missing on both sides would
// otherwise pass.
bool sameImage(const QPixmap& shown, const QString& resource)
{
    return !shown.isNull() && shown.toImage() == cachedPixmapFromFile(resource).toImage();
}

} // namespace

// The hint panels of the document manager over the main window.
class TestHints : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void hintOverlays_data();
    void hintOverlays();
    void gatedHintShowsNothing_data();
    void gatedHintShowsNothing();
    void dontShowBox_data();
    void dontShowBox();
    void noLayoutTexts_data();
    void noLayoutTexts();
    void outstandingTexts_data();
    void outstandingTexts();
    void restoredHint_data();
    void restoredHint();
    void manualModeWaitsForTheOverlay();
    void favouritesWithoutProject();
    void hintReplacesTheShownOverlay();
    void downloadAddress_data();
    void downloadAddress();
    // Ends the application's run: last.
    void quitButtons();
};

// Later rows ask addSavedProject() for either kind of product, so both must be loaded here. A
// failure in this slot makes Qt Test skip the tests, which is clearer than a string of failures
// further on.
void TestHints::initTestCase()
{
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    ProductManager::instance()->loadProducts();
    QVERIFY(productOfKind(true));
    QVERIFY(productOfKind(false));
    QVERIFY(mainWindow());
    // A fixed size keeps the geometry the same from run to run; clickBackdrop() depends on it with
    // its fixed point.
    mainWindow()->resize(1300, 800);
    mainWindow()->show();
}

// Runs after each data row, also after a failed one. The host must be hidden before the next row
// starts, or shownOverlay() could hand that row the panel of the previous one.
void TestHints::cleanup()
{
    closeProjectsAndOverlay();
    QTRY_VERIFY(!mainWindow()->overlayHost()->isVisible());
    // The settings outlive a row, as storedOnDisk() shows. A hint switched off by one row would
    // stay silent in the following ones without these resets.
    UserDefault::setNoLayoutFoundHint(true);
    UserDefault::setShowAutoLayoutHint(true);
    UserDefault::setShowAddToFavoritesHint(true);
    UserDefault::setShowManualModeHint(true);
}

// Several hints share the id "image-picker", so the id alone does not tell which one came up;
// panel, headline and picture do. An empty headline or picture means that hintOverlays() skips
// this check for the row.
void TestHints::hintOverlays_data()
{
    QTest::addColumn<int>("hint");
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("closeButton");
    QTest::addColumn<bool>("backdrop");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("headline");
    QTest::addColumn<QString>("picture");

    // This object name also begins the names of the panel's labels: the picture is looked up as
    // "DeactiveAutoLayoutWidget" plus "Pixmap".
    const QString standard = QStringLiteral("DeactiveAutoLayoutWidget");
    QTest::newRow("disk image") << int(DiskImage) << "image-picker" << false << false << standard
                                << "Not correctly installed" << ":/images/start_from_dmg_hint.jpg";
    QTest::newRow("no layout") << int(NoLayout) << "image-picker" << true << true << standard << "No Layout found"
                               << ":/images/no_layout_hint.png";
    QTest::newRow("automatic layout") << int(AutoLayout) << "image-picker" << true << true << "AutoLayoutHintWidget"
                                      << QString() << ":/images/autolayout_hint.jpg";
    QTest::newRow("outstanding") << int(Outstanding) << "image-picker" << true << true << standard
                                 << "Object too close to the final format" << ":/images/outstanding_hint.jpg";
    QTest::newRow("outstanding embossing")
        << int(OutstandingEmbossing) << "image-picker" << true << true << standard << "Object at invalid position"
        << ":/images/embossing_outstanding_hint.jpg";
    QTest::newRow("restored") << int(Restored) << "was-restored-hint" << true << true << standard
                              << "Project was restored" << ":/images/restored_project.png";
    QTest::newRow("favourites") << int(Favourites) << "image-picker" << false << false << standard << "Favorites"
                                << ":/images/add_to_favorites_hint.jpg";
    // The one row with a close button but no backdrop click, which shows that the two flags are
    // set independently of each other.
    QTest::newRow("no master theme pack") << int(NoMaster) << "google-analytics" << true << false
                                          << "NoMasterThemepackOverlayWidget" << "Installation failure" << QString();
}

void TestHints::hintOverlays()
{
    QFETCH(int, hint);
    QFETCH(QString, id);
    QFETCH(bool, closeButton);
    QFETCH(bool, backdrop);
    QFETCH(QString, panel);
    QFETCH(QString, headline);
    QFETCH(QString, picture);

    // The favourites hint shows nothing without an active project, so one is opened for every row.
    QVERIFY(addSavedProject(false));
    showHint(hint);
    StartScreenOverlayContentWidget* overlay = shownOverlay();
    QVERIFY(overlay);
    QCOMPARE(overlay->overlayID(), id);
    QCOMPARE(overlay->closeButtonVisible(), closeButton);
    QCOMPARE(overlay->backdropClickEnabled(), backdrop);
    QCOMPARE(overlay->fullSize(), false);
    QWidget* inner = overlay->innerWidget();
    QVERIFY(inner);
    QCOMPARE(inner->objectName(), panel);
    if (!headline.isEmpty()) {
        // The panel without a master theme pack names its headline differently, hence the two
        // searches. Their joined result must hold exactly one text, so a doubled headline fails as
        // well as a missing one.
        const QStringList headlines = labelTexts(inner, QStringLiteral("DeactiveAutoLayoutWidgetHeadline"))
            + labelTexts(inner, QStringLiteral("NoMasterThemepackHeadline"));
        QCOMPARE(headlines, QStringList{headline});
    }
    if (!picture.isEmpty()) {
        auto* pixmap = inner->findChild<QLabel*>(panel + QStringLiteral("Pixmap"));
        QVERIFY(pixmap);
        QVERIFY(sameImage(pixmap->pixmap(), picture));
    }
    // Every own button closes the panel; the host shows the close button only when asked.
    QTRY_COMPARE(mainWindow()->overlayHost()->closeButton()->isVisible(), closeButton);
}

void TestHints::gatedHintShowsNothing_data()
{
    QTest::addColumn<int>("hint");
    QTest::addColumn<QString>("key");

    QTest::newRow("no layout") << int(NoLayout) << "noLayoutFoundhint";
    QTest::newRow("automatic layout") << int(AutoLayout) << "autoLayouthint";
    QTest::newRow("favourites") << int(Favourites) << "addToFavoriteshint";
}

// Checks the gate from both sides: with the setting off the call leaves neither content nor a
// visible host, and with the key gone from the settings the same call brings the panel.
void TestHints::gatedHintShowsNothing()
{
    QFETCH(int, hint);
    QFETCH(QString, key);

    QVERIFY(addSavedProject(false));
    storeSetting(key, false);
    showHint(hint);
    QTRY_VERIFY(!mainWindow()->currentOverlayContent());
    QVERIFY(!mainWindow()->overlayHost()->isVisible());
    // Defaults to shown.
    QSettings().remove(key);
    // The key was removed, not set to true, so the panel can appear only if a missing entry is
    // read as "show".
    showHint(hint);
    QVERIFY(shownOverlay());
}

// The rows vary how the panel is closed, to show that the stored choice does not depend on it. The
// favourites rows use OK because that hint has neither a close button nor a backdrop click.
void TestHints::dontShowBox_data()
{
    QTest::addColumn<int>("hint");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("untickAgain");
    QTest::addColumn<QString>("closeBy");

    QTest::newRow("no layout, ticked, backdrop") << int(NoLayout) << "noLayoutFoundhint" << false << "backdrop";
    QTest::newRow("no layout, ticked and unticked, OK") << int(NoLayout) << "noLayoutFoundhint" << true << "ok";
    QTest::newRow("automatic layout, ticked, backdrop") << int(AutoLayout) << "autoLayouthint" << false << "backdrop";
    QTest::newRow("automatic layout, ticked and unticked, backdrop")
        << int(AutoLayout) << "autoLayouthint" << true << "backdrop";
    QTest::newRow("automatic layout, ticked, close button") << int(AutoLayout) << "autoLayouthint" << false << "close";
    QTest::newRow("favourites, ticked, OK") << int(Favourites) << "addToFavoriteshint" << false << "ok";
    QTest::newRow("favourites, ticked and unticked, OK") << int(Favourites) << "addToFavoriteshint" << true << "ok";
}

// Ticks the box, optionally unticks it, closes the panel in the row's way and asks for the hint
// again. The settings file is read while the panel is still open, so a choice saved only on
// closing would fail.
void TestHints::dontShowBox()
{
    QFETCH(int, hint);
    QFETCH(QString, key);
    QFETCH(bool, untickAgain);
    QFETCH(QString, closeBy);

    QVERIFY(addSavedProject(false));
    showHint(hint);
    QWidget* panel = innerPanel();
    QVERIFY(panel);
    auto* box = panel->findChild<QCheckBox*>();
    QVERIFY(box);
    QCOMPARE(box->text(), QStringLiteral("Dont show this anymore"));
    QVERIFY(!box->isChecked());

    box->click();
    // Stored at once, before the panel goes.
    QCOMPARE(storedOnDisk(key), QStringLiteral("false"));
    if (untickAgain) {
        box->click();
        QCOMPARE(storedOnDisk(key), QStringLiteral("true"));
    }

    if (closeBy == QLatin1String("backdrop")) {
        clickBackdrop();
    } else if (closeBy == QLatin1String("close")) {
        QPushButton* close = mainWindow()->overlayHost()->closeButton();
        // The host shows its close button with a delay, and the simulated click needs a visible
        // target.
        QTRY_VERIFY(close->isVisible());
        QTest::mouseClick(close, Qt::LeftButton);
    } else {
        QAbstractButton* ok = panelButton(panel, "HintOkButton");
        QVERIFY(ok);
        ok->click();
    }
    QTRY_VERIFY(!mainWindow()->currentOverlayContent());
    QTRY_VERIFY(!mainWindow()->overlayHost()->isVisible());

    // One click on the box stored "false", so no panel may come now; two clicks ended at "true",
    // so it must. That makes untickAgain the expected answer itself.
    showHint(hint);
    QCOMPARE(mainWindow()->currentOverlayContent() != nullptr, untickAgain);
}

// Only the first sentence depends on the kind of project; the second one and the button, checked
// in noLayoutTexts(), are the same for both.
void TestHints::noLayoutTexts_data()
{
    QTest::addColumn<bool>("calendar");
    QTest::addColumn<QString>("first");

    QTest::newRow("calendar") << true
                              << "Maximale Anzahl an Bilder erreicht. Für mehr Bilder wechseln sie bitte in den "
                                 "manuellen Modus.";
    QTest::newRow("book") << false
                          << "For your new image no layout was found. Please note that automatic layouting is only "
                             "for max 6 Images.";
}

void TestHints::noLayoutTexts()
{
    QFETCH(bool, calendar);
    QFETCH(QString, first);

    QVERIFY(addSavedProject(calendar));
    manager()->showNoLayoutFoundHint();
    QWidget* panel = innerPanel();
    QVERIFY(panel);
    // The whole list is compared, so an extra label, a missing one or another order fails too.
    QCOMPARE(labelTexts(panel, QStringLiteral("DeactiveAutoLayoutWidgetDescription")),
             (QStringList{first, QStringLiteral("Please change to manual mode if you would like to add more images..")}));
    QAbstractButton* manual = panelButton(panel, "HintManualModeButton");
    QVERIFY(manual);
    QCOMPARE(manual->text(), QStringLiteral("Change to Manual Mode"));
}

// Both variants begin with the same sentence; the embossing text has two labels and the other
// three. The spaces at the ends of some sentences are part of the expected text.
void TestHints::outstandingTexts_data()
{
    QTest::addColumn<bool>("embossing");
    QTest::addColumn<QStringList>("descriptions");

    QTest::newRow("embossing text") << true
                                    << QStringList{QStringLiteral("Please change the position of the object. "),
                                                   QStringLiteral("Place the embossing boxes in the designated areas.")};
    QTest::newRow("other item")
        << false
        << QStringList{QStringLiteral("Please change the position of the object. "),
                       QStringLiteral("Move it further into the trimming area (dark gray area) or increase the "
                                      "distance to the edge. "),
                       QStringLiteral("Otherwise, when cropping a project with narrow margins, it can lead to "
                                      "undesirable results.")};
}

// No project is opened here: unlike the favourites hint, this one comes up without any.
void TestHints::outstandingTexts()
{
    QFETCH(bool, embossing);
    QFETCH(QStringList, descriptions);

    manager()->showOutstandingHint(embossing);
    QWidget* panel = innerPanel();
    QVERIFY(panel);
    QCOMPARE(labelTexts(panel, QStringLiteral("DeactiveAutoLayoutWidgetDescription")), descriptions);
    for (QLabel* label : panel->findChildren<QLabel*>(QStringLiteral("DeactiveAutoLayoutWidgetDescription"))) {
        // The sentences are longer than the fixed width of 230 pixels, so without word wrap their
        // ends would be cut off.
        QVERIFY(label->wordWrap());
        QCOMPARE(label->width(), 230);
    }
    QAbstractButton* ok = panelButton(panel, "HintOkButton");
    QVERIFY(ok);
    ok->click();
    QTRY_VERIFY(!mainWindow()->currentOverlayContent());
}

// Only OK counts as an answer to the hint: it clears the restored mark and makes the project
// dirty. The other two ways of closing leave both as they were.
void TestHints::restoredHint_data()
{
    QTest::addColumn<QString>("closeBy");
    QTest::addColumn<bool>("restoredAfter");
    QTest::addColumn<bool>("dirtyAfter");

    QTest::newRow("OK") << "ok" << false << true;
    QTest::newRow("close button") << "close" << true << false;
    QTest::newRow("backdrop") << "backdrop" << true << false;
}

void TestHints::restoredHint()
{
    QFETCH(QString, closeBy);
    QFETCH(bool, restoredAfter);
    QFETCH(bool, dirtyAfter);

    // A restored project brings the hint when its workspace is first painted.
    Project* project = addSavedProject(false, /*restored=*/true);
    QVERIFY(project);
    mainWindow()->hideStartScreenWidget();
    QTRY_VERIFY(shownOverlay() && shownOverlay()->overlayID() == QLatin1String("was-restored-hint"));
    // Cleared only now, with the panel already up, so that a dirty project at the end can be put
    // down to the way the panel was closed.
    project->setIsDirty(false);
    QWidget* panel = innerPanel();
    QVERIFY(panel);
    QCOMPARE(labelTexts(panel, QStringLiteral("DeactiveAutoLayoutWidgetDescription")),
             (QStringList{QStringLiteral("Beacuse of an error during the last save we have restored your Project."),
                          QStringLiteral("Please check your Project for correctness. Especially the last changes.")}));
    if (closeBy == QLatin1String("ok")) {
        QAbstractButton* ok = panelButton(panel, "HintOkButton");
        QVERIFY(ok);
        ok->click();
    } else if (closeBy == QLatin1String("close")) {
        QPushButton* close = mainWindow()->overlayHost()->closeButton();
        QTRY_VERIFY(close->isVisible());
        QTest::mouseClick(close, Qt::LeftButton);
    } else {
        clickBackdrop();
    }
    QTRY_VERIFY(!mainWindow()->overlayHost()->isVisible());
    QCOMPARE(project->wasRestored(), restoredAfter);
    QCOMPARE(project->isDirty(), dirtyAfter);
}

// The button closes the panel first, and the layout mode changes only after the host is hidden.
// The plain comparisons between the waits catch a switch that comes too early, the last wait one
// that never comes.
void TestHints::manualModeWaitsForTheOverlay()
{
    Project* project = addSavedProject(false);
    QVERIFY(project);
    project->setAutoLayoutActive(true);
    // Without the manual-mode explanation the switch itself shows.
    UserDefault::setShowManualModeHint(false);

    manager()->showNoLayoutFoundHint();
    QAbstractButton* manual = panelButton(innerPanel(), "HintManualModeButton");
    QVERIFY(manual);
    manual->click();
    QTRY_VERIFY(!mainWindow()->currentOverlayContent());
    QCOMPARE(project->autoLayoutActive(), true);
    // The host is hidden at the end of its animation; the switch follows later still.
    QTRY_VERIFY(!mainWindow()->overlayHost()->isVisible());
    QCOMPARE(project->autoLayoutActive(), true);
    QTRY_COMPARE(project->autoLayoutActive(), false);
    // Gives a second, delayed switch time to arrive before the mode is read again.
    QTest::qWait(400);
    // Switched once, not back again.
    QCOMPARE(project->autoLayoutActive(), false);
}

void TestHints::favouritesWithoutProject()
{
    // The hint's setting is on at this point, so the missing project is the only thing left that
    // can hold the panel back.
    QVERIFY(!manager()->activeProject());
    manager()->onAddToFavoriteClicked();
    QTRY_VERIFY(!mainWindow()->currentOverlayContent());
    QVERIFY(!mainWindow()->overlayHost()->isVisible());
}

// Puts up an overlay of its own and lets a hint take its place. The replaced widget has to be
// deleted and its closed callback must not run, neither on the replacement nor when the hint is
// closed later.
void TestHints::hintReplacesTheShownOverlay()
{
    QPointer<QWidget> first = new QWidget;
    bool closedRan = false;
    OverlayConfig config;
    config.closeButtonVisible = true;
    // The callback writes to a local variable by reference, so the overlay that holds it has to be
    // gone before this function returns.
    config.overlayClosedCallback = [&closedRan] { closedRan = true; };
    QPointer<StartScreenOverlayContentWidget> firstOverlay =
        mainWindow()->showWidgetOverlay(first, QStringLiteral("update-available"), config);
    QVERIFY(firstOverlay);

    manager()->showOutstandingHint(false);
    StartScreenOverlayContentWidget* overlay = shownOverlay();
    QVERIFY(overlay && overlay != firstOverlay);
    QCOMPARE(overlay->overlayID(), QStringLiteral("image-picker"));
    QTRY_VERIFY(!first);
    QPushButton* close = mainWindow()->overlayHost()->closeButton();
    QTRY_VERIFY(close->isVisible());
    QTest::mouseClick(close, Qt::LeftButton);
    QTRY_VERIFY(!mainWindow()->overlayHost()->isVisible());
    QVERIFY(!closedRan);
}

void TestHints::downloadAddress_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opens");

    QTest::newRow("https") << "https://www.example.org/de/download" << true;
    QTest::newRow("http, upper-case scheme") << "HTTP://www.example.org/download" << true;
    QTest::newRow("local file") << "file:///usr/bin/xterm" << false;
    QTest::newRow("script") << "javascript:alert(1)" << false;
    QTest::newRow("relative path") << "/de/download" << false;
    QTest::newRow("no host") << "https:///download" << false;
    QTest::newRow("empty") << "" << false;
}

void TestHints::downloadAddress()
{
    QFETCH(QString, address);
    QFETCH(bool, opens);
    QCOMPARE(NoMasterThemepackOverlayWidget::isOpenableDownloadAddress(QUrl(address)), opens);
}

void TestHints::quitButtons()
{
    // A spy records only what is emitted after its construction, so it is created before the first
    // button is pressed.
    QSignalSpy quits(manager(), &DocumentManager::quitApplication);

    // The disk-image hint has no way out but its OK, which quits without asking.
    manager()->showStartFromDMGHint();
    StartScreenOverlayContentWidget* overlay = shownOverlay();
    QVERIFY(overlay);
    // A click during the opening animation might be ignored for that reason alone. After this
    // pause an ignored click shows that the backdrop is really switched off for this hint.
    QTest::qWait(600);
    QTest::mouseClick(mainWindow()->overlayHost(), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(shownOverlay(), overlay);
    QVERIFY(!mainWindow()->overlayHost()->closeButton()->isVisible());
    QAbstractButton* ok = panelButton(overlay->innerWidget(), "HintOkButton");
    QVERIFY(ok);
    ok->click();
    QCOMPARE(quits.count(), 1);
    QTRY_VERIFY(!mainWindow()->currentOverlayContent());
    // The manager's own quit: the clean-up runs.
    QTRY_VERIFY(manager()->cleanupDone());

    // The broken-installation notice asks the manager to quit as well.
    NoMasterThemepackOverlayWidget notice;
    // The notice is built directly, without an overlay around it. Its button must still reach the
    // manager's signal, which takes the count from 1 to 2.
    auto* quit = notice.findChild<QAbstractButton*>(QStringLiteral("NoMasterThemepackQuitButton"));
    QVERIFY(quit);
    QCOMPARE(quit->text(), QStringLiteral("Quit Application"));
    quit->click();
    QCOMPARE(quits.count(), 2);
}

QTEST_MAIN(TestHints)
#include "tst_hints.moc"
