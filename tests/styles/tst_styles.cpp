/*
 * Runs Qt Test cases over the item styles: their defaults, XML form, undo steps, fall-back to a
 * project's design style and what they paint. Each test builds its own small project or a bare
 * style, changes it through setters or parsed XML, and compares getters, undo counts, pixels or
 * recorded drawing calls. Painting is checked in two ways: views with a plain red content are
 * rendered into an image whose pixels are sampled, and a recording paint device notes the
 * rectangles of pixmaps and images. A data function supplies the rows for the test of the same
 * name, so an expected value usually stands there and the steps stand in the test body. Undo
 * counts are taken after the setup, because items are added with the undo stack locked and later
 * setters are measured against that starting point.
 */
#include "model/styles/BackgroundColorItemStyle.h"
#include "model/page/BackgroundImageItem.h"
#include "model/styles/BorderImageItemStyle.h"
#include "model/calendar/CalendarItem.h"
#include "model/styles/DefaultImageItemStyle.h"
#include "model/styles/DefaultItemStyle.h"
#include "model/styles/DefaultTextItemStyle.h"
#include "model/page/EmbossingTextItem.h"
#include "model/ImageEffects/BlurEffect.h"
#include "model/ImageEffects/SepiaEffect.h"
#include "model/page/ImageItem.h"
#include "model/page/InputValidatingTextItem.h"
#include "model/styles/ItemStyleFactory.h"
#include "model/page/Layer.h"
#include "model/project/Project.h"
#include "model/project/ProjectDesignStyle.h"
#include "model/page/Sheet.h"
#include "model/styles/SpineBackgroundColorStyle.h"
#include "model/page/SpineTextItem.h"
#include "model/styles/SpineTextItemStyle.h"
#include "model/page/StickerItem.h"
#include "model/page/TextItem.h"
#include "text/ResourceFactory.h"
#include "text/StretchImageDefinition.h"
#include "text/TextHelper.h"
#include "view/items/ImageItemGraphics.h"
#include "view/items/PaintContext.h"
#include "view/scene/GraphicsScene.h"

#include <QApplication>
#include <QDomDocument>
#include <QPaintEngine>
#include <QPainter>
#include <QThread>
#include <QTest>
#include <QUndoStack>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// A project with one sheet and one layer, observed and with its undo stack, as the editor has it.
struct Fixture {
    // The other two members stay null until the constructor fills them, which happens before a
    // test can use the fixture.
    std::unique_ptr<Project> project = std::make_unique<Project>();
    Sheet* sheet = nullptr;
    Layer* layer = nullptr;

    Fixture()
    {
        sheet = new Sheet();
        // The size has to be set before the layer is initialised, because the layer takes its own
        // size from the sheet two lines below. The layer therefore measures 200 x 100 as well.
        sheet->setSize(QSizeF(200.0, 100.0));
        layer = new Layer();
        layer->init(Layer::CurrentLayer, sheet->size());
        sheet->appendLayer(layer);
        sheet->setProject(project.get());
        // Called last, when the sheet already has its layer and knows its project.
        project->setupCustomObservations();
    }

    // The tests compare count() before and after a call. After an undo count() still includes the
    // undone step until a new one is pushed, so some tests look at index() instead.
    QUndoStack* undo() const { return project->undoStack(); }

    // Makes an item of the given class at (10, 10), by default 40 x 30 units, and puts it in the
    // layer. The item is initialised before it is appended, and the stack is locked around the
    // append so that a test's undo count starts from the finished item and not from its creation.
    // The pointer stays valid as long as the item is in the layer.
    template <class T> T* add(const QSizeF& size = QSizeF(40.0, 30.0))
    {
        T* item = new T();
        item->init(QPointF(10.0, 10.0), size);
        project->lockUndoStack();
        layer->appendItem(item);
        project->unlockUndoStack();
        return item;
    }

    // Replaces the item's style without an undo step; the item owns it.
    void setStyle(Item* item, ItemStyle* style)
    {
        project->lockUndoStack();
        // The style has to be initialised by the caller first, as this function passes it on
        // unchanged.
        item->setItemStyle(style);
        project->unlockUndoStack();
    }

    // A design style with a shadow and a border of its own.
    ProjectDesignStyle* addDesignStyle()
    {
        auto* design = new ProjectDesignStyle();
        design->init();
        // The style joins the project before its values are set, so the lock on the project's
        // stack covers the setters that follow.
        project->setDesignStyle(design);
        project->lockUndoStack();
        // These values differ from what a fresh item style holds (no shadow, black, offset 0,
        // width 1, no pen). A getter's result therefore tells whether it came from the design or
        // from the item's own style.
        design->setHasShadow(true);
        design->setShadowColor(Qt::darkRed);
        design->setShadowOffsetX(2.5);
        design->setBorderWidth(4.0);
        design->setBorderLineType(Qt::DashLine);
        project->unlockUndoStack();
        return design;
    }
};

// A view whose content is a red box over the whole item and which notes the clip it was given.
template <class Base> class ContentView : public Base
{
public:
    using Base::Base;

    // Stands in for the real content, so no picture data is needed. The clip is read before the
    // fill and in the painter's logical coordinates, that is in item units and not in device
    // pixels. Each call overwrites the clip noted by the previous one, while the counter keeps
    // adding up.
    void paintContent(const PaintContext& context) override
    {
        ++contentCalls;
        clipped = context.painter->hasClipping();
        clip = context.painter->clipBoundingRect();
        context.painter->fillRect(this->boundingRect(), Qt::red);
    }
    // Paints nothing and just counts. The overridden method is const, which is why the counter is
    // mutable.
    void paintWarning(const PaintContext& context) const override { ++warningCalls; }

    int contentCalls = 0;
    mutable int warningCalls = 0;
    bool clipped = false;
    QRectF clip;
};
using BoxView = ContentView<ItemGraphics>;
using ImageView = ContentView<ImageItemGraphics>;

// With four pixels per unit the default 40 x 30 item becomes a 160 x 120 image, and a border 2
// units wide covers 8 pixels, enough to sample its inside without touching an antialiased edge.
constexpr double kScale = 4.0;

// The item's view painted alone at kScale device pixels per unit.
QImage paintedImage(ItemGraphics* view, const QSizeF& size)
{
    // Rounding up keeps the last partly covered pixel: a width of 10.1 units gives 40.4 and so 41
    // pixels.
    QImage image(QSize(int(std::ceil(size.width() * kScale)), int(std::ceil(size.height() * kScale))),
                 QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels. Clearing them makes alpha 0 mean that nothing was
    // painted there.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.scale(kScale, kScale);
    view->paint(&painter, nullptr, nullptr);
    // Painting has to end before the image is handed out, as the painter still refers to it.
    painter.end();
    return image;
}

// Takes a point in item units and reads the device pixel that contains it. The product is cut off,
// not rounded: (1.0, 15.0) reads pixel (4, 60), and (9.9, 29.9) reads (39, 119). The point has to
// lie inside the image.
QColor pixelAt(const QImage& image, const QPointF& point)
{
    return image.pixelColor(int(point.x() * kScale), int(point.y() * kScale));
}

// Looks at alpha alone, so it is meant for images that were filled with transparent first. One
// pixel that is not fully transparent ends the search, and an image without pixels counts as
// empty.
bool isEmptyImage(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
        }
    }
    return true;
}

// Notes where pixmaps and images are drawn, in the painter's own coordinates.
class RecordingEngine : public QPaintEngine
{
public:
    // Claiming all features keeps QPainter from emulating anything. It then passes rectangles
    // untransformed and leaves the scaling to the engine, so a painter scaled by 2 still reports a
    // 40 x 30 item as 40 x 30.
    RecordingEngine()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {
    }
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    // State changes such as transform, clip and opacity are dropped, so the recorded rectangles
    // show what was asked for and not what a clip would leave of it.
    void updateState(const QPaintEngineState&) override { }
    void drawPixmap(const QRectF& rect, const QPixmap&, const QRectF&) override { pixmapRects.append(rect); }
    // Overridden separately because the base class turns an image into a pixmap and calls
    // drawPixmap. Without this the two lists could not tell the cached path from the image path.
    void drawImage(const QRectF& rect, const QImage&, const QRectF&, Qt::ImageConversionFlags) override
    {
        imageRects.append(rect);
    }
    // Paths and polygons, such as fills and outlines, are accepted and ignored, so they do not
    // disturb the counts of pixmaps and images.
    void drawPath(const QPainterPath&) override { }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override { }
    Type type() const override { return QPaintEngine::User; }

    QList<QRectF> pixmapRects;
    QList<QRectF> imageRects;
};

// A paint device without pixels: a QPainter opened on it sends its drawing to the recording
// engine. The device has to outlive the painter, so the tests declare it first, and they end the
// painter before they read the lists.
class RecordingDevice : public QPaintDevice
{
public:
    // paintEngine() is const but returns a pointer through which the painter changes the engine,
    // hence the mutable member.
    QPaintEngine* paintEngine() const override { return &mEngine; }
    RecordingEngine& engine() { return mEngine; }

protected:
    // Answers what QPainter asks when it begins. The area of 2000 x 2000 dots is ample for the
    // tests, which paint a 40 x 30 item at scale 2, that is 80 x 60 dots. A metric not listed
    // gives 0.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 2000;
        case PdmWidthMM:
        case PdmHeightMM:
            return 500;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return std::numeric_limits<int>::max();
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // Qt divides this metric by the same scale factor, so the device pixel ratio comes out
            // as 1.0 and coordinates are not scaled a second time.
            return int(QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }

private:
    mutable RecordingEngine mEngine;
};

// The document is returned as a whole. A caller that uses parsed(xml).documentElement() in one
// expression has the temporary document alive until the call it is passed to has returned.
QDomDocument parsed(const QString& xml)
{
    QDomDocument document;
    document.setContent(xml);
    return document;
}

// The style's element as the project writes it.
QDomDocument saved(const ItemStyle& style)
{
    QDomDocument document;
    // The root element is named after the style's class, so a test can check the class through the
    // tag name. Attributes and child elements are left to saveToNode.
    QDomElement element = document.createElement(style.className());
    document.appendChild(element);
    style.saveToNode(element, Storable::SaveModeDocument);
    return document;
}

// Writes the style to XML and reads that into a new T, so a test can compare getters before and
// after. The copy belongs to no item or project: its getters have no design style to fall back on
// and show what was stored. T is chosen by the caller and is not checked against the class of the
// style passed in.
template <class T> std::unique_ptr<T> readBack(const ItemStyle& style)
{
    auto copy = std::make_unique<T>();
    copy->initFromNode(saved(style).documentElement(), Storable::SaveModeDocument);
    return copy;
}

// Reads a style from hand-written XML without calling init() first. What a getter returns for a
// missing attribute is thus the reader's default, which can differ from that of a fresh style: a
// missing fill colour reads as white, while init() leaves it transparent.
template <class T> std::unique_ptr<T> readFrom(const QString& xml)
{
    auto style = std::make_unique<T>();
    style->initFromNode(parsed(xml).documentElement(), Storable::SaveModeDocument);
    return style;
}

// Lists the tags of the direct child elements in document order. Text, comments and deeper levels
// are left out, so the result also checks the order in which children were written.
QStringList childTags(const QDomElement& element)
{
    QStringList tags;
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        tags.append(child.tagName());
    return tags;
}

// The flags that a style without a stored mask is expected to have set. There are 14 entries, as
// many as there are set bits in 0x3F19C0E, the mask expected for that case.
const quint64 kStyleFlags[] = {OverrideFontFamily,       OverrideFontSize,         OverrideFontColor,
                               OverrideBorderLineType,   OverrideBorderWidth,      OverrideBorderColor,
                               OverrideHasRoundCorners,  OverrideRoundCornerValue, OverrideHasShadow,
                               OverrideShadowColor,      OverrideShadowOffsetX,    OverrideShadowOffsetY,
                               OverrideShadowBlurRadius, OverrideShadowOpacity};
