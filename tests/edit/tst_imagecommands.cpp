/*
 * Runs the handler's image and stacking commands, and the round trip of a photo through an
 * external program, against a project file with a live scene. Each command test builds its own
 * workspace, adds boxes outside the undo history, selects their views and fires a handler slot
 * through a short-lived action or an entry of the handler's own menu. Results are read from the
 * model, the undo stack and the recorded usage events. The workspace makes its project the active
 * one in the shared DocumentManager, so two must not live at once. The external tests use a small
 * shell script as the program and a temporary user data folder.
 */
#include "TestSupport.h"
#include "app/ApplicationDirectories.h"
#include "controller/DocumentManager.h"
#include "edit/ActionHandler.h"
#include "model/catalogue/Product.h"
#include "model/page/DoublePageSheet.h"
#include "model/page/ImageItem.h"
#include "model/page/Layer.h"
#include "model/page/StickerItem.h"
#include "model/persistence/DbFile.h"
#include "model/project/Project.h"
#include "online/GoogleAnalyticsManager.h"
#include "platform/ExternalApplicationManager.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/items/ItemGraphics.h"
#include "view/scene/GraphicsScene.h"
#include "widgets/workspace/DrawingProjectWidget.h"

#include <QAction>
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <memory>

namespace {

// Builds a book product from inline XML. The page is 216 x 303 with a crop box 3 in from each
// edge: 216 - 2 * 3 = 210 wide and 303 - 2 * 3 = 297 high.
std::unique_ptr<Product> makeProduct()
{
    QDomDocument document;
    document.setContent(QStringLiteral("<product id=\"p-book\" type=\"book\" productgroup=\"book\" sort=\"1\" "
                                       "marketingType=\"books\"><sheets><sheet type=\"page\"><dimensions><width>216</width>"
                                       "<height>303</height><cropbox><top>3</top><left>3</left><width>210</width>"
                                       "<height>297</height></cropbox></dimensions><page><min>4</min><max>40</max>"
                                       "<step>2</step></page></sheet></sheets></product>"));
    return std::make_unique<Product>(document.firstChildElement(), QStringLiteral("test"));
}

// The usage events handed over while it lives, as "action/label".
struct EventLog {
    QStringList events;
    QMetaObject::Connection connection;
    EventLog()
    {
        // The lambda captures this and the connection has no receiver object, so Qt can't end it
        // when the log dies; the destructor does. An empty label leaves a trailing slash, as in
        // "GroupItems/".
        connection = QObject::connect(GoogleAnalyticsManager::instance(), &GoogleAnalyticsManager::eventRecorded,
                                      [this](GoogleAnalyticsManager::EventCategory, const QString& action,
                                             const QString& label, int) { events << action + "/" + label; });
    }
    ~EventLog() { QObject::disconnect(connection); }
};

// An active project in a container file, shown in a workspace, its first sheet displayed.
struct Workspace {
    // The order of these members matters: they are destroyed from last to first, so the widget
    // goes before the project, the project before its product, and the folder with the container
    // file last.
    QTemporaryDir folder;
    std::unique_ptr<Product> product = makeProduct();
    std::unique_ptr<Project> project;
    std::unique_ptr<DrawingProjectWidget> widget;
    // Points to the first of the project's sheets; this struct never deletes it.
    Sheet* sheet = nullptr;

