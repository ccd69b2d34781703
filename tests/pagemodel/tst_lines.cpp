/*
 * Checks line items from the model through undo and XML storage to their rendered pixels, and the
 * sheet thumbnails and sheet views that show them. Tests that need an undo stack or a sheet build
 * a Fixture, which ties a project, a sheet and its current layer together and counts property
 * announcements. Drawing tests send an item through a scene into a QImage and measure pixels along
 * chosen rows, so expected values are model coordinates times the pixels per unit. Slots ending in
 * _data supply the rows for the test of the same name. main() hands the command line to the test
 * runner, which the pixel ratio test relies on to start this program again for a single case.
 */
#include "controller/DocumentManager.h"
#include "model/page/Layer.h"
#include "model/page/LineItem.h"
#include "model/catalogue/Product.h"
#include "model/project/Project.h"
#include "model/persistence/PropertyKeys.h"
#include "model/page/Sheet.h"
#include "model/page/WiredDoublePageSheet.h"
#include "view/items/LineItemGraphics.h"
#include "view/scene/GraphicsScene.h"
#include "view/scene/SheetOrbit.h"
#include "view/sheets/BookletDoublePageSheetGraphics.h"
#include "view/sheets/WiredDoublePageSheetGraphics.h"

#include <QApplication>
#include <QDomDocument>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTransform>
#include <QUndoStack>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// A project with one sheet of three layers, observed and with its undo stack.
struct Fixture {
    std::unique_ptr<Project> project;
    Sheet* sheet = nullptr;
    Layer* current = nullptr;
    // Counts propertyDidChange signals from construction on, set-up included, so a test sets it
    // back to 0 just before the step it watches.
    int announcements = 0;

    // A test may pass its own kind of sheet as made; it must not be initialised yet, as init() is
    // called here. The product is only borrowed: Fixture never deletes it, so the caller keeps it
    // alive longer than the fixture.
    Fixture(const QSizeF& size, const QRectF& cropBox, Sheet* made = nullptr, Product* product = nullptr)
        : project(std::make_unique<Project>())
    {
        project->setProduct(product);
        sheet = made ? made : new Sheet();
        sheet->init(Sheet::DoublePage, size, cropBox);
        // Read after init(), so that current is the layer that init() left selected; addLine()
        // appends to this one.
        current = sheet->currentLayer();
        sheet->setProject(project.get());
        project->setupCustomObservations();
        // The lambda holds this, so a Fixture has to stay where it was built and must not be
        // moved. With the project as context object, the connection ends when the project does.
        QObject::connect(project.get(), &RootPropertyObserver::propertyDidChange, project.get(),
                         [this](PropertyObserver*, PropertyKeyType, QVariant, QVariant) { ++announcements; });
    }

    QUndoStack* undo() const { return project->undoStack(); }

    // Gives the line its values before it joins the layer and appends it with the undo stack
    // locked. A test therefore starts with an empty stack and can expect a count of exactly 1
    // after its first change.
    LineItem* addLine(const QPointF& pos, const QSizeF& size, double thickness = 4.0)
    {
        auto* line = new LineItem();
        line->init(pos, size);
        line->setLineHeight(thickness);
        project->lockUndoStack();
        current->appendItem(line);
        project->unlockUndoStack();
        return line;
    }
};

// A flat copy of what a line reports about its style, so that two lines, or a line and literal
// expectations, are compared in one call. Tests fill it by position, so the order of the fields
// matters.
struct LineValues {
    int penStyle;
    int capStyle;
    QRgb color;
    double lineHeight;
    double lineOpacity;
    int horizontalCount;
    int verticalCount;
    QString start;
    QString end;
    double horizontalMargin;
    double verticalMargin;
};

// Goes through penStyle() and capStyle(), which turn unknown numbers into drawable styles; the raw
// numbers have to be checked with penStyleNumber() and capStyleNumber(). The colour keeps its
// alpha, as rgba() includes it.
LineValues valuesOf(const LineItem& line)
{
    return LineValues{int(line.penStyle()),    int(line.capStyle()),       line.lineColor().rgba(),
                      line.lineHeight(),       line.lineOpacity(),         line.horizontalCount(),
                      line.verticalCount(),    line.lineTypeStart(),       line.lineTypeEnd(),
                      line.horizontalMargin(), line.verticalMargin()};
}

// A failing QCOMPARE leaves only this helper: the test is marked as failed, but its caller runs
// on. Doubles are compared with Qt's relative tolerance, and a null string equals an empty one, so
// tests check such differences separately.
void compareValues(const LineValues& actual, const LineValues& expected)
{
    QCOMPARE(actual.penStyle, expected.penStyle);
    QCOMPARE(actual.capStyle, expected.capStyle);
    QCOMPARE(actual.color, expected.color);
    QCOMPARE(actual.lineHeight, expected.lineHeight);
    QCOMPARE(actual.lineOpacity, expected.lineOpacity);
    QCOMPARE(actual.horizontalCount, expected.horizontalCount);
    QCOMPARE(actual.verticalCount, expected.verticalCount);
    QCOMPARE(actual.start, expected.start);
    QCOMPARE(actual.end, expected.end);
    QCOMPARE(actual.horizontalMargin, expected.horizontalMargin);
    QCOMPARE(actual.verticalMargin, expected.verticalMargin);
}

// The caller provides the document so that the parsed tree outlives this call while the element is
// in use.
QDomElement elementFrom(const QString& xml, QDomDocument& document)
{
    document.setContent(xml);
    return document.documentElement();
}