// Flags of the sheet background that share the same 64-bit mask. They lie outside the default
// mask, so they are checked separately and have to survive reading and writing.
const quint64 kSheetFlags[] = {OverrideBackgroundColorFullPage, OverrideBackgroundColorLeftPage,
                               OverrideBackgroundColorRightPage};

} // namespace

// Qt Test calls the private slots in the order of their declaration and runs a slot once for each
// row of its _data partner. The class has no members, so tests pass nothing to each other and can
// be run singly or reordered. Because the class is defined in a source file, its moc output is
// included at the end.
class TestStyles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Base: mask, design-style fall-back, setters, XML, outline.
    void maskFromFile_data();
    void maskFromFile();
    void combinedFlagsNeedEveryBit();
    void imageBoxFollowsDesignStyle_data();
    void imageBoxFollowsDesignStyle();
    void ownValueSetterIsOneUndoStep();
    void floatingSettersCompareExactly_data();
    void floatingSettersCompareExactly();
    void shadowAttributes_data();
    void shadowAttributes();
    void storedValuesAreWrittenNotDesignValues();
    void childElementsAndMissingShape();
    void replacedShapeComesBackOnUndo();
    void applyWithProjectDesignStyle_data();
    void applyWithProjectDesignStyle();

    // Box and image styles.
    void boxAttributes_data();
    void boxAttributes();
    void freshBoxKeepsTransparentFill();
    void borderInsideOutlineAndContentClip_data();
    void borderInsideOutlineAndContentClip();
    void fillAndContentOpacity_data();
    void fillAndContentOpacity();
    void stencilMasksTheFill();
    void nextItemPaintsAtFullOpacity();
    void nothingPaintedWithoutPermission_data();
    void nothingPaintedWithoutPermission();
    void imageStyleEffectsAfterShape();
    void imageStyleEffectsSetter();
    void styleReadOnWorkerKeepsItsEffects();

    // Text style.
    void freshTextStyleElement();
    void textAttributesWhenMissing_data();
    void textAttributesWhenMissing();
    void textEquality_data();
    void textEquality();
    void textSettersAreUndoable();
    void alignedBlockFormatAndMargins();
    void textBackgroundPicture_data();
    void textBackgroundPicture();

    // Background colour and border styles.
    void backgroundAlpha_data();
    void backgroundAlpha();
    void borderIdForms_data();
    void borderIdForms();
    void borderFrameGeometry_data();
    void borderFrameGeometry();
    void photoClippedToFrameWindow();
    void emptyBoxClipAndUnknownBorder();

    // Factory and spine styles.
    void defaultStyleForKind_data();
    void defaultStyleForKind();
    void chooserEntries();
    void styleForName_data();
    void styleForName();
    void spineTextRoundTrip();
    void spineBackground();
};

void TestStyles::maskFromFile_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<quint64>("mask");

    // A file without the attribute gets the 14 style flags, so that its stored values count and no
    // design style replaces them. This differs from a stored 0, which clears them.
    QTest::newRow("missing: every style flag") << "<DefaultItemStyle/>" << quint64(0x3F19C0E);
    QTest::newRow("0: everything follows the design") << "<DefaultItemStyle useOwnProperty=\"0\"/>" << quint64(0);
    // Text that is not a number gives 0, the same as a stored 0, and not the default for a missing
    // attribute.
    QTest::newRow("not a number") << "<DefaultItemStyle useOwnProperty=\"abc\"/>" << quint64(0);
    // 7696581394432 is 7 x 2^40, that is the bits 40 to 42. A mask read as 32 bits would lose
    // them.
    QTest::newRow("sheet bits survive") << "<DefaultItemStyle useOwnProperty=\"7696581394432\"/>"
                                        << quint64(0x70000000000);
    // 2^64 - 1 is the largest value that fits and sets every bit, known or not. The next row is
    // one more, which no longer fits and reads as 0.
    QTest::newRow("full 64 bits") << "<DefaultItemStyle useOwnProperty=\"18446744073709551615\"/>"
                                  << std::numeric_limits<quint64>::max();
    QTest::newRow("beyond 64 bits") << "<DefaultItemStyle useOwnProperty=\"18446744073709551616\"/>" << quint64(0);
}

void TestStyles::maskFromFile()
{
    QFETCH(QString, xml);
    QFETCH(quint64, mask);

    const auto style = readFrom<DefaultItemStyle>(xml);
    QCOMPARE(quint64(style->useOwnProperty()), mask);
    // The flags are tested one at a time, so a failure is not hidden behind another flag that
    // happens to be set.
    for (quint64 flag : kStyleFlags)
        QCOMPARE(style->getUseOwn(UseOwnPropertyEnum(flag)), (mask & flag) != 0);
    for (quint64 flag : kSheetFlags)
        QCOMPARE(style->getUseOwn(UseOwnPropertyEnum(flag)), (mask & flag) != 0);
    // The mask has to come back unchanged after writing and reading, including bits that belong to
    // no flag listed above.
    QCOMPARE(quint64(readBack<DefaultItemStyle>(*style)->useOwnProperty()), mask);
}

// A query for several flags is true only when each of them is set, not when one is. The steps set
// one flag, then the other, then clear the first, and check that clearing leaves the second alone.
void TestStyles::combinedFlagsNeedEveryBit()
{
    DefaultItemStyle style;
    style.init();
    const UseOwnPropertyEnum both = OverrideShadowColor | OverrideShadowOpacity;
    // A style fresh from init() has neither flag, in contrast to one read from a file without a
    // mask.
    QVERIFY(!style.getUseOwn(both));
    style.setUseOwn(OverrideShadowColor, true);
    QVERIFY(!style.getUseOwn(both));
    QVERIFY(style.getUseOwn(OverrideShadowColor));
    style.setUseOwn(OverrideShadowOpacity, true);
    QVERIFY(style.getUseOwn(both));
    style.setUseOwn(OverrideShadowColor, false);
    QCOMPARE(style.useOwnProperty(), OverrideShadowOpacity);
    style.resetUseOwn();
    QCOMPARE(style.useOwnProperty(), UseOwnNothing);
}

void TestStyles::imageBoxFollowsDesignStyle_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("inProject");
    QTest::addColumn<bool>("follows");

    // The design style is reached only by an image box that belongs to a project. The other rows
    // have an empty own mask too, yet they keep their own values because of where the item is or
    // what kind it is.
    QTest::newRow("image box in a project") << "ImageItem" << true << true;
    QTest::newRow("image box outside a project") << "ImageItem" << false << false;
    QTest::newRow("sticker") << "StickerItem" << true << false;
    QTest::newRow("background image") << "BackgroundImageItem" << true << false;
}

// Gives different kinds of item the same style class and checks which of them take their values
// from the design style. The kind and the project are therefore the only differences between the
// rows.
void TestStyles::imageBoxFollowsDesignStyle()
{
    QFETCH(QString, kind);
    QFETCH(bool, inProject);
    QFETCH(bool, follows);

    Fixture fixture;
    fixture.addDesignStyle();
    // The unique_ptr owns the item until it is in the layer. In the row without a project it keeps
    // it to the end.
    std::unique_ptr<Storable> made(Storable::construct(kind));
    // The style is set through ImageItem, so a kind that is not an ImageItem stops the test here
    // and not later on a null pointer.
    auto* item = dynamic_cast<ImageItem*>(made.get());
    QVERIFY(item);
    item->init(QPointF(), QSizeF(20.0, 20.0));
    auto* style = new DefaultImageItemStyle();
    style->init();
    // Replaces whatever style the item was created with. The style has no own flags after init(),
    // which is what allows the fall-back.
    item->setItemStyle(style);
    if (inProject) {
        fixture.project->lockUndoStack();
        fixture.layer->appendItem(item);
        fixture.project->unlockUndoStack();
        // The layer holds the item now. Without the release it would also be deleted through this
        // pointer at the end of the test.
        made.release();
    }

    // For the first row the getters give the design's shadow, dark red, 2.5, 4.0 and the dashed
    // line. For the others they give the style's own defaults, and hasBorder() follows the line
    // type.
    QCOMPARE(style->hasShadow(), follows);
    QCOMPARE(style->shadowColor(), follows ? QColor(Qt::darkRed) : QColor(Qt::black));
    QCOMPARE(style->shadowOffsetX(), follows ? 2.5 : 0.0);
    QCOMPARE(style->borderWidth(), follows ? 4.0 : 1.0);
    QCOMPARE(style->borderLineType(), follows ? int(Qt::DashLine) : int(Qt::NoPen));
    QCOMPARE(style->hasBorder(), follows);
    // Own flags always win.
    style->setUseOwn(OverrideHasShadow | OverrideBorderWidth, true);
    QVERIFY(!style->hasShadow());
    QCOMPARE(style->borderWidth(), 1.0);
    // What is written is the style's own, never the design's.
    const auto copy = readBack<DefaultImageItemStyle>(*style);
    // The copy stands outside a project, so these are the written values. A design value that
    // leaked into the file would show as an offset of 2.5.
    QVERIFY(!copy->hasShadow());
    QCOMPARE(copy->shadowOffsetX(), 0.0);
}

// The _useOwn setters change a value and its own flag together. The test checks that this makes a
// single undo step and that undoing it restores both.
void TestStyles::ownValueSetterIsOneUndoStep()
{
    Fixture fixture;
    fixture.addDesignStyle();
    auto* image = fixture.add<ImageItem>();
    ItemStyle* style = image->itemStyle();
    QVERIFY(style);
    QCOMPARE(style->useOwnProperty(), UseOwnNothing);
    QVERIFY(style->hasShadow());

    // Taken after the design style and the item are in place, so steps recorded during the setup
    // do not matter.
    const int before = fixture.undo()->count();
    // The own value is already false, so just the flag changes here. That still has to be
    // recorded, because the visible result changes from the design's shadow to none.
    style->setHasShadow_useOwn(false);
    QCOMPARE(fixture.undo()->count(), before + 1);
    QCOMPARE(fixture.undo()->undoText(), QStringLiteral("has Shadow changed"));
    QVERIFY(!style->hasShadow());
    QVERIFY(style->getUseOwn(OverrideHasShadow));

    // With the flag gone the getter follows the design again, and the shadow is back although the
    // stored value was false before and after.
    fixture.undo()->undo();
    QCOMPARE(style->useOwnProperty(), UseOwnNothing);
    QVERIFY(style->hasShadow());
    fixture.undo()->redo();
    QVERIFY(!style->hasShadow());

    // An own value that changes too: still one step, and both come back.
    auto* box = qobject_cast<DefaultItemStyle*>(style);
    box->setBorderColor_useOwn(Qt::green);
    QCOMPARE(fixture.undo()->count(), before + 2);
    QCOMPARE(box->borderColor(), QColor(Qt::green));
    // One undo takes back both the flag and the green. Had the setter recorded two steps, one of
    // them would still be in force.
    fixture.undo()->undo();
    QVERIFY(!box->getUseOwn(OverrideBorderColor));
    QCOMPARE(box->borderColor(), QColor(Qt::black));
}

void TestStyles::floatingSettersCompareExactly_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QString>("undoText");

    // The undo texts are compared letter by letter, so the differing spelling and capitals in
    // these rows are what the setters have to produce.
    QTest::newRow("shadow offset x") << QByteArray("shadowOffsetX") << "shadowXOffset changed";
    QTest::newRow("shadow offset y") << QByteArray("shadowOffsetY") << "shadowYOffset changed";
    QTest::newRow("blur radius") << QByteArray("shadowBlurRadius") << "shadowBlurRadius changed";
    QTest::newRow("shadow opacity") << QByteArray("shadowOpacity") << "Shadow opacity changed";
    QTest::newRow("border width") << QByteArray("borderWidth") << "Border width changed";
    QTest::newRow("content opacity") << QByteArray("opacity") << "Opacity changed";
    QTest::newRow("fill opacity") << QByteArray("backgroundOpacity") << "background Opacity changed";
}

