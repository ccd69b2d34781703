/*
 * Exercises the text items whose input is checked before it is taken, above all embossed texts and
 * the material cover that carries them. Tests that need a project build a fresh Book, which ties a
 * small XML product, a project and a cover together; its add() puts embossed texts on the cover.
 * Model tests then call the items directly, while view tests put the cover's graphics into a
 * GraphicsScene and send keys, offer mime data or render. Expected values depend on the shared
 * cover size, crop and font list near the top, so changing one of those shifts numbers in several
 * tests.
 */
#include "controller/DocumentManager.h"
#include "model/catalogue/AttributeName.h"
#include "model/catalogue/AttributeValue.h"
#include "model/styles/DefaultTextItemStyle.h"
#include "model/page/EmbossingTextItem.h"
#include "model/page/InputValidatingTextItem.h"
#include "model/page/Layer.h"
#include "model/page/MaterialCoverSheet.h"
#include "model/catalogue/Product.h"
#include "model/project/Project.h"
#include "model/persistence/PropertyKeys.h"
#include "model/page/SpineBackgroundImageItem.h"
#include "model/page/SpineTextItem.h"
#include "view/items/EmbossingTextItemGraphics.h"
#include "view/items/SpineTextItemGraphics.h"
#include "view/items/TextItemContentGraphics.h"
#include "view/scene/GraphicsScene.h"
#include "view/sheets/MaterialCoverSheetGraphics.h"

#include <QApplication>
#include <QDomDocument>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QSignalSpy>
#include <QTextCursor>
#include <QTest>
#include <QTextDocument>
#include <QTextOption>
#include <QUndoStack>

#include <algorithm>
#include <memory>

namespace {

// The size goes in without the spine: init() with a spine of 6 gives a cover 406 wide, as
// embossingAreas() checks. Positions in the tests are in that widened cover, whose middle is at x
// = 203, so a text at x = 250 stands on the right half.
const QSizeF kCoverSize(400.0, 200.0);
const QRectF kCoverCrop(10.0, 10.0, 380.0, 180.0);

// The embossing fonts a product offers: two sizes of one family, the smaller one twice, and
// another family.
const char kFonts[] = "<embossingFont id=\"GR/28\" fontfamily=\"Garamond\" pointsize=\"28\" pointsizedisplay=\"28\"/>"
                      "<embossingFont id=\"GR/16\" fontfamily=\"Garamond\" pointsize=\"16\" pointsizedisplay=\"16\"/>"
                      "<embossingFont id=\"GR/16b\" fontfamily=\"Garamond\" pointsize=\"17\" pointsizedisplay=\"16\"/>"
                      "<embossingFont id=\"HE/12\" fontfamily=\"Helvetica\" pointsize=\"12\" pointsizedisplay=\"12\"/>";

// The fonts go in at %1 as attributes of the product. The order of kFonts matters, because
// smallestFont() expects the first of two fonts with an equal display size to win.
std::unique_ptr<Product> materialBook()
{
    QDomDocument document;
    document.setContent(QStringLiteral("<product id=\"m1\" type=\"materialcoverbook\" sort=\"5\"><sheets>"
                                       "<sheet type=\"cover\"><cover><basespinewidth>6</basespinewidth></cover></sheet>"
                                       "</sheets><attributes>%1</attributes></product>")
                            .arg(QLatin1String(kFonts)));
    return std::make_unique<Product>(document.firstChildElement(), QStringLiteral("m1"));
}

// The kind names the attribute, and the pairs fill its fields in the order given. A kind with no
// pairs gives a value that carries no fields, which is what Book's default box amounts to.
AttributeValue valueOf(const char* kind, const QList<QPair<const char*, QString>>& fields)
{
    AttributeValue value(kind);
    for (const auto& field : fields)
        value.insert(field.first, field.second);
    return value;
}

// Looks an embossing font up by its exact id in the list the product offers. An id that is not
// offered gives a default-constructed value and no failure here, so a mistyped id in a test shows
// up only in later comparisons.
AttributeValue productFont(const Product& product, const QString& id)
{
    for (const AttributeValue& value : product.attributeValues(AttributeName::EmbossingFont)) {
        if (value.text(AttributeValue::kIdKey) == id)
            return value;
    }
    return AttributeValue();
}

// A material-cover book: its cover in a project whose embossing font is GR/28 in dark gold.
struct Book {
    // The order of these members matters: the project holds a pointer to the product, and members
    // are destroyed in reverse order, so the project goes before the product it refers to.
    std::unique_ptr<Product> product = materialBook();
    std::unique_ptr<Project> project = std::make_unique<Project>();
    // A plain pointer, because the constructor hands the sheet to the project through
    // appendSheets(). Book itself does not delete it.
    MaterialCoverSheet* cover = new MaterialCoverSheet();

    // The box decides the length limit and whether texts are placed by the product. Left at its
    // default it has no size and no maximum, so texts stay where a test puts them and the limit of
    // 40 applies.
    explicit Book(const AttributeValue& box = AttributeValue(AttributeName::EmbossingBox))
    {
        project->setProduct(product.get());
        // The set-up between lock and unlock stays off the undo stack. fontAfterLoading() relies
        // on this when it expects a count of 0 at its end.
        project->lockUndoStack();
        project->setAttribute(AttributeName::EmbossingFont, productFont(*product, QStringLiteral("GR/28")));
        project->setAttribute(AttributeName::EmbossingColor,
                              valueOf(AttributeName::EmbossingColor,
                                      {{AttributeValue::kIdKey, QStringLiteral("gold")},
                                       {AttributeValue::kColorKey, QStringLiteral("a08020")}}));
        project->setAttribute(AttributeName::EmbossingBox, box);
        // The cover is given its size, crop and spine before the project gets it, so the sheet
        // that joins the project already has its layer and its spine text.
        cover->init(kCoverSize, kCoverCrop, 6.0);
        project->appendSheets({cover});
        project->unlockUndoStack();
        project->setupCustomObservations();
    }

