/*
 * Checks the outlines an item style can carry, from creation by shape id to painted pixels. Many
 * tests build a Fixture, ask its shape for path(), change a control point or the item's size, and
 * then compare points, bounds or the number of undo commands. Control points are stored as
 * fractions of the item's size, so one stored point gives other absolute coordinates after a
 * resize. Each slot ending in _data supplies the rows for the slot of the same name without that
 * ending. The two SVG reader tests at the end call the qExt functions directly, with no style or
 * item involved.
 */
#include "app/QtExtensions.h"
#include "model/page/ImageItem.h"
#include "model/styles/ItemStyle.h"
#include "model/persistence/PropertyKeys.h"
#include "model/persistence/RootPropertyObserver.h"
#include "text/ArrowPath.h"
#include "text/EllipsePath.h"
#include "text/RectPath.h"
#include "text/RoundedRectPath.h"
#include "text/ShapePath.h"
#include "text/SvgShapePath.h"

#include <QDomDocument>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QUndoStack>

#include <cmath>
#include <memory>

namespace {

// A project-like tree: root (with undo) → item → style → shape.
struct Fixture {
    // Builds the tree in dependency order: the item hangs on the root, the style gets the item,
    // and the shape is set last, when the item already has its size. A null or negative size is
    // passed on as it is, which the tests for sizes without extent use.
    explicit Fixture(const QString& shapeId, const QSizeF& size, bool withUndo = true)
    {
        root = std::make_unique<RootPropertyObserver>();
        if (withUndo)
            root->setupUndoStack();
        item = new ImageItem(root.get());
        // Sizing the item and setting the shape happen under the lock, so the stack is still empty
        // when a test starts and counts can be compared with 0, 1 or 2.
        root->lockUndoStack();
        item->setSize(size);
        style = new ItemStyle();
        style->setItem(item);
        style->setShapePath(ShapePath::create(shapeId));
        root->unlockUndoStack();
        shape = style->shapePath();
    }

    // A root without an undo stack counts as zero commands.
    int commandCount() const { return root->undoStack() ? root->undoStack()->count() : 0; }

    // Only the root is held by a smart pointer; the members below are plain pointers into the
    // tree.
    std::unique_ptr<RootPropertyObserver> root;
    ImageItem* item = nullptr;
    ItemStyle* style = nullptr;
    // Fetched once in the constructor. After style->setShapeId() this still points to the first
    // shape, not to the one the style then uses.
    ShapePath* shape = nullptr;
};

// Lists the raw path elements. For straight outlines these are the corners, with the closing point
// repeated at the end; for curves the list would also hold Bézier control points.
QList<QPointF> polygonPoints(const QPainterPath& path)
{
    QList<QPointF> points;
    for (int i = 0; i < path.elementCount(); ++i)
        points.append(QPointF(path.elementAt(i).x, path.elementAt(i).y));
    return points;
}

// The tolerance is absolute and applies to each coordinate by itself, so 1e-9 means the same for a
// stored fraction as for an absolute position.
bool fuzzyPoint(const QPointF& a, const QPointF& b, double tolerance = 1e-9)
{
    return std::abs(a.x() - b.x()) <= tolerance && std::abs(a.y() - b.y()) <= tolerance;
}

// Width and height are compared as well as the corner, each within the tolerance, so the far edges
// may differ by up to twice that.
bool fuzzyRect(const QRectF& a, const QRectF& b, double tolerance)
{
    return std::abs(a.x() - b.x()) <= tolerance && std::abs(a.y() - b.y()) <= tolerance
        && std::abs(a.width() - b.width()) <= tolerance && std::abs(a.height() - b.height()) <= tolerance;
}

// The caller supplies the document, so the tree lives on in the caller while the element is in
// use. Text that does not parse gives a null element.
QDomElement elementFromText(QDomDocument& document, const QString& text)
{
    document.setContent(text);
    return document.documentElement();
}

// Fills the path in black on a transparent image, so the alpha of a pixel tells how much of it the
// outline covers: 255 inside, 0 outside, between the two along an antialiased edge.
QImage painted(const QPainterPath& path, const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels; without this the checks for alpha 0 would read leftovers.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path, Qt::black);
    // The painter has to let go of the image before the image is returned.
    painter.end();
    return image;
}

// Returns the path even when the file could not be opened. The QFile closes on return, which
// flushes the content before a reader opens the same path.
QString writeSvg(const QTemporaryDir& dir, const QString& name, const QByteArray& content)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return path;
}

} // namespace

Q_DECLARE_METATYPE(QList<QPointF>)

class TestShapes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void create_data();
    void create();
    void arrowOutline();
    void controlPointsClampedByPath_data();
    void controlPointsClampedByPath();
    void roundedRectangleDrawsClampedRadius();
    void clampWhilePaintingAddsNoUndoStep();
    void userChangeIsOneUndoStep();
    void fuzzyEqualPointChangesNothing_data();
    void fuzzyEqualPointChangesNothing();
    void outOfRangeIndexIgnored();
    void sizeWithoutExtentKeepsPoints_data();
    void sizeWithoutExtentKeepsPoints();
    void xmlForm();
    void xmlRoundTrip_data();
    void xmlRoundTrip();
    void pointCountFromDocument_data();
    void pointCountFromDocument();
    void withoutItem();
    void rectangleFollowsEverySize();
    void styleShapeIsItsOwnersOutline();
    void svgShapeOfUnknownFile();
    void svgShapeFillsItem_data();
    void svgShapeFillsItem();
    void renderedOutlines();
    void svgReader_data();
    void svgReader();
    void svgPathData_data();
    void svgPathData();
};

