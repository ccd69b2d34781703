/*
 * Checks the effects that work through ImageMagick-style command strings. Several looks are
 * compared pixel for pixel with what the installed convert program makes of the same picture;
 * commands that must fail are recognised by two debug messages and an unchanged image. The
 * messages have to be announced before the call that logs them, so expectFailure() comes first.
 * init() moves the working directory into a temporary folder, and cleanup() looks for stray files
 * there before moving back. The last test runs two looks in parallel and expects the results of a
 * sequential run.
 */
#include "EffectOpsTests.h"

#include "model/ImageEffects/ConvertImageFolvane.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

const char kFailureLine[] = "void ImageEffect::cmdExec(EffectImage &, const char *) const error during image conversion";

// A free-standing effect whose command helpers the tests call directly.
std::unique_ptr<ImageEffect> anyEffect()
{
    return makeEffect(QStringLiteral("GothamEffect"));
}

// Announces the two messages of a refused command: the fixed line and the command text itself.
// QTest also fails the test when an announced message never arrives, so this checks that the
// refusal happened.
void expectFailure(const QString& command)
{
    QTest::ignoreMessage(QtDebugMsg, kFailureLine);
    QTest::ignoreMessage(QtDebugMsg, command.toUtf8().constData());
}

// Cuts at every single space and knows no quoting. Two spaces in a row would give an empty
// argument, so the step texts keep to one.
QStringList options(const QString& text)
{
    return text.split(QLatin1Char(' '));
}

// Three images reach -composite: the picture, a copy painted over with the colour, and a negated
// grey copy. The third acts as the mask, so dark areas take the most colour and white ones none.
const QString kToneBlack = QStringLiteral(
    "( -clone 0 -fill #330000 -colorize 100% ) ( -clone 0 -colorspace gray -negate ) -compose blend -define "
    "compose:args=100,0 -composite");
const QString kToneBlue = QStringLiteral(
    "( -clone 0 -fill #222b6d -colorize 100% ) ( -clone 0 -colorspace gray -negate ) -compose blend -define "
    "compose:args=100,0 -composite");

} // namespace

// Declared in a .cpp file, so the generated tst_looks.moc has to be included after it.
class TestLooks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void looksMatchTheCommandLine_data();
    void looksMatchTheCommandLine();
    void looksThatCannotRunLeaveTheImage_data();
    void looksThatCannotRunLeaveTheImage();
    void colortoneOfType1Fails();
    void borderAndVignette();
    void commandsThatWouldTouchFiles_data();
    void commandsThatWouldTouchFiles();
    void inputOperandIgnoresCase();
    void looksOnTwoThreadsAtOnce();

private:
    QTemporaryDir mFolder;
    QString mInput;
    QString mPreviousCurrent;
};

void TestLooks::initTestCase()
{
    QVERIFY(mFolder.isValid());
    mInput = mFolder.filePath(QStringLiteral("pattern.png"));
    // PNG is lossless, so the peer reads the very pixels that testPattern() returns.
    QVERIFY(testPattern().save(mInput));
}

void TestLooks::init()
{
    // Anything a command wrote by its own names would land in the working folder.
    mPreviousCurrent = QDir::currentPath();
    QVERIFY(QDir::setCurrent(mFolder.path()));
}

void TestLooks::cleanup()
{
    for (const QString& folder : {mFolder.path(), QDir::tempPath()}) {
        for (const char* name : {"input.jpg", "output.jpg", "x.png", "INPUT.JPG"})
            QVERIFY2(!QFileInfo::exists(QDir(folder).filePath(QLatin1String(name))), qPrintable(folder + QLatin1Char('/') + QLatin1String(name)));
    }
    QDir::setCurrent(mPreviousCurrent);
}

void TestLooks::looksMatchTheCommandLine_data()
{
    QTest::addColumn<QString>("className");
    // The peer runs these one after the other, each on the last one's lossless result.
    QTest::addColumn<QStringList>("steps");

    QTest::newRow("Toaster") << "ToasterEffect"
                             << QStringList{kToneBlack, "-modulate 150,80,100 -gamma 1.2 -contrast -contrast"};
    QTest::newRow("Gotham") << "GothamEffect"
                            << QStringList{"-modulate 120,10,100 -fill #222b6d -colorize 20 -gamma 0.5 -contrast -contrast"};
    // The peer gets one tone although the look asks for two: the #f7daae one is refused and leaves
    // the image as it was, see colortoneOfType1Fails().
    QTest::newRow("Nashville, first tone and last command")
        << "NashvilleEffect" << QStringList{kToneBlue, "-contrast -modulate 100,150,100 -auto-gamma"};
    QTest::newRow("Lomo") << "LomoEffect" << QStringList{"-channel R -level 33% -channel G -level 33%"};
    QTest::newRow("Greyscale") << "GreyscaleEffect" << QStringList{"-channel RGBA -matte -colorspace gray"};
}