    // Puts an embossed text on the cover's current layer without leaving an undo step, and returns
    // it for the test to work on. The font is set explicitly, so it does not depend on the
    // project's choice. An empty text leaves the item's html untouched.
    EmbossingTextItem* add(const QRectF& rect, const QString& text = QString(), const QString& fontId = QStringLiteral("GR/28"))
    {
        auto* item = new EmbossingTextItem();
        item->init(rect.topLeft(), rect.size());
        item->setEmbossingFontNoUndo(productFont(*product, fontId));
        project->lockUndoStack();
        if (!text.isEmpty())
            item->setHtmlString(Qt::convertFromPlainText(text));
        cover->currentLayer()->appendItem(item);
        project->unlockUndoStack();
        return item;
    }
};

// An embossed text under the rules of the other application type.
class OtherApplicationEmbossing : public EmbossingTextItem
{
public:
    // Swaps only the set of allowed characters. The length limit and the rest still come from
    // EmbossingTextItem, so the rows for type 1 differ from those for type 0 by pattern alone.
    QString validationRegularExpressionPattern() const override
    {
        return EmbossingTextItem::validationPatternForApplicationType(1);
    }
};

QDomElement elementOf(const QString& xml)
{
    QDomDocument document;
    document.setContent(xml);
    return document.documentElement();
}

} // namespace

// Validated input, embossed texts and their material cover.
class TestEmbossing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QTest runs the private slots as test functions. A slot ending in _data is not a test of its
    // own: it fills the table for the slot of the same name, which then runs once per row, so the
    // two names must be kept in step.
    void typedText_data();
    void typedText();
    void viewRefusesInput();
    void smallestFont_data();
    void smallestFont();
    void readElement_data();
    void readElement();
    void savedElement();
    void fontAfterLoading_data();
    void fontAfterLoading();
    void characterFormat();
    void staticBox();
    void movedOntoSpine();
    void overlap_data();
    void overlap();
    void outstanding_data();
    void outstanding();
    void newMaterialCover();
    void inkByContext_data();
    void inkByContext();
    void editedBoxRefusesInput();
    void readMaterialCover();
    void spineTextOnMaterialCover();
    void embossingAreas();
    void materialCoverRefuses();
};

// Columns are matched by name and type with the QFETCH lines in typedText(). An empty maxChars
// means that the box carries no maximum at all, which is not the same as a box with an unreadable
// one.
void TestEmbossing::typedText_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("maxChars");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("added");
    QTest::addColumn<bool>("accepted");

    const QString forty(40, QLatin1Char('A'));
    // The limit applies to the sum of both texts: 40 + 1 = 41 is refused, while 37 + 3 = 40 in the
    // next row just fits. Reaching the limit is allowed, passing it is not.
    QTest::newRow("limit 40: one more") << "embossing" << "" << forty << "B" << false;
    QTest::newRow("limit 40: 37 + 3") << "embossing" << "" << forty.left(37) << "BCD" << true;
    QTest::newRow("limit counts spaces") << "embossing" << "" << forty.left(39) << "  " << false;
    QTest::newRow("41 pasted at once") << "embossing" << "" << "" << QString(41, QLatin1Char('A')) << false;
    // 4 + 2 = 6 exceeds the box's own maximum of 5, although it is far below 40, so a readable
    // maximum in the box replaces the usual one.
    QTest::newRow("box limit 5") << "embossing" << "5" << "ABCD" << "EF" << false;
    // A maximum that cannot be read as a number must not block typing: 39 + 1 = 40 still passes,
    // as it would with no maximum given.
    QTest::newRow("box limit not a number") << "embossing" << "x" << forty.left(39) << "B" << true;
    // Adding nothing to a full text has to stay possible, since 40 + 0 does not pass the limit.
    QTest::newRow("empty addition") << "embossing" << "" << forty << "" << true;
    QTest::newRow("type 0: space") << "embossing" << "" << "" << " " << true;
    QTest::newRow("type 0: tab") << "embossing" << "" << "" << "\t" << false;
    QTest::newRow("type 0: line feed") << "embossing" << "" << "" << "\n" << false;
    QTest::newRow("type 0: carriage return") << "embossing" << "" << "" << "\r" << false;
    QTest::newRow("type 0: sharp s") << "embossing" << "" << "" << QStringLiteral("ß") << false;
    QTest::newRow("type 0: n tilde") << "embossing" << "" << "" << QStringLiteral("ñ") << false;
    QTest::newRow("type 0: e acute") << "embossing" << "" << "" << QStringLiteral("é") << true;
    QTest::newRow("type 0: signs") << "embossing" << "" << "" << QStringLiteral("«Ü-ô», 5% & ∞ (x@y)=\"z\"/'") << true;
    QTest::newRow("type 0: bracket") << "embossing" << "" << "" << "]" << false;
    QTest::newRow("type 0: backslash") << "embossing" << "" << "" << "\\" << false;
    // One character outside the set refuses the whole addition. The letters of the name are fine
    // for type 0, the exclamation mark is not; type 1 accepts that mark but refuses small letters.
    QTest::newRow("type 0: one bad among good") << "embossing" << "" << "" << "Anna!" << false;
    QTest::newRow("type 1: tab") << "other application" << "" << "" << "\t" << true;
    QTest::newRow("type 1: small letter") << "other application" << "" << "" << "a" << false;
    // Differs from the next row only by the closing quotation mark after the X, so that one
    // character is what gets this text refused. The opening mark passes in both rows.
    QTest::newRow("type 1: capitals and signs") << "other application" << "" << "" << QStringLiteral("ANNA! §3 „X“?") << false;
    QTest::newRow("type 1: capitals and allowed signs") << "other application" << "" << "" << QStringLiteral("ANNA! §3 „X?") << true;
    QTest::newRow("type 1: line feed") << "other application" << "" << "" << "\n" << false;
    QTest::newRow("spine: tab") << "spine" << "" << "" << "\t" << false;
    QTest::newRow("spine: line feed") << "spine" << "" << "" << "\n" << false;
    QTest::newRow("spine: sharp s") << "spine" << "" << "" << QStringLiteral("ß") << true;
    // 500 + 500 characters pass, so the embossing limit must not leak into the printed spine text,
    // although both kinds share the same input checking.
    QTest::newRow("spine: no limit") << "spine" << "" << QString(500, QLatin1Char('x')) << QString(500, QLatin1Char('y')) << true;
    // The base class lets a tab through and refuses line breaks. Spine texts and embossed texts of
    // type 0 refuse the tab by their own rules.
    QTest::newRow("validated: tab") << "validated" << "" << "" << "\t" << true;
    QTest::newRow("validated: line break") << "validated" << "" << "ab" << "c\r\nd" << false;
}