    Workspace()
    {
        auto* file = new DbFile();
        QString error;
        // The first failing step ends the chain and leaves its message in error. A constructor
        // can't end a test with QVERIFY, so qFatal stops the whole process.
        if (!folder.isValid() || !file->create(DbFile::DocumentTypeProject, &error)
            || !file->copyOpen(folder.filePath(QStringLiteral("commands.project")), &error))
            qFatal("no container: %s", qPrintable(error));
        project = std::make_unique<Project>(file);
        project->setProduct(product.get());
        project->setupUndoStack();
        project->setupCustomObservations();
        // The sheets are added while the undo stack is locked, because the tests count steps from
        // zero.
        project->lockUndoStack();
        SheetList sheets;
        for (int i = 0; i < 3; ++i) {
            auto* made = new DoublePageSheet();
            // A double page is two product pages side by side, 2 * 216 = 432 wide, with the crop
            // running 3 in from the outer edges: 432 - 6 = 426.
            made->init(Sheet::DoublePage, QSizeF(432.0, 303.0), QRectF(3.0, 3.0, 426.0, 297.0));
            sheets << made;
        }
        sheet = sheets.first();
        project->appendSheets(sheets);
        project->setCurrentSheet(sheet);
        project->unlockUndoStack();
        DocumentManager* manager = DocumentManager::instance();
        widget = std::make_unique<DrawingProjectWidget>(project.get(), manager->mainWindow());
        widget->resize(1000, 700);
        ApplicationClipboard::instance()->setAnimationIsRunning(false);
        manager->setActiveProject(project.get());
        scene()->setDisplayMode(DisplayModeSheet, true);
    }
    ~Workspace()
    {
        // The shared manager outlives this struct, so it must drop the project before the widget
        // and the project are destroyed.
        DocumentManager::instance()->setActiveProject(nullptr);
        widget.reset();
    }

    GraphicsScene* scene() const { return widget->graphicsScene(); }
    QUndoStack* undo() const { return project->undoStack(); }

    // Stores a generated PNG in the container and returns its key. The key equals the MD5 of the
    // bytes in hex, which externalEdit() relies on when it checks the file handed out.
    QString addPhoto(const QColor& color, const QSize& pixels = QSize(40, 20))
    {
        return project->dbFile()->addImage(pngBytes(color, pixels), DbFile::ImageTypeImage, QString());
    }

    // Puts an 80 x 60 box on the current layer of the first sheet, empty if no photo key is given.
    // The photo gets the size of the frame whatever its own proportions are.
    template <typename T = ImageItem>
    T* add(const QString& photo = QString(), const QPointF& pos = QPointF(40.0, 40.0))
    {
        auto* item = new T();
        item->init(pos, QSizeF(80.0, 60.0));
        project->lockUndoStack();
        sheet->currentLayer()->appendItem(item);
        if (!photo.isEmpty()) {
            item->setImageHash(photo);
            item->setImageSize(QSizeF(80.0, 60.0));
        }
        project->unlockUndoStack();
        // This also drops steps a test has made so far, so boxes have to be added before the
        // command whose steps are counted.
        undo()->clear();
        return item;
    }

    // Finds the view of an item in the scene. The result is null if there is no graphics item or
    // it is of another type.
    ItemGraphics* viewOf(Item* item) const
    {
        QGraphicsItem* graphics = item->graphicsItem(scene());
        auto* view = graphics ? qobject_cast<ItemGraphics*>(graphics->toGraphicsObject()) : nullptr;
        // A view outside the scene would be missing from the scene's selection, so it is added
        // here.
        if (view && !view->scene())
            scene()->addItem(view);
        return view;
    }
    // Replaces the selection with the given items, each of which must have a view.
    void select(const QList<Item*>& items) const
    {
        scene()->clearSelection();
        for (Item* item : items) {
            // Qt ignores setSelected(true) on an item without this flag, so the flag is set first.
            viewOf(item)->setFlag(QGraphicsItem::ItemIsSelectable, true);
            viewOf(item)->setSelected(true);
        }
    }
};

ActionHandler* handler()
{
    return DocumentManager::instance()->actionHandler();
}

// Runs a slot of the handler the way a menu entry does, with the entry as sender.
void trigger(const char* slot, const QString& text = QString())
{
    QAction action(text);
    // The slot is matched by its text at run time: a misspelt name compiles and only logs a
    // warning, and then nothing is called. The action can live on the stack because a direct
    // connection runs the slot inside trigger().
    QObject::connect(&action, SIGNAL(triggered()), handler(), slot);
    action.trigger();
}

// Looks for an entry by its text in the "Arrange" submenu of the edit menu. The result is null,
// with a warning in the log, if there is none, so callers check it before use.
QAction* arrangeEntry(const QString& text)
{
    const QList<QAction*> top = handler()->editMenu()->actions();
    for (QAction* opener : top) {
        if (!opener->menu() || opener->menu()->title() != QLatin1String("Arrange"))
            continue;
        const QList<QAction*> entries = opener->menu()->actions();
        for (QAction* entry : entries) {
            if (entry->text() == text)
                return entry;
        }
    }
    qWarning() << "no arrange entry" << text;
    return nullptr;
}

// The values come in the order of the list passed in, not in stacking order, so they can be
// compared with a test row position by position.
QList<int> zValues(const QList<Item*>& items)
{
    QList<int> values;
    for (const Item* item : items)
        values << item->zValue();
    return values;
}

QByteArray md5Of(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
}

} // namespace

