/*
 * Checks how model objects are turned into XML, read back, built from a class name and cloned.
 * Three small storables defined here give known content, so that tests can compare whole documents
 * byte for byte, while other tests drive the static save and load helpers directly on a bare
 * element. Most value tests are table-driven: a slot ending in _data fills rows, and the slot of
 * the same name runs once per row. The factory and clone tests work with real model classes and
 * also check ownership and thread. The cart test works on files in the cart folder and removes
 * them at its end.
 */
#include "TestSupport.h"
#include "app/ApplicationDirectories.h"
#include "model/calendar/CalendarHolidaySet.h"
#include "model/styles/DefaultImageItemStyle.h"
#include "model/styles/ItemStyle.h"
#include "model/page/Sheet.h"
#include "model/persistence/Storable.h"
#include "model/persistence/XmlDocumentWriter.h"

#include <QColor>
#include <QDir>
#include <QDomDocument>
#include <QRegularExpression>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUrl>
#include <QTest>
#include <QThread>

#include <cmath>
#include <limits>
#include <memory>

// A storable with attributes in unsorted order and nested children, to show the document form.
class Fixture : public QObject, public Storable
{
    Q_OBJECT

public:
    // Counts calls of initFromNode, so a test can tell that a failed parse never reached the
    // object.
    int initCount = 0;
    QString readText;

    void initFromNode(const QDomElement& element, Storable::SaveMode mode) override
    {
        ++initCount;
        // text() joins the text of all descendants, which is how an entity expanded anywhere in
        // the element would show up here.
        readText = element.text();
    }

    void saveToNode(QDomElement& element, Storable::SaveMode mode) const override
    {
        // "zeta" is set before "alpha", and "b" before "a" in the child, so the expected document
        // can only match if the writer sorts attributes by name.
        element.setAttribute(QStringLiteral("zeta"), QStringLiteral("last"));
        element.setAttribute(QStringLiteral("alpha"), QStringLiteral("a \"quoted\" <value> & more"));
        saveRectFToElement(element, QRectF(10, 20.5, 300, 200), QStringLiteral("rect"));
        saveColorToElement(element, QColor(0x33, 0x66, 0x99), QStringLiteral("color"));
        // The mode is written as a number, which lets the expected text show which mode reached
        // the object: 0 for a document, 1 for a copy.
        element.setAttribute(QStringLiteral("mode"), int(mode));
        QDomElement child = createAndAppendElement(element, QStringLiteral("Child"));
        child.setAttribute(QStringLiteral("b"), 2);
        child.setAttribute(QStringLiteral("a"), 1);
        saveStringListToElement(child, {QStringLiteral("one"), QStringLiteral("two & three")}, QStringLiteral("tags"));
        // An element without attributes or children, to cover the short form <Empty/>.
        createAndAppendElement(element, QStringLiteral("Empty"));
    }
};

// Writes only its save mode.
class Plain : public QObject, public Storable
{
    Q_OBJECT

public:
    // Reads nothing, since the tests only look at what this class writes.
    void initFromNode(const QDomElement& element, Storable::SaveMode mode) override {}
    void saveToNode(QDomElement& element, Storable::SaveMode mode) const override
    {
        element.setAttribute(QStringLiteral("mode"), int(mode));
    }
};

// Carries one user text, as an attribute and as element content.
class Note : public QObject, public Storable
{
    Q_OBJECT

public:
    // Set by the test before saving. The two read fields are filled on loading and kept apart,
    // because XML escapes and normalises attribute values and element content by different rules.
    QString text;
    QString readAttribute;
    QString readContent;

    void initFromNode(const QDomElement& element, Storable::SaveMode mode) override
    {
        readAttribute = element.attribute(QStringLiteral("text"));
        readContent = element.text();
    }
    void saveToNode(QDomElement& element, Storable::SaveMode mode) const override
    {
        element.setAttribute(QStringLiteral("text"), text);
        // The text node is created through the element's own document, which is the only document
        // this method can reach.
        element.appendChild(element.ownerDocument().createTextNode(text));
    }
};

// Qt Test finds these private slots through the meta-object and runs them in the order of
// declaration. A slot whose name ends in _data is not a test itself; it is called before its
// partner to fill the table that QFETCH reads.
class TestStorable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void documentForm();
    void documentFormOfFactoryClasses_data();
    void documentFormOfFactoryClasses();
    void copyDocumentForm();
    void writerMatchesToolkit();
    void textsThatXmlCannotCarry_data();
    void textsThatXmlCannotCarry();
    void valueForms_data();
    void valueForms();
    void rectangleRoundTrip();
    void tolerantReaders_data();
    void tolerantReaders();
    void colorReader_data();
    void colorReader();
    void stringLists();
    void attributeMaps();
    void parseFailureLeavesObjectUntouched();
    void externalEntitiesAreNotResolved();
    void factoryBuildsEveryName_data();
    void factoryBuildsEveryName();
    void factoryRefusesOtherNames_data();
    void factoryRefusesOtherNames();
    void factoryNeverBuildsTheCart();
    void cloneFromWorkerThread();
    void holidaySetKindFromFile_data();
    void holidaySetKindFromFile();
};

