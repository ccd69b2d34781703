/*
 * Builds text boxes, either alone or inside a small project with an undo stack, and checks their
 * placeholders, XML form, undo steps, layout, styles and painting. Most tests start from a
 * Fixture, whose add() puts styled boxes on a sheet while the undo stack is locked, so a test
 * counts just the commands it causes itself. Slots ending in _data feed rows to the slot of the
 * same name. Painting tests ask a box for its graphics item, add that to a scene and then inspect
 * pixels, the text document or the overflow flag. The main function must create the QApplication
 * before the tests run, because fonts and text layout depend on it.
 */
#include "TestSupport.h"

#include "controller/DocumentManager.h"
#include "edit/ActionHandler.h"
#include "edit/TextItemContent.h"
#include "model/calendar/Calendar.h"
#include "model/styles/DefaultTextItemStyle.h"
#include "model/page/Layer.h"
#include "model/catalogue/Product.h"
#include "model/project/Project.h"
#include "model/project/ProjectDesignStyle.h"
#include "model/page/Sheet.h"
#include "model/styles/SpineBackgroundColorStyle.h"
#include "model/page/SpineBackgroundImageItem.h"
#include "model/page/SpineTextItem.h"
#include "model/page/TextItem.h"
#include "model/persistence/XmlDocumentWriter.h"
#include "model/styles/ItemStyleFactory.h"
#include "text/LocalResourceTextDocument.h"
#include "text/TextHelper.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/items/TextItemGraphics.h"
#include "view/scene/GraphicsScene.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QDomDocument>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QUndoStack>
#include <QUrl>

#include <memory>

namespace {

// The sort value is pasted into the XML without escaping, so it must hold no quotes, ampersands or
// angle brackets. The parse result is not checked here.
std::unique_ptr<Product> productWithSort(const QString& sort)
{
    QDomDocument document;
    document.setContent(QStringLiteral("<product id=\"p1\" type=\"book\" sort=\"%1\"/>").arg(sort));
    return std::make_unique<Product>(document.firstChildElement(), QStringLiteral("p1"));
}

// A project with one observed sheet; the text boxes go into its current layer.
struct Fixture {
    // Declared before the project so that it is destroyed after it, because the project is given
    // this object as a raw pointer.
    std::unique_ptr<Product> product;
    std::unique_ptr<Project> project;
    // Filled in by the constructor. The fixture does not delete it.
    Sheet* sheet = nullptr;

    // The default sort "1003" gives a product whose preferred font size is 24 points, which
    // applySheetChanges relies on.
    explicit Fixture(const QString& sort = QStringLiteral("1003"))
        : product(productWithSort(sort))
        , project(std::make_unique<Project>())
    {
        project->setProduct(product.get());
        sheet = new Sheet();
        sheet->init(Sheet::DoublePage, QSizeF(420.0, 297.0), QRectF(3.0, 3.0, 414.0, 291.0));
        sheet->setProject(project.get());
        // Comes last, when the product is set and the sheet already belongs to the project.
        project->setupCustomObservations();
    }

    QUndoStack* undo() const { return project->undoStack(); }

    // Creates a box of type T in the sheet's current layer and returns a raw pointer to it.
    // Without arguments the box has a default style and no text, which is the starting point for
    // the placeholder and undo tests.
    template <class T = TextItem>
    T* add(const QString& html = QString(), const QSizeF& size = QSizeF(100.0, 50.0))
    {
        auto* item = new T();
        item->init(QPointF(10.0, 20.0), size);
        // The lock covers style, text and insertion, so the undo stack is still empty afterwards.
        // htmlUndo, for example, expects a count of exactly 1 after its first edit.
        project->lockUndoStack();
        // The style is set before the text because setting a style on a box with text rewrites
        // that text, as styleMergesIntoText shows. In this order the given HTML is stored as it
        // was passed in.
        item->setItemStyle(ItemStyleFactory::createDefaultStyle(item));
        item->setHtmlString(html);
        sheet->currentLayer()->appendItem(item);
        project->unlockUndoStack();
        return item;
    }
};

// Returns a complete HTML document with the character format written as inline styles. Even an
// empty text gives a non-empty string, so a box without content needs QString() instead.
QString htmlOf(const QString& text, const QTextCharFormat& format = QTextCharFormat())
{
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(text, format);
    return document.toHtml();
}

QTextCharFormat firstCharFormat(const QString& html)
{
    LocalResourceTextDocument document;
    document.setHtml(html);
    QTextCursor cursor(&document);
    // A cursor reports the format of the character before it, so position 1 reads the first
    // character. The HTML must contain at least one character.
    cursor.setPosition(1);
    return cursor.charFormat();
}

// The caller supplies the document, so the parsed tree stays alive while the returned element is
// in use. XML that does not parse ends the whole test run, not just the current row.
QDomElement elementFrom(const QString& xml, QDomDocument& document)
{
    if (!document.setContent(xml))
        qFatal("fixture does not parse: %s", qPrintable(xml));
    return document.documentElement();
}

// Counts pixels darker than mid grey, so faint antialiased edges are left out. QRect's right and
// bottom are inclusive: QRect(0, 0, 38, 100) covers columns 0 to 37 and rows 0 to 99. The area
// must lie inside the image.
int darkPixels(const QImage& image, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                ++count;
        }
    }
    return count;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, and repeats a slot for each