// The temporary data folder is a member, so it stays on disk until the last test has run.
class TestImageCommands : public QObject
{
    Q_OBJECT

    QTemporaryDir mData;

private Q_SLOTS:
    void initTestCase();
    void clearContentSkipsStickers();
    void fitOnlyFilledBoxes_data();
    void fitOnlyFilledBoxes();
    void flipTwiceRestores();
    void arrange_data();
    void arrange();
    void group();
    void emptyWordSuggestion();
    void externalEdit();
    void externalEditEndsWithTheBox();
    void externalEditThatCannotStartLeavesNoCopy();
};

void TestImageCommands::initTestCase()
{
    // The external-editing folder lies in the user's data folder: keep it in a private one.
    QVERIFY(mData.isValid());
    // Set before any test asks for the folder. The check below confirms that the new location is
    // in force; if it fails, Qt Test runs none of the tests.
    qputenv("XDG_DATA_HOME", QFile::encodeName(mData.path()));
    QVERIFY(ApplicationDirectories::externalAppImageDirectory().startsWith(mData.path()));
}

void TestImageCommands::clearContentSkipsStickers()
{
    Workspace workspace;
    const QString photo = workspace.addPhoto(Qt::red);
    // The sticker holds the same photo as the box, so only the kind of item can explain why one
    // keeps its content and the other loses it.
    auto* sticker = workspace.add<StickerItem>(photo);
    ImageItem* box = workspace.add(photo, QPointF(200.0, 40.0));
    QVERIFY(sticker->hasContent() && box->hasContent());
    workspace.select({sticker, box});
    EventLog log;
    trigger(SLOT(onClearContents()));
    QVERIFY(sticker->hasContent());
    QVERIFY(!box->hasContent());
    // One step covers the command although two items were selected, and undoing it brings the
    // photo back.
    QCOMPARE(workspace.undo()->count(), 1);
    QCOMPARE(workspace.undo()->text(0), QStringLiteral("Content removed"));
    QCOMPARE(log.events, QStringList{"ClearContent/contextmenu"});
    workspace.undo()->undo();
    QCOMPARE(box->imageHash(), photo);
}

void TestImageCommands::fitOnlyFilledBoxes_data()
{
    QTest::addColumn<bool>("withFilled");
    QTest::addColumn<bool>("frameToImage");
    QTest::newRow("image to frame, one filled") << true << false;
    QTest::newRow("image to frame, empty only") << false << false;
    QTest::newRow("frame to image, one filled") << true << true;
    QTest::newRow("frame to image, empty only") << false << true;
}