void TestEmbossing::typedText()
{
    QFETCH(QString, kind);
    QFETCH(QString, maxChars);
    QFETCH(QString, current);
    QFETCH(QString, added);
    QFETCH(bool, accepted);

    AttributeValue box(AttributeName::EmbossingBox);
    box.insert(AttributeValue::kIdKey, QStringLiteral("box"));
    if (!maxChars.isEmpty())
        box.insert(AttributeValue::kMaxCharsKey, maxChars);
    Book book(box);
    // Held by the common base class, so one call of checkTextAllowedToAdd() covers the four kinds
    // and reaches the rule of the class actually made.
    InputValidatingTextItem* item = nullptr;
    if (kind == QLatin1String("embossing"))
        item = new EmbossingTextItem();
    else if (kind == QLatin1String("other application"))
        item = new OtherApplicationEmbossing();
    else if (kind == QLatin1String("spine"))
        item = new SpineTextItem();
    else
        item = new InputValidatingTextItem();
    item->init(QPointF(250.0, 50.0), QSizeF(100.0, 20.0));
    book.project->lockUndoStack();
    // The item must be on a sheet of the project before it is asked, because the maximum is read
    // from the project's box. An item without a project reports a maximum of -1, which means no
    // limit.
    book.cover->currentLayer()->appendItem(item);
    book.project->unlockUndoStack();
    QCOMPARE(item->checkTextAllowedToAdd(current, added), accepted);
}

// Follows input through the views: keys sent to the editor inside the box, and mime data offered
// to the box. Both must reach the same check of the item, and a refusal must be announced through
// invalidInput.
void TestEmbossing::viewRefusesInput()
{
    Book book;
    SpineTextItem* spine = book.cover->spineTextItem();
    QVERIFY(spine);
    // Hidden views take no keys; the printed spine text of a material cover is hidden.
    book.project->lockUndoStack();
    spine->setIsVisible(true);
    book.project->unlockUndoStack();
    // Declared after the book so that it is destroyed first. The scene owns the views added to it,
    // and these go while the items they show still exist.
    GraphicsScene scene(PaintContextEditor);
    scene.addItem(book.cover->graphicsItem(&scene));
    auto* spineView = dynamic_cast<SpineTextItemGraphics*>(spine->graphicsItem(&scene));
    QVERIFY(spineView);
    QCOMPARE(spineView->document()->defaultTextOption().wrapMode(), QTextOption::NoWrap);

    QSignalSpy refused(spineView, &InputValidatingTextItemGraphics::invalidInput);
    auto press = [&](QGraphicsItem* view, int key, const QString& text) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
        // A new key event starts out accepted. Clearing that first makes the returned value tell
        // whether somebody on the way really took the key.
        event.ignore();
        // Sending through the scene lets event filters between the items see the key first. A
        // direct call to the editor's own handler would go past them and past the check being
        // tested.
        scene.sendEvent(view, &event);
        return event.isAccepted();
    };
    // A refused key is swallowed before the editor; others go on to it.
    QGraphicsItem* editor = spineView->contentGraphics();
    // Accepted here means swallowed: the tab was refused and the event stopped. The letter and the
    // backspace come back unaccepted because they pass the check and the box is not being edited.
    // The backspace carries no text, so there is nothing to judge.
    QVERIFY(press(editor, Qt::Key_Tab, QStringLiteral("\t")));
    QCOMPARE(refused.size(), 1);
    QVERIFY(!press(editor, Qt::Key_A, QStringLiteral("a")));
    QVERIFY(!press(editor, Qt::Key_Backspace, QString()));
    QCOMPARE(refused.size(), 1);

    QMimeData tab;
    tab.setText(QStringLiteral("Vol.\t1"));
    // Pasting is judged as a whole, so the tab in the middle refuses the entire text, and the
    // refusal is announced just like that of a key.
    QVERIFY(!spineView->canInsertFromMimeData(&tab));
    QCOMPARE(refused.size(), 2);

    EmbossingTextItem* front = book.add(QRectF(250.0, 50.0, 120.0, 20.0), QStringLiteral("AB"));
    auto* frontView = dynamic_cast<EmbossingTextItemGraphics*>(front->graphicsItem(&scene));
    QVERIFY(frontView);
    QMimeData tooLong;
    // The text already holds "AB", so 2 + 39 = 41 is one too many, while the 38 characters offered
    // below give 2 + 38 = 40 and fit.
    tooLong.setText(QString(39, QLatin1Char('C')));
    QVERIFY(!frontView->canInsertFromMimeData(&tooLong));
    QMimeData fits;
    fits.setText(QString(38, QLatin1Char('C')));
    QVERIFY(frontView->canInsertFromMimeData(&fits));
}

