/*
 * Runs ThemePackSheetApplier against small template and target projects and compares the resulting
 * boxes, photos, styles, backgrounds and undo steps. A typical test builds a template project,
 * appends an empty or prepared sheet to a target project, runs one applier call through inMacro
 * and then reads the sheet back. Preparation happens with the undo stack locked, so that an undo
 * afterwards takes back the applier's work and not the setup. Tests about background images need
 * projects with a container file, because the images travel by id from one container to the other.
 * Photos are handed over in a list that the applier shortens as it places them, and several tests
 * check what is left in it.
 */
#include "LayoutFixture.h"

#include "TestSupport.h"

#include "model/catalogue/AttributeName.h"
#include "model/catalogue/AttributeValue.h"
#include "model/themepacks/AutoFillSettings.h"
#include "model/styles/BorderImageItemStyle.h"
#include "model/page/BackgroundImageItem.h"
#include "model/page/CoverSheet.h"
#include "model/persistence/DbFile.h"
#include "model/styles/DefaultTextItemStyle.h"
#include "model/page/PosterSheet.h"
#include "model/project/ProjectDesignStyle.h"
#include "model/page/SpineTextItem.h"
#include "model/page/StickerItem.h"
#include "model/themepacks/ThemePackManager.h"
#include "model/themepacks/ThemePackSheetApplier.h"
#include "view/dragdrop/ApplicationClipboard.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTextFormat>
#include <QUndoStack>

using namespace layout;
using Applier = ThemePackSheetApplier;

Q_DECLARE_METATYPE(DataTypes::BackgroundPosition)

namespace {

// A photo already known by id: placing it only sets the box's image id.
AssetInformation knownPhoto(const QString& id, double ratio)
{
    // The id goes straight into imageHash, so a test can name its photos and later find those
    // names on the boxes. No image data stands behind such an id; the ratio exists only as a pixel
    // size.
    ImageItemContent content;
    content.imageHash = id;
    // The height is fixed at 1000 pixels and the width follows from the ratio: 1.5 gives 1500 x
    // 1000, 0.6 gives 600 x 1000.
    content.pixelSize = QSize(qRound(1000.0 * ratio), 1000);
    return AssetInformation(content);
}

// Keeps the order of the boxes and adds an empty string for a box without a photo, so one list
// comparison checks which photos were placed, in what order and where a gap remained.
QStringList imageIds(const QList<ImageItem*>& boxes)
{
    QStringList ids;
    for (const ImageItem* box : boxes)
        ids.append(box->imageHash());
    return ids;
}

// A project of the product in a container file of its own, without sheets.
std::unique_ptr<Project> containerProject(const QString& productId)
{
    // Tests that store background images build both of their projects here, since putBackground
    // writes through the project's dbFile(). The last test in the file calls projectFromProduct
    // with false instead and works on the sheets it then finds in the project.
    QString error;
    std::unique_ptr<Project> made(Project::projectFromProduct(product(productId), true, &error));
    if (!made)
        qFatal("no project: %s", qPrintable(error));
    // The unique_ptr owns the project from the moment projectFromProduct returns it; a null result
    // has already ended the run through qFatal with the reported error.
    return made;
}

// Runs the step as the editor does: one undo macro on the project.
template <class Step>
void inMacro(Project* project, Step step)
{
    // The step runs at once between begin and end, so the lambdas passed in may capture locals by
    // reference. Whatever it pushes on the undo stack ends up in a single entry, which is why one
    // undo() in the tests reverts a whole applier call.
    project->beginMacro(QStringLiteral("layout"));
    step();
    project->endMacro();
}

// Sets the three colours of a sheet together: the whole sheet, the left page and the right page.
// Tests pass Qt::transparent for a colour the sheet should not have.
void setColours(Sheet* sheet, const QColor& full, const QColor& left, const QColor& right)
{
    // The undo stack is locked so that this preparation does not become a step that a test's
    // undo() would take back in place of the applier's work.
    sheet->lockUndoStack();
    sheet->setBackgroundColor(
        BackgroundColorMap{{DataTypes::FullPage, full}, {DataTypes::LeftPage, left}, {DataTypes::RightPage, right}});
    sheet->unlockUndoStack();
}

// A background image stored in the sheet's container and shown at the position.
QString putBackground(Sheet* sheet, DataTypes::BackgroundPosition position, const QColor& colour)
{
    // The sheet must already belong to a project with a container, as both are dereferenced here.
    // The image is stored first because the background item refers to it by the id that addImage
    // returns; that id is handed back for later comparison.
    const QString id = sheet->project()->dbFile()->addImage(pngBytes(colour, QSize(40, 30)), DbFile::ImageTypeImage,
                                                            QString());
    if (id.isEmpty())
        qFatal("image not stored");
    sheet->lockUndoStack();
    sheet->backgroundItem(position)->setImageHash(id);
    sheet->unlockUndoStack();
    return id;
}

// Tells a position without a background item, "(none)", from an item that shows no image, an empty
// id. A test that expects an empty id therefore fails if the item itself is missing.
QString backgroundId(const Sheet* sheet, DataTypes::BackgroundPosition position)
{
    const BackgroundImageItem* item = sheet->backgroundItem(position);
    return item ? item->imageHash() : QStringLiteral("(none)");
}

} // namespace

// QTest runs the private slots in the order of declaration. The tests build their own projects,
// but ProductManager, ThemePackManager and ApplicationClipboard are single instances that live
// across them, so clipboard content from one test is still there in the next.
class TestLayoutApply : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    // QTest calls a slot ending in _data before the slot of the same name and then runs that slot
    // once for each row; the column names must match the QFETCH names exactly.
    void clonedGeometry_data();
    void clonedGeometry();
    void surplusBoxesGoWithOneUndo();
    void photosByOrientation();
    void successiveSheetsTakeSuccessivePhotos();
    void coverTakesNoPhotos();
    void templateWithoutTextsRemovesTexts();
    void pairIsMirroredOnTheRight();
    void fillWithSheetReusesBoxes();
    void autoLayoutKeepsStickers();
    void keepLayoutExchange();
    void clipboardTransaction();
    void pairColours_data();
    void pairColours();
    void backgroundModes();
    void onePageTemplateOnFirstPage();
    void themePackBackground();
    void backgroundGeometry_data();
    void backgroundGeometry();
    void colourFromThemePack();
    void bookFromTemplate();
    void photoStripFramesNumberedFromTheTop_data();
    void photoStripFramesNumberedFromTheTop();
    void autoLayoutWithoutFittingLayoutKeepsTheSheet_data();
    void autoLayoutWithoutFittingLayoutKeepsTheSheet();
};

void TestLayoutApply::initTestCase()
{
    // Containers record the version that wrote them.
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    // The fixture's product() loads the catalogue again on its own calls, so the tests below do
    // not rest on this line alone.
    ProductManager::instance()->loadProducts();
}

