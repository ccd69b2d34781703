/*
 * Runs Qt Test cases on page numbering: the caption a sheet shows, the numbers it prints, how the
 * settings are edited, undone, saved and read back, and how the numbers look once painted. Sheets
 * are described by strings of letters, built into objects and inserted into a project made from a
 * small XML product, whose pagination the cases then work on. Setup is done with the undo stack
 * locked, so a case that counts undo steps sees just its own calls. The drawing cases paint a
 * spread into an image and look for dark pixels in boxes given in millimetres.
 */
#include "model/page/BookEndLeafSheet.h"
#include "model/page/CoverSheet.h"
#include "model/page/DoublePageSheet.h"
#include "model/page/Pagination.h"
#include "model/catalogue/Product.h"
#include "model/project/Project.h"
#include "model/page/Sheet.h"
#include "model/themepacks/ThemePack.h"

#include "view/scene/GraphicsScene.h"

#include "view/sheets/SheetGraphics.h"
#include <QApplication>
#include <QGraphicsItem>
#include <QImage>
#include <QPainter>
#include <QDomDocument>
#include <QTest>
#include <QUndoStack>

#include <memory>

namespace {

// Two 210 x 297 pages side by side with 3 of bleed around them: 2 x 210 + 6 = 426 and 297 + 6 =
// 303. The crop box is the same spread without its bleed. The corner boxes of the drawing cases
// are laid out for this size, so a change here moves them too.
const QSizeF kSpread(426.0, 303.0);
const QRectF kCropBox(3.0, 3.0, 420.0, 297.0);

// arg() fills both %1 marks, so the type "cube_flat" also gives the id "p-cube_flat". The page
// dimensions are the same for each type; differences between products in the cases come from the
// type alone. The text goes into XML as it is and must not hold quotes or markup characters.
std::unique_ptr<Product> makeProduct(const QString& type)
{
    QDomDocument document;
    document.setContent(
        QStringLiteral("<product id=\"p-%1\" type=\"%1\" productgroup=\"book\"><sheets>"
                       "<sheet type=\"page\"><dimensions><width>216</width><height>303</height>"
                       "<cropbox><top>3</top><left>3</left><width>210</width><height>297</height></cropbox>"
                       "</dimensions></sheet></sheets></product>")
            .arg(type));
    return std::make_unique<Product>(document.firstChildElement(), QStringLiteral("test"));
}

// One sheet per letter: C a cover, F a first page, D a double page, L a last page, E a one-page
// end leaf, A a spread that is front and back, S a plain sheet of the cover type.
Sheet* makeSheet(QChar kind)
{
    switch (kind.unicode()) {
    case 'C': {
        auto* cover = new CoverSheet();
        cover->init(QSizeF(216.0, 303.0), QRectF(3.0, 3.0, 210.0, 297.0), 8.0);
        return cover;
    }
    case 'E': {
        auto* leaf = new BookEndLeafSheet();
        // Type, size and crop box are the same as for the letter F, so the class alone makes the
        // difference: a spread after F starts two pages later, one after E a single page later.
        leaf->init(Sheet::FirstPage, kSpread, kCropBox);
        return leaf;
    }
    case 'S': {
        auto* plain = new Sheet();
        plain->init(Sheet::CoverSheet, kSpread, kCropBox);
        return plain;
    }
    default:
        break;
    }
    // D has no branch of its own: a letter not named here or in the switch ends as a double page.
    const Sheet::Type type = kind == QLatin1Char('F')   ? Sheet::FirstPage
                             : kind == QLatin1Char('L') ? Sheet::LastPage
                             : kind == QLatin1Char('A') ? Sheet::FirstAndLast
                                                        : Sheet::DoublePage;
    auto* spread = new DoublePageSheet();
    spread->init(type, kSpread, kCropBox);
    return spread;
}

// The order of the letters is the order of the sheets, so index 2 in a case means the third
// letter. The sheets have no project yet; one that is never inserted has to be deleted by its
// caller, as the loose sheets in the cases are.
QList<Sheet*> makeSheets(const QString& kinds)
{
    QList<Sheet*> sheets;
    for (QChar kind : kinds)
        sheets.append(makeSheet(kind));
    return sheets;
}

// A project of a product as the application makes it, with the given sheets in place of its own.
struct BookFixture {
    // Members are destroyed in reverse order, so the project goes before the product it was made
    // from. Keep the product declared first.
    std::unique_ptr<Product> product;
    std::unique_ptr<Project> project;
    // Plain pointers to the sheets handed to the project, kept so that a case can reach a sheet by
    // the index of its letter. The fixture itself does not delete them.
    QList<Sheet*> sheets;

