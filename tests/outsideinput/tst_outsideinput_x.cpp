// Outside input through the real main window on an X server: a paste of what another program put
// on the clipboard, and open requests for paths that are no regular file.

#include "OutsideInputSupport.h"
#include "TestSupport.h"
#include "edit/AddItemsSupport.h"
#include "docmanager/OpenFixture.h"

#include "app/UserDefault.h"
#include "model/page/ImageItem.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

namespace {

// The pixels inside the rectangle within a small distance of the colour.
int pixelsNear(const QImage& image, const QRect& area, const QColor& colour)
{
    // The area is cut to the image first, so no pixel outside it is asked for. If nothing is left
    // the loops do not run and the count is 0.
    int found = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Each channel must differ by less than 24. For the green (0, 160, 0) that allows red
            // and blue up to 23 and green from 137 to 183, so a white or grey page does not count.
            if (qAbs(pixel.red() - colour.red()) < 24 && qAbs(pixel.green() - colour.green()) < 24
                && qAbs(pixel.blue() - colour.blue()) < 24)
                ++found;
        }
    }
    return found;
}

// One box per hash, in the order of the list. They are 70 wide and start 90 apart, at x = 30, 120
// and so on, which leaves gaps of 20. The XML carries the hashes alone: the photos' bytes are
// offered separately as ImageRaw records.
QByteArray boxesXml(const QStringList& hashes)
{
    QDomDocument document;
    QDomElement root = Storable::createRootCopyElement(document);
    for (int i = 0; i < hashes.size(); ++i) {
        ImageItem box;
        box.init(QPointF(30.0 + 90.0 * i, 40.0), QSizeF(70.0, 50.0));
        box.setImageHash(hashes.at(i));
        // As a copy of a filled box carries it.
        box.setImageSize(QSizeF(70.0, 50.0));
        box.appendSaveToNode(root, Storable::SaveModeCopy);
    }
    return document.toByteArray();
}

// The third sheet of the workspace emptied, the automatic layout off, shown alone in the active
// main window.
Sheet* showEmptySheet(AddWorkspace& workspace)
{
    // The sheet stays the workspace's, so the pointer must not outlive it. Activation is merely
    // requested further down: callers wait for the active window before they send keys, as
    // shortcuts need it.
    Sheet* sheet = workspace.sheet(2);
    workspace.clearItems(sheet);
    workspace.autoLayoutOff();
    workspace.showSheet(sheet);
    DocumentManager::instance()->mainWindow()->activateWindow();
    return sheet;
}

} // namespace

// The tests drive the one main window of the DocumentManager with real key presses and judge by
// the sheet's items, the pixels in the view and the message boxes shown.
class TestOutsideInputX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void deepCopyPastesNothing();
    void forgedPhotoRecordsPasteEmptyBoxesAndTellOnce();
    void aPasteBeyondWhatASheetHoldsIsTold();
    void openRequestsOfNoRegularFileAreRefused_data();
    void openRequestsOfNoRegularFileAreRefused();
    void saveOfAVanishedFileLeavesNoEmptyFile_data();
    void saveOfAVanishedFileLeavesNoEmptyFile();
};

// A skip here skips the whole program, so without an X server nothing is reported as failed.
void TestOutsideInputX::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (tests/xvfb_session.sh)");
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    UserDefault::instance()->_setPreviewDrawingMode(false);
    ProductManager::instance()->loadProducts();
}

void TestOutsideInputX::deepCopyPastesNothing()
{
    AddWorkspace workspace(QStringLiteral("book_a4"));
    Sheet* sheet = showEmptySheet(workspace);
    QWidget* mainWindow = DocumentManager::instance()->mainWindow();
    QVERIFY(QTest::qWaitForWindowActive(mainWindow));
    // The sheet's state is noted twice, as XML and as pixels, so that a paste that changes the
    // drawing but not the data, or the other way round, is noticed.
    const QString before = workspace.xml();
    const QImage shown = workspace.view()->viewport()->grab().toImage();

    outside::offerItems(outside::deepItemXml(100000), 1);
    // Brings the menu up to date with the new clipboard content before the key. A disabled action
    // would ignore its shortcut.
    AddWorkspace::handler()->updateEditMenu();
    // Also proves that the paste got as far as reading the content: if the key had no effect the
    // sheet would stay empty too, but this warning would be missing and the test fail.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("copied content does not read")));
    QTest::keyClick(mainWindow, Qt::Key_V, Qt::ControlModifier);
    QApplication::processEvents();
    QVERIFY(sheet->currentLayer()->items().isEmpty());
    QCOMPARE(workspace.xml(), before);
    QCOMPARE(workspace.view()->viewport()->grab().toImage(), shown);
}