void TestStorable::documentForm()
{
    Fixture fixture;
    QByteArray data;
    fixture.saveToData(data, Storable::SaveModeDocument);

    // Attributes come out sorted: alpha, color, mode, rect, zeta. In attribute values the quote,
    // "<" and "&" are escaped but ">" is not. Each level is indented by four blanks, and the
    // document ends with a line break. The colour 33 66 99 is opaque, so it gains the alpha digits
    // "ff" in front.
    const QByteArray expected =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<!DOCTYPE Storable>\n"
        "<Fixture alpha=\"a &quot;quoted&quot; &lt;value> &amp; more\" color=\"ff336699\" mode=\"0\" "
        "rect=\"QRectF(10, 20.5, 300, 200)\" zeta=\"last\">\n"
        "    <Child a=\"1\" b=\"2\">\n"
        "        <tags>\n"
        "            <value>one</value>\n"
        "            <value>two &amp; three</value>\n"
        "        </tags>\n"
        "    </Child>\n"
        "    <Empty/>\n"
        "</Fixture>\n";
    QCOMPARE(data, expected);

    // The same object gives the same bytes every time.
    for (int i = 0; i < 5; ++i) {
        // A new array in each pass keeps the earlier result out of the comparison.
        QByteArray again;
        fixture.saveToData(again, Storable::SaveModeDocument);
        QCOMPARE(again, expected);
    }
}

void TestStorable::documentFormOfFactoryClasses_data()
{
    QTest::addColumn<QString>("name");
    // The element name can differ from the name asked for, so it has a column of its own.
    QTest::addColumn<QString>("element");
    QTest::newRow("sheet") << "CoverSheet" << "CoverSheet";
    QTest::newRow("effect") << "CharcoilEffect" << "CharcoilEffect";
    QTest::newRow("cart item") << "CartItem" << "CartItem";
    // An alias is accepted when building, but saving uses the name of the real class. A document
    // that is read with the old name is therefore written with the new one.
    QTest::newRow("alias is saved by its class") << "PolaroidImageItemStyle" << "DefaultImageItemStyle";
}

void TestStorable::documentFormOfFactoryClasses()
{
    QFETCH(QString, name);
    QFETCH(QString, element);
    // construct hands over ownership, so the result goes straight into a unique_ptr.
    std::unique_ptr<Storable> object(Storable::construct(name));
    QVERIFY(object);
    QByteArray data;
    object->saveToData(data, Storable::SaveModeDocument);
    const QList<QByteArray> lines = data.split('\n');
    QVERIFY(lines.size() >= 3);
    QCOMPARE(lines.at(0), QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>"));
    QCOMPARE(lines.at(1), QByteArray("<!DOCTYPE Storable>"));
    // Only the start of the line is compared, because the attributes that follow differ from class
    // to class. A longer name with the same start would pass here, but the className check at the
    // end would catch it.
    QVERIFY2(lines.at(2).startsWith("<" + element.toUtf8()), lines.at(2).constData());

    // The saved element name builds the same class again.
    QDomDocument document;
    QVERIFY(document.setContent(data));
    QCOMPARE(document.doctype().name(), QStringLiteral("Storable"));
    std::unique_ptr<Storable> again(Storable::construct(document.documentElement().tagName()));
    QVERIFY(again);
    QCOMPARE(again->className(), element);
}

void TestStorable::copyDocumentForm()
{
    // Two objects are put under one root, which shows that appendSaveToNode adds an element and
    // leaves earlier ones in place.
    Plain first;
    Plain second;
    QDomDocument document;
    QDomElement root = Storable::createRootCopyElement(document);
    first.appendSaveToNode(root, Storable::SaveModeCopy);
    second.appendSaveToNode(root, Storable::SaveModeCopy);
    // The copy form has the XML declaration but no DOCTYPE line, unlike a saved document, and
    // mode="1" shows that copy mode reached both objects.
    QCOMPARE(XmlDocumentWriter::toString(document, 4),
             QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                            "<root>\n"
                            "    <Plain mode=\"1\"/>\n"
                            "    <Plain mode=\"1\"/>\n"
                            "</root>\n"));
}

void TestStorable::writerMatchesToolkit()
{
    // With at most one attribute per element the toolkit's own order is fixed, so both writers
    // must give the same text for every kind of node.
    QDomDocument document(QStringLiteral("Storable"));
    // QDom has no node type for the XML declaration, so it is added as a processing instruction
    // named "xml".
    document.appendChild(document.createProcessingInstruction(QStringLiteral("xml"),
                                                              QStringLiteral("version=\"1.0\" encoding=\"utf-8\"")));
    QDomElement root = document.createElement(QStringLiteral("Root"));
    // One value gathers the characters that are delicate in an attribute: tab, line feed, carriage
    // return, both quotes, markup, "]]>" and a non-ASCII letter.
    root.setAttribute(QStringLiteral("text"), QStringLiteral("tab\there\nline\r\"q\" 'a' <b> &c; ]]> ü"));
    document.appendChild(root);
    QDomElement value = document.createElement(QStringLiteral("value"));
    // The same idea for element content, where the rules differ: quotes need no escape there, but
    // "]]>" may not stand as it is.
    value.appendChild(document.createTextNode(QStringLiteral("a < b & \"c\" ]]> d\r\ne")));
    root.appendChild(value);
    root.appendChild(document.createComment(QStringLiteral(" a comment -")));
    // Text next to an element: line breaks or blanks added for indentation here would become part
    // of the content, so the writer has to treat such children like the toolkit does.
    QDomElement mixed = document.createElement(QStringLiteral("mixed"));
    mixed.appendChild(document.createTextNode(QStringLiteral("before ")));
    QDomElement inner = document.createElement(QStringLiteral("inner"));
    inner.setAttribute(QStringLiteral("x"), 1);
    mixed.appendChild(inner);
    mixed.appendChild(document.createTextNode(QStringLiteral(" after")));
    root.appendChild(mixed);
    QDomElement data = document.createElement(QStringLiteral("data"));
    // The single "]" must be left alone; only the full sequence "]]>" ends a CDATA section.
    data.appendChild(document.createCDATASection(QStringLiteral("raw <xml> & ] end")));
    root.appendChild(data);
    // Three nested levels make the indentation grow step by step. This subtree is also written on
    // its own at the end of the test.
    QDomElement deep = document.createElement(QStringLiteral("level1"));
    QDomElement deeper = document.createElement(QStringLiteral("level2"));
    deeper.appendChild(document.createElement(QStringLiteral("level3")));
    deep.appendChild(deeper);
    root.appendChild(deep);

    // An indent of 0 still breaks lines but adds no blanks, while -1 adds no white space at all,
    // so both are separate cases from the positive widths.
    for (int indent : {4, 0, 2, -1}) {
        // Comparing line by line makes a failure name the one line that differs. The sizes are
        // checked first so that the loop stays within both lists.
        const QStringList ours = XmlDocumentWriter::toString(document, indent).split(QLatin1Char('\n'));
        const QStringList toolkit = document.toString(indent).split(QLatin1Char('\n'));
        QCOMPARE(ours.size(), toolkit.size());
        for (int line = 0; line < ours.size(); ++line)
            QCOMPARE(ours.at(line), toolkit.at(line));
    }

    // The toolkit writes a CDATA section holding "]]>" as it is, which no parser reads back.
    QDomDocument cdata;
    QDomElement holder = cdata.createElement(QStringLiteral("holder"));
    cdata.appendChild(holder);
    // "]]>" would close the section in the middle of the text. This case is therefore checked by
    // parsing the result and comparing its text, not against the toolkit's output.
    holder.appendChild(cdata.createCDATASection(QStringLiteral("a ]]> b")));
    QDomDocument reread;
    QVERIFY(reread.setContent(XmlDocumentWriter::toString(cdata, 4)));
    QCOMPARE(reread.documentElement().text(), QStringLiteral("a ]]> b"));

    QString toolkitNode;
    QTextStream stream(&toolkitNode);
    deep.save(stream, 4);
    stream.flush();
    // A node written without its document must also match the toolkit, including the indentation
    // of its first line.
    QCOMPARE(XmlDocumentWriter::nodeToString(deep, 4), toolkitNode);
}

