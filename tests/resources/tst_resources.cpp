/*
 * Checks the catalogue of borders, backgrounds, shapes, stencils and line types, and the images
 * that are decoded, stretched and cached from it. Many tests ask the shared ResourceFactory for a
 * definition by type and id, then take its source image or a rendering for a frame size and scale.
 * Tests of faulty index files build an empty factory of their own, so the shared catalogue keeps
 * its content. The image caches outlive a single test, so entries are counted after a clear or a
 * cleanup. Pairs of threads check that a missing key is filled by one thread while the other waits
 * for it.
 */
#include "images/ImageHelper.h"
#include "images/LockedCache.h"
#include "text/ResourceFactory.h"
#include "text/StretchImageDefinition.h"

#include <QFile>
#include <QPainter>
#include <QPixmapCache>
#include <QRegularExpression>
#include <QSemaphore>
#include <QTest>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>

namespace {

using Type = ResourceFactory::Type;

// Folder of the index files that the loading tests read; the path is fixed at compile time.
const QString kData = QStringLiteral(TESSARAVOND_TEST_DATA);

// Runs both functions on their own threads, released together.
template <class Result>
QList<Result> runTogether(const std::function<Result()>& work)
{
    // Starts with nothing to acquire, so both threads block until release(2) lets them go
    // together. Without it the first could be finished before the second has begun, and the race
    // would not be tested.
    QSemaphore start;
    // Both elements exist before the threads start. Each thread assigns to its own slot and the
    // list never grows meanwhile.
    QList<Result> results(2);
    std::unique_ptr<QThread> first(QThread::create([&] {
        start.acquire();
        results[0] = work();
    }));
    std::unique_ptr<QThread> second(QThread::create([&] {
        start.acquire();
        results[1] = work();
    }));
    first->start();
    second->start();
    start.release(2);
    // Both waits must come before the return: the threads use the semaphore, the list and the work
    // function by reference, and a QThread must not be destroyed while it runs.
    first->wait();
    second->wait();
    return results;
}

// Collects the debug lines written while it lives.
class DebugLines
{
public:
    DebugLines()
    {
        // The list is static and may still hold the lines of an earlier object. For the same
        // reason two of these objects must not live at the same time.
        sLines.clear();
        // A message handler is a plain function pointer, so the lambda can capture nothing and has
        // to write to a static list. While it is installed no message reaches the previous
        // handler, and messages other than debug ones are dropped.
        mPrevious = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type == QtDebugMsg)
                sLines.append(text);
        });
    }
    // Puts the previous handler back. QTest::ignoreMessage() works through Qt Test's own handler,
    // so an object of this class has to be gone before a test relies on it again.
    ~DebugLines() { qInstallMessageHandler(mPrevious); }

    // The pattern may match anywhere in a line unless it is anchored, and the matches keep the
    // order in which they were written.
    QStringList matching(const QString& pattern) const { return sLines.filter(QRegularExpression(pattern)); }

private:
    static inline QStringList sLines;
    QtMessageHandler mPrevious;
};

// The cast is not checked, so only types whose definitions are stretch images may be passed; the
// tests here pass borders and backgrounds. An unknown id stays null through the cast.
const StretchImageDefinition* stretchDefinition(Type type, const QString& id)
{
    return static_cast<const StretchImageDefinition*>(ResourceFactory::instance()->definition(type, id));
}

} // namespace

Q_DECLARE_METATYPE(ResourceFactory::Type)

class TestResources : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs the slots in the order declared here, and a slot ending in _data fills the
    // table for the slot of the same name without the ending.
    void groupIdOfFileName_data();
    void groupIdOfFileName();
    void folderCatalogue();
    void shippedFilesComplete();
    void definitionLookup_data();
    void definitionLookup();
    void defaultGroups_data();
    void defaultGroups();
    void thumbnailFallsBackToPng();
    void sourceImageOfShapeIsNull();
    void stencilPaletteBecomesMask();
    void sourceImageDecodedOnce();
    void missingIndex();
    void indexWithFaults();
    void damagedIndexLoadsNothing();
    void unknownFolderType();
    void stretchedSizesAndCentres_data();
    void stretchedSizesAndCentres();
    void cornersKeepTheirSize();
    void equalSizesShareOneRendering();
    void scaleIsPartOfTheKey();
    void stretchedImageRenderedOnce();
    void oversizedFrameIsRefused_data();
    void oversizedFrameIsRefused();
    void pixmapCached();
    void oldBorderIds_data();
    void oldBorderIds();
    void everyOldBorderIdResolves();
    void nineSliceMargins_data();
    void nineSliceMargins();
    void failedFillHandsOver();
    void cleanupBuildsAnew();

private:
    // The factory starts without groups, so what a test finds in it comes from the test's own load
    // calls. The caller owns it and hands it to destroy() at the end.
    static ResourceFactory* emptyFactory() { return new ResourceFactory(false); }
    static void destroy(ResourceFactory* factory) { delete factory; }
};

// The group id is the text before the first underscore, so "stool_side_big.svg" gives "stool" and
// not "stool_side".
void TestResources::groupIdOfFileName_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("groupId");

    QTest::newRow("two parts") << "basic_00.svg"
                               << "basic";
    QTest::newRow("three parts") << "stool_side_big.svg"
                                 << "stool";
    // With no underscore to cut at, the whole file name is the id, extension included.
    QTest::newRow("no underscore") << "heart.svg"
                                   << "heart.svg";
    // Nothing stands before the underscore, so the id is empty.
    QTest::newRow("leading underscore") << "_x.svg" << QString();
}

