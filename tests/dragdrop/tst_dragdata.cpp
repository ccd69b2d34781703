/*
 * Exercises the drag support: format names, the mime data classes, the cursors, the drags that
 * DragManager starts and the path item drawn with a backdrop. A start call returns only when its
 * drag is over and currentDrag() is null again. What happens during a drag is therefore observed
 * from slots connected to dragStarted, which run inside the start call. DragManager is one shared
 * instance, so these connections are removed again after use.
 */
#include "model/page/DoublePageSheet.h"
#include "model/page/Sheet.h"
#include "model/project/ReferenceLine.h"
#include "view/dragdrop/ApplicationCursor.h"
#include "view/dragdrop/ApplicationMime.h"
#include "view/dragdrop/BackgroundDragMimeData.h"
#include "view/dragdrop/DragDropGraphicsPathItem.h"
#include "view/dragdrop/DragManager.h"
#include "view/dragdrop/GridSortMimeData.h"
#include "view/dragdrop/ImageDragMimeData.h"
#include "view/dragdrop/ImageItemContentDragMimeData.h"
#include "view/dragdrop/ItemDragMimeData.h"
#include "view/dragdrop/ReferenceLineMimeData.h"
#include "view/dragdrop/SheetDragMimeData.h"
#include "view/dragdrop/StickerDragMimeData.h"

#include "DropFixture.h"

#include <QColorSpace>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStyleOptionGraphicsItem>
#include <QWidget>

#include <functional>

using MimeName = std::function<QString()>;
// Makes the function type storable in a QVariant, which a test data column requires. The macro has
// to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(MimeName)

namespace {

// The live drag's data and picture, taken while the drag is recorded.
struct DragSnapshot {
    // Both members are values of their own, so they can still be read after the drag has ended and
    // its QDrag is out of reach.
    QStringList formats;
    QPixmap pixmap;
};

} // namespace

class TestDragData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mimeNames_data();
    void mimeNames();
    void dragDataAnnouncesOneFormat();
    void cursorIsBuiltOnce_data();
    void cursorIsBuiltOnce();
    void secondDragIsRefused();
    void itemDragRunsBesideAnother();
    void earlyEnd_data();
    void earlyEnd();
    void startOperationsCarryTheirData();
    void contentPictureFitsFiftySquare();
    void dragPixmapIsPremultipliedWithoutColourSpace();
    void clonedSheetList();
    void pathItemWithoutBackdropIsPlain();
    void backdrop_data();
    void backdrop();

private:
    DragSnapshot snapshotDuring(const std::function<void()>& start);
};

// Each row pairs an accessor with its name written out in full, so a changed name shows up here
// even if writer and reader change together. The accessor is called only when the row runs.
void TestDragData::mimeNames_data()
{
    QTest::addColumn<MimeName>("accessor");
    QTest::addColumn<QString>("name");
    QTest::newRow("copy item") << MimeName(&ApplicationMime::clipboardItemMimeType)
                               << "application/tessaravond.copy.item";
    QTest::newRow("copy image data") << MimeName(&ApplicationMime::clipboardImageRawMimeType)
                                     << "application/tessaravond.copy.imageData";
    QTest::newRow("copy screenshot") << MimeName(&ApplicationMime::clipboardItemScreenshotType)
                                     << "application/tessaravond.copy.itemScreenshot";
    QTest::newRow("copy sheet") << MimeName(&ApplicationMime::clipboardSheetMimeType)
                                << "application/tessaravond.copy.sheet";
    QTest::newRow("copy summary") << MimeName(&ApplicationMime::clipboardClipDataMimeType)
                                  << "application/tessaravond.copy.clipData";
    QTest::newRow("copy html") << MimeName(&ApplicationMime::clipboardApplicationHtmlDataMimeType)
                               << "application/tessaravond.copy.applicationHtml";
    QTest::newRow("drag sheet") << MimeName(&ApplicationMime::dragSheetMimeType)
                                << "application/tessaravond.drag.sheet";
    QTest::newRow("drag item") << MimeName(&ApplicationMime::dragItemMimeType) << "application/tessaravond.drag.item";
    QTest::newRow("drag photos") << MimeName(&ApplicationMime::dragImageDataMimeType)
                                 << "application/tessaravond.drag.imageData";
    QTest::newRow("drag content") << MimeName(&ApplicationMime::dragImageItemContentMimeType)
                                  << "application/tessaravond.drag.imageItemContent";
    QTest::newRow("drag guide line") << MimeName(&ApplicationMime::dragReferenceLineMimeType)
                                     << "application/tessaravond.drag.referenceLine";
    // This name has neither the copy nor the drag part that the other names share, so code that
    // tests for a prefix would miss it.
    QTest::newRow("grid sort") << MimeName(&ApplicationMime::gridSortMimeType) << "application/tessaravond.gridSort";
    QTest::newRow("drag background") << MimeName(&ApplicationMime::dragBackgroundMimeType)
                                     << "application/tessaravond.drag.background";
    QTest::newRow("drag sticker") << MimeName(&ApplicationMime::dragStickerMimeType)
                                  << "application/tessaravond.drag.sticker";
}