    explicit BookFixture(const QString& kinds, const QString& type = QStringLiteral("book"))
        : product(makeProduct(type))
    {
        QString error;
        project.reset(Project::projectFromProduct(product.get(), true, &error));
        // QVERIFY reports a failure by returning from the function, which would leave a half-built
        // fixture in use; qFatal ends the run with the reason instead.
        if (!project)
            qFatal("no project: %s", qPrintable(error));
        sheets = makeSheets(kinds);
        // Changes made while the stack is locked are not recorded as steps. Cases that expect a
        // count of exactly 1 after one setter depend on this.
        project->lockUndoStack();
        project->insertSheets(0, sheets);
        project->unlockUndoStack();
        // Drops whatever steps the creation of the project may have left, so the counts start at
        // 0.
        project->undoStack()->clear();
    }

    Pagination* pagination() const { return project->pagination(); }

    // Switches the numbers on and sets how far they are shifted at the start and cut off at the
    // end, without leaving undo steps. A fresh pagination is inactive, so a case that expects
    // numbers has to come through here or call setActive itself.
    void numbering(int startOffset, int endOffset)
    {
        project->lockUndoStack();
        pagination()->setActive(true);
        pagination()->setStartOffset(startOffset);
        pagination()->setEndOffset(endOffset);
        project->unlockUndoStack();
    }
};

// The returned element is what the cases compare attribute by attribute; it is null if the data
// does not parse, and a tag name check then fails.
QDomElement elementOf(const QByteArray& data)
{
    QDomDocument document;
    document.setContent(data);
    return document.documentElement();
}

QByteArray dataOf(const Storable& storable)
{
    QByteArray data;
    storable.saveToData(data, Storable::SaveModeDocument);
    return data;
}

} // namespace

// Qt Test runs the private slots as cases and pairs each with the slot of the same name ending in
// _data, calling it once per row. Q_OBJECT in a source file needs the .moc include at the end.
class TestPagination : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void captions_data();
    void captions();
    void templateCaptions();
    void pageNumbers_data();
    void pageNumbers();
    void noNumbers();
    void pdfPagesAndBarcode();
    void projectOwnsThePagination();
    void initAndWrite();
    void setters_data();
    void setters();
    void typefaceSetters();
    void readElement_data();
    void readElement();
    void roundTripAndCopy();
    void sortedNumbers();
    void drawnNumbers();
    void numberHeightByContext_data();
    void numberHeightByContext();
};

void TestPagination::captions_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("kinds");
    QTest::addColumn<QStringList>("captions");

    // The cover counts no pages and the first page sheet counts two, hence 1 - 2 right after the
    // cover, 3 - 4 for the double page and 5 - 6 for the last one.
    QTest::newRow("book") << "book" << "CFDL" << QStringList{"Cover", "1 - 2", "3 - 4", "5 - 6"};
    QTest::newRow("after a one-page end leaf") << "book" << "CEDD" << QStringList{"Cover", "1", "2 - 3", "4 - 5"};
    // The opening spread is captioned as the outside of the book but still counts its two pages,
    // so the second sheet shows 3 - 4 and not 1 - 2.
    QTest::newRow("wired book") << "wired" << "DDD" << QStringList{"Back side - Front side", "3 - 4", "5 - 6"};
    QTest::newRow("booklet") << "booklet" << "DD" << QStringList{"Back side - Front side", "3 - 4"};
    // Captions of a folded card carry no page numbers; the first sheet is the cover and the sheets
    // after it are inlays, whatever their type.
    QTest::newRow("folded card") << "cardfolded" << "SAD" << QStringList{"Card Cover", "Card Inlay", "Card Inlay"};
}

void TestPagination::captions()
{
    QFETCH(QString, type);
    QFETCH(QString, kinds);
    QFETCH(QStringList, captions);

    BookFixture fixture(kinds, type);
    QStringList read;
    for (const Sheet* sheet : fixture.project->sheets())
        read.append(sheet->pageNumberString());
    // Comparing whole lists also checks the sheet count: it fails if the project holds a sheet
    // beyond those of the fixture.
    QCOMPARE(read, captions);
    // A plain sheet's one caption sits under the whole sheet.
    QCOMPARE(fixture.sheets.first()->Sheet::pageDescriptions(),
             (QMap<DataTypes::Location, QString>{{DataTypes::LocationSheet, captions.first()}}));

    // Outside the list a sheet counts no pages before it; outside a project it is just a sheet.
    Sheet* loose = makeSheet(QLatin1Char('D'));
    // The sheet knows its project but is not in the list, so its index is -1 and no pages come
    // before it. A double page then shows 1 - 2, however many sheets the book has.
    loose->setProject(fixture.project.get());
    QCOMPARE(loose->sheetIndex(), -1);
    QCOMPARE(loose->pageNumberString(), type == QLatin1String("cardfolded") ? QStringLiteral("Card Inlay")
                                                                            : QStringLiteral("1 - 2"));
    // Taking the project away again shows that nothing of it is kept: the caption falls back to
    // the general word and the product type to 0.
    loose->setProject(nullptr);
    QCOMPARE(loose->pageNumberString(), QStringLiteral("Sheet"));
    QCOMPARE(loose->sheetIndex(), -1);
    QCOMPARE(int(loose->productType()), 0);
    delete loose;
}