void TestStorable::textsThatXmlCannotCarry_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("readBack");

    // XML 1.0 has no way to write a vertical tab, not even as a character reference. It is dropped
    // without a replacement, so the two words join.
    QTest::newRow("vertical tab from pasted text") << QStringLiteral("line\vnext") << QStringLiteral("linenext");
    // The characters are joined as QChar because a hex escape in a literal takes in every hex
    // digit after it: "\x01b" would be one character, not two. The zero character in the middle
    // also checks that the text is not cut off there.
    QTest::newRow("control characters") << (QStringLiteral("a") + QChar(0x01) + QStringLiteral("b") + QChar(0x1f)
                                            + QChar(0x0c) + QChar(0x00) + QStringLiteral("c"))
                                        << QStringLiteral("abc");
    // U+FFFE and U+FFFF are valid in a QString but lie outside the characters XML allows.
    QTest::newRow("non-characters") << (QStringLiteral("x") + QChar(0xfffe) + QChar(0xffff) + QStringLiteral("y"))
                                    << QStringLiteral("xy");
    // Removing the control character brings "]]" and ">" together. The escaping must therefore
    // look at the text after the removal; otherwise a bare "]]>" would end up in the element
    // content and the parse would fail.
    QTest::newRow("dropped character inside ]]>") << (QStringLiteral("]]") + QChar(0x02) + QStringLiteral(">"))
                                                  << QStringLiteral("]]>");
    // A parser turns a literal tab or line feed in an attribute into a blank. The attribute only
    // reads back unchanged if these are written as character references.
    QTest::newRow("allowed white space kept") << QStringLiteral("tab\tline\nend") << QStringLiteral("tab\tline\nend");
    // The second character takes four bytes in UTF-8 and is a surrogate pair in a QString, so a
    // filter that judges single QChars must keep both halves.
    QTest::newRow("non-ASCII kept") << QString::fromUtf8("\xc3\xbc \xf0\x9f\x98\x80") << QString::fromUtf8("\xc3\xbc \xf0\x9f\x98\x80");
}

void TestStorable::textsThatXmlCannotCarry()
{
    QFETCH(QString, text);
    QFETCH(QString, readBack);

    // A saved document must always load again, whatever text the user typed or pasted.
    Note note;
    note.text = text;
    QByteArray data;
    note.saveToData(data, Storable::SaveModeDocument);
    Note copy;
    // The saved bytes are the failure message, so the document that could not be parsed appears in
    // the test log.
    QVERIFY2(copy.initFromData(data, Storable::SaveModeDocument), data.constData());
    QCOMPARE(copy.readAttribute, readBack);
    QCOMPARE(copy.readContent, readBack);
}