void TestResources::groupIdOfFileName()
{
    QFETCH(QString, fileName);
    QFETCH(QString, groupId);
    QCOMPARE(ResourceFactory::groupIdForFileName(fileName), groupId);
}

// Groups read from a folder come sorted by id, while those read from an index file keep the order
// of the file. The test checks both, and that each definition carries the type and group it is
// listed under.
void TestResources::folderCatalogue()
{
    ResourceFactory* factory = ResourceFactory::instance();
    const QList<ResourceFactory::Group> shapes = factory->groups(ResourceFactory::TypeShapePath);
    QStringList ids;
    for (const ResourceFactory::Group& group : shapes)
        ids.append(group.id);
    QStringList sorted = ids;
    sorted.sort();
    QCOMPARE(ids, sorted);
    QVERIFY(ids.contains(QStringLiteral("stool")));

    const ResourceFactory::Group stool = factory->group(ResourceFactory::TypeShapePath, QStringLiteral("stool"));
    QCOMPARE(stool.name, QStringLiteral("Stool"));
    QStringList stoolIds;
    for (const ResourceFactory::Definition* definition : stool.definitions) {
        stoolIds.append(definition->id);
        QCOMPARE(definition->groupId, QStringLiteral("stool"));
    }
    // The order counts here as well: the definitions inside the group are compared as a list,
    // "big" before "small".
    QCOMPARE(stoolIds, (QStringList{QStringLiteral("stool_side_big.svg"), QStringLiteral("stool_side_small.svg")}));
    // This group's display name equals its id in lower case, unlike "Stool" above.
    QCOMPARE(factory->group(ResourceFactory::TypeShapePath, QStringLiteral("love")).name, QStringLiteral("love"));

    // Thumbnails lie beside every file and match the filters, but never become definitions.
    for (int type = ResourceFactory::TypeBorder; type <= ResourceFactory::TypeLineType; ++type) {
        const QList<ResourceFactory::Group> groups = factory->groups(Type(type));
        QVERIFY(!groups.isEmpty());
        for (const ResourceFactory::Group& group : groups) {
            QVERIFY2(!group.name.isEmpty(), qPrintable(group.id));
            QVERIFY(!group.definitions.isEmpty());
            for (const ResourceFactory::Definition* definition : group.definitions) {
                QVERIFY2(!definition->id.contains(QLatin1String("_thumb")), qPrintable(definition->id));
                QCOMPARE(int(definition->type), type);
            }
        }
    }
    // Frames keep the order of their index file.
    const ResourceFactory::Group vintage = factory->group(ResourceFactory::TypeBorder, QStringLiteral("vintage"));
    // Matches the old numbering, in which group 0 holds the images 0 to 14.
    QCOMPARE(vintage.definitions.size(), 15);
    QCOMPARE(vintage.definitions.first()->id, QStringLiteral("vintage01.png"));
    QCOMPARE(factory->groups(ResourceFactory::TypeBorder).first().id, QStringLiteral("vintage"));
}

// Walks through the whole catalogue and asks for the files behind each definition, so a file left
// out of the resources is reported by its name.
void TestResources::shippedFilesComplete()
{
    ResourceFactory* factory = ResourceFactory::instance();
    int definitions = 0;
    for (int type = ResourceFactory::TypeBorder; type <= ResourceFactory::TypeLineType; ++type) {
        for (const ResourceFactory::Group& group : factory->groups(Type(type))) {
            for (const ResourceFactory::Definition* definition : group.definitions) {
                ++definitions;
                QVERIFY2(QFile::exists(definition->fullFileName()), qPrintable(definition->fullFileName()));
                // The stool files have no thumbnail, so only their main file is required.
                if (group.id != QLatin1String("stool"))
                    QVERIFY2(QFile::exists(definition->fullThumbFileName()),
                             qPrintable(definition->fullThumbFileName()));
                // Shapes and line types are outlines in SVG files and are left out of the
                // decoding. For the other types the source image must decode.
                if (type != ResourceFactory::TypeShapePath && type != ResourceFactory::TypeLineType)
                    QVERIFY2(!definition->sourceImage().isNull(), qPrintable(definition->id));
            }
        }
    }
    // The checks above sit inside loops and would pass on an empty catalogue; this lower limit
    // rules that out.
    QVERIFY(definitions > 53);
}

void TestResources::definitionLookup_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("found");

    QTest::newRow("outline") << int(ResourceFactory::TypeShapePath) << "basic_00.svg" << true;
    QTest::newRow("frame") << int(ResourceFactory::TypeBorder) << "vintage01.png" << true;
    QTest::newRow("background") << int(ResourceFactory::TypeBackground) << "paper02.png" << true;
    QTest::newRow("stencil") << int(ResourceFactory::TypeStencil) << "stencil_01.png" << true;
    QTest::newRow("line type") << int(ResourceFactory::TypeLineType) << "common_35.svg" << true;
    // The rows from here on must find nothing: the id has to be known, belong to the type asked
    // for, and be a bare file name of a real definition. Type 7 lies outside the enumeration and
    // must give null as well.
    QTest::newRow("unknown id") << int(ResourceFactory::TypeShapePath) << "nothing_01.svg" << false;
    QTest::newRow("id of another type") << int(ResourceFactory::TypeBorder) << "basic_00.svg" << false;
    QTest::newRow("type 7") << 7 << "basic_00.svg" << false;
    QTest::newRow("thumbnail") << int(ResourceFactory::TypeShapePath) << "basic_00_thumb.jpg" << false;
    QTest::newRow("a path, not an id") << int(ResourceFactory::TypeShapePath) << ":/shapepath/basic_00.svg" << false;
}

