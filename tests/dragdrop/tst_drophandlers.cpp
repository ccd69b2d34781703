/*
 * Drops prepared mime data onto a project scene built by DropFixture and compares the model, the
 * undo stack and the recorded analytics events with what is expected. Most drops go through
 * dropAt, which takes the point in sheet coordinates; sheet moves and background drops call the
 * actor's handler directly with a DragData record filled by hand. The layout tests hand the
 * fixture a recording sheet, so they check which layout was asked for and with which assets, not
 * how boxes end up placed. Image content can arrive after a drop has returned, so tests that load
 * real files poll for it.
 */
#include "model/page/BackgroundImageItem.h"
#include "model/page/MaterialCoverSheet.h"
#include "model/page/PosterSheet.h"
#include "model/page/TextItem.h"
#include "model/project/ReferenceLine.h"
#include "model/styles/DefaultImageItemStyle.h"
#include "model/themepacks/ThemePack.h"
#include "online/GoogleAnalyticsManager.h"
#include "sources/AssetInformationList.h"
#include "view/dragdrop/ImageDragMimeData.h"
#include "view/dragdrop/ImageItemContentDragMimeData.h"
#include "view/dragdrop/ItemDragMimeData.h"
#include "view/dragdrop/ReferenceLineMimeData.h"
#include "view/dragdrop/SheetDragMimeData.h"
#include "widgets/workspace/ItemClipBoardItem.h"

#include "DropFixture.h"

#include <QDir>
#include <QFile>
#include <QGraphicsSceneDragDropEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QUndoStack>

namespace {

// Stands in for the theme-pack layouts: records the layout kind and the assets, and keeps the
// styles the assets carry as a placed box would.
template <typename Base>
class LayoutRecordingSheet : public Base
{
public:
    using Base::applyAutoLayout;
    bool applyAutoLayout(int type, AssetInformationList assets) override
    {
        kinds.append(type);
        for (const AssetInformation& asset : std::as_const(assets)) {
            // Parenting ties the style's lifetime to the sheet; the tests read the styles through
            // the recorded assets after the drop has returned.
            if (asset.itemStyle())
                asset.itemStyle()->setParent(this);
            received.append(asset);
        }
        // Something undoable, so that the step shows on the stack.
        this->setMode(this->mode() + 1);
        // The call is recorded and the mode changed even when failure is reported, so a refused
        // layout can still be counted.
        return succeeds;
    }

    // Set this to false before the drop to play a sheet for which no layout is found.
    bool succeeds = true;
    // One entry per call, in call order, so the first entry tells which page side was laid out
    // first.
    QList<int> kinds;
    // Collects the assets of all calls in one list without marking where a call ends; only the
    // front of the list can be tied to the first call.
    QList<AssetInformation> received;
};

// The caller owns the result. The urls are bare names such as /t/photo0.jpg and /t/photo1.jpg for
// a count of 2; no file is written for them, which is enough where a recording sheet or a refusal
// takes the drop.
ImageDragMimeData* photosData(int count)
{
    QList<ImageDragInformation> photos;
    for (int i = 0; i < count; ++i) {
        ImageDragInformation photo;
        photo.url = QUrl::fromLocalFile(QStringLiteral("/t/photo%1.jpg").arg(i));
        photos.append(photo);
    }
    return new ImageDragMimeData(photos);
}

// A photo file of one colour in the folder.
QString writePng(const QDir& folder, const QString& name, const QColor& color, const QSize& size)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    // An empty path reports that the file could not be opened or that no bytes were written.
    if (!file.open(QIODevice::WriteOnly) || file.write(pngBytes(color, size)) <= 0)
        return QString();
    // The QFile closes as it leaves the scope, so the bytes are flushed before the caller passes
    // the path on.
    return path;
}

QUndoStack* undoStack(const Project* project)
{
    return project->undoStack();
}