void TestPagination::templateCaptions()
{
    QString error;
    std::unique_ptr<ThemePack> pack(ThemePack::createEmptyThemePack(&error));
    QVERIFY2(pack, qPrintable(error));
    // Declared after the pack, so it is destroyed first and does not outlive the pack it was
    // created with.
    Project layouts(pack.get());
    const QList<Sheet*> sheets = makeSheets(QStringLiteral("SDDLFD"));
    layouts.lockUndoStack();
    layouts.insertSheets(0, sheets);
    layouts.unlockUndoStack();

    QStringList read;
    for (const Sheet* sheet : sheets)
        read.append(sheet->pageNumberString());
    // Counters run per type and not per position: the last D is Double 3 although an L and an F
    // stand between it and the second one. The F has no numbered name and shows the general word.
    QCOMPARE(read, (QStringList{"Cover 1", "Double 1", "Double 2", "Left 1", "Sheet", "Double 3"}));

    // A sheet the list does not hold counts all of its type.
    Sheet* loose = makeSheet(QLatin1Char('D'));
    loose->setProject(&layouts);
    // The list holds three double pages, all of which count as coming before the loose one: 3 + 1
    // = 4.
    QCOMPARE(loose->pageNumberString(), QStringLiteral("Double 4"));
    loose->setProject(nullptr);
    delete loose;
}

void TestPagination::pageNumbers_data()
{
    QTest::addColumn<QString>("kinds");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("startOffset");
    QTest::addColumn<int>("endOffset");
    QTest::addColumn<bool>("leftVisible");
    QTest::addColumn<bool>("rightVisible");
    QTest::addColumn<int>("left"); // -2: no pagination answered
    QTest::addColumn<int>("right");

    // Ten counted pages: the cover counts none.
    const QString book = QStringLiteral("CFDDDL");
    // A number is the page's place minus the start offset. The first page sheet holds pages 1 and
    // 2, so offset 1 gives 0 and 1; 0 is a valid number, and -1 stands for none.
    QTest::newRow("first page, start offset 1") << book << 1 << 1 << 0 << true << true << 0 << 1;
    QTest::newRow("next spread, start offset 1") << book << 2 << 1 << 0 << true << true << 2 << 3;
    // The last number allowed is the page count minus both offsets: 10 - 1 - 2 = 7. The sheet at
    // index 4 holds pages 7 and 8, which become 6 and 7 and both still fit.
    QTest::newRow("end offset 2: 7 is the last number") << book << 4 << 1 << 2 << true << true << 6 << 7;
    // Pages 9 and 10 become 8 and 9, both above 7. With no number left on either side the sheet
    // answers no pagination at all, unlike a sheet that has one side.
    QTest::newRow("end offset 2: nothing above 7") << book << 5 << 1 << 2 << true << true << -2 << -2;
    // Twelve pages here, so the limit is 12 - 1 - 3 = 8. Pages 9 and 10 become 8 and 9: the left
    // one stays, the right one is dropped.
    QTest::newRow("end offset 3: the right side above the limit") << "CFDDDDL" << 5 << 1 << 3 << true << true << 8
                                                                  << -1;
    // The sheet counts pages 9 and 10, and the one it prints is 10, returned as the left number.
    // The right flag decides whether it is shown, as the next row proves with that flag off.
    QTest::newRow("last page: its number is on the left") << book << 5 << 0 << 0 << true << true << 10 << -1;
    // Its one number is the right one, so the settings come back with nothing to draw.
    QTest::newRow("last page without its right flag") << book << 5 << 0 << 0 << true << false << -1 << -1;
    QTest::newRow("the first sheet") << book << 0 << 0 << 0 << true << true << -2 << -2;
    QTest::newRow("both flags off") << book << 2 << 0 << 0 << false << false << -2 << -2;
    QTest::newRow("left flag only") << book << 2 << 0 << 0 << true << false << 3 << -1;
    QTest::newRow("a one-page sheet has no left number") << "CEDD" << 1 << 0 << 0 << true << true << -1 << 1;
    // Subtracting -2 raises the numbers: 1 + 2 = 3 and 2 + 2 = 4. The limit rises in the same way,
    // to 12.
    QTest::newRow("a negative offset read from a file") << book << 1 << -2 << 0 << true << true << 3 << 4;
}