void TestResources::definitionLookup()
{
    QFETCH(int, type);
    QFETCH(QString, id);
    QFETCH(bool, found);

    const ResourceFactory::Definition* definition = ResourceFactory::instance()->definition(Type(type), id);
    QCOMPARE(definition != nullptr, found);
    if (found) {
        QCOMPARE(definition->id, id);
        // An id is the file name without its folder, so the type's resource path and the id
        // together make the full name.
        QCOMPARE(definition->fullFileName(), ResourceFactory::resourcePath(Type(type)) + id);
    }
    // An unknown group comes back as an empty value, so callers tell it by its empty id and not by
    // a null pointer.
    const ResourceFactory::Group unknown = ResourceFactory::instance()->group(Type(type), QStringLiteral("nogroup"));
    QVERIFY(unknown.id.isEmpty() && unknown.name.isEmpty() && unknown.definitions.isEmpty());
    if (type == 7)
        QVERIFY(ResourceFactory::resourcePath(Type(type)).isEmpty());
}

void TestResources::defaultGroups_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("name");

    QTest::newRow("border") << 0 << QString() << "Default Style";
    QTest::newRow("background") << 1 << QString() << "No Background";
    // The shape default is the one with an id of its own; the other defaults have an empty id and
    // only a name to show.
    QTest::newRow("shape") << 2 << "RectPath"
                           << "RectPath";
    QTest::newRow("stencil") << 3 << QString() << "No Stencil";
    QTest::newRow("line type") << 4 << QString() << "No Line Type";
    // A type outside the enumeration gives a group with neither id nor name.
    QTest::newRow("other") << 9 << QString() << QString();
}

void TestResources::defaultGroups()
{
    QFETCH(int, type);
    QFETCH(QString, id);
    QFETCH(QString, name);

    const ResourceFactory::Group group = ResourceFactory::instance()->defaultGroup(Type(type));
    QCOMPARE(group.id, id);
    QCOMPARE(group.name, name);
    QVERIFY(group.definitions.isEmpty());
    // Never one of the real groups.
    for (const ResourceFactory::Group& real : ResourceFactory::instance()->groups(Type(type)))
        QVERIFY(real.id != group.id);
}

// A thumbnail is named after the file with "_thumb" added. The JPG name is the answer for
// common_01 and the PNG name for common_35, so callers cannot assume one extension.
void TestResources::thumbnailFallsBackToPng()
{
    const ResourceFactory::Definition* common35 =
        ResourceFactory::instance()->definition(ResourceFactory::TypeLineType, QStringLiteral("common_35.svg"));
    QVERIFY(common35);
    QCOMPARE(common35->fullThumbFileName(), QStringLiteral(":/linetype/common_35_thumb.png"));
    const ResourceFactory::Definition* common01 =
        ResourceFactory::instance()->definition(ResourceFactory::TypeLineType, QStringLiteral("common_01.svg"));
    QCOMPARE(common01->fullThumbFileName(), QStringLiteral(":/linetype/common_01_thumb.jpg"));
    // Without either file the PNG name is still the answer.
    const ResourceFactory::Definition stoolDefinition(ResourceFactory::TypeShapePath, QStringLiteral("stool"),
                                                      QStringLiteral("stool_side_big.svg"));
    QCOMPARE(stoolDefinition.fullThumbFileName(), QStringLiteral(":/shapepath/stool_side_big_thumb.png"));
}

// An outline has no pixels to decode. The null result must not be cached, and the key must be
// unlocked again, or the next request for the same key would wait for a fill that never comes.
void TestResources::sourceImageOfShapeIsNull()
{
    ResourceFactory::SourceImageCache& cache = ResourceFactory::sourceImageCache();
    cache.clear();
    const ResourceFactory::Definition* outline =
        ResourceFactory::instance()->definition(ResourceFactory::TypeShapePath, QStringLiteral("basic_00.svg"));
    QVERIFY(outline->sourceImage().isNull());
    QCOMPARE(cache.count(), 0);
    QCOMPARE(cache.keyLockCount(), 0);
}

// A stencil is delivered as a mask: the colours of its palette turn black and the former grey
// level becomes the alpha. White (255) turns into opaque black, black (0) into full transparency,
// and a middle grey into a partly transparent black.
void TestResources::stencilPaletteBecomesMask()
{
    const ResourceFactory::Definition* stencil =
        ResourceFactory::instance()->definition(ResourceFactory::TypeStencil, QStringLiteral("stencil_01.png"));
    QVERIFY(stencil);
    const QImage mask = stencil->sourceImage();
    QCOMPARE(mask.format(), QImage::Format_Indexed8);
    // The drawn circle is white on black: its middle keeps the photo, the corner hides it.
    QCOMPARE(mask.pixel(150, 150), qRgba(0, 0, 0, 255));
    QCOMPARE(mask.pixel(2, 2), qRgba(0, 0, 0, 0));
    // The three channels joined by OR are 0 only if each of them is 0, so one comparison proves
    // the entry black.
    for (QRgb color : mask.colorTable())
        QCOMPARE(qRed(color) | qGreen(color) | qBlue(color), 0);
    // The grey levels of the palette became the alpha, so the edge is soft.
    bool soft = false;
    for (QRgb color : mask.colorTable())
        soft = soft || (qAlpha(color) > 0 && qAlpha(color) < 255);
    QVERIFY(soft);
}