void TestShapes::create_data()
{
    QTest::addColumn<QString>("shapeId");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("expectedShapeId");
    QTest::addColumn<QList<QPointF>>("points");

    // The one row where the id that comes back differs from the id passed in: an empty id gives a
    // RectPath that reports "RectPath".
    QTest::newRow("empty id") << QString() << "RectPath"
                              << "RectPath" << QList<QPointF>();
    QTest::newRow("RectPath") << "RectPath"
                              << "RectPath"
                              << "RectPath" << QList<QPointF>();
    QTest::newRow("ellipse") << "basic_00.svg"
                             << "EllipsePath"
                             << "basic_00.svg" << QList<QPointF>();
    QTest::newRow("rounded rectangle") << "basic_01.svg"
                                       << "RoundedRectPath"
                                       << "basic_01.svg" << QList<QPointF>{QPointF(0.05, 0)};
    QTest::newRow("arrow") << "various_00.svg"
                           << "ArrowPath"
                           << "various_00.svg" << QList<QPointF>{QPointF(0.5, 0.3)};
    QTest::newRow("svg outline") << "numbers_01.svg"
                                 << "SvgShapePath"
                                 << "numbers_01.svg" << QList<QPointF>();
    // Creation succeeds for a name without a file; the failure shows up when the outline is asked
    // for, as svgShapeOfUnknownFile checks.
    QTest::newRow("unknown file") << "no_such_shape.svg"
                                  << "SvgShapePath"
                                  << "no_such_shape.svg" << QList<QPointF>();
}

// Creates a shape from the row's id, compares its class, id and default points, then repeats the
// creation from the reported id and once more on another thread.
void TestShapes::create()
{
    QFETCH(QString, shapeId);
    QFETCH(QString, className);
    QFETCH(QString, expectedShapeId);
    QFETCH(QList<QPointF>, points);

    std::unique_ptr<ShapePath> shape(ShapePath::create(shapeId));
    QVERIFY(shape);
    QCOMPARE(shape->className(), className);
    QCOMPARE(shape->shapeId(), expectedShapeId);
    QCOMPARE(shape->controlPoints(), points);
    QCOMPARE(shape->thread(), QCoreApplication::instance()->thread());
    // The id the picker selects creates the same kind again.
    std::unique_ptr<ShapePath> again(ShapePath::create(shape->shapeId()));
    QCOMPARE(again->className(), className);

    // Made on a worker (a background job), it still belongs to the GUI thread.
    ShapePath* made = nullptr;
    // The lambda captures by reference, which holds because wait() below blocks until the worker
    // has finished and made has been written.
    std::unique_ptr<QThread> worker(QThread::create([&] { made = ShapePath::create(shapeId); }));
    worker->start();
    worker->wait();
    std::unique_ptr<ShapePath> fromWorker(made);
    // A QObject normally belongs to the thread that creates it, so this fails if create() leaves
    // the new shape with the worker.
    QCOMPARE(fromWorker->thread(), QCoreApplication::instance()->thread());
}

// Traces the default arrow point (0.5, 0.3) on an item of 100 by 50. It becomes (50, 15): the head
// starts at x = 50 and the shaft's upper edge lies at y = 15. The lower edge mirrors it at 50 - 15
// = 35, and the tip sits at half height, (100, 25).
void TestShapes::arrowOutline()
{
    Fixture f(QStringLiteral("various_00.svg"), QSizeF(100, 50));
    const QList<QPointF> expected{QPointF(0, 15),  QPointF(50, 15), QPointF(50, 0),  QPointF(100, 25),
                                  QPointF(50, 50), QPointF(50, 35), QPointF(0, 35), QPointF(0, 15)};
    // The eighth element repeats the first point and closes the outline, so the sizes match only
    // with it included.
    const QList<QPointF> points = polygonPoints(f.shape->path());
    QCOMPARE(points.size(), expected.size());
    for (qsizetype i = 0; i < points.size(); ++i)
        QVERIFY2(fuzzyPoint(points.at(i), expected.at(i)), qPrintable(QString::number(i)));
    QCOMPARE(f.shape->absolutControlPoints(), QList<QPointF>{QPointF(50, 15)});
    // The style's shape is the same outline.
    QCOMPARE(f.style->shape(), f.shape->path());
}

// Each row gives an absolute point, the fraction stored right after setting it, and the fraction
// left once an outline has been made.
void TestShapes::controlPointsClampedByPath_data()
{
    QTest::addColumn<QString>("shapeId");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<QPointF>("absolute");
    QTest::addColumn<QPointF>("storedBefore");
    QTest::addColumn<QPointF>("storedAfter");

    // 120 / 100 and 40 / 50 are stored as (1.2, 0.8). The limits are the full width and half the
    // height, beyond which the two shaft edges would cross, so (1, 0.5) remains.
    QTest::newRow("arrow beyond the item") << "various_00.svg" << QSizeF(100, 50) << QPointF(120, 40)
                                           << QPointF(1.2, 0.8) << QPointF(1, 0.5);
    QTest::newRow("arrow before the item") << "various_00.svg" << QSizeF(100, 50) << QPointF(-10, -5)
                                           << QPointF(-0.1, -0.1) << QPointF(0, 0);
    QTest::newRow("arrow inside") << "various_00.svg" << QSizeF(100, 50) << QPointF(70, 10) << QPointF(0.7, 0.2)
                                  << QPointF(0.7, 0.2);
    // The radius is stored as a fraction of the width but limited by the shorter side: 30 / 100 =
    // 0.3 at first, then half the height, 20, gives 20 / 100 = 0.2.
    QTest::newRow("radius beyond half the height") << "basic_01.svg" << QSizeF(100, 40) << QPointF(30, 0)
                                                   << QPointF(0.3, 0) << QPointF(0.2, 0);
    QTest::newRow("negative radius") << "basic_01.svg" << QSizeF(100, 40) << QPointF(-10, 0) << QPointF(-0.1, 0)
                                     << QPointF(0, 0);
    // The rounded rectangle uses x alone. The y of 7 / 40 = 0.175 is kept until the next outline
    // sets it to 0.
    QTest::newRow("radius with a y") << "basic_01.svg" << QSizeF(100, 40) << QPointF(10, 7) << QPointF(0.1, 0.175)
                                     << QPointF(0.1, 0);
}