// Sets each property through Qt's property system, so one body serves the seven setters. It passes
// the stored value, then the nearest different double, then NaN, and counts the undo steps.
void TestStyles::floatingSettersCompareExactly()
{
    QFETCH(QByteArray, property);
    QFETCH(QString, undoText);

    Fixture fixture;
    auto* image = fixture.add<ImageItem>();
    ItemStyle* style = image->itemStyle();
    const double stored = style->property(property.constData()).toDouble();
    const int before = fixture.undo()->count();
    // Setting the value already held has to record nothing.
    style->setProperty(property.constData(), stored);
    QCOMPARE(fixture.undo()->count(), before);

    // The next double towards 100; for a stored 1.0 that is about 1.0000000000000002. A setter
    // that used a fuzzy comparison would take the two as equal and drop the change. QCOMPARE is
    // itself fuzzy on doubles, so the undo count is what shows that the change was taken.
    const double nearby = std::nextafter(stored, 100.0);
    style->setProperty(property.constData(), nearby);
    QCOMPARE(fixture.undo()->count(), before + 1);
    QCOMPARE(fixture.undo()->undoText(), undoText);
    QCOMPARE(style->property(property.constData()).toDouble(), nearby);
    fixture.undo()->undo();
    QCOMPARE(style->property(property.constData()).toDouble(), stored);

    // A NaN is never equal, not even to itself.
    style->setProperty(property.constData(), std::numeric_limits<double>::quiet_NaN());
    // After the undo the stack still counts before + 1. The first NaN replaces the undone step and
    // the second one adds another, which gives before + 2. With a plain comparison NaN differs
    // from itself, so the second call is a change too.
    style->setProperty(property.constData(), std::numeric_limits<double>::quiet_NaN());
    QCOMPARE(fixture.undo()->count(), before + 2);
}

void TestStyles::shadowAttributes_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<bool>("hasShadow");
    QTest::addColumn<double>("offsetX");
    QTest::addColumn<double>("offsetY");
    QTest::addColumn<double>("blur");
    QTest::addColumn<double>("opacity");

    // The defaults for missing attributes: no shadow, offsets 0, blur radius 7 and opacity 1.
    QTest::newRow("nothing") << "" << false << 0.0 << 0.0 << 7.0 << 1.0;
    // The value 300 becomes 300 / 300 / 25.4, about 0.039. When the legacy names are present the
    // blur radius is not read, so the 3 is ignored and the default 7 stays.
    QTest::newRow("legacy pixels, blur ignored") << "shadowXOffset=\"300\" shadowYOffset=\"0\" shadowBlurRadius=\"3\""
                                                 << false << 300.0 / 300.0 / 25.4 << 0.0 << 7.0 << 1.0;
    // One legacy attribute is enough to switch the reader to the legacy names. Both current
    // offsets are then ignored: x is 600 / 300 / 25.4, about 0.079, and y is 0 and not 6.
    QTest::newRow("legacy wins over current names") << "shadowXOffset=\"600\" shadowOffsetX=\"5\" shadowOffsetY=\"6\""
                                                    << false << 600.0 / 300.0 / 25.4 << 0.0 << 7.0 << 1.0;
    QTest::newRow("current form")
        << "hasShadow=\"1\" shadowOffsetX=\"1.5\" shadowOffsetY=\"-2\" shadowBlurRadius=\"3\" shadowOpacity=\"0.25\""
        << true << 1.5 << -2.0 << 3.0 << 0.25;
    QTest::newRow("hasShadow true") << "hasShadow=\"true\"" << true << 0.0 << 0.0 << 7.0 << 1.0;
    QTest::newRow("hasShadow false text") << "hasShadow=\"false\"" << false << 0.0 << 0.0 << 7.0 << 1.0;
    QTest::newRow("hasShadow 0") << "hasShadow=\"0\"" << false << 0.0 << 0.0 << 7.0 << 1.0;
    QTest::newRow("malformed numbers read 0")
        << "shadowOffsetX=\"x\" shadowBlurRadius=\"\" shadowOpacity=\"nan\"" << false << 0.0 << 0.0 << 0.0 << 0.0;
}

// Reads the attributes into the base style, compares the getters, then writes the style and reads
// it again. A legacy offset thus has to survive in converted form and must not be converted a
// second time.
void TestStyles::shadowAttributes()
{
    QFETCH(QString, attributes);
    QFETCH(bool, hasShadow);
    QFETCH(double, offsetX);
    QFETCH(double, offsetY);
    QFETCH(double, blur);
    QFETCH(double, opacity);

    const auto style = readFrom<ItemStyle>(QStringLiteral("<ItemStyle %1/>").arg(attributes));
    QCOMPARE(style->hasShadow(), hasShadow);
    QCOMPARE(style->shadowOffsetX(), offsetX);
    QCOMPARE(style->shadowOffsetY(), offsetY);
    QCOMPARE(style->shadowBlurRadius(), blur);
    QCOMPARE(style->shadowOpacity(), opacity);

    // Written in the current form only, and read back the same.
    const QDomElement element = saved(*style).documentElement();
    QVERIFY(!element.hasAttribute(QStringLiteral("shadowXOffset")));
    // If the converted 0.039 were written under the legacy name, reading it would divide it again
    // and the comparison below would fail.
    const auto copy = readBack<ItemStyle>(*style);
    QCOMPARE(copy->shadowOffsetX(), offsetX);
    QCOMPARE(copy->shadowBlurRadius(), blur);
}

// Gives each stored shadow value something other than its default, so a value that is not written
// shows up as the default after reading.
void TestStyles::storedValuesAreWrittenNotDesignValues()
{
    ItemStyle style;
    style.init();
    style.setHasShadow(true);
    // The alpha of 40 has to come back too, so a colour written without alpha would fail.
    style.setShadowColor(QColor(10, 20, 30, 40));
    style.setOriginalShadowColor(Qt::blue);
    // Neither 0.1 nor 1/3 has an exact binary form. The written text needs enough digits for the
    // value to match on reading; an ordinary six-digit conversion of 1/3 would not do.
    style.setShadowOffsetX(0.1);
    style.setShadowOffsetY(1.0 / 3.0);
    style.setShadowBlurRadius(2.0);
    style.setShadowOpacity(0.5);
    // Combines a style flag with one of the high sheet flags, so both ends of the mask pass
    // through the file.
    style.setUseOwnProperty(OverrideShadowColor | OverrideBackgroundColorRightPage);

    const auto copy = readBack<ItemStyle>(style);
    QVERIFY(copy->hasShadow());
    QCOMPARE(copy->shadowColor(), QColor(10, 20, 30, 40));
    QCOMPARE(copy->originalShadowColor(), QColor(Qt::blue));
    QCOMPARE(copy->shadowOffsetX(), 0.1);
    QCOMPARE(copy->shadowOffsetY(), 1.0 / 3.0);
    QCOMPARE(copy->shadowBlurRadius(), 2.0);
    QCOMPARE(copy->shadowOpacity(), 0.5);
    QCOMPARE(copy->useOwnProperty(), OverrideShadowColor | OverrideBackgroundColorRightPage);
    // No shape was set here: the id comes from the outline that init() gives a style, and it has
    // to survive as a child element.
    QCOMPARE(copy->shapeId(), QStringLiteral("RectPath"));
}

void TestStyles::childElementsAndMissingShape()
{
    // An unknown child is skipped; a missing shape becomes the rectangle.
    const auto style = readFrom<DefaultItemStyle>(
        "<DefaultItemStyle hasShadow=\"1\" borderWidth=\"3\"><NoSuchClass a=\"1\"/><BlurEffect/></DefaultItemStyle>");
    QVERIFY(style->hasShadow());
    QCOMPARE(style->borderWidth(), 3.0);
    QVERIFY(style->shapePath());
    QCOMPARE(style->shapeId(), QStringLiteral("RectPath"));
    // The style is the parent of its outline, so the outline is deleted together with it.
    QCOMPARE(style->shapePath()->parent(), style.get());
    // The box style keeps no effect: only the outline is its child.
    QCOMPARE(style->findChildren<QObject*>().size(), 1);

    const auto ellipse = readFrom<DefaultItemStyle>("<DefaultItemStyle><EllipsePath/></DefaultItemStyle>");
    // An outline has two names: the file uses its class, EllipsePath, as the tag, while shapeId()
    // gives the id basic_00.svg.
    QCOMPARE(ellipse->shapeId(), QStringLiteral("basic_00.svg"));
    QCOMPARE(childTags(saved(*ellipse).documentElement()), QStringList{"EllipsePath"});
}

// Replacing the outline keeps the old object alive as a child of the style, because undo and redo
// switch between the same two objects and do not make new ones. Pointers to either stay valid as
// long as the stack can bring them back.
void TestStyles::replacedShapeComesBackOnUndo()
{
    Fixture fixture;
    auto* image = fixture.add<ImageItem>();
    ItemStyle* style = image->itemStyle();
    ShapePath* first = style->shapePath();
    QVERIFY(first);

    const int before = fixture.undo()->count();
    style->setShapeId(QStringLiteral("basic_00.svg"));
    QCOMPARE(fixture.undo()->count(), before + 1);
    QCOMPARE(fixture.undo()->undoText(), QStringLiteral("Shape Changed"));
    ShapePath* second = style->shapePath();
    QVERIFY(second != first);
    QCOMPARE(style->shapeId(), QStringLiteral("basic_00.svg"));
    QCOMPARE(second->parent(), style);
    // The outline takes the item's size, here 40 x 30, and starts at the item's own origin and not
    // at its position (10, 10).
    QCOMPARE(style->shape().boundingRect(), QRectF(0.0, 0.0, 40.0, 30.0));

    fixture.undo()->undo();
    QCOMPARE(style->shapePath(), first);
    QCOMPARE(first->parent(), style);
    // The outline that was undone still has its parent. It is needed by the redo below, which has
    // to return this very object.
    QCOMPARE(second->parent(), style);
    fixture.undo()->redo();
    QCOMPARE(style->shapePath(), second);

    // The same id again is a new outline object, and one more step.
    style->setShapeId(QStringLiteral("RectPath"));
    QCOMPARE(fixture.undo()->count(), before + 2);
    QVERIFY(style->shapePath() != first);
    QCOMPARE(style->shapeId(), QStringLiteral("RectPath"));
    // An outline that cannot be made changes nothing.
    style->setShapePath(nullptr);
    QVERIFY(style->shapePath());
}

void TestStyles::applyWithProjectDesignStyle_data()
{
    QTest::addColumn<QString>("sourceClass");
    QTest::addColumn<QString>("targetClass");
    QTest::addColumn<bool>("bordersTaken");
    QTest::addColumn<bool>("fontFlags");

    // Border values are taken over just from box to box, and font flags just from text to text.
    // The shadow is expected in all four rows, so it has no column.
    QTest::newRow("box from background style") << "BackgroundColorItemStyle"
                                               << "DefaultItemStyle" << false << false;
    QTest::newRow("box from box") << "DefaultItemStyle"
                                  << "DefaultItemStyle" << true << false;
    QTest::newRow("text from box") << "DefaultItemStyle"
                                   << "DefaultTextItemStyle" << false << false;
    QTest::newRow("text from text") << "DefaultTextItemStyle"
                                    << "DefaultTextItemStyle" << false << true;
}