void TestResources::sourceImageDecodedOnce()
{
    ResourceFactory::SourceImageCache& cache = ResourceFactory::sourceImageCache();
    // With an entry left from an earlier test both threads would simply hit the cache and the
    // decoding would not be tested.
    cache.clear();
    const ResourceFactory::Definition* stencil =
        ResourceFactory::instance()->definition(ResourceFactory::TypeStencil, QStringLiteral("stencil_02.png"));
    const QList<QImage> images = runTogether<QImage>([&] { return stencil->sourceImage(); });
    QVERIFY(!images.at(0).isNull());
    // One decoding: both hold the same image data.
    QCOMPARE(images.at(0).cacheKey(), images.at(1).cacheKey());
    QCOMPARE(cache.count(), 1);
    QCOMPARE(cache.keyLockCount(), 0);
    // The cost of an entry is its size in bytes, so the cache's limit is a limit on memory.
    QCOMPARE(cache.totalCost(), images.at(0).sizeInBytes());
}

void TestResources::missingIndex()
{
    ResourceFactory* factory = emptyFactory();
    // The expected message is part of the test: Qt Test fails the function if it never arrives.
    QTest::ignoreMessage(QtDebugMsg,
                         QRegularExpression(QStringLiteral("^ResourceFactory::loadStretchImageDefinitinons\\(\\) "
                                                           "xmlFile not exists: .*nothing\\.xml")));
    factory->loadStretchImageDefinitinons(ResourceFactory::TypeBorder, kData + QStringLiteral("/nothing.xml"), true);
    QVERIFY(factory->groups(ResourceFactory::TypeBorder).isEmpty());
    QVERIFY(!factory->definition(ResourceFactory::TypeBorder, QStringLiteral("vintage01.png")));
    destroy(factory);
}

// Faults are reported but do not stop the loading. A duplicate id, a missing file and an unknown
// group name all still produce entries, and attributes that cannot be used become 0.
void TestResources::indexWithFaults()
{
    ResourceFactory* factory = emptyFactory();
    {
        DebugLines lines;
        factory->loadStretchImageDefinitinons(ResourceFactory::TypeBorder, kData + QStringLiteral("/index.xml"), true);
        // Each fault once, where it is; the files that exist are not reported.
        QCOMPARE(lines.matching(QStringLiteral("^DefinitionChecker")),
                 (QStringList{QStringLiteral("DefinitionChecker(0): unique id() violation -> vintage01.png"),
                              QStringLiteral("DefinitionChecker(0): file not exists: :/stretchImage/border/missing99.png"),
                              QStringLiteral("DefinitionChecker(0): file not exists: "
                                             ":/stretchImage/border/missing99_thumb.png")}));
        QCOMPARE(lines.matching(QStringLiteral("missing translation for type 0 for group name: \"unknowngroup\"$")).size(),
                 1);
    }

    const QList<ResourceFactory::Group> groups = factory->groups(ResourceFactory::TypeBorder);
    QCOMPARE(groups.size(), 2);
    // The duplicate counts: it is reported above, yet stays in the group.
    QCOMPARE(groups.at(0).definitions.size(), 3);
    QCOMPARE(groups.at(1).id, QStringLiteral("unknowngroup"));
    // Without a translation the name stays empty; the id is not put in its place.
    QVERIFY(groups.at(1).name.isEmpty());
    // Any tag inside a group is an image, and a duplicate is found in its first place only.
    QCOMPARE(groups.at(1).definitions.first()->id, QStringLiteral("missing99.png"));
    const auto* first =
        static_cast<const StretchImageDefinition*>(factory->definition(ResourceFactory::TypeBorder,
                                                                       QStringLiteral("vintage01.png")));
    // The pointers are compared because the duplicates share one id, which could not tell them
    // apart.
    QCOMPARE(first, groups.at(0).definitions.at(0));
    QCOMPARE(first->sliceX, 72.0);
    QCOMPARE(first->sliceY, 70.0);
    // Offsets are held in millimetres and slices in source pixels. At 300 dpi, 50 pixels are 50 *
    // 25.4 / 300 = 4.2333 mm, and the 20 pixels of the next line are 1.6933 mm.
    QVERIFY(qAbs(first->offsetTop - 4.2333333) < 1e-6);
    QVERIFY(qAbs(first->offsetBottom - 20 * 25.4 / 300) < 1e-12);
    QCOMPARE(first->offsetLeft, 0.0);
    QVERIFY(first->hollowCenter);

    const auto* second = static_cast<const StretchImageDefinition*>(groups.at(0).definitions.at(1));
    QCOMPARE(second->sliceX, 300.0);
    QCOMPARE(second->sliceY, 0.0);           // unreadable
    QCOMPARE(second->offsetBottom, 0.0);     // not finite
    QCOMPARE(second->offsetRight, 0.0);      // empty
    QVERIFY(second->offsetTop < 0);          // read as it stands
    // 30 pixels at 300 dpi: 30 * 25.4 / 300 = 2.54.
    QVERIFY(qAbs(second->offsetLeft - 2.54) < 1e-12);
    destroy(factory);

    // A background paints its centre.
    ResourceFactory* backgrounds = emptyFactory();
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("missing translation for type 1")));
    backgrounds->loadStretchImageDefinitinons(ResourceFactory::TypeBackground, kData + QStringLiteral("/index.xml"),
                                              false);
    QVERIFY(!static_cast<const StretchImageDefinition*>(
                 backgrounds->groups(ResourceFactory::TypeBackground).at(0).definitions.at(0))
                 ->hollowCenter);
    destroy(backgrounds);
}