void TestPagination::pageNumbers()
{
    QFETCH(QString, kinds);
    QFETCH(int, index);
    QFETCH(int, startOffset);
    QFETCH(int, endOffset);
    QFETCH(bool, leftVisible);
    QFETCH(bool, rightVisible);
    QFETCH(int, left);
    QFETCH(int, right);

    BookFixture fixture(kinds);
    fixture.numbering(startOffset, endOffset);
    Sheet* sheet = fixture.sheets.at(index);
    fixture.project->lockUndoStack();
    sheet->setLeftPaginationVisible(leftVisible);
    sheet->setRightPaginationVisible(rightVisible);
    fixture.project->unlockUndoStack();

    // 99 is no expected result, so a call that leaves the outputs untouched is noticed. Even when
    // no pagination is answered both must come back as -1.
    int leftNumber = 99;
    int rightNumber = 99;
    Pagination* answered = sheet->hasToDrawPagination(&leftNumber, &rightNumber);
    // -2 exists in the data rows alone. It has to differ from -1, since a sheet can answer its
    // pagination and still have -1 on both sides.
    if (left == -2) {
        QVERIFY(!answered);
        QCOMPARE(leftNumber, -1);
        QCOMPARE(rightNumber, -1);
    } else {
        QCOMPARE(answered, fixture.pagination());
        QCOMPARE(leftNumber, left);
        QCOMPARE(rightNumber, right);
    }
    // The numbers are optional.
    QCOMPARE(sheet->hasToDrawPagination(nullptr, nullptr), answered);
}

void TestPagination::noNumbers()
{
    // Switched off.
    BookFixture book(QStringLiteral("CFD"));
    // The fixture does not switch the numbers on, so the same sheet first answers nothing and then
    // its pagination once numbering() has run.
    QVERIFY(!book.sheets.at(1)->hasToDrawPagination(nullptr, nullptr));
    book.numbering(0, 0);
    QVERIFY(book.sheets.at(1)->hasToDrawPagination(nullptr, nullptr));

    // Covers inside lay-flat signature and cube books carry none.
    for (const QString& type : {QStringLiteral("signature_flat"), QStringLiteral("cube_flat")}) {
        // The cover stands in the middle because the first sheet carries no numbers anyway; at
        // index 0 the check would pass for the wrong reason. The spread after it shows that the
        // product does print numbers.
        BookFixture flat(QStringLiteral("DCD"), type);
        flat.numbering(0, 0);
        QVERIFY(!flat.sheets.at(1)->hasToDrawPagination(nullptr, nullptr));
        QVERIFY(flat.sheets.at(2)->hasToDrawPagination(nullptr, nullptr));
    }

    // Without a project.
    DoublePageSheet loose;
    loose.init(Sheet::DoublePage, kSpread, kCropBox);
    int left = 5;
    int right = 5;
    QVERIFY(!loose.hasToDrawPagination(&left, &right));
    QCOMPARE(left, -1);
    QCOMPARE(right, -1);
}

void TestPagination::pdfPagesAndBarcode()
{
    auto* cover = makeSheet(QLatin1Char('C'));
    // Page count and PDF pages are separate: a cover adds nothing to the numbering yet is still
    // one page of the PDF, and a spread is split into two.
    QCOMPARE(cover->pageCount(), 0);
    QCOMPARE(cover->pdfPageRects().size(), 1);
    auto* spread = makeSheet(QLatin1Char('D'));
    QCOMPARE(spread->pdfPageRects().size(), 2);
    Sheet plain;
    plain.init(Sheet::Poster, QSizeF(300.0, 200.0), QRectF(0.0, 0.0, 300.0, 200.0));
    QCOMPARE(plain.pdfPageRects(), (QList<QRectF>{QRectF(0.0, 0.0, 300.0, 200.0)}));
    delete cover;
    delete spread;

    Sheet sheet;
    sheet.init(Sheet::FirstAndLast, QSizeF(426.0, 216.0), QRectF(13.0, 8.0, 400.0, 200.0));
    // With the crop box from 13, 8 to 413, 208, the barcode starts 13 + 7 = 20 from the left and
    // ends at 193 + 11 = 204, which is 4 above the lower crop edge.
    QCOMPARE(sheet.barcodeRect(), QRectF(20.0, 193.0, 30.0, 11.0));
    QVERIFY(sheet.needsToDrawBarcode());
    Sheet last;
    last.init(Sheet::LastPage, kSpread, kCropBox);
    QVERIFY(!last.needsToDrawBarcode());
}