void TestLooks::looksMatchTheCommandLine()
{
    QFETCH(QString, className);
    QFETCH(QStringList, steps);
    if (peerConvert().isEmpty())
        QSKIP("the convert command of the imagemagick package is not installed");

    // Between the steps the peer keeps the full 16 bits, as the image in memory does.
    QString current = mInput;
    // Runs all steps but the last. Toaster has two, so i takes the value 0 and writes step0.miff,
    // which the last step then reads; Lomo has one, so the loop is skipped and runPeer() starts
    // from pattern.png.
    for (int i = 0; i < steps.size() - 1; ++i) {
        const QString next = mFolder.filePath(QStringLiteral("step%1.miff").arg(i));
        QProcess process;
        process.start(peerConvert(), QStringList{current} + options(steps.at(i))
                                         + QStringList{QStringLiteral("-depth"), QStringLiteral("16"), next});
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), 0);
        current = next;
    }
    const QImage expected = runPeer(current, options(steps.last()), mFolder.filePath(QStringLiteral("peer.png")));
    QVERIFY(!expected.isNull());

    std::unique_ptr<ImageEffect> effect = makeEffect(className);
    Magick::Image image(mInput.toStdString());
    // The refused second tone logs its two messages in the middle of the look, which goes on with
    // its last command afterwards.
    if (className == QLatin1String("NashvilleEffect")) {
        QTest::ignoreMessage(QtDebugMsg, kFailureLine);
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^convert input.jpg .*#f7daae")));
    }
    effect->execute(image, 1.0);
    const QString oursPath = mFolder.filePath(QStringLiteral("ours.png"));
    image.depth(8);
    image.write(oursPath.toStdString());
    const QImage ours = QImage(oursPath).convertToFormat(QImage::Format_ARGB32);
    // Without this, a look that does nothing could pass if the peer's picture were unchanged too.
    QVERIFY(maxChannelDifference(ours, testPattern()) != 0);
    QCOMPARE(maxChannelDifference(ours, expected), 0);
}

void TestLooks::looksThatCannotRunLeaveTheImage_data()
{
    QTest::addColumn<QString>("className");
    QTest::newRow("Kelvin") << "KelvinEffect";
    QTest::newRow("TiltShift") << "TiltShiftEffect";
}

void TestLooks::looksThatCannotRunLeaveTheImage()
{
    QFETCH(QString, className);
    std::unique_ptr<ImageEffect> effect = makeEffect(className);
    Magick::Image image = toEffectImage(testPattern());
    QTest::ignoreMessage(QtDebugMsg, kFailureLine);
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^convert \\( input.jpg ")));
    effect->execute(image, 1.0);
    QCOMPARE(maxChannelDifference(toQImage(image), testPattern()), 0);
}

void TestLooks::colortoneOfType1Fails()
{
    Magick::Image image = toEffectImage(testPattern());
    // Two spaces follow gray where kToneBlack has -negate. They make an empty argument, which is
    // refused as in the row of that name below, and they must stay in the expected text.
    expectFailure(QStringLiteral("convert input.jpg ( -clone 0 -fill #f7daae -colorize 100% ) ( -clone 0 -colorspace "
                                 "gray  ) -compose blend -define compose:args=100,0 -composite output.jpg"));
    anyEffect()->colortone(image, "#f7daae", 100, 1);
    QCOMPARE(maxChannelDifference(toQImage(image), testPattern()), 0);
}

void TestLooks::borderAndVignette()
{
    Magick::Image image = toEffectImage(filledImage(QSize(20, 10), Qt::white));
    anyEffect()->border(image, "#ff0000", 3);
    const QImage bordered = toQImage(image);
    // The width is added on both sides: 20 + 2 * 3 = 26 and 10 + 2 * 3 = 16. Pixel (0, 0) lies in
    // the border, (13, 8) in the white middle.
    QCOMPARE(bordered.size(), QSize(26, 16));
    QCOMPARE(bordered.pixelColor(0, 0), QColor(Qt::red));
    QCOMPARE(bordered.pixelColor(13, 8), QColor(Qt::white));

    // The gradient is a pseudo-image, which no command may read.
    expectFailure(QStringLiteral("convert ( input.jpg ) ( -size 13x8 radial-gradient:black-white -gravity center -crop "
                                 "26x16+0+0 +repage ) -compose multiply -flatten output.jpg"));
    anyEffect()->vignette(image, "black", "white", 0.5);
    QCOMPARE(maxChannelDifference(toQImage(image), bordered), 0);
}

// %1 stands for the test folder. createdFile names a file the command would have written had it
// run; it is empty where there is none to look for.
void TestLooks::commandsThatWouldTouchFiles_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("createdFile");
    QTest::newRow("an existing file as operand") << "convert input.jpg existing.png -composite output.jpg" << "";
    QTest::newRow("an absolute path as operand") << "convert input.jpg %1/existing.png -composite output.jpg" << "";
    QTest::newRow("a pseudo-image") << "convert rose: output.jpg" << "";
    QTest::newRow("a gradient") << "convert -size 10x10 gradient:red-blue output.jpg" << "";
    QTest::newRow("-write") << "convert input.jpg -write x.png output.jpg" << "x.png";
    QTest::newRow("+write") << "convert input.jpg +write %1/x.png output.jpg" << "x.png";
    QTest::newRow("an empty argument") << "convert input.jpg  -negate output.jpg" << "";
    QTest::newRow("arguments from a file") << "convert input.jpg @existing.png output.jpg" << "";
    QTest::newRow("a wildcard") << "convert input.jpg *.png -composite output.jpg" << "";
    QTest::newRow("a fill pattern from a file") << "convert input.jpg -fill existing.png -colorize 50 output.jpg" << "";
    QTest::newRow("a texture") << "convert input.jpg -texture existing.png output.jpg" << "";
    QTest::newRow("a drawn image") << "convert input.jpg -draw image output.jpg" << "";
    QTest::newRow("a definition beyond composing") << "convert input.jpg -define registry:x=1 output.jpg" << "";
    QTest::newRow("an unknown option") << "convert input.jpg -nonsense output.jpg" << "";
    QTest::newRow("an option for the output") << "convert input.jpg -negate" << "";
    // Here output.jpg stands where -gamma expects its value, which leaves no output name.
    QTest::newRow("an option without its argument") << "convert input.jpg -gamma output.jpg" << "";
    QTest::newRow("nothing but the program") << "convert" << "";
    QTest::newRow("an existing file as output") << "convert input.jpg -negate %1/existing.png" << "";
}