// The line's view alone, pixelsPerUnit device pixels per model unit, over a white ground.
QImage renderLine(LineItem* line, double pixelsPerUnit, const QRectF& area)
{
    // The scene lives only for this call and owns the view once it is added, so the view is
    // deleted on return and the line itself stays untouched.
    GraphicsScene scene(PaintContextThumbnail);
    QGraphicsItem* view = line->graphicsItem(&scene);
    if (!view)
        return QImage();
    scene.addItem(view);
    // The area from (-5, 0) with size 110 x 10 at 4 pixels per unit gives 440 x 40 pixels, with
    // model x 0 at column 20.
    QImage image((area.size() * pixelsPerUnit).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    // An empty target rectangle means the whole image. The aspect ratio is ignored so that the
    // area fills the image exactly and no centring shifts the columns that the tests compute.
    scene.render(&painter, QRectF(), area, Qt::IgnoreAspectRatio);
    return image;
}

// Splits drawn from undrawn at a grey of 100 out of 255, so an edge pixel half covered by black
// (about 128) counts as light. Alpha plays no part: a fully transparent pixel has grey 0 and
// counts as dark, so transparency has to be tested with qAlpha().
bool isDark(QRgb pixel)
{
    return qGray(pixel) < 100;
}

// Dark runs along one row of pixels.
int darkRuns(const QImage& image, int y)
{
    int runs = 0;
    bool inside = false;
    for (int x = 0; x < image.width(); ++x) {
        const bool dark = isDark(image.pixel(x, y));
        // Counts only the step from light to dark. As inside starts out false, a run that begins
        // in column 0 is counted too; a null image has no columns and gives 0.
        runs += (dark && !inside) ? 1 : 0;
        inside = dark;
    }
    return runs;
}

// First and last dark column of a row, (-1, -1) without any.
QPair<int, int> darkExtent(const QImage& image, int y)
{
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
        if (isDark(image.pixel(x, y))) {
            if (first < 0)
                first = x;
            // Moves on with each dark pixel, so gaps do not end the extent. The result is
            // inclusive: a stroke ending at pixel edge 420 has 419 as its last column.
            last = x;
        }
    }
    return qMakePair(first, last);
}

// Counts pixels that are not exactly opaque white. This finds strokes thinner than a pixel, which
// may come out too pale for isDark().
int inkCount(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) != QColor(Qt::white).rgba() ? 1 : 0;
    }
    return count;
}

// Both edges of the area are inclusive, as QRect defines bottom() and right(), and the area has to
// lie inside the image.
int darkCount(const QImage& image, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += isDark(image.pixel(x, y)) ? 1 : 0;
    }
    return count;
}

// Builds a product from a one-element XML text: "wired" gives a root element with id p1 and type
// wired. The type goes in as it stands, so it must not contain markup characters.
std::unique_ptr<Product> productOfType(const QString& type)
{
    QDomDocument document;
    document.setContent(QStringLiteral("<product id=\"p1\" type=\"%1\"/>").arg(type));
    return std::make_unique<Product>(document.firstChildElement(), QStringLiteral("p1"));
}

} // namespace

// Qt Test runs the private slots in the order they are declared here. A slot ending in _data is
// not a test of its own: it fills the table for its namesake, whose body then runs once per row.
// Q_OBJECT inside a .cpp file needs the moc include at the end.
class TestLines : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initDefaults();
    void settersAreUndoableAndExact_data();
    void settersAreUndoableAndExact();
    void nanThicknessCountsAsAChange();
    void roundTripKeepsEveryValue();
    void readDefaultsDifferFromInit();
    void unreadableAttributesReadAsZero();
    void unknownStylesAreKeptAndDrawnSolidAndFlat();
    void lineToolGeometry_data();
    void lineToolGeometry();

    void viewSpansTheBoxByCapStyle_data();
    void viewSpansTheBoxByCapStyle();
    void viewRepeatsAcrossAndDown();
    void viewDrawsDotsForTheCustomDash();
    void viewPlacesTheStartShape_data();
    void viewPlacesTheStartShape();
    void viewDrawsNothingForCountsItCannotDraw_data();
    void viewDrawsNothingForCountsItCannotDraw();
    void viewRebuildsAfterAChange();

    void thumbnailOfAnInvalidSizeIsNull_data();
    void thumbnailOfAnInvalidSizeIsNull();
    void thumbnailWithoutCropBoxIsNull();
    void thumbnailShowsTheTrimmedPage();
    void thumbnailAtPixelRatioTwo();
    void layoutThumbnailMirrorsAndRestores();
    void layoutThumbnailClipsTheBleed();
    void wiredSheetViewByProduct();
    void deviceScaleByContext_data();
    void deviceScaleByContext();
};

// Separates two states: a constructed line has an invalid colour and null shape names, while
// init() sets black, solid (1), a square cap (16), thickness 1 and 100 percent opacity. Both
// report content.
void TestLines::initDefaults()
{
    LineItem fresh;
    QVERIFY(!fresh.lineColor().isValid());
    QVERIFY(fresh.lineTypeStart().isNull());
    QVERIFY(fresh.hasContent());

    LineItem line;
    line.init(QPointF(5.0, 6.0), QSizeF(50.0, 20.0));
    compareValues(valuesOf(line), LineValues{1, 16, QColor(Qt::black).rgba(), 1.0, 100.0, 1, 1, QString(), QString(), 0.0, 0.0});
    // compareValues() cannot tell a null string from an empty one, so this checks apart that
    // init() leaves the names empty but not null.
    QVERIFY(!line.lineTypeStart().isNull());
    QVERIFY(!line.lineTypeEnd().isNull());
    QCOMPARE(line.pos(), QPointF(5.0, 6.0));
    QCOMPARE(line.size(), QSizeF(50.0, 20.0));
    QVERIFY(line.hasContent());
}

void TestLines::settersAreUndoableAndExact_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("pen, as the stored number") << QByteArray("penStyle") << QVariant(int(Qt::DashLine)) << "Pen Style changed";
    // The step is only a few representable doubles wide, far below what a fuzzy comparison
    // notices. A setter that compared with a tolerance would drop it and push no command.
    QTest::newRow("thickness, a tiny step") << QByteArray("lineHeight") << QVariant(1.0 + 1e-15) << "Line Height changed";
    QTest::newRow("colour") << QByteArray("lineColor") << QVariant(QColor(Qt::red)) << "Line Color changed";
    QTest::newRow("columns") << QByteArray("horizontalCount") << QVariant(3) << "Horizontal Count changed";
    // Counts and gaps are stored without clamping, zero and negatives included; which counts can
    // be drawn is for the view to decide.
    QTest::newRow("rows, zero kept") << QByteArray("verticalCount") << QVariant(0) << "Vertical Count changed";
    QTest::newRow("opacity") << QByteArray("lineOpacity") << QVariant(50.0) << "Line Opacity changed";
    QTest::newRow("start") << QByteArray("lineTypeStart") << QVariant(QStringLiteral("arrow")) << "Line Type Start changed";
    QTest::newRow("end") << QByteArray("lineTypeEnd") << QVariant(QStringLiteral("dot")) << "Line Type End changed";
    QTest::newRow("cap, as the stored number") << QByteArray("capStyle") << QVariant(int(Qt::RoundCap)) << "Cap Style changed";
    QTest::newRow("gap across, negative kept") << QByteArray("horizontalMargin") << QVariant(-2.5)
                                               << "Horizontal Margin changed";
    QTest::newRow("gap down") << QByteArray("verticalMargin") << QVariant(1e-300) << "Vertical Margin changed";
}

