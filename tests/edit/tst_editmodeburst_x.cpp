// A quick double click on a photo box with a cut, delete or undo key in the same burst of input,
// on a real X server through the main window: the program lives, the key does its work, and
// the opposite step brings the project back.

#include "AddItemsSupport.h"
#include "TestSupport.h"

#include "app/UserDefault.h"
#include "model/page/ImageItem.h"
#include "model/persistence/DbFile.h"
#include "view/items/ItemGraphics.h"

#include <QGuiApplication>
#include <QKeySequence>
#include <QPointer>

class TestEditModeBurstX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void keyInsideTheDoubleClick_data();
    void keyInsideTheDoubleClick();
};

namespace {

// Where in the burst the key is already waiting to be handled.
enum class KeyQueued { BeforeThePress, BeforeTheDoubleClick, BeforeReturn };

} // namespace

Q_DECLARE_METATYPE(KeyQueued)

void TestEditModeBurstX::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (tests/xvfb_session.sh)");
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    UserDefault::instance()->_setPreviewDrawingMode(false);
    ProductManager::instance()->loadProducts();
}

void TestEditModeBurstX::keyInsideTheDoubleClick_data()
{
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<KeyQueued>("queued");
    QTest::addColumn<QKeySequence>("back");
    const QKeySequence cut(QKeySequence::Cut);
    const QKeySequence undo(QKeySequence::Undo);
    const QKeySequence redo(QKeySequence::Redo);
    const QKeySequence del(Qt::Key_Delete);
    QTest::newRow("cut before the press") << cut << KeyQueued::BeforeThePress << undo;
    QTest::newRow("cut before the double click") << cut << KeyQueued::BeforeTheDoubleClick << undo;
    QTest::newRow("cut before Return") << cut << KeyQueued::BeforeReturn << undo;
    QTest::newRow("delete before the double click") << del << KeyQueued::BeforeTheDoubleClick << undo;
    QTest::newRow("undo of the new box before the double click") << undo << KeyQueued::BeforeTheDoubleClick << redo;
    QTest::newRow("undo of the new box before Return") << undo << KeyQueued::BeforeReturn << redo;
}

void TestEditModeBurstX::keyInsideTheDoubleClick()
{
    QFETCH(QKeySequence, key);
    QFETCH(KeyQueued, queued);
    QFETCH(QKeySequence, back);

    AddWorkspace workspace(QStringLiteral("book_a4"));
    Sheet* sheet = workspace.sheet(2);
    workspace.clearItems(sheet);
    workspace.autoLayoutOff();
    const QString empty = workspace.xml();
    // The box with its photo is the last undo step, so that undo takes it away.
    workspace.undo()->beginMacro(QStringLiteral("new box"));
    auto* box = new ImageItem();
    box->init(QPointF(40.0, 40.0), QSizeF(80.0, 60.0));
    sheet->currentLayer()->appendItem(box);
    box->setImageHash(
        workspace.project->dbFile()->addImage(pngBytes(Qt::red, QSize(80, 60)), DbFile::ImageTypeImage, QString()));
    box->setImageSize(QSizeF(80.0, 60.0));
    workspace.undo()->endMacro();
    QVERIFY(box->canSwitchToEditMode());
    const QPointer<ImageItem> alive(box);

    QWidget* mainWindow = DocumentManager::instance()->mainWindow();
    workspace.showSheet(sheet);
    workspace.setZoom(1.0);
    mainWindow->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(mainWindow));
    SheetGraphics* sheetView = workspace.sheetView(sheet);
    QVERIFY(sheetView);
    QWidget* viewport = workspace.view()->viewport();
    const QPoint at =
        workspace.view()->mapFromScene(sheetView->mapRectToScene(QRectF(box->pos(), box->size()))).boundingRect().center();

    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
    QTRY_VERIFY(workspace.isSelected(box));
    AddWorkspace::handler()->updateEditMenu();
    const QString withBox = workspace.xml();
    QVERIFY(withBox != empty);

    // The key waits in the event queue while the double click (or Return) is handled, as when a
    // user's keys follow the click faster than the program answers.
    auto queueKey = [&] { QTimer::singleShot(0, mainWindow, [mainWindow, key] { QTest::keySequence(mainWindow, key); }); };
    if (queued == KeyQueued::BeforeReturn) {
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
        queueKey();
        QTest::keyClick(viewport, Qt::Key_Return);
    } else {
        if (queued == KeyQueued::BeforeThePress)
            queueKey();
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, at);
        if (queued == KeyQueued::BeforeTheDoubleClick)
            queueKey();
        QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, at);
    }

    // The key took effect once the burst was handled, and edit mode did not outlive the box.
    QTRY_VERIFY(workspace.xml() != withBox);
    QApplication::processEvents();
    ItemGraphics* edited = workspace.scene()->editItemGraphics();
    QVERIFY(!edited || (edited->item() && edited->item()->layer()));
    if (key != QKeySequence(Qt::Key_Delete))
        QVERIFY(!alive || !alive->layer());

    mainWindow->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(mainWindow));
    AddWorkspace::handler()->updateEditMenu();
    QTest::keySequence(mainWindow, back);
    QTRY_COMPARE(workspace.xml(), withBox);
    QCOMPARE(sheet->currentLayer()->items().size(), 1);
    Item* returned = sheet->currentLayer()->items().first();
    QVERIFY(returned->hasContent());
    QTRY_VERIFY(returned->existingGraphicsItem(workspace.scene()));
}

QTEST_MAIN(TestEditModeBurstX)
#include "tst_editmodeburst_x.moc"