// Copies a source style onto a target and checks which values arrive and which own flags get set.
// The source is given values that differ from the defaults, so a value that was not copied is
// recognised by its default.
void TestStyles::applyWithProjectDesignStyle()
{
    QFETCH(QString, sourceClass);
    QFETCH(QString, targetClass);
    QFETCH(bool, bordersTaken);
    QFETCH(bool, fontFlags);

    // Both come from the factory already initialised, and without a parent, so the unique_ptrs own
    // them.
    std::unique_ptr<ItemStyle> source(ItemStyleFactory::createItemStyleForName(sourceClass));
    std::unique_ptr<ItemStyle> target(ItemStyleFactory::createItemStyleForName(targetClass));
    QVERIFY(source && target);
    source->setHasShadow(true);
    source->setShadowColor(Qt::magenta);
    source->setShadowOpacity(0.5);
    if (auto* box = qobject_cast<DefaultItemStyle*>(source.get())) {
        box->setBorderWidth(3.0);
        box->setBorderLineType(Qt::SolidLine);
        box->setFillColor(Qt::cyan);
    }
    if (auto* text = qobject_cast<DefaultTextItemStyle*>(source.get())) {
        QTextCharFormat format = text->format();
        format.setFontPointSize(30);
        text->setFormat(format);
    }

    target->applyWithProjectDesignStyle(source.get());
    QVERIFY(target->hasShadow());
    QCOMPARE(target->shadowColor(), QColor(Qt::magenta));
    QCOMPARE(target->shadowOpacity(), 0.5);
    // Copied values need their own flags, or the getters would go back to the design style once
    // the item is in a project. The combined query is true only if all six are set.
    QVERIFY(target->getUseOwn(OverrideHasShadow | OverrideShadowColor | OverrideShadowOffsetX | OverrideShadowOffsetY
                              | OverrideShadowBlurRadius | OverrideShadowOpacity));
    auto* box = qobject_cast<DefaultItemStyle*>(target.get());
    QCOMPARE(box->borderWidth(), bordersTaken ? 3.0 : 1.0);
    QCOMPARE(box->getUseOwn(OverrideBorderWidth), bordersTaken);
    // The source was filled with cyan where it is a box style, but the fill does not belong to
    // what is applied: the target stays transparent.
    QCOMPARE(box->fillColor(), QColor(Qt::transparent));
    QCOMPARE(box->getUseOwn(OverrideFontFamily | OverrideFontSize | OverrideFontColor), fontFlags);
    // In the text rows the point size stays 12, even where the source has 30. From text to text
    // the font flags are set, but the format itself is not copied.
    if (auto* text = qobject_cast<DefaultTextItemStyle*>(target.get()))
        QCOMPARE(text->format().fontPointSize(), 12.0);

    // A null source is accepted and leaves the target as it is.
    target->applyWithProjectDesignStyle(nullptr);
    QVERIFY(target->hasShadow());
}

void TestStyles::boxAttributes_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<double>("borderWidth");
    QTest::addColumn<QColor>("border");
    QTest::addColumn<bool>("hasFill");

    // White is the reader's default for both colours. A fresh style has a transparent fill and a
    // black border instead, so these have to be written to the file to survive.
    QTest::newRow("nothing") << "" << QColor(Qt::white) << 1.0 << QColor(Qt::white) << true;
    // The width is kept within 0.5 and 10: 0.2 is raised, 12 in the next row is lowered, and text
    // that is not a number ends at the lower limit and not at the default 1.
    QTest::newRow("thin border widened") << "borderWidth=\"0.2\"" << QColor(Qt::white) << 0.5 << QColor(Qt::white)
                                         << true;
    QTest::newRow("wide border narrowed")
        << "borderWidth=\"12\"" << QColor(Qt::white) << 10.0 << QColor(Qt::white) << true;
    QTest::newRow("border not a number") << "borderWidth=\"abc\"" << QColor(Qt::white) << 0.5 << QColor(Qt::white)
                                         << true;
    // Colours are stored as hexadecimal alpha, red, green and blue, so ff0000ff is opaque blue.
    // The colour is kept, but with an opacity of 0 the style reports no fill.
    QTest::newRow("no fill opacity") << "backgroundOpacity=\"0\" fillColor=\"ff0000ff\"" << QColor(Qt::blue) << 1.0
                                     << QColor(Qt::white) << false;
    // A stored 0 has alpha 0 and gives the transparent colour, not the white of a missing
    // attribute.
    QTest::newRow("transparent fill") << "fillColor=\"0\" borderColor=\"ff00ff00\"" << QColor(Qt::transparent) << 1.0
                                      << QColor(Qt::green) << false;
}

void TestStyles::boxAttributes()
{
    QFETCH(QString, attributes);
    QFETCH(QColor, fill);
    QFETCH(double, borderWidth);
    QFETCH(QColor, border);
    QFETCH(bool, hasFill);

    const auto style = readFrom<DefaultItemStyle>(QStringLiteral("<DefaultItemStyle %1/>").arg(attributes));
    QCOMPARE(style->fillColor(), fill);
    // No row names an original colour, so it has to take the value of the colour itself. The same
    // holds for the border below.
    QCOMPARE(style->originalFillColor(), fill);
    QCOMPARE(style->borderWidth(), borderWidth);
    QCOMPARE(style->borderColor(), border);
    QCOMPARE(style->originalBorderColor(), border);
    QCOMPARE(style->hasFillColor(), hasFill);
    // Without a stored line type there is no pen, and so no border, whatever width and colour say.
    QCOMPARE(style->borderLineType(), int(Qt::NoPen));
    QVERIFY(!style->hasBorder());
}

// A fresh style differs from what a file without attributes gives, so its defaults have to be
// written out. If the transparent fill were left out, reading would turn it into white and the box
// would become opaque.
void TestStyles::freshBoxKeepsTransparentFill()
{
    DefaultItemStyle style;
    style.init();
    QVERIFY(!style.hasFillColor());
    style.setStencilId(QStringLiteral("stencil_01.png"));
    // Opacity, stencil and line type are set to values other than their defaults, to see that they
    // are written at all.
    style.setOpacity(0.25);
    style.setBorderLineType(Qt::DotLine);
    const auto copy = readBack<DefaultItemStyle>(style);
    QCOMPARE(copy->fillColor(), QColor(Qt::transparent));
    QVERIFY(!copy->hasFillColor());
    QCOMPARE(copy->stencilId(), QStringLiteral("stencil_01.png"));
    QCOMPARE(copy->opacity(), 0.25);
    QCOMPARE(copy->borderLineType(), int(Qt::DotLine));
    QCOMPARE(copy->borderColor(), QColor(Qt::black));
}

void TestStyles::borderInsideOutlineAndContentClip_data()
{
    QTest::addColumn<int>("lineType");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<bool>("imageView");
    QTest::addColumn<bool>("contentClipped");

    QTest::newRow("border") << int(Qt::SolidLine) << false << true << true;
    QTest::newRow("any pen style is solid") << int(Qt::DashDotLine) << false << true << true;
    QTest::newRow("no pen") << int(Qt::NoPen) << false << true << false;
    // The two edited rows show that lifting the clip depends on the view: an image view shows its
    // whole content while it is edited, another view of the same item does not.
    QTest::newRow("edited image box") << int(Qt::SolidLine) << true << true << false;
    QTest::newRow("edited box of another view") << int(Qt::SolidLine) << true << false << true;
}

// Paints an item with a border 2 units wide and checks three things: where the border lies,
// whether it is solid for each pen style, and whether the content was clipped to the outline. The
// same item gets two views, and the row decides which one paints.
void TestStyles::borderInsideOutlineAndContentClip()
{
    QFETCH(int, lineType);
    QFETCH(bool, editing);
    QFETCH(bool, imageView);
    QFETCH(bool, contentClipped);

    Fixture fixture;
    auto* image = fixture.add<ImageItem>();
    fixture.project->lockUndoStack();
    // The item needs a picture hash, or the style takes it as empty and never asks the view for
    // its content. The hash need not name a real picture, as the view paints a red box.
    image->setImageHash(QStringLiteral("0123456789abcdef0123456789abcdef"));
    image->setIsEditing(editing);
    fixture.project->unlockUndoStack();
    auto* style = qobject_cast<DefaultItemStyle*>(image->itemStyle());
    style->setBorderLineType(lineType);
    style->setBorderWidth(2.0);
    style->setBorderColor(Qt::blue);
    GraphicsScene scene(PaintContextEditor);
    ImageView asImage(image, false, &scene);
    BoxView asBox(image, &scene);
    // The two view classes share ItemGraphics as their base but each has its own recorded clip, so
    // the lambdas below pick the matching object.
    ItemGraphics* view = imageView ? static_cast<ItemGraphics*>(&asImage) : &asBox;
    const auto clipped = [&] { return imageView ? asImage.clipped : asBox.clipped; };
    const auto clip = [&] { return imageView ? asImage.clip : asBox.clip; };

    const QImage painted = paintedImage(view, image->size());
    // One paint has to ask for the content once and for the warning once, with or without a border
    // and while editing.
    QCOMPARE(imageView ? asImage.contentCalls : asBox.contentCalls, 1);
    QCOMPARE(imageView ? asImage.warningCalls : asBox.warningCalls, 1);
    QCOMPARE(clipped(), contentClipped);
    const bool border = lineType != int(Qt::NoPen);
    // The border is 2 units wide inside the outline; the content beyond it.
    QCOMPARE(pixelAt(painted, QPointF(1.0, 15.0)), border ? QColor(Qt::blue) : QColor(Qt::red));
    QCOMPARE(pixelAt(painted, QPointF(20.0, 29.0)), border ? QColor(Qt::blue) : QColor(Qt::red));
    QCOMPARE(pixelAt(painted, QPointF(3.0, 15.0)), QColor(Qt::red));
    // The clip is a little smaller than the item, by at most 1.1 units across the width of 40. The
    // content therefore reaches well under the border, which takes 2 units on each side, and no
    // gap opens between them.
    if (contentClipped)
        QVERIFY(clip().width() < 40.0 && clip().width() >= 38.9);

    // A transparent border shows whether the content reaches the edge.
    style->setBorderColor(Qt::transparent);
    const QImage edge = paintedImage(view, image->size());
    // This is the leftmost pixel at half height. It stays transparent when the content is clipped
    // and is red when it reaches the edge.
    QCOMPARE(qAlpha(edge.pixel(0, 60)) == 0, contentClipped);
}

void TestStyles::fillAndContentOpacity_data()
{
    QTest::addColumn<double>("backgroundOpacity");
    QTest::addColumn<double>("opacity");
    QTest::addColumn<bool>("withContent");

    QTest::newRow("opaque fill, no content") << 1.0 << 1.0 << false;
    QTest::newRow("half fill") << 0.5 << 1.0 << false;
    QTest::newRow("no fill painted") << 0.0 << 1.0 << false;
    // The only row with content. It needs an opaque fill, so that the mixed colour can be worked
    // out from the content's opacity alone.
    QTest::newRow("half content over fill") << 1.0 << 0.5 << true;
}

// The two opacities act on different layers: backgroundOpacity on the fill, opacity on the
// content. The test reads the pixel in the middle, away from edges.
void TestStyles::fillAndContentOpacity()
{
    QFETCH(double, backgroundOpacity);
    QFETCH(double, opacity);
    QFETCH(bool, withContent);

    Fixture fixture;
    auto* image = fixture.add<ImageItem>();
    // Without a picture hash the item counts as empty and paintContent is not called, which leaves
    // the fill to be measured by itself.
    if (withContent) {
        fixture.project->lockUndoStack();
        image->setImageHash(QStringLiteral("0123456789abcdef0123456789abcdef"));
        fixture.project->unlockUndoStack();
    }
    auto* style = qobject_cast<DefaultItemStyle*>(image->itemStyle());
    style->setFillColor(Qt::blue);
    style->setBackgroundOpacity(backgroundOpacity);
    style->setOpacity(opacity);
    // A thumbnail scene: the editor marks a box without fill or content with its empty indication.
    GraphicsScene scene(PaintContextThumbnail);
    ImageView view(image, false, &scene);

    const QImage painted = paintedImage(&view, image->size());
    const QColor centre = pixelAt(painted, QPointF(20.0, 15.0));
    QCOMPARE(view.contentCalls, withContent ? 1 : 0);
    if (!withContent) {
        // Alpha has 8 bits, so 0.5 becomes 128 / 255, about 0.502. The tolerance covers that
        // rounding.
        QVERIFY(qAbs(centre.alphaF() - backgroundOpacity) < 0.01);
        // A fully transparent pixel keeps no colour in a premultiplied image, so blue can be
        // compared only where something was painted.
        if (backgroundOpacity > 0.0)
            QCOMPARE(centre.blue(), 255);
        QCOMPARE(style->hasFillColor(), backgroundOpacity > 0.0);
        return;
    }
    // Half red over opaque blue.
    QCOMPARE(centre.alpha(), 255);
    QVERIFY(qAbs(centre.red() - 128) <= 2);
    QVERIFY(qAbs(centre.blue() - 127) <= 2);
}