void TestLines::settersAreUndoableAndExact()
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);
    QFETCH(QString, text);

    // The thickness of 1.0 passed below is the starting point that the tiny thickness step relies
    // on.
    Fixture fixture(QSizeF(200.0, 100.0), QRectF(0.0, 0.0, 200.0, 100.0));
    LineItem* line = fixture.addLine(QPointF(10.0, 10.0), QSizeF(50.0, 20.0), 1.0);
    const QVariant before = line->property(property.constData());
    fixture.announcements = 0;

    // The value that is already there changes nothing.
    QVERIFY(line->setProperty(property.constData(), before));
    QCOMPARE(fixture.undo()->count(), 0);
    QCOMPARE(fixture.announcements, 0);

    QVERIFY(line->setProperty(property.constData(), value));
    // Exactly one command per change: a setter that pushed two would need two undo steps and fail
    // the checks below.
    QCOMPARE(fixture.undo()->count(), 1);
    QCOMPARE(fixture.undo()->text(0), text);
    QCOMPARE(line->property(property.constData()), value);
    QVERIFY(fixture.announcements > 0);

    fixture.undo()->undo();
    QCOMPARE(line->property(property.constData()), before);
    fixture.undo()->redo();
    QCOMPARE(line->property(property.constData()), value);
}

// NaN is unequal to itself, so setting it twice counts as two changes and pushes two commands. The
// first undo goes from NaN to NaN, and only the second brings back 1.0.
void TestLines::nanThicknessCountsAsAChange()
{
    Fixture fixture(QSizeF(200.0, 100.0), QRectF(0.0, 0.0, 200.0, 100.0));
    LineItem* line = fixture.addLine(QPointF(10.0, 10.0), QSizeF(50.0, 20.0), 1.0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    line->setLineHeight(nan);
    QCOMPARE(fixture.undo()->count(), 1);
    QVERIFY(std::isnan(line->lineHeight()));
    line->setLineHeight(nan);
    QCOMPARE(fixture.undo()->count(), 2);
    fixture.undo()->undo();
    fixture.undo()->undo();
    QCOMPARE(line->lineHeight(), 1.0);
    // A NaN thickness draws nothing rather than a broken outline.
    line->setLineHeight(nan);
    const QImage image = renderLine(line, 4.0, QRectF(10.0, 10.0, 50.0, 20.0));
    QCOMPARE(darkCount(image, image.rect()), 0);
}

// Each value differs from what initFromNode() falls back to, so an attribute that is not written
// or not read shows up as its default. The end name holds & and angle brackets, which have to be
// escaped in XML.
void TestLines::roundTripKeepsEveryValue()
{
    LineItem line;
    line.init(QPointF(3.0, 4.0), QSizeF(70.0, 15.0));
    line.setPenStyle(Qt::DashDotLine);
    line.setCapStyle(Qt::RoundCap);
    line.setLineColor(QColor(12, 34, 56, 78));
    line.setLineHeight(0.1 + 0.2);
    line.setLineOpacity(33.3);
    line.setHorizontalCount(4);
    line.setVerticalCount(-2);
    line.setLineTypeStart(QStringLiteral("arrow_01"));
    line.setLineTypeEnd(QStringLiteral("Pfeil & <Ende>"));
    line.setHorizontalMargin(1.0 / 3.0);
    line.setVerticalMargin(-0.5);

    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("LineItem"));
    document.appendChild(element);
    line.saveToNode(element, Storable::SaveModeDocument);
    for (const char* name : {"lineColor", "penStyle", "capStyle", "lineHeight", "lineOpacity", "horizontalCount",
                             "verticalCount", "lineTypeStart", "lineTypeEnd", "horizontalMargin", "verticalMargin"})
        QVERIFY2(element.hasAttribute(QLatin1String(name)), name);
    // Styles are stored as the number of the Qt enum, here 4 for Qt::DashDotLine, not as a name.
    QCOMPARE(element.attribute(QStringLiteral("penStyle")), QStringLiteral("4"));

    QDomDocument reread;
    // Goes through text and a second parse instead of reading the same element again, so escaping
    // and the formatting of numbers are tested as well.
    QVERIFY(reread.setContent(document.toString()));
    LineItem read;
    read.initFromNode(reread.documentElement(), Storable::SaveModeDocument);
    compareValues(valuesOf(read), valuesOf(line));
    QCOMPARE(read.pos(), line.pos());
    QCOMPARE(read.size(), line.size());
}

// Missing attributes do not take the values of init(): pen 0 instead of 1, cap 0 instead of 16,
// opacity 1 instead of 100. Making the two sets of defaults agree would change how such files are
// read.
void TestLines::readDefaultsDifferFromInit()
{
    QDomDocument document;
    LineItem read;
    read.initFromNode(elementFrom(QStringLiteral("<LineItem pos=\"QPointF(1, 2)\" size=\"QSizeF(30, 20)\"/>"), document),
                      Storable::SaveModeDocument);
    // No pen, a flat cap and one percent opacity: what files without these attributes always meant.
    compareValues(valuesOf(read), LineValues{0, 0, QColor(Qt::black).rgba(), 1.0, 1.0, 1, 1, QString(), QString(), 0.0, 0.0});
    QCOMPARE(read.size(), QSizeF(30.0, 20.0));
    QVERIFY(read.hasContent());
}