void TestLayoutApply::clonedGeometry_data()
{
    // A row gives the two switches, the source box with its rotation, and the geometry expected of
    // the clone on the fixture's default sheet of 600 x 300.
    QTest::addColumn<bool>("mirror");
    QTest::addColumn<bool>("switched");
    QTest::addColumn<QRectF>("box");
    QTest::addColumn<double>("rotation");
    QTest::addColumn<QRectF>("expected");
    QTest::addColumn<double>("expectedRotation");

    QTest::newRow("plain copy") << false << false << QRectF(10, 20, 100, 60) << 0.0 << QRectF(10, 20, 100, 60)
                                << 0.0;
    // Mirroring keeps the size and moves the box to the same distance from the other edge: 600 -
    // 10 - 100 = 490.
    QTest::newRow("mirrored on a 600 wide sheet") << true << false << QRectF(10, 20, 100, 60) << 0.0
                                                  << QRectF(490, 20, 100, 60) << 0.0;
    // Switching the orientation swaps x with y and width with height: position (20, 50) becomes
    // (50, 20) and size 100 x 60 becomes 60 x 100.
    QTest::newRow("switched orientation") << false << true << QRectF(20, 50, 100, 60) << 0.0
                                          << QRectF(50, 20, 60, 100) << 0.0;
    // The order matters here: mirroring comes first and uses the original width, 600 - 10 - 100 =
    // 490, which gives (490, 20); the swap then turns that into (20, 490) and the size into 60 x
    // 100.
    QTest::newRow("mirrored and switched") << true << true << QRectF(10, 20, 100, 60) << 0.0
                                           << QRectF(20, 490, 60, 100) << 0.0;
}

void TestLayoutApply::clonedGeometry()
{
    QFETCH(bool, mirror);
    QFETCH(bool, switched);
    QFETCH(QRectF, box);
    QFETCH(double, rotation);
    QFETCH(QRectF, expected);
    QFETCH(double, expectedRotation);

    std::unique_ptr<Project> target = project(QStringLiteral("book_a4"));
    // The switch is not an argument of createClonedItem. It comes from the Orientation attribute
    // of the project that owns the target sheet, so it has to be set before the clone is made.
    if (switched) {
        target->lockUndoStack();
        target->setAttribute(AttributeName::Orientation, AttributeValue(AttributeName::Orientation));
        target->unlockUndoStack();
    }
    Sheet* sheet = appendSheet(target.get(), QStringLiteral("DoublePageSheet"), Sheet::DoublePage);
    // The source belongs to no sheet; its own position, size and rotation are all that the
    // expected values are derived from.
    ImageItem source;
    source.init(box.topLeft(), box.size());
    source.setRotation(rotation);
    // With nullptr as the box to reuse, a new item is created that belongs to the caller, hence
    // the unique_ptr.
    std::unique_ptr<Item> clone(Applier::createClonedItem(sheet, mirror, &source, nullptr));
    QVERIFY(clone);
    QCOMPARE(QRectF(clone->pos(), clone->size()), expected);
    QCOMPARE(clone->rotation(), expectedRotation);

    // A box that is reused takes the same geometry.
    ImageItem reused;
    reused.init(QPointF(0, 0), QSizeF(5, 5));
    // Given a box to reuse, the call returns that same box. It lives on the stack here, so the
    // result must not be put into an owning pointer.
    QCOMPARE(Applier::createClonedItem(sheet, mirror, &source, &reused), &reused);
    QCOMPARE(QRectF(reused.pos(), reused.size()), expected);
}

// A template with three boxes is applied to a sheet with five. The first three boxes stay with
// their photos and move to the template's positions, the last two go, and one undo brings them
// back.
void TestLayoutApply::surplusBoxesGoWithOneUndo()
{
    std::unique_ptr<Project> templ = project(QStringLiteral("wired_a4"));
    Sheet* layout = layoutSheet(templ.get(), QStringLiteral("DoublePageSheet"), Sheet::DoublePage, "LLL");
    std::unique_ptr<Project> target = project(QStringLiteral("wired_a4"));
    Sheet* sheet = appendSheet(target.get(), QStringLiteral("DoublePageSheet"), Sheet::DoublePage);
    addBoxes(sheet, "LLLLL");
    const QList<ImageItem*> before = Applier::imageBoxes(sheet);
    // Each box gets an id that tells its place in the original order, photo0 to photo4, so the
    // later comparisons show which boxes survived.
    for (int i = 0; i < before.size(); ++i) {
        target->lockUndoStack();
        before.at(i)->registerContent(knownPhoto(QStringLiteral("photo%1").arg(i), 1.5).itemContent());
        target->unlockUndoStack();
    }
    // Counted after the preparation, so the difference checked below is due to the macro alone.
    const int steps = target->undoStack()->count();

    Applier applier(templ.get(), target.get());
    inMacro(target.get(), [&] { applier.copyUserLayerItems(sheet, layout, ThemePack::ThemePackElementType(255), false, false); });
    const QList<ImageItem*> after = Applier::imageBoxes(sheet);
    // Compares pointers: the remaining boxes must be the very same objects in the same order, not
    // new boxes with equal geometry.
    QCOMPARE(after, before.mid(0, 3));
    QCOMPARE(imageIds(after), (QStringList{"photo0", "photo1", "photo2"}));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(after.at(i)->pos(), Applier::imageBoxes(layout).at(i)->pos());

    // Removing boxes and moving others counts as one step. The undo must restore the two removed
    // boxes together with their photos and at their old places in the order.
    QCOMPARE(target->undoStack()->count(), steps + 1);
    target->undoStack()->undo();
    QCOMPARE(imageIds(Applier::imageBoxes(sheet)), (QStringList{"photo0", "photo1", "photo2", "photo3", "photo4"}));
}