// Clicks the button of the next modal message box that carries the text.
void answerQuestion(const QString& buttonText, QString* informative)
{
    // Has to be armed before the call that opens the box: a modal box holds its caller until it is
    // answered, and only its event loop can run this timer.
    QTimer::singleShot(0, [buttonText, informative] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            // Tries again on the next pass of the event loop until a message box is up. There is
            // no limit on the tries, so arm this only where a question is certain to come.
            answerQuestion(buttonText, informative);
            return;
        }
        *informative = box->informativeText();
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == buttonText) {
                button->click();
                return;
            }
        }
        // With no matching button the box is dismissed, so the handler returns and the test goes
        // on to its comparisons instead of hanging.
        box->reject();
    });
}

} // namespace

// Qt Test runs the private slots as test functions and calls a slot's _data partner first to fill
// the rows that QFETCH reads. The class is declared in a source file, so its moc output has to be
// included at the end.
class TestDropHandlers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void autoLayoutKinds_data();
    void autoLayoutKinds();
    void autoLayoutStyles();
    void movedContentLaysOutBothSides();
    void noLayoutFoundClosesTheStep();
    void sheetMoveAndCopy_data();
    void sheetMoveAndCopy();
    void backgroundQuestion_data();
    void backgroundQuestion();
    void photosFillTwoBoxes();
    void contentCopyAndExchange();
    void itemClipboardBringsMissingBytes_data();
    void itemClipboardBringsMissingBytes();
    void guideLineDrops_data();
    void guideLineDrops();
    void textLandsInTheTextBox();
    void previewModeRefusesEveryDrop();
};

// The column kind is the number expected as the type argument of applyAutoLayout. For double pages
// and covers the point decides between two values: x = 50 lies on the left half and x = 250 on the
// right.
void TestDropHandlers::autoLayoutKinds_data()
{
    QTest::addColumn<int>("sheetType");
    QTest::addColumn<bool>("poster");
    QTest::addColumn<QString>("productType");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<int>("kind");
    QTest::newRow("right half of a double page") << int(Sheet::DoublePage) << false << QString() << QPointF(250, 150) << 4;
    QTest::newRow("left half of a double page") << int(Sheet::DoublePage) << false << QString() << QPointF(50, 150) << 2;
    QTest::newRow("right half of a cover") << int(Sheet::CoverSheet) << false << QString() << QPointF(250, 150) << 512;
    QTest::newRow("left half of a cover") << int(Sheet::CoverSheet) << false << QString() << QPointF(50, 150) << 256;
    QTest::newRow("back cover") << int(Sheet::BackCoverSheet) << false << QString() << QPointF(250, 150) << 128;
    // Same sheet type and point as the cover row that expects 512; the poster sheet class and
    // product type turn the expected kind into 1.
    QTest::newRow("poster cover sheet") << int(Sheet::CoverSheet) << true << QStringLiteral("poster") << QPointF(250, 150) << 1;
    QTest::newRow("calendar cover") << int(Sheet::CalenderCover) << false << QStringLiteral("calendar") << QPointF(250, 150) << 1;
    QTest::newRow("calendar page") << int(Sheet::CalenderPage) << false << QStringLiteral("calendar") << QPointF(250, 150) << 8;
}