// An attribute that is present but unreadable gives zero, not the fallback for a missing one: a
// lineHeight of "thick" gives 0.0, where a missing one gives 1.0. The large capStyle does not fit
// an int, and "1.5" is no integer, so both give 0. "-3" and "2e1" are valid and read as -3 and
// 20.0.
void TestLines::unreadableAttributesReadAsZero()
{
    QDomDocument document;
    LineItem read;
    read.initFromNode(elementFrom(QStringLiteral("<LineItem penStyle=\"two\" capStyle=\"99999999999\" lineColor=\"xyz\" "
                                                 "lineHeight=\"thick\" lineOpacity=\"\" horizontalCount=\"1.5\" "
                                                 "verticalCount=\"-3\" horizontalMargin=\"nan?\" verticalMargin=\"2e1\"/>"),
                                  document),
                      Storable::SaveModeDocument);
    compareValues(valuesOf(read), LineValues{0, 0, 0u, 0.0, 0.0, 0, -3, QString(), QString(), 0.0, 20.0});
}

// Pen and cap numbers this version does not know stay as read and are written back; they draw
// like a solid line with a flat cap.
void TestLines::unknownStylesAreKeptAndDrawnSolidAndFlat()
{
    const auto readLine = [](LineItem* line, const char* pen, const char* cap) {
        QDomDocument document;
        line->initFromNode(elementFrom(QStringLiteral("<LineItem pos=\"QPointF(0, 0)\" size=\"QSizeF(100, 10)\" "
                                                      "lineHeight=\"2\" lineOpacity=\"100\" penStyle=\"%1\" "
                                                      "capStyle=\"%2\"/>")
                                           .arg(QLatin1String(pen), QLatin1String(cap)),
                                       document),
                           Storable::SaveModeDocument);
    };
    LineItem unknown;
    readLine(&unknown, "77", "-1");
    // Two getters share one stored number: penStyle() gives a style that can be drawn,
    // penStyleNumber() the number as read. Saving has to use the number, or 77 would be written as
    // 1.
    QCOMPARE(unknown.penStyle(), Qt::SolidLine);
    QCOMPARE(unknown.capStyle(), Qt::FlatCap);
    QCOMPARE(unknown.penStyleNumber(), 77);
    QCOMPARE(unknown.capStyleNumber(), -1);

    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("LineItem"));
    unknown.saveToNode(element, Storable::SaveModeDocument);
    QCOMPARE(element.attribute(QStringLiteral("penStyle")), QStringLiteral("77"));
    QCOMPARE(element.attribute(QStringLiteral("capStyle")), QStringLiteral("-1"));

    LineItem solid;
    readLine(&solid, "1", "0");
    const QRectF area(-5.0, 0.0, 110.0, 10.0);
    const QImage drawn = renderLine(&unknown, 4.0, area);
    // Two blank images would be equal too, so first make sure that something was drawn.
    QVERIFY(darkCount(drawn, drawn.rect()) > 0);
    QCOMPARE(drawn, renderLine(&solid, 4.0, area));

    // A style chosen afterwards replaces the unknown number, and its undo brings it back.
    Fixture fixture(QSizeF(200.0, 100.0), QRectF(0.0, 0.0, 200.0, 100.0));
    LineItem* line = fixture.addLine(QPointF(10.0, 10.0), QSizeF(50.0, 20.0), 1.0);
    // The unknown number is set with the stack locked, so that the only command is the change to
    // Qt::DashLine. Its undo has to restore the raw 77; a command that kept the value of
    // penStyle() would bring back 1.
    fixture.project->lockUndoStack();
    line->setPenStyleNumber(77);
    fixture.project->unlockUndoStack();
    line->setPenStyle(Qt::DashLine);
    QCOMPARE(line->penStyleNumber(), int(Qt::DashLine));
    fixture.undo()->undo();
    QCOMPARE(line->penStyleNumber(), 77);
}

void TestLines::lineToolGeometry_data()
{
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<double>("rotation");

    // Angles run clockwise, as y points down, and turns to the left are given as positive angles:
    // up to the right is 315, not -45. Swapping the two points gives the same angle, since the
    // line is taken from its left point to its right one.
    QTest::newRow("to the right") << QPointF(10.0, 50.0) << QPointF(110.0, 50.0) << 0.0;
    QTest::newRow("down to the right") << QPointF(10.0, 50.0) << QPointF(110.0, 150.0) << 45.0;
    QTest::newRow("drawn from right to left") << QPointF(110.0, 150.0) << QPointF(10.0, 50.0) << 45.0;
    QTest::newRow("up to the right") << QPointF(0.0, 100.0) << QPointF(100.0, 0.0) << 315.0;
    QTest::newRow("straight down") << QPointF(20.0, 10.0) << QPointF(20.0, 70.0) << 90.0;
}

void TestLines::lineToolGeometry()
{
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(double, rotation);

    // The new line has no parent, so the caller owns it.
    std::unique_ptr<LineItem> line(DocumentManager::lineItemForDrawnLine(from, to));
    QVERIFY(line);
    QVERIFY(!line->parentItem());
    const double length = QLineF(from, to).length();
    QCOMPARE(line->size(), QSizeF(length, 20.0));
    // An absolute tolerance is used because QCOMPARE's relative one shrinks to nothing when the
    // expected value is 0.
    QVERIFY(qAbs(line->rotation() - rotation) < 1e-9);
    QCOMPARE(line->rotationOrigin(), QPointF(0.5, 0.5));
    QCOMPARE(line->lineHeight(), 1.0);

    // The box's left and right middles lie on the drawn points.
    QTransform placement;
    // pos() is where the box's top left corner lies after turning. For the drag from (20, 10) to
    // (20, 70) the box is 60 x 20, turned by 90 degrees: the left middle (0, 10) maps to (-10, 0),
    // so pos() has to be (30, 10) to reach (20, 10).
    placement.translate(line->pos().x(), line->pos().y());
    placement.rotate(line->rotation());
    // With equal x, as for a line straight down, the first point stays the start.
    const QPointF start = from.x() <= to.x() ? from : to;
    const QPointF end = from.x() <= to.x() ? to : from;
    QVERIFY(QLineF(placement.map(QPointF(0.0, 10.0)), start).length() < 1e-9);
    QVERIFY(QLineF(placement.map(QPointF(length, 10.0)), end).length() < 1e-9);
}