void TestEmbossing::smallestFont_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("smallest");

    // The display size is what counts. GR/16 and GR/16b are both shown as 16 and the first one
    // offered wins. HE/12 is smaller still but belongs to another family, so it is passed over.
    QTest::newRow("the large size finds the first small one") << "GR/28" << true << "GR/16";
    QTest::newRow("the small size finds none") << "GR/16" << false << "GR/16";
    QTest::newRow("another family is never taken") << "HE/12" << false << "HE/12";
}

void TestEmbossing::smallestFont()
{
    QFETCH(QString, current);
    QFETCH(bool, found);
    QFETCH(QString, smallest);

    Book book;
    EmbossingTextItem* item = book.add(QRectF(250.0, 50.0, 100.0, 20.0), QString(), current);
    AttributeValue out;
    // The result tells whether a smaller font than the current one was found. When there is none,
    // the out value still receives the current font, so callers cannot judge success by a filled
    // value.
    QCOMPARE(item->hasSmallestCurrentFont(&out), found);
    QCOMPARE(out.text(AttributeValue::kIdKey), smallest);

    // Without a product nothing is found and the out value stays.
    EmbossingTextItem loose;
    loose.init(QPointF(), QSizeF(10.0, 10.0));
    AttributeValue untouched(AttributeName::EmbossingFont);
    untouched.insert(AttributeValue::kIdKey, QStringLiteral("kept"));
    QVERIFY(!loose.hasSmallestCurrentFont(&untouched));
    QCOMPARE(untouched.text(AttributeValue::kIdKey), QStringLiteral("kept"));
}

void TestEmbossing::readElement_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<QString>("fontId");
    QTest::addColumn<bool>("isStatic");
    QTest::addColumn<bool>("onSpine");
    QTest::addColumn<bool>("locked");

    // With no font stored the id is GR/28. The last row differs: an attribute that is present but
    // empty is kept as an empty id and does not turn into that default.
    QTest::newRow("nothing stored") << "" << "GR/28" << false << false << false;
    QTest::newRow("on the spine") << "isOnSpine=\"1\" embossingFont=\"GR/16\"" << "GR/16" << false << true << true;
    QTest::newRow("static") << "isStatic=\"True\"" << "GR/28" << true << false << true;
    // Case does not matter in the flags. The stored geometryLock="1" has no effect here: the lock
    // follows from being static or on the spine, and this text is neither.
    QTest::newRow("flags written as false") << "isStatic=\"FALSE\" isOnSpine=\"0\" geometryLock=\"1\"" << "GR/28"
                                            << false << false << false;
    QTest::newRow("empty font id") << "embossingFont=\"\"" << "" << false << false << false;
}

void TestEmbossing::readElement()
{
    QFETCH(QString, attributes);
    QFETCH(QString, fontId);
    QFETCH(bool, isStatic);
    QFETCH(bool, onSpine);
    QFETCH(bool, locked);

    // Goes through the factory by element name, as loading a document would, so the test also
    // fails if the class is no longer registered under this name. The caller owns the object
    // returned.
    std::unique_ptr<Storable> made(Storable::construct(QStringLiteral("EmbossingTextItem")));
    auto* item = dynamic_cast<EmbossingTextItem*>(made.get());
    QVERIFY(item);
    item->initFromNode(elementOf(QStringLiteral("<EmbossingTextItem pos=\"1;2\" size=\"30;10\" typeNumber=\"-1\" %1>"
                                                "<htmlString>x</htmlString></EmbossingTextItem>")
                                     .arg(attributes)),
                       Storable::SaveModeDocument);
    QCOMPARE(item->embossingFontId(), fontId);
    // Reading keeps just the id. The font itself stays empty because an item outside a project has
    // no product to look it up in; fontAfterLoading() covers that second step.
    QVERIFY(item->embossingFont().isEmpty());
    QCOMPARE(item->isStatic(), isStatic);
    QCOMPARE(item->isOnSpine(), onSpine);
    QCOMPARE(item->geometryLock(), locked);
    QCOMPARE(item->canStartGeometryChange(), !locked);
    QCOMPARE(item->isResizeAble(), !locked);
}

void TestEmbossing::savedElement()
{
    Book book;
    EmbossingTextItem* item = book.add(QRectF(250.0, 50.0, 100.0, 20.0), QStringLiteral("Anna"), QStringLiteral("GR/16"));
    book.project->lockUndoStack();
    // The text already has the small font GR/16, so moving it onto the spine does not change the
    // id that is expected in the saved element.
    item->updateIsOnSpine(true);
    book.project->unlockUndoStack();

    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("EmbossingTextItem"));
    item->saveToNode(element, Storable::SaveModeDocument);
    QCOMPARE(element.attribute(QStringLiteral("embossingFont")), QStringLiteral("GR/16"));
    QCOMPARE(element.attribute(QStringLiteral("isOnSpine")), QStringLiteral("1"));
    QCOMPARE(element.attribute(QStringLiteral("isStatic")), QStringLiteral("0"));

    EmbossingTextItem read;
    read.initFromNode(element, Storable::SaveModeDocument);
    QCOMPARE(read.embossingFontId(), QStringLiteral("GR/16"));
    QVERIFY(read.isOnSpine());
    // The lock comes back with the spine flag, so a text loaded from the spine cannot be dragged
    // away.
    QVERIFY(read.geometryLock());
    QCOMPARE(read.plainText(), QStringLiteral("Anna"));
}

void TestEmbossing::fontAfterLoading_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<QString>("font");
    QTest::addColumn<bool>("attributesChanged");

    // The last column tells whether the project reports a changed attribute. That happens just
    // when the stored id is not among the product's fonts and the project's GR/28 takes its place.
    // Ids are compared with case, so gr/16 counts as not offered.
    QTest::newRow("offered font") << "embossingFont=\"GR/16\"" << "GR/16" << false;
    QTest::newRow("no font stored looks up GR/28") << "" << "GR/28" << false;
    QTest::newRow("font no longer offered") << "embossingFont=\"XX/1\"" << "GR/28" << true;
    QTest::newRow("id differing in case") << "embossingFont=\"gr/16\"" << "GR/28" << true;
}