// row that its _data partner adds. Boxes and projects are made anew in each test, but the
// clipboard and the document manager are shared by the whole process.
class TestTextItems : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void placeholders_data();
    void placeholders();
    void calendarYear();
    void emptyIndicationAndOverlay_data();
    void emptyIndicationAndOverlay();
    void goldenElement();
    void readElement_data();
    void readElement();
    void htmlUndo();
    void contentRect_data();
    void contentRect();
    void applySheetChanges_data();
    void applySheetChanges();
    void styleMergesIntoText();
    void designStyle();
    void clearAndRegisterContent();
    void storedHtmlLoadsNoOutsideResources();
    void textRenderedInContentRect();
    void styleFormatUndo();
    void uniqueFormat();
    void spineText();
    void savedStylesAndClipboard();
    void editorLayoutTellsOverflow();
};

void TestTextItems::placeholders_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("hasDefault");
    // -1 is the type number of a fresh box. It has the title wording as its default text, yet
    // hasDefaultText() answers false for it.
    QTest::newRow("ordinary") << -1 << "You can enter the title here" << false;
    QTest::newRow("spine") << 0 << "You can enter the spinetext here" << true;
    QTest::newRow("title") << 1 << "You can enter the title here" << true;
    QTest::newRow("headline") << 2 << "You can enter the headline here" << true;
    QTest::newRow("body") << 3
                          << "You can enter text here. Lorem ipsum dolor sit amet, consectetuer adipiscing elit. "
                             "Aenean commodo ligula eget dolor. Aenean massa."
                          << true;
    // 7 stands for a number without a wording of its own. Type 4 is missing from these rows
    // because its text depends on a calendar, which calendarYear covers.
    QTest::newRow("unknown kind reads as title") << 7 << "You can enter the title here" << true;
}

void TestTextItems::placeholders()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    QFETCH(bool, hasDefault);
    // This box has no project, sheet or style, so the placeholder logic has to work without them.
    TextItem item;
    item.init(QPointF(0.0, 0.0), QSizeF(10.0, 10.0));
    QCOMPARE(item.typeNumber(), -1);
    QVERIFY(!item.hasTextOverFlow());
    item.setTypeNumber(type);
    QCOMPARE(item.defaultText(), text);
    QCOMPARE(item.hasDefaultText(nullptr), hasDefault);
    // Content always hides the placeholder.
    item.setHtmlString(htmlOf(QStringLiteral("x")));
    QVERIFY(!item.hasDefaultText(nullptr));
}

// A box of type 4 takes its placeholder from the project's calendar. The text is empty while there
// is no calendar and becomes "2025" once the start year is set, without touching the box again.
void TestTextItems::calendarYear()
{
    Fixture fixture;
    TextItem* year = fixture.add();
    fixture.project->lockUndoStack();
    year->setTypeNumber(4);
    fixture.project->unlockUndoStack();
    QCOMPARE(year->defaultText(), QString());
    auto* calendar = new Calendar();
    fixture.project->setCalendar(calendar);
    calendar->setStartYear(2025);
    QCOMPARE(year->defaultText(), QStringLiteral("2025"));
    // A box outside a project has no calendar to ask and must answer with an empty text.
    TextItem loose;
    loose.setTypeNumber(4);
    QCOMPARE(loose.defaultText(), QString());
}

// The empty indication and the overlay exclude each other. A title without a picture shows the
// indication, a picture swaps it for the overlay, and a calendar year shows neither because its
// text comes from the calendar.
void TestTextItems::emptyIndicationAndOverlay_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("backgroundImage");
    QTest::addColumn<bool>("indication");
    QTest::addColumn<bool>("overlay");
    QTest::newRow("title") << 1 << QString() << true << false;
    QTest::newRow("year") << 4 << QString() << false << false;
    QTest::newRow("with picture") << 1 << QStringLiteral("frame1") << false << true;
    QTest::newRow("year with picture") << 4 << QStringLiteral("frame1") << false << false;
}

void TestTextItems::emptyIndicationAndOverlay()
{
    QFETCH(int, type);
    QFETCH(QString, backgroundImage);
    QFETCH(bool, indication);
    QFETCH(bool, overlay);
    Fixture fixture;
    TextItem* item = fixture.add();
    fixture.project->lockUndoStack();
    item->setTypeNumber(type);
    item->textItemStyle()->setBackgroundImageId(backgroundImage);
    fixture.project->unlockUndoStack();
    QCOMPARE(item->shouldDrawEmptyIndication(), indication);
    // The pixmap name is the same in all rows, including those where the indication is not drawn.
    QCOMPARE(item->emptyIndicatorPixmapName(), QStringLiteral(":/images/baseline-title-24px.svg"));

    // The overlay also depends on the scene: an editor scene in sheet mode may show it, while a
    // thumbnail scene or a null scene gives false whatever the row says.
    GraphicsScene editor(PaintContextEditor);
    editor.setDisplayMode(DisplayModeSheet);
    GraphicsScene thumbnail(PaintContextThumbnail);
    QCOMPARE(item->showDefaultTextOverlay(&editor), overlay);
    QVERIFY(!item->showDefaultTextOverlay(&thumbnail));
    QVERIFY(!item->showDefaultTextOverlay(nullptr));
}