void TestLines::viewSpansTheBoxByCapStyle_data()
{
    QTest::addColumn<int>("cap");
    QTest::addColumn<int>("inset");

    // 100 x 10 box at 4 pixels per unit, thickness 2 (8 pixels): caps that extend reach the edges.
    QTest::newRow("square") << int(Qt::SquareCap) << 0;
    QTest::newRow("round") << int(Qt::RoundCap) << 0;
    // The stroke's path runs from x 1 to 99. A square or round cap adds the missing unit at either
    // end, a flat one does not, which leaves 1 unit or 4 pixels.
    QTest::newRow("flat stops half a thickness short") << int(Qt::FlatCap) << 4;
}

void TestLines::viewSpansTheBoxByCapStyle()
{
    QFETCH(int, cap);
    QFETCH(int, inset);

    LineItem line;
    line.init(QPointF(), QSizeF(100.0, 10.0));
    line.setLineHeight(2.0);
    line.setCapStyle(Qt::PenCapStyle(cap));
    const QImage image = renderLine(&line, 4.0, QRectF(-5.0, 0.0, 110.0, 10.0));

    // Row 20 is the middle of the box, y 5. The area starts at -5, so the box covers columns 20 to
    // 419; one pixel of tolerance allows for soft edges.
    const QPair<int, int> extent = darkExtent(image, 20);
    QVERIFY2(qAbs(extent.first - (20 + inset)) <= 1, qPrintable(QString::number(extent.first)));
    QVERIFY2(qAbs(extent.second - (420 - 1 - inset)) <= 1, qPrintable(QString::number(extent.second)));
    // Thickness 2 around the middle (y 5): dark from y 4 to 6, light beyond.
    QVERIFY(isDark(image.pixel(200, 17)) && isDark(image.pixel(200, 22)));
    QVERIFY(!isDark(image.pixel(200, 12)) && !isDark(image.pixel(200, 28)));
    QCOMPARE(darkRuns(image, 20), 1);
}

void TestLines::viewRepeatsAcrossAndDown()
{
    LineItem line;
    line.init(QPointF(), QSizeF(100.0, 40.0));
    line.setLineHeight(2.0);
    line.setCapStyle(Qt::FlatCap);
    line.setHorizontalCount(2);
    line.setHorizontalMargin(10.0);
    line.setVerticalCount(2);
    const QImage image = renderLine(&line, 4.0, QRectF(0.0, 0.0, 100.0, 40.0));

    // Rows at a pitch of 20: y 10 and 30.
    for (int y : {40, 120}) {
        // The length of 43 agrees with (100 - 10) / 2 = 45 for each column, less half a thickness
        // at either flat end. At 4 pixels per unit the ends at x 1 and 98 give first column 4 and
        // last column 391.
        QCOMPARE(darkRuns(image, y), 2);
        // Segments of 43 after a gap of 10 plus half the thickness: x 1..44 and 55..98.
        const QPair<int, int> extent = darkExtent(image, y);
        QVERIFY2(qAbs(extent.first - 4) <= 1 && qAbs(extent.second - 391) <= 1,
                 qPrintable(QStringLiteral("%1 %2").arg(extent.first).arg(extent.second)));
        // Column 200 is x 50, inside the gap from 44 to 55. Columns 172 and 224 are x 43 and 56,
        // one unit inside the segments on either side of it.
        QVERIFY(!isDark(image.pixel(200, y)));
        QVERIFY(isDark(image.pixel(172, y)) && isDark(image.pixel(224, y)));
    }
    // Row 80 is y 20, halfway between the two rows of lines.
    QCOMPARE(darkRuns(image, 80), 0);
}

void TestLines::viewDrawsDotsForTheCustomDash()
{
    LineItem line;
    line.init(QPointF(), QSizeF(100.0, 10.0));
    line.setLineHeight(2.0);
    line.setCapStyle(Qt::RoundCap);
    line.setPenStyle(Qt::CustomDashLine);
    const QImage image = renderLine(&line, 4.0, QRectF(0.0, 0.0, 100.0, 10.0));
    // A dot every 1.6 thicknesses (3.2 units) over about 98 units.
    const int dots = darkRuns(image, 20);
    QVERIFY2(dots >= 28 && dots <= 33, qPrintable(QString::number(dots)));
}

void TestLines::viewPlacesTheStartShape_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("firstDark");

    // 100 x 10 box at 10 pixels per unit, thickness 2, flat caps: a plain segment starts half a
    // thickness in (pixel 10); an arrow starts at the box's edge and the stroke follows it.
    QTest::newRow("plain") << QString() << 10;
    QTest::newRow("arrow") << QStringLiteral("arrow_01.svg") << 0;
    // A name that matches no shape must not suppress the line: it has to start at the same pixel
    // as one without a shape.
    QTest::newRow("unknown id draws plainly") << QStringLiteral("no_such_line.svg") << 10;
}

void TestLines::viewPlacesTheStartShape()
{
    QFETCH(QString, start);
    QFETCH(int, firstDark);

    LineItem line;
    line.init(QPointF(), QSizeF(100.0, 10.0));
    line.setLineHeight(2.0);
    line.setCapStyle(Qt::FlatCap);
    line.setLineTypeStart(start);
    const QImage image = renderLine(&line, 10.0, QRectF(0.0, 0.0, 100.0, 10.0));
    const QPair<int, int> extent = darkExtent(image, 50);
    QVERIFY2(qAbs(extent.first - firstDark) <= 1, qPrintable(QString::number(extent.first)));
    // The shape is taken off the segment's length: it still ends half a thickness short.
    QVERIFY2(qAbs(extent.second - 989) <= 1, qPrintable(QString::number(extent.second)));
    // Shape and stroke join without a gap (the arrow's tip may be antialiased).
    for (int x = extent.first; x <= extent.second; ++x)
        QVERIFY2(qGray(image.pixel(x, 50)) < 200, qPrintable(QString::number(x)));
}

void TestLines::viewDrawsNothingForCountsItCannotDraw_data()
{
    QTest::addColumn<int>("horizontal");
    QTest::addColumn<int>("vertical");
    QTest::addColumn<bool>("drawn");

    QTest::newRow("no columns") << 0 << 1 << false;
    QTest::newRow("negative rows") << 1 << -4 << false;
    QTest::newRow("absurd rows are limited") << 1 << std::numeric_limits<int>::max() << true;
    QTest::newRow("absurd columns are limited") << std::numeric_limits<int>::max() << 1 << true;
}