void TestDropHandlers::autoLayoutKinds()
{
    QFETCH(int, sheetType);
    QFETCH(bool, poster);
    QFETCH(QString, productType);
    QFETCH(QPointF, point);
    QFETCH(int, kind);
    // Exactly one of the two pointers is set. The two template instances share no base that has
    // the recording fields, so later lines must choose the pointer by the poster flag again.
    auto* plain = poster ? nullptr : new LayoutRecordingSheet<Sheet>();
    auto* posterSheet = poster ? new LayoutRecordingSheet<PosterSheet>() : nullptr;
    // The cast gives both branches a common type; the conditional would not compile with the two
    // unrelated template instances.
    Sheet* sheet = poster ? static_cast<Sheet*>(posterSheet) : plain;
    DropFixture fixture(1, productType, Sheet::Type(sheetType), sheet);
    fixture.show();
    fixture.useAutoLayoutActor();
    std::unique_ptr<QMimeData> data(photosData(2));
    // The count before the drop is also the index of the step the drop adds: with 3 steps before,
    // the new one is text(3) and the count becomes 4.
    const int steps = undoStack(fixture.project.get())->count();
    QVERIFY(fixture.dropAt(data.get(), point));
    const QList<int> kinds = poster ? posterSheet->kinds : plain->kinds;
    QCOMPARE(kinds, QList<int>{kind});
    // Together with the single entry in kinds, this shows that both photos went into one layout
    // call rather than one call each.
    QCOMPARE((poster ? posterSheet->received : plain->received).size(), 2);
    QCOMPARE(undoStack(fixture.project.get())->count(), steps + 1);
    QCOMPARE(undoStack(fixture.project.get())->text(steps), QStringLiteral("Auto Layout"));
    // The drop leaves no record and no outline behind.
    QVERIFY(fixture.actor()->feedbackItems().isEmpty());
    QVERIFY(!fixture.actor()->currentDragData().sheetGraphics);
}

// With an image style on the clipboard, each dropped photo must carry a style of the same class,
// but as an object of its own.
void TestDropHandlers::autoLayoutStyles()
{
    auto* sheet = new LayoutRecordingSheet<Sheet>();
    DropFixture fixture(1, QString(), Sheet::DoublePage, sheet);
    fixture.show();
    fixture.useAutoLayoutActor();
    DefaultImageItemStyle copied;
    copied.setObjectName(QStringLiteral("copied look"));
    ApplicationClipboard* clipboard = ApplicationClipboard::instance();
    clipboard->begin();
    clipboard->setImageStyle(&copied);
    clipboard->commit();

    std::unique_ptr<QMimeData> data(photosData(3));
    QVERIFY(fixture.dropAt(data.get(), QPointF(250.0, 150.0)));
    QCOMPARE(sheet->received.size(), 3);
    QList<ItemStyle*> styles;
    for (const AssetInformation& asset : std::as_const(sheet->received)) {
        QVERIFY(asset.itemStyle());
        QVERIFY(asset.itemStyle() != &copied);
        QCOMPARE(asset.itemStyle()->className(), copied.className());
        // Two photos sharing one style object would fail here, although the class comparison would
        // still pass.
        QVERIFY(!styles.contains(asset.itemStyle()));
        styles.append(asset.itemStyle());
    }
}

// Dragging a box's content to the other page side must run two layouts, one per side, and remove
// the box, all as one undo step.
void TestDropHandlers::movedContentLaysOutBothSides()
{
    auto* sheet = new LayoutRecordingSheet<Sheet>();
    DropFixture fixture(1, QString(), Sheet::DoublePage, sheet);
    fixture.show();
    fixture.useAutoLayoutActor();
    ImageItem* box = fixture.addBox(QRectF(20.0, 20.0, 80.0, 60.0), true);
    auto* own = new DefaultImageItemStyle();
    box->setItemStyle(own);
    // Remembered now because the drop takes the box off the sheet, after which it must not be
    // asked for its content.
    const QString image = box->imageHash();

    ImageItemContentDragMimeData data(box);
    const int steps = undoStack(fixture.project.get())->count();
    // The box belongs to the page side its layout gave it; the drop goes to the other side.
    const bool boxOnTheRight = sheet->backgroundPosForItem(box) == DataTypes::RightPage;
    // The target is chosen opposite to the box's side: x = 50 for a box on the right page, x = 250
    // for one on the left.
    const QPointF otherSide(boxOnTheRight ? 50.0 : 250.0, 150.0);
    QVERIFY(fixture.dropAt(&data, otherSide));
    // The other side takes the content, then the box's side closes the gap.
    QCOMPARE(sheet->kinds.size(), 2);
    QCOMPARE(sheet->kinds.first(), int(boxOnTheRight ? ThemePack::LeftPageLayout : ThemePack::RightPageLayout));
    QCOMPARE(sheet->received.first().type(), AssetInformation::Image);
    QCOMPARE(sheet->received.first().itemContent().imageHash, image);
    QVERIFY(sheet->received.first().itemStyle());
    // The content travels with a style, but not with the very object the box held.
    QVERIFY(sheet->received.first().itemStyle() != own);
    // The list is searched by pointer value alone, so the check does not read the box, whatever
    // became of it.
    QVERIFY(!sheet->currentLayer()->items().contains(box));
    QCOMPARE(undoStack(fixture.project.get())->count(), steps + 1);
    QCOMPARE(undoStack(fixture.project.get())->text(steps), QStringLiteral("Auto Layout"));
}