// Clamping happens in path() and not in updateControlPoint(), so the stored point is read once
// before and once after the second outline.
void TestShapes::controlPointsClampedByPath()
{
    QFETCH(QString, shapeId);
    QFETCH(QSizeF, size);
    QFETCH(QPointF, absolute);
    QFETCH(QPointF, storedBefore);
    QFETCH(QPointF, storedAfter);

    Fixture f(shapeId, size);
    f.shape->path();
    // Setting a point does not clamp it ...
    f.shape->updateControlPoint(0, absolute);
    QVERIFY(fuzzyPoint(f.shape->controlPoints().value(0), storedBefore));
    // ... the next outline does.
    f.shape->path();
    QVERIFY2(fuzzyPoint(f.shape->controlPoints().value(0), storedAfter),
             qPrintable(QStringLiteral("(%1, %2)")
                            .arg(f.shape->controlPoints().value(0).x())
                            .arg(f.shape->controlPoints().value(0).y())));
}

// Checks that the outline itself uses the limited radius of 20 and not the 30 that was set, by
// testing points near the corners.
void TestShapes::roundedRectangleDrawsClampedRadius()
{
    Fixture f(QStringLiteral("basic_01.svg"), QSizeF(100, 40));
    f.shape->path();
    f.shape->updateControlPoint(0, QPointF(30, 0));
    const QPainterPath path = f.shape->path();
    QCOMPARE(f.shape->absolutControlPoints(), QList<QPointF>{QPointF(20, 0)});
    QVERIFY(fuzzyRect(path.boundingRect(), QRectF(0, 0, 100, 40), 1e-9));
    // Radius 20: (3, 3) lies outside the corner circle around (20, 20), (20, 1) and the middle inside.
    QVERIFY(!path.contains(QPointF(3, 3)));
    // The opposite corner, as a mirror of (3, 3): its circle is centred on (80, 20), and (97, 37)
    // is about 24 away from it, more than the radius of 20.
    QVERIFY(!path.contains(QPointF(97, 37)));
    QVERIFY(path.contains(QPointF(20, 1)));
    QVERIFY(path.contains(QPointF(50, 20)));
    // Radius 5 of the default point would have covered (3, 3).
    Fixture plain(QStringLiteral("basic_01.svg"), QSizeF(100, 40));
    // The default 0.05 of a width of 100 is a radius of 5 around (5, 5); (3, 3) is about 2.8 from
    // that centre and so inside.
    QVERIFY(plain.shape->path().contains(QPointF(3, 3)));
}

// Painting may correct a stored point, but the correction must not become a command: a repaint
// would otherwise add undo steps the user never made, or throw away the redo steps.
void TestShapes::clampWhilePaintingAddsNoUndoStep()
{
    Fixture f(QStringLiteral("basic_01.svg"), QSizeF(100, 40));
    QUndoStack* stack = f.root->undoStack();
    f.shape->path();
    // Stored as 20 / 100 = 0.2, exactly the limit for a height of 40, so this value needs no
    // clamping yet.
    f.shape->updateControlPoint(0, QPointF(20, 0));
    QCOMPARE(stack->count(), 1);
    // The resize leaves 0.2 in store. On a height of 20 the radius may be 10 at most, so the next
    // outline has to store 10 / 100 = 0.1.
    f.item->setSize(QSizeF(100, 20));
    QCOMPARE(stack->count(), 2);

    // The spy starts after the two user steps, so the single signal it counts comes from the
    // clamp. The correction is silent on the undo stack but is still announced to observers, with
    // the property key as the second argument.
    QSignalSpy changes(f.root.get(), &PropertyObserver::propertyDidChange);
    f.style->shape(); // painting
    QVERIFY(fuzzyPoint(f.shape->controlPoints().value(0), QPointF(0.1, 0)));
    QCOMPARE(stack->count(), 2);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.at(0).at(1).value<PropertyKeyType>(), PropertyKeys::controlPoints);

    // Undoing the shrink gives the size back at once, and painting again keeps the redo.
    stack->undo();
    QCOMPARE(f.item->size(), QSizeF(100, 40));
    QVERIFY(stack->canRedo());
    // QUndoStack drops undone commands when a new one is pushed, so a command pushed by this
    // repaint would make canRedo() false.
    f.style->shape();
    QCOMPARE(stack->count(), 2);
    QVERIFY(stack->canRedo());
    stack->redo();
    QCOMPARE(f.item->size(), QSizeF(100, 20));
}

// Setting a point through updateControlPoint() is one command that undo and redo swap between
// (0.5, 0.3) and (0.8, 0.2), the fraction of (80, 10) on 100 by 50.
void TestShapes::userChangeIsOneUndoStep()
{
    Fixture f(QStringLiteral("various_00.svg"), QSizeF(100, 50));
    QUndoStack* stack = f.root->undoStack();
    f.shape->path();
    f.shape->updateControlPoint(0, QPointF(80, 10));
    QCOMPARE(stack->count(), 1);
    QCOMPARE(stack->text(0), QStringLiteral("shape content changed"));
    QVERIFY(fuzzyPoint(f.shape->controlPoints().value(0), QPointF(0.8, 0.2)));
    stack->undo();
    QVERIFY(fuzzyPoint(f.shape->controlPoints().value(0), QPointF(0.5, 0.3)));
    stack->redo();
    QVERIFY(fuzzyPoint(f.shape->controlPoints().value(0), QPointF(0.8, 0.2)));

    // Choosing another shape is a step of its own; undo brings the arrow object back.
    ShapePath* arrow = f.shape;
    f.style->setShapeId(QStringLiteral("basic_00.svg"));
    QCOMPARE(f.style->shapeId(), QStringLiteral("basic_00.svg"));
    stack->undo();
    // Compares pointers, not contents: the command has to keep the replaced shape alive and put
    // that very object back.
    QCOMPARE(f.style->shapePath(), arrow);
}

// The two rows lie on either side of the relative 1e-12 that qFuzzyCompare uses for doubles.
void TestShapes::fuzzyEqualPointChangesNothing_data()
{
    QTest::addColumn<double>("relativeDifference");
    QTest::addColumn<int>("commands");

    QTest::newRow("1e-13: the same point") << 1e-13 << 0;
    QTest::newRow("1e-9: another point") << 1e-9 << 1;
}