void TestPagination::projectOwnsThePagination()
{
    BookFixture book(QStringLiteral("CD"));
    QVERIFY(book.pagination());
    QCOMPARE(book.pagination()->project(), book.project.get());
    QCOMPARE(book.pagination()->position(), Qt::AlignRight | Qt::AlignBottom);
    // A change is a step of the project.
    book.pagination()->setActive(true);
    QCOMPARE(book.project->undoStack()->count(), 1);

    // Products with a fixed sheet count print no page numbers.
    const auto poster = makeProduct(QStringLiteral("poster"));
    QString error;
    std::unique_ptr<Project> project(Project::projectFromProduct(poster.get(), true, &error));
    QVERIFY2(project, qPrintable(error));
    // The pointer is null for such products, so code that asks a project for its pagination has to
    // test it first.
    QVERIFY(!project->pagination());
}

void TestPagination::initAndWrite()
{
    Pagination pagination;
    pagination.init();
    QVERIFY(!pagination.active());
    // 66 is the saved form of right and bottom alignment: Qt::AlignRight is 2 and Qt::AlignBottom
    // is 64.
    QCOMPARE(int(pagination.position()), 66);
    QCOMPARE(pagination.format().fontFamilies().toStringList(), QStringList{"Arial"});
    QCOMPARE(pagination.format().fontPointSize(), 12.0);
    QCOMPARE(pagination.format().foreground(), QBrush(Qt::black, Qt::SolidPattern));
    QCOMPARE(pagination.format().fontWeight(), 400);

    const QDomElement element = elementOf(dataOf(pagination));
    QCOMPARE(element.tagName(), QStringLiteral("Pagination"));
    const QList<std::pair<QString, QString>> expected{
        {"active", "0"},           {"position", "66"},       {"paginationType", "0"},  {"fontFamily", "Arial"},
        {"fontSize", "12"},        {"bold", "400"},          {"italic", "0"},          {"firstPageVisible", "1"},
        {"lastPageVisible", "1"},  {"startOffset", "0"},     {"endOffset", "0"}};
    for (const auto& [name, value] : expected)
        QCOMPARE(element.attribute(name), value);
    QVERIFY(element.hasAttribute(QStringLiteral("textColor")));
    // Eleven attributes from the list plus textColor. An attribute added to the saved form makes
    // this fail until it is listed too.
    QCOMPARE(element.attributes().count(), 12);
    QVERIFY(!element.hasChildNodes());
}

void TestPagination::setters_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");

    // The first column is the name of a Qt property, not of a setter, and the last is the text of
    // the undo step. Each value has to differ from the default, or the setter would record no
    // step.
    QTest::newRow("active") << "active" << QVariant(true) << "Pagination active changed";
    QTest::newRow("position") << "position" << QVariant::fromValue(Qt::Alignment(Qt::AlignHCenter | Qt::AlignTop))
                              << "Pagination position changed";
    QTest::newRow("decoration") << "paginationType" << QVariant(2) << "Pagination format changed";
    QTest::newRow("first page") << "firstPageVisible" << QVariant(false) << "First Page Pagination visible changed";
    QTest::newRow("last page") << "lastPageVisible" << QVariant(false) << "Last Page Pagination visible changed";
    QTest::newRow("start offset") << "startOffset" << QVariant(3) << "Start Offset Changed";
    QTest::newRow("end offset") << "endOffset" << QVariant(4) << "End Offset Changed";
}

void TestPagination::setters()
{
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    QFETCH(QString, text);

    BookFixture book(QStringLiteral("CD"));
    Pagination* pagination = book.pagination();
    const QByteArray name = property.toLatin1();
    const QVariant before = pagination->property(name);
    // setProperty returns true just for a property declared in the class; a misspelt name would
    // become a dynamic property and return false.
    QVERIFY(pagination->setProperty(name, value));
    QCOMPARE(book.project->undoStack()->count(), 1);
    QCOMPARE(book.project->undoStack()->text(0), text);
    QCOMPARE(pagination->property(name), value);
    // The same value again: nothing.
    QVERIFY(pagination->setProperty(name, value));
    QCOMPARE(book.project->undoStack()->count(), 1);
    book.project->undoStack()->undo();
    QCOMPARE(pagination->property(name), before);
}