void TestLayoutApply::photosByOrientation()
{
    // Three boxes and four photos: the first three photos of the list are taken, then shared out
    // by shape. The box ratios are about 1.67, 0.7 and 0.5 and the photo ratios sorted the same
    // way are 1.8, 1.3 and 0.6, so the widest box gets the widest photo and the narrowest box the
    // narrowest one.
    std::unique_ptr<Project> target = project(QStringLiteral("book_a4"));
    Sheet* sheet = appendSheet(target.get(), QStringLiteral("DoublePageSheet"), Sheet::DoublePage);
    ImageItem* landscape = addBox<ImageItem>(sheet, QRectF(5, 5, 100, 60));
    ImageItem* wider = addBox<ImageItem>(sheet, QRectF(120, 5, 70, 100));   // ratio 0.7
    ImageItem* narrower = addBox<ImageItem>(sheet, QRectF(200, 5, 50, 100)); // ratio 0.5
    AssetInformationList assets;
    assets.appendAsset(knownPhoto(QStringLiteral("narrow landscape"), 1.3));
    assets.appendAsset(knownPhoto(QStringLiteral("portrait"), 0.6));
    assets.appendAsset(knownPhoto(QStringLiteral("wide landscape"), 1.8));
    assets.appendAsset(knownPhoto(QStringLiteral("left over"), 1.5));

    // Placing photos on existing boxes needs no template, so the applier is created here without a
    // template project.
    Applier applier(nullptr, target.get());
    inMacro(target.get(), [&] { applier.applyAssets(sheet, assets, ThemePack::ThemePackElementType(255)); });
    QCOMPARE(landscape->imageHash(), QStringLiteral("wide landscape"));
    // This box is upright, but with one portrait photo for two upright boxes one of them has to
    // take a landscape photo. The wider box, 0.7, gets the narrower landscape photo, 1.3.
    QCOMPARE(wider->imageHash(), QStringLiteral("narrow landscape"));
    QCOMPARE(narrower->imageHash(), QStringLiteral("portrait"));
    // Only the photos taken are removed from the caller's list.
    QCOMPARE(assets.size(), 1);
    // The fourth photo stays because the three boxes were used up, not because of its shape.
    QCOMPARE(assets.first().itemContent().imageHash, QStringLiteral("left over"));

    // Texts are never placed into image boxes.
    AssetInformationList texts;
    // The list holds one text asset and nothing else. The box already has a photo from the step
    // above and must still have it after the call.
    texts.appendAsset(AssetInformation(AssetInformation::Text));
    QList<ImageItem*> boxes{landscape};
    QCOMPARE(Applier::assign(texts, boxes, false), 1);
    QCOMPARE(landscape->imageHash(), QStringLiteral("wide landscape"));
}

void TestLayoutApply::successiveSheetsTakeSuccessivePhotos()
{
    // The template offers a single layout with two boxes, so the five photos spread over three
    // sheets as 2, 2 and 1.
    std::unique_ptr<Project> templ = project(QStringLiteral("book_a4"));
    layoutSheet(templ.get(), QStringLiteral("DoublePageSheet"), Sheet::DoublePage, "LL");
    std::unique_ptr<Project> target = project(QStringLiteral("book_a4"));
    QList<Sheet*> sheets;
    for (int i = 0; i < 3; ++i)
        sheets.append(appendSheet(target.get(), QStringLiteral("DoublePageSheet"), Sheet::DoublePage));
    AssetInformationList assets;
    for (int i = 0; i < 5; ++i)
        assets.appendAsset(knownPhoto(QStringLiteral("p%1").arg(i), 1.5));

    // The same list is passed to each fill call, and each call removes what it placed. That is how
    // the next sheet continues with the next photo.
    Applier applier(templ.get(), target.get());
    inMacro(target.get(), [&] {
        for (Sheet* sheet : sheets)
            applier.fill(sheet, assets, AutoFillSettings());
    });
    QCOMPARE(imageIds(Applier::imageBoxes(sheets.at(0))), (QStringList{"p0", "p1"}));
    QCOMPARE(imageIds(Applier::imageBoxes(sheets.at(1))), (QStringList{"p2", "p3"}));
    // With one photo left the sheet still gets the two-box layout; the second box stays empty.
    QCOMPARE(imageIds(Applier::imageBoxes(sheets.at(2))), (QStringList{"p4", ""}));
    QVERIFY(assets.isEmpty());
}

void TestLayoutApply::coverTakesNoPhotos()
{
    // The cover takes boxes and colour from the template's cover, yet no photo is placed although
    // one is available. The photo must stay in the list so that a later sheet can use it.
    std::unique_ptr<Project> templ = project(QStringLiteral("book_a4"));
    Sheet* layout = layoutSheet(templ.get(), QStringLiteral("Sheet"), Sheet::CoverSheet, "LP");
    setColours(layout, Qt::blue, Qt::transparent, Qt::transparent);
    std::unique_ptr<Project> target = project(QStringLiteral("book_a4"));
    Sheet* cover = appendSheet(target.get(), QStringLiteral("Sheet"), Sheet::CoverSheet);
    AssetInformationList assets;
    assets.appendAsset(knownPhoto(QStringLiteral("p0"), 1.5));

    Applier applier(templ.get(), target.get());
    inMacro(target.get(), [&] { applier.fill(cover, assets, AutoFillSettings()); });
    QCOMPARE(Applier::imageBoxes(cover).size(), 2);
    QCOMPARE(imageIds(Applier::imageBoxes(cover)), (QStringList{"", ""}));
    QCOMPARE(cover->backgroundColor(DataTypes::FullPage), QColor(Qt::blue));
    QCOMPARE(assets.size(), 1);
}

// The template has one image box and no text. Applying it removes both text boxes of the sheet and
// keeps its image box, and a single undo brings the texts back.
void TestLayoutApply::templateWithoutTextsRemovesTexts()
{
    std::unique_ptr<Project> templ = project(QStringLiteral("book_a4"));
    Sheet* layout = layoutSheet(templ.get(), QStringLiteral("DoublePageSheet"), Sheet::DoublePage, "L");
    std::unique_ptr<Project> target = project(QStringLiteral("book_a4"));
    Sheet* sheet = appendSheet(target.get(), QStringLiteral("DoublePageSheet"), Sheet::DoublePage);
    addBoxes(sheet, "LTT");
    Applier applier(templ.get(), target.get());
    inMacro(target.get(), [&] { applier.fillWithSheet(sheet, layout, ThemePack::FullSheetLayout, false, false); });
    QVERIFY(Applier::textBoxes(sheet).isEmpty());
    QCOMPARE(Applier::imageBoxes(sheet).size(), 1);
    target->undoStack()->undo();
    QCOMPARE(Applier::textBoxes(sheet).size(), 2);
}

void TestLayoutApply::pairIsMirroredOnTheRight()
{
    std::unique_ptr<Project> templ = project(QStringLiteral("wired_a4"));
    // The template page is 300 wide, half of the 600 wide double sheet. Being the one page on
    // offer, it serves both halves.
    Sheet* page = appendSheet(templ.get(), QStringLiteral("Sheet"), Sheet::LastPage, QSizeF(300, 300));
    addBox<ImageItem>(page, QRectF(10, 20, 100, 60));
    addBox<TextItem>(page, QRectF(30, 200, 80, 20));
    std::unique_ptr<Project> target = project(QStringLiteral("wired_a4"));
    Sheet* sheet = appendSheet(target.get(), QStringLiteral("DoublePageSheet"), Sheet::DoublePage);

    Applier applier(templ.get(), target.get());
    inMacro(target.get(), [&] { applier.fill(sheet); });
    QList<QRectF> images;
    for (const ImageItem* box : Applier::imageBoxes(sheet))
        images.append(QRectF(box->pos(), box->size()));
    // The left page's boxes come first in the list, then the right page's. The right box is
    // mirrored about the centre of the whole sheet: 600 - 10 - 100 = 490.
    QCOMPARE(images, (QList<QRectF>{QRectF(10, 20, 100, 60), QRectF(490, 20, 100, 60)}));
    QCOMPARE(Applier::textBoxes(sheet).size(), 2);
    // The text is mirrored with its own width, 600 - 30 - 80 = 490; that it equals the image's x
    // is a coincidence of the chosen numbers. The y of 200 is unchanged.
    QCOMPARE(Applier::textBoxes(sheet).at(1)->pos(), QPointF(490, 200));
}