void TestLines::viewDrawsNothingForCountsItCannotDraw()
{
    QFETCH(int, horizontal);
    QFETCH(int, vertical);
    QFETCH(bool, drawn);

    LineItem line;
    line.init(QPointF(), QSizeF(100.0, 50.0));
    // 0.1 units are 0.2 pixels here, so a stroke may be no more than pale grey; that is why the
    // result is measured with inkCount().
    line.setLineHeight(0.1);
    line.setHorizontalCount(horizontal);
    line.setVerticalCount(vertical);
    // The limit belongs to the drawing only. The model keeps the count as set, even the largest
    // int or a negative one.
    QCOMPARE(line.horizontalCount(), horizontal);
    QCOMPARE(line.verticalCount(), vertical);
    // Limited counts still draw, and in no time.
    const QImage image = renderLine(&line, 2.0, QRectF(0.0, 0.0, 100.0, 50.0));
    QCOMPARE(inkCount(image) > 0, drawn);
}

void TestLines::viewRebuildsAfterAChange()
{
    Fixture fixture(QSizeF(200.0, 100.0), QRectF(0.0, 0.0, 200.0, 100.0));
    LineItem* line = fixture.addLine(QPointF(0.0, 0.0), QSizeF(100.0, 10.0), 2.0);
    GraphicsScene scene(PaintContextEditor);
    // One view is kept for the whole test, so each later render shows whether it followed the
    // model by itself. A fresh view per render, as renderLine() makes, would hide an outline that
    // was not rebuilt.
    QGraphicsItem* view = line->graphicsItem(&scene);
    QVERIFY(view);
    scene.addItem(view);
    // 200 x 100 units on 400 x 200 pixels are 2 pixels per unit, so row 10 is y 5, the middle of
    // the line.
    auto render = [&scene] {
        QImage image(400, 200, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        scene.render(&painter, QRectF(), QRectF(0.0, 0.0, 200.0, 100.0));
        return image;
    };
    QCOMPARE(darkRuns(render(), 10), 1);

    line->setHorizontalCount(2);
    line->setHorizontalMargin(20.0);
    QCOMPARE(darkRuns(render(), 10), 2);

    // The size reaches the view through the tree; the outline follows.
    line->setSize(QSizeF(200.0, 10.0));
    // A box 100 wide ends by column 200, so a dark pixel beyond 390 is possible only with an
    // outline built for the new width.
    QVERIFY(darkExtent(render(), 10).second > 390);

    // White on the white ground cannot be seen, so no dark runs remain. One undo takes back only
    // the colour, and both segments appear again at the new size.
    line->setLineColor(QColor(Qt::white));
    QCOMPARE(darkRuns(render(), 10), 0);
    fixture.undo()->undo();
    QCOMPARE(darkRuns(render(), 10), 2);
}

void TestLines::thumbnailOfAnInvalidSizeIsNull_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::newRow("no width") << QSizeF(0.0, 100.0);
    QTest::newRow("no height") << QSizeF(100.0, 0.0);
    QTest::newRow("negative") << QSizeF(-30.0, 30.0);
    // NaN fails every ordered comparison, so a check for "zero or less" alone would let it
    // through.
    QTest::newRow("not a number") << QSizeF(std::numeric_limits<double>::quiet_NaN(), 30.0);
}

void TestLines::thumbnailOfAnInvalidSizeIsNull()
{
    QFETCH(QSizeF, size);
    Fixture fixture(QSizeF(320.0, 170.0), QRectF(10.0, 10.0, 300.0, 150.0));
    // Has to be registered before the call. Qt Test then swallows the message, and fails the test
    // if it never comes.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^Sheet::createThumbnail\\(\\) invalid aspectSize: QSizeF")));
    QVERIFY(fixture.sheet->createThumbnail(size, PaintContextThumbnail).isNull());
}

void TestLines::thumbnailWithoutCropBoxIsNull()
{
    // Old files without a crop box: nothing to scale from, and no division by it.
    for (const QRectF& crop : {QRectF(), QRectF(10.0, 10.0, 0.0, 150.0), QRectF(10.0, 10.0, 300.0, 0.0)}) {
        Fixture fixture(QSizeF(320.0, 170.0), crop);
        fixture.addLine(QPointF(10.0, 80.0), QSizeF(300.0, 20.0));
        // Covers both ways to a thumbnail, since each scales by the crop box: an empty box, one
        // without width and one without height.
        QVERIFY(fixture.sheet->createThumbnail(300.0).isNull());
        QVERIFY(fixture.sheet->createLayoutThumbnail(QSizeF(100.0, 100.0), crop, Product::Book, false).isNull());
    }
}

void TestLines::thumbnailShowsTheTrimmedPage()
{
    // The pixel positions below hold only at one device pixel per unit; thumbnailAtPixelRatioTwo()
    // covers the doubled case.
    if (DocumentManager::devicePixmapRatio() != 1.0)
        QSKIP("runs at pixel ratio 1");
    Fixture fixture(QSizeF(320.0, 170.0), QRectF(10.0, 10.0, 300.0, 150.0));
    // A line across the page 90 down (80 inside the crop box), 4 thick.
    fixture.addLine(QPointF(10.0, 80.0), QSizeF(300.0, 20.0), 4.0);
    const int commands = fixture.undo()->count();

    for (PaintContextType context : {PaintContextThumbnail, PaintContextThemePackThumbnail}) {
        const QImage image = fixture.sheet->createThumbnail(QSizeF(300.0, 300.0), context);
        // The crop box of 300 x 150 fits into 300 x 300 at scale 1, so the image takes the shape
        // of the page and is not padded to a square.
        QCOMPARE(image.size(), QSize(300, 150));
        QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(image.devicePixelRatio(), 1.0);
        QCOMPARE(image.pixel(150, 40), QColor(Qt::white).rgba());
        QCOMPARE(image.pixel(5, 145), QColor(Qt::white).rgba());
        // The line's middle is at y 90, or 80 within the crop box, so its 4 units fill rows 78 to
        // 81. Rows 75 and 84 lie clear of it.
        QVERIFY(isDark(image.pixel(150, 80)) && isDark(image.pixel(5, 79)));
        QVERIFY(!isDark(image.pixel(150, 84)) && !isDark(image.pixel(150, 75)));
    }

    // A square box of 50 fits the long side: 50 x 25.
    QCOMPARE(fixture.sheet->createThumbnail(50.0).size(), QSize(50, 25));
    // The sheet's views in the private scenes are gone with them.
    QVERIFY(fixture.sheet->createThumbnail(50.0).size() == QSize(50, 25));
    // Making thumbnails must leave the undo stack as it was.
    QCOMPARE(fixture.undo()->count(), commands);
}