// Selects an empty box, with or without a filled one beside it, and fits in either direction. The
// empty box must come out unchanged in all four rows.
void TestImageCommands::fitOnlyFilledBoxes()
{
    QFETCH(bool, withFilled);
    QFETCH(bool, frameToImage);
    Workspace workspace;
    ImageItem* empty = workspace.add();
    QList<Item*> selected{empty};
    ImageItem* filled = nullptr;
    if (withFilled) {
        filled = workspace.add(workspace.addPhoto(Qt::blue, QSize(40, 20)), QPointF(200.0, 40.0));
        // Off the fitted state, so that fitting changes something.
        workspace.project->lockUndoStack();
        filled->setImagePos(QPointF(-7.0, -3.0));
        filled->setImageSize(QSizeF(50.0, 50.0));
        workspace.project->unlockUndoStack();
        selected << filled;
    }
    workspace.select(selected);
    const QSizeF emptySize = empty->size();
    EventLog log;
    if (frameToImage)
        trigger(SLOT(onFitFrameToImage()));
    else
        trigger(SLOT(onFitImageToFrame()));
    QCOMPARE(empty->size(), emptySize);
    QCOMPARE(empty->hasContent(), false);
    // With nothing to fit the command leaves no undo step, yet the usage event checked at the end
    // is still recorded.
    QCOMPARE(workspace.undo()->count(), withFilled ? 1 : 0);
    if (withFilled) {
        QCOMPARE(workspace.undo()->text(0),
                 frameToImage ? QStringLiteral("Frame fitted to Image") : QStringLiteral("Image fitted to Frame"));
        if (frameToImage) {
            // The frame takes over the picture size set above, 50 x 50, in place of its own 80 x
            // 60.
            QCOMPARE(filled->size(), QSizeF(50.0, 50.0));
        } else {
            // A 2:1 photo covering an 80 x 60 frame: full height, centred horizontally.
            QCOMPARE(filled->imageSize(), QSizeF(120.0, 60.0));
            // The larger of 80 / 40 = 2 and 60 / 20 = 3 is the scale, so 40 x 20 becomes 120 x 60.
            // The surplus width is shared by both sides: (80 - 120) / 2 = -20.
            QCOMPARE(filled->imagePos(), QPointF(-20.0, 0.0));
        }
    }
    QCOMPARE(log.events, QStringList{(frameToImage ? "FitFrameToImage/" : "FitImageToFrame/")});
}

void TestImageCommands::flipTwiceRestores()
{
    Workspace workspace;
    ImageItem* box = workspace.add(workspace.addPhoto(Qt::green));
    workspace.select({box});
    trigger(SLOT(onImageFlipHorizontally()));
    QVERIFY(box->imageFlipHorizontal());
    // The sheet view builds its box views anew on a change; select the box again.
    workspace.select({box});
    trigger(SLOT(onImageFlipHorizontally()));
    QVERIFY(!box->imageFlipHorizontal());
    QCOMPARE(workspace.undo()->count(), 2);
    QCOMPARE(workspace.undo()->text(1), QStringLiteral("Image flipped horizontally"));
    // Only the second flip is taken back, so the first is in force again.
    workspace.undo()->undo();
    QVERIFY(box->imageFlipHorizontal());
    QVERIFY(!box->imageFlipVertical());
}

// Numbers in "selected" are indexes into five boxes stacked from 0 at the bottom to 4 at the top.
// Those in "expected" are the z values the same boxes have afterwards, in the same order.
void TestImageCommands::arrange_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("forward, second") << "Bring Forward" << QList<int>{1} << QList<int>{2};
    QTest::newRow("forward, at the top") << "Bring Forward" << QList<int>{4} << QList<int>{4};
    QTest::newRow("forward, two apart") << "Bring Forward" << QList<int>{1, 3} << QList<int>{2, 4};
    // Box 4 can't rise, and box 3 doesn't swap with it because both are selected, so nothing
    // moves.
    QTest::newRow("forward, two at the top") << "Bring Forward" << QList<int>{3, 4} << QList<int>{3, 4};
    QTest::newRow("backward, two at the bottom") << "Send Backward" << QList<int>{1, 0} << QList<int>{1, 0};
    // Box 2 changes places with the unselected box 3, while box 4 stays at the top.
    QTest::newRow("forward, one below a top one") << "Bring Forward" << QList<int>{2, 4} << QList<int>{3, 4};
    QTest::newRow("backward, two apart") << "Send Backward" << QList<int>{3, 1} << QList<int>{2, 0};
    QTest::newRow("to back, the bottom one") << "Send to Back" << QList<int>{0} << QList<int>{0};
    // The selected boxes keep their order among themselves: 1 ends at 3, below the former 3, which
    // ends at 4.
    QTest::newRow("to front, two apart") << "Bring to Front" << QList<int>{1, 3} << QList<int>{3, 4};
    QTest::newRow("to back, two apart") << "Send to Back" << QList<int>{3, 1} << QList<int>{1, 0};
}