void TestTextItems::goldenElement()
{
    Fixture fixture;
    // The text contains the sequence that ends a CDATA section. The writer has to split it into
    // two sections, "a]]" and ">b", or the XML would end the text too early.
    TextItem* item = fixture.add(QStringLiteral("a]]>b"));
    fixture.project->lockUndoStack();
    item->setTypeNumber(2);
    fixture.project->unlockUndoStack();
    item->setHasTextOverFlow(true);

    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("TextItem"));
    document.appendChild(element);
    item->saveToNode(element, Storable::SaveModeDocument);
    const QString written = XmlDocumentWriter::toString(document);
    // The uuid-free parts of the element are pinned; the style child is the style tests' concern.
    QVERIFY2(written.contains(QStringLiteral("<htmlString><![CDATA[a]]]]><![CDATA[>b]]></htmlString>")),
             qPrintable(written));
    QCOMPARE(element.attribute(QStringLiteral("typeNumber")), QStringLiteral("2"));
    QCOMPARE(element.attribute(QStringLiteral("hasTextOverFlow")), QStringLiteral("1"));

    // The complete output is compared as text, so a new attribute, another order or different
    // white space fails here even when the document would still read back correctly.
    QFile expected(QStringLiteral(TESSARAVOND_TEST_DATA "/textitem-saved.xml"));
    QVERIFY(expected.open(QIODevice::ReadOnly));
    const QString wanted = QString::fromUtf8(expected.readAll());
    if (written != wanted) {
        // On a mismatch the output is stored in the temporary folder, where it can be compared
        // with the expected file.
        QFile actual(QDir::temp().filePath(QStringLiteral("textitem-actual.xml")));
        if (actual.open(QIODevice::WriteOnly))
            actual.write(written.toUtf8());
        QFAIL(qPrintable(QStringLiteral("the written text box differs; it is in %1").arg(actual.fileName())));
    }

    // Parsing the written text again proves that the two CDATA sections join back into "a]]>b" and
    // that type, flag, size and style survive the round trip.
    QDomDocument reread;
    QVERIFY(reread.setContent(written));
    TextItem read;
    read.initFromNode(reread.documentElement(), Storable::SaveModeDocument);
    QCOMPARE(read.htmlString(), QStringLiteral("a]]>b"));
    QCOMPARE(read.typeNumber(), 2);
    QVERIFY(read.hasTextOverFlow());
    QCOMPARE(read.size(), QSizeF(100.0, 50.0));
    QVERIFY(read.textItemStyle());
}

void TestTextItems::readElement_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("html");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("overflow");
    // Without attributes or children the box keeps its defaults: no text, type -1 and no overflow.
    QTest::newRow("nothing") << "<TextItem/>" << QString() << -1 << false;
    QTest::newRow("child") << "<TextItem typeNumber=\"3\"><htmlString><![CDATA[<b>x</b>]]></htmlString></TextItem>"
                           << "<b>x</b>" << 3 << false;
    // Three sources can hold the text. The text attribute beats the htmlString attribute, and the
    // next row shows that this one beats the child element.
    QTest::newRow("text attribute wins") << "<TextItem text=\"attr\" htmlString=\"other\"><htmlString>child</htmlString></TextItem>"
                                         << "attr" << -1 << false;
    QTest::newRow("html attribute over child") << "<TextItem htmlString=\"attr\"><htmlString>child</htmlString></TextItem>"
                                               << "attr" << -1 << false;
    // A type number that is present but not numeric becomes 0, unlike a missing one, which stays
    // -1. For the flag, "yes" counts as true.
    QTest::newRow("letters read as title") << "<TextItem typeNumber=\"abc\" hasTextOverFlow=\"yes\"/>" << QString() << 0
                                           << true;
    // 4294967296 is 2 to the power of 32 and does not fit a 32-bit int, so it reads as 0. "FALSE"
    // shows that the case of the flag's letters does not matter.
    QTest::newRow("beyond 32 bits") << "<TextItem typeNumber=\"4294967296\" hasTextOverFlow=\"FALSE\"/>" << QString() << 0
                                    << false;
    QTest::newRow("empty flag") << "<TextItem hasTextOverFlow=\"\"/>" << QString() << -1 << false;
    QTest::newRow("zero flag") << "<TextItem hasTextOverFlow=\"0\"/>" << QString() << -1 << false;
}

void TestTextItems::readElement()
{
    QFETCH(QString, xml);
    QFETCH(QString, html);
    QFETCH(int, type);
    QFETCH(bool, overflow);
    QDomDocument document;
    TextItem item;
    item.initFromNode(elementFrom(xml, document), Storable::SaveModeDocument);
    QCOMPARE(item.htmlString(), html);
    QCOMPARE(item.typeNumber(), type);
    QCOMPARE(item.hasTextOverFlow(), overflow);
    // Whether the box has content follows from the HTML alone, not from the type or the flag.
    QCOMPARE(item.hasContent(), !html.isEmpty());
}