// Compares the painted fill with the stencil picture itself. The sample points are searched for in
// the mask, so the test does not depend on the drawing in that picture, but it needs a mask with
// both a covered and an open area.
void TestStyles::stencilMasksTheFill()
{
    const ResourceFactory::Definition* stencil =
        ResourceFactory::instance()->definition(ResourceFactory::TypeStencil, QStringLiteral("stencil_01.png"));
    QVERIFY(stencil);
    const QImage mask = stencil->sourceImage().convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!mask.isNull());
    // A point the mask covers fully and one it leaves out.
    QPointF covered(-1, -1);
    QPointF open(-1, -1);
    // Starting at 2 and stopping 2 pixels before the edge keeps the 5 x 5 neighbourhood inside the
    // mask. The steps of 3 shorten the search.
    for (int y = 2; y < mask.height() - 2 && (covered.x() < 0 || open.x() < 0); y += 3) {
        for (int x = 2; x < mask.width() - 2; x += 3) {
            bool uniform = true;
            const int alpha = qAlpha(mask.pixel(x, y));
            // The whole 5 x 5 neighbourhood has to share one alpha value. Scaling and rounding can
            // then shift the sample by a pixel without changing what it shows.
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    uniform = uniform && qAlpha(mask.pixel(x + dx, y + dy)) == alpha;
            if (uniform && alpha == 255 && covered.x() < 0)
                covered = QPointF(double(x) / mask.width(), double(y) / mask.height());
            if (uniform && alpha == 0 && open.x() < 0)
                open = QPointF(double(x) / mask.width(), double(y) / mask.height());
        }
    }
    QVERIFY(covered.x() >= 0 && open.x() >= 0);

    Fixture fixture;
    // The size is chosen so that one mask pixel falls on one image pixel: a mask 400 pixels wide
    // would give an item of 100 units, painted again at 400 pixels.
    const QSizeF size(mask.width() / kScale, mask.height() / kScale);
    auto* image = fixture.add<ImageItem>(size);
    auto* style = qobject_cast<DefaultItemStyle*>(image->itemStyle());
    style->setFillColor(Qt::blue);
    GraphicsScene scene(PaintContextEditor);
    ImageView view(image, false, &scene);
    const auto at = [&](const QPointF& relative) {
        return QPointF(relative.x() * size.width(), relative.y() * size.height());
    };

    // Without a stencil the open point is blue. This shows that the transparency found below comes
    // from the mask and not from the outline.
    QCOMPARE(pixelAt(paintedImage(&view, size), at(open)), QColor(Qt::blue));
    style->setStencilId(QStringLiteral("stencil_01.png"));
    QImage painted = paintedImage(&view, size);
    QCOMPARE(pixelAt(painted, at(covered)), QColor(Qt::blue));
    // Alpha is read directly because the open point has to be fully transparent. Its colour has no
    // meaning then.
    QCOMPARE(qAlpha(painted.pixel(int(at(open).x() * kScale), int(at(open).y() * kScale))), 0);

    // While the box is edited, and with an unknown stencil, the whole fill shows.
    fixture.project->lockUndoStack();
    image->setIsEditing(true);
    fixture.project->unlockUndoStack();
    QCOMPARE(pixelAt(paintedImage(&view, size), at(open)), QColor(Qt::blue));
    fixture.project->lockUndoStack();
    image->setIsEditing(false);
    fixture.project->unlockUndoStack();
    style->setStencilId(QStringLiteral("no_such_stencil.png"));
    QCOMPARE(pixelAt(paintedImage(&view, size), at(open)), QColor(Qt::blue));
}

// Several views paint with the same painter, as in a scene. Opacity, composition mode and clip
// that a style sets for one item must be gone before the next one paints.
void TestStyles::nextItemPaintsAtFullOpacity()
{
    Fixture fixture;
    auto* background = fixture.add<BackgroundImageItem>();
    auto* box = fixture.add<ImageItem>();
    auto* faint = qobject_cast<BackgroundColorItemStyle*>(background->itemStyle());
    QVERIFY(faint);
    // The low alpha is what would show on the following item if it were not reset.
    faint->setBackgroundAlpha(0.25);
    auto* boxStyle = qobject_cast<DefaultItemStyle*>(box->itemStyle());
    boxStyle->setFillColor(Qt::blue);
    boxStyle->setStencilId(QStringLiteral("stencil_01.png"));
    GraphicsScene scene(PaintContextEditor);
    BoxView first(background, &scene);
    ImageView second(box, false, &scene);
    BoxView third(background, &scene);

    // 160 x 120 pixels fit the default item of 40 x 30 units at kScale.
    QImage image(160, 120, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.scale(kScale, kScale);
    first.paint(&painter, nullptr, nullptr);
    QVERIFY(qAbs(pixelAt(image, QPointF(20.0, 15.0)).alphaF() - 0.25) < 0.01);
    image.fill(Qt::transparent);
    // The box leaves its stencil's composition mode behind in its own state only.
    second.paint(&painter, nullptr, nullptr);
    // Clearing the image does not touch the painter's state, so a leftover from the earlier paints
    // would still act on the next one.
    image.fill(Qt::transparent);
    boxStyle->setStencilId(QString());
    second.paint(&painter, nullptr, nullptr);
    // Opaque blue is expected: with the opacity 0.25 of the first view left over, the pixel would
    // be translucent.
    QCOMPARE(pixelAt(image, QPointF(20.0, 15.0)), QColor(Qt::blue));
    QCOMPARE(painter.opacity(), 1.0);
    QCOMPARE(painter.compositionMode(), QPainter::CompositionMode_SourceOver);
    QVERIFY(!painter.hasClipping());
    painter.end();
    Q_UNUSED(third);
}

void TestStyles::nothingPaintedWithoutPermission_data()
{
    QTest::addColumn<QString>("styleClass");
    QTest::addColumn<QString>("how");

    const QStringList styles{"DefaultItemStyle",
                             "DefaultImageItemStyle",
                             "DefaultTextItemStyle",
                             "BackgroundColorItemStyle",
                             "SpineBackgroundColorStyle",
                             "Border@@@vintage",
                             "ItemStyle"};
    // Each of the seven styles is combined with the three ways in which a context can lose its
    // right to paint, which gives 21 rows.
    for (const QString& style : styles) {
        for (const char* how : {"item outside a project", "view gone", "no item"})
            QTest::newRow(qPrintable(style + QLatin1String(", ") + QLatin1String(how)))
                << style << QString::fromLatin1(how);
    }
}

// A paint context can refuse painting: when the view has no item, when its item is in no project,
// or when the view has been deleted in the meantime. The test checks that each style respects this
// and leaves the image untouched.
void TestStyles::nothingPaintedWithoutPermission()
{
    QFETCH(QString, styleClass);
    QFETCH(QString, how);

    Fixture fixture;
    auto* image = fixture.add<ImageItem>();
    // The base class is made by hand and so has to be initialised here too, whereas the factory
    // returns styles that are ready for use.
    ItemStyle* style = styleClass == QLatin1String("ItemStyle") ? new ItemStyle()
                                                                : ItemStyleFactory::createItemStyleForName(styleClass);
    QVERIFY(style);
    if (styleClass == QLatin1String("ItemStyle"))
        style->init();
    fixture.setStyle(image, style);
    // A visible colour is set, so that an empty image means the painting was refused and not that
    // there was nothing to paint.
    if (auto* box = qobject_cast<DefaultItemStyle*>(style))
        box->setFillColor(Qt::blue);
    if (auto* spine = qobject_cast<SpineBackgroundColorStyle*>(style))
        spine->setColor(Qt::blue);
    GraphicsScene scene(PaintContextEditor);
    // The view is on the heap because one case deletes it while the context still refers to it.
    auto* view = new BoxView(how == QLatin1String("no item") ? nullptr : image, &scene);
    std::unique_ptr<Item> detached;
    if (how == QLatin1String("item outside a project")) {
        fixture.project->lockUndoStack();
        fixture.layer->removeItem(image);
        fixture.project->unlockUndoStack();
        // Once removed, the item no longer belongs to the layer, so this pointer takes over and
        // deletes it at the end of the test.
        detached.reset(image);
    }

    QImage painted(160, 120, QImage::Format_ARGB32_Premultiplied);
    painted.fill(Qt::transparent);
    QPainter painter(&painted);
    painter.scale(kScale, kScale);
    {
        // The block ends the context before the painter ends and before the view is deleted below.
        const PaintContext context(view, &painter, nullptr, nullptr);
        if (how == QLatin1String("view gone")) {
            // The context was made with a living view and has to notice that it is gone. The
            // pointer is cleared so that the code below skips the view.
            delete view;
            view = nullptr;
        }
        QVERIFY(!context.canPaint());
        style->paint(context);
        // The same refusal is checked on the normal way, where the view builds its own context.
        // With the view gone there is nothing to call.
        if (view)
            view->paint(&painter, nullptr, nullptr);
    }
    painter.end();
    QVERIFY(isEmptyImage(painted));
    if (view) {
        QCOMPARE(view->contentCalls, 0);
        QCOMPARE(view->warningCalls, 0);
    }
    delete view;
}

void TestStyles::imageStyleEffectsAfterShape()
{
    DefaultImageItemStyle style;
    style.init();
    // Filled without undo, as the container belongs to no project here. The effects have to keep
    // the order in which they are appended.
    ImageEffectContainer effects;
    auto* blur = new BlurEffect();
    blur->init();
    auto* sepia = new SepiaEffect();
    sepia->init();
    effects.appendWithoutUndo(blur);
    effects.appendWithoutUndo(sepia);
    style.setImageStyleEffects(effects);
    QCOMPARE(style.imageStyleEffects().count(), 2);

    const QDomDocument document = saved(style);
    // The outline is written first and the effects follow in their order. The reader tells them
    // apart by their tags.
    QCOMPARE(childTags(document.documentElement()), (QStringList{"RectPath", "BlurEffect", "SepiaEffect"}));
    DefaultImageItemStyle copy;
    copy.initFromNode(document.documentElement(), Storable::SaveModeDocument);
    const ImageEffectContainer readEffects = copy.imageStyleEffects();
    const QList<ImageEffect*> read = readEffects.effects();
    QCOMPARE(read.size(), 2);
    QCOMPARE(read.at(0)->className(), QStringLiteral("BlurEffect"));
    QCOMPARE(read.at(1)->className(), QStringLiteral("SepiaEffect"));
    // Compares the containers as a whole, in addition to the class names, so the values of the
    // effects count as well.
    QVERIFY(copy.imageStyleEffects() == style.imageStyleEffects());
    QCOMPARE(copy.shapeId(), QStringLiteral("RectPath"));
    // A border style writes the same children and keeps them.
    const auto framed = readFrom<BorderImageItemStyle>(QStringLiteral(
        "<BorderImageItemStyle "
        "borderId=\"wood01.png\"><RoundedRectPath/><SepiaEffect/><NoSuchEffect/></BorderImageItemStyle>"));
    // The element with an unknown name is skipped, while the effect before it is kept. When the
    // style is written again the unknown element is gone.
    QCOMPARE(framed->imageStyleEffects().count(), 1);
    QCOMPARE(childTags(saved(*framed).documentElement()), (QStringList{"RoundedRectPath", "SepiaEffect"}));
}

void TestStyles::imageStyleEffectsSetter()
{
    Fixture fixture;
    auto* image = fixture.add<ImageItem>();
    auto* style = qobject_cast<DefaultImageItemStyle*>(image->itemStyle());
    QVERIFY(style);
    const int before = fixture.undo()->count();
    // Passing back equal effects is no change and must not add a step.
    style->setImageStyleEffects(style->imageStyleEffects());
    QCOMPARE(fixture.undo()->count(), before);

    ImageEffectContainer effects;
    auto* blur = new BlurEffect();
    blur->init();
    effects.appendWithoutUndo(blur);
    // The whole container counts as one value: replacing it makes one step, however many effects
    // it holds, and undo and redo exchange the set as a whole.
    style->setImageStyleEffects(effects);
    QCOMPARE(fixture.undo()->count(), before + 1);
    QCOMPARE(fixture.undo()->undoText(), QStringLiteral("Image Style effects changed"));
    QCOMPARE(style->imageStyleEffects().count(), 1);
    fixture.undo()->undo();
    QCOMPARE(style->imageStyleEffects().count(), 0);
    fixture.undo()->redo();
    QCOMPARE(style->imageStyleEffects().count(), 1);
}

// Checks that a style read on a worker thread can be used on the main thread. Moving a QObject
// takes its children along but nothing else, so the effects container and the outline have to be
// children of the style.
void TestStyles::styleReadOnWorkerKeepsItsEffects()
{
    const QString xml = QStringLiteral(
        "<BorderImageItemStyle borderId=\"wood01.png\"><EllipsePath/><BlurEffect/><SepiaEffect/></BorderImageItemStyle>");
    BorderImageItemStyle* read = nullptr;
    // The style is created on the worker, so it and its parts belong to that thread at first.
    QThread* worker = QThread::create([&read, &xml] {
        read = new BorderImageItemStyle();
        read->initFromNode(parsed(xml).documentElement(), Storable::SaveModeDocument);
        // An object can be pushed to another thread only from the thread it lives in, so the move
        // has to happen here, as the last step on the worker.
        read->moveToThread(QCoreApplication::instance()->thread());
    });
    worker->start();
    // The pointer must not be used before the worker has finished. The limit of 30 seconds turns a
    // hanging worker into a failed test.
    QVERIFY(worker->wait(30000));
    delete worker;
    std::unique_ptr<BorderImageItemStyle> style(read);
    QVERIFY(style);
    QThread* main = QCoreApplication::instance()->thread();
    QCOMPARE(style->thread(), main);
    const QList<ImageEffectContainer*> containers = style->findChildren<ImageEffectContainer*>();
    // Finding one container as a child shows that it belongs to the style. A second one would mean
    // that reading had added a container beside the one already there.
    QCOMPARE(containers.size(), 1);
    QCOMPARE(containers.first()->thread(), main);
    QCOMPARE(containers.first()->count(), 2);
    for (ImageEffect* effect : containers.first()->effects())
        QCOMPARE(effect->thread(), main);
    QCOMPARE(style->shapePath()->thread(), main);
    QCOMPARE(style->shapeId(), QStringLiteral("basic_00.svg"));

    // Attached to a box of a project, effect changes are undo steps of the project.
    Fixture fixture;
    auto* image = fixture.add<ImageItem>();
    // The item takes over the style. The plain pointer read still refers to the same object and is
    // used to reach the effects.
    fixture.setStyle(image, style.release());
    auto* effects = read->findChild<ImageEffectContainer*>();
    const int before = fixture.undo()->count();
    // Switching an effect on or off has to reach the undo stack of the project, which the effect
    // can only find through its container and the style. If that link had been lost on the way, no
    // step would be counted.
    effects->effects().first()->setEnabled(!effects->effects().first()->enabled());
    QCOMPARE(fixture.undo()->count(), before + 1);
}

// Fixes the attributes that a new text style writes, including those that still have their
// default. It then checks that the text colour is written as plain red, green and blue.
void TestStyles::freshTextStyleElement()
{
    Fixture fixture;
    auto* text = fixture.add<TextItem>();
    auto* style = qobject_cast<DefaultTextItemStyle*>(text->itemStyle());
    QVERIFY(style);
    // Undoable setters leave what a fresh style writes as it was.
    style->setAlignment(Qt::AlignLeft);
    style->setHorizontalMargin(0.0);
    const QDomElement element = saved(*style).documentElement();
    // The numbers are Qt's own values: alignment 1 is left, vAlignment 32 is top, and bold holds
    // the font weight, where 400 is normal.
    const QList<QPair<QString, QString>> expected{
        {"alignment", "1"},       {"vAlignment", "32"}, {"textColor", "#000000"},  {"fontSize", "12"},
        {"fontFamily", "Arial"},  {"bold", "400"},      {"italic", "0"},           {"underline", "0"},
        {"strikeout", "0"},       {"lineHeight", "1"},  {"horizontalMargin", "0"}, {"verticalMargin", "0"},
        {"backgroundImageId", ""}};
    // The default text separates a missing attribute from an empty one. backgroundImageId has to
    // be present and empty, which a plain attribute() call could not show.
    for (const auto& attribute : expected)
        QCOMPARE(element.attribute(attribute.first, QStringLiteral("<missing>")), attribute.second);

    // The text colour is written without alpha and reads back opaque.
    QTextCharFormat format = style->format();
    format.setForeground(QColor(10, 20, 30, 40));
    style->setFormat(format);
    const QDomElement translucent = saved(*style).documentElement();
    // 10, 20 and 30 are 0a, 14 and 1e in hexadecimal. The alpha of 40 is dropped, so the colour
    // reads back opaque.
    QCOMPARE(translucent.attribute(QStringLiteral("textColor")), QStringLiteral("#0a141e"));
    const auto copy = readBack<DefaultTextItemStyle>(*style);
    QCOMPARE(copy->format().foreground().color(), QColor(10, 20, 30));
    // The original text colour is a separate value and stays black when the format's colour
    // changes.
    QCOMPARE(copy->originalTextColor(), QColor(Qt::black));
}

void TestStyles::textAttributesWhenMissing_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<double>("pointSize");
    QTest::addColumn<int>("weight");
    QTest::addColumn<double>("lineHeight");
    QTest::addColumn<int>("alignment");

    // A missing weight and a missing alignment read as 0, not as the 400 and 1 of a fresh style.
    // Size and line height do get the defaults of a fresh style.
    QTest::newRow("nothing") << "" << 12.0 << 0 << 1.0 << 0;
    // Sizes below 1 are raised to 1. A size that is not a number, in the next row, ends there too
    // and not at the default 12.
    QTest::newRow("small size") << "fontSize=\"0.5\" bold=\"700\"" << 1.0 << 700 << 1.0 << 0;
    QTest::newRow("size not a number") << "fontSize=\"big\"" << 1.0 << 0 << 1.0 << 0;
    // 8589934592 is 2^33 and does not fit into 32 bits; the alignment becomes 0, while the line
    // height beside it is still read.
    QTest::newRow("alignment beyond 32 bits") << "alignment=\"8589934592\" lineHeight=\"1.5\"" << 12.0 << 0 << 1.5 << 0;
    QTest::newRow("centred") << "alignment=\"4\"" << 12.0 << 0 << 1.0 << 4;
}