// Offers nearly the same point through both setters. The first row expects no command and no
// signal, the second one command from each call.
void TestShapes::fuzzyEqualPointChangesNothing()
{
    QFETCH(double, relativeDifference);
    QFETCH(int, commands);

    Fixture f(QStringLiteral("various_00.svg"), QSizeF(100, 50));
    f.shape->path();
    QSignalSpy changes(f.root.get(), &PropertyObserver::propertyDidChange);
    const double factor = 1 + relativeDifference;
    f.shape->updateControlPoint(0, QPointF(50 * factor, 15 * factor));
    QCOMPARE(f.commandCount(), commands);
    // Half the difference is used here so that in the 1e-9 row this point differs both from the
    // default and from the point just stored; repeating the same value would add no second
    // command.
    f.shape->setControlPoints({QPointF(0.5 * (1 + relativeDifference / 2), 0.3)});
    QCOMPARE(f.commandCount(), commands * 2);
    if (commands == 0)
        QCOMPARE(changes.count(), 0);
}

// The arrow has one point, so index 0 is the only valid one; the index just past the end and a far
// larger one both leave the points and the stack alone.
void TestShapes::outOfRangeIndexIgnored()
{
    Fixture f(QStringLiteral("various_00.svg"), QSizeF(100, 50));
    f.shape->path();
    f.shape->updateControlPoint(1, QPointF(10, 10));
    f.shape->updateControlPoint(99, QPointF(10, 10));
    QCOMPARE(f.commandCount(), 0);
    QCOMPARE(f.shape->controlPoints(), QList<QPointF>{QPointF(0.5, 0.3)});
    // Other indices are not validated.
    QCOMPARE(f.shape->validateControlPoint(1, QPointF(-5, 500)), QPointF(-5, 500));
    // A rectangle has no control points, so even index 0 is out of range.
    Fixture rect(QString(), QSizeF(100, 50));
    rect.shape->updateControlPoint(0, QPointF(10, 10));
    QCOMPARE(rect.commandCount(), 0);
}

// Sizes that cannot serve as divisors when an absolute point is turned into a fraction: a zero on
// either side, and the (-1, -1) of a QSizeF that was never set.
void TestShapes::sizeWithoutExtentKeepsPoints_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::newRow("no width") << QSizeF(0, 40);
    QTest::newRow("no height") << QSizeF(100, 0);
    QTest::newRow("not sized yet") << QSizeF(-1, -1);
}

// An infinity or NaN stored once would stay in the point and spoil later outlines, so the value is
// checked while the size has no extent and again after the item has got one.
void TestShapes::sizeWithoutExtentKeepsPoints()
{
    QFETCH(QSizeF, size);
    Fixture f(QStringLiteral("basic_01.svg"), size);
    f.shape->path();
    // With a zero side this asks for 0 / 0, which would be NaN if it were divided without a check.
    f.shape->updateControlPoint(0, QPointF(0, 0));
    const QPointF point = f.shape->controlPoints().value(0);
    QVERIFY(std::isfinite(point.x()) && std::isfinite(point.y()));
    // The radius survives until the item has an extent again.
    f.item->setSize(QSizeF(100, 40));
    f.shape->path();
    QVERIFY(std::isfinite(f.shape->controlPoints().value(0).x()));
    Fixture arrow(QStringLiteral("various_00.svg"), size);
    arrow.shape->path();
    // Here only outlines are made and no point is set, so the default must come through exactly,
    // without any clamping against the empty size.
    QCOMPARE(arrow.shape->controlPoints(), QList<QPointF>{QPointF(0.5, 0.3)});
}

// Fixes the written form: the tag is the class name, points are text attributes numbered from 0,
// and a count goes with them.
void TestShapes::xmlForm()
{
    std::unique_ptr<ShapePath> rounded(ShapePath::create(QStringLiteral("basic_01.svg")));
    QDomDocument document;
    QDomElement styleElement = document.createElement(QStringLiteral("DefaultItemStyle"));
    document.appendChild(styleElement);
    QDomElement element = rounded->createAndAppendElement(styleElement, rounded.get());
    rounded->saveToNode(element, Storable::SaveModeDocument);
    QCOMPARE(element.tagName(), QStringLiteral("RoundedRectPath"));
    QCOMPARE(element.attribute(QStringLiteral("controlPoint0")), QStringLiteral("QPointF(0.05, 0)"));
    QCOMPARE(element.attribute(QStringLiteral("controlPointCount")), QStringLiteral("1"));
    // Exactly the point and the count: a rounded rectangle writes no shapeId, since its tag
    // already tells the kind. SvgShapePath serves many files and has to write one, as checked
    // further down.
    QCOMPARE(element.attributes().count(), 2);

    // Points are written with at most six significant digits.
    rounded->setControlPoints({QPointF(1.0 / 3.0, 0)});
    QDomElement again = document.createElement(QStringLiteral("RoundedRectPath"));
    rounded->saveToNode(again, Storable::SaveModeCopy);
    QCOMPARE(again.attribute(QStringLiteral("controlPoint0")), QStringLiteral("QPointF(0.333333, 0)"));

    std::unique_ptr<ShapePath> svg(ShapePath::create(QStringLiteral("love_01.svg")));
    QDomElement svgElement = document.createElement(QStringLiteral("SvgShapePath"));
    svg->saveToNode(svgElement, Storable::SaveModeDocument);
    QCOMPARE(svgElement.attribute(QStringLiteral("shapeId")), QStringLiteral("love_01.svg"));
    QCOMPARE(svgElement.attribute(QStringLiteral("controlPointCount")), QStringLiteral("0"));
}