void TestLooks::commandsThatWouldTouchFiles()
{
    QFETCH(QString, command);
    QFETCH(QString, createdFile);
    const QString existing = mFolder.filePath(QStringLiteral("existing.png"));
    QVERIFY(filledImage(QSize(4, 4), Qt::green).save(existing));
    const QByteArray existingBytes = [&] {
        QFile file(existing);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // arg() warns about a text without a placeholder, so it is called just for the rows that have
    // one.
    const QString text = command.contains(QLatin1String("%1")) ? command.arg(mFolder.path()) : command;

    // Only the output naming an existing file can run: it still writes nothing there.
    const bool runs = text.endsWith(QLatin1String("existing.png")) && text.contains(QLatin1String("-negate"));
    Magick::Image image = toEffectImage(testPattern());
    if (!runs)
        expectFailure(text);
    anyEffect()->cmdExec(image, text.toUtf8().constData());
    if (runs)
        QVERIFY(maxChannelDifference(toQImage(image), testPattern()) > 0);
    else
        QCOMPARE(maxChannelDifference(toQImage(image), testPattern()), 0);

    QFile file(existing);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), existingBytes);
    if (!createdFile.isEmpty())
        QVERIFY(!QFileInfo::exists(mFolder.filePath(createdFile)));
    // Compares numbers, so files of earlier tests such as pattern.png do no harm. A new file with
    // another ending, say output.jpg, makes the left side larger by one.
    QCOMPARE(QDir(mFolder.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).size(),
             QDir(mFolder.path()).entryList({QStringLiteral("*.png"), QStringLiteral("*.miff")}, QDir::Files).size());
}

void TestLooks::inputOperandIgnoresCase()
{
    Magick::Image image = toEffectImage(filledImage(QSize(3, 3), Qt::white));
    anyEffect()->cmdExec(image, "convert INPUT.JPG -negate result.PNG");
    // White turning black shows that INPUT.JPG was taken as the image in memory, although no such
    // file exists.
    QCOMPARE(toQImage(image).pixelColor(1, 1), QColor(Qt::black));
    QVERIFY(!QFileInfo::exists(mFolder.filePath(QStringLiteral("result.PNG"))));
}

void TestLooks::looksOnTwoThreadsAtOnce()
{
    const QImage first = testPattern(QSize(200, 150));
    const QImage second = filledImage(QSize(160, 120), QColor(200, 120, 40));
    // Builds its own effect and image in each call, so the two threads can disturb each other only
    // through state behind the effects or the library, not through objects of this test.
    auto run = [](const QString& className, const QImage& source) {
        std::unique_ptr<ImageEffect> effect = makeEffect(className);
        Magick::Image image = toEffectImage(source);
        effect->execute(image, 1.0);
        return toQImage(image);
    };
    const QImage expectedFirst = run(QStringLiteral("ToasterEffect"), first);
    const QImage expectedSecond = run(QStringLiteral("LomoEffect"), second);

    for (int round = 0; round < 5; ++round) {
        // Written by the threads and read after both wait() calls have succeeded, so no lock is
        // needed.
        QImage resultFirst;
        QImage resultSecond;
        // The caller owns a thread from create(). Deleting one that still runs would abort the
        // program, hence the waits first.
        QThread* a = QThread::create([&] { resultFirst = run(QStringLiteral("ToasterEffect"), first); });
        QThread* b = QThread::create([&] { resultSecond = run(QStringLiteral("LomoEffect"), second); });
        a->start();
        b->start();
        QVERIFY(a->wait(60000));
        QVERIFY(b->wait(60000));
        delete a;
        delete b;
        QCOMPARE(maxChannelDifference(resultFirst, expectedFirst), 0);
        QCOMPARE(maxChannelDifference(resultSecond, expectedSecond), 0);
    }
}

int runLookTests(int argc, char** argv)
{
    TestLooks test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_looks.moc"