void TestOutsideInputX::forgedPhotoRecordsPasteEmptyBoxesAndTellOnce()
{
    AddWorkspace workspace(QStringLiteral("book_a4"));
    Sheet* sheet = showEmptySheet(workspace);
    workspace.setZoom(1.0);
    QWidget* mainWindow = DocumentManager::instance()->mainWindow();
    QVERIFY(QTest::qWaitForWindowActive(mainWindow));

    const QColor green(0, 160, 0);
    // The first record is a real picture in the 70 x 50 shape of its box, so it can fill the
    // frame. The second is 900 bytes that do not decode. Both come in one paste, to show that the
    // bad one does not spoil the good one.
    const QList<ImageRaw> raws{ImageRaw{QStringLiteral("claimed-good"), QString(), pngBytes(green, QSize(70, 50))},
                               ImageRaw{QStringLiteral("claimed-bad"), QString(), QByteArray(900, 'q')}};
    outside::offerItems(boxesXml({QStringLiteral("claimed-good"), QStringLiteral("claimed-bad")}), 2, raws);
    AddWorkspace::handler()->updateEditMenu();
    // Armed before the key press, since the message may open while the key is still being handled.
    MessageBoxAnswer told;
    told.arm(QMessageBox::Ok);
    QTest::keyClick(mainWindow, Qt::Key_V, Qt::ControlModifier);
    // Both boxes must arrive, including the one whose photo is refused: the paste loses the
    // picture and not the item.
    QTRY_COMPARE(sheet->currentLayer()->items().size(), 2);
    QTRY_VERIFY(told.seen);
    QVERIFY2(told.text.contains(QStringLiteral("could not be stored")), qPrintable(told.text));

    // The items stand in the order of the XML, so index 0 is the box with the good record and
    // index 1 the one with the bad.
    auto* good = qobject_cast<ImageItem*>(sheet->currentLayer()->items().at(0));
    auto* bad = qobject_cast<ImageItem*>(sheet->currentLayer()->items().at(1));
    QVERIFY(good && bad);
    QVERIFY(good->hasContent());
    // The photo is held under an id the project gave it, and that id is found in the project's
    // container.
    QVERIFY(good->imageHash() != QLatin1String("claimed-good"));
    QVERIFY(workspace.project->dbFile()->imageIds(DbFile::ImageTypeImage).contains(good->imageHash()));
    QVERIFY(!bad->hasContent());
    // The frame keeps its copied size although there is no photo to fill it.
    QCOMPARE(bad->size(), QSizeF(70.0, 50.0));

    // The box with the stored photo shows it; the other shows none of it.
    SheetGraphics* sheetView = workspace.sheetView(sheet);
    QVERIFY(sheetView);
    // Turns the item's rectangle on the sheet into viewport pixels by way of the scene. Three
    // pixels are taken off each side, so edges blended with the surroundings are not counted.
    auto onScreen = [&](const Item* item) {
        return workspace.view()
            ->mapFromScene(sheetView->mapRectToScene(QRectF(item->pos(), item->size())))
            .boundingRect()
            .adjusted(3, 3, -3, -3);
    };
    // Repeated until it holds, as the photo may be drawn some time after the paste. More than half
    // the area is enough, which leaves room for other things drawn over the box.
    QTRY_VERIFY(pixelsNear(workspace.view()->viewport()->grab().toImage(), onScreen(good), green)
                > onScreen(good).width() * onScreen(good).height() / 2);
    // Checked after the good photo is on the screen, so the zero does not merely mean that nothing
    // has been drawn yet.
    QCOMPARE(pixelsNear(workspace.view()->viewport()->grab().toImage(), onScreen(bad), green), 0);

    // A second paste of the same records tells again, once.
    MessageBoxAnswer again;
    // A new answerer is needed: the first one's seen flag is set already and would prove nothing
    // about this paste.
    again.arm(QMessageBox::Ok);
    QTest::keyClick(mainWindow, Qt::Key_V, Qt::ControlModifier);
    // Two boxes from the first paste and two from this one.
    QTRY_COMPARE(sheet->currentLayer()->items().size(), 4);
    QTRY_VERIFY(again.seen);
}