void TestPagination::typefaceSetters()
{
    BookFixture book(QStringLiteral("CD"));
    Pagination* pagination = book.pagination();
    QUndoStack* undo = book.project->undoStack();

    // These five calls repeat the defaults of a fresh pagination, so none of them may record a
    // step.
    pagination->setFontPointSize(12.0);
    pagination->setItalic(false);
    pagination->setTextColor(Qt::black);
    pagination->setFontFamily(QStringLiteral("Arial"));
    pagination->setBold(false);
    QCOMPARE(undo->count(), 0);

    pagination->setFontPointSize(12.5);
    QCOMPARE(undo->count(), 1);
    QCOMPARE(undo->text(0), QStringLiteral("Pagination text format changed"));
    QCOMPARE(pagination->format().fontPointSize(), 12.5);
    // The other properties of the format stay.
    QCOMPARE(pagination->format().fontFamilies().toStringList(), QStringList{"Arial"});

    pagination->setBold(true);
    QCOMPARE(pagination->format().fontWeight(), 700);
    pagination->setBold(false);
    QCOMPARE(pagination->format().fontWeight(), 400);
    pagination->setItalic(true);
    pagination->setTextColor(Qt::red);
    pagination->setFontFamily(QStringLiteral("DejaVu Serif"));
    // One step for the size and five for the calls since: bold on, bold off, italic, colour and
    // family.
    QCOMPARE(undo->count(), 6);
    QVERIFY(pagination->format().fontItalic());
    QCOMPARE(pagination->format().foreground().color(), QColor(Qt::red));
    QCOMPARE(pagination->format().fontFamilies().toStringList(), QStringList{"DejaVu Serif"});
    QCOMPARE(pagination->format().fontPointSize(), 12.5);

    // A format without a weight: only bold acts.
    book.project->lockUndoStack();
    // An empty format has weight 0, neither 400 nor 700. Bold off therefore compares the bold
    // state and not the number: it finds nothing to change, while bold on sets 700 and records a
    // step. The reset itself is locked and leaves the count at 6.
    pagination->setFormat(QTextCharFormat());
    book.project->unlockUndoStack();
    pagination->setBold(false);
    QCOMPARE(undo->count(), 6);
    pagination->setBold(true);
    QCOMPARE(undo->count(), 7);
    QCOMPARE(pagination->format().fontWeight(), 700);
}

void TestPagination::readElement_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("expected");

    // A size that is present but too small or unreadable is raised to 1, while a missing one takes
    // the default of 12.
    QTest::newRow("font size below 1") << "fontSize=\"0.5\"" << "fontSize" << QVariant(1.0);
    QTest::newRow("font size no number") << "fontSize=\"big\"" << "fontSize" << QVariant(1.0);
    QTest::newRow("font size missing") << "" << "fontSize" << QVariant(12.0);
    // The attribute holds a weight and not a flag. Missing, it leaves the weight at 0, not at the
    // 400 that init() sets.
    QTest::newRow("bold missing") << "" << "weight" << QVariant(0);
    QTest::newRow("bold") << "bold=\"700\"" << "weight" << QVariant(700);
    QTest::newRow("family missing") << "" << "fontFamily" << QVariant(QStringLiteral("Arial"));
    QTest::newRow("first page missing") << "" << "firstPageVisible" << QVariant(true);
    // Upper case is accepted for the boolean words. A missing flag for the first page reads as
    // true, so the two cases need to be told apart.
    QTest::newRow("last page off") << "lastPageVisible=\"FALSE\"" << "lastPageVisible" << QVariant(false);
    QTest::newRow("active yes") << "active=\"yes\"" << "active" << QVariant(true);
    QTest::newRow("active empty") << "active=\"\"" << "active" << QVariant(false);
    QTest::newRow("unknown decoration kept") << "paginationType=\"7\"" << "paginationType" << QVariant(7);
    QTest::newRow("position no number") << "position=\"right\"" << "position" << QVariant(0);
    QTest::newRow("negative offset kept") << "startOffset=\"-3\"" << "startOffset" << QVariant(-3);
    // 4294967296 is 2 to the power of 32, one more than an unsigned 32-bit number can hold; the
    // offset reads as 0.
    QTest::newRow("offset beyond int") << "endOffset=\"4294967296\"" << "endOffset" << QVariant(0);
    QTest::newRow("colour missing") << "" << "textColor" << QVariant(QColor(Qt::black));
}

void TestPagination::readElement()
{
    QFETCH(QString, attributes);
    QFETCH(QString, property);
    QFETCH(QVariant, expected);

    Pagination pagination;
    QVERIFY(pagination.initFromData(QStringLiteral("<Pagination %1/>").arg(attributes).toUtf8(),
                                    Storable::SaveModeDocument));
    const QTextCharFormat format = pagination.format();
    QVariant read;
    // Font values live inside the text format and the position is an alignment type, so these are
    // fetched by hand and turned into plain values. Names not listed here are read as Qt
    // properties and must match one.
    if (property == QLatin1String("fontSize"))
        read = format.fontPointSize();
    else if (property == QLatin1String("weight"))
        read = format.fontWeight();
    else if (property == QLatin1String("fontFamily"))
        read = format.fontFamilies().toStringList().value(0);
    else if (property == QLatin1String("textColor"))
        read = format.foreground().color();
    else if (property == QLatin1String("position"))
        read = int(pagination.position());
    else
        read = pagination.property(property.toLatin1());
    QCOMPARE(read, expected);
}