void TestImageCommands::arrange()
{
    QFETCH(QString, entry);
    QFETCH(QList<int>, selected);
    QFETCH(QList<int>, expected);
    Workspace workspace;
    QList<Item*> boxes;
    for (int i = 0; i < 5; ++i)
        boxes << workspace.add(QString(), QPointF(20.0 + 40.0 * i, 40.0));
    QList<Item*> chosen;
    for (int index : selected)
        chosen << boxes.at(index);
    workspace.select(chosen);
    const QList<Item*> before = workspace.sheet->currentLayer()->items();
    EventLog log;
    QAction* action = arrangeEntry(entry);
    QVERIFY(action);
    // A disabled QAction ignores trigger(), so the menu is updated for the new selection before
    // the entry is fired.
    handler()->updateEditMenu();
    action->trigger();
    QCOMPARE(zValues(chosen), expected);
    // Each box starts with a z value equal to its index, so equal lists mean that nothing moved.
    // Such a command must add no undo step, though its event is recorded all the same.
    const bool moved = expected != selected;
    QCOMPARE(workspace.undo()->count(), moved ? 1 : 0);
    QCOMPARE(log.events, QStringList{"ChangeZOrder/"});
    if (moved) {
        QCOMPARE(workspace.undo()->text(0), QStringLiteral("Item zValue changed"));
        workspace.undo()->undo();
        QCOMPARE(workspace.sheet->currentLayer()->items(), before);
    }
}

// Grouping a single box changes nothing but still records the event. Two boxes get a common new
// parent that is not the layer, and the group's view becomes the selected one.
void TestImageCommands::group()
{
    Workspace workspace;
    ImageItem* first = workspace.add();
    ImageItem* second = workspace.add(QString(), QPointF(200.0, 40.0));
    workspace.select({first});
    EventLog log;
    trigger(SLOT(onGroupItems()));
    QCOMPARE(workspace.undo()->count(), 0);
    QCOMPARE(log.events, QStringList{"GroupItems/"});
    workspace.select({first, second});
    trigger(SLOT(onGroupItems()));
    QCOMPARE(workspace.undo()->count(), 1);
    QVERIFY(first->parentItem() == second->parentItem());
    QVERIFY(first->parentItem() != workspace.sheet->currentLayer());
    QVERIFY(workspace.viewOf(first->parentItem())->isSelected());

    // Boxes of different parents are not stacked against each other.
    ImageItem* third = workspace.add(QString(), QPointF(300.0, 40.0));
    QAction* forward = arrangeEntry(QStringLiteral("Bring Forward"));
    QVERIFY(forward);
    workspace.scene()->clearSelection();
    workspace.viewOf(third)->setSelected(true);
    ItemGraphics* inner = workspace.viewOf(first);
    QVERIFY(inner);
    inner->setFlag(QGraphicsItem::ItemIsSelectable, true);
    inner->setSelected(true);
    // Makes sure that both boxes are in the selection, one inside the group and one on the layer;
    // otherwise the command could do nothing for another reason.
    QCOMPARE(handler()->info().selection.selectedItems().size(), 2);
    const QList<int> before = zValues({first, third});
    log.events.clear();
    sLog.clear();
    // Messages are captured only around the trigger, since the warning is the visible sign of the
    // refusal. Passing nullptr afterwards returns to Qt's default handler.
    qInstallMessageHandler(captureMessage);
    forward->trigger();
    qInstallMessageHandler(nullptr);
    QCOMPARE(zValues({first, third}), before);
    QVERIFY(sLog.contains(QStringLiteral("paranoia check failed!")));
    // Unlike a command that finds nothing to move, this refusal records no event.
    QVERIFY(log.events.isEmpty());
}

void TestImageCommands::emptyWordSuggestion()
{
    Workspace workspace;
    ImageItem* box = workspace.add(workspace.addPhoto(Qt::red));
    workspace.select({box});
    EventLog log;
    // The empty text is the sender's, standing for a suggestion without a word: the click is
    // recorded, but the project stays as it was.
    trigger(SLOT(onWordSuggestClicked()), QString());
    QCOMPARE(workspace.undo()->count(), 0);
    QCOMPARE(log.events, QStringList{"WordSuggestClicked/"});
}