void TestDropHandlers::noLayoutFoundClosesTheStep()
{
    auto* sheet = new LayoutRecordingSheet<Sheet>();
    // Set before the drop, because the sheet's answer is read during it.
    sheet->succeeds = false;
    DropFixture fixture(1, QString(), Sheet::DoublePage, sheet);
    fixture.show();
    fixture.useAutoLayoutActor();
    std::unique_ptr<QMimeData> data(photosData(1));
    QVERIFY(!fixture.dropAt(data.get(), QPointF(250.0, 150.0)));
    QCOMPARE(sheet->kinds.size(), 1);
    // The step is closed: a later change is a step of its own.
    const int steps = undoStack(fixture.project.get())->count();
    // Were the macro still open, this change would become a child of it and the count would stay
    // the same.
    sheet->setMode(sheet->mode() + 5);
    QCOMPARE(undoStack(fixture.project.get())->count(), steps + 1);
}

// The index is the target position among three sheets. A copy to 3 makes four sheets, a move to 3
// keeps three and takes the dragged sheet away from the front, and a move to 0 is refused because
// the sheet is already there.
void TestDropHandlers::sheetMoveAndCopy_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("sheetCount");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<bool>("moved");
    QTest::newRow("copy") << int(Qt::CopyAction) << 3 << 4 << true << false;
    QTest::newRow("move") << int(Qt::MoveAction) << 3 << 3 << true << true;
    QTest::newRow("move to where it is") << int(Qt::MoveAction) << 0 << 3 << false << false;
}

void TestDropHandlers::sheetMoveAndCopy()
{
    QFETCH(int, action);
    QFETCH(int, index);
    QFETCH(int, sheetCount);
    QFETCH(bool, taken);
    QFETCH(bool, moved);
    DropFixture fixture(3);
    // Passing false shows the overview instead of a single sheet.
    fixture.show(false);
    Sheet* dragged = fixture.sheets.first();
    SheetDragMimeData data({dragged});
    QSignalSpy events(GoogleAnalyticsManager::instance(), &GoogleAnalyticsManager::eventRecorded);

    DragDropActor::DragData record;
    record.scene = fixture.scene();
    record.sheetMimeData = &data;
    record.targetSheetIndex = index;
    QGraphicsSceneDragDropEvent event(QEvent::GraphicsSceneDrop);
    // The handler is called without a real drag, so the event has to carry the action that tells a
    // copy from a move.
    event.setDropAction(Qt::DropAction(action));
    QCOMPARE(fixture.actor()->handleSheetMove(record, &event), taken);
    const QList<Sheet*> sheets = fixture.project->sheets();
    QCOMPARE(sheets.size(), sheetCount);
    QVERIFY(sheets.contains(dragged));
    QCOMPARE(sheets.indexOf(dragged) != 0, moved);
    if (action == Qt::CopyAction)
        QVERIFY(sheets.at(3) != dragged);
    // One event is expected in every row, also in the one where the move is refused.
    QCOMPARE(events.size(), 1);
    QCOMPARE(events.first().at(1).toString(), QStringLiteral("SheetMove"));
}

// The column changedSheets is compared with the number of background items that hold an image. The
// last row has no answer text because no question may appear in single-sheet mode.
void TestDropHandlers::backgroundQuestion_data()
{
    QTest::addColumn<bool>("overview");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<int>("changedSheets");
    QTest::newRow("whole project") << true << QStringLiteral("Whole project") << true << 2;
    QTest::newRow("this page") << true << QStringLiteral("This page") << true << 1;
    QTest::newRow("cancel") << true << QStringLiteral("Cancel") << false << 0;
    QTest::newRow("single-sheet mode asks nothing") << false << QString() << true << 1;
}