// The sheet's boxes have the opposite shapes of the template's, portrait then landscape, so a box
// that merely kept its old size would be noticed. The missing text box is added.
void TestLayoutApply::fillWithSheetReusesBoxes()
{
    std::unique_ptr<Project> templ = project(QStringLiteral("book_a4"));
    Sheet* layout = layoutSheet(templ.get(), QStringLiteral("DoublePageSheet"), Sheet::DoublePage, "LPT");
    std::unique_ptr<Project> target = project(QStringLiteral("book_a4"));
    Sheet* sheet = appendSheet(target.get(), QStringLiteral("DoublePageSheet"), Sheet::DoublePage);
    ImageItem* first = addBox<ImageItem>(sheet, QRectF(0, 0, 60, 100));
    ImageItem* second = addBox<ImageItem>(sheet, QRectF(100, 0, 100, 60));
    target->lockUndoStack();
    // Only the content is registered on the boxes; no image with these ids is stored in the
    // project.
    first->registerContent(knownPhoto(QStringLiteral("landscape"), 1.6).itemContent());
    second->registerContent(knownPhoto(QStringLiteral("portrait"), 0.6).itemContent());
    target->unlockUndoStack();

    Applier applier(templ.get(), target.get());
    inMacro(target.get(), [&] { applier.fillWithSheet(sheet, layout, ThemePack::FullSheetLayout, false, false); });
    // The reused boxes took the template's geometry and, their photos' sizes unknown, kept their photos in order.
    QCOMPARE(first->size(), landscapeBox);
    QCOMPARE(first->imageHash(), QStringLiteral("landscape"));
    QCOMPARE(second->size(), portraitBox);
    QCOMPARE(second->imageHash(), QStringLiteral("portrait"));
    QCOMPARE(Applier::textBoxes(sheet).size(), 1);
}

void TestLayoutApply::autoLayoutKeepsStickers()
{
    // The layout has two image boxes and there are two photos, so it fits. The sticker on the left
    // page does not count as an image box: it neither prevents the fit nor gets removed.
    std::unique_ptr<Project> templ = project(QStringLiteral("wired_a4"));
    Sheet* page = layoutSheet(templ.get(), QStringLiteral("Sheet"), Sheet::LastPage, "LL");
    std::unique_ptr<Project> target = project(QStringLiteral("wired_a4"));
    Sheet* sheet = appendSheet(target.get(), QStringLiteral("DoublePageSheet"), Sheet::DoublePage);
    StickerItem* sticker = addBox<StickerItem>(sheet, QRectF(10, 10, 40, 40));
    AssetInformationList assets;
    assets.appendAsset(knownPhoto(QStringLiteral("a"), 1.5));
    assets.appendAsset(knownPhoto(QStringLiteral("b"), 1.5));

    Applier applier(templ.get(), target.get());
    bool laidOut = false;
    inMacro(target.get(), [&] { laidOut = applier.fillAutoLayout(sheet, ThemePack::LeftPageLayout, assets); });
    QVERIFY(laidOut);
    QCOMPARE(imageIds(Applier::imageBoxes(sheet)), (QStringList{"a", "b"}));
    // Compares the pointer, so the sticker must be the original object and not a copy.
    QCOMPARE(sheet->itemsOfType<StickerItem>(), QList<StickerItem*>{sticker});
    QVERIFY(assets.isEmpty());
    Q_UNUSED(page)

    AssetInformationList three;
    for (int i = 0; i < 3; ++i)
        three.appendAsset(knownPhoto(QStringLiteral("x"), 1.5));
    // Three photos do not fit the one layout with two boxes. The call then reports false and
    // leaves the list complete, so the caller can still place the photos elsewhere.
    QVERIFY(!applier.fillAutoLayout(sheet, ThemePack::LeftPageLayout, three));
    QCOMPARE(three.size(), 3);
}

void TestLayoutApply::keepLayoutExchange()
{
    // The template has one image and one text box, the sheet two of each. Exchanging with the
    // layout kept must leave the number of boxes alone and change only their styles.
    std::unique_ptr<Project> templ = project(QStringLiteral("book_a4"));
    Sheet* layout = layoutSheet(templ.get(), QStringLiteral("DoublePageSheet"), Sheet::DoublePage, "LT");
    auto* templateText = qobject_cast<DefaultTextItemStyle*>(Applier::textBoxes(layout).first()->itemStyle());
    QVERIFY(templateText);
    QTextCharFormat format = templateText->format();
    format.setForeground(QColor(Qt::red));
    format.setFontFamilies({QStringLiteral("Template Sans")});
    // Red and the font family are two separate marks: the colour is expected on both texts of the
    // sheet, the font only on the empty one.
    templateText->setFormatNoUndo(format);

    std::unique_ptr<Project> target = project(QStringLiteral("book_a4"));
    Sheet* sheet = appendSheet(target.get(), QStringLiteral("DoublePageSheet"), Sheet::DoublePage);
    addBoxes(sheet, "LLTT");
    TextItem* written = Applier::textBoxes(sheet).first();
    TextItem* empty = Applier::textBoxes(sheet).last();
    // Kept to check after the undo that this very style object is back on the box, which means
    // that the exchange must not destroy the style it replaces.
    DefaultTextItemStyle* ownStyle = written->textItemStyle();
    target->lockUndoStack();
    QTextCharFormat own = written->textItemStyle()->format();
    own.setFontFamilies({QStringLiteral("Own Serif")});
    written->textItemStyle()->setFormatNoUndo(own);
    written->setHtmlString(QStringLiteral("<p>written</p>"));
    target->unlockUndoStack();
    // A precondition for the font checks below: a text with content keeps its own font family,
    // while an empty one takes the template's.
    QVERIFY(written->hasContent());

    Applier applier(templ.get(), target.get());
    inMacro(target.get(), [&] { applier.exchange(sheet, true); });
    // The boxes stay; each has a style of its own made after the template's.
    QCOMPARE(Applier::imageBoxes(sheet).size(), 2);
    QCOMPARE(Applier::textBoxes(sheet).size(), 2);
    const ItemStyle* imageStyle = Applier::imageBoxes(layout).first()->itemStyle();
    // Collects the style pointers. Two different entries for two boxes prove that the boxes do not
    // share one style, so changing one box later cannot change the other.
    QSet<const ItemStyle*> seen;
    for (const ImageItem* box : Applier::imageBoxes(sheet)) {
        QVERIFY(box->itemStyle() != imageStyle);
        QCOMPARE(box->itemStyle()->className(), imageStyle->className());
        seen.insert(box->itemStyle());
    }
    QCOMPARE(seen.size(), 2);
    QCOMPARE(written->textItemStyle()->format().fontFamilies().toStringList(), QStringList{"Own Serif"});
    QCOMPARE(empty->textItemStyle()->format().fontFamilies().toStringList(), QStringList{"Template Sans"});
    QCOMPARE(written->textItemStyle()->format().foreground().color(), QColor(Qt::red));
    QVERIFY(written->textItemStyle() != empty->textItemStyle());

    // The clipboard holds the template's styles, not the copies the applier handed it.
    std::unique_ptr<ItemStyle> copied(ApplicationClipboard::instance()->createTextStyle());
    // createTextStyle returns a new object that the caller owns. The exchange has also filled the
    // clipboard, so that styles taken from it match the template.
    QVERIFY(copied);
    QCOMPARE(qobject_cast<DefaultTextItemStyle*>(copied.get())->format().foreground().color(), QColor(Qt::red));
    QVERIFY(ApplicationClipboard::instance()->hasImageStyle());

    // The undo gives back the old style object itself, not an equal one.
    target->undoStack()->undo();
    QCOMPARE(written->textItemStyle(), ownStyle);
}