void TestTextItems::htmlUndo()
{
    Fixture fixture;
    TextItem* item = fixture.add();
    QSignalSpy changes(fixture.project.get(), &RootPropertyObserver::propertyDidChange);
    item->setHtmlString(QStringLiteral("one"));
    QCOMPARE(fixture.undo()->count(), 1);
    QCOMPARE(fixture.undo()->undoText(), QStringLiteral("Text edited"));
    // Setting the same text again must not add a command, or the user would have to undo a step
    // that changes nothing.
    item->setHtmlString(QStringLiteral("one"));
    QCOMPARE(fixture.undo()->count(), 1);
    fixture.undo()->undo();
    QCOMPARE(item->htmlString(), QString());
    fixture.undo()->redo();
    QCOMPARE(item->htmlString(), QStringLiteral("one"));

    // Drops the notifications from the edits, undo and redo above, so that the count below belongs
    // to the next call alone.
    changes.clear();
    // This setter changes the text and still notifies observers once, but the undo stack stays at
    // 1. Arguments 2 and 3 of the signal carry the old and the new value.
    item->setHtmlStringNoUndo(QStringLiteral("two"));
    QCOMPARE(item->htmlString(), QStringLiteral("two"));
    QCOMPARE(fixture.undo()->count(), 1);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.first().at(2).toString(), QStringLiteral("one"));
    QCOMPARE(changes.first().at(3).toString(), QStringLiteral("two"));

    // The stack is not locked here, so the type change becomes a command with its own text.
    item->setTypeNumber(3);
    QCOMPARE(fixture.undo()->undoText(), QStringLiteral("type number changed"));
}

void TestTextItems::contentRect_data()
{
    QTest::addColumn<double>("border");
    QTest::addColumn<double>("horizontal");
    QTest::addColumn<double>("vertical");
    QTest::addColumn<QRectF>("rect");
    // The box is 100 by 50. Horizontally, border 2 plus margin 5 gives left 7 and width 100 - 14 =
    // 86. The vertical margin of -3 counts as 0 and does not eat into the border, so top is 2 and
    // height is 50 - 4 = 46.
    QTest::newRow("border and margins") << 2.0 << 5.0 << -3.0 << QRectF(7.0, 2.0, 86.0, 46.0);
    QTest::newRow("no border") << 0.0 << 1.5 << 2.5 << QRectF(1.5, 2.5, 97.0, 45.0);
    // Negative margins cannot make the content larger than the box.
    QTest::newRow("negative margins") << 0.0 << -4.0 << -4.0 << QRectF(0.0, 0.0, 100.0, 50.0);
}

void TestTextItems::contentRect()
{
    QFETCH(double, border);
    QFETCH(double, horizontal);
    QFETCH(double, vertical);
    QFETCH(QRectF, rect);
    TextItem item;
    item.init(QPointF(30.0, 40.0), QSizeF(100.0, 50.0));
    // Without a style the content rectangle is the full box. It is in the box's own coordinates,
    // so the position (30, 40) does not appear in it.
    QCOMPARE(item.contentRect(), QRectF(0.0, 0.0, 100.0, 50.0));
    item.setItemStyle(ItemStyleFactory::createDefaultStyle(&item));
    DefaultTextItemStyle* style = item.textItemStyle();
    QVERIFY(style);
    style->setBorderLineType(Qt::SolidLine);
    style->setBorderWidth(border);
    style->setHorizontalMargin(horizontal);
    style->setVerticalMargin(vertical);
    QCOMPARE(item.contentRect(), rect);
}

void TestTextItems::applySheetChanges_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<double>("before");
    QTest::addColumn<bool>("designStyle");
    QTest::addColumn<double>("after");
    // A size of exactly 12 is replaced by the product's preferred 24. The next row shows that 12.5
    // is left alone, so nearby sizes do not count as 12.
    QTest::newRow("12 becomes preferred") << "TextItem" << 12.0 << false << 24.0;
    QTest::newRow("12.5 stays") << "TextItem" << 12.5 << false << 12.5;
    // Once the project has a design style, or the box is of a derived kind as in the last row, the
    // size stays at 12.
    QTest::newRow("design style keeps") << "TextItem" << 12.0 << true << 12.0;
    QTest::newRow("derived kind keeps") << "SpineTextItem" << 12.0 << false << 12.0;
}

void TestTextItems::applySheetChanges()
{
    QFETCH(QString, kind);
    QFETCH(double, before);
    QFETCH(bool, designStyle);
    QFETCH(double, after);
    Fixture fixture(QStringLiteral("1003"));
    QCOMPARE(fixture.product->preferedFontPointSize(), 24.0);
    if (designStyle)
        fixture.project->setDesignStyle(new ProjectDesignStyle());
    TextItem* item = kind == QLatin1String("TextItem") ? fixture.add() : fixture.add<SpineTextItem>();
    // format() yields a value to work on, so the change reaches the style when it is handed back
    // through setFormat().
    QTextCharFormat format = item->textItemStyle()->format();
    format.setFontPointSize(before);
    // Only the preparation is kept off the undo stack; applySheetChanges() itself runs unlocked.
    fixture.project->lockUndoStack();
    item->textItemStyle()->setFormat(format);
    fixture.project->unlockUndoStack();
    item->applySheetChanges(fixture.sheet);
    QCOMPARE(item->textItemStyle()->format().fontPointSize(), after);
    // Without a sheet nothing is asked.
    item->applySheetChanges(nullptr);
    QCOMPARE(item->textItemStyle()->format().fontPointSize(), after);
}