// A file that cannot be parsed leaves no groups behind, so the factory never holds half an index.
void TestResources::damagedIndexLoadsNothing()
{
    ResourceFactory* factory = emptyFactory();
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("can not parse")));
    factory->loadStretchImageDefinitinons(ResourceFactory::TypeBorder, kData + QStringLiteral("/truncated.xml"), true);
    QVERIFY(factory->groups(ResourceFactory::TypeBorder).isEmpty());
    destroy(factory);
}

// Borders come from an index file, so the folder scan refuses their type with a message and adds
// nothing. Line types do come from a folder.
void TestResources::unknownFolderType()
{
    ResourceFactory* factory = emptyFactory();
    QTest::ignoreMessage(QtDebugMsg, "ResourceFactory::loadDefinitinons(): undefined type: 0");
    factory->loadDefinitinons(ResourceFactory::TypeBorder, true);
    QVERIFY(factory->groups(ResourceFactory::TypeBorder).isEmpty());
    // Scanning the real folder again gives the shipped groups, every file checked clean.
    factory->loadDefinitinons(ResourceFactory::TypeLineType, true);
    QCOMPARE(factory->groups(ResourceFactory::TypeLineType).size(),
             ResourceFactory::instance()->groups(ResourceFactory::TypeLineType).size());
    destroy(factory);
}

void TestResources::stretchedSizesAndCentres_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("centrePainted");

    // The scale of 11.811 pixels per millimetre used with these rows is 300 dpi.
    QTest::newRow("background") << int(ResourceFactory::TypeBackground) << "basic01.png" << true;
    QTest::newRow("border") << int(ResourceFactory::TypeBorder) << "vintage03.png" << false;
}

void TestResources::stretchedSizesAndCentres()
{
    QFETCH(int, type);
    QFETCH(QString, id);
    QFETCH(bool, centrePainted);

    const StretchImageDefinition* definition = stretchDefinition(Type(type), id);
    QVERIFY(definition);
    const QImage image = definition->image(QRectF(0, 0, 100, 80), 11.811);
    // Partial pixels are rounded up: 100 * 11.811 = 1181.1 gives 1182 and 80 * 11.811 = 944.88
    // gives 945.
    QCOMPARE(image.size(), QSize(1182, 945));
    // (591, 472) is the middle of the image, which a background fills and a border leaves clear
    // for the photo.
    QCOMPARE(qAlpha(image.pixel(591, 472)) > 0, centrePainted);
    // The edges are painted either way, out to the last pixel.
    QVERIFY(qAlpha(image.pixel(2, 472)) > 0);
    QVERIFY(qAlpha(image.pixel(591, 2)) > 0);
    QVERIFY(qAlpha(image.pixel(1180, 943)) > 0);
}

void TestResources::cornersKeepTheirSize()
{
    // Source pixels of 300 dpi keep their physical size: at 600 dpi a corner is twice as large.
    const StretchImageDefinition* definition = stretchDefinition(ResourceFactory::TypeBorder, QStringLiteral("graphic01.png"));
    const QImage source = definition->sourceImage();
    const int slice = int(definition->sliceX);
    // Pixels per millimetre at 600 dpi, twice the resolution of the source.
    const double scale = 600 / 25.4;
    const QImage image = definition->image(QRectF(0, 0, 100, 60), scale);
    // The inner line of the frame lies at a third of the slice in the source.
    const int lineSource = slice / 3;
    // Read at half height, away from the corners, where the left edge is stretched only downwards.
    // Column n of the source lands at column 2n: with a slice of 90, lineSource is 30 and source
    // column 31 is compared with target column 62.
    const QRgb sourceLine = source.pixel(lineSource + 1, source.height() / 2);
    const QRgb targetLine = image.pixel(2 * lineSource + 2, image.height() / 2);
    // Scaling blends neighbouring pixels, so the colours may differ a little; less than 24 steps
    // of 255 still counts as the same line.
    QVERIFY2(qAbs(qRed(sourceLine) - qRed(targetLine)) < 24 && qAbs(qGreen(sourceLine) - qGreen(targetLine)) < 24,
             qPrintable(QStringLiteral("%1 %2").arg(sourceLine, 0, 16).arg(targetLine, 0, 16)));
    // The window begins where the slice ends, twice as far in.
    QVERIFY(qAlpha(image.pixel(2 * slice - 4, image.height() / 2)) > 0);
    QCOMPARE(qAlpha(image.pixel(2 * slice + 4, image.height() / 2)), 0);
}