// The fractions here have at most three decimals, so they survive the six significant digits of
// the written form and can be compared exactly.
void TestShapes::xmlRoundTrip_data()
{
    QTest::addColumn<QString>("shapeId");
    QTest::addColumn<QList<QPointF>>("points");

    QTest::newRow("rectangle") << "RectPath" << QList<QPointF>();
    QTest::newRow("ellipse") << "basic_00.svg" << QList<QPointF>();
    QTest::newRow("rounded rectangle") << "basic_01.svg" << QList<QPointF>{QPointF(0.125, 0)};
    QTest::newRow("arrow") << "various_00.svg" << QList<QPointF>{QPointF(0.75, 0.25)};
    QTest::newRow("outline") << "love_01.svg" << QList<QPointF>();
}

// Saves a shape, builds a new object from the tag name alone and loads it from the same element,
// the way a document is read back.
void TestShapes::xmlRoundTrip()
{
    QFETCH(QString, shapeId);
    QFETCH(QList<QPointF>, points);

    std::unique_ptr<ShapePath> shape(ShapePath::create(shapeId));
    shape->setControlPoints(points);
    QDomDocument document;
    QDomElement element = document.createElement(shape->className());
    shape->saveToNode(element, Storable::SaveModeDocument);

    // The base pointer owns the object; the cast below only looks at it as a ShapePath and gives
    // null if the tag built something else.
    std::unique_ptr<Storable> read(Storable::construct(element.tagName()));
    auto* copy = dynamic_cast<ShapePath*>(read.get());
    QVERIFY(copy);
    copy->initFromNode(element, Storable::SaveModeDocument);
    QCOMPARE(copy->shapeId(), shape->shapeId());
    // Also covers the default points: the new shape must end with the points that were read, not
    // with its defaults added to them.
    QCOMPARE(copy->controlPoints(), points);
}

// The count attribute decides how many points are read. Missing, unreadable, zero and negative
// counts all give no points, even where controlPoint0 is present.
void TestShapes::pointCountFromDocument_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<int>("count");

    // The delimiter x is needed because the text contains a closing parenthesis followed by a
    // quote, which would end a plain raw string early.
    QTest::newRow("count 0") << R"x(<ArrowPath controlPointCount="0" controlPoint0="QPointF(0.9, 0.1)"/>)x" << 0;
    QTest::newRow("no count") << R"x(<ArrowPath controlPoint0="QPointF(0.9, 0.1)"/>)x" << 0;
    QTest::newRow("unreadable count") << R"x(<ArrowPath controlPointCount="two"/>)x" << 0;
    QTest::newRow("negative count") << R"x(<ArrowPath controlPointCount="-4"/>)x" << 0;
    QTest::newRow("one point") << R"x(<ArrowPath controlPointCount="1" controlPoint0="QPointF(0.9, 0.1)"/>)x" << 1;
    // A damaged count cannot make the reader allocate far beyond the element itself.
    QTest::newRow("huge count") << R"x(<ArrowPath controlPointCount="2000000000" controlPoint0="QPointF(0.9, 0.1)"/>)x"
                                << 2;
}

// Loads the element into an arrow that already has its default point, so a count of 0 has to
// remove that point from the store.
void TestShapes::pointCountFromDocument()
{
    QFETCH(QString, element);
    QFETCH(int, count);

    QDomDocument document;
    const QDomElement node = elementFromText(document, element);
    Fixture f(QStringLiteral("various_00.svg"), QSizeF(100, 50));
    f.shape->initFromNode(node, Storable::SaveModeDocument);
    QCOMPARE(f.shape->controlPoints().size(), count);
    const QList<QPointF> points = polygonPoints(f.shape->path());
    if (count == 0) {
        // Drawn with the default point, which is not stored.
        QVERIFY(fuzzyPoint(points.value(0), QPointF(0, 15)));
        // The default (0.5, 0.3) on 100 by 50, although the list of stored points is empty.
        QVERIFY(fuzzyPoint(points.value(1), QPointF(50, 15)));
        QVERIFY(f.shape->controlPoints().isEmpty());
    } else {
        // 0.9 * 100 and 0.1 * 50. In the row with the huge count, the point that was really
        // written must still be the one drawn.
        QVERIFY(fuzzyPoint(points.value(1), QPointF(90, 5)));
    }
}

// Guards against an outline kept from an earlier size: 100 by 50 comes back after other sizes, one
// of them without width, and has to be right each time.
void TestShapes::rectangleFollowsEverySize()
{
    // Each size, also one seen before, gives its own outline.
    Fixture f(QString(), QSizeF(100, 50));
    // Resizes under the undo lock, so the outline has to follow the size even when no command is
    // recorded.
    const auto resize = [&f](const QSizeF& size) {
        f.root->lockUndoStack();
        f.item->setSize(size);
        f.root->unlockUndoStack();
    };
    const QList<QSizeF> sizes{QSizeF(100, 50), QSizeF(30, 20), QSizeF(100, 50), QSizeF(0, 20), QSizeF(100, 50)};
    for (const QSizeF& size : sizes) {
        resize(size);
        const QPainterPath path = f.shape->path();
        // Five points, since the closing line returns to the corner at (0, 0). With a width of 0
        // the left and right edges fall together but the points are still listed.
        const QList<QPointF> expected{QPointF(0, 0), QPointF(size.width(), 0), QPointF(size.width(), size.height()),
                                      QPointF(0, size.height()), QPointF(0, 0)};
        QCOMPARE(polygonPoints(path), expected);
        QCOMPARE(path.boundingRect(), QRectF(QPointF(0, 0), size));
    }
    // A copy changed by its holder leaves the next outline as it was.
    QPainterPath held = f.shape->path();
    held.translate(5, 5);
    QCOMPARE(f.shape->path().boundingRect(), QRectF(0, 0, 100, 50));
    // A size without extent gives no outline, and the next size a whole one again.
    resize(QSizeF(-1, 20));
    QVERIFY(f.shape->path().isEmpty());
    resize(QSizeF(40, 10));
    QCOMPARE(f.shape->path().boundingRect(), QRectF(0, 0, 40, 10));
}