void TestLayoutApply::clipboardTransaction()
{
    ApplicationClipboard* clipboard = ApplicationClipboard::instance();
    DefaultTextItemStyle style;
    QTextCharFormat format = style.format();
    format.setFontPointSize(31.0);
    style.setFormatNoUndo(format);

    // The text must match the warning exactly. QTest also fails the test if the announced message
    // does not appear, so this checks that commit() without begin() warns.
    QTest::ignoreMessage(QtWarningMsg,
                         "ApplicationClipboard::begin() was not called void ApplicationClipboard::commit()");
    clipboard->commit();

    // The spy is set up after the stray commit above and counts only the signals from here on.
    QSignalSpy changed(clipboard, &ApplicationClipboard::clipboardChanged);
    clipboard->begin();
    clipboard->setTextStyle(&style);
    QTest::ignoreMessage(QtWarningMsg, "ApplicationClipboard clearing uncommited commit data");
    // The style set since the first begin() is dropped, so the commit that follows has nothing to
    // publish and emits no signal.
    clipboard->begin(); // drops what was not committed
    clipboard->commit();
    QCOMPARE(changed.count(), 0);

    clipboard->begin();
    clipboard->setTextStyle(&style);
    clipboard->commit();
    // A full sequence of begin, set and commit emits the signal exactly once.
    QCOMPARE(changed.count(), 1);
    format.setFontPointSize(9.0);
    style.setFormatNoUndo(format); // the clipboard kept its own copy
    std::unique_ptr<ItemStyle> made(clipboard->createTextStyle());
    QVERIFY(made);
    QVERIFY(made.get() != &style);
    // The source was changed to 9 points after the commit. Reading 31 shows that the clipboard
    // holds its own copy and that later edits of the source do not reach it.
    QCOMPARE(qobject_cast<DefaultTextItemStyle*>(made.get())->format().fontPointSize(), 31.0);
}

void TestLayoutApply::pairColours_data()
{
    QTest::addColumn<QColor>("full");
    QTest::addColumn<QColor>("left");
    QTest::addColumn<QColor>("expected");
    // White for the whole sheet counts as no colour of its own, so the left page's red shows
    // through; green in the next row does count and wins over red.
    QTest::newRow("white whole sheet: the left page's") << QColor(Qt::white) << QColor(Qt::red) << QColor(Qt::red);
    QTest::newRow("a whole-sheet colour wins") << QColor(Qt::green) << QColor(Qt::red) << QColor(Qt::green);
}

void TestLayoutApply::pairColours()
{
    QFETCH(QColor, full);
    QFETCH(QColor, left);
    QFETCH(QColor, expected);
    std::unique_ptr<Project> templ = project(QStringLiteral("wired_a4"));
    Sheet* a = layoutSheet(templ.get(), QStringLiteral("Sheet"), Sheet::LastPage, "L");
    Sheet* b = layoutSheet(templ.get(), QStringLiteral("Sheet"), Sheet::LastPage, "L");
    setColours(a, full, left, Qt::transparent);
    // The second template is a single page too, so its colour comes from its left page although it
    // lands on the target's right page.
    setColours(b, Qt::white, Qt::blue, Qt::transparent);
    std::unique_ptr<Project> target = project(QStringLiteral("wired_a4"));
    Sheet* sheet = appendSheet(target.get(), QStringLiteral("DoublePageSheet"), Sheet::DoublePage);

    Applier applier(templ.get(), target.get());
    Applier::SheetCombination pair(a, b, false);
    inMacro(target.get(), [&] { applier.applyBackgrounds(sheet, &pair, false); });
    QCOMPARE(sheet->backgroundColor(DataTypes::LeftPage), expected);
    // The colour is recorded as the original one as well, and the page is not marked as using its
    // own colour. It thus counts as given by the template.
    QCOMPARE(sheet->originalBackgroundColor(DataTypes::LeftPage), expected);
    QCOMPARE(sheet->backgroundColor(DataTypes::RightPage), QColor(Qt::blue));
    QCOMPARE(sheet->backgroundColorMode(), 0);
    QVERIFY(!sheet->getUseOwnBackgroundColor(DataTypes::LeftPage));
}

void TestLayoutApply::backgroundModes()
{
    // A template in single mode has one image across the spread, one in multiple mode an image for
    // each page. The two are applied to the same sheet one after the other, so each step also has
    // to clear what was there before it.
    std::unique_ptr<Project> templ = containerProject(QStringLiteral("book_a4"));
    Sheet* single = layoutSheet(templ.get(), QStringLiteral("DoublePageSheet"), Sheet::DoublePage, "L");
    Sheet* multiple = layoutSheet(templ.get(), QStringLiteral("DoublePageSheet"), Sheet::DoublePage, "L");
    templ->lockUndoStack();
    single->setMode(Sheet::SingleBackgroundMode);
    multiple->setMode(Sheet::MultipleBackgroundMode);
    templ->unlockUndoStack();
    const QString spread = putBackground(single, DataTypes::FullPage, Qt::red);
    const QString leftImage = putBackground(multiple, DataTypes::LeftPage, Qt::green);

    std::unique_ptr<Project> target = containerProject(QStringLiteral("book_a4"));
    Sheet* sheet = appendSheet(target.get(), QStringLiteral("DoublePageSheet"), Sheet::DoublePage);
    // An image that was on the sheet beforehand, at a position the first template leaves empty. It
    // must be gone after the first step.
    putBackground(sheet, DataTypes::RightPage, Qt::blue);
    Applier applier(templ.get(), target.get());

    Applier::SheetCombination one(single, false);
    inMacro(target.get(), [&] { applier.applyBackgrounds(sheet, &one, false); });
    QCOMPARE(backgroundId(sheet, DataTypes::FullPage), spread);
    QVERIFY(backgroundId(sheet, DataTypes::LeftPage).isEmpty());
    QVERIFY(backgroundId(sheet, DataTypes::RightPage).isEmpty());
    QCOMPARE(sheet->mode(), int(Sheet::SingleBackgroundMode));
    // The id alone would not be enough: the image data must have been copied into the target's own
    // container.
    QVERIFY(!target->dbFile()->imageData(spread).isEmpty());

    Applier::SheetCombination two(multiple, false);
    inMacro(target.get(), [&] { applier.applyBackgrounds(sheet, &two, false); });
    QCOMPARE(backgroundId(sheet, DataTypes::LeftPage), leftImage);
    QVERIFY(backgroundId(sheet, DataTypes::RightPage).isEmpty());
    // The spread image from the first step must not stay behind under the page images once the
    // sheet is in multiple mode.
    QVERIFY(backgroundId(sheet, DataTypes::FullPage).isEmpty());
    QCOMPARE(sheet->mode(), int(Sheet::MultipleBackgroundMode));
}