void TestStorable::valueForms_data()
{
    // QVariant lets one table hold rectangles, points, sizes and colours; the test picks the
    // helper by the stored type.
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Rectangles keep 16 significant digits: 1234.5678901234567 becomes 1234.567890123457.
    QTest::newRow("rect 16 digits") << QVariant(QRectF(0.1, 2, 1234.5678901234567, 4))
                                    << "QRectF(0.1, 2, 1234.567890123457, 4)";
    QTest::newRow("rect plain") << QVariant(QRectF(10, 20.5, 300, 200)) << "QRectF(10, 20.5, 300, 200)";
    // Very small and very large numbers switch to exponent form, with a sign and at least two
    // digits: 1e-7 gives 1e-07 and 1e20 gives 1e+20.
    QTest::newRow("rect negative and exponent") << QVariant(QRectF(-0.5, 1e-7, 1e20, 0))
                                                << "QRectF(-0.5, 1e-07, 1e+20, 0)";
    // NaN and both infinities are replaced by 0 one by one; the finite height of 1 stays.
    QTest::newRow("rect non-finite is 0") << QVariant(QRectF(nan, inf, -inf, 1)) << "QRectF(0, 0, 0, 1)";
    // Points and sizes keep only 6 significant digits, so 1234.5678 is shortened to 1234.57.
    QTest::newRow("point 6 digits") << QVariant(QPointF(1234.5678, 0.000012345)) << "QPointF(1234.57, 1.2345e-05)";
    QTest::newRow("point rounding") << QVariant(QPointF(12.345678, -3)) << "QPointF(12.3457, -3)";
    // Both values sit on the edge of the fixed form: 0.0001 is the smallest power of ten written
    // without an exponent, and 123456 uses exactly the six digits available.
    QTest::newRow("point 0.0001 stays fixed") << QVariant(QPointF(0.0001, 123456)) << "QPointF(0.0001, 123456)";
    // One digit more than the precision brings the exponent: 1e6 gives 1e+06, and 1234567 is
    // rounded to 1.23457e+06.
    QTest::newRow("size exponent") << QVariant(QSizeF(1e6, 1234567)) << "QSizeF(1e+06, 1.23457e+06)";
    QTest::newRow("size zero") << QVariant(QSizeF(0, 0)) << "QSizeF(0, 0)";
    QTest::newRow("opaque black") << QVariant(QColor(Qt::black)) << "ff000000";
    // All four channels are zero, and the hexadecimal text is a single "0", not eight zeros or an
    // empty string.
    QTest::newRow("transparent black") << QVariant(QColor(0, 0, 0, 0)) << "0";
    QTest::newRow("opaque colour") << QVariant(QColor(0x33, 0x66, 0x99)) << "ff336699";
    // Alpha 01, red 00, green 0a and blue bc make 01000abc; the number is written without its
    // leading zero, which leaves seven digits.
    QTest::newRow("no leading zeros") << QVariant(QColor(0, 0x0a, 0xbc, 0x01)) << "1000abc";
    QTest::newRow("half transparent white") << QVariant(QColor(255, 255, 255, 128)) << "80ffffff";
}

void TestStorable::valueForms()
{
    QFETCH(QVariant, value);
    QFETCH(QString, text);

    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("e"));
    const QString name = QStringLiteral("v");
    // The attribute already exists, so saving has to overwrite it. The count at the end confirms
    // that no second attribute was added.
    element.setAttribute(name, QStringLiteral("replaced"));
    switch (value.typeId()) {
    case QMetaType::QRectF:
        Storable::saveRectFToElement(element, value.toRectF(), name);
        break;
    case QMetaType::QPointF:
        Storable::savePointFToElement(element, value.toPointF(), name);
        break;
    case QMetaType::QSizeF:
        Storable::saveSizeFToElement(element, value.toSizeF(), name);
        break;
    case QMetaType::QColor:
        Storable::saveColorToElement(element, value.value<QColor>(), name);
        // Colours are also read back at once. Red is the default here and no row holds red, so
        // falling back to the default would be noticed.
        QCOMPARE(Storable::loadColorFromElement(element, name, Qt::red).rgba(), value.value<QColor>().rgba());
        break;
    default:
        // Reached only if a row is added with a type that has no case above; without it such a row
        // would fail later with a misleading text comparison.
        QFAIL("unexpected value type");
    }
    QCOMPARE(element.attribute(name), text);
    QCOMPARE(element.attributes().count(), 1);
}

void TestStorable::rectangleRoundTrip()
{
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("e"));
    const QRectF rect(0.1, 2, 1234.5678901234567, 4);
    Storable::saveRectFToElement(element, rect, QStringLiteral("r"));
    const QRectF read = Storable::loadRectFFromElement(element, QStringLiteral("r"));
    QCOMPARE(read.x(), 0.1);
    // Rounding to 16 digits moves the width by about 3e-13, so a small tolerance is used in place
    // of equality.
    QVERIFY(std::abs(read.width() - rect.width()) < 1e-12);
    QCOMPARE(read.height(), 4.0);

    const QPointF point(1234.5678, 0.000012345);
    Storable::savePointFToElement(element, point, QStringLiteral("p"));
    // Points lose digits on saving, so the value read back is compared with the rounded point and
    // not with the original.
    QCOMPARE(Storable::loadPointFFromElement(element, QStringLiteral("p")), QPointF(1234.57, 1.2345e-05));
}

void TestStorable::tolerantReaders_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("rect without blanks") << "QRectF(1,2,3,4)" << QVariant(QRectF(1, 2, 3, 4));
    // The reader skips the length of "QRectF(", seven characters, without looking at them. Seven
    // times "X" therefore works as well.
    QTest::newRow("rect prefix not checked") << "XXXXXXX1, 2, 3, 4)" << QVariant(QRectF(1, 2, 3, 4));
    QTest::newRow("rect closing not checked") << "QRectF(1, 2, 3, 4]" << QVariant(QRectF(1, 2, 3, 4));
    QTest::newRow("rect extra numbers ignored") << "QRectF(1, 2, 3, 4, 5)" << QVariant(QRectF(1, 2, 3, 4));
    // Numbers that are missing at the end count as 0, so two numbers give a position with an empty
    // size.
    QTest::newRow("rect too few numbers") << "QRectF(1, 2)" << QVariant(QRectF(1, 2, 0, 0));
    // An empty part keeps its place: the parts are "", 2, "" and 4, which gives 0, 2, 0, 4 and not
    // 2, 4, 0, 0.
    QTest::newRow("rect empty parts") << "QRectF(, 2,, 4)" << QVariant(QRectF(0, 2, 0, 4));
    // Five characters are fewer than the prefix to be skipped; the result is the empty rectangle.
    QTest::newRow("rect shorter than prefix") << "QRect" << QVariant(QRectF());
    QTest::newRow("rect only prefix") << "QRectF(" << QVariant(QRectF());
    QTest::newRow("rect nothing inside") << "QRectF()" << QVariant(QRectF());
    QTest::newRow("rect empty") << "" << QVariant(QRectF());
    // The words for non-finite numbers and 1e999, which is too large for a double, all read as 0,
    // so no infinity or NaN gets into a geometry from a file.
    QTest::newRow("rect non-finite") << "QRectF(nan, inf, -inf, 1e999)" << QVariant(QRectF(0, 0, 0, 0));
    // A part that is not a number becomes 0 and does not affect its neighbour.
    QTest::newRow("point letter") << "QPointF(a, 5)" << QVariant(QPointF(0, 5));
    QTest::newRow("point blanks around") << "QPointF(  1.5 ,  -2 )" << QVariant(QPointF(1.5, -2));
    QTest::newRow("point exponent") << "QPointF(1.2345e-05, 1e+06)" << QVariant(QPointF(1.2345e-05, 1e6));
    QTest::newRow("point one number") << "QPointF(7)" << QVariant(QPointF(7, 0));
    QTest::newRow("point too short") << "QPoint" << QVariant(QPointF());
    QTest::newRow("point nan") << "QPointF(nan, 3)" << QVariant(QPointF(0, 3));
    // A decimal comma cannot be told from the separator: the parts are 1, 5 and 2, the first two
    // are taken, and the point is (1, 5), not (1.5, 2).
    QTest::newRow("point comma decimal") << "QPointF(1,5, 2)" << QVariant(QPointF(1, 5));
    QTest::newRow("size plain") << "QSizeF(300, 200)" << QVariant(QSizeF(300, 200));
    QTest::newRow("size garbage") << "QSizeF(x, y)" << QVariant(QSizeF(0, 0));
    QTest::newRow("size too short") << "Q" << QVariant(QSizeF(0, 0));
}