void TestDragData::mimeNames()
{
    QFETCH(MimeName, accessor);
    QFETCH(QString, name);
    // Compared case-sensitively, as every reader compares them.
    QVERIFY(accessor() == name);
}

void TestDragData::dragDataAnnouncesOneFormat()
{
    // The objects are built from empty lists and null pointers wherever possible. The format must
    // be announced even then, because a drop target looks at the name before it looks at the
    // content.
    const QList<QPair<QMimeData*, QString>> data = {
        {new SheetDragMimeData({}), ApplicationMime::dragSheetMimeType()},
        {new ItemDragMimeData({}), ApplicationMime::dragItemMimeType()},
        {new ImageDragMimeData({}), ApplicationMime::dragImageDataMimeType()},
        {new ImageItemContentDragMimeData(nullptr), ApplicationMime::dragImageItemContentMimeType()},
        {new ReferenceLineMimeData(true, nullptr), ApplicationMime::dragReferenceLineMimeType()},
        {new GridSortMimeData({1, 2}), ApplicationMime::gridSortMimeType()},
        {new BackgroundDragMimeData(QStringLiteral("id"), nullptr), ApplicationMime::dragBackgroundMimeType()},
        {new StickerDragMimeData(QStringLiteral("id"), nullptr), ApplicationMime::dragStickerMimeType()},
    };
    for (const auto& entry : data) {
        QCOMPARE(entry.first->formats(), QStringList{entry.second});
        QVERIFY(entry.first->hasFormat(entry.second));
        // Nothing is serialised: another program sees the name and no bytes.
        QVERIFY(entry.first->data(entry.second).isEmpty());
        // No QDrag ever takes these objects over, so they have to be deleted here.
        delete entry.first;
    }
}

void TestDragData::cursorIsBuiltOnce_data()
{
    QTest::addColumn<int>("which");
    QTest::newRow("move image") << 0;
    QTest::newRow("move sheet") << 1;
}

void TestDragData::cursorIsBuiltOnce()
{
    QFETCH(int, which);
    // Returns a fresh QCursor copy on each call, so the equal cache keys at the end can only come
    // from a shared picture and not from comparing one object with itself.
    const auto cursor = [which] {
        return which == 0 ? ApplicationCursor::cursorOverviewMoveImage() : ApplicationCursor::cursorOverviewMoveSheet();
    };
    const QCursor first = cursor();
    const QCursor second = cursor();
    QCOMPARE(first.shape(), Qt::BitmapCursor);
    QCOMPARE(second.shape(), Qt::BitmapCursor);
    QCOMPARE(first.hotSpot(), QPoint(1, 2));
    QCOMPARE(second.hotSpot(), QPoint(1, 2));
    // The width of a pixmap is counted in device pixels, so two sizes are accepted, while the hot
    // spot has to be the same for both.
    QVERIFY(first.pixmap().width() == 32 || first.pixmap().width() == 64);
    // One picture, loaded once: both copies share it.
    QCOMPARE(first.pixmap().cacheKey(), second.pixmap().cacheKey());
}