void TestPagination::roundTripAndCopy()
{
    BookFixture book(QStringLiteral("CD"));
    Pagination* pagination = book.pagination();
    // The values set here differ from the defaults, so a setting lost on the way shows up in the
    // comparison. The last page flag alone keeps its default.
    book.project->lockUndoStack();
    pagination->setActive(true);
    pagination->setPosition(Qt::AlignLeft | Qt::AlignTop);
    pagination->setPaginationType(1);
    pagination->setFontFamily(QStringLiteral("DejaVu Sans"));
    pagination->setFontPointSize(9.5);
    pagination->setTextColor(QColor(10, 20, 30));
    pagination->setBold(true);
    pagination->setItalic(true);
    pagination->setFirstPageVisible(false);
    pagination->setStartOffset(2);
    pagination->setEndOffset(1);
    book.project->unlockUndoStack();

    const QByteArray saved = dataOf(*pagination);
    Pagination read;
    QVERIFY(read.initFromData(saved, Storable::SaveModeDocument));
    // Comparing the saved bytes covers all written attributes at once. The two checks after it
    // make sure the values really were written, not merely lost on both sides.
    QCOMPARE(dataOf(read), saved);
    QCOMPARE(read.format().fontPointSize(), 9.5);
    QCOMPARE(read.format().foreground().color(), QColor(10, 20, 30));

    // Copying is no step and reaches every setting.
    BookFixture other(QStringLiteral("CD"));
    other.pagination()->assignFromOther(pagination);
    QCOMPARE(dataOf(*other.pagination()), saved);
    QCOMPARE(other.project->undoStack()->count(), 0);
    // A null source is accepted and leaves the settings as they are.
    other.pagination()->assignFromOther(nullptr);
    QCOMPARE(dataOf(*other.pagination()), saved);
}

void TestPagination::sortedNumbers()
{
    // A QSet has no fixed order, so the ascending order can come just from sortedList.
    QCOMPARE(sortedList(QSet<int>{5, 1, 3}), (QList<int>{1, 3, 5}));
    QCOMPARE(sortedList(QSet<int>{}), QList<int>{});
    QCOMPARE(sortedList(QSet<int>{-2, 0}), (QList<int>{-2, 0}));
}

// Dark pixels of the rendered sheet inside a rectangle given in millimetres.
int inkIn(const QImage& image, const QRectF& millimetres, double scale, QColor* sample = nullptr)
{
    // Multiplying by pixels per millimetre gives the box in the image: at scale 2, a left edge of
    // 336 mm becomes pixel 672. QRect's right and bottom are the last pixels inside, hence the <=
    // in both loops.
    const QRect pixels = QRectF(millimetres.topLeft() * scale, millimetres.size() * scale).toRect();
    int ink = 0;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            const QColor color = image.pixelColor(x, y);
            // Lightness runs from 0 for black to 255 for white. The red used for the right number,
            // 200, 0, 0, has 100 and counts as ink; the pale edge pixels of smoothed text do not.
            if (color.lightness() < 160) {
                ++ink;
                // Overwritten at each hit, so it ends with the last dark pixel found and stays
                // untouched if there is none.
                if (sample)
                    *sample = color;
            }
        }
    }
    return ink;
}

void TestPagination::drawnNumbers()
{
    BookFixture book(QStringLiteral("CD"));
    book.numbering(0, 0);
    Sheet* spread = book.sheets.at(1);
    book.project->lockUndoStack();
    // A large size leaves enough dark pixels for the threshold of 20 even at 2 pixels per
    // millimetre.
    book.pagination()->setFontPointSize(60.0);
    book.pagination()->setPaginationType(2);
    // Set on the sheet and for the right side alone, so red ink there proves that the sheet's own
    // colour is used over the black of the pagination.
    spread->setRightPaginationColor(QColor(200, 0, 0));
    book.project->unlockUndoStack();

    // The page-number boxes of a 216 x 303 page with a 3 mm bleed.
    const QRectF leftCorner(10.0, 255.0, 80.0, 40.0);
    const QRectF rightCorner(336.0, 255.0, 80.0, 40.0);
    const QRectF middle(150.0, 100.0, 120.0, 100.0);
    const double scale = 2.0;
    const auto render = [&]() {
        // A new scene and view for each call, so a later rendering shows the flags as they are
        // then. The scene owns the item once it is added and deletes it at the end of the call.
        GraphicsScene scene(PaintContextThumbnail);
        QGraphicsItem* view = spread->graphicsItem(&scene);
        scene.addItem(view);
        QImage image((spread->size() * scale).toSize(), QImage::Format_ARGB32);
        // The pixels of a new QImage are undefined, and the ink count relies on a white ground.
        image.fill(Qt::white);
        QPainter painter(&image);
        scene.render(&painter, QRectF(QPointF(0.0, 0.0), image.size()), spread->boundingRect());
        painter.end();
        return image;
    };

    QImage image = render();
    QColor rightInk;
    QVERIFY(inkIn(image, rightCorner, scale, &rightInk) > 20);
    QVERIFY(rightInk.red() > 150 && rightInk.green() < 60);
    QVERIFY(inkIn(image, leftCorner, scale) > 20);
    QCOMPARE(inkIn(image, middle, scale), 0);

    // A page without its flag gets no number; the first sheet none at all.
    book.project->lockUndoStack();
    spread->setLeftPaginationVisible(false);
    book.project->unlockUndoStack();
    image = render();
    // Zero here also shows that the ink found in this corner before came from the number and from
    // nothing else on the sheet.
    QCOMPARE(inkIn(image, leftCorner, scale), 0);
    QVERIFY(inkIn(image, rightCorner, scale) > 20);
}