void TestLayoutApply::onePageTemplateOnFirstPage()
{
    std::unique_ptr<Project> templ = containerProject(QStringLiteral("book_a4"));
    Sheet* page = layoutSheet(templ.get(), QStringLiteral("DoublePageSheet"), Sheet::DoublePage, "L");
    // The image sits on the left page of a double sheet, while the first page of the book has just
    // one page. It is therefore expected under FullPage there.
    const QString id = putBackground(page, DataTypes::LeftPage, Qt::yellow);
    std::unique_ptr<Project> target = containerProject(QStringLiteral("book_a4"));
    Sheet* first = appendSheet(target.get(), QStringLiteral("BookEndLeafSheet"), Sheet::FirstPage);
    Applier applier(templ.get(), target.get());
    Applier::SheetCombination one(page, false);
    inMacro(target.get(), [&] { applier.applyBackgrounds(first, &one, false); });
    QCOMPARE(backgroundId(first, DataTypes::FullPage), id);
}

void TestLayoutApply::themePackBackground()
{
    std::unique_ptr<Project> templ = containerProject(QStringLiteral("book_a4"));
    Sheet* page = layoutSheet(templ.get(), QStringLiteral("DoublePageSheet"), Sheet::DoublePage, "L");
    putBackground(page, DataTypes::FullPage, Qt::yellow);
    // Asked to prefer stored backgrounds while the container has none yet, the call falls back to
    // the sheet's own image.
    QCOMPARE(Applier::backgroundImageHash(page, DataTypes::FullPage, true).imageHash,
             backgroundId(page, DataTypes::FullPage));
    // This image is put into the container as a background type and is not placed on a sheet,
    // unlike the one from putBackground, which is stored as an ordinary image. From here on the
    // answer depends on the last argument.
    const QString stored = templ->dbFile()->addImage(pngBytes(Qt::cyan, QSize(20, 20)), DbFile::ImageTypeBackground,
                                                     QString());
    QVERIFY(!stored.isEmpty());
    QCOMPARE(Applier::backgroundImageHash(page, DataTypes::FullPage, true).imageHash, stored);
    QCOMPARE(Applier::backgroundImageHash(page, DataTypes::FullPage, false).imageHash,
             backgroundId(page, DataTypes::FullPage));
    // Without an image of its own the sheet takes none of the stored ones.
    QVERIFY(Applier::backgroundImageHash(page, DataTypes::LeftPage, true).imageHash.isEmpty());
}

void TestLayoutApply::backgroundGeometry_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<bool>("takenOver");
    // A negative size is not valid and means that none was given; 0 x 0 is valid in the sense of
    // QSizeF even though it is empty. The check is thus for validity, not for emptiness.
    QTest::newRow("no size given") << QSizeF(-1, -1) << false;
    QTest::newRow("zero size") << QSizeF(0, 0) << true;
    QTest::newRow("a size") << QSizeF(70, 40) << true;
}

void TestLayoutApply::backgroundGeometry()
{
    QFETCH(QSizeF, size);
    QFETCH(bool, takenOver);
    std::unique_ptr<Project> templ = containerProject(QStringLiteral("book_a4"));
    Sheet* page = layoutSheet(templ.get(), QStringLiteral("DoublePageSheet"), Sheet::DoublePage, "");
    const QString id = putBackground(page, DataTypes::FullPage, Qt::yellow);
    std::unique_ptr<Project> target = containerProject(QStringLiteral("book_a4"));
    Sheet* sheet = appendSheet(target.get(), QStringLiteral("DoublePageSheet"), Sheet::DoublePage);

    // The id comes from the template's container, and the call receives both projects so that the
    // image can be brought across.
    BackgroundImageInfo info;
    info.imageHash = id;
    info.imageSize = size;
    info.imagePos = QPointF(-3, -4);
    info.imageScale = 1.5;
    info.backgroundAlpha = 0.25;
    bool applied = false;
    inMacro(target.get(), [&] {
        applied = Applier::applyBackgroundIfExists(sheet, DataTypes::FullPage, info, templ.get(), target.get());
    });
    QVERIFY(applied);
    BackgroundImageItem* item = sheet->backgroundItem(DataTypes::FullPage);
    QCOMPARE(item->imageHash(), id);
    QCOMPARE(item->originalImageHash(), id);
    if (takenOver) {
        QCOMPARE(item->imageSize(), size);
        QCOMPARE(item->imagePos(), QPointF(-3, -4));
        QCOMPARE(item->imageScale(), 1.5);
    } else {
        // Without a given size the item works out one of its own; the test asks only that it is
        // positive, and position and scale are not compared in this case.
        QVERIFY(item->imageSize().width() > 0);
    }

    // An empty id clears the background and reports nothing applied.
    BackgroundImageInfo none;
    inMacro(target.get(), [&] {
        applied = Applier::applyBackgroundIfExists(sheet, DataTypes::FullPage, none, templ.get(), target.get());
    });
    QVERIFY(!applied);
    // The item pointer from above is still used: clearing empties the item's id and does not
    // remove the item from the sheet.
    QVERIFY(item->imageHash().isEmpty());
}