// Runs a start call and returns what its drag carried. The slot fires inside start(), the only
// time when currentDrag() is set. If no drag starts, the snapshot stays empty and the caller's
// comparison of the formats fails.
DragSnapshot TestDragData::snapshotDuring(const std::function<void()>& start)
{
    DragSnapshot snapshot;
    const QMetaObject::Connection taken = connect(DragManager::instance(), &DragManager::dragStarted, this, [&] {
        QDrag* drag = DragManager::instance()->currentDrag();
        QVERIFY(drag);
        snapshot.formats = drag->mimeData()->formats();
        snapshot.pixmap = drag->pixmap();
    });
    start();
    // The slot refers to local variables of this function, so it must be disconnected before
    // returning; the next drag would otherwise write to a snapshot that no longer exists.
    disconnect(taken);
    return snapshot;
}

void TestDragData::secondDragIsRefused()
{
    QWidget source;
    QSignalSpy started(DragManager::instance(), &DragManager::dragStarted);
    QSignalSpy finished(DragManager::instance(), &DragManager::dragFinished);
    // The value -1 cannot be a count, so it shows that the slot never ran.
    int startedDuring = -1;
    int finishedDuring = -1;
    QDrag* first = nullptr;
    // Tries two more drags from inside the running one. Both must return at once without a signal.
    // If one were accepted, dragStarted would call this slot again.
    const QMetaObject::Connection again = connect(DragManager::instance(), &DragManager::dragStarted, this, [&] {
        first = DragManager::instance()->currentDrag();
        DragManager::instance()->startSheetDrag({}, QPixmap());
        DragManager::instance()->startAlbumImageDrag({}, QPixmap(), &source);
        // The spy was connected before this slot and has already counted the outer drag. The
        // expected value is thus 1, and the refused calls must not raise it.
        startedDuring = started.count();
        finishedDuring = finished.count();
        QCOMPARE(DragManager::instance()->currentDrag(), first);
    });
    DragManager::instance()->startAlbumImageDrag({ImageDragInformation()}, QPixmap(), &source);
    disconnect(again);
    QVERIFY(first);
    QCOMPARE(startedDuring, 1);
    // No finish may be reported while the outer drag runs, for a refused call must not end the
    // bookkeeping of the drag in progress.
    QCOMPARE(finishedDuring, 0);
    QCOMPARE(started.count(), 1);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(DragManager::instance()->currentDrag(), nullptr);
}

void TestDragData::itemDragRunsBesideAnother()
{
    QWidget source;
    QSignalSpy started(DragManager::instance(), &DragManager::dragStarted);
    bool nested = false;
    const QMetaObject::Connection again = connect(DragManager::instance(), &DragManager::dragStarted, this, [&] {
        // The item drag sends dragStarted too and so enters this slot again. Without the flag each
        // entry would start another item drag, without end.
        if (nested)
            return;
        nested = true;
        DragManager::instance()->startItemDrag({}, QPixmap());
    });
    DragManager::instance()->startGridSortDrag({0}, QPixmap(), &source);
    disconnect(again);
    // One signal comes from the grid sort drag and one from the item drag inside it. Unlike the
    // sheet and photo drags, an item drag is not refused while another is running.
    QCOMPARE(started.count(), 2);
    QCOMPARE(DragManager::instance()->currentDrag(), nullptr);
}

void TestDragData::earlyEnd_data()
{
    QTest::addColumn<bool>("release");
    QTest::newRow("mouse release anywhere") << true;
    QTest::newRow("drag deleted") << false;
}