void TestPagination::numberHeightByContext_data()
{
    QTest::addColumn<int>("context");
    QTest::addColumn<double>("dpi");

    // The renderers paint onto devices of their resolution, compared with a thumbnail image.
    QTest::newRow("print") << int(PaintContextPrintPdf) << 300.0;
    QTest::newRow("preview pdf") << int(PaintContextPreviewPdf) << 72.0;
}

// The height in millimetres of the right page's number of a spread painted in the context
// onto a device of the given resolution (0: a plain image at 4 pixels per millimetre).
static double numberHeight(int context, double dpi)
{
    BookFixture book(QStringLiteral("CD"));
    book.numbering(0, 0);
    Sheet* spread = book.sheets.at(1);
    book.project->lockUndoStack();
    book.pagination()->setFontPointSize(60.0);
    book.project->unlockUndoStack();

    // Declared after the fixture, so the scene and the view it owns are gone before the sheet they
    // were made from.
    GraphicsScene scene{PaintContextType(context)};
    SheetGraphics* view = spread->sheetGraphics(&scene);
    scene.addItem(view);
    // Pixels per millimetre: 300 dpi gives 300 / 25.4 = about 11.81, and 72 dpi about 2.83.
    const double scale = dpi > 0.0 ? dpi / 25.4 : 4.0;
    view->setDeviceScale(scale);
    // -1 cannot be a height, so the caller's comparison fails if the view does not take over the
    // scale.
    if (qAbs(view->deviceScale() - scale) > 1e-9)
        return -1.0;
    QImage image((spread->size() * scale).toSize(), QImage::Format_ARGB32);
    if (dpi > 0.0) {
        // Text sized in points is laid out for the resolution the device reports, so the image has
        // to claim the one it stands for: 300 / 0.0254 = 11811 dots per metre. The plain image
        // keeps its default.
        image.setDotsPerMeterX(qRound(dpi / 0.0254));
        image.setDotsPerMeterY(qRound(dpi / 0.0254));
    }
    image.fill(Qt::white);
    QPainter painter(&image);
    // From here on the painter works in millimetres, as the sheet does.
    painter.scale(scale, scale);
    // Called directly and not through the scene, so the result does not depend on how the scene
    // sets up its painter.
    view->paintPagination(&painter, nullptr, nullptr);
    painter.end();

    const QRectF rightCorner(336.0, 255.0, 80.0, 40.0);
    const QRect pixels = QRectF(rightCorner.topLeft() * scale, rightCorner.size() * scale).toRect();
    int top = -1;
    int bottom = -1;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            if (image.pixelColor(x, y).lightness() < 160) {
                if (top < 0)
                    top = y;
                bottom = y;
                // One dark pixel is enough for a row; the outer loop goes on, so top keeps the
                // first such row and bottom the last.
                break;
            }
        }
    }
    // Both rows belong to the number, hence the + 1: rows 1100 to 1139 at 4 pixels per millimetre
    // are 40 / 4 = 10 mm. Without ink the height is 0.
    return top < 0 ? 0.0 : (bottom - top + 1) / scale;
}

// A page number is as tall on paper in every output: the factor k takes out the resolution of
// the device the text is laid out for.
void TestPagination::numberHeightByContext()
{
    QFETCH(int, context);
    QFETCH(double, dpi);

    const double onImage = numberHeight(PaintContextThumbnail, 0.0);
    // Without this, a number missing from both pictures would give 0 twice and pass as equal.
    QVERIFY(onImage > 5.0);
    const double height = numberHeight(context, dpi);
    // Within a pixel of the coarsest device.
    QVERIFY2(qAbs(height - onImage) < 25.4 / 72.0, qPrintable(QStringLiteral("%1 against %2").arg(height).arg(onImage)));
}

int main(int argc, char** argv)
{
    // Has to exist before the cases run, since fonts, images of text and graphics scenes need a
    // QApplication.
    QApplication application(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    PropertyObserver::registerMetaTypes();
    TestPagination test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pagination.moc"