void TestLayoutApply::colourFromThemePack()
{
    std::unique_ptr<Project> templ = containerProject(QStringLiteral("book_a4"));
    Sheet* page = layoutSheet(templ.get(), QStringLiteral("DoublePageSheet"), Sheet::DoublePage, "L");
    const QString id = putBackground(page, DataTypes::FullPage, Qt::yellow);
    std::unique_ptr<Project> target = containerProject(QStringLiteral("book_a4"));
    Sheet* sheet = appendSheet(target.get(), QStringLiteral("DoublePageSheet"), Sheet::DoublePage);
    auto* design = new ProjectDesignStyle();
    target->lockUndoStack();
    target->setDesignStyle(design);
    // Dark green occurs nowhere else in this test, so finding it on the sheet shows that the
    // colour came from the design style.
    design->setBackgroundColor(DataTypes::RightPage, QColor(Qt::darkGreen), false);
    target->unlockUndoStack();
    // The template's whole-sheet colour is transparent while its page colours are red. Red is not
    // expected on the target in any step below. The three steps run on the same sheet, and each
    // starts from the state the previous one left.
    setColours(page, Qt::transparent, Qt::red, Qt::red);
    setColours(sheet, Qt::magenta, Qt::transparent, Qt::transparent);

    // A whole sheet without template colours: nothing changes.
    inMacro(target.get(), [&] { Applier::applyFromThemePack(ThemePack::FullSheetLayout, page, sheet, false); });
    QVERIFY(backgroundId(sheet, DataTypes::FullPage).isEmpty());
    QCOMPARE(sheet->backgroundColor(DataTypes::FullPage), QColor(Qt::magenta));

    // A transparent template colour keeps the sheet's whole-sheet colour on both pages.
    inMacro(target.get(), [&] { Applier::applyFromThemePack(ThemePack::RightPageLayout, page, sheet, true); });
    // The template's whole-sheet image ends up on the right page, the area that was asked for.
    QCOMPARE(backgroundId(sheet, DataTypes::RightPage), id);
    QCOMPARE(sheet->backgroundColor(DataTypes::RightPage), QColor(Qt::magenta));
    QCOMPARE(sheet->backgroundColor(DataTypes::LeftPage), QColor(Qt::magenta));
    // Now the right page has a colour of its own. The next step depends on this, as it has to show
    // that the mark is taken away again.
    QVERIFY(sheet->getUseOwnBackgroundColor(DataTypes::RightPage));

    // Without template colours a page takes the design style's colour and is no longer its own.
    inMacro(target.get(), [&] { Applier::applyFromThemePack(ThemePack::RightPageLayout, page, sheet, false); });
    QCOMPARE(backgroundId(sheet, DataTypes::RightPage), id);
    QCOMPARE(sheet->backgroundColor(DataTypes::RightPage), QColor(Qt::darkGreen));
    QVERIFY(!sheet->getUseOwnBackgroundColor(DataTypes::RightPage));
}

void TestLayoutApply::bookFromTemplate()
{
    // Single pages with boxes of every shape, whole double pages; a 24-page book of 12 spreads.
    std::unique_ptr<Project> templ = project(QStringLiteral("book_a4"));
    const QSizeF page(300, 300);
    // The fixture puts boxes 5 apart, so even the widest page fits into 300: the boxes of SLL
    // start at 5, 90 and 195 and the last one ends at 295.
    const QStringList pages{"LP", "SLL", "PPT", "L"};
    for (const QString& letters : pages) {
        Sheet* made = appendSheet(templ.get(), QStringLiteral("BookEndLeafSheet"), Sheet::LastPage, page);
        addBoxes(made, letters);
    }
    layoutSheet(templ.get(), QStringLiteral("DoublePageSheet"), Sheet::DoublePage, "LLPS");
    std::unique_ptr<Project> book = project(QStringLiteral("book_a4"));
    QList<Sheet*> spreads;
    for (int i = 0; i < 12; ++i)
        spreads.append(appendSheet(book.get(), QStringLiteral("DoublePageSheet"), Sheet::DoublePage));
    AssetInformationList assets;
    // Every third photo is portrait, which makes 10 portrait and 20 landscape photos. Both shapes
    // therefore have to find boxes in the course of the book.
    for (int i = 0; i < 30; ++i)
        assets.appendAsset(knownPhoto(QStringLiteral("p%1").arg(i), i % 3 ? 1.5 : 0.7));
    AutoFillSettings settings;
    // 30 photos on 24 pages are 1.25 per page, or 2.5 per spread. Whole boxes cannot match that
    // evenly, so the number of photos has to vary between spreads.
    settings.imagesPerPage = 30.0 / 24.0;

    Applier applier(templ.get(), book.get());
    inMacro(book.get(), [&] {
        for (Sheet* sheet : spreads)
            applier.fill(sheet, assets, settings);
    });
    QVERIFY(assets.isEmpty());
    int placed = 0;
    int pairs = 0;
    for (Sheet* sheet : spreads) {
        const QList<ImageItem*> boxes = Applier::imageBoxes(sheet);
        QVERIFY(!boxes.isEmpty());
        const QRectF bounds(QPointF(0, 0), sheet->size());
        for (const ImageItem* box : boxes) {
            // QRectF::contains accepts boxes that touch the edge. On failure the message shows the
            // sheet's own description, since the loop runs over twelve of them.
            QVERIFY2(bounds.contains(QRectF(box->pos(), box->size())), qPrintable(sheet->debug()));
            placed += box->imageHash().isEmpty() ? 0 : 1;
        }
        // A pair: the right half mirrors its template about the sheet's centre line.
        const QString right = sheet->themePackSheetId(ThemePack::RightPageLayout);
        // The sheet remembers the id of the template page used for its right half. Without such an
        // id, or with one not found in the template, there is nothing to mirror and the spread is
        // skipped.
        Sheet* rightTemplate = nullptr;
        for (Sheet* candidate : templ->sheets()) {
            if (!right.isEmpty() && candidate->sheetId() == right)
                rightTemplate = candidate;
        }
        if (!rightTemplate)
            continue;
        ++pairs;
        // The right page's boxes are the last ines in the list, so as many are cut from the end as
        // the right template has. With five boxes on the sheet and two in the template, mid(3)
        // leaves the last two.
        const QList<ImageItem*> mirrored = Applier::imageBoxes(sheet).mid(
            Applier::imageBoxes(sheet).size() - Applier::imageBoxes(rightTemplate).size());
        for (int i = 0; i < mirrored.size(); ++i) {
            const ImageItem* source = Applier::imageBoxes(rightTemplate).at(i);
            // For the template page LP the boxes start at 5 and 110, so on a 600 wide sheet they
            // belong at 600 - 5 - 100 = 495 and 600 - 110 - 60 = 430.
            QCOMPARE(mirrored.at(i)->pos().x(), sheet->size().width() - source->pos().x() - source->size().width());
            QCOMPARE(mirrored.at(i)->size(), source->size());
        }
    }
    QCOMPARE(placed, 30);
    // Without this the mirror checks could be skipped for all spreads and the test would still
    // pass.
    QVERIFY(pairs > 0);
}