namespace {

// A program that notes the file it was given.
ExternalApplication noteTakingProgram(const QTemporaryDir& folder, QString* notes)
{
    *notes = folder.filePath(QStringLiteral("argument.txt"));
    const QString script = folder.filePath(QStringLiteral("editor.sh"));
    // The script writes its first argument to the notes file. With '%s' and no newline the test
    // reads back the path exactly as it was passed.
    writeBytes(script, QByteArray("#!/bin/sh\nprintf '%s' \"$1\" > '") + QFile::encodeName(*notes) + "'\n");
    // The script can't be started without the owner's execute bit.
    QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return ExternalApplicationManager::instance()->registerApplication(script);
}

// Writes the bytes as an editor saving in place would, a moment later than the last write.
void saveInPlace(const QString& path, const QByteArray& bytes)
{
    QTest::qWait(20);
    // A failing QVERIFY returns from this helper only; the test is marked as failed, but its
    // caller runs on.
    QVERIFY(writeBytes(path, bytes));
}

} // namespace

// Follows one photo out to a program and back: the file handed over, a burst of saves, saves that
// must be ignored, a save by renaming, and the reset to the project's photo. The steps build on
// each other, so their order matters.
void TestImageCommands::externalEdit()
{
    Workspace workspace;
    QTemporaryDir tools;
    QString notes;
    const ExternalApplication program = noteTakingProgram(tools, &notes);
    QVERIFY(!program.path.isEmpty());
    const QString photo = workspace.addPhoto(Qt::red);
    ImageItem* box = workspace.add(photo);
    workspace.select({box});
    QUndoStack* undo = workspace.undo();

    handler()->launchExternalApplication(program);
    QTRY_VERIFY(QFileInfo::exists(notes));
    QString path;
    // The shell creates the notes file before printf fills it, so existence is not enough and the
    // read is repeated until there is text.
    QTRY_VERIFY((path = QString::fromLocal8Bit(fileBytes(notes))).size() > 0);
    const QFileInfo handed(path);
    QCOMPARE(handed.absolutePath(), QFileInfo(ApplicationDirectories::externalAppImageDirectory()).absoluteFilePath());
    QVERIFY2(QRegularExpression(QStringLiteral("^[A-Za-z0-9]{6}\\.png$")).match(handed.fileName()).hasMatch(),
             qPrintable(handed.fileName()));
    struct stat status {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &status), 0);
    // The mask drops the file type bits. What remains must be read and write for the owner and
    // nothing for others.
    QCOMPARE(status.st_mode & 0777, mode_t(0600));
    QCOMPARE(QString::fromLatin1(md5Of(fileBytes(path))), photo);
    ExternalApplicationHandle* handle = ExternalApplicationManager::instance()->externalApplicationHandle(path);
    QVERIFY(handle && handle->timer);
    // The timer carries the path as a property, the same key under which the manager finds the
    // handle.
    QCOMPARE(handle->timer->property("Handle").toString(), path);

    // Three saves in a burst: only the last picture comes back.
    const QByteArray last = pngBytes(Qt::blue, QSize(40, 20));
    // Later checks count from here, so only steps made by returning pictures matter.
    const int stepsBefore = undo->count();
    saveInPlace(path, pngBytes(Qt::yellow, QSize(40, 20)));
    saveInPlace(path, pngBytes(Qt::cyan, QSize(40, 20)));
    saveInPlace(path, last);
    QElapsedTimer sinceLastSave;
    sinceLastSave.start();
    QTest::qWait(300);
    // The quiet second that follows the burst has not passed yet, unless a busy machine held this
    // test back for most of it.
    const QString early = box->externalImageHash();
    // The hash was read before the clock, so an elapsed time under 700 ms proves that the read
    // came early enough to expect an empty hash.
    if (sinceLastSave.elapsed() < 700)
        QCOMPARE(early, QString());
    QTRY_COMPARE_WITH_TIMEOUT(box->externalImageHash(), QString::fromLatin1(md5Of(last)), 15000);
    // Longer than the quiet second, so a late import of the yellow or cyan picture would show up
    // here as another hash or a second undo step.
    QTest::qWait(1300);
    QCOMPARE(box->externalImageHash(), QString::fromLatin1(md5Of(last)));
    QCOMPARE(undo->count() - stepsBefore, 1);

    // The same bytes again and then something that is no picture: nothing comes back.
    const QString imported = box->externalImageHash();
    saveInPlace(path, last);
    // Each save gets its own quiet period; without this wait the unreadable bytes would overwrite
    // the repeated picture before it was looked at.
    QTest::qWait(1300);
    saveInPlace(path, QByteArray("not a picture at all"));
    QTest::qWait(1300);
    QCOMPARE(box->externalImageHash(), imported);
    QCOMPARE(undo->count() - stepsBefore, 1);

    // Saved by writing a new file and renaming it over the old one: taken, and still watched.
    const QByteArray renamed = pngBytes(Qt::magenta, QSize(40, 20));
    const QString side = path + QStringLiteral(".new");
    QVERIFY(writeBytes(side, renamed));
    QTest::qWait(20);
    // The system call replaces an existing target, which QFile::rename() refuses to do. The path
    // now leads to a different file, so the further save below shows whether watching goes on
    // after the swap.
    QVERIFY(::rename(QFile::encodeName(side).constData(), QFile::encodeName(path).constData()) == 0);
    QTRY_COMPARE_WITH_TIMEOUT(box->externalImageHash(), QString::fromLatin1(md5Of(renamed)), 5000);
    const QByteArray again = pngBytes(Qt::darkGreen, QSize(40, 20));
    saveInPlace(path, again);
    QTRY_COMPARE_WITH_TIMEOUT(box->externalImageHash(), QString::fromLatin1(md5Of(again)), 5000);

    // Back to the photo of the project.
    workspace.select({box});
    trigger(SLOT(onResetImage()));
    QCOMPARE(box->externalImageHash(), QString());
    // With the external hash gone, the combined hash is that of the project's own photo again.
    QCOMPARE(box->combinedImageHash(), photo);
}