void TestStorable::tolerantReaders()
{
    QFETCH(QString, text);
    QFETCH(QVariant, expected);

    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("e"));
    element.setAttribute(QStringLiteral("v"), text);
    // The numbers are compared one at a time, so a failure shows which of them is wrong.
    switch (expected.typeId()) {
    case QMetaType::QRectF: {
        const QRectF read = Storable::loadRectFFromElement(element, QStringLiteral("v"));
        const QRectF want = expected.toRectF();
        QCOMPARE(read.x(), want.x());
        QCOMPARE(read.y(), want.y());
        QCOMPARE(read.width(), want.width());
        QCOMPARE(read.height(), want.height());
        // An attribute that is not there gives the same result as an empty one, here and for
        // points and sizes.
        QCOMPARE(Storable::loadRectFFromElement(element, QStringLiteral("missing")), QRectF());
        break;
    }
    case QMetaType::QPointF: {
        const QPointF read = Storable::loadPointFFromElement(element, QStringLiteral("v"));
        QCOMPARE(read.x(), expected.toPointF().x());
        QCOMPARE(read.y(), expected.toPointF().y());
        QCOMPARE(Storable::loadPointFFromElement(element, QStringLiteral("missing")), QPointF());
        break;
    }
    case QMetaType::QSizeF: {
        const QSizeF read = Storable::loadSizeFFromElement(element, QStringLiteral("v"));
        QCOMPARE(read.width(), expected.toSizeF().width());
        QCOMPARE(read.height(), expected.toSizeF().height());
        // The expected size is spelled out because a default QSizeF is (-1, -1), not zero.
        QCOMPARE(Storable::loadSizeFFromElement(element, QStringLiteral("missing")), QSizeF(0, 0));
        break;
    }
    default:
        QFAIL("unexpected value type");
    }
}

void TestStorable::colorReader_data()
{
    // Tells a missing attribute from an empty one. The empty text reads as 0, while only the
    // missing attribute yields the default.
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("text");
    QTest::addColumn<uint>("argb");

    QTest::newRow("opaque green") << true << "ff00ff00" << 0xff00ff00u;
    QTest::newRow("upper case") << true << "FF336699" << 0xff336699u;
    // Short text is a number without its leading zeros: 10abc is 00010abc, so alpha is 0. This
    // matches how colours are saved.
    QTest::newRow("short form") << true << "10abc" << 0x00010abcu;
    QTest::newRow("not hexadecimal") << true << "zz" << 0u;
    QTest::newRow("empty") << true << "" << 0u;
    // Nine digits need 33 bits. The result is 0, not the lower 32 bits, which would be opaque
    // white.
    QTest::newRow("above 32 bits") << true << "1ffffffff" << 0u;
    QTest::newRow("negative") << true << "-1" << 0u;
    // The default passed by the test is opaque red, ffff0000.
    QTest::newRow("missing gives default") << false << "" << 0xffff0000u;
}

void TestStorable::colorReader()
{
    QFETCH(bool, present);
    QFETCH(QString, text);
    QFETCH(uint, argb);

    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("e"));
    if (present)
        element.setAttribute(QStringLiteral("c"), text);
    const QColor read = Storable::loadColorFromElement(element, QStringLiteral("c"), QColor(Qt::red));
    // rgba() includes the alpha channel, so transparent black and opaque black count as different.
    QCOMPARE(read.rgba(), argb);
}