void TestDropHandlers::backgroundQuestion()
{
    QFETCH(bool, overview);
    QFETCH(QString, answer);
    QFETCH(bool, taken);
    QFETCH(int, changedSheets);
    auto* material = new MaterialCoverSheet();
    DropFixture fixture(3, QString(), Sheet::DoublePage, material);
    fixture.show(!overview);
    const QString file = writePng(QDir::temp(), QStringLiteral("tessaravond-background.png"), Qt::green, QSize(30, 20));

    DragDropActor::DragData record;
    record.scene = fixture.scene();
    record.sheetGraphics = fixture.sheetView(1);
    record.sheetPos = QPointF(250.0, 100.0);
    record.backgroundDrop = true;
    // The handler gets a real file here, unlike the layout tests, because the test waits until the
    // image has reached the backgrounds.
    record.urls = {QUrl::fromLocalFile(file)};
    QString informative;
    // Armed only where a question is expected; otherwise the retries would go on with no box to
    // answer.
    if (overview)
        answerQuestion(answer, &informative);
    const int steps = undoStack(fixture.project.get())->count();
    QGraphicsSceneDragDropEvent event(QEvent::GraphicsSceneDrop);
    QCOMPARE(fixture.actor()->handleBackground(record, &event), taken);
    if (overview)
        QCOMPARE(informative, QStringLiteral("Where do you want to apply the background image?"));
    // The macro evaluates the lambda anew on each try, so the backgrounds are counted again until
    // the number fits or five seconds have passed.
    QTRY_COMPARE_WITH_TIMEOUT(
        [&] {
            int changed = 0;
            for (Sheet* sheet : fixture.project->sheets()) {
                for (BackgroundImageItem* background : sheet->itemsOfType<BackgroundImageItem>())
                    changed += background->imageHash().isEmpty() ? 0 : 1;
            }
            return changed;
        }(),
        changedSheets, 5000);
    // However many sheets change, applying the image to the whole project must be undone in one
    // step.
    if (answer == QLatin1String("Whole project"))
        QCOMPARE(undoStack(fixture.project.get())->count(), steps + 1);
    QFile::remove(file);
}

// Four photos meet two empty boxes. The drop point (200, 60) lies in the target, which spans x 150
// to 250 and y 20 to 100; the other box must be filled as well without being hit.
void TestDropHandlers::photosFillTwoBoxes()
{
    DropFixture fixture;
    fixture.show();
    ImageItem* target = fixture.addBox(QRectF(150.0, 20.0, 100.0, 80.0));
    ImageItem* other = fixture.addBox(QRectF(10.0, 10.0, 40.0, 40.0));
    QList<QString> files;
    QList<ImageDragInformation> photos;
    for (int i = 0; i < 4; ++i) {
        // The red values 0, 60, 120 and 180 make the files differ in content, so the two boxes can
        // be told apart by their image hashes.
        files.append(writePng(QDir::temp(), QStringLiteral("tessaravond-drop%1.png").arg(i), QColor(60 * i, 0, 0),
                              QSize(20, 10)));
        ImageDragInformation photo;
        photo.url = QUrl::fromLocalFile(files.last());
        photos.append(photo);
    }
    ImageDragMimeData data(photos);
    QSignalSpy events(GoogleAnalyticsManager::instance(), &GoogleAnalyticsManager::eventRecorded);
    QVERIFY(fixture.dropAt(&data, QPointF(200.0, 60.0)));
    QTRY_VERIFY_WITH_TIMEOUT(!target->imageHash().isEmpty() && !other->imageHash().isEmpty(), 5000);
    QVERIFY(target->imageHash() != other->imageHash());
    QCOMPARE(events.size(), 1);
    QCOMPARE(events.first().at(0).value<GoogleAnalyticsManager::EventCategory>(), GoogleAnalyticsManager::Detailview);
    QCOMPARE(events.first().at(1).toString(), QStringLiteral("ImageChanged"));
    // The event reports the number of dropped photos, four, not the two boxes that were filled.
    QCOMPARE(events.first().at(2).toString(), QStringLiteral("4"));
    // Removed only after both boxes have their image, since loading may still be reading the files
    // until then.
    for (const QString& file : std::as_const(files))
        QFile::remove(file);
}