void TestLines::thumbnailAtPixelRatioTwo()
{
    if (DocumentManager::devicePixmapRatio() == 1.0) {
        // This also stops an endless chain: the child has the variable set, so if its ratio is
        // still 1 it fails here instead of starting another program.
        QVERIFY2(qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"), "the scale factor gave no pixel ratio 2");
        // Run this case again in a program whose screens have pixel ratio 2.
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Qt reads the factor when the application object is created, so setting it in the running
        // program would come too late.
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        // The case name as argument restricts the child to this one test.
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("thumbnailAtPixelRatioTwo")});
        QVERIFY(child.waitForFinished(60000));
        const QByteArray output = child.readAll();
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
        // An exit code of 0 only says that nothing failed, which is also true of a skipped case.
        // The PASS line shows that the case really ran.
        QVERIFY2(output.contains("PASS   : TestLines::thumbnailAtPixelRatioTwo()"), output.constData());
        return;
    }
    QCOMPARE(DocumentManager::devicePixmapRatio(), 2.0);
    Fixture fixture(QSizeF(320.0, 170.0), QRectF(10.0, 10.0, 300.0, 150.0));
    fixture.addLine(QPointF(10.0, 80.0), QSizeF(300.0, 20.0), 4.0);
    const QImage image = fixture.sheet->createThumbnail(300.0);
    // The requested size is logical: 300 wide at ratio 2 gives 600 pixels. The line's middle moves
    // from row 80 to 160, and row 140 is 10 units above it.
    QCOMPARE(image.size(), QSize(600, 300));
    QCOMPARE(image.devicePixelRatio(), 2.0);
    QVERIFY(isDark(image.pixel(300, 160)));
    QCOMPARE(image.pixel(300, 140), QColor(Qt::white).rgba());

    const QPixmap layout = fixture.sheet->createLayoutThumbnail(QSizeF(150.0, 150.0), QRectF(10.0, 10.0, 300.0, 150.0),
                                                                Product::Book, false);
    // The 2:1 crop area fits into 150 x 150 as 150 x 75 and is then doubled to 300 x 150.
    QCOMPARE(layout.size(), QSize(300, 150));
    QCOMPARE(layout.devicePixelRatio(), 2.0);
}

void TestLines::layoutThumbnailMirrorsAndRestores()
{
    if (DocumentManager::devicePixmapRatio() != 1.0)
        QSKIP("runs at pixel ratio 1");
    Fixture fixture(QSizeF(200.0, 100.0), QRectF(0.0, 0.0, 200.0, 100.0));
    // A short thick line on the left page from x 20 to 60, and a turned one below it.
    LineItem* straight = fixture.addLine(QPointF(20.0, 10.0), QSizeF(40.0, 20.0), 10.0);
    LineItem* turned = fixture.addLine(QPointF(30.0, 60.0), QSizeF(30.0, 10.0), 2.0);
    // Turning a line that belongs to the project would push a command, so the stack is locked for
    // it.
    fixture.project->lockUndoStack();
    turned->setRotation(30.0);
    fixture.project->unlockUndoStack();
    // Positions are read after the turn, as the state that the thumbnail has to leave behind.
    const QPointF straightPos = straight->pos();
    const QPointF turnedPos = turned->pos();
    const int commands = fixture.undo()->count();
    fixture.announcements = 0;

    const QPixmap plain = fixture.sheet->createLayoutThumbnail(QSizeF(100.0, 100.0), QRectF(0.0, 0.0, 100.0, 100.0),
                                                               Product::Book, false);
    const QPixmap mirrored = fixture.sheet->createLayoutThumbnail(QSizeF(100.0, 100.0), QRectF(0.0, 0.0, 100.0, 100.0),
                                                                  Product::Book, true);
    QCOMPARE(mirrored.size(), QSize(100, 100));

    // Mirrored about the sheet's middle, then moved left by half the sheet: x 40 to 80.
    const QImage before = plain.toImage();
    const QImage after = mirrored.toImage();
    // Mirroring about x 100 takes 20..60 to 140..180, and moving left by 100 gives 40..80. So
    // column 25 is dark only before and column 75 only after.
    QVERIFY(isDark(before.pixel(25, 20)) && !isDark(before.pixel(75, 20)));
    QVERIFY(!isDark(after.pixel(25, 20)) && isDark(after.pixel(75, 20)));

    QCOMPARE(straight->pos(), straightPos);
    QCOMPARE(straight->size(), QSizeF(40.0, 20.0));
    QCOMPARE(straight->rotation(), 0.0);
    QCOMPARE(turned->pos(), turnedPos);
    QCOMPARE(turned->rotation(), 30.0);
    QCOMPARE(turned->size(), QSizeF(30.0, 10.0));
    // The mirroring must leave no trace: no command, no announcement, and the same items in the
    // same order in the layer.
    QCOMPARE(fixture.undo()->count(), commands);
    QCOMPARE(fixture.announcements, 0);
    QCOMPARE(fixture.current->items(), (QList<Item*>{straight, turned}));

    // A sheet outside any project is changed and restored directly.
    Sheet loose;
    loose.init(Sheet::DoublePage, QSizeF(200.0, 100.0), QRectF(0.0, 0.0, 200.0, 100.0));
    Layer* layer = loose.currentLayer();
    auto* line = new LineItem();
    line->init(QPointF(20.0, 10.0), QSizeF(40.0, 20.0));
    layer->appendItem(line);
    line->setRotation(-45.0);
    const QPointF linePos = line->pos();
    QVERIFY(!loose.createLayoutThumbnail(QSizeF(50.0, 50.0), QRectF(0.0, 0.0, 100.0, 100.0), Product::Book, true).isNull());
    QCOMPARE(line->pos(), linePos);
    // The angle comes back as it was set, -45, and not as the equivalent 315.
    QCOMPARE(line->rotation(), -45.0);
}

