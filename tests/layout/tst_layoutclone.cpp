/*
 * Exercises how page layouts are cloned between sheets of different projects and how they are kept
 * in the user's layout pack. Most cases build a source and a target project in memory, put boxes
 * on a source sheet, run the applier and compare the resulting boxes with figures worked out by
 * hand. The later cases go through the shared pack manager, which writes to a file on disk, and
 * read that file back through a fresh manager. Because the manager and its file outlive a single
 * case, the file is removed before each case and the manager is reset after it. Products and the
 * test font are loaded once, ahead of all cases.
 */
#include "LayoutFixture.h"

#include "TestSupport.h"

#include "app/ApplicationDefault.h"
#include "model/catalogue/AttributeName.h"
#include "model/catalogue/AttributeValue.h"
#include "model/page/CoverSheet.h"
#include "model/page/SpineTextItem.h"
#include "model/persistence/DbFile.h"
#include "model/styles/DefaultTextItemStyle.h"
#include "model/page/EmbossingTextItem.h"
#include "model/page/StickerItem.h"
#include "model/themepacks/ThemePack.h"
#include "model/themepacks/ThemePackManager.h"
#include "model/themepacks/ThemePackSheetApplier.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>

#include "text/TextHelper.h"

using namespace layout;
using Applier = ThemePackSheetApplier;

// Lets the enum travel through a test data column as a QVariant. It specialises a Qt template, so
// it has to stay at global scope, outside the namespace below and ahead of the first use in
// addColumn and QFETCH.
Q_DECLARE_METATYPE(ThemePack::ThemePackElementType)

namespace {

// For the cases that store image data or use the layout pack. The QVERIFY macros leave the
// function with a plain return and so can't be used in a helper that returns a value. A failure
// therefore ends the whole run through qFatal, with the product's error text.
std::unique_ptr<Project> containerProject(const QString& productId)
{
    QString error;
    std::unique_ptr<Project> made(Project::projectFromProduct(product(productId), true, &error));
    if (!made)
        qFatal("no project: %s", qPrintable(error));
    return made;
}

// The returned id is what the boxes take as their image hash. It is also the key under which the
// tests later look for the image bytes in another project's database.
QString storeImage(Project* project, const QColor& colour, const QSize& size)
{
    const QString id = project->dbFile()->addImage(pngBytes(colour, size), DbFile::ImageTypeImage, QString());
    if (id.isEmpty())
        qFatal("image not stored");
    return id;
}

// Without an image id the box stays as addBox made it. With one, the sheet must already belong to
// a project, because the project's undo stack is locked while the hash is set. Each lock needs its
// unlock, or later changes to that project would run with the stack still locked.
template <class T>
T* boxWith(Sheet* sheet, const QRectF& rect, const QString& imageId = QString())
{
    T* box = addBox<T>(sheet, rect);
    if (!imageId.isEmpty()) {
        sheet->project()->lockUndoStack();
        box->setImageHash(imageId);
        sheet->project()->unlockUndoStack();
    }
    return box;
}

// Hinting is taken off so that the width follows the point size smoothly instead of snapping to
// whole pixels, which would blur the comparison of neighbouring sizes. The font comes by value, so
// the caller's font keeps its size.
double averageWidth(QFont font, double pointSize)
{
    font = TextHelper::withoutHinting(font);
    font.setPointSizeF(pointSize);
    return QFontMetricsF(font).averageCharWidth();
}

} // namespace

// Qt Test runs the private slots by name: initTestCase once, init and cleanup around each case and
// each data row, and a slot ending in _data ahead of its namesake to supply the rows.
class TestLayoutClone : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void boxesScaleWithTheSheet();
    void textGrowsWithItsBox_data();
    void textGrowsWithItsBox();
    void spineEmbossingIsNotCloned();
    void spineTextFormatChange();
    void materialCoverKeepsItsBackgrounds();
    void createSheet_data();
    void createSheet();
    void storeRightPage();
    void clonedLayoutNeedsBothSheets();
    void addLayoutSheets();
    void failedAddLeavesThePack();
    void removeAndRename();

private:
    // Family name of the bundled font, set in initTestCase and used where text widths are
    // measured.
    QString mFamily;
};