void TestLayoutApply::photoStripFramesNumberedFromTheTop_data()
{
    QTest::addColumn<QString>("productId");
    QTest::addColumn<QStringList>("frames"); // "<y>:<frame>" of each box in the order added
    QTest::addColumn<QStringList>("expected"); // the frames afterwards, same order

    // Sorted by y the boxes are 10, 150 and 300 and get the numbers 01, 02 and 03. Listed in the
    // order they were added, 300, 10, 150, that reads 03, 01, 02, whatever frames they had before.
    QTest::newRow("three strip boxes")
        << "photostrip_5x15" << QStringList{"300:photostrip01.png", "10:photostrip01.png", "150:photostrip04.png"}
        << QStringList{"photostrip03.png", "photostrip01.png", "photostrip02.png"};
    QTest::newRow("a fifth strip box")
        << "photostrip_5x15"
        << QStringList{"330:photostrip01.png", "10:photostrip01.png", "170:photostrip01.png", "90:photostrip02.png",
                       "250:photostrip03.png"}
        << QStringList{"photostrip05.png", "photostrip01.png", "photostrip03.png", "photostrip02.png",
                       "photostrip04.png"};
    // A frame of another group is no strip box: it keeps its frame and takes no number.
    QTest::newRow("a frame of another group")
        << "photostrip_5x15" << QStringList{"150:photostrip02.png", "10:vintage01.png", "300:photostrip01.png"}
        << QStringList{"photostrip01.png", "vintage01.png", "photostrip02.png"};
    // The same frames on another product stay as they are, even though both have the number 01.
    QTest::newRow("not a photo strip")
        << "book_a4" << QStringList{"300:photostrip01.png", "10:photostrip01.png"}
        << QStringList{"photostrip01.png", "photostrip01.png"};
}

void TestLayoutApply::photoStripFramesNumberedFromTheTop()
{
    QFETCH(QString, productId);
    QFETCH(QStringList, frames);
    QFETCH(QStringList, expected);

    std::unique_ptr<Project> templ = project(productId);
    std::unique_ptr<Project> target = project(productId);
    // The sheet is 420 high, so the lowest box of the rows, at 330 and 60 high, still ends inside
    // it at 390.
    Sheet* sheet = appendSheet(target.get(), QStringLiteral("PosterSheet"), Sheet::Poster, QSizeF(200, 420));
    QList<ImageItem*> boxes;
    AssetInformationList assets;
    for (const QString& frame : frames) {
        // The part before the colon is the y position, the part after it the frame. All boxes
        // share x and size, so their vertical order alone decides the numbering.
        ImageItem* box = addBox<ImageItem>(sheet, QRectF(20, frame.section(QLatin1Char(':'), 0, 0).toDouble(), 160, 60));
        auto* style = new BorderImageItemStyle();
        style->init(frame.section(QLatin1Char(':'), 1));
        target->lockUndoStack();
        box->setItemStyle(style);
        target->unlockUndoStack();
        boxes.append(box);
        // One photo for each box, ids starting at p1 because the box has already been appended.
        // The numbering is checked after placing photos, which is the call that does it.
        assets.appendAsset(knownPhoto(QStringLiteral("p%1").arg(boxes.size()), 2.5));
    }

    Applier applier(templ.get(), target.get());
    inMacro(target.get(), [&] { applier.applyAssets(sheet, assets, ThemePack::FullSheetLayout); });
    QStringList got;
    // Goes through the boxes in the order they were added and not in the sheet's order, to match
    // the expected column. A box whose style is no longer a border image shows up as "(no frame)".
    for (const ImageItem* box : boxes) {
        const auto* style = qobject_cast<const BorderImageItemStyle*>(box->itemStyle());
        got.append(style ? style->borderId() : QStringLiteral("(no frame)"));
        QVERIFY(!box->imageHash().isEmpty());
    }
    QCOMPARE(got, expected);
}

void TestLayoutApply::autoLayoutWithoutFittingLayoutKeepsTheSheet_data()
{
    // The area is passed as an int, the type used for it when the test compares it with
    // possibleAutoLayoutTypes() and hands it to applyAutoLayout().
    QTest::addColumn<QString>("productId");
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("extraBoxes");

    QTest::newRow("poster: no candidate at all") << "poster_a2" << int(ThemePack::FullSheetLayout) << 3;
    QTest::newRow("book page: more boxes than any layout holds")
        << "book_a4" << int(ThemePack::LeftPageLayout) << 10;
}

// Automatic layout where no layout of the master fits: the sheet keeps its boxes, and the style
// copies its own boxes lent to the attempt are not left behind (checked by the leak sanitizer).
void TestLayoutApply::autoLayoutWithoutFittingLayoutKeepsTheSheet()
{
    QFETCH(QString, productId);
    QFETCH(int, area);
    QFETCH(int, extraBoxes);

    QString error;
    std::unique_ptr<Project> target(Project::projectFromProduct(product(productId), false, &error));
    QVERIFY2(target, qPrintable(error));
    // Makes sure that a master exists for the product; otherwise the false expected below could
    // merely mean that there was nothing to search.
    QVERIFY(ThemePackManager::instance()->masterThemePackProjectForProduct(target->product()));
    Sheet* sheet = nullptr;
    // Takes the first sheet that allows automatic layout for the area and goes on with the sheets
    // the product itself brings.
    for (Sheet* candidate : target->sheets()) {
        if (!sheet && candidate->possibleAutoLayoutTypes().contains(area))
            sheet = candidate;
    }
    QVERIFY(sheet);
    // A left page covers half of the double sheet, so the boxes are spread over that half and
    // count as belonging to the area.
    const double width = area == ThemePack::LeftPageLayout ? sheet->size().width() / 2.0 : sheet->size().width();
    // Fills rows of five. Box 7, for example, is in column 2 of row 1, at x = 10 + 2 * width / 6
    // and y = 50. Being width / 8 wide and 30 high, the boxes do not overlap, and two rows end at
    // y = 80, above the text at 100.
    for (int i = 0; i < extraBoxes; ++i)
        addBox<ImageItem>(sheet, QRectF(10.0 + (i % 5) * width / 6.0, 10.0 + (i / 5) * 40.0, width / 8.0, 30.0));
    addBox<TextItem>(sheet, QRectF(10.0, 100.0, width / 4.0, 20.0));
    // Reads the geometry anew at each call, so the same lambda gives the state before and after
    // the attempt.
    auto rects = [sheet, area] {
        QList<QRectF> found;
        for (const Item* item : sheet->listForThemepackPage(area, QString()))
            found.append(QRectF(item->pos(), item->size()));
        return found;
    };
    const QList<QRectF> before = rects();
    // At least the added boxes and the text must be found; the sheet may have brought items of its
    // own, hence no exact number.
    QVERIFY(before.size() >= extraBoxes + 1);

    // No photos are passed, so the boxes already on the sheet decide what has to fit. Failure must
    // be reported as false and leave positions, sizes and order as they were.
    QVERIFY(!sheet->applyAutoLayout(area, AssetInformationList()));
    QCOMPARE(rects(), before);
}

// The test class with Q_OBJECT is declared in this source file and not in a header, so the code
// moc generates for it has to be included below, after the class.
QTEST_MAIN(TestLayoutApply)
#include "tst_layoutapply.moc"