// The cache key holds the definition, the width, the height and the scale, but not the position.
// Frames of one size anywhere on a page therefore share one image.
void TestResources::equalSizesShareOneRendering()
{
    StretchImageDefinition::StretchedImageCache& cache = StretchImageDefinition::stretchedImageCache();
    cache.clear();
    const StretchImageDefinition* definition = stretchDefinition(ResourceFactory::TypeBorder, QStringLiteral("wood02.png"));
    const QImage a = definition->image(QRectF(0, 0, 40, 30), 5);
    const QImage b = definition->image(QRectF(17.5, -3, 40, 30), 5);
    QCOMPARE(a.cacheKey(), b.cacheKey());
    QCOMPARE(cache.count(), 1);
    QCOMPARE(StretchImageKey(definition, QRectF(0, 0, 40, 30), 5), StretchImageKey(definition, QRectF(9, 9, 40, 30), 5));
    // The text is the definition's address, the width, the height and the scale, joined by bars.
    // Because of the address it is valid only within this run and while the definition lives.
    QCOMPARE(StretchImageKey(definition, QRectF(0, 0, 40, 30), 5).keyText(),
             QStringLiteral("%1|40|30|5").arg(quintptr(definition)));
    // The picture is the same wherever the frame lies: its corner is at the image's corner.
    QVERIFY(qAlpha(b.pixel(0, 0)) > 0);
}

// Scales that differ in the seventh decimal must stay apart. A key text with the usual six
// significant digits would print both as 1, and one frame would get the rendering of the other.
void TestResources::scaleIsPartOfTheKey()
{
    StretchImageDefinition::StretchedImageCache& cache = StretchImageDefinition::stretchedImageCache();
    cache.clear();
    const StretchImageDefinition* definition = stretchDefinition(ResourceFactory::TypeBorder, QStringLiteral("wood03.png"));
    const StretchImageKey one(definition, QRectF(0, 0, 40, 30), 1);
    const StretchImageKey almost(definition, QRectF(0, 0, 40, 30), 1.0000001);
    QVERIFY(one.keyText() != almost.keyText());
    QVERIFY(one != almost);
    const QImage a = definition->image(QRectF(0, 0, 40, 30), 1);
    const QImage b = definition->image(QRectF(0, 0, 40, 30), 1.0000001);
    QVERIFY(a.cacheKey() != b.cacheKey());
    // Two entries show that the second call rendered afresh and did not take the first image.
    QCOMPARE(cache.count(), 2);
    // Another frame of the same size is another key.
    const StretchImageDefinition* other = stretchDefinition(ResourceFactory::TypeBorder, QStringLiteral("wood04.png"));
    QVERIFY(StretchImageKey(other, QRectF(0, 0, 40, 30), 1) != one);
}

void TestResources::stretchedImageRenderedOnce()
{
    StretchImageDefinition::StretchedImageCache& cache = StretchImageDefinition::stretchedImageCache();
    cache.clear();
    // The source cache is emptied too, so the rendering has to decode its source on the way and
    // the key locks of both caches come into play.
    ResourceFactory::sourceImageCache().clear();
    const StretchImageDefinition* definition = stretchDefinition(ResourceFactory::TypeBackground, QStringLiteral("paper03.png"));
    const QList<QImage> images = runTogether<QImage>([&] { return definition->image(QRectF(0, 0, 120, 90), 11.811); });
    QVERIFY(!images.at(0).isNull());
    QCOMPARE(images.at(0).cacheKey(), images.at(1).cacheKey());
    QCOMPARE(cache.count(), 1);
    QCOMPARE(cache.keyLockCount(), 0);
    // A lock left in either cache would block the next request for that key.
    QCOMPARE(ResourceFactory::sourceImageCache().keyLockCount(), 0);
}

void TestResources::oversizedFrameIsRefused_data()
{
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<double>("scale");

    // The width would be 1e6 * 11.811, nearly 12 million pixels.
    QTest::newRow("a million millimetres") << QRectF(0, 0, 1e6, 50) << 11.811;
    // Each side is 23622 pixels, which looks harmless alone, but together they make about 558
    // million pixels. Checking the sides by themselves would not be enough.
    QTest::newRow("too many pixels") << QRectF(0, 0, 2000, 2000) << 11.811;
    QTest::newRow("not finite") << QRectF(0, 0, 100, 50) << qInf();
    // Comparisons with NaN are false, so a check that only asks whether the size is too large
    // would let this row through.
    QTest::newRow("not a number") << QRectF(0, 0, qQNaN(), 50) << 11.811;
}

void TestResources::oversizedFrameIsRefused()
{
    QFETCH(QRectF, rect);
    QFETCH(double, scale);

    StretchImageDefinition::StretchedImageCache& cache = StretchImageDefinition::stretchedImageCache();
    cache.clear();
    const StretchImageDefinition* definition = stretchDefinition(ResourceFactory::TypeBorder, QStringLiteral("vintage05.png"));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("size out of range")));
    QVERIFY(definition->image(rect, scale).isNull());
    QCOMPARE(cache.count(), 0);
    QCOMPARE(cache.keyLockCount(), 0);
    // An ignored message is used up by one occurrence, so the second refusal needs its own line.
    // That it is logged again shows that pixmap() runs into the same size check.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("size out of range")));
    QVERIFY(definition->pixmap(rect, scale).isNull());
    // An empty frame renders nothing and leaves no key behind either.
    QVERIFY(definition->image(QRectF(0, 0, 0, 10), 5).isNull());
    QCOMPARE(cache.keyLockCount(), 0);
}