void TestStorable::stringLists()
{
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("e"));
    document.appendChild(element);

    Storable::saveStringListToElement(element, {}, QStringLiteral("tags"));
    // An empty list leaves no element behind. On loading it cannot be told from a list that was
    // never saved, so the caller's fallback is returned, as the check below shows.
    QVERIFY(element.firstChild().isNull());
    QVERIFY(Storable::loadStringListFromElement(element, QStringLiteral("tags")).isEmpty());
    QCOMPARE(Storable::loadStringListFromElement(element, QStringLiteral("tags"), {QStringLiteral("fallback")}),
             QStringList{QStringLiteral("fallback")});

    // Holds an empty entry, markup characters and a repeated entry, since order, duplicates and
    // empty strings must all survive.
    const QStringList list{QStringLiteral("first"), QString(), QStringLiteral("<&> \"x\""), QStringLiteral("first")};
    Storable::saveStringListToElement(element, list, QStringLiteral("tags"));
    // The list goes through real text and a second parse, so the escaping and the empty <value>
    // element are tested too.
    const QByteArray text = XmlDocumentWriter::toByteArray(document, 4);
    QDomDocument reread;
    QVERIFY(reread.setContent(text));
    QCOMPARE(Storable::loadStringListFromElement(reread.documentElement(), QStringLiteral("tags")), list);

    // Only the first child of that name counts; other nodes between the entries read as empty.
    QDomDocument other;
    QVERIFY(other.setContent(QByteArray("<e><tags><value>a</value><!--note--><value>b</value></tags>"
                                        "<tags><value>ignored</value></tags></e>")));
    QCOMPARE(Storable::loadStringListFromElement(other.documentElement(), QStringLiteral("tags")),
             (QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")}));
}

void TestStorable::attributeMaps()
{
    QVariantMap map;
    map.insert(QStringLiteral("b"), 2);
    // QVariantMap sorts by key, and the values have different types to show what becomes of them
    // in text.
    map.insert(QStringLiteral("a"), true);
    map.insert(QStringLiteral("color"), QStringLiteral("#919191"));

    // An empty name gives the element the tag "root".
    const QDomElement element = Storable::createElementFromMap(map, QString());
    QCOMPARE(element.tagName(), QStringLiteral("root"));
    QCOMPARE(XmlDocumentWriter::nodeToString(element, 4),
             QStringLiteral("    <root a=\"true\" b=\"2\" color=\"#919191\"/>\n"));

    const QVariantMap read = Storable::createMapFromElement(element);
    QCOMPARE(read.keys(), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("color")}));
    // Attributes are text, so types are lost on the way: the bool true comes back as the string
    // "true" and the number 2 as "2". Callers have to convert them again.
    QCOMPARE(read.value(QStringLiteral("a")), QVariant(QStringLiteral("true")));
    QCOMPARE(read.value(QStringLiteral("b")), QVariant(QStringLiteral("2")));

    // The free element can be taken into another document.
    QDomDocument document;
    // The element belongs to the document it was created in, so importNode makes a copy owned by
    // the new one. It returns a general node, hence the conversion before it is used as an
    // element.
    QDomElement imported = document.importNode(Storable::createElementFromMap(map, QStringLiteral("grid")), true)
                               .toElement();
    document.appendChild(imported);
    QCOMPARE(document.documentElement().attribute(QStringLiteral("b")), QStringLiteral("2"));
    QCOMPARE(Storable::childElements(document.documentElement()).size(), 0);
}

void TestStorable::parseFailureLeavesObjectUntouched()
{
    Fixture fixture;
    QTest::ignoreMessage(QtInfoMsg,
                         QRegularExpression(QStringLiteral("^Error when reading document data .+ at line 2 column \\d+$")));
    QVERIFY(!fixture.initFromData(QByteArray("<Fixture>\n<open></Fixture>"), Storable::SaveModeDocument));
    // The count of 0 shows that parsing is finished before the object is touched, so a broken
    // document cannot leave it half loaded.
    QCOMPARE(fixture.initCount, 0);

    // The declaration names latin1, but the bytes are UTF-8. Reading them as latin1 would give two
    // characters; the test expects one, so the data is taken as UTF-8 whatever the declaration
    // says.
    QVERIFY(fixture.initFromData(QByteArray("<?xml version=\"1.0\" encoding=\"latin1\"?>\n<Fixture>\xc3\xbc</Fixture>"),
                                 Storable::SaveModeDocument));
    QCOMPARE(fixture.initCount, 1);
    QCOMPARE(fixture.readText, QString::fromUtf8("\xc3\xbc"));
}

void TestStorable::externalEntitiesAreNotResolved()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString secretPath = dir.filePath(QStringLiteral("secret.txt"));
    QFile secret(secretPath);
    QVERIFY(secret.open(QIODevice::WriteOnly));
    secret.write("TOP-SECRET");
    // Closing writes the buffered text to disk, so the file really holds the words that must not
    // show up later.
    secret.close();

    // Declares an entity that points to the file by URL and uses it as the only content of the
    // element.
    const QByteArray data = "<?xml version=\"1.0\"?>\n<!DOCTYPE Fixture [<!ENTITY leak SYSTEM \""
                          + QUrl::fromLocalFile(secretPath).toEncoded() + "\">]>\n<Fixture>&leak;</Fixture>";
    Fixture fixture;
    // The result is not checked, because refusing the document and loading it without the file's
    // content are both acceptable. If it is refused, readText stays empty and the check below
    // still holds.
    fixture.initFromData(data, Storable::SaveModeDocument);
    QVERIFY(!fixture.readText.contains(QStringLiteral("TOP-SECRET")));
}

