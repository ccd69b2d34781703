// The QR image of the picker link: the SVG text in its exact form, the image size whatever the
// symbol's version, and no image (rather than an exception or a huge image) for what does not fit.

#include "sources/QrCodeGenerator.h"

#include <QGuiApplication>
#include <QTest>

// The slots ending in _data supply the rows for the slot of the same name. Expected values come
// from encoding the same text directly with qrcodegen, so the tests depend on the generator and
// the library agreeing on the symbol.
class TestQrImage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void svgForm();
    void viewBoxFollowsTheBorder_data();
    void viewBoxFollowsTheBorder();
    void imageSizeForAnyVersion_data();
    void imageSizeForAnyVersion();
    void whatDoesNotFitGivesNoImage_data();
    void whatDoesNotFitGivesNoImage();
};

void TestQrImage::svgForm()
{
    // A short text is a version-1 symbol of 21 modules.
    const qrcodegen::QrCode code = qrcodegen::QrCode::encodeText("hi", qrcodegen::QrCode::Ecc::MEDIUM);
    QCOMPARE(code.getVersion(), 1);
    const QString svg = QrCodeGenerator::toSvgString(code, 1);
    const QStringList lines = svg.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 7);
    QCOMPARE(lines.at(0), QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    QCOMPARE(lines.at(1), QStringLiteral("<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" "
                                         "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">"));
    // The side is 21 modules plus a border of one on both sides, 21 + 2 * 1 = 23.
    QCOMPARE(lines.at(2), QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" "
                                         "viewBox=\"0 0 23 23\" stroke=\"none\">"));
    QCOMPARE(lines.at(3), QStringLiteral("\t<rect width=\"100%\" height=\"100%\" fill=\"#FFFFFF\"/>"));
    QVERIFY(lines.at(4).startsWith(QStringLiteral("\t<path d=\"M1,1h1v1h-1z M2,1h1v1h-1z")));
    QVERIFY(lines.at(4).endsWith(QStringLiteral("\" fill=\"#000000\"/>")));
    QCOMPARE(lines.at(5), QStringLiteral("</svg>"));
    QCOMPARE(lines.at(6), QString());

    // Every dark module once, in row order.
    int dark = 0;
    for (int y = 0; y < code.getSize(); ++y)
        for (int x = 0; x < code.getSize(); ++x)
            dark += code.getModule(x, y) ? 1 : 0;
    QCOMPARE(int(svg.count(QStringLiteral("h1v1h-1z"))), dark);
}

void TestQrImage::viewBoxFollowsTheBorder_data()
{
    QTest::addColumn<int>("border");
    QTest::newRow("no border") << 0;
    QTest::newRow("one module") << 1;
    QTest::newRow("four modules") << 4;
}

void TestQrImage::viewBoxFollowsTheBorder()
{
    QFETCH(int, border);
    const qrcodegen::QrCode code = qrcodegen::QrCode::encodeText("https://127.0.0.1/a", qrcodegen::QrCode::Ecc::MEDIUM);
    // The text is 19 bytes, too many for version 1 at this level, so the symbol is version 2 with
    // 25 modules. The rows give sides of 25, 27 and 33.
    const QString svg = QrCodeGenerator::toSvgString(code, quint16(border));
    const int side = code.getSize() + 2 * border;
    QVERIFY(svg.contains(QStringLiteral("viewBox=\"0 0 %1 %1\"").arg(side)));
    // The top left finder module is dark: the path opens with it, moved by the border.
    QVERIFY(svg.contains(QStringLiteral("<path d=\"M%1,%1h1v1h-1z").arg(border)));
}

void TestQrImage::imageSizeForAnyVersion_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("size");
    QTest::newRow("short at 200") << QStringLiteral("hi") << 200;
    QTest::newRow("address at 200") << QStringLiteral("https://127.0.0.1/picker/") + QString(60, QLatin1Char('a')) << 200;
    // 900 bytes need a symbol of 113 modules, 115 with the border, so at 97 pixels a module is
    // smaller than a pixel. The size asked for must still come out exactly.
    QTest::newRow("long at 97") << QString(900, QLatin1Char('b')) << 97;
}

void TestQrImage::imageSizeForAnyVersion()
{
    QFETCH(QString, text);
    QFETCH(int, size);
    const QImage image = QrCodeGenerator().generateQr(text, quint16(size), 1);
    QCOMPARE(image.size(), QSize(size, size));
    QCOMPARE(image.format(), QImage::Format_Mono);
    // The border row is white, the top left finder corner black.
    const QByteArray bytes = text.toUtf8();
    const qrcodegen::QrCode code = qrcodegen::QrCode::encodeText(bytes.constData(), qrcodegen::QrCode::Ecc::MEDIUM);
    // Width of a module in pixels, as a fraction. For "hi" at 200 it is 200 / 23, about 8.7, so
    // the points below are (100, 4) in the border row and (13, 13) in the first finder module.
    const double module = double(size) / (code.getSize() + 2);
    QCOMPARE(image.pixelColor(size / 2, int(module * 0.5)), QColor(Qt::white));
    QCOMPARE(image.pixelColor(int(module * 1.5), int(module * 1.5)), QColor(Qt::black));
}

void TestQrImage::whatDoesNotFitGivesNoImage_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("border");
    // More than the largest QR symbol holds at any level; the encoder throws for it, and the
    // exception must not reach the caller.
    QTest::newRow("4,000 characters") << QString(4000, QLatin1Char('q')) << 200 << 1;
    QTest::newRow("border past the limit") << QStringLiteral("hi") << 200 << 16384;
    // The border is one less than in the row above, but 21 + 2 * 16383 = 32787 modules is still
    // refused: the sum counts, not just the border.
    QTest::newRow("symbol and border past the side limit") << QStringLiteral("hi") << 200 << 16383;
    QTest::newRow("no pixels") << QStringLiteral("hi") << 0 << 1;
}

void TestQrImage::whatDoesNotFitGivesNoImage()
{
    QFETCH(QString, text);
    QFETCH(int, size);
    QFETCH(int, border);
    // An exception leaving generateQr() would also fail the row, so this checks both the null
    // image and the quiet return.
    QVERIFY(QrCodeGenerator().generateQr(text, quint16(size), quint16(border)).isNull());
}

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    TestQrImage test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_qrimage.moc"
