// A project saved over and over by a child process that is killed at random moments: the file
// must open afterwards, at the last save the child reported or at the one it was writing.
// TESSARAVOND_SAVE_KILLS sets the number of kills (a few by default; `make fuzz` asks for many).
#include "model/persistence/DbFile.h"
#include "model/persistence/Document.h"
#include "model/page/Layer.h"
#include "model/catalogue/Product.h"
#include "model/catalogue/ProductManager.h"
#include "model/project/Project.h"
#include "model/page/Sheet.h"
#include "model/page/TextItem.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextStream>

#include <cstdio>
#include <memory>

namespace {

const QString kMarkPrefix = QStringLiteral("save ");

// Noise does not compress: each save writes a picture of its full size.
QByteArray noisePng(int side)
{
    QImage noise(side, side, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(noise.scanLine(y));
        for (int x = 0; x < noise.width(); ++x)
            line[x] = QRandomGenerator::global()->generate();
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    noise.save(&buffer, "PNG");
    return bytes;
}

TextItem* markItem(const Project& project)
{
    const QList<Sheet*> sheets = project.sheets();
    if (sheets.isEmpty())
        return nullptr;
    // Plain text boxes only: a cover's spine text is a text too.
    const QList<TextItem*> texts = sheets.first()->itemsOfType<TextItem>(QStringLiteral("TextItem"));
    return texts.isEmpty() ? nullptr : texts.first();
}

// The save number the project's first text holds; -1 when there is none.
int markOf(const Project& project)
{
    const TextItem* mark = markItem(project);
    if (!mark)
        return -1;
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("save (\\d+)")).match(mark->plainText());
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

void setMark(Project& project, int number)
{
    TextItem* mark = markItem(project);
    if (!mark)
        return;
    project.lockUndoStack();
    mark->setHtmlString(Qt::convertFromPlainText(kMarkPrefix + QString::number(number)));
    project.unlockUndoStack();
}

// The first project: a book of the catalogue with its sheets, a text on the cover that counts
// the saves, an image and, from the save, a thumbnail. Answers its number of sheets.
int createProject(const QString& path)
{
    QString error;
    std::unique_ptr<Project> project(
        Project::projectFromProduct(ProductManager::instance()->productForId(QStringLiteral("book_a4")), false, &error));
    if (!project || !project->createFile(&error) || project->sheets().isEmpty())
        return -1;
    auto* mark = new TextItem();
    mark->init(QPointF(20.0, 20.0), QSizeF(100.0, 30.0));
    project->lockUndoStack();
    project->sheets().first()->currentLayer()->appendItem(mark);
    project->unlockUndoStack();
    setMark(*project, 0);
    if (project->dbFile()->addImage(noisePng(64), DbFile::ImageTypeImage, QString()).isEmpty()
        || !project->saveAs(path, &error) || project->thumbnailImageId().isEmpty())
        return -1;
    return int(project->sheets().size());
}

// The child: opens the project and saves it with a new number, a new sheet every few saves and
// a new image, reporting each finished save, until it is killed.
int runSaveLoop(const QString& path)
{
    QString error;
    std::unique_ptr<Document> document(Document::createFromFile(path, &error));
    Project* project = Document::toProject(document.get());
    if (!project) {
        std::fprintf(stderr, "cannot open %s: %s\n", qPrintable(path), qPrintable(error));
        return 2;
    }
    int number = markOf(*project);
    if (number < 0)
        return 3;
    QTextStream out(stdout);
    out << "ready=" << number << Qt::endl;
    for (;;) {
        ++number;
        setMark(*project, number);
        if (number % 3 == 0) {
            project->lockUndoStack();
            project->insertSheets(project->sheets().size() - 1, {project->product()->createDefaultSheet()});
            project->unlockUndoStack();
        }
        project->dbFile()->addImage(noisePng(160), DbFile::ImageTypeImage, QString());
        project->setIsDirty(true);
        if (!project->save())
            return 4;
        out << "saved=" << number << Qt::endl;
    }
}

int saveKills()
{
    bool ok = false;
    const int kills = qEnvironmentVariableIntValue("TESSARAVOND_SAVE_KILLS", &ok);
    return ok && kills > 0 ? kills : 5;
}

} // namespace

class TestProjectSaveKills : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void killedSavesKeepTheFile();
};

void TestProjectSaveKills::killedSavesKeepTheFile()
{
    // A saved file, not a temporary one: the home folder lies outside the temporary folder.
    QTemporaryDir folder(QDir::homePath() + QStringLiteral("/kills-XXXXXX"));
    QVERIFY(folder.isValid());
    QVERIFY(!DbFile::isTempFilePath(folder.path()));
    const QString path = folder.filePath(QStringLiteral("killed.tessaravond"));
    const int sheets = createProject(path);
    QVERIFY(sheets > 0);

    int known = 0;
    int inFlightKept = 0;
    const int kills = saveKills();
    for (int kill = 0; kill < kills; ++kill) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--save-loop"), path});
        QVERIFY(child.waitForStarted(10000));
        QString output;
        QElapsedTimer waited;
        waited.start();
        while (!output.contains(QLatin1String("ready=")) && waited.elapsed() < 30000) {
            if (child.state() != QProcess::Running) {
                child.waitForFinished(1000);
                QFAIL(qPrintable(QStringLiteral("the child ended with %1: %2")
                                     .arg(child.exitCode())
                                     .arg(QString::fromUtf8(child.readAllStandardError()).right(2000))));
            }
            child.waitForReadyRead(100);
            output += QString::fromUtf8(child.readAllStandardOutput());
        }
        QVERIFY2(output.contains(QLatin1String("ready=")), "the child never opened the project");
        // Somewhere inside one of the next saves, or between two.
        const int delay = QRandomGenerator::global()->bounded(5, 400);
        QTest::qWait(delay);
        child.kill();
        QVERIFY(child.waitForFinished(10000));
        output += QString::fromUtf8(child.readAllStandardOutput());

        int reported = known;
        const QRegularExpression saved(QStringLiteral("saved=(\\d+)"));
        for (auto it = saved.globalMatch(output); it.hasNext();)
            reported = it.next().captured(1).toInt();

        QString error;
        std::unique_ptr<Document> reopened(Document::createFromFile(path, &error));
        Project* project = Document::toProject(reopened.get());
        QVERIFY2(project, qPrintable(QStringLiteral("kill %1 after %2 ms: %3").arg(kill).arg(delay).arg(error)));
        const int mark = markOf(*project);
        QVERIFY2(mark == reported || mark == reported + 1,
                 qPrintable(QStringLiteral("kill %1 after %2 ms: reported %3, file holds %4")
                                .arg(kill)
                                .arg(delay)
                                .arg(reported)
                                .arg(mark)));
        QVERIFY(!project->thumbnailImageId().isEmpty());
        QCOMPARE(int(project->sheets().size()), sheets + mark / 3);
        inFlightKept += mark == reported + 1 ? 1 : 0;
        known = mark;
    }
    qInfo() << kills << "kills; saves found in the file although not reported yet:" << inFlightKept
            << "; last save" << known;
}

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    ProductManager::instance()->loadProducts();
    if (argc == 3 && qstrcmp(argv[1], "--save-loop") == 0)
        return runSaveLoop(QString::fromLocal8Bit(argv[2]));
    TestProjectSaveKills test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_projectsavekills.moc"