void TestEmbossing::fontAfterLoading()
{
    QFETCH(QString, attributes);
    QFETCH(QString, font);
    QFETCH(bool, attributesChanged);

    Book book;
    // The project's own choice differs from every stored id, so a fall-back shows.
    book.project->lockUndoStack();
    book.project->setAttribute(AttributeName::EmbossingFont, productFont(*book.product, QStringLiteral("GR/28")));
    book.project->unlockUndoStack();
    auto* item = new EmbossingTextItem();
    // The item is read before it joins the project, so at first it knows only an id. The lookup is
    // expected from setupCustomObservations() further down.
    item->initFromNode(elementOf(QStringLiteral("<EmbossingTextItem pos=\"250;50\" size=\"100;20\" %1/>").arg(attributes)),
                       Storable::SaveModeDocument);
    book.project->lockUndoStack();
    book.cover->currentLayer()->appendItem(item);
    book.project->unlockUndoStack();

    bool styleAnnounced = false;
    // Connected before the set-up call, since the notification is sent during it. The flag
    // collects over all notifications, because others may arrive before or after the one for this
    // item's style.
    QObject::connect(book.project.get(), &RootPropertyObserver::propertyDidChange, item,
                     [&](PropertyObserver* observer, PropertyKeyType key, QVariant, QVariant) {
                         styleAnnounced |= observer == item && key == PropertyKeys::itemStyle;
                     });
    item->setupCustomObservations();
    QCOMPARE(item->embossingFont().text(AttributeValue::kIdKey), font);
    QCOMPARE(item->embossingFont().text(AttributeValue::kFontFamilyKey), QStringLiteral("Garamond"));
    QCOMPARE(book.project->attributeChanged(), attributesChanged);
    QCOMPARE(book.project->changedAttributes().contains(AttributeName::EmbossingFont), attributesChanged);
    // Views hear a style change so that they redraw in the font.
    QVERIFY(styleAnnounced);
    // Replacing a font on loading must not become a step the user can undo.
    QCOMPARE(book.project->undoStack()->count(), 0);
}

void TestEmbossing::characterFormat()
{
    Book book;
    EmbossingTextItem* item = book.add(QRectF(250.0, 50.0, 100.0, 20.0), QString(), QStringLiteral("GR/16"));
    const QTextCharFormat format = item->defaultTextCharFormat();
    QCOMPARE(format.fontFamilies().toStringList(), QStringList{QStringLiteral("Garamond")});
    QCOMPARE(format.fontPointSize(), 16.0);
    // The project stores the colour as six hex digits without a leading sign, so a08020 becomes
    // red 0xa0, green 0x80 and blue 0x20. The item takes it from the project, not from its font.
    QCOMPARE(format.foreground().color(), QColor(0xa0, 0x80, 0x20));

    // An item made while a project is active takes that project's font.
    DocumentManager::instance()->setActiveProject(book.project.get());
    EmbossingTextItem made;
    made.init(QPointF(), QSizeF(50.0, 10.0));
    QCOMPARE(made.embossingFont().text(AttributeValue::kIdKey), QStringLiteral("GR/28"));
    QCOMPARE(made.embossingFontId(), QStringLiteral("GR/28"));
    // DocumentManager is shared by the whole process. Without this reset the items made below, and
    // those of later tests, would take the font of this book, which is gone once the test returns.
    DocumentManager::instance()->setActiveProject(nullptr);

    // Made while none is: no font, the plain format, and no limit without a project.
    EmbossingTextItem orphan;
    orphan.init(QPointF(), QSizeF(50.0, 10.0));
    QVERIFY(orphan.embossingFont().isEmpty());
    QCOMPARE(orphan.defaultTextCharFormat(), QTextCharFormat());
    QCOMPARE(orphan.maxTextLength(), -1);
}

// A box with a size makes the product decide where the text stands: applying the sheet replaces
// the item's own rectangle, aligns it to the right and bottom and locks it.
void TestEmbossing::staticBox()
{
    AttributeValue box = valueOf(AttributeName::EmbossingBox, {{AttributeValue::kIdKey, QStringLiteral("b")},
                                                              {AttributeValue::kSizeKey, QStringLiteral("100;20")},
                                                              {AttributeValue::kMarginTopKey, QStringLiteral("8")},
                                                              {AttributeValue::kMarginBottomKey, QStringLiteral("5")}});
    Book book(box);
    auto* sheet = new Sheet();
    sheet->init(Sheet::Poster, QSizeF(300.0, 300.0), QRectF(0.0, 0.0, 300.0, 300.0));
    book.project->lockUndoStack();
    book.project->appendSheets({sheet});
    book.project->unlockUndoStack();
    EmbossingTextItem* item = book.add(QRectF(10.0, 10.0, 40.0, 40.0));
    item->applySheetChanges(sheet);
    QVERIFY(item->isStatic());
    // Worked from the 300 by 300 sheet passed in, not from the cover: x = 300 - 100 - 8 = 192 and
    // y = 300 - 20 - 5 = 275. The value under the top margin key is thus the distance to the right
    // edge.
    QCOMPARE(QRectF(item->pos(), item->size()), QRectF(192.0, 275.0, 100.0, 20.0));
    QCOMPARE(item->textItemStyle()->alignment(), Qt::Alignment(Qt::AlignRight));
    QCOMPARE(item->textItemStyle()->vAlignment(), Qt::Alignment(Qt::AlignBottom));
    QVERIFY(!item->canStartGeometryChange());
    QVERIFY(!item->isResizeAble());

    // A box without size, as the embedded catalogue has them, fixes nothing.
    Book plain;
    EmbossingTextItem* free = plain.add(QRectF(10.0, 10.0, 40.0, 40.0));
    free->applySheetChanges(plain.cover);
    QVERIFY(!free->isStatic());
    QCOMPARE(QRectF(free->pos(), free->size()), QRectF(10.0, 10.0, 40.0, 40.0));
}