// A failed check here keeps all the cases from running. The font is loaded from the resources so
// that the measured widths don't depend on the fonts installed on the machine. value(0) gives an
// empty string for an empty list, which the last check reports instead of reading past the end.
void TestLayoutClone::initTestCase()
{
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    ProductManager::instance()->loadProducts();
    const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/Roboto-Regular.ttf"));
    QVERIFY(id >= 0);
    mFamily = QFontDatabase::applicationFontFamilies(id).value(0);
    QVERIFY(!mFamily.isEmpty());
}

void TestLayoutClone::init()
{
    // Each case starts without a layout pack of the user's.
    QFile::remove(ApplicationDefault::layoutThemePackFilePath());
}

// Runs after a failed or skipped case too, so a manager with a loaded pack never reaches the next
// case. The next init can then remove the file before a new manager reads it.
void TestLayoutClone::cleanup()
{
    ThemePackManager::resetInstanceForTesting();
}

// The target sheet is 600 x 300 against 300 x 200, a factor of 2 across and 1.5 down. Image boxes
// take both factors and may change shape, while stickers keep their proportions.
void TestLayoutClone::boxesScaleWithTheSheet()
{
    std::unique_ptr<Project> source = containerProject(QStringLiteral("book_a4"));
    Sheet* from = appendSheet(source.get(), QStringLiteral("DoublePageSheet"), Sheet::DoublePage, QSizeF(300, 200));
    const QString photo = storeImage(source.get(), Qt::red, QSize(40, 30));
    const QString stickerImage = storeImage(source.get(), Qt::blue, QSize(10, 10));
    boxWith<ImageItem>(from, QRectF(30, 20, 100, 50), photo);
    boxWith<StickerItem>(from, QRectF(30, 20, 100, 100), stickerImage);

    std::unique_ptr<Project> target = containerProject(QStringLiteral("book_a4"));
    Sheet* to = appendSheet(target.get(), QStringLiteral("DoublePageSheet"), Sheet::DoublePage, QSizeF(600, 300));
    Applier applier(nullptr, target.get());
    // Groups whatever undo steps the clone pushes into one entry. The begin and end calls have to
    // stay paired around it.
    target->beginMacro(QStringLiteral("format"));
    applier.clone(from, to, source.get());
    target->endMacro();

    const QList<ImageItem*> boxes = Applier::imageBoxes(to);
    QCOMPARE(boxes.size(), 1);
    ImageItem* box = boxes.first();
    // Position 30, 20 becomes 30 x 2 = 60 and 20 x 1.5 = 30, and size 100 x 50 becomes 200 x 75.
    QCOMPARE(box->pos(), QPointF(60, 30));
    QCOMPARE(box->size(), QSizeF(200, 75));
    QCOMPARE(box->imageHash(), photo);
    // The hash alone is not enough: the target project must hold the image bytes in its own
    // database, since it can't rely on the source project staying open.
    QVERIFY(!target->dbFile()->imageData(photo).isEmpty());
    // Covering the box: 40 x 30 scaled by 5, centred.
    QCOMPARE(box->imageSize(), QSizeF(200, 150));
    // The box needs a factor of 200 / 40 = 5 across but only 75 / 30 = 2.5 down, and the larger
    // one wins. The image is then 150 high in a box of 75, so half of the surplus lies above it:
    // (75 - 150) / 2 = -37.5.
    QCOMPARE(box->imagePos(), QPointF(0, -37.5));
    QCOMPARE(box->imageScale(), 1.0);
    QCOMPARE(box->imageRotation(), 0.0);

    const QList<StickerItem*> stickers = to->itemsOfType<StickerItem>(QStringLiteral("StickerItem"));
    QCOMPARE(stickers.size(), 1);
    // The square sticker grows by the smaller factor, 1.5, to 150 x 150 and stays square.
    QCOMPARE(stickers.first()->size(), QSizeF(150, 150));
    // The stretched area would start at 60 and be 200 wide. Centring 150 in it adds (200 - 150) /
    // 2 = 25, which gives 85. The height is filled exactly, so y is just 20 x 1.5 = 30.
    QCOMPARE(stickers.first()->pos(), QPointF(85, 30));
}