// Passes the style its own item, a foreign one and null; the outline follows the style's item in
// each case, before and after a resize.
void TestShapes::styleShapeIsItsOwnersOutline()
{
    // A paint hands the style the item it holds; only the style's own item may answer for it.
    Fixture f(QString(), QSizeF(100, 50));
    // Stands outside the tree, with a size unlike the owner's, so an answer taken from it would
    // show as 30 by 20.
    ImageItem stranger;
    stranger.setSize(QSizeF(30, 20));
    QCOMPARE(f.style->shape(f.item).boundingRect(), QRectF(0, 0, 100, 50));
    QCOMPARE(f.style->shape(&stranger).boundingRect(), QRectF(0, 0, 100, 50));
    QCOMPARE(f.style->shape(nullptr).boundingRect(), QRectF(0, 0, 100, 50));
    f.root->lockUndoStack();
    f.item->setSize(QSizeF(40, 10));
    f.root->unlockUndoStack();
    QCOMPARE(f.style->shape(f.item).boundingRect(), QRectF(0, 0, 40, 10));
    QCOMPARE(f.style->shape(&stranger).boundingRect(), QRectF(0, 0, 40, 10));
}

// Looks at two states without a style: a shape that never had one, which has no size and an empty
// outline, and one that lost its style after drawing.
void TestShapes::withoutItem()
{
    RectPath rect;
    // An announced message that does not arrive fails the test, so this checks that the message is
    // logged as well as keeping it out of the output. One call covers one message, hence the
    // repeats before later calls.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^Item \\*ShapePath::item\\(\\) const .*itemStyle\\(\\) is null$")));
    QVERIFY(rect.item() == nullptr);
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("itemStyle\\(\\) is null")));
    QVERIFY(rect.path().isEmpty());
    QCOMPARE(rect.size(), QSizeF(-1, -1));

    // Detached from its style, a shape keeps the size it saw last.
    Fixture f(QString(), QSizeF(30, 20));
    QCOMPARE(f.shape->path().boundingRect(), QRectF(0, 0, 30, 20));
    f.shape->setItemStyle(nullptr);
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("itemStyle\\(\\) is null")));
    QCOMPARE(f.shape->path().boundingRect(), QRectF(0, 0, 30, 20));
    delete f.shape;
}

// A shape without a readable file stays usable and gives empty outlines.
void TestShapes::svgShapeOfUnknownFile()
{
    Fixture f(QStringLiteral("no_such_shape.svg"), QSizeF(100, 50));
    auto* svg = qobject_cast<SvgShapePath*>(f.shape);
    QVERIFY(svg);
    // The second round expects the message again, so a failed read has to be reported on later
    // calls too and not just on the first.
    for (int call = 0; call < 2; ++call) {
        QTest::ignoreMessage(QtDebugMsg, "do not have path");
        QVERIFY(svg->path().isEmpty());
        QVERIFY(svg->ensurePath().isEmpty());
    }
    // A document's id is never opened as a path of its own.
    Fixture outside(QStringLiteral(":/shapepath/love_01.svg"), QSizeF(100, 50));
    QTest::ignoreMessage(QtDebugMsg, "do not have path");
    QVERIFY(outside.shape->path().isEmpty());
}

// One file for each kind of content the reader has to handle, named by the row.
void TestShapes::svgShapeFillsItem_data()
{
    QTest::addColumn<QString>("shapeId");
    QTest::newRow("curves") << "love_01.svg";
    QTest::newRow("arcs") << "fruit_01.svg";
    QTest::newRow("relative commands") << "labels_01.svg";
    QTest::newRow("polygon") << "basic_03.svg";
    QTest::newRow("polyline") << "numbers_01.svg";
    QTest::newRow("no thumbnail") << "stool_side_big.svg";
}

// ensurePath() gives the outline in its own size with the top left corner at the origin; path()
// stretches it to the item, each side by its own factor.
void TestShapes::svgShapeFillsItem()
{
    QFETCH(QString, shapeId);
    Fixture f(shapeId, QSizeF(80, 30));
    auto* svg = qobject_cast<SvgShapePath*>(f.shape);
    QVERIFY(svg);
    const QPainterPath outline = svg->ensurePath();
    QVERIFY(!outline.isEmpty());
    QVERIFY(fuzzyPoint(outline.boundingRect().topLeft(), QPointF(0, 0), 1e-6));
    const QPainterPath path = svg->path();
    QVERIFY2(fuzzyRect(path.boundingRect(), QRectF(0, 0, 80, 30), 1e-6),
             qPrintable(QStringLiteral("%1 %2 %3 %4")
                            .arg(path.boundingRect().x())
                            .arg(path.boundingRect().y())
                            .arg(path.boundingRect().width())
                            .arg(path.boundingRect().height())));
    // Resizing scales the same outline.
    f.item->setSize(QSizeF(20, 40));
    // From 80 by 30 to 20 by 40 the width shrinks while the height grows, so a single common
    // factor could not pass.
    QVERIFY(fuzzyRect(svg->path().boundingRect(), QRectF(0, 0, 20, 40), 1e-6));
}

// Samples pixels instead of path elements, which also catches outlines with correct bounds but a
// wrong inside.
void TestShapes::renderedOutlines()
{
    Fixture ellipse(QStringLiteral("basic_00.svg"), QSizeF(200, 100));
    const QImage e = painted(ellipse.shape->path(), QSize(200, 100));
    QCOMPARE(qAlpha(e.pixel(100, 50)), 255);
    // Near the corner of the bounds the ellipse is far away: from the centre this is 97 of 100
    // across and 47 of 50 down, and 0.94 + 0.88 exceeds 1.
    QCOMPARE(qAlpha(e.pixel(3, 3)), 0);
    QCOMPARE(qAlpha(e.pixel(196, 96)), 0);
    QCOMPARE(qAlpha(e.pixel(2, 50)), 255);

    // The default point becomes (100, 30) here, so the shaft covers y from 30 to 70 up to x = 100,
    // and the head runs from there to the tip at (200, 50).
    Fixture arrow(QStringLiteral("various_00.svg"), QSizeF(200, 100));
    const QImage a = painted(arrow.shape->path(), QSize(200, 100));
    QCOMPARE(qAlpha(a.pixel(20, 50)), 255);  // shaft
    QCOMPARE(qAlpha(a.pixel(20, 10)), 0);    // above the shaft
    QCOMPARE(qAlpha(a.pixel(105, 5)), 255);  // head at full height
    QCOMPARE(qAlpha(a.pixel(195, 50)), 255); // near the tip
    QCOMPARE(qAlpha(a.pixel(195, 10)), 0);

    Fixture heart(QStringLiteral("love_01.svg"), QSizeF(100, 90));
    const QImage h = painted(heart.shape->path(), QSize(100, 90));
    QCOMPARE(qAlpha(h.pixel(50, 50)), 255);
    QCOMPARE(qAlpha(h.pixel(50, 5)), 0); // the notch
    QCOMPARE(qAlpha(h.pixel(3, 85)), 0);
}