void TestStyles::textAttributesWhenMissing()
{
    QFETCH(QString, attributes);
    QFETCH(double, pointSize);
    QFETCH(int, weight);
    QFETCH(double, lineHeight);
    QFETCH(int, alignment);

    const auto style = readFrom<DefaultTextItemStyle>(QStringLiteral("<DefaultTextItemStyle %1/>").arg(attributes));
    QCOMPARE(style->format().fontPointSize(), pointSize);
    QCOMPARE(style->format().fontWeight(), weight);
    QCOMPARE(style->format().fontFamilies().toStringList(), QStringList{"Arial"});
    QCOMPARE(TextHelper::lineHeightFromBlockFormat(style->blockFormat()), lineHeight);
    QCOMPARE(int(style->alignment()), alignment);
    // Without a stored text colour the format holds an invalid colour, which is not the same as
    // black.
    QVERIFY(!style->format().foreground().color().isValid());
}

void TestStyles::textEquality_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("equal");

    // The rows expected to be equal name what the comparison leaves out: fill, letter spacing,
    // shadow and further font families. A change there must not be relied on to make two text
    // styles differ.
    QTest::newRow("fill colour") << "fill" << true;
    QTest::newRow("letter spacing") << "spacing" << true;
    QTest::newRow("shadow") << "shadow" << true;
    QTest::newRow("second font family") << "families" << true;
    QTest::newRow("point size") << "size" << false;
    QTest::newRow("line height") << "lineHeight" << false;
    QTest::newRow("vertical alignment") << "vAlignment" << false;
    QTest::newRow("background picture") << "background" << false;
}

// Starts from two equal styles, changes one property of the second and compares in both
// directions, so an operator that looks at one side only would be noticed.
void TestStyles::textEquality()
{
    QFETCH(QString, change);
    QFETCH(bool, equal);

    DefaultTextItemStyle base;
    base.init();
    DefaultTextItemStyle other;
    other.init();
    // format() and blockFormat() are changed on copies. The changes take effect when the copies
    // are set again below, which happens for each row, changed or not.
    QTextCharFormat format = other.format();
    QTextBlockFormat block = other.blockFormat();
    if (change == QLatin1String("fill"))
        other.setFillColor(Qt::red);
    else if (change == QLatin1String("spacing"))
        format.setFontLetterSpacing(150.0);
    else if (change == QLatin1String("shadow"))
        other.setHasShadow(true);
    else if (change == QLatin1String("families"))
        format.setFontFamilies(QStringList{"Arial", "Sans"});
    else if (change == QLatin1String("size"))
        format.setFontPointSize(12.5);
    else if (change == QLatin1String("lineHeight"))
        TextHelper::setLineHeightOnBlockFormat(1.2, block);
    else if (change == QLatin1String("vAlignment"))
        other.setVAlignment(Qt::AlignBottom);
    else if (change == QLatin1String("background"))
        other.setBackgroundImageId(QStringLiteral("basic01.png"));
    other.setFormat(format);
    other.setBlockFormat(block);
    QCOMPARE(base == other, equal);
    QCOMPARE(other == base, equal);
}

// Follows the undo stack through a series of text setters. Setters given an equal value record
// nothing; the others record one step each and can be undone singly.
void TestStyles::textSettersAreUndoable()
{
    Fixture fixture;
    auto* text = fixture.add<TextItem>();
    auto* style = qobject_cast<DefaultTextItemStyle*>(text->itemStyle());
    const int before = fixture.undo()->count();
    style->setAlignment(Qt::AlignLeft);
    style->setFormat(style->format());
    style->setBackgroundImageId(QString());
    QCOMPARE(fixture.undo()->count(), before);

    style->setAlignment(Qt::AlignHCenter);
    QCOMPARE(fixture.undo()->count(), before + 1);
    QCOMPARE(fixture.undo()->undoText(), QStringLiteral("alignment changed"));
    QCOMPARE(style->alignment(), Qt::Alignment(Qt::AlignHCenter));
    fixture.undo()->undo();
    QCOMPARE(style->alignment(), Qt::Alignment(Qt::AlignLeft));

    QTextCharFormat bold = style->format();
    bold.setFontWeight(700);
    // This step replaces the undone alignment change on the stack. Together with the block format
    // and the margin it makes the three steps counted below.
    style->setFormat(bold);
    QCOMPARE(fixture.undo()->undoText(), QStringLiteral("Text Format changed"));
    QTextBlockFormat spaced = style->blockFormat();
    TextHelper::setLineHeightOnBlockFormat(2.0, spaced);
    style->setBlockFormat(spaced);
    style->setVerticalMargin(1.5);
    QCOMPARE(fixture.undo()->count(), before + 3);
    // The two undos take back the margin and then the block format. The bold weight was set before
    // them and stays until the third undo.
    fixture.undo()->undo();
    fixture.undo()->undo();
    QCOMPARE(TextHelper::lineHeightFromBlockFormat(style->blockFormat()), 1.0);
    QCOMPARE(style->verticalMargin(), 0.0);
    QCOMPARE(style->format().fontWeight(), 700);
    fixture.undo()->undo();
    QCOMPARE(style->format().fontWeight(), 400);
    // Synchronising with the edited text records nothing.
    style->setFormatNoUndo(bold);
    // index() is compared here because the three undone steps are still counted by count(). The
    // index stays where the undos left it, although the weight is 700 again.
    QCOMPARE(fixture.undo()->index(), before);
    QCOMPARE(style->format().fontWeight(), 700);
}