// The source sheet is 300 wide and the box on it 100, so the rows lead to boxes of 200, 50 and 0.
// Only a wider box may change the size of 12 points; a narrower one must not shrink the text, and
// a box of no width must leave it alone.
void TestLayoutClone::textGrowsWithItsBox_data()
{
    QTest::addColumn<double>("targetWidth");
    QTest::addColumn<bool>("grows");
    QTest::newRow("twice as wide") << 600.0 << true;
    QTest::newRow("narrower") << 150.0 << false;
    QTest::newRow("no width") << 0.0 << false;
}

void TestLayoutClone::textGrowsWithItsBox()
{
    QFETCH(double, targetWidth);
    QFETCH(bool, grows);
    std::unique_ptr<Project> source = project(QStringLiteral("book_a4"));
    Sheet* from = appendSheet(source.get(), QStringLiteral("DoublePageSheet"), Sheet::DoublePage, QSizeF(300, 200));
    TextItem* text = addBox<TextItem>(from, QRectF(30, 20, 100, 40));
    source->lockUndoStack();
    // Starts from the format the item already has and changes only family and size, so the other
    // properties keep their defaults. The same format is used below as the reference for the width
    // before cloning.
    QTextCharFormat format = text->textItemStyle()->format();
    format.setFontFamilies({mFamily});
    format.setFontPointSize(12.0);
    text->textItemStyle()->setFormatNoUndo(format);
    text->setHtmlString(QStringLiteral("<p>some words</p>"));
    source->unlockUndoStack();

    std::unique_ptr<Project> target = project(QStringLiteral("book_a4"));
    Sheet* to = appendSheet(target.get(), QStringLiteral("DoublePageSheet"), Sheet::DoublePage,
                            QSizeF(targetWidth, 200));
    Applier applier(nullptr, target.get());
    applier.cloneUserLayerItems(to, from, source.get());
    const QList<TextItem*> texts = Applier::textBoxes(to);
    QCOMPARE(texts.size(), 1);
    const QFont font = texts.first()->textItemStyle()->format().font();
    const double size = font.pointSizeF();
    if (!grows) {
        QCOMPARE(size, 12.0);
        return;
    }
    // Whole points, the first size at which the characters fill the box as before.
    QVERIFY(size > 12.0);
    QCOMPARE(size, std::round(size));
    // Share of the old box width taken by one average character at 12 points. For the new box of
    // 200 the characters must become about twice as wide, which puts the expected size near 24
    // points.
    const double r0 = averageWidth(format.font(), 12.0) / 100.0;
    const double width = texts.first()->size().width();
    QVERIFY(averageWidth(font, size) / width >= r0);
    // One point less must fall short of the old share. Together with the check above, this pins
    // the result to the smallest whole size that reaches it.
    QVERIFY(averageWidth(font, size - 1.0) / width < r0);
    // The size has to be written into the item's HTML as well as its style, or the two would
    // disagree. As it is a whole number, arg prints it without decimals.
    QVERIFY(texts.first()->htmlString().contains(QStringLiteral("font-size:%1pt").arg(size)));
}

// Of two embossed texts only the one not marked as lying on the spine may reach the target.
void TestLayoutClone::spineEmbossingIsNotCloned()
{
    std::unique_ptr<Project> source = project(QStringLiteral("book_a4"));
    Sheet* from = appendSheet(source.get(), QStringLiteral("DoublePageSheet"), Sheet::DoublePage);
    auto* onSpine = addBox<EmbossingTextItem>(from, QRectF(290, 10, 20, 200));
    // The mark is set explicitly here; the test does not count on the position of the box to imply
    // it.
    onSpine->setIsOnSpine(true);
    addBox<EmbossingTextItem>(from, QRectF(350, 10, 100, 20));
    std::unique_ptr<Project> target = project(QStringLiteral("book_a4"));
    Sheet* to = appendSheet(target.get(), QStringLiteral("DoublePageSheet"), Sheet::DoublePage);
    Applier applier(nullptr, target.get());
    applier.cloneUserLayerItems(to, from, source.get());
    const QList<EmbossingTextItem*> cloned = to->itemsOfType<EmbossingTextItem>();
    QCOMPARE(cloned.size(), 1);
    QVERIFY(!cloned.first()->isOnSpine());
}