// Each row holds a whole file, the bounds expected after the move to the origin, the element count
// and the logged message. A null rectangle stands for an empty result, -1 for a count that is not
// checked, and an empty message for none expected.
void TestShapes::svgReader_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QRectF>("bounds");
    QTest::addColumn<int>("elements");
    QTest::addColumn<QString>("message");

    const QByteArray head = "<svg xmlns=\"http://www.w3.org/2000/svg\">";
    QTest::newRow("rectangle only") << head + "<rect width=\"10\" height=\"10\"/></svg>" << QRectF() << 0
                                    << "can not create a path from svg";
    // The points span x from 10 to 40 and y from 20 to 60, so the outline is 30 by 40 once moved.
    QTest::newRow("path moved to the origin") << head + "<path d=\"M 10 20 L 40 20 L 40 60 Z\"/></svg>"
                                              << QRectF(0, 0, 30, 40) << -1 << QString();
    QTest::newRow("quadratic far from the origin moved to it")
        << head + "<path d=\"M -524.766 1699.887 Q 744.18 -2794.97 -1209.03 963.81 Z\"/></svg>"
        << QRectF(0, 0, 1183.9989448369352, 2447.8589802833585) << -1 << QString();
    QTest::newRow("closed polygon added unchanged")
        << head + "<polygon points=\"0,0 10,0 10,10 0,0\"/></svg>" << QRectF(0, 0, 10, 10) << 4 << QString();
    // Three points are given and four elements expected: the reader adds the line back to the
    // start. The closed polygon above already has that fourth point and gets no other.
    QTest::newRow("open polygon closed") << head + "<polygon points=\"0,0 10,0 10,10\"/></svg>"
                                         << QRectF(0, 0, 10, 10) << 4 << QString();
    // Bounds of 10 by 20 belong to the second path alone, from (5, 5) to (15, 25); joined with the
    // first it would be 100 by 100.
    QTest::newRow("last path replaces earlier ones")
        << head + "<path d=\"M 0 0 H 100 V 100 Z\"/><path d=\"M 5 5 H 15 V 25 Z\"/></svg>" << QRectF(0, 0, 10, 20)
        << -1 << QString();
    QTest::newRow("a path after a polygon keeps only the path")
        << head + "<polygon points=\"0,0 100,0 100,100\"/><path d=\"M 5 5 H 15 V 25 Z\"/></svg>"
        << QRectF(0, 0, 10, 20) << -1 << QString();
    QTest::newRow("nested elements are not top level")
        << head + "<g><path d=\"M 0 0 H 100 V 100 Z\"/></g></svg>" << QRectF() << 0
        << "can not create a path from svg";
    QTest::newRow("empty polygon") << head + "<polygon points=\"\"/></svg>" << QRectF() << 0 << "empty polygon in svg";
    // One element remains, the move to the start. QPainterPath counts a path with a lone move as
    // empty, so the check for an empty path holds as well.
    QTest::newRow("point beyond any item") << head + "<path d=\"M 0 0 L 1e300 1e300 L 0 5 Z\"/></svg>" << QRectF()
                                           << 1 << "can not create a path from svg";
    // Each coordinate is read, but the whole outline is refused, so unlike the row above no
    // element is left and the message is another one.
    QTest::newRow("outline beyond any item") << head + "<path d=\"M -1e12 0 L 1e12 5 L 0 5 Z\"/></svg>" << QRectF()
                                             << 0 << "outline out of range";
    QTest::newRow("malformed xml") << head + "<path d=\"M 0 0 H 10 V 10 Z\"" << QRectF() << 0
                                   << "can not load svg file";
    QTest::newRow("not an svg") << QByteArray("<html><path d=\"M 0 0 H 10 V 10 Z\"/></html>") << QRectF() << 0
                                << "can not load svg file";
    QTest::newRow("not xml at all") << QByteArray::fromHex("89504e470d0a1a0a0000") + "garbage" << QRectF() << 0
                                    << "can not load svg file";
}

// Writes the row's bytes to a temporary file, because singlePathFromSvg() takes a file name, and
// compares the path it returns.
void TestShapes::svgReader()
{
    QFETCH(QByteArray, content);
    QFETCH(QRectF, bounds);
    QFETCH(int, elements);
    QFETCH(QString, message);

    QTemporaryDir dir;
    const QString file = writeSvg(dir, QStringLiteral("outline.svg"), content);
    if (!message.isEmpty())
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QRegularExpression::escape(message)));
    const QPainterPath path = qExt::singlePathFromSvg(file);
    if (bounds.isNull()) {
        QVERIFY(path.isEmpty());
    } else {
        // The computed bounds must match closely. The flattened polygon below approximates curves
        // by lines, so it gets half a unit of tolerance.
        QVERIFY(fuzzyRect(qExt::exactBoundingRect(path), bounds, 1e-9));
        QVERIFY(fuzzyRect(path.toFillPolygon().boundingRect(), bounds, 0.5));
    }
    // A negative count marks rows where the number of elements depends on how curves or closing
    // lines are built.
    if (elements >= 0)
        QCOMPARE(path.elementCount(), elements);
}