void TestDropHandlers::contentCopyAndExchange()
{
    DropFixture fixture;
    fixture.show();
    ImageItem* source = fixture.addBox(QRectF(10.0, 10.0, 60.0, 60.0), true);
    ImageItem* target = fixture.addBox(QRectF(150.0, 20.0, 100.0, 80.0));
    const QString image = source->imageHash();
    ImageItemContentDragMimeData data(source);

    // With Option the target receives a copy; without, the two exchange.
    QVERIFY(fixture.dropAt(&data, QPointF(200.0, 60.0), Qt::AltModifier));
    QCOMPARE(target->imageHash(), image);
    QCOMPARE(source->imageHash(), image);
    // Empties the target again for the second drop without adding an undo step. The source still
    // has its image after the copy, so the same mime data can be used once more.
    fixture.project->lockUndoStack();
    target->registerContent(ImageItemContent());
    fixture.project->unlockUndoStack();
    QVERIFY(fixture.dropAt(&data, QPointF(200.0, 60.0)));
    QCOMPARE(target->imageHash(), image);
    // An exchange hands the source what the target held, and that was empty content.
    QVERIFY(source->imageHash().isEmpty());
    // Onto its own box nothing happens.
    ImageItemContentDragMimeData back(target);
    QVERIFY(!fixture.dropAt(&back, QPointF(200.0, 60.0)));
    QCOMPARE(target->imageHash(), image);
}

void TestDropHandlers::itemClipboardBringsMissingBytes_data()
{
    QTest::addColumn<bool>("projectHasImage");
    QTest::newRow("image missing") << false;
    QTest::newRow("image already there") << true;
}

// Uses two projects: the stored box belongs to the first, and the drop goes to the second, whose
// file may or may not know the image. Either way the second must end up with the same bytes under
// the same hash.
void TestDropHandlers::itemClipboardBringsMissingBytes()
{
    QFETCH(bool, projectHasImage);
    DropFixture clipboardProject;
    ImageItem* stored = clipboardProject.addBox(QRectF(0.0, 0.0, 40.0, 30.0), true);
    const QString image = stored->imageHash();
    const QByteArray bytes = clipboardProject.project->dbFile()->imageData(image);
    QVERIFY(!bytes.isEmpty());

    DropFixture fixture;
    fixture.show();
    // Adding the same bytes must give the same hash as in the other project; without that, the row
    // would not describe an image that is already there.
    if (projectHasImage)
        QCOMPARE(fixture.project->dbFile()->addImage(bytes, DbFile::ImageTypeImage, QString()), image);
    ItemClipBoardItem entry{stored, image};
    ItemDragMimeData data({&entry});
    const int before = int(fixture.sheets.first()->currentLayer()->items().size());
    QVERIFY(fixture.dropAt(&data, QPointF(120.0, 90.0)));
    const QList<Item*> items = fixture.sheets.first()->currentLayer()->items();
    QCOMPARE(int(items.size()), before + 1);
    // The dropped item is expected at the end of the layer's list, as the count has grown by one.
    auto* copy = qobject_cast<ImageItem*>(items.last());
    QVERIFY(copy && copy != stored);
    QCOMPARE(copy->imageHash(), image);
    // The item's position, not its centre, must match the drop point to within one unit.
    QVERIFY(qAbs(copy->pos().x() - 120.0) < 1.0 && qAbs(copy->pos().y() - 90.0) < 1.0);
    QVERIFY(fixture.project->dbFile()->imageExists(image));
    QCOMPARE(fixture.project->dbFile()->imageData(image), bytes);
    // The entry stays where it was.
    QVERIFY(clipboardProject.sheets.first()->currentLayer()->items().contains(stored));
}