void TestLayoutClone::spineTextFormatChange()
{
    std::unique_ptr<Project> oldProject = project(QStringLiteral("materialcover_a4"));
    std::unique_ptr<Project> newProject = project(QStringLiteral("materialcover_a4"));
    // Builds a cover by its class name, since the two kinds compared here differ only in that
    // name. It is initialised before it joins the project, and joins it with the undo stack
    // locked.
    auto makeCover = [](Project* owner, const QString& kind) {
        auto* cover = dynamic_cast<CoverSheet*>(Storable::construct(kind));
        cover->init(QSizeF(400, 300), QRectF(0, 0, 400, 300), 10.0);
        owner->lockUndoStack();
        owner->appendSheets({cover});
        owner->unlockUndoStack();
        return cover;
    };
    CoverSheet* oldCover = makeCover(oldProject.get(), QStringLiteral("MaterialCoverSheet"));
    CoverSheet* newMaterial = makeCover(newProject.get(), QStringLiteral("MaterialCoverSheet"));
    CoverSheet* printed = makeCover(newProject.get(), QStringLiteral("CoverSheet"));
    // The cases below dereference the spine items of these two covers. The new material cover is
    // only read through spineText, so it isn't checked here.
    if (!oldCover->spineTextItem() || !printed->spineTextItem())
        QSKIP("these covers carry no spine text item");
    oldProject->lockUndoStack();
    // spineText returns the current format and writes the text through its pointer. With null only
    // the format is fetched, so the new text is set in the format the cover already had.
    oldCover->setSpineText(QStringLiteral("Summer"), oldCover->spineText(nullptr));
    AttributeValue colour(AttributeName::EmbossingColor);
    oldProject->setAttribute(AttributeName::EmbossingColor, colour);
    oldProject->unlockUndoStack();

    Applier applier(nullptr, newProject.get());
    applier.copySpineStyleFormatChange(oldCover, newMaterial, oldProject.get());
    QString text;
    newMaterial->spineText(&text);
    QCOMPARE(text, QStringLiteral("Summer"));
    // Between two material covers the embossing colour is carried over too. It is an attribute of
    // the project, not of the sheet, which is why the old project is passed along.
    QCOMPARE(newProject->attribute(AttributeName::EmbossingColor), colour);

    DefaultTextItemStyle* own = printed->spineTextItem()->textItemStyle();
    // Read before the copy, as the copy works on this same cover. The printed cover is to take
    // over the words but keep its own font families.
    const QString ownFamilies = own ? own->format().fontFamilies().toStringList().join(',') : QString();
    applier.copySpineStyleFormatChange(oldCover, printed, oldProject.get());
    printed->spineText(&text);
    QCOMPARE(text, QStringLiteral("Summer"));
    QCOMPARE(printed->spineTextItem()->textItemStyle()->format().fontFamilies().toStringList().join(','),
             ownFamilies);
}

// Clones the same red sheet twice into one project, first onto a material cover and then onto an
// ordinary double page, so that only the kind of target sheet can explain the different
// backgrounds.
void TestLayoutClone::materialCoverKeepsItsBackgrounds()
{
    std::unique_ptr<Project> source = project(QStringLiteral("book_a4"));
    Sheet* from = appendSheet(source.get(), QStringLiteral("DoublePageSheet"), Sheet::DoublePage);
    source->lockUndoStack();
    from->setBackgroundColor(BackgroundColorMap{{DataTypes::FullPage, QColor(Qt::red)}});
    source->unlockUndoStack();
    addBox<ImageItem>(from, QRectF(10, 10, 100, 60));

    std::unique_ptr<Project> target = project(QStringLiteral("materialcover_a4"));
    auto* cover = dynamic_cast<CoverSheet*>(Storable::construct(QStringLiteral("MaterialCoverSheet")));
    cover->init(QSizeF(600, 300), QRectF(0, 0, 600, 300), 10.0);
    target->lockUndoStack();
    target->appendSheets({cover});
    target->unlockUndoStack();
    const QColor before = cover->backgroundColor(DataTypes::FullPage);
    Applier applier(nullptr, target.get());
    applier.clone(from, cover, source.get());
    QCOMPARE(cover->backgroundColor(DataTypes::FullPage), before);
    // Only the background is held back: the image box must still arrive on the material cover.
    QCOMPARE(Applier::imageBoxes(cover).size(), 1);

    Sheet* plain = appendSheet(target.get(), QStringLiteral("DoublePageSheet"), Sheet::DoublePage);
    applier.clone(from, plain, source.get());
    QCOMPARE(plain->backgroundColor(DataTypes::FullPage), QColor(Qt::red));
    // The clone has to set the original colour along with the current one, so that both agree on
    // the new sheet.
    QCOMPARE(plain->originalBackgroundColor(DataTypes::FullPage), QColor(Qt::red));
}