// Deletes the box while its file is still being watched. The next save finds no box to return to,
// and the watch must end with its timer deleted.
void TestImageCommands::externalEditEndsWithTheBox()
{
    Workspace workspace;
    QTemporaryDir tools;
    QString notes;
    const ExternalApplication program = noteTakingProgram(tools, &notes);
    ImageItem* box = workspace.add(workspace.addPhoto(Qt::red));
    workspace.select({box});
    handler()->launchExternalApplication(program);
    QString path;
    QTRY_VERIFY((path = QString::fromLocal8Bit(fileBytes(notes))).size() > 0);
    ExternalApplicationHandle* handle = ExternalApplicationManager::instance()->externalApplicationHandle(path);
    QVERIFY(handle);
    // A QPointer turns null when the timer is deleted, which a plain pointer copied from the
    // handle could not show.
    const QPointer<QTimer> timer = handle->timer;
    QVERIFY(timer);

    workspace.scene()->clearSelection();
    delete box;
    saveInPlace(path, pngBytes(Qt::blue, QSize(40, 20)));
    QTRY_VERIFY_WITH_TIMEOUT(timer.isNull(), 5000);
}

// The program vanished after it was chosen: the deciphered copy written for it goes at once.
void TestImageCommands::externalEditThatCannotStartLeavesNoCopy()
{
    Workspace workspace;
    QTemporaryDir tools;
    QString notes;
    const ExternalApplication program = noteTakingProgram(tools, &notes);
    QVERIFY(!program.path.isEmpty());
    // Removed only after registration, so the program still has a path but its start must fail.
    QVERIFY(QFile::remove(program.path));
    ImageItem* box = workspace.add(workspace.addPhoto(Qt::red));
    workspace.select({box});
    const QDir folder(ApplicationDirectories::externalAppImageDirectory());
    // Earlier tests may have left files in this folder, so the listing is compared with a snapshot
    // instead of being expected empty.
    const QStringList before = folder.entryList(QDir::Files);

    handler()->launchExternalApplication(program);
    // Checked once without retries: the copy has to be gone by the time the launch call returns.
    QCOMPARE(folder.entryList(QDir::Files), before);
    QVERIFY(!QFileInfo::exists(notes));
}

// Takes the place of QTEST_MAIN because the names and version must be set before the first
// container is created. The exit code is the one from qExec, zero only if no test failed.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Containers record the program's name and version.
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    TestImageCommands test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_imagecommands.moc"