void TestOutsideInputX::aPasteBeyondWhatASheetHoldsIsTold()
{
    AddWorkspace workspace(QStringLiteral("book_a4"));
    Sheet* sheet = showEmptySheet(workspace);
    QWidget* mainWindow = DocumentManager::instance()->mainWindow();
    QVERIFY(QTest::qWaitForWindowActive(mainWindow));

    // Three beyond the limit, the number the message has to name.
    const int offered = ApplicationClipboard::kMaxPastedItems + 3;
    // Boxes without a hash need no records, so the number of items is the sole reason for the
    // message.
    QStringList empty;
    for (int i = 0; i < offered; ++i)
        empty << QString();
    outside::offerItems(boxesXml(empty), offered);
    AddWorkspace::handler()->updateEditMenu();
    MessageBoxAnswer told;
    told.arm(QMessageBox::Ok);
    QTest::keyClick(mainWindow, Qt::Key_V, Qt::ControlModifier);
    QTRY_VERIFY(told.seen);
    QVERIFY2(told.text.contains(QStringLiteral("3 copied items were not pasted")), qPrintable(told.text));
    // The paste is cut to the limit and not refused as a whole.
    QTRY_COMPARE(int(sheet->currentLayer()->items().size()), ApplicationClipboard::kMaxPastedItems);
    // One step takes the whole paste back; so large a step runs in the background.
#if defined(__SANITIZE_ADDRESS__)
    // Under the address sanitizer that background undo has not emptied the sheet in a minute;
    // the plain build checks it.
    QSKIP("the background undo of a thousand boxes is checked in the plain build");
#endif
    // The paste changed what the menu can offer, so it is refreshed before Undo is used by its
    // shortcut.
    AddWorkspace::handler()->updateEditMenu();
    // The key must not come before the paste stands on the undo stack, or there would be nothing
    // to take back.
    QTRY_VERIFY(DocumentManager::instance()->activeProject()->undoStack()->canUndo());
    QTest::keyClick(mainWindow, Qt::Key_Z, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(sheet->currentLayer()->items().isEmpty(), 60000);
}

void TestOutsideInputX::openRequestsOfNoRegularFileAreRefused_data()
{
    outside::notARegularFileRows();
}

void TestOutsideInputX::openRequestsOfNoRegularFileAreRefused()
{
    QFETCH(QString, kind);
    QTemporaryDir folder;
    const QString path = outside::notARegularFile(folder, kind);
    QVERIFY(!path.isEmpty());
    QWidget* mainWindow = DocumentManager::instance()->mainWindow();
    mainWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow));
    // The command line, the recent list, the Open dialog and a dropped file all end here.
    MessageBoxAnswer told;
    told.arm(QMessageBox::Ok);
    // The box must have been shown and answered by the time the call returns, hence the check of
    // seen without waiting.
    QVERIFY(!DocumentManager::instance()->openDocument(path));
    QVERIFY(told.seen);
    QVERIFY2(told.title.contains(QStringLiteral("could not be read")), qPrintable(told.title));
    QVERIFY2(told.text.contains(QStringLiteral("not a regular file")), qPrintable(told.text));
    // A refused path leaves no half-opened project behind as the active one.
    QVERIFY(!DocumentManager::instance()->activeProject());
}

// Each row lists the answers to the dialogs that a save of the vanished file brings up. Both end
// without a file being found, so the same checks fit both.
void TestOutsideInputX::saveOfAVanishedFileLeavesNoEmptyFile_data()
{
    QTest::addColumn<QStringList>("answers");
    QTest::newRow("not searched") << QStringList{QStringLiteral("no"), QStringLiteral("ok")};
    QTest::newRow("search cancelled") << QStringList{QStringLiteral("yes"), QStringLiteral("cancel"), QStringLiteral("ok")};
}

void TestOutsideInputX::saveOfAVanishedFileLeavesNoEmptyFile()
{
    QFETCH(QStringList, answers);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("vanished.tessaravond"));
    QVERIFY(writeProject(path, true));
    DocumentManager* manager = DocumentManager::instance();
    QWidget* mainWindow = manager->mainWindow();
    mainWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow));
    QVERIFY(manager->openDocument(path));
    // A QPointer, because the manager owns the project: it turns null once the project is deleted,
    // which the end of the test waits for.
    QPointer<Project> project = manager->activeProject();
    QVERIFY(project);
    QApplication::processEvents();
    QVERIFY(QFile::remove(path));

    // A change by the menu's own command, then Save, while the file is gone.
    Sheet* sheet = project->sheets().at(qMin(2, int(project->sheets().size()) - 1));
    // Created here without an owner and handed to the layer by appendItem.
    auto* box = new ImageItem();
    box->init(QPointF(20.0, 20.0), QSizeF(40.0, 30.0));
    sheet->currentLayer()->appendItem(box);
    // Makes sure the save below has a change to write. A clean project would not put the missing
    // file to the test.
    QVERIFY(project->isDirty());
    {
        DialogAnswerer answerer(answers);
        // The save must report failure: a true here would tell callers that the changes were kept.
        // The block ends this answerer before the one for closing starts.
        QVERIFY(!manager->onSave());
        QVERIFY2(answerer.seen.join(QLatin1Char('\n')).contains(QStringLiteral("no longer available")),
                 qPrintable(answerer.seen.join(QLatin1Char('\n'))));
    }
    QVERIFY(!QFileInfo::exists(path));

    // Closing it, changes discarded.
    {
        // Closing asks anew, so it gets its own answers, beginning with the discarding of the
        // changes.
        DialogAnswerer answerer({QStringLiteral("discard"), QStringLiteral("no"), QStringLiteral("ok")});
        manager->onCloseCurrent();
        QTRY_VERIFY(!project);
    }
    QApplication::processEvents();
    // Checked once more after the close, which is another moment at which a file might appear. One
    // that does must open as a project.
    if (QFileInfo::exists(path)) {
        QString error;
        std::unique_ptr<Document> reopened(Document::createFromFile(path, &error));
        QVERIFY2(reopened, qPrintable(QStringLiteral("%1 bytes left at the path: %2").arg(QFileInfo(path).size()).arg(error)));
    }
}

QTEST_MAIN(TestOutsideInputX)
#include "tst_outsideinput_x.moc"