// The alignment is kept apart from the stored block format. blockFormatWithAlignment() puts the
// two together, and the line height of the stored format has to survive that.
void TestStyles::alignedBlockFormatAndMargins()
{
    DefaultTextItemStyle style;
    style.init();
    style.setAlignment(Qt::AlignHCenter);
    QCOMPARE(style.blockFormatWithAlignment().alignment(), Qt::Alignment(Qt::AlignHCenter));
    QCOMPARE(TextHelper::lineHeightFromBlockFormat(style.blockFormatWithAlignment()), 1.0);
    // The stored format itself stays without the centring, so code that needs the alignment has to
    // ask for the combined one.
    QVERIFY(style.blockFormat().alignment() != Qt::AlignHCenter);
    QCOMPARE(style.backgroundImageMargins(), QMarginsF());

    const ResourceFactory::Group backgrounds =
        ResourceFactory::instance()->groups(ResourceFactory::TypeBackground).value(0);
    QVERIFY(!backgrounds.definitions.isEmpty());
    // The cast relies on the definitions of the background type being StretchImageDefinition
    // objects, which carry the four offsets.
    const auto* definition = static_cast<const StretchImageDefinition*>(backgrounds.definitions.first());
    style.setBackgroundImageId(definition->id);
    const QMarginsF margins = style.backgroundImageMargins();
    QCOMPARE(
        margins,
        QMarginsF(definition->offsetLeft, definition->offsetTop, definition->offsetRight, definition->offsetBottom));
    // Makes sure that the comparison above was not between two sets of zeros.
    QVERIFY(margins.left() > 0.0);
    // An id without a definition gives empty margins, the same as no background picture.
    style.setBackgroundImageId(QStringLiteral("no_such_background.png"));
    QCOMPARE(style.backgroundImageMargins(), QMarginsF());
}

void TestStyles::textBackgroundPicture_data()
{
    QTest::addColumn<int>("contextType");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<bool>("shadowPass");
    QTest::addColumn<int>("pixmaps");
    QTest::addColumn<int>("images");

    // On screen the picture comes as a cached pixmap, in a PDF as an image. The recording engine
    // keeps the two apart, and each row expects one call or none.
    QTest::newRow("editor: cached pixmap") << int(PaintContextEditor) << QSizeF(40.0, 30.0) << false << 1 << 0;
    QTest::newRow("pdf: image") << int(PaintContextPrintPdf) << QSizeF(40.0, 30.0) << false << 0 << 1;
    // With no width there is no area for the picture, and neither kind of call is made. The
    // warning is still asked for in this case.
    QTest::newRow("zero width") << int(PaintContextEditor) << QSizeF(0.0, 30.0) << false << 0 << 0;
    QTest::newRow("shadow pass") << int(PaintContextEditor) << QSizeF(40.0, 30.0) << true << 0 << 0;
}

// Paints a text style on the recording device and checks how often and where the background
// picture is drawn. It calls the style directly, because the shadow pass is chosen by a field of
// the context.
void TestStyles::textBackgroundPicture()
{
    QFETCH(int, contextType);
    QFETCH(QSizeF, size);
    QFETCH(bool, shadowPass);
    QFETCH(int, pixmaps);
    QFETCH(int, images);

    Fixture fixture;
    auto* text = fixture.add<TextItem>(size);
    auto* style = qobject_cast<DefaultTextItemStyle*>(text->itemStyle());
    const ResourceFactory::Group backgrounds =
        ResourceFactory::instance()->groups(ResourceFactory::TypeBackground).value(0);
    QVERIFY(!backgrounds.definitions.isEmpty());
    style->setBackgroundImageId(backgrounds.definitions.first()->id);
    GraphicsScene scene{PaintContextType(contextType)};
    BoxView view(text, &scene);

    RecordingDevice device;
    QPainter painter(&device);
    painter.scale(2.0, 2.0);
    PaintContext context(&view, &painter, nullptr, nullptr);
    // In the shadow pass neither the background picture nor the warning is painted.
    context.effectRendersSource = shadowPass;
    style->paint(context);
    painter.end();
    QCOMPARE(device.engine().pixmapRects.size(), pixmaps);
    QCOMPARE(device.engine().imageRects.size(), images);
    for (const QRectF& rect : device.engine().pixmapRects + device.engine().imageRects)
        QCOMPARE(rect, QRectF(QPointF(), size));
    QCOMPARE(view.warningCalls, shadowPass ? 0 : 1);
}

void TestStyles::backgroundAlpha_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<double>("alpha");

    // A missing value means opaque, while text that is not a number gives 0 and so no fill at all.
    QTest::newRow("missing") << "" << 1.0;
    QTest::newRow("half") << "backgroundAlpha=\"0.5\"" << 0.5;
    QTest::newRow("not a number") << "backgroundAlpha=\"abc\"" << 0.0;
}

// Checks the stored value on a bare style first, then the undo steps on the style of a background
// item in a project.
void TestStyles::backgroundAlpha()
{
    QFETCH(QString, attributes);
    QFETCH(double, alpha);

    const auto style =
        readFrom<BackgroundColorItemStyle>(QStringLiteral("<BackgroundColorItemStyle %1/>").arg(attributes));
    QCOMPARE(style->backgroundAlpha(), alpha);
    QCOMPARE(style->hasFillColor(), alpha > 0.0);
    QCOMPARE(readBack<BackgroundColorItemStyle>(*style)->backgroundAlpha(), alpha);

    Fixture fixture;
    auto* background = fixture.add<BackgroundImageItem>();
    auto* attached = qobject_cast<BackgroundColorItemStyle*>(background->itemStyle());
    const int before = fixture.undo()->count();
    attached->setBackgroundAlpha(1.0);
    QCOMPARE(fixture.undo()->count(), before);
    attached->setBackgroundAlpha(alpha);
    // The item's style starts at 1.0. The first row sets that same value again and records
    // nothing; 0.5 and 0 record one step.
    QCOMPARE(fixture.undo()->count(), alpha == 1.0 ? before : before + 1);
}

void TestStyles::borderIdForms_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<QString>("borderId");

    QTest::newRow("current") << "borderId=\"wood02.png\""
                             << "wood02.png";
    QTest::newRow("none") << ""
                          << "";
    // When the old attributes groupId and currentId are present they decide, and the borderId
    // beside them is ignored: 1 and 16 give polaroid02.png.
    QTest::newRow("old pair wins") << "groupId=\"1\" currentId=\"16\" borderId=\"wood02.png\""
                                   << "polaroid02.png";
    // The old pair 4 and 36 gives the first wood frame, so currentId does not start again at the
    // beginning of each group.
    QTest::newRow("old pair, numbers run on") << "groupId=\"4\" currentId=\"36\""
                                              << "wood01.png";
    // Text that is not a number does not make the pair invalid: it gives the first vintage frame.
    // An unknown group, in the next row, gives an empty id.
    QTest::newRow("old pair not numbers") << "groupId=\"x\" currentId=\"\""
                                          << "vintage01.png";
    QTest::newRow("old pair unknown") << "groupId=\"99\" currentId=\"3\""
                                      << "";
}

// Whatever form was read, the style writes the current one: borderId is present, even when it is
// empty, and the old group attribute is not written again.
void TestStyles::borderIdForms()
{
    QFETCH(QString, attributes);
    QFETCH(QString, borderId);

    const auto style = readFrom<BorderImageItemStyle>(QStringLiteral("<BorderImageItemStyle %1/>").arg(attributes));
    QCOMPARE(style->borderId(), borderId);
    const QDomElement element = saved(*style).documentElement();
    QCOMPARE(element.attribute(QStringLiteral("borderId"), QStringLiteral("<missing>")), borderId);
    QVERIFY(!element.hasAttribute(QStringLiteral("groupId")));
}

void TestStyles::borderFrameGeometry_data()
{
    QTest::addColumn<QString>("borderId");
    QTest::addColumn<int>("contextType");
    QTest::addColumn<QRectF>("expected");

    const QRectF item(0.0, 0.0, 40.0, 30.0);
    // In the editor a photo strip is drawn 0.375 units larger on each side, so 40 x 30 becomes
    // 40.75 x 30.75. In a PDF, and for another frame, it keeps the item's exact box.
    QTest::newRow("photo strip in the editor")
        << "photostrip01.png" << int(PaintContextEditor) << item.adjusted(-0.375, -0.375, 0.375, 0.375);
    QTest::newRow("photo strip in a pdf") << "photostrip01.png" << int(PaintContextPrintPdf) << item;
    QTest::newRow("other frame in the editor") << "wood01.png" << int(PaintContextEditor) << item;
    QTest::newRow("other frame in a preview") << "wood01.png" << int(PaintContextPreviewPdf) << item;
}

// Records the rectangle in which a frame is drawn. The frame is expected as a single call, as a
// pixmap in the editor and as an image in PDF contexts.
void TestStyles::borderFrameGeometry()
{
    QFETCH(QString, borderId);
    QFETCH(int, contextType);
    QFETCH(QRectF, expected);

    Fixture fixture;
    auto* image = fixture.add<ImageItem>();
    auto* style = new BorderImageItemStyle();
    style->init(borderId);
    fixture.setStyle(image, style);
    GraphicsScene scene{PaintContextType(contextType)};
    ImageView view(image, false, &scene);

    RecordingDevice device;
    QPainter painter(&device);
    painter.scale(2.0, 2.0);
    view.paint(&painter, nullptr, nullptr);
    painter.end();
    const QList<QRectF> drawn =
        contextType == PaintContextEditor ? device.engine().pixmapRects : device.engine().imageRects;
    QCOMPARE(drawn.size(), 1);
    // An absolute tolerance is used because left and top can be 0, where a relative comparison has
    // nothing to measure against. On failure the message shows the rectangle that was drawn.
    QVERIFY2(qAbs(drawn.first().left() - expected.left()) < 1e-9
                 && qAbs(drawn.first().width() - expected.width()) < 1e-9
                 && qAbs(drawn.first().top() - expected.top()) < 1e-9
                 && qAbs(drawn.first().height() - expected.height()) < 1e-9,
             qPrintable(QStringLiteral("%1 %2 %3 %4")
                            .arg(drawn.first().x())
                            .arg(drawn.first().y())
                            .arg(drawn.first().width())
                            .arg(drawn.first().height())));
    // The content is asked for although the item has no picture hash: a border style paints
    // through the view in that case too, unlike a box style.
    QCOMPARE(view.contentCalls, 1);
    QCOMPARE(view.warningCalls, 1);
}

// The photo must show only through the opening of the frame. The opening is the item's box less
// the frame's four offsets, and the clip noted by the view has to match it.
void TestStyles::photoClippedToFrameWindow()
{
    Fixture fixture;
    auto* image = fixture.add<ImageItem>();
    auto* style = new BorderImageItemStyle();
    style->init(QStringLiteral("wood01.png"));
    fixture.setStyle(image, style);
    const auto* frame = static_cast<const StretchImageDefinition*>(
        ResourceFactory::instance()->definition(ResourceFactory::TypeBorder, QStringLiteral("wood01.png")));
    // An offset of 0 would make the opening as wide as the item, and the test could not tell a
    // clipped photo from an unclipped one.
    QVERIFY(frame && frame->offsetLeft > 0.0);
    const QRectF window(frame->offsetLeft, frame->offsetTop, 40.0 - frame->offsetLeft - frame->offsetRight,
                        30.0 - frame->offsetTop - frame->offsetBottom);
    GraphicsScene scene(PaintContextPrintPdf);
    ImageView view(image, false, &scene);

    // The image itself is not looked at. Painting is needed so that the view notes its clip.
    paintedImage(&view, image->size());
    QVERIFY(view.clipped);
    QVERIFY(qAbs(view.clip.left() - window.left()) < 1e-6 && qAbs(view.clip.width() - window.width()) < 1e-6);
    QVERIFY(qAbs(view.clip.top() - window.top()) < 1e-6 && qAbs(view.clip.height() - window.height()) < 1e-6);

    // While the photo is placed, all of it shows.
    fixture.project->lockUndoStack();
    image->setIsEditing(true);
    fixture.project->unlockUndoStack();
    paintedImage(&view, image->size());
    QVERIFY(!view.clipped);
    // One call for each of the two paints, so in editing mode the photo is really painted and not
    // left out.
    QCOMPARE(view.contentCalls, 2);
}