void TestTextItems::styleMergesIntoText()
{
    Fixture fixture;
    TextItem* empty = fixture.add();
    auto* first = static_cast<DefaultTextItemStyle*>(ItemStyleFactory::createDefaultStyle(empty));
    first->setAlignment(Qt::AlignRight);
    const int before = fixture.undo()->count();
    // With no text to rewrite, the style change is a single command and the HTML stays empty.
    empty->setItemStyle(first);
    QCOMPARE(empty->htmlString(), QString());
    QCOMPARE(fixture.undo()->count() - before, 1);

    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    TextItem* full = fixture.add(htmlOf(QStringLiteral("Hello"), bold));
    auto* centred = static_cast<DefaultTextItemStyle*>(ItemStyleFactory::createDefaultStyle(full));
    centred->setAlignment(Qt::AlignHCenter);
    // Marks where to stop undoing. QUndoStack::count() does not shrink when commands are undone,
    // so the loop further down compares index() with this value.
    const int beforeFull = fixture.undo()->count();
    full->setItemStyle(centred);
    QVERIFY(fixture.undo()->count() > beforeFull);
    // Reads the alignment from the stored HTML instead of the style, which shows whether the text
    // itself was changed. The mask removes vertical flags that would upset the comparison.
    auto alignment = [](const QString& html) {
        LocalResourceTextDocument document;
        document.setHtml(html);
        return int(document.firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask);
    };
    QCOMPARE(alignment(full->htmlString()), int(Qt::AlignHCenter));
    QCOMPARE(full->plainText(), QStringLiteral("Hello"));
    // The bold text keeps its weight although the new style sets an alignment, so the style is
    // merged into the text and does not replace its formatting.
    QCOMPARE(firstCharFormat(full->htmlString()).fontWeight(), int(QFont::Bold));
    // Undoing the whole change gives the text its former alignment back with its former style.
    while (fixture.undo()->count() > beforeFull && fixture.undo()->canUndo() && fixture.undo()->index() > beforeFull)
        fixture.undo()->undo();
    QVERIFY(full->itemStyle() != centred);
    QVERIFY(alignment(full->htmlString()) != int(Qt::AlignHCenter));
    QCOMPARE(full->plainText(), QStringLiteral("Hello"));
}

void TestTextItems::designStyle()
{
    Fixture fixture;
    QTextCharFormat italic;
    italic.setFontItalic(true);
    italic.setFontPointSize(12.0);
    TextItem* item = fixture.add(htmlOf(QStringLiteral("Text"), italic));
    SpineTextItem* spine = fixture.add<SpineTextItem>(htmlOf(QStringLiteral("Spine")));
    // Gives the spine style a known size of 12, so that the later check can tell a kept size from
    // the design's 20.
    QTextCharFormat spineFormat = spine->textItemStyle()->format();
    spineFormat.setFontPointSize(12.0);
    fixture.project->lockUndoStack();
    spine->textItemStyle()->setFormat(spineFormat);
    fixture.project->unlockUndoStack();

    // The design style is passed to the boxes directly and is not set on the project, so just
    // these two boxes see it.
    ProjectDesignStyle design;
    design.setFontFamily(QStringLiteral("Serif Design"));
    design.setFontSize(20.0);
    design.setTextColor(QColor(10, 20, 30));
    item->updateProjectDesignStyle(&design);
    spine->updateProjectDesignStyle(&design);

    const QTextCharFormat style = item->textItemStyle()->format();
    QCOMPARE(style.fontFamilies().toStringList(), QStringList{QStringLiteral("Serif Design")});
    QCOMPARE(style.fontPointSize(), 20.0);
    QCOMPARE(style.foreground().color(), QColor(10, 20, 30));
    // The stored text must follow as well as the style: its size goes from 12 to 20 and it takes
    // the new colour, while italic, which the design does not set, survives.
    const QTextCharFormat text = firstCharFormat(item->htmlString());
    QCOMPARE(text.fontPointSize(), 20.0);
    QCOMPARE(text.foreground().color(), QColor(10, 20, 30));
    QVERIFY(text.fontItalic());

    // The spine text takes family and colour from the design but keeps its own size of 12.
    const QTextCharFormat spineStyle = spine->textItemStyle()->format();
    QCOMPARE(spineStyle.fontPointSize(), 12.0);
    QCOMPARE(spineStyle.fontFamilies().toStringList(), QStringList{QStringLiteral("Serif Design")});
    QCOMPARE(spineStyle.foreground().color(), QColor(10, 20, 30));

    // A null design style changes nothing.
    const QString html = item->htmlString();
    item->updateProjectDesignStyle(nullptr);
    QCOMPARE(item->htmlString(), html);
}