// Rows hold path data, whether it is read to the end, and the bounds in the data's own
// coordinates, since pathFromSvgPathData() does not move the result to the origin.
void TestShapes::svgPathData_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<QRectF>("bounds");

    // A minus sign starts a new number without a separator: "10-5" is the point (10, -5). The
    // relative step of 5, 5 then leads to (15, 0), so y runs from -5 to 0.
    QTest::newRow("packed numbers") << "M0,0L10-5l5,5z" << true << QRectF(0, -5, 15, 5);
    QTest::newRow("implicit lines after a move") << "M 0 0 10 0 10 10" << true << QRectF(0, 0, 10, 10);
    // Further pairs after a relative move are relative lines: (5, 5), then (15, 5), then (15, 15).
    QTest::newRow("relative move with implicit lines") << "m 5 5 10 0 0 10 z" << true << QRectF(5, 5, 10, 10);
    QTest::newRow("horizontal and vertical") << "M 1 1 H 11 v 4 h -10 Z" << true << QRectF(1, 1, 10, 4);
    QTest::newRow("exponents and leading dots") << "M .5 .5 L 1e1 .5 L 1E1 2.5e0" << true << QRectF(0.5, 0.5, 9.5, 2);
    // The end points are 100 apart with a radius of 50, so the arc is a half circle. Sweep flag 1
    // takes it above the line to y = -50, and flag 0 in the next row below it to 50.
    QTest::newRow("half circle arc") << "M 0 0 A 50 50 0 0 1 100 0" << true << QRectF(0, -50, 100, 50);
    QTest::newRow("other sweep") << "M 0 0 A 50 50 0 0 0 100 0" << true << QRectF(0, 0, 100, 50);
    // The two flags are single digits and need no separators: "0110" reads as flag 0, flag 1 and
    // the number 10.
    QTest::newRow("compact arc flags") << "M0 0a5 5 0 0110 0" << true << QRectF(0, -5, 10, 5);
    // End points 20 apart cannot be joined with a radius of 1, so the radius grows to 10, half the
    // distance.
    QTest::newRow("radius too small is scaled up") << "M 0 0 A 1 1 0 0 1 20 0" << true << QRectF(0, -10, 20, 10);
    QTest::newRow("zero radius is a line") << "M 0 0 A 0 5 0 0 1 20 10" << true << QRectF(0, 0, 20, 10);
    // Turned by 90 degrees, the radius of 20 lies along y and the one of 10 along x. The ends are
    // 40 apart, the full long axis, so the arc reaches 10 to one side.
    QTest::newRow("rotated ellipse arc") << "M 0 0 A 20 10 90 1 1 0 40" << true << QRectF(0, 0, 10, 40);
    // The missing control point is the mirror of (10, 10) about (10, 0), that is (10, -10). Each
    // half peaks at three quarters of its control height, 7.5, on opposite sides, which gives a
    // height of 15.
    QTest::newRow("smooth cubic") << "M 0 0 C 0 10 10 10 10 0 S 20 -10 20 0" << true << QRectF(0, -7.5, 20, 15);
    // The mirrored control point is (15, -10). A quadratic reaches half its control height, so y
    // runs from -5 to 5.
    QTest::newRow("smooth quadratic") << "M 0 0 Q 5 10 10 0 T 20 0" << true << QRectF(0, -5, 20, 10);
    // The toolkit's own bounding rectangle puts this curve's top near -560.
    QTest::newRow("quadratic far from the origin")
        << "M -524.766 1699.887 Q 744.18 -2794.97 -1209.03 963.81" << true
        << QRectF(QPointF(-1209.03, -747.9719802833588), QPointF(-25.031055163064792, 1699.887));
    QTest::newRow("error keeps the part before") << "M 0 0 L 10 0 L 10 x 20" << false << QRectF(0, 0, 10, 0);
    QTest::newRow("unknown command") << "M 0 0 L 10 10 K 5 5" << false << QRectF(0, 0, 10, 10);
    QTest::newRow("numbers before any command") << "10 10 L 5 5" << false << QRectF();
    // After a close no command is in force that could take the numbers, unlike after a move, where
    // they count as lines.
    QTest::newRow("numbers after a close") << "M 0 0 L 10 10 Z 4 4" << false << QRectF(0, 0, 10, 10);
    QTest::newRow("overflowing number") << "M 0 0 L 1e999 5" << false << QRectF();
    // Both numbers are finite and readable on their own; their sum of 2e12 is what the row is
    // about.
    QTest::newRow("overflowing sum of relative steps") << "M 1e12 0 l 1e12 0" << false << QRectF();
    QTest::newRow("arc of huge radii") << "M 0 0 A 1e300 1e300 0 0 1 10 0" << false << QRectF();
}

// Damaged data still returns the part read before the error, so the flag and the bounds are
// checked separately.
void TestShapes::svgPathData()
{
    QFETCH(QString, data);
    QFETCH(bool, complete);
    QFETCH(QRectF, bounds);

    // Starts as the opposite of the expected value, so the comparison fails if the call leaves the
    // flag untouched.
    bool ok = !complete;
    const QPainterPath path = qExt::pathFromSvgPathData(data, &ok);
    QCOMPARE(ok, complete);
    // A null rectangle marks rows where nothing drawable is left; the path may still hold a lone
    // move, so the bounds are checked instead of the element count.
    if (bounds.isNull())
        QVERIFY(path.boundingRect().isEmpty());
    else
    {
        const QRectF read = qExt::exactBoundingRect(path);
        QVERIFY2(fuzzyRect(read, bounds, 1e-6),
                 qPrintable(QStringLiteral("%1 %2 %3 %4").arg(read.x()).arg(read.y()).arg(read.width()).arg(read.height())));
        // The drawn outline, flattened by the toolkit, lies within the bounds and reaches them.
        const QRectF drawn = path.toFillPolygon().boundingRect();
        QVERIFY(fuzzyRect(drawn, bounds, 0.5));
    }
}

QTEST_MAIN(TestShapes)
#include "tst_shapes.moc"