void TestStyles::emptyBoxClipAndUnknownBorder()
{
    Fixture fixture;
    auto* image = fixture.add<ImageItem>();
    auto* style = new BorderImageItemStyle();
    style->init(QStringLiteral("wood01.png"));
    fixture.setStyle(image, style);
    GraphicsScene scene(PaintContextEditor);
    ImageView view(image, false, &scene);

    QImage target(160, 120, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::transparent);
    QPainter painter(&target);
    painter.scale(kScale, kScale);
    const PaintContext context(&view, &painter, nullptr, nullptr);
    // The placeholder is painted through the view's content method, which is how the clip gets
    // noted. The painter itself has no clip afterwards.
    view.paintEmptyImage(context);
    // The frame's window clips what the placeholder paints, and only there.
    QVERIFY(view.clipped);
    QVERIFY(view.clip.left() > 0.0);
    QVERIFY(!painter.hasClipping());
    // Start the frame checks below from a clean target.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(QRectF(0.0, 0.0, 40.0, 30.0), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    view.contentCalls = 0;
    // A rectangle passed in replaces the frame's opening as the clip. adjustClip leaves the clip
    // on the painter, so it is switched off by hand before the next check.
    style->adjustClip(context, QRectF(5.0, 5.0, 10.0, 10.0));
    QCOMPARE(painter.clipBoundingRect(), QRectF(5.0, 5.0, 10.0, 10.0));
    painter.setClipping(false);

    // An unknown frame paints nothing at all, not even the photo.
    style->setBorderId(QStringLiteral("no_such_frame.png"));
    // With neither a known frame nor a rectangle there is nothing to clip to, and the painter
    // stays without a clip.
    style->adjustClip(context, QRectF());
    QVERIFY(!painter.hasClipping());
    style->paint(context);
    painter.end();
    QVERIFY(isEmptyImage(target));
    QCOMPARE(view.contentCalls, 0);
}

void TestStyles::defaultStyleForKind_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("style");

    QTest::newRow("input text (no entry)") << "InputValidatingTextItem"
                                           << "BackgroundColorItemStyle";
    QTest::newRow("embossing text") << "EmbossingTextItem"
                                    << "DefaultTextItemStyle";
    QTest::newRow("sticker") << "StickerItem"
                             << "BackgroundColorItemStyle";
    // The empty text stands for no style at all: the factory returns null for this kind.
    QTest::newRow("calendar grid") << "CalendarItem"
                                   << "";
}

void TestStyles::defaultStyleForKind()
{
    QFETCH(QString, kind);
    QFETCH(QString, style);

    std::unique_ptr<Item> item;
    // This kind is made directly, while the other kinds are made from their class name.
    if (kind == QLatin1String("InputValidatingTextItem"))
        item = std::make_unique<InputValidatingTextItem>();
    else
        item.reset(dynamic_cast<Item*>(Storable::construct(kind)));
    QVERIFY(item);
    std::unique_ptr<ItemStyle> made(ItemStyleFactory::createDefaultStyle(item.get()));
    QCOMPARE(made ? made->className() : QString(), style);
    if (made) {
        // The style has no parent, so the caller owns it until it is given to an item. Its outline
        // is already set.
        QVERIFY(!made->parent());
        QCOMPARE(made->shapeId(), QStringLiteral("RectPath"));
    }
}

// Compares the list offered for an image box with the border groups of the resources: first the
// default style, then one entry for each group except the photo strips, in the order of the
// resources.
void TestStyles::chooserEntries()
{
    const QList<ResourceFactory::Group> groups = ResourceFactory::instance()->groups(ResourceFactory::TypeBorder);
    QStringList expected{"DefaultImageItemStyle"};
    for (const ResourceFactory::Group& group : groups) {
        if (group.id != QLatin1String("photostrip"))
            expected.append(QStringLiteral("Border@@@") + group.id);
    }
    QVERIFY(expected.contains(QStringLiteral("Border@@@vintage")));
    // One entry is added for the default style and one group is left out, so the sizes are equal
    // only if exactly one group is the photo strip group.
    QVERIFY(groups.size() == expected.size());
    QStringList names;
    QStringList displayNames;
    for (const ItemStyleFactory::StyleEntry& entry :
         ItemStyleFactory::availableStylesForItem(QStringLiteral("ImageItem"))) {
        names.append(entry.first);
        displayNames.append(entry.second);
    }
    QCOMPARE(names, expected);
    QCOMPARE(displayNames.first(), QStringLiteral("Default Style"));
    // The entry after the default carries the name of the first border group, which shows that
    // display names and ids stay in step.
    QCOMPARE(displayNames.value(1), groups.first().name);
    QCOMPARE(ItemStyleFactory::borderImageStyles(), ItemStyleFactory::borderImageStyles());

    using Entries = QList<ItemStyleFactory::StyleEntry>;
    QCOMPARE(ItemStyleFactory::availableStylesForItem(QStringLiteral("TextItem")),
             (Entries{{"DefaultTextItemStyle", "Default Style"}}));
    QCOMPARE(ItemStyleFactory::availableStylesForItem(QStringLiteral("BackgroundImageItem")),
             (Entries{{"BackgroundColorItemStyle", "Background Style"}}));
    QCOMPARE(ItemStyleFactory::availableStylesForItem(QStringLiteral("SpineTextItem")),
             (Entries{{"SpineTextItemStyle", "Spine Style"}}));
    // An empty list means that there is no choice to offer. The kind can still have a default
    // style, as embossing text does.
    QVERIFY(ItemStyleFactory::availableStylesForItem(QStringLiteral("EmbossingTextItem")).isEmpty());
    QVERIFY(ItemStyleFactory::availableStylesForItem(QStringLiteral("CalendarItem")).isEmpty());
}

void TestStyles::styleForName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("borderId");

    // The expected border is looked up and not written out, so the row keeps holding if another
    // frame becomes the first of its group.
    const ResourceFactory::Group vintage =
        ResourceFactory::instance()->group(ResourceFactory::TypeBorder, QStringLiteral("vintage"));
    QTest::newRow("border group") << "Border@@@vintage"
                                  << "BorderImageItemStyle" << vintage.definitions.value(0)->id;
    // The photo strips are left out of the chooser, but their group name still makes a style.
    QTest::newRow("photo strip group") << "Border@@@photostrip"
                                       << "BorderImageItemStyle"
                                       << "photostrip01.png";
    QTest::newRow("empty group") << "Border@@@"
                                 << "BorderImageItemStyle"
                                 << "";
    // An unknown group still gives a border style, though without a border id. Only a name that
    // matches no style gives null.
    QTest::newRow("unknown group") << "Border@@@nosuchgroup"
                                   << "BorderImageItemStyle"
                                   << "";
    // The name is split at the separator and the last part counts; the part between is ignored.
    QTest::newRow("last part is the group") << "Border@@@x@@@wood"
                                            << "BorderImageItemStyle"
                                            << "wood01.png";
    QTest::newRow("case matters") << "border@@@vintage"
                                  << ""
                                  << "";
    QTest::newRow("style class") << "DefaultTextItemStyle"
                                 << "DefaultTextItemStyle"
                                 << "";
    QTest::newRow("alias") << "PolaroidImageItemStyle"
                           << "DefaultImageItemStyle"
                           << "";
    // ImageItem is a class that can be made by name, but it is no style, so the factory has to
    // return null and not an object of the wrong type.
    QTest::newRow("not a style") << "ImageItem"
                                 << ""
                                 << "";
    QTest::newRow("unknown") << "NoSuchStyle"
                             << ""
                             << "";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
}

// An empty class name in the row stands for a null result. For the other rows the style must come
// with an outline and without a parent.
void TestStyles::styleForName()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QString, borderId);

    std::unique_ptr<ItemStyle> style(ItemStyleFactory::createItemStyleForName(name));
    QCOMPARE(style ? style->className() : QString(), className);
    // Rows without a style end here, as there is nothing more to look at.
    if (!style)
        return;
    QVERIFY(style->shapePath());
    QVERIFY(!style->parent());
    if (auto* border = qobject_cast<BorderImageItemStyle*>(style.get()))
        QCOMPARE(border->borderId(), borderId);
}

void TestStyles::spineTextRoundTrip()
{
    std::unique_ptr<ItemStyle> made(ItemStyleFactory::createItemStyleForName(QStringLiteral("SpineTextItemStyle")));
    auto* style = qobject_cast<SpineTextItemStyle*>(made.get());
    QVERIFY(style);
    // 0x80 is Qt's vertical centre and 0x1 below is left. The size of 9 also differs from the 12
    // of an ordinary text style, so these values show that the spine style sets its own.
    QCOMPARE(int(style->vAlignment()), 0x80);
    QCOMPARE(style->format().fontPointSize(), 9.0);
    QCOMPARE(int(style->alignment()), 0x1);
    const auto copy = readBack<SpineTextItemStyle>(*style);
    QCOMPARE(int(copy->vAlignment()), 0x80);
    QCOMPARE(copy->format().fontPointSize(), 9.0);
    QCOMPARE(saved(*copy).documentElement().tagName(), QStringLiteral("SpineTextItemStyle"));

    // A spine text made in a project records nothing while it is made.
    Fixture fixture;
    const int before = fixture.undo()->count();
    auto* spine = fixture.add<SpineTextItem>();
    // The spine style changes alignment and size when it is set up, and none of that may appear as
    // a step the user could undo.
    QCOMPARE(fixture.undo()->count(), before);
    QCOMPARE(qobject_cast<DefaultTextItemStyle*>(spine->itemStyle())->format().fontPointSize(), 9.0);
}

void TestStyles::spineBackground()
{
    Fixture fixture;
    std::unique_ptr<Storable> made(Storable::construct(QStringLiteral("SpineBackgroundImageItem")));
    auto* spine = dynamic_cast<Item*>(made.get());
    spine->init(QPointF(), QSizeF(10.0, 30.0));
    fixture.project->lockUndoStack();
    fixture.layer->appendItem(spine);
    fixture.project->unlockUndoStack();
    // The layer holds the item from here on, so the unique_ptr must not delete it.
    made.release();
    auto* style = qobject_cast<SpineBackgroundColorStyle*>(spine->itemStyle());
    QVERIFY(style);
    QCOMPARE(style->color(), QColor(Qt::transparent));
    QVERIFY(!style->hasFillColor());
    GraphicsScene scene(PaintContextEditor);
    BoxView view(spine, &scene);
    // A transparent colour counts as no fill, and the image stays empty.
    QVERIFY(isEmptyImage(paintedImage(&view, spine->size())));

    style->setColor(Qt::darkGreen);
    QCOMPARE(fixture.undo()->undoText(), QStringLiteral("Spine background color changed"));
    style->setOriginalColor(Qt::yellow);
    QVERIFY(style->hasFillColor());
    const QImage painted = paintedImage(&view, spine->size());
    // The two points fall on the first and the last pixel, (0, 0) and (39, 119), of a 40 x 120
    // image. The colour thus fills the item from corner to corner.
    QCOMPARE(pixelAt(painted, QPointF(0.1, 0.1)), QColor(Qt::darkGreen));
    QCOMPARE(pixelAt(painted, QPointF(9.9, 29.9)), QColor(Qt::darkGreen));
    // A spine background consists of its colour alone: the view is not asked for content in either
    // paint.
    QCOMPARE(view.contentCalls, 0);

    const auto copy = readBack<SpineBackgroundColorStyle>(*style);
    QCOMPARE(copy->color(), QColor(Qt::darkGreen));
    QCOMPARE(copy->originalColor(), QColor(Qt::yellow));
    const auto old = readFrom<SpineBackgroundColorStyle>("<SpineBackgroundColorStyle color=\"ff112233\"/>");
    // The element names no original colour, so it takes over the colour. ff112233 is opaque with
    // red 11, green 22 and blue 33.
    QCOMPARE(old->originalColor(), QColor(0x11, 0x22, 0x33));
}

int main(int argc, char** argv)
{
    // The application object has to exist before the tests run, because pixmaps, fonts and
    // graphics scenes need it. For that reason main is written out here, and the test object is
    // made after it.
    QApplication application(argc, argv);
    TestStyles test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_styles.moc"