// A sheet type of -1 marks a row for which no sheet can be made, and an empty class name means the
// class isn't compared. The sheet type is held as int so that -1 fits beside the enum values.
void TestLayoutClone::createSheet_data()
{
    QTest::addColumn<QString>("productId");
    QTest::addColumn<ThemePack::ThemePackElementType>("type");
    QTest::addColumn<QString>("className");
    QTest::addColumn<int>("sheetType");

    QTest::newRow("cover half") << "book_a4" << ThemePack::CoverLeftLayout << QString() << int(Sheet::SingleCoverSheet);
    QTest::newRow("right cover half") << "book_a4" << ThemePack::CoverRightLayout << QString()
                                      << int(Sheet::SingleCoverSheet);
    QTest::newRow("back cover of a book without one") << "book_a4" << ThemePack::BackCoverLayout << QString() << -1;
    QTest::newRow("left page of a wired book") << "wired_a4" << ThemePack::LeftPageLayout << QString()
                                               << int(Sheet::LastPage);
    QTest::newRow("right page of a flat signature") << "signature_flat_a4" << ThemePack::RightPageLayout
                                                    << "BookEndLeafSheet" << int(Sheet::LastPage);
    QTest::newRow("whole double page of a book") << "book_a4" << ThemePack::FullSheetLayout << QString()
                                                 << int(Sheet::DoublePage);
}

void TestLayoutClone::createSheet()
{
    QFETCH(QString, productId);
    QFETCH(ThemePack::ThemePackElementType, type);
    QFETCH(QString, className);
    QFETCH(int, sheetType);
    // Has to be announced before the call that prints it. It is also a check, because Qt Test
    // fails the case when an announced message never appears.
    if (sheetType < 0)
        QTest::ignoreMessage(QtDebugMsg, "can not create typed sheet");
    // The new sheet belongs to no project yet, so the unique_ptr has to delete it.
    std::unique_ptr<Sheet> made(Applier::createSheet(type, product(productId)));
    if (sheetType < 0) {
        QVERIFY(!made);
        return;
    }
    QVERIFY(made);
    QCOMPARE(int(made->type()), sheetType);
    if (!className.isEmpty())
        QCOMPARE(made->className(), className);
}

// Takes the right half of a spread into a single page layout. Boxes on the left half are dropped,
// image boxes lose the user's photo and stickers keep their picture.
void TestLayoutClone::storeRightPage()
{
    std::unique_ptr<Project> user = containerProject(QStringLiteral("book_a4"));
    Sheet* spread = appendSheet(user.get(), QStringLiteral("DoublePageSheet"), Sheet::DoublePage);
    const QString photo = storeImage(user.get(), Qt::red, QSize(40, 30));
    const QString stickerImage = storeImage(user.get(), Qt::green, QSize(12, 12));
    boxWith<ImageItem>(spread, QRectF(20, 20, 100, 60), photo);     // left page
    boxWith<ImageItem>(spread, QRectF(400, 20, 100, 60), photo);    // right page
    boxWith<StickerItem>(spread, QRectF(450, 200, 40, 40), stickerImage);

    std::unique_ptr<Project> layouts = containerProject(QStringLiteral("book_a4"));
    Sheet* page = appendSheet(layouts.get(), QStringLiteral("BookEndLeafSheet"), Sheet::LastPage, QSizeF(300, 300));
    QVERIFY(Applier::applyClonedLayout(ThemePack::RightPageLayout, spread, page));
    const QList<ImageItem*> boxes = Applier::imageBoxes(page);
    QCOMPARE(boxes.size(), 1);
    // The box lies 100 from either edge of its 300 wide half (400 - 300 = 100 and 300 - 100 - 100
    // = 100), so this position comes out the same whether or not the page is mirrored.
    QCOMPARE(boxes.first()->pos(), QPointF(100, 20));
    QVERIFY(boxes.first()->imageHash().isEmpty());
    const QList<StickerItem*> stickers = page->itemsOfType<StickerItem>(QStringLiteral("StickerItem"));
    QCOMPARE(stickers.size(), 1);
    QCOMPARE(stickers.first()->imageHash(), stickerImage);
    // The sticker shows the mirroring. It starts 450 - 300 = 150 into the right half and is 40
    // wide, so its mirrored position is 300 - 150 - 40 = 110.
    QCOMPARE(stickers.first()->pos(), QPointF(110, 200));
    QVERIFY(!layouts->dbFile()->imageData(stickerImage).isEmpty());
    // The photo must not merely be unlinked from the box; its bytes must stay out of the layout
    // project's database as well, while the sticker's bytes have to be there.
    QVERIFY(layouts->dbFile()->imageData(photo).isEmpty());
}