// Ends the drag from inside its own start, either by a mouse release or by deleting the QDrag. In
// both cases the manager must forget the drag at once and not wait for the start call to return.
void TestDragData::earlyEnd()
{
    QFETCH(bool, release);
    QWidget source;
    QWidget elsewhere;
    QSignalSpy finished(DragManager::instance(), &DragManager::dragFinished);
    bool clearedAtOnce = false;
    int finishedAtOnce = 0;
    const QMetaObject::Connection end = connect(DragManager::instance(), &DragManager::dragStarted, this, [&] {
        if (release) {
            // The release goes to a widget that is not the source of the drag, so the manager has
            // to notice it wherever it arrives in the application.
            QMouseEvent up(QEvent::MouseButtonRelease, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::NoButton,
                           Qt::NoModifier);
            QApplication::sendEvent(&elsewhere, &up);
        } else {
            // deleteLater() only posts an event. Sending the deferred deletions by hand destroys
            // the drag right here, so that the next lines see the effect while the start call is
            // still active.
            DragManager::instance()->currentDrag()->deleteLater();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // Both values are taken inside the slot, because after the start call they would look the
        // same even if the manager had reacted late.
        clearedAtOnce = DragManager::instance()->currentDrag() == nullptr;
        finishedAtOnce = finished.count();
    });
    DragManager::instance()->startCreateReferenceLine(true, &source);
    disconnect(end);
    QVERIFY(clearedAtOnce);
    QCOMPARE(finishedAtOnce, 1);
    // The loop's own end reports once more; receivers take it twice.
    QCOMPARE(finished.count(), 2);
    QCOMPARE(DragManager::instance()->currentDrag(), nullptr);
    // With the bookkeeping ended, the next drag starts.
    QSignalSpy started(DragManager::instance(), &DragManager::dragStarted);
    DragManager::instance()->startCreateReferenceLine(false, &source);
    QCOMPARE(started.count(), 1);
}

void TestDragData::startOperationsCarryTheirData()
{
    QWidget source;
    QPixmap picture(20, 10);
    picture.fill(Qt::green);
    // The line lives on the stack and the drag gets only its address. That works because the start
    // call does not return before the drag has ended.
    ReferenceLine line;
    line.init(40.0, false);

    DragSnapshot photos = snapshotDuring(
        [&] { DragManager::instance()->startAlbumImageDrag({ImageDragInformation()}, picture, &source); });
    QCOMPARE(photos.formats, QStringList{ApplicationMime::dragImageDataMimeType()});
    QCOMPARE(photos.pixmap.size(), QSize(20, 10));

    DragSnapshot grid = snapshotDuring([&] { DragManager::instance()->startGridSortDrag({3}, picture, &source); });
    QCOMPARE(grid.formats, QStringList{ApplicationMime::gridSortMimeType()});

    DragSnapshot create = snapshotDuring([&] { DragManager::instance()->startCreateReferenceLine(true, &source); });
    QCOMPARE(create.formats, QStringList{ApplicationMime::dragReferenceLineMimeType()});
    // Guide lines are dragged with a picture of 2 by 2 pixels that is fully transparent, so
    // nothing is seen at the cursor.
    QCOMPARE(create.pixmap.size(), QSize(2, 2));
    QCOMPARE(create.pixmap.toImage().pixelColor(1, 1).alpha(), 0);

    DragSnapshot move = snapshotDuring([&] { DragManager::instance()->startReferenceLineMove(&line, &source); });
    // Moving a line uses the same format as creating one, so a receiver cannot tell the two apart
    // by the name and has to look into the mime data.
    QCOMPARE(move.formats, QStringList{ApplicationMime::dragReferenceLineMimeType()});
    QCOMPARE(move.pixmap.size(), QSize(2, 2));
}

void TestDragData::contentPictureFitsFiftySquare()
{
    DropFixture fixture;
    // The view is looked up after the fixture is shown and checked for null, since it is the only
    // argument of the start call below.
    fixture.show();
    ImageItem* box = fixture.addBox(QRectF(10.0, 10.0, 200.0, 100.0), true);
    ImageItemGraphics* view = fixture.boxView(box);
    QVERIFY(view);
    DragSnapshot content = snapshotDuring([&] { DragManager::instance()->startImageContentDrag(view); });
    QCOMPARE(content.formats, QStringList{ApplicationMime::dragImageItemContentMimeType()});
    // The box is 200 by 100. Fitting it into a square of 50 scales by 50 / 200 = 0.25, which gives
    // 50 by 25 and keeps the proportions.
    QCOMPARE(content.pixmap.size(), QSize(50, 25));
}

void TestDragData::dragPixmapIsPremultipliedWithoutColourSpace()
{
    QWidget source;
    // The drag is a child of the widget and is declared after it, so it is destroyed first. In the
    // reverse order the widget would try to delete a child on the stack.
    QDrag drag(&source);
    // Translucent, so that the pixmap keeps its alpha channel.
    QImage image(8, 4, QImage::Format_ARGB32);
    image.fill(QColor(0, 0, 255, 128));
    // The image is tagged on purpose, so that the check for an invalid colour space below has
    // something to find if the tag is not removed.
    image.setColorSpace(QColorSpace::SRgb);
    DragManager::setDragPixmap(&drag, QPixmap::fromImage(image));
    const QImage shown = drag.pixmap().toImage();
    QCOMPARE(shown.format(), QImage::Format_ARGB32_Premultiplied);
    QVERIFY(!shown.colorSpace().isValid());
    QCOMPARE(shown.pixelColor(2, 2).alpha(), 128);
    // Premultiplied storage holds blue as 255 * 128 / 255 = 128, and pixelColor() divides by the
    // alpha again. Reading 255 shows that the colour was converted and not merely relabelled.
    QCOMPARE(shown.pixelColor(2, 2).blue(), 255);

    // A null pixmap has no image to convert and must pass through as null; several start calls in
    // these tests hand one in.
    QDrag bare(&source);
    DragManager::setDragPixmap(&bare, QPixmap());
    QVERIFY(bare.pixmap().isNull());
}

void TestDragData::clonedSheetList()
{
    QVERIFY(SheetDragMimeData({}).clonedSheetList().isEmpty());

    DropFixture fixture(1, QString(), Sheet::DoublePage, new DoublePageSheet());
    Sheet* source = fixture.sheets.first();
    fixture.addBox(QRectF(20.0, 30.0, 80.0, 60.0));
    // The mime data is a temporary that is gone after this statement, so the clones must not
    // depend on it. They belong to the caller, here through the unique_ptr.
    const QList<Sheet*> copies = SheetDragMimeData({source}).clonedSheetList();
    QCOMPARE(copies.size(), 1);
    std::unique_ptr<Sheet> copy(copies.first());
    QVERIFY(copy.get() != source);
    // The clone has to be of the concrete class, not a plain Sheet with the same content, so the
    // fixture was given a DoublePageSheet.
    QVERIFY(qobject_cast<DoublePageSheet*>(copy.get()));
    QCOMPARE(copy->className(), source->className());
    // A clone belongs to no project until someone inserts it.
    QVERIFY(!copy->project());
    QCOMPARE(copy->type(), source->type());
    QCOMPARE(copy->size(), source->size());
    QByteArray sourceXml;
    QByteArray copyXml;
    source->saveToData(sourceXml, Storable::SaveModeCopy);
    copy->saveToData(copyXml, Storable::SaveModeCopy);
    // Equal content; the copy has an id of its own.
    QVERIFY(copy->sheetId() != source->sheetId());
    // Matches the whole attribute up to its closing quote. It is cut from both texts, so the one
    // permitted difference drops out and the rest must agree character by character.
    const QRegularExpression id(QStringLiteral("sheetId=\"[^\"]*\""));
    QCOMPARE(QString::fromUtf8(copyXml).replace(id, QString()), QString::fromUtf8(sourceXml).replace(id, QString()));
}

// With the backdrop off, which is the initial state, the item must report the same bounds and
// shape as a plain path item. Switching it on and off again must leave nothing behind in the
// bounds.
void TestDragData::pathItemWithoutBackdropIsPlain()
{
    QPainterPath path;
    path.addEllipse(QRectF(5.0, 7.0, 30.0, 12.0));
    QGraphicsPathItem plain(path);
    DragDropGraphicsPathItem item(path, 3.0, nullptr);
    QVERIFY(!item.drawBackground());
    QCOMPARE(item.boundingRect(), plain.boundingRect());
    QCOMPARE(item.shape(), plain.shape());
    item.setDrawBackground(true);
    item.setDrawBackground(false);
    QCOMPARE(item.boundingRect(), plain.boundingRect());
}

void TestDragData::backdrop_data()
{
    QTest::addColumn<QSizeF>("size");
    // The growth depends on the width alone: 0.3 * 20 = 6 on each side gives 32 by 32. The wide
    // row grows by 12 to 64 by 34, and the tall row by 3 to 16 by 36.
    QTest::newRow("square gives a circle") << QSizeF(20.0, 20.0);
    QTest::newRow("wide gives an ellipse") << QSizeF(40.0, 10.0);
    QTest::newRow("tall gives an ellipse") << QSizeF(10.0, 30.0);
}

void TestDragData::backdrop()
{
    QFETCH(QSizeF, size);
    const double w = size.width();
    const double h = size.height();
    QPainterPath path;
    path.addRect(QRectF(QPointF(100.0, 50.0), size));
    DragDropGraphicsPathItem item(path, 1.0, nullptr);
    // A pen would widen the bounds by its own width. It is switched off here and on the plain item
    // below, so that the two rectangles differ by the backdrop only.
    item.setPen(Qt::NoPen);
    item.setBrush(Qt::red);
    item.setDrawBackground(true);

    QGraphicsPathItem plainItem(path);
    plainItem.setPen(Qt::NoPen);
    const QRectF plain = plainItem.boundingRect();
    const QRectF bounds = item.boundingRect();
    // Every side grows by 0.3 w, so the oval is 1.6 w by h + 0.6 w around the same centre.
    QCOMPARE(bounds.width(), plain.width() + 0.6 * plain.width());
    QCOMPARE(bounds.height(), plain.height() + 0.6 * plain.width());
    QCOMPARE(bounds.center(), plain.center());
    // The checks above are relative to the plain item; these two compare with the nominal size,
    // where a small tolerance is allowed.
    QVERIFY(qAbs(bounds.width() - 1.6 * w) < 0.01);
    QVERIFY(qAbs(bounds.height() - (h + 0.6 * w)) < 0.01);

    const QPainterPath oval = item.shape();
    QVERIFY(oval.contains(bounds.center()));
    // An oval touches its bounds only at the middle of each side. A point just inside a corner
    // must lie outside the shape, and one just inside the left side must lie within it.
    QVERIFY(!oval.contains(bounds.topLeft() + QPointF(0.5, 0.5)));
    QVERIFY(oval.contains(QPointF(bounds.left() + 0.5, bounds.center().y())));

    // Painted: red path over a white oval, nothing in the corners of the bounds.
    const int scale = 4;
    QImage image((bounds.size() * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The translation is set last and so applies first: a point p lands at (p - topLeft) * 4. In
    // the wide row the bounds start at (88, 38), and that point becomes pixel (0, 0).
    painter.scale(scale, scale);
    painter.translate(-bounds.topLeft());
    QStyleOptionGraphicsItem option;
    item.paint(&painter, &option, nullptr);
    painter.end();
    // Repeats the painter's mapping to find the pixel of a point in item coordinates. An offset of
    // 0.3 from the corner becomes 0.3 * 4 = 1.2 and is cut to pixel 1.
    const auto at = [&](const QPointF& p) {
        return image.pixelColor(int((p.x() - bounds.left()) * scale), int((p.y() - bounds.top()) * scale));
    };
    QCOMPARE(at(path.boundingRect().center()), QColor(Qt::red));
    // One unit inside the edge is still outside the path, because even the narrowest row has a
    // margin of 3 units. The point therefore shows the backdrop and not the red fill.
    QCOMPARE(at(QPointF(bounds.left() + 1.0, bounds.center().y())), QColor(Qt::white));
    QCOMPARE(at(QPointF(bounds.center().x(), bounds.top() + 1.0)), QColor(Qt::white));
    QCOMPARE(at(bounds.topLeft() + QPointF(0.3, 0.3)).alpha(), 0);
}

DROP_TEST_MAIN(TestDragData)
#include "tst_dragdata.moc"
