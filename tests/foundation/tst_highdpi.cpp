/*
 * Checks, at a pixel ratio forced to 2, which image file a pixmap is loaded from. Each test image
 * is a square whose side tells the candidates apart, so the loaded width shows which file was
 * chosen. initTestCase writes the images before the table-driven test loads them by name.
 */
#include <QtTest>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "app/Utilities.h"
#include "controller/DocumentManager.h"

// Runs on a screen with pixel ratio 2, where "@2x" pixmap variants are preferred.
class TestHighDpi : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void screenRatioDecides();
    void pixmapVariants_data();
    void pixmapVariants();

private:
    QTemporaryDir mDir;
};

namespace {

bool saveImage(const QString &path, int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::green);
    // The format is named because QImage would otherwise guess it from the suffix, which
    // "noextension" lacks.
    return image.save(path, "PNG");
}

} // namespace

void TestHighDpi::initTestCase()
{
    QVERIFY(mDir.isValid());
    QVERIFY(saveImage(mDir.filePath(QStringLiteral("icon.png")), 3));
    QVERIFY(saveImage(mDir.filePath(QStringLiteral("icon@2x.png")), 6));
    QVERIFY(saveImage(mDir.filePath(QStringLiteral("single.png")), 3));
    QVERIFY(saveImage(mDir.filePath(QStringLiteral("broken.png")), 3));
    QFile broken(mDir.filePath(QStringLiteral("broken@2x.png")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    // The file exists but cannot be decoded, so a width of 3 proves the fallback to broken.png.
    broken.write("not an image at all");
    broken.close();
    QVERIFY(saveImage(mDir.filePath(QStringLiteral("given@2x.png")), 6));
    QVERIFY(saveImage(mDir.filePath(QStringLiteral("given@2x@2x.png")), 9)); // must never be chosen
    QVERIFY(saveImage(mDir.filePath(QStringLiteral("noextension")), 3));
    QVERIFY(saveImage(mDir.filePath(QStringLiteral("noextension@2x")), 6));
}

void TestHighDpi::screenRatioDecides()
{
    // The ratio has to come out as 2 without an initialized DocumentManager.
    QVERIFY(!DocumentManager::isInitialized());
    QCOMPARE(DocumentManager::devicePixmapRatio(), 2.0);
    QVERIFY(DocumentManager::useHighDpiPixmaps());
}

void TestHighDpi::pixmapVariants_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("width");
    QTest::newRow("variant preferred") << "icon.png" << 6;
    QTest::newRow("no variant") << "single.png" << 3;
    QTest::newRow("damaged variant falls back") << "broken.png" << 3;
    // A width of 9 would mean "@2x" had been added a second time.
    QTest::newRow("path already names a variant") << "given@2x.png" << 6;
    QTest::newRow("path without extension") << "noextension" << 3;
    // A null pixmap has width 0.
    QTest::newRow("missing file") << "missing.png" << 0;
}

void TestHighDpi::pixmapVariants()
{
    QFETCH(QString, file);
    QFETCH(int, width);
    const QPixmap pixmap = cachedPixmapFromFile(mDir.filePath(file));
    QCOMPARE(pixmap.width(), width);
    if (width == 6)
        QCOMPARE(pixmap.devicePixelRatio(), 2.0);
}

int main(int argc, char *argv[])
{
    // Must precede the QApplication, which reads the variable during construction.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestHighDpi test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_highdpi.moc"