void TestResources::pixmapCached()
{
    // QPixmapCache is shared by the whole application, so earlier entries are cleared before the
    // caching is checked.
    QPixmapCache::clear();
    const StretchImageDefinition* definition = stretchDefinition(ResourceFactory::TypeBorder, QStringLiteral("fabric02.png"));
    const QPixmap first = definition->pixmap(QRectF(0, 0, 50, 40), 4);
    QCOMPARE(first.size(), QSize(200, 160));
    const QPixmap second = definition->pixmap(QRectF(3, 3, 50, 40), 4);
    QCOMPARE(first.cacheKey(), second.cacheKey());
    QPixmap stored;
    // The pixmap is stored under the same key text as above, without the position, which is why
    // the frame moved to (3, 3) found it.
    QVERIFY(QPixmapCache::find(StretchImageKey(definition, QRectF(0, 0, 50, 40), 4).keyText(), &stored));
}

// The old image numbers run on across the groups and do not restart at 0: group 0 ends with 14 and
// group 1 begins with 15. So 15 with group 1 is the first polaroid, while 15 with group 0 fits
// nothing.
void TestResources::oldBorderIds_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("image");
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("shipped");

    QTest::newRow("first polaroid") << 1 << 15 << "polaroid01.png" << true;
    QTest::newRow("last vintage") << 0 << 14 << "vintage15.png" << true;
    // Group 6 begins at 50, so 53 is its fourth image, "paint04.png".
    QTest::newRow("last paint") << 6 << 53 << "paint04.png" << true;
    // The numbers still map to a name although no such definition is in the catalogue; callers
    // have to expect the lookup after the mapping to fail.
    QTest::newRow("grunge, not shipped") << 5 << 45 << "grunge01.png" << false;
    QTest::newRow("number of another group") << 0 << 15 << QString() << false;
    QTest::newRow("unknown group") << 7 << 0 << QString() << false;
    QTest::newRow("negative") << -1 << -1 << QString() << false;
}

void TestResources::oldBorderIds()
{
    QFETCH(int, group);
    QFETCH(int, image);
    QFETCH(QString, id);
    QFETCH(bool, shipped);

    if (id.isNull())
        QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("no have %1 %2").arg(group).arg(image)));
    const QString mapped = StretchImageDefinition::_upgradedOldGroupAndIdToNewBorderId(group, image);
    QCOMPARE(mapped, id);
    // QCOMPARE treats a null and an empty string as equal, so the null result for unknown numbers
    // needs its own comparison.
    QCOMPARE(mapped.isNull(), id.isNull());
    QCOMPARE(ResourceFactory::instance()->definition(ResourceFactory::TypeBorder, mapped) != nullptr, shipped);
}