// On the spine an embossed text takes over the geometry of the cover's spine text, the vertical
// centring and the smallest font of its family, here GR/16 in place of GR/28. It is then locked
// until it leaves the spine.
void TestEmbossing::movedOntoSpine()
{
    Book book;
    EmbossingTextItem* item = book.add(QRectF(250.0, 50.0, 100.0, 20.0), QStringLiteral("Anna"));
    QVERIFY(item->canStartGeometryChange());
    const SpineTextItem* spine = book.cover->spineTextItem();
    item->updateIsOnSpine(true);
    QVERIFY(item->isOnSpine());
    QCOMPARE(item->pos(), spine->pos());
    QCOMPARE(item->size(), spine->size());
    QCOMPARE(item->rotation(), spine->rotation());
    QCOMPARE(item->textItemStyle()->vAlignment(), Qt::Alignment(Qt::AlignVCenter));
    QCOMPARE(item->embossingFont().text(AttributeValue::kIdKey), QStringLiteral("GR/16"));
    QVERIFY(item->geometryLock());
    QVERIFY(!item->canStartGeometryChange());

    QString text;
    // Compares pointers: the cover must hand out the style of this very item, not an equal one,
    // and fill in its text on the way.
    QCOMPARE(book.cover->spineText(&text), item->textItemStyle());
    QCOMPARE(text, QStringLiteral("Anna"));

    // The spine grows: the embossed spine text follows it.
    book.project->lockUndoStack();
    // The order matters: the new width goes in first, sizeWithSpine() then works out the cover's
    // size from it, and the spine texts are adjusted last, when both are known.
    book.cover->setSpineWidth(20.0);
    book.cover->setSize(book.cover->sizeWithSpine());
    book.cover->adjustSpineTextItemGeometry();
    book.project->unlockUndoStack();
    QCOMPARE(item->size(), spine->size());
    QCOMPARE(item->pos(), spine->pos());

    item->updateIsOnSpine(false);
    QVERIFY(!item->isOnSpine());
    QVERIFY(!item->geometryLock());
    QVERIFY(item->canStartGeometryChange());
}

// The overlap is that of the drawn texts, not of their boxes, so it needs views. In the last row
// both boxes are equal, yet the expected result is false because the scene is not the editor's.
void TestEmbossing::overlap_data()
{
    QTest::addColumn<QRectF>("first");
    QTest::addColumn<QRectF>("second");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("overlaps");

    QTest::newRow("texts on each other") << QRectF(250.0, 50.0, 100.0, 20.0) << QRectF(255.0, 52.0, 100.0, 20.0) << true
                                         << true;
    // Boxes that overlap while their left-aligned texts stay apart.
    QTest::newRow("boxes overlap, texts apart") << QRectF(220.0, 50.0, 100.0, 20.0) << QRectF(300.0, 50.0, 100.0, 20.0)
                                                << true << false;
    QTest::newRow("far apart") << QRectF(220.0, 20.0, 100.0, 20.0) << QRectF(220.0, 150.0, 100.0, 20.0) << true << false;
    QTest::newRow("not shown in the editor") << QRectF(250.0, 50.0, 100.0, 20.0) << QRectF(250.0, 50.0, 100.0, 20.0)
                                             << false << false;
}

void TestEmbossing::overlap()
{
    QFETCH(QRectF, first);
    QFETCH(QRectF, second);
    QFETCH(bool, shown);
    QFETCH(bool, overlaps);

    Book book;
    EmbossingTextItem* a = book.add(first, QStringLiteral("WW"));
    EmbossingTextItem* b = book.add(second, QStringLiteral("WW"));
    GraphicsScene editor(PaintContextEditor);
    GraphicsScene thumbnail(PaintContextThumbnail);
    GraphicsScene* scene = shown ? &editor : &thumbnail;
    scene->addItem(book.cover->graphicsItem(scene));
    // Views must exist before texts are compared. The thumbnail scene delivers them too, so its
    // negative result comes from the kind of scene and not from a missing view.
    QVERIFY(a->graphicsItem(scene) && b->graphicsItem(scene));
    QCOMPARE(a->checkIfOverlapsOther(b), overlaps);
    QCOMPARE(b->checkIfOverlapsOther(a), overlaps);
    QVERIFY(!a->checkIfOverlapsOther(nullptr));
    QVERIFY(!a->checkIfOverlapsOther(a));

    // Moved onto the other after being shown, the text is compared where it now stands.
    b->setPos(a->pos() + QPointF(1.0, 1.0));
    // After the move the texts lie one unit apart whatever the row started with, so in the editor
    // they must overlap even where the first check said no. A position remembered from the first
    // check would fail here.
    QCOMPARE(a->checkIfOverlapsOther(b), shown);
}

void TestEmbossing::outstanding_data()
{
    QTest::addColumn<QRectF>("box");
    QTest::addColumn<bool>("onSpine");
    QTest::addColumn<bool>("outstanding");

    // The allowed areas run from x = 16 to 185 and from 221 to 390. A box from 250 to 350 lies
    // inside the second; one starting at 5 sticks out of the first. A text on the spine is exempt
    // from these areas.
    QTest::newRow("inside the front area") << QRectF(250.0, 60.0, 100.0, 20.0) << false << false;
    QTest::newRow("over the cover's edge") << QRectF(5.0, 60.0, 100.0, 20.0) << false << true;
    QTest::newRow("on the spine") << QRectF(250.0, 60.0, 100.0, 20.0) << true << false;
}