// Either sheet may be null, and both cases must end in false and a message instead of a crash.
void TestLayoutClone::clonedLayoutNeedsBothSheets()
{
    std::unique_ptr<Sheet> loose(sheet(QStringLiteral("Sheet"), Sheet::LastPage));
    QTest::ignoreMessage(QtDebugMsg, "either src or dest sheet is null");
    QVERIFY(!Applier::applyClonedLayout(ThemePack::LeftPageLayout, loose.get(), nullptr));
    QTest::ignoreMessage(QtDebugMsg, "either src or dest sheet is null");
    QVERIFY(!Applier::applyClonedLayout(ThemePack::LeftPageLayout, nullptr, loose.get()));
}

void TestLayoutClone::addLayoutSheets()
{
    ThemePackManager* manager = ThemePackManager::instance();
    QSignalSpy added(manager, &ThemePackManager::layoutSheetAdded);
    std::unique_ptr<Project> user = containerProject(QStringLiteral("flatbook_a4"));
    Sheet* spread = appendSheet(user.get(), QStringLiteral("DoublePageSheet"), Sheet::DoublePage);
    addBox<ImageItem>(spread, QRectF(20, 20, 100, 60));

    QStringList names;
    Project* templ = nullptr;
    for (int i = 0; i < 3; ++i) {
        Sheet* layout = manager->addLayoutSheet(ThemePack::LeftPageLayout, spread);
        QVERIFY(layout);
        names.append(layout->layoutName());
        // On the first pass there is nothing to compare with. After that, each layout for the same
        // product has to land in the same project of the pack.
        QVERIFY(!templ || layout->project() == templ);
        templ = layout->project();
        QCOMPARE(Applier::imageBoxes(layout).size(), 1);
    }
    // The first layout gets the bare name. Later ones are numbered from 1, so names stay distinct
    // within the project.
    QCOMPARE(names, (QStringList{"Layout", "Layout 1", "Layout 2"}));
    QCOMPARE(added.count(), 3);
    // The flat book shares its book product's layouts.
    Product* layoutProduct = ProductManager::instance()->productForLayout(user->product());
    QCOMPARE(templ->product()->themePackKey(), layoutProduct->themePackKey());

    // Saved: a new manager reads the three layouts back.
    ThemePackManager::resetInstanceForTesting();
    // The sheets and the project obtained before the reset belonged to the old manager, so from
    // here on only the copied names are compared.
    ThemePack* pack = ThemePackManager::instance()->layoutThemePack();
    QVERIFY(pack);
    const QList<Project*> read = pack->projectsForProduct(user->product());
    QCOMPARE(read.size(), 1);
    QStringList readNames;
    for (const Sheet* sheet : read.first()->sheets())
        readNames.append(sheet->layoutName());
    QCOMPARE(readNames, names);
}