// Dropping an existing line outside the sheet counts as taken and removes it, hence true together
// with 0 lines in the last row.
void TestDropHandlers::guideLineDrops_data()
{
    QTest::addColumn<bool>("existing");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<int>("lines");
    QTest::newRow("new line inside") << false << QPointF(120.0, 80.0) << true << 1;
    QTest::newRow("moved inside") << true << QPointF(120.0, 80.0) << true << 1;
    QTest::newRow("moved outside") << true << QPointF(120.0, 260.0) << true << 0;
}

void TestDropHandlers::guideLineDrops()
{
    QFETCH(bool, existing);
    QFETCH(QPointF, point);
    QFETCH(bool, taken);
    QFETCH(int, lines);
    DropFixture fixture;
    fixture.show();
    ReferenceLine* line = nullptr;
    if (existing) {
        line = new ReferenceLine();
        // Starts at 30, well away from the drop at y = 80, so the position check can only pass if
        // the line really moved.
        line->init(30.0, true);
        fixture.project->addReferenceLine(Sheet::DoublePage, line);
    }
    // A null line stands for a new one being dragged in; otherwise the data refers to the line
    // already in the project.
    ReferenceLineMimeData data(true, line);
    QCOMPARE(fixture.dropAt(&data, point), taken);
    QApplication::processEvents();
    const QList<ReferenceLine*> found = fixture.project->referenceLines(Sheet::DoublePage);
    QCOMPARE(int(found.size()), lines);
    // The list may be read only when a line is left. Its position must follow the y value of the
    // drop point, 80, and not the x value of 120.
    if (lines == 1)
        QVERIFY(qAbs(found.first()->pos() - 80.0) < 2.0);
}

void TestDropHandlers::textLandsInTheTextBox()
{
    DropFixture fixture;
    fixture.show();
    auto* text = new TextItem();
    text->init(QPointF(150.0, 40.0), QSizeF(120.0, 60.0));
    // Locking the stack keeps the setup of the text box from being recorded as an undo step.
    fixture.project->lockUndoStack();
    fixture.sheets.first()->currentLayer()->appendItem(text);
    fixture.project->unlockUndoStack();
    // Lets pending events run, so that the scene can catch up with the new item before the drop
    // needs to hit it.
    QApplication::processEvents();
    QMimeData data;
    data.setText(QStringLiteral("dropped words"));
    // The point is the middle of the text box, which spans x 150 to 270 and y 40 to 100. The data
    // is plain text, with none of the application's own mime classes.
    QVERIFY(fixture.dropAt(&data, QPointF(210.0, 70.0)));
    QVERIFY(text->htmlString().contains(QStringLiteral("dropped words")));
}

void TestDropHandlers::previewModeRefusesEveryDrop()
{
    DropFixture fixture;
    fixture.show();
    ImageItem* box = fixture.addBox(QRectF(150.0, 20.0, 100.0, 80.0));
    // The switch sits in the shared UserDefault object, not in the fixture, and is turned on only
    // after the box has been added.
    UserDefault::instance()->_setPreviewDrawingMode(true);
    std::unique_ptr<QMimeData> data(photosData(1));
    QSignalSpy events(GoogleAnalyticsManager::instance(), &GoogleAnalyticsManager::eventRecorded);
    // Refused while dragged; should a platform drop anyway, nothing changes.
    QVERIFY(!fixture.dragTo(data.get(), QPointF(200.0, 60.0)));
    // The return value is left unchecked on purpose; what counts is that the box stays empty and
    // no event is recorded.
    fixture.dropAt(data.get(), QPointF(200.0, 60.0));
    // Image content can arrive after the drop returns, so a check made at once could miss a late
    // change.
    QTest::qWait(50);
    QVERIFY(box->imageHash().isEmpty());
    QVERIFY(events.isEmpty());
}

DROP_TEST_MAIN(TestDropHandlers)
#include "tst_drophandlers.moc"