void TestLines::layoutThumbnailClipsTheBleed()
{
    if (DocumentManager::devicePixmapRatio() != 1.0)
        QSKIP("runs at pixel ratio 1");
    Fixture fixture(QSizeF(220.0, 120.0), QRectF(10.0, 10.0, 200.0, 100.0));
    // From the bleed on the left into the page.
    fixture.addLine(QPointF(0.0, 50.0), QSizeF(100.0, 20.0), 6.0);
    const QImage image = fixture.sheet
                             ->createLayoutThumbnail(QSizeF(220.0, 120.0), QRectF(0.0, 0.0, 220.0, 120.0), Product::Book, false)
                             .toImage();
    QCOMPARE(image.size(), QSize(220, 120));
    // Outside the crop box nothing is drawn, not even the white page.
    QCOMPARE(qAlpha(image.pixel(5, 60)), 0);
    QCOMPARE(qAlpha(image.pixel(100, 5)), 0);
    QVERIFY(isDark(image.pixel(15, 60)));
    QCOMPARE(image.pixel(150, 30), QColor(Qt::white).rgba());
}

void TestLines::wiredSheetViewByProduct()
{
    for (const QString& type : {QStringLiteral("wired"), QStringLiteral("booklet")}) {
        // Declared before the fixture so that it is destroyed after it; the project holds only a
        // plain pointer to the product.
        const std::unique_ptr<Product> product = productOfType(type);
        Fixture fixture(QSizeF(426.0, 216.0), QRectF(13.0, 8.0, 400.0, 200.0), new WiredDoublePageSheet(), product.get());
        GraphicsScene scene(PaintContextGrid);
        // The sheet is a WiredDoublePageSheet in both rounds, so the product's type alone decides
        // which view class is made.
        SheetGraphics* view = fixture.sheet->sheetGraphics(&scene);
        QVERIFY(view);
        scene.addItem(view);
        auto* wired = qobject_cast<WiredDoublePageSheetGraphics*>(view);
        QCOMPARE(wired != nullptr, type == QLatin1String("wired"));
        // Both casts are checked in both rounds, which also shows that neither view passes for the
        // other class.
        QCOMPARE(qobject_cast<BookletDoublePageSheetGraphics*>(view) != nullptr, type == QLatin1String("booklet"));
        if (wired) {
            QVERIFY(wired->isHookVisible());
            wired->setHookInvisible();
            QVERIFY(!wired->isHookVisible());
        }
        // The thumbnail bounds equal the crop box for both views, without the margin of 13 and 8
        // units around it.
        QCOMPARE(view->boundingRectThumbnail(), QRectF(13.0, 8.0, 400.0, 200.0));
        // Rendering a layout thumbnail of either product keeps working with a wired view.
        QVERIFY(!fixture.sheet->createLayoutThumbnail(QSizeF(40.0, 20.0), QRectF(13.0, 8.0, 400.0, 200.0), Product::Book,
                                                      true)
                     .isNull());
    }
}

void TestLines::deviceScaleByContext_data()
{
    QTest::addColumn<int>("context");
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("withOrbit");

    // Render scenes use what the renderer wrote (2.5 here); the grid uses the view's own scale (0.5);
    // the editor uses its orbit's scale (3.0).
    QTest::newRow("editor without orbit") << int(PaintContextEditor) << 1.0 << false;
    QTest::newRow("editor with orbit") << int(PaintContextEditor) << 3.0 << true;
    // Printing has a fixed scale of about 11.81 and ignores both what was written and the view's
    // own scale.
    QTest::newRow("print") << int(PaintContextPrintPdf) << 300.0 / 25.4 << false;
    QTest::newRow("preview") << int(PaintContextPreviewPdf) << 2.5 << false;
    QTest::newRow("thumbnail") << int(PaintContextThumbnail) << 2.5 << false;
    QTest::newRow("unused five") << 5 << 2.5 << false;
    QTest::newRow("layout grid") << int(PaintContextGrid) << 0.5 << false;
    QTest::newRow("theme pack thumbnail") << int(PaintContextThemePackThumbnail) << 2.5 << false;
    QTest::newRow("unknown") << 7 << 1.0 << false;
}

void TestLines::deviceScaleByContext()
{
    QFETCH(int, context);
    QFETCH(double, scale);
    QFETCH(bool, withOrbit);

    Fixture fixture(QSizeF(320.0, 170.0), QRectF(10.0, 10.0, 300.0, 150.0));
    // The context comes in as an int and is cast, so that the numbers 5 and 7 can be tested
    // without an enum name.
    GraphicsScene scene{PaintContextType(context)};
    SheetGraphics* view = fixture.sheet->sheetGraphics(&scene);
    QVERIFY(view);
    if (withOrbit) {
        // The orbit takes up the sheet's view by itself, as the check of orbit() shows, so only
        // the orbit is added to the scene.
        auto* orbit = new SheetOrbit(fixture.sheet, &scene);
        scene.addItem(orbit);
        orbit->setScale(3.0);
        QCOMPARE(view->orbit(), orbit);
    } else {
        scene.addItem(view);
    }
    // The written scale, the view's own and the orbit's are 2.5, 0.5 and 3.0. As they all differ,
    // the result tells which one deviceScale() used.
    view->setDeviceScale(2.5);
    view->setScale(0.5);
    if (context == 7)
        QTest::ignoreMessage(QtDebugMsg, "missing device scale mapping for context type 7");
    QVERIFY(qAbs(view->deviceScale() - scale) < 1e-12);
}

int main(int argc, char** argv)
{
    // Pixmaps and graphics scenes need an application object, so it comes before the test object.
    // The exit code is the number of failures, which the parent process in
    // thumbnailAtPixelRatioTwo() checks for 0.
    QApplication application(argc, argv);
    TestLines test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_lines.moc"