void TestEmbossing::outstanding()
{
    QFETCH(QRectF, box);
    QFETCH(bool, onSpine);
    QFETCH(bool, outstanding);

    Book book;
    EmbossingTextItem* item = book.add(box, QStringLiteral("Anna"));
    if (onSpine)
        item->updateIsOnSpine(true);
    GraphicsScene scene(PaintContextEditor);
    scene.addItem(book.cover->graphicsItem(&scene));
    auto* view = dynamic_cast<EmbossingTextItemGraphics*>(item->graphicsItem(&scene));
    QVERIFY(view);
    view->checkItemIsOutstanding();
    QCOMPARE(item->isOutstanding(), outstanding);

    // Painting in the editor checks again.
    item->setIsOutstanding(!outstanding);
    QImage image(200, 100, QImage::Format_ARGB32);
    QPainter painter(&image);
    scene.render(&painter);
    painter.end();
    QCOMPARE(item->isOutstanding(), outstanding);
}

// A fresh material cover has one background over the full page, and its printed spine text exists
// but is hidden and empty. That item still matters, because embossed spine texts copy its
// geometry.
void TestEmbossing::newMaterialCover()
{
    MaterialCoverSheet cover;
    cover.init(kCoverSize, kCoverCrop, 6.0);
    QCOMPARE(cover.mode(), int(Sheet::SingleBackgroundMode));
    QVERIFY(cover.spineTextItem());
    QVERIFY(!cover.spineTextItem()->isVisible());
    QVERIFY(!cover.spineTextItem()->hasContent());
    QVERIFY(!cover.spineBackgroundItem()->isVisible());
    QVERIFY(cover.backgroundItem(DataTypes::FullPage)->isVisible());
    QVERIFY(!cover.backgroundItem(DataTypes::LeftPage)->isVisible());
    QVERIFY(!cover.backgroundItem(DataTypes::RightPage)->isVisible());
    // The printed spine text does not count as the material cover's spine text.
    QString text = QStringLiteral("untouched");
    QVERIFY(!cover.spineText(&text));
    QCOMPARE(text, QStringLiteral("untouched"));

    GraphicsScene scene(PaintContextThumbnail);
    SheetGraphics* view = cover.sheetGraphics(&scene);
    // The scene owns the views it shows.
    scene.addItem(view);
    QVERIFY(dynamic_cast<MaterialCoverSheetGraphics*>(view));
}

// Prepares a cover that breaks the rules, with visible printed spine text and several backgrounds
// asked for, then saves and reads it. The result must be back in the single-background state with
// the spine text hidden and empty, while the spine width of 6 survives.
void TestEmbossing::readMaterialCover()
{
    Book book;
    SpineTextItem* spine = book.cover->spineTextItem();
    book.project->lockUndoStack();
    spine->setIsVisible(true);
    spine->setHtmlString(Qt::convertFromPlainText(QStringLiteral("printed")));
    book.cover->setMode(Sheet::MultipleBackgroundMode);
    book.project->unlockUndoStack();
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("MaterialCoverSheet"));
    book.cover->saveToNode(element, Storable::SaveModeDocument);
    QCOMPARE(element.attribute(QStringLiteral("mode")), QStringLiteral("0"));

    std::unique_ptr<Storable> made(Storable::construct(element.tagName()));
    auto* read = dynamic_cast<MaterialCoverSheet*>(made.get());
    QVERIFY(read);
    read->initFromNode(element, Storable::SaveModeDocument);
    QCOMPARE(read->mode(), int(Sheet::SingleBackgroundMode));
    QVERIFY(read->spineTextItem());
    QVERIFY(!read->spineTextItem()->isVisible());
    QVERIFY(!read->spineTextItem()->hasContent());
    QCOMPARE(read->spineWidth(), 6.0);
}

void TestEmbossing::spineTextOnMaterialCover()
{
    Book book;
    DefaultTextItemStyle style;
    style.init();
    style.setAlignment(Qt::AlignHCenter);
    style.setVAlignment(Qt::AlignTop);
    // With no embossed text on the spine yet, this call creates one on the current layer. Content
    // and horizontal alignment come from the caller; geometry and font size come from the spine.
    book.cover->setSpineText(QStringLiteral("A"), &style);
    QList<EmbossingTextItem*> embossed = book.cover->itemsOfType<EmbossingTextItem>();
    QCOMPARE(embossed.size(), 1);
    EmbossingTextItem* item = embossed.first();
    QVERIFY(item->isOnSpine());
    QCOMPARE(item->layer(), book.cover->currentLayer());
    QCOMPARE(item->plainText(), QStringLiteral("A"));
    QCOMPARE(item->textItemStyle()->alignment(), Qt::Alignment(Qt::AlignHCenter));
    // The vertical alignment stays the spine's.
    QCOMPARE(item->textItemStyle()->vAlignment(), Qt::Alignment(Qt::AlignVCenter));
    QCOMPARE(item->embossingFont().text(AttributeValue::kIdKey), QStringLiteral("GR/16"));
    QCOMPARE(item->size(), book.cover->spineTextItem()->size());
    QString text;
    QVERIFY(book.cover->spineText(&text));
    QCOMPARE(text, QStringLiteral("A"));

    // Once there is an embossed spine text, a further call neither adds a second one nor
    // overwrites what it says.
    book.cover->setSpineText(QStringLiteral("B"), nullptr);
    QCOMPARE(book.cover->itemsOfType<EmbossingTextItem>().size(), 1);
    QCOMPARE(item->plainText(), QStringLiteral("A"));

    // Without a current layer nothing is added.
    MaterialCoverSheet empty;
    empty.setSpineText(QStringLiteral("A"), nullptr);
    QVERIFY(empty.itemsOfType<EmbossingTextItem>().isEmpty());
}