// Three different failures must leave the pack file byte for byte as it was and send no signal.
void TestLayoutClone::failedAddLeavesThePack()
{
    ThemePackManager* manager = ThemePackManager::instance();
    std::unique_ptr<Project> user = containerProject(QStringLiteral("book_a4"));
    Sheet* spread = appendSheet(user.get(), QStringLiteral("DoublePageSheet"), Sheet::DoublePage);
    // One successful add comes first, so that there is a file with content to compare against. The
    // spy is created after it and must therefore stay at zero.
    QVERIFY(manager->addLayoutSheet(ThemePack::LeftPageLayout, spread));
    const QString path = ApplicationDefault::layoutThemePackFilePath();
    const QByteArray before = fileBytes(path);
    QVERIFY(!before.isEmpty());

    QSignalSpy added(manager, &ThemePackManager::layoutSheetAdded);
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("error while appending layout sheet")));
    QVERIFY(!manager->addLayoutSheet(ThemePack::LeftPageLayout, nullptr));
    // A sheet of no project, and one of a product without a back cover.
    std::unique_ptr<Sheet> loose(sheet(QStringLiteral("DoublePageSheet"), Sheet::DoublePage));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("error while appending layout sheet")));
    QVERIFY(!manager->addLayoutSheet(ThemePack::LeftPageLayout, loose.get()));
    // This failure prints two messages, one where the sheet can't be created and one from the add
    // that gives up because of it. Each has to be announced separately.
    QTest::ignoreMessage(QtDebugMsg, "can not create typed sheet");
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("error while appending layout sheet")));
    QVERIFY(!manager->addLayoutSheet(ThemePack::BackCoverLayout, spread));
    QCOMPARE(added.count(), 0);
    QCOMPARE(fileBytes(path), before);
}

void TestLayoutClone::removeAndRename()
{
    ThemePackManager* manager = ThemePackManager::instance();
    std::unique_ptr<Project> book = containerProject(QStringLiteral("book_a4"));
    Sheet* spread = appendSheet(book.get(), QStringLiteral("DoublePageSheet"), Sheet::DoublePage);
    std::unique_ptr<Project> wired = containerProject(QStringLiteral("wired_a4"));
    Sheet* wiredSpread = appendSheet(wired.get(), QStringLiteral("DoublePageSheet"), Sheet::DoublePage);
    Sheet* first = manager->addLayoutSheet(ThemePack::LeftPageLayout, spread);
    Sheet* second = manager->addLayoutSheet(ThemePack::LeftPageLayout, spread);
    Sheet* other = manager->addLayoutSheet(ThemePack::LeftPageLayout, wiredSpread);
    QVERIFY(first && second && other);
    // The mixed delete below depends on this: layouts of the two products must sit in different
    // projects of the pack.
    QVERIFY(other->project() != first->project());

    QSignalSpy removed(manager, &ThemePackManager::layoutSheetsRemoved);
    QSignalSpy renamed(manager, &ThemePackManager::layoutSheetRenamed);
    // A list with sheets of more than one project is refused as a whole: no signal is sent, and
    // even the first sheet stays where it is.
    manager->deleteLayoutSheets({first, other});
    QCOMPARE(removed.count(), 0);
    QVERIFY(first->project()->sheets().contains(first));

    // Three renames that must do nothing: an empty name, the name the sheet already has, and a
    // sheet that belongs to the user's project and not to the pack.
    manager->renameLayoutSheet(first, QString());
    manager->renameLayoutSheet(first, first->layoutName());
    const QString ordinaryName = spread->layoutName();
    manager->renameLayoutSheet(spread, QStringLiteral("Mine"));
    QCOMPARE(spread->layoutName(), ordinaryName);
    QCOMPARE(renamed.count(), 0);

    manager->renameLayoutSheet(first, QStringLiteral("Holiday"));
    QCOMPARE(renamed.count(), 1);
    QCOMPARE(first->layoutName(), QStringLiteral("Holiday"));
    manager->deleteLayoutSheets({second});
    QCOMPARE(removed.count(), 1);

    // Reading the pack afresh shows that both the rename and the delete were saved. Of the two
    // book layouts only the renamed one is left; the wired one is in its own project and isn't
    // counted here.
    ThemePackManager::resetInstanceForTesting();
    ThemePack* pack = ThemePackManager::instance()->layoutThemePack();
    const QList<Project*> read = pack->projectsForProduct(book->product());
    QCOMPARE(read.size(), 1);
    QCOMPARE(read.first()->sheets().size(), 1);
    QCOMPARE(read.first()->sheets().first()->layoutName(), QStringLiteral("Holiday"));
}

// Supplies main with an application object, which the font calls need. The moc file is included
// after it because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(TestLayoutClone)
#include "tst_layoutclone.moc"