void TestStorable::factoryBuildsEveryName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expectedClass");

    // Each name is expected to come back as the class name of the object built, including unusual
    // spellings such as "CharcoilEffect". These names are element names in saved documents, so
    // changing one would stop older documents from loading.
    const QStringList names{
        "Sheet", "CoverSheet", "MaterialCoverSheet", "BookEndLeafSheet", "DoublePageSheet", "WiredDoublePageSheet",
        "CalendarCoverSheet", "CalendarPageSheet", "CanvasSheet", "PosterSheet", "AcrylSheet", "Layer", "ImageItem",
        "TextItem", "LineItem", "ItemGroup", "BackgroundImageItem", "SpineTextItem", "EmbossingTextItem",
        "SpineBackgroundImageItem", "StickerItem", "CalendarItem", "BackgroundColorItemStyle", "DefaultItemStyle",
        "SpineTextItemStyle", "DefaultTextItemStyle", "DefaultImageItemStyle", "SpineBackgroundColorStyle",
        "BorderImageItemStyle", "CalendarStyleNone", "CalendarStyleBottomShort", "CalendarStyleMonthlyPlanner",
        "CalendarStyleBottomBig", "CalendarStyleRightList", "CalendarStyleLeftList", "CalendarStyleFamilyPlanner",
        "ProjectDesignStyle", "ShapePath", "ArrowPath", "RoundedRectPath", "EllipsePath", "RectPath", "SvgShapePath",
        "BlurEffect", "SharpenEffect", "EnhanceEffect", "EdgeEffect", "EqualizeEffect", "CharcoilEffect",
        "GaussianBlurEffect", "GammaCorrectionRGBEffect", "GammaCorrectionEffect", "NegateEffect", "SepiaEffect",
        "ToasterEffect", "GothamEffect", "NashvilleEffect", "LomoEffect", "KelvinEffect", "TiltShiftEffect",
        "GreyscaleEffect", "ImageCorrectionEffect", "BlueskyEffect", "SunshineEffect", "RedEyeRemovalEffect",
        "CartItem", "Calendar", "Pagination", "ReferenceLine", "ThemePackPreset",
        "ThemePackChangeElement", "CalendarHoliday", "CalendarHolidaySet", "CalendarStyleDesk"};
    // "CartOrder" is known too, but never built from a document: see factoryNeverBuildsTheCart.
    for (const QString& name : names)
        QTest::newRow(qPrintable(name)) << name << name;
    // The one row where the two names differ, which is why it stands outside the loop.
    QTest::newRow("PolaroidImageItemStyle") << "PolaroidImageItemStyle" << "DefaultImageItemStyle";
}

void TestStorable::factoryBuildsEveryName()
{
    QFETCH(QString, name);
    QFETCH(QString, expectedClass);

    std::unique_ptr<Storable> object(Storable::construct(name));
    QVERIFY(object);
    QCOMPARE(object->className(), expectedClass);
    // Storable is not a QObject itself, so parent and thread are reached through this conversion.
    const QObject* qobject = Storable::asObject(object.get());
    QVERIFY(qobject);
    // Without a parent the caller is the only owner; with one, the unique_ptr and the parent would
    // both delete the object.
    QCOMPARE(qobject->parent(), nullptr);
    QCOMPARE(qobject->thread(), QThread::currentThread());
    if (name == QLatin1String("PolaroidImageItemStyle"))
        QVERIFY(dynamic_cast<DefaultImageItemStyle*>(object.get()));
}

void TestStorable::factoryRefusesOtherNames_data()
{
    QTest::addColumn<QString>("name");
    // Names must match exactly: "sheet" differs in case, " Sheet" and "Sheet " by a blank, and
    // "CharcoalEffect" by one letter from the accepted name. "Fixture" is a storable of this test
    // but is not known to the factory. The empty name gets the row title "empty", as it would
    // otherwise have none.
    for (const char* name : {"sheet", "Item", "Project", "", "CharcoalEffect", "ThemePack", "Document", "Storable",
                             "ItemStyle", "CalendarStyle", "ImageEffect", "BlitzEffect", "CombinedEffect",
                             "RadiusSigmaEffect", "ThemePackElement", "InputValidatingTextItem", "CartItemFile",
                             "RedEye", "ImageEffectContainer", " Sheet", "Sheet ", "QObject", "Fixture"})
        QTest::newRow(*name ? name : "empty") << QString::fromLatin1(name);
}