void TestResources::everyOldBorderIdResolves()
{
    // Every old frame but the grunge ones has its definition in the shipped index, and the old
    // numbers equal the index's own.
    QFile index(ResourceFactory::resourcePath(ResourceFactory::TypeBorder) + QStringLiteral("border.xml"));
    QVERIFY(index.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(index.readAll());
    // First image number of each group, closed by the end of the last one: group g runs from
    // groupOf[g] to groupOf[g + 1] - 1. Group 1, for example, holds 15 to 21.
    const int groupOf[] = {0, 15, 22, 28, 36, 45, 50, 54};
    int resolved = 0;
    for (int group = 0; group < 7; ++group) {
        for (int n = groupOf[group]; n < groupOf[group + 1]; ++n) {
            const QString id = StretchImageDefinition::_upgradedOldGroupAndIdToNewBorderId(group, n);
            QVERIFY(!id.isEmpty());
            // Group 5 is the grunge one. Its names were checked just above, but there is nothing
            // in the index to compare them with.
            if (group == 5)
                continue;
            QVERIFY2(ResourceFactory::instance()->definition(ResourceFactory::TypeBorder, id), qPrintable(id));
            // Number and file name must stand together in one entry, so a frame listed under
            // another number is found even though its name exists.
            QVERIFY2(text.contains(QStringLiteral("id=\"%1\" filename=\"%2\"").arg(n).arg(id)), qPrintable(id));
            ++resolved;
        }
    }
    // 54 old numbers less the five of group 5, 45 to 49.
    QCOMPARE(resolved, 49);
}

void TestResources::nineSliceMargins_data()
{
    QTest::addColumn<QMargins>("margins");
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<QRectF>("target");

    // Margins of -1 are half the image: four corners of 100 x 50 and nothing between them.
    QTest::newRow("half the image") << QMargins(-1, -1, -1, -1) << QImage::Format_ARGB32 << QRectF(0, 0, 400, 200);
    QTest::newRow("target elsewhere") << QMargins(-1, -1, -1, -1) << QImage::Format_ARGB32 << QRectF(35, -20, 400, 200);
    // A source without alpha still leaves the gap clear.
    QTest::newRow("opaque source") << QMargins(-1, -1, -1, -1) << QImage::Format_RGB32 << QRectF(0, 0, 400, 200);
    // The same margins written out, which must give the same picture as -1 does for a source of
    // 200 x 100.
    QTest::newRow("exact margins") << QMargins(100, 50, 100, 50) << QImage::Format_ARGB32 << QRectF(0, 0, 400, 200);
    QTest::newRow("palette source") << QMargins(-1, -1, -1, -1) << QImage::Format_Indexed8 << QRectF(0, 0, 400, 200);
}

void TestResources::nineSliceMargins()
{
    QFETCH(QMargins, margins);
    QFETCH(QImage::Format, format);
    QFETCH(QRectF, target);

    // A new QImage holds undefined pixels; the four rectangles below cover all of it, one colour
    // for each corner.
    QImage source(200, 100, QImage::Format_ARGB32);
    QPainter painter(&source);
    painter.fillRect(0, 0, 100, 50, Qt::red);
    painter.fillRect(100, 0, 100, 50, Qt::green);
    painter.fillRect(0, 50, 100, 50, Qt::blue);
    painter.fillRect(100, 50, 100, 50, Qt::yellow);
    // The painter has to let go of the image before the next line converts and replaces it.
    painter.end();
    source = source.convertToFormat(format);

    const QImage image = ImageHelper::stretchedImage(source, margins, target, 1, 1, true);
    QCOMPARE(image.size(), QSize(400, 200));
    // Needed even for the RGB32 source, since the gap in the middle can only be clear in a format
    // with alpha.
    QVERIFY(image.hasAlphaChannel());
    QCOMPARE(QColor(image.pixel(50, 25)), QColor(Qt::red));
    // The corners keep their 100 x 50 pixels, so in the result of 400 x 200 the right ones start
    // at x = 300 and the lower ones at y = 150. Each sample lies in the middle of its corner.
    QCOMPARE(QColor(image.pixel(350, 25)), QColor(Qt::green));
    QCOMPARE(QColor(image.pixel(50, 175)), QColor(Qt::blue));
    QCOMPARE(QColor(image.pixel(350, 175)), QColor(Qt::yellow));
    // The centre of the gap, which reaches from x = 100 to 299 and from y = 50 to 149.
    QCOMPARE(qAlpha(image.pixel(200, 100)), 0);
    // The frame fills the image out to its corners, wherever the target lies.
    QCOMPARE(QColor(image.pixel(1, 1)), QColor(Qt::red));
    QCOMPARE(QColor(image.pixel(398, 198)), QColor(Qt::yellow));
    QVERIFY(ImageHelper::stretchedImage(QImage(), margins, target, 1, 1, true).isNull());
}

// A thread that misses a key holds its lock until it inserts a value or gives up. The first thread
// gives up, and the second, waiting for the same key, must then be told to fill it rather than
// wait on or receive an empty value.
void TestResources::failedFillHandsOver()
{
    LockedCache<int, QString> cache(100);
    QSemaphore firstHolds;
    QSemaphore secondWaits;
    std::atomic<int> fills{0};
    QString secondValue;
    std::unique_ptr<QThread> first(QThread::create([&] {
        QString value;
        QVERIFY(!cache.lookupOrLock(1, value));
        // Releases the key when it goes out of scope, on whatever path the thread leaves.
        LockedCache<int, QString>::Reservation fill(cache, 1);
        ++fills;
        // Lets the second thread start only now, when the key is surely locked. Otherwise it could
        // take the lock first and the roles would be swapped.
        firstHolds.release();
        secondWaits.acquire();
        // The second thread signals just before its lookup, not from inside it; the pause gives it
        // time to be really waiting there.
        QThread::msleep(50);
        // Leaves without a value: the waiting thread fills next.
    }));
    std::unique_ptr<QThread> second(QThread::create([&] {
        firstHolds.acquire();
        secondWaits.release();
        QString value;
        // Reached only if a value was found, which would leave fills at 1 and fail the count
        // below.
        if (cache.lookupOrLock(1, value)) {
            secondValue = value;
            return;
        }
        ++fills;
        // Stores the value and unlocks the key in one step, so no Reservation is needed on this
        // path.
        cache.insertAndRelease(1, QStringLiteral("filled"), 1);
        secondValue = QStringLiteral("filled");
    }));
    first->start();
    second->start();
    first->wait();
    second->wait();
    QCOMPARE(fills.load(), 2);
    QCOMPARE(secondValue, QStringLiteral("filled"));
    QCOMPARE(cache.keyLockCount(), 0);
    QString cached;
    // A hit returns true and locks nothing, so there is nothing to release here.
    QVERIFY(cache.lookupOrLock(1, cached));
    QCOMPARE(cached, QStringLiteral("filled"));
    // A value above the maximum cost is still stored, and evicts the rest.
    QVERIFY(!cache.lookupOrLock(2, cached));
    cache.insertAndRelease(2, QStringLiteral("big"), 1000);
    QCOMPARE(cache.count(), 1);
    // The cost of 1000 is counted as the maximum of 100. The total thus stays within the limit,
    // and the entry for key 1 had to go.
    QCOMPARE(cache.totalCost(), 100);
}

void TestResources::cleanupBuildsAnew()
{
    const StretchImageDefinition* definition = stretchDefinition(ResourceFactory::TypeBorder, QStringLiteral("vintage02.png"));
    // Fills the caches first, so that the zero counts after the cleanup mean something.
    QVERIFY(!definition->image(QRectF(0, 0, 30, 30), 3).isNull());
    const qsizetype groups = ResourceFactory::instance()->groups(ResourceFactory::TypeShapePath).size();
    ResourceFactory::cleanup();
    // The counts are taken before the catalogue is used again, as a new rendering would add
    // entries.
    QCOMPARE(ResourceFactory::sourceImageCache().count(), 0);
    QCOMPARE(StretchImageDefinition::stretchedImageCache().count(), 0);
    QCOMPARE(ResourceFactory::instance()->groups(ResourceFactory::TypeShapePath).size(), groups);
    // The frame is looked up again and the pointer from before cleanup() is not used any more,
    // because it belongs to the old catalogue.
    QVERIFY(stretchDefinition(ResourceFactory::TypeBorder, QStringLiteral("vintage02.png")));
}

QTEST_MAIN(TestResources)
#include "tst_resources.moc"