void TestTextItems::clearAndRegisterContent()
{
    Fixture fixture;
    TextItem* empty = fixture.add();
    // Clearing a box that is already empty, or assigning empty content to it as below, leaves the
    // undo stack untouched.
    empty->clearContents();
    QCOMPARE(fixture.undo()->count(), 0);
    empty->registerContent(TextItemContent(QString()));
    QCOMPARE(fixture.undo()->count(), 0);

    QTextCharFormat red;
    red.setForeground(QColor(Qt::red));
    red.setFontPointSize(30.0);
    // The source is red at 30 points and the target style is set to 9 points, so the result shows
    // whose formatting wins.
    TextItem* source = fixture.add(htmlOf(QStringLiteral("Moved"), red));
    QTextCharFormat own = empty->textItemStyle()->format();
    own.setFontPointSize(9.0);
    fixture.project->lockUndoStack();
    empty->textItemStyle()->setFormat(own);
    fixture.project->unlockUndoStack();
    // Assigning content takes over the words but gives them the target's formatting: 30 points
    // become 9 and the red is gone. The whole change is one command.
    empty->registerContent(TextItemContent(source));
    QCOMPARE(fixture.undo()->count(), 1);
    QCOMPARE(fixture.undo()->undoText(), QStringLiteral("Text assigned"));
    QCOMPARE(empty->plainText(), QStringLiteral("Moved"));
    const QTextCharFormat taken = firstCharFormat(empty->htmlString());
    QCOMPARE(taken.fontPointSize(), 9.0);
    QVERIFY(taken.foreground().color() != QColor(Qt::red));

    // Empty content assigned to a filled box removes the text as its own command, which undo can
    // bring back.
    empty->registerContent(TextItemContent(QString()));
    QCOMPARE(fixture.undo()->count(), 2);
    QCOMPARE(fixture.undo()->undoText(), QStringLiteral("Text removed"));
    QVERIFY(!empty->hasContent());
    fixture.undo()->undo();
    QCOMPARE(empty->plainText(), QStringLiteral("Moved"));
    QCOMPARE(TextItemContent(empty).html(), empty->htmlString());
    // The cast selects the constructor that takes a box. A null box gives empty HTML.
    QCOMPARE(TextItemContent(static_cast<TextItem*>(nullptr)).html(), QString());
}

void TestTextItems::storedHtmlLoadsNoOutsideResources()
{
    // The folder and the picture in it are deleted when this object goes out of scope.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString picture = folder.filePath(QStringLiteral("secret.png"));
    QVERIFY(writeBytes(picture, pngBytes(QColor(Qt::red), QSize(40, 40))));
    const QString url = QUrl::fromLocalFile(picture).toString();

    Fixture fixture;
    TextItem* item = fixture.add(QStringLiteral("<html><body><img src=\"%1\" width=\"40\" height=\"40\"/></body></html>").arg(url),
                                 QSizeF(60.0, 60.0));
    GraphicsScene scene(PaintContextPrintPdf);
    auto* view = dynamic_cast<TextItemGraphics*>(item->graphicsItem(&scene));
    QVERIFY(view);
    // The scene takes ownership of the view. It is declared after the fixture and so destroyed
    // first, which means the view goes before the box it shows.
    scene.addItem(view);
    QTextDocument* document = view->document();
    QVERIFY(!document->resource(QTextDocument::ImageResource, QUrl(url)).isValid());
    // The bare file name is tried too, because a relative address is a second way to name the same
    // picture.
    QVERIFY(!document->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("secret.png"))).isValid());
    // The application's own resources still load.
    QString own;
    // Finds the first embedded file outside Qt's own resource tree. Its path starts with ":/", so
    // putting "qrc" in front makes a valid URL such as "qrc:/name".
    for (QDirIterator it(QStringLiteral(":/"), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        if (!path.startsWith(QLatin1String(":/qt-project.org"))) {
            own = path;
            break;
        }
    }
    QVERIFY(!own.isEmpty());
    QVERIFY(document->resource(QTextDocument::UserResource, QUrl(QStringLiteral("qrc") + own)).isValid());

    // Nothing red reaches a print picture of the box.
    QImage image(240, 240, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it has to be filled before the colours can be
    // judged.
    image.fill(Qt::white);
    QPainter painter(&image);
    // The rendered area of 80 by 80 is larger than the 60 by 60 box, so a picture spilling over
    // the right or bottom edge would be seen as well. The scale is 3 pixels per unit.
    scene.render(&painter, QRectF(image.rect()), QRectF(item->pos(), QSizeF(80.0, 80.0)));
    painter.end();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            QVERIFY2(!(pixel.red() > 200 && pixel.green() < 60 && pixel.blue() < 60), "the local picture was drawn");
        }
    }
    // The text item's own documents refuse it too.
    QCOMPARE(item->plainText().trimmed().size() <= 1, true);
}