void TestStorable::factoryNeverBuildsTheCart()
{
    // A cart file that cannot be opened would make a cart empty the whole cart folder.
    const QString folder = ApplicationDirectories::cartDirectory();
    const QString cartFile = folder + QStringLiteral("/ABC.cart");
    const QString printFile = folder + QStringLiteral("/ABC_content.qkd");
    for (const QString& path : {cartFile, printFile}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file is closed when it goes out of scope at the end of each pass, so the text is on
        // disk before the permissions change.
        file.write("kept");
    }
    // Taking all permissions away creates the state in which the cart file cannot be opened.
    QFile::setPermissions(cartFile, QFileDevice::Permissions());
    // A known but forbidden name logs a warning, unlike an unknown name, which logs a debug
    // message.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("CartOrder is not built from documents")));
    QCOMPARE(Storable::construct(QStringLiteral("CartOrder")), nullptr);
    // Reading must be allowed again before the content can be compared below.
    QFile::setPermissions(cartFile, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The whole folder is compared, sorted by name, so both files must still be there and nothing
    // else may be.
    QCOMPARE(QDir(folder).entryList(QDir::Files), (QStringList{QStringLiteral("ABC.cart"), QStringLiteral("ABC_content.qkd")}));
    QCOMPARE(fileBytes(cartFile), QByteArray("kept"));
    QFile::remove(cartFile);
    QFile::remove(printFile);
}

void TestStorable::factoryRefusesOtherNames()
{
    QFETCH(QString, name);
    // The message is expected in every row, so a name that is refused silently fails the test as
    // well.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^Unknown Model class:")));
    QCOMPARE(Storable::construct(name), nullptr);
}

void TestStorable::cloneFromWorkerThread()
{
    std::unique_ptr<Storable> source(Storable::construct(QStringLiteral("CoverSheet")));
    QVERIFY(source);

    // These variables are written by the worker and read here only after wait() has returned, so
    // they need no lock.
    Sheet* copy = nullptr;
    ItemStyle* wrongType = nullptr;
    // wrongType is null from the start, so a null result alone proves nothing. This flag shows
    // that the call was made and returned.
    bool wrongTypeAsked = false;
    QThread* workerThread = nullptr;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        workerThread = QThread::currentThread();
        copy = Storable::clone<Sheet>(source.get());
        // A CoverSheet is no ItemStyle, so the typed clone has to return null and not a pointer of
        // the wrong type.
        wrongType = Storable::clone<ItemStyle>(source.get());
        wrongTypeAsked = true;
    }));
    worker->start();
    // Waits at most ten seconds. A clone that blocks, for example by waiting for this thread,
    // fails here and does not hang the test run.
    QVERIFY(worker->wait(10000));

    std::unique_ptr<Sheet> owned(copy);
    QVERIFY(owned);
    QVERIFY(owned.get() != dynamic_cast<Sheet*>(source.get()));
    QCOMPARE(owned->className(), QStringLiteral("CoverSheet"));
    // A QObject can only be moved by the thread it lives in. Since the copy is made on the worker,
    // the move to the application's thread has to happen inside clone, before the worker ends.
    QCOMPARE(owned->thread(), QCoreApplication::instance()->thread());
    QVERIFY(owned->thread() != workerThread);
    QCOMPARE(owned->parent(), nullptr);
    QVERIFY(wrongTypeAsked);
    QCOMPARE(wrongType, nullptr);
    // A null source is allowed and gives null.
    QCOMPARE(Storable::clone<Sheet>(nullptr), nullptr);

    // The copy carries what the source wrote in copy mode.
    CalendarHolidaySet set;
    set.setName(QStringLiteral("Birthdays"));
    set.setStandardType(CalendarHoliday::CalendarHolidayType(2));
    // Two holidays are added so that the copy has child objects whose thread can be checked too.
    set.addCalendarHoliday(new CalendarHoliday);
    set.addCalendarHoliday(new CalendarHoliday);
    CalendarHolidaySet* setCopy = nullptr;
    std::unique_ptr<QThread> second(QThread::create([&] { setCopy = Storable::clone<CalendarHolidaySet>(&set); }));
    second->start();
    QVERIFY(second->wait(10000));
    std::unique_ptr<CalendarHolidaySet> ownedSet(setCopy);
    QVERIFY(ownedSet);
    QCOMPARE(ownedSet->name(), QStringLiteral("Birthdays"));
    QCOMPARE(int(ownedSet->standardType()), 2);
    // The hash is carried over with the copy and not created anew.
    QCOMPARE(ownedSet->hash(), set.hash());
    QCOMPARE(ownedSet->thread(), QCoreApplication::instance()->thread());
    // The holidays read on the worker thread are children of the copy, on its thread.
    const QList<CalendarHoliday*> holidays = ownedSet->findChildren<CalendarHoliday*>();
    // findChildren only sees objects parented to the set. This matters because moving an object
    // takes its children along, while a holiday without a parent would stay on the finished worker
    // thread.
    QCOMPARE(holidays.size(), 2);
    for (const CalendarHoliday* holiday : holidays)
        QCOMPARE(holiday->thread(), QCoreApplication::instance()->thread());
}

void TestStorable::holidaySetKindFromFile_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("kind");

    // 4 is the highest number accepted here, and the row with 5 below marks the other side of that
    // limit.
    QTest::newRow("known kind") << QByteArray("<CalendarHolidaySet standardType=\"4\"/>") << int(CalendarHoliday::Wedding);
    QTest::newRow("absent") << QByteArray("<CalendarHolidaySet/>") << int(CalendarHoliday::NoIcon);
    QTest::newRow("not a number") << QByteArray("<CalendarHolidaySet standardType=\"x\"/>") << int(CalendarHoliday::NoIcon);
    // The text is a valid integer but below the range, so converting it without error is not
    // enough; the value itself has to be checked.
    QTest::newRow("negative") << QByteArray("<CalendarHolidaySet standardType=\"-1\"/>") << int(CalendarHoliday::NoIcon);
    QTest::newRow("one past the last kind") << QByteArray("<CalendarHolidaySet standardType=\"5\"/>")
                                            << int(CalendarHoliday::NoIcon);
    QTest::newRow("largest int") << QByteArray("<CalendarHolidaySet standardType=\"2147483647\"/>")
                                 << int(CalendarHoliday::NoIcon);
    // Found by fuzzing the document reader: the number was put into the enumeration unchecked.
    QTest::newRow("fuzz input") << QByteArray(
        "<CalendarHolidaySet name=\"Fei7QObjectertage\" hash=\"{5b0e0f0a-1c2d-4e3f-8a9b-0c1d2e3f4a5b}\" standardType=\"10\">\n"
        "    <CalendarHolida1 name=\"Ne1\" type=\"1\"/>\n"
        "    <CalendarHoliday name=\"Ostern\" date=\"2024-03-31\" type=\"2\"/>\n"
        "</CalendarHolidaySet>\n") << int(CalendarHoliday::NoIcon);
}

void TestStorable::holidaySetKindFromFile()
{
    QFETCH(QByteArray, data);
    QFETCH(int, kind);

    CalendarHolidaySet set;
    // A bad kind does not reject the document; the set loads and only this value falls back.
    QVERIFY(set.initFromData(data, Storable::SaveModeDocument));
    QCOMPARE(int(set.standardType()), kind);
    // What is written is a kind that reads back as the same.
    QByteArray saved;
    // Saving and loading once more shows that the replaced value is what gets stored: 10 is read
    // as NoIcon, written as NoIcon and read as NoIcon again.
    set.saveToData(saved, Storable::SaveModeDocument);
    CalendarHolidaySet again;
    QVERIFY(again.initFromData(saved, Storable::SaveModeDocument));
    QCOMPARE(int(again.standardType()), kind);
}

// Creates a QCoreApplication without a GUI, which the clone test needs for the application's
// thread. The moc file is included below because the Q_OBJECT classes are defined in this source
// file and not in a header.
QTEST_GUILESS_MAIN(TestStorable)
#include "tst_storable.moc"