void TestEmbossing::embossingAreas()
{
    MaterialCoverSheet cover;
    cover.init(kCoverSize, kCoverCrop, 6.0);
    QCOMPARE(cover.size(), QSizeF(406.0, 200.0));
    QList<QRectF> areas = cover.allowedEmbossingRects();
    std::sort(areas.begin(), areas.end(), [](const QRectF& a, const QRectF& b) { return a.x() < b.x(); });
    // The areas mirror each other about the middle at 203: they end at 185 and begin at 221, 18
    // away on either side, and keep 16 from the outer edges. Vertically they run from 16 to 184.
    // They are sorted by x first, so the order in which the cover lists them does not matter.
    QCOMPARE(areas, QList<QRectF>({QRectF(16.0, 16.0, 169.0, 168.0), QRectF(221.0, 16.0, 169.0, 168.0)}));
}

void TestEmbossing::materialCoverRefuses()
{
    MaterialCoverSheet cover;
    cover.init(kCoverSize, kCoverCrop, 6.0);
    QVERIFY(!cover.canAddStickers());
    QVERIFY(!cover.needsToDrawBarcode());
    for (int type = 0; type < 10; ++type)
        QVERIFY(!cover.canChangeThemePack(type));
}

void TestEmbossing::inkByContext_data()
{
    QTest::addColumn<int>("context");
    QTest::addColumn<QColor>("ink");
    QTest::addColumn<QColor>("absent");

    // In the print file the embossing appears in black whatever its colour, while the editor shows
    // the project's colour. Each row also names the colour of the other, which must hardly occur.
    QTest::newRow("print file: black") << int(PaintContextPrintPdf) << QColor(Qt::black) << QColor(0xa0, 0x80, 0x20);
    QTest::newRow("editor: its own colour") << int(PaintContextEditor) << QColor(0xa0, 0x80, 0x20) << QColor(Qt::black);
}

void TestEmbossing::inkByContext()
{
    QFETCH(int, context);
    QFETCH(QColor, ink);
    QFETCH(QColor, absent);

    Book book;
    EmbossingTextItem* item = book.add(QRectF(250.0, 50.0, 120.0, 30.0), QStringLiteral("MMWW"));
    GraphicsScene scene{PaintContextType(context)};
    QGraphicsItem* view = item->graphicsItem(&scene);
    QVERIFY(view);
    scene.addItem(view);
    QImage image(480, 120, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Draws just the item's rectangle, 120 by 30, onto 480 by 120 pixels. The factor is 4 both
    // ways, so the text fills the image and gives enough pixels to count.
    scene.render(&painter, QRectF(image.rect()), QRectF(item->pos(), item->size()));
    painter.end();
    // Allows less than 24 of difference per channel. Black and the gold differ by 160 in red, and
    // white is far from both, so a pixel cannot count as two of them.
    auto near = [](const QColor& a, const QColor& b) {
        return qAbs(a.red() - b.red()) < 24 && qAbs(a.green() - b.green()) < 24 && qAbs(a.blue() - b.blue()) < 24;
    };
    int inked = 0;
    int wrong = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            inked += near(pixel, ink) ? 1 : 0;
            wrong += near(pixel, absent) ? 1 : 0;
        }
    }
    QVERIFY2(inked > 100, qPrintable(QString::number(inked)));
    // A few pixels may be off where glyph edges blend, up to a twentieth of the inked ones: with
    // 200 inked, 200 / 20 = 10, so at most 9 may be wrong. The check above guards against an image
    // in which hardly anything was drawn.
    QVERIFY2(wrong < inked / 20, qPrintable(QString::number(wrong)));
}

void TestEmbossing::editedBoxRefusesInput()
{
    Book book;
    SpineTextItem* spine = book.cover->spineTextItem();
    book.project->lockUndoStack();
    spine->setIsVisible(true);
    book.project->unlockUndoStack();
    GraphicsScene scene(PaintContextEditor);
    scene.addItem(book.cover->graphicsItem(&scene));
    auto* view = dynamic_cast<SpineTextItemGraphics*>(spine->graphicsItem(&scene));
    QVERIFY(view);
    QSignalSpy refused(view, &InputValidatingTextItemGraphics::invalidInput);
    // Editing starts at a point just inside the box, given in scene coordinates. From here on
    // letters and the backspace change the document, unlike in viewRefusesInput(), where the box
    // was not edited.
    view->setEditing(true, view->mapToScene(QPointF(1.0, 1.0)));
    QGraphicsItem* editor = view->contentGraphics();
    auto press = [&](int key, const QString& text) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
        scene.sendEvent(editor, &event);
    };
    // While the box is edited its editor takes the keys; the box judges them first.
    press(Qt::Key_Tab, QStringLiteral("\t"));
    QCOMPARE(refused.size(), 1);
    press(Qt::Key_A, QStringLiteral("a"));
    press(Qt::Key_B, QStringLiteral("b"));
    QCOMPARE(refused.size(), 1);
    // The tab is missing from the document, so it was stopped before the editor and not removed
    // afterwards.
    QCOMPARE(view->document()->toPlainText(), QStringLiteral("ab"));
    press(Qt::Key_Backspace, QString());
    QCOMPARE(view->document()->toPlainText(), QStringLiteral("a"));
    view->setEditing(false);
    // The item's own text is read after editing has ended, and must then match what was left in
    // the view's document.
    QCOMPARE(spine->plainText(), QStringLiteral("a"));
}

int main(int argc, char** argv)
{
    // Must exist before the tests run, since fonts, scenes and painting need a running application
    // object. The result of qExec() becomes the exit code, 0 when no test failed.
    QApplication application(argc, argv);
    TestEmbossing test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_embossing.moc"