void TestTextItems::textRenderedInContentRect()
{
    Fixture fixture;
    QTextCharFormat big;
    big.setFontPointSize(60.0);
    big.setForeground(QColor(Qt::black));
    TextItem* item = fixture.add(htmlOf(QStringLiteral("MMMM"), big), QSizeF(100.0, 50.0));
    DefaultTextItemStyle* style = item->textItemStyle();
    fixture.project->lockUndoStack();
    // On a 100 by 50 box, margins of 20 and 10 leave 60 by 30 for the text.
    style->setHorizontalMargin(20.0);
    style->setVerticalMargin(10.0);
    fixture.project->unlockUndoStack();
    GraphicsScene scene(PaintContextPrintPdf);
    auto* view = dynamic_cast<TextItemGraphics*>(item->graphicsItem(&scene));
    QVERIFY(view);
    scene.addItem(view);

    // 2 pixels per millimetre, the box at the picture's origin; the editor child paints the text.
    QImage image(200, 100, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    scene.render(&painter, QRectF(image.rect()), QRectF(item->pos(), item->size()));
    painter.end();
    // Content rectangle (20, 10, 60, 30) mm is (40, 20, 120, 60) px.
    QVERIFY(darkPixels(image, QRect(40, 20, 120, 60)) > 200);
    // The four empty bands stop 2 pixels short of the content rectangle to allow for antialiasing.
    // The left band ends at column 37 while the content starts at 40, and the right band starts at
    // 162 while the content ends before 160.
    QCOMPARE(darkPixels(image, QRect(0, 0, 38, 100)), 0);
    QCOMPARE(darkPixels(image, QRect(162, 0, 38, 100)), 0);
    QCOMPARE(darkPixels(image, QRect(0, 0, 200, 18)), 0);
    QCOMPARE(darkPixels(image, QRect(0, 82, 200, 18)), 0);
}

void TestTextItems::styleFormatUndo()
{
    Fixture fixture;
    TextItem* item = fixture.add();
    DefaultTextItemStyle* style = item->textItemStyle();
    QTextCharFormat format = style->format();
    format.setFontPointSize(33.0);
    // The change is made on the style, not on the box, and still arrives as a command on the
    // project's undo stack. Setting an equal format again adds nothing.
    style->setFormat(format);
    QCOMPARE(fixture.undo()->count(), 1);
    style->setFormat(format);
    QCOMPARE(fixture.undo()->count(), 1);
    fixture.undo()->undo();
    QVERIFY(style->format().fontPointSize() != 33.0);
    fixture.undo()->redo();
    QCOMPARE(style->format().fontPointSize(), 33.0);
}

void TestTextItems::uniqueFormat()
{
    QTextDocument empty;
    // A document without text has no format to report, and neither has a null document; both give
    // false.
    QVERIFY(!TextHelper::hasUniqueFormat(&empty));
    QVERIFY(!TextHelper::hasUniqueFormat(nullptr));

    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextDocument one;
    QTextCursor(&one).insertText(QStringLiteral("same"), bold);
    QTextCharFormat out;
    // With a single format throughout, the call succeeds and copies that format to the optional
    // second argument.
    QVERIFY(TextHelper::hasUniqueFormat(&one, &out));
    QCOMPARE(out.fontWeight(), int(QFont::Bold));

    QTextDocument two;
    QTextCursor cursor(&two);
    cursor.insertText(QStringLiteral("bold"), bold);
    // The explicit empty format keeps this text from inheriting bold, so the document holds two
    // formats and is no longer uniform.
    cursor.insertText(QStringLiteral("plain"), QTextCharFormat());
    QVERIFY(!TextHelper::hasUniqueFormat(&two));
}

void TestTextItems::spineText()
{
    Fixture fixture;
    // This box is never put into a layer, so the test deletes it itself at the end.
    auto* spine = new SpineTextItem();
    spine->init(QPointF(0.0, 0.0), QSizeF(-1.0, -1.0));
    QCOMPARE(spine->typeNumber(), 0);
    QVERIFY(spine->geometryLock());
    QVERIFY(!spine->canStartGeometryChange());
    QVERIFY(!spine->isTabAllowed());
    QCOMPARE(spine->documentMargin(), 0.0);
    QCOMPARE(spine->defaultText(), QStringLiteral("You can enter the spinetext here"));
    QVERIFY(!spine->spineBackgroundStyle());

    auto* background = new SpineBackgroundImageItem();
    background->init(DataTypes::Spine, QPointF(0.0, 0.0), QSizeF(10.0, 10.0));
    spine->setSpineBackgroundItem(background);
    QCOMPARE(spine->spineBackgroundItem(), background);
    // A style of another kind is no spine colour.
    background->setItemStyle(ItemStyleFactory::createDefaultStyle(spine));
    // The background now has a style, but a text style, so the lookup checks the kind and still
    // returns null.
    QVERIFY(!spine->spineBackgroundStyle());
    auto* colour = new SpineBackgroundColorStyle();
    background->setItemStyle(colour);
    QCOMPARE(spine->spineBackgroundStyle(), colour);
    // The background is deleted before the spine text, which must then report null and not keep a
    // dangling pointer.
    delete background;
    QVERIFY(!spine->spineBackgroundItem());
    delete spine;

    TextItem plain;
    QCOMPARE(plain.documentMargin(), 3.0);
}

void TestTextItems::savedStylesAndClipboard()
{
    Fixture fixture;
    TextItem* item = fixture.add();
    SpineTextItem* spine = fixture.add<SpineTextItem>();
    GraphicsScene scene(PaintContextEditor);
    // Only plain text boxes have a saved-style position; none is saved yet.
    QCOMPARE(item->savedTextStyleIndex(&scene), 0);
    QCOMPARE(spine->savedTextStyleIndex(&scene), 0);
    ItemStyle* before = item->itemStyle();
    // Indexes without a saved style, here -1 and 3, leave the very same style object in place.
    // Index 0 is valid and replaces it with another text style.
    item->setSavedTextStyleIndex(-1);
    QCOMPARE(item->itemStyle(), before);
    item->setSavedTextStyleIndex(3);
    QCOMPARE(item->itemStyle(), before);
    item->setSavedTextStyleIndex(0);
    QVERIFY(item->itemStyle() != before);
    QVERIFY(item->textItemStyle());
    // A box with content shown nowhere has no unique format to report.
    TextItem* full = fixture.add(htmlOf(QStringLiteral("x")));
    QCOMPARE(full->savedTextStyleIndex(&scene), 0);
    // The lookup finds nothing until the box's graphics item has been created and added to the
    // scene.
    QVERIFY(!full->drawingSceneTextItemGraphics(&scene));
    QGraphicsItem* shown = full->graphicsItem(&scene);
    QVERIFY(shown);
    scene.addItem(shown);
    QVERIFY(full->drawingSceneTextItemGraphics(&scene));

    ActionHandler& handler = *DocumentManager::instance()->actionHandler();
    ApplicationClipboard* clipboard = ApplicationClipboard::instance();
    // The clipboard is a single object for the whole process, so styles left from earlier must be
    // cleared before the first check.
    clipboard->clearStyles();
    QVERIFY(!clipboard->hasTextStyle());
    QTextCharFormat format = full->textItemStyle()->format();
    format.setFontPointSize(41.0);
    fixture.project->lockUndoStack();
    full->textItemStyle()->setAlignment(Qt::AlignRight);
    full->textItemStyle()->setFormat(format);
    fixture.project->unlockUndoStack();
    handler.onCopyItemAppearance(full);
    QVERIFY(clipboard->hasTextStyle());
    // The caller owns the style that is created, hence the unique_ptr. It is a separate object
    // from the box's style but carries the same size and alignment.
    std::unique_ptr<ItemStyle> made(clipboard->createTextStyle());
    auto* copied = qobject_cast<DefaultTextItemStyle*>(made.get());
    QVERIFY(copied);
    QVERIFY(copied != full->textItemStyle());
    QCOMPARE(copied->format().fontPointSize(), 41.0);
    QCOMPARE(copied->alignment(), Qt::Alignment(Qt::AlignRight));
    // Copying from a null box does nothing and leaves the style copied before on the clipboard.
    handler.onCopyItemAppearance(nullptr);
    QVERIFY(clipboard->hasTextStyle());
}

void TestTextItems::editorLayoutTellsOverflow()
{
    Fixture fixture;
    QTextCharFormat big;
    big.setFontPointSize(40.0);
    TextItem* roomy = fixture.add(htmlOf(QStringLiteral("ab"), big), QSizeF(100.0, 50.0));
    // One line at 40 points is about 14 mm high, more than this box's 10 mm, so the text overflows
    // whatever the line breaks are. The box above has ample room for two letters.
    TextItem* tight = fixture.add(htmlOf(QStringLiteral("a long text that cannot fit"), big), QSizeF(20.0, 10.0));
    TextItem* year = fixture.add();
    fixture.project->lockUndoStack();
    year->setTypeNumber(4);
    fixture.project->unlockUndoStack();
    auto* calendar = new Calendar();
    fixture.project->setCalendar(calendar);
    calendar->setStartYear(2031);

    GraphicsScene print(PaintContextPrintPdf);
    GraphicsScene editor(PaintContextEditor);
    QImage image(50, 50, QImage::Format_ARGB32);
    // The print scene has to come first. The flag starts as false and must still be false after
    // printing; after an editor pass it would already be true and the print check would prove
    // nothing.
    for (GraphicsScene* scene : {&print, &editor}) {
        for (TextItem* item : {roomy, tight, year}) {
            QGraphicsItem* view = item->graphicsItem(scene);
            QVERIFY(view);
            scene->addItem(view);
            QPainter painter(&image);
            // Painting is what brings the layout and the overflow flag up to date. The pixels are
            // never looked at, so the image needs no fill.
            view->paint(&painter, nullptr, nullptr);
        }
        // The print layout leaves the flag to the editor.
        QCOMPARE(tight->hasTextOverFlow(), scene == &editor);
    }
    QVERIFY(!roomy->hasTextOverFlow());
    auto* yearView = dynamic_cast<TextItemGraphics*>(year->graphicsItem(&editor));
    QVERIFY(yearView);
    // The view displays the calendar's year in its document, while the box itself still counts as
    // having no content.
    QCOMPARE(yearView->document()->toPlainText(), QStringLiteral("2031"));
    QVERIFY(!year->hasContent());
}

// The result of qExec() becomes the exit code, which is 0 when all tests pass. Passing the
// arguments on allows single tests to be chosen on the command line.
int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    TestTextItems test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_textitems.moc"
