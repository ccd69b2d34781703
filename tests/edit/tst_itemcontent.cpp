/*
 * Checks how an ImageItemContent captures a box's photo ids, pixel size, aspect ratio and
 * correction, and how another box takes that capture over. Each test builds its boxes through
 * PhotoProject, which hands them out with an empty undo stack, apart from one that uses a box
 * outside a project. Copies of a snapshot share one correction effect, which has to live exactly
 * as long as its last holder, while boxes keep effects of their own. The lifetime tests follow
 * that shared effect through a QPointer, which turns null once the effect is deleted.
 */
#include "TestSupport.h"
#include "edit/ImageItemContent.h"
#include "edit/TextItemContent.h"
#include "images/ImageManager.h"
#include "model/ImageEffects/ImageCorrectionEffect.h"
#include "model/page/ImageItem.h"
#include "model/page/Layer.h"
#include "model/page/Sheet.h"
#include "model/persistence/DbFile.h"
#include "model/project/Project.h"
#include "sources/AssetInformation.h"

#include <QApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <memory>
#include <optional>

namespace {

// A project in a container file of a temporary folder, with one sheet for boxes.
struct PhotoProject {
    // Declared before the project, so it is destroyed after it: the container's folder is still
    // there while the project shuts down.
    QTemporaryDir folder;
    std::unique_ptr<Project> project;
    Sheet* sheet = new Sheet();

    explicit PhotoProject(const QString& name = QStringLiteral("content.project"))
    {
        auto* file = new DbFile();
        QString error;
        // A constructor cannot report a failed check to the test library, so a missing container
        // aborts the whole run. The conditions stop at the first failure, and the message stays
        // empty if the folder itself was invalid.
        if (!folder.isValid() || !file->create(DbFile::DocumentTypeProject, &error)
            || !file->copyOpen(folder.filePath(name), &error))
            qFatal("no container: %s", qPrintable(error));
        project = std::make_unique<Project>(file);
        sheet->init(Sheet::DoublePage, QSizeF(420.0, 297.0), QRectF(3.0, 3.0, 414.0, 291.0));
        sheet->setProject(project.get());
        project->setupCustomObservations();
    }

    QUndoStack* undo() const { return project->undoStack(); }

    // Stores a plain one-colour PNG and returns its id, which serves as the box's image hash.
    // Tests that need two distinct photos vary the size and the colour.
    QString addPhoto(const QSize& pixels, const QColor& color = Qt::darkGreen)
    {
        return project->dbFile()->addImage(pngBytes(color, pixels), DbFile::ImageTypeImage, QString());
    }

    // A box with the photo (none for an empty id) and that brightness in its correction.
    ImageItem* box(const QString& photo, double brightness = 0.0, const QSizeF& size = QSizeF(100.0, 100.0))
    {
        auto* made = new ImageItem();
        made->init(QPointF(10.0, 10.0), size);
        // Filling the box is set-up, not an action under test. The lock and the later clear()
        // leave the undo stack empty, which the count of 1 in exchangeIsOneUndoStep depends on.
        project->lockUndoStack();
        sheet->currentLayer()->appendItem(made);
        if (!photo.isEmpty()) {
            made->setImageHash(photo);
            made->setImageUniqueId(QStringLiteral("unique-") + photo);
            made->setImageSize(QSizeF(100.0, 100.0));
        }
        // Set for a box without a photo as well, so a test can show that an empty box's snapshot
        // drops the correction.
        correctionOf(made)->setBrightness(brightness);
        project->unlockUndoStack();
        undo()->clear();
        return made;
    }

    // Gives null if the box's effect is of another type; the callers here use the result
    // unchecked.
    static ImageCorrectionEffect* correctionOf(const ImageItem* box)
    {
        return qobject_cast<ImageCorrectionEffect*>(box->imageCorrectionEffect());
    }
};

// NaN marks a snapshot without a correction. It equals no expected brightness, so the comparison
// fails instead of a null pointer being read.
double brightnessOf(const ImageItemContent& content)
{
    const auto* correction = qobject_cast<const ImageCorrectionEffect*>(content.correctionEffect.data());
    return correction ? correction->brightness() : qQNaN();
}

} // namespace

// Snapshots of what a box shows, detached from the box, and how boxes take them over.
class TestItemContent : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void emptyBoxGivesItsOwnRatio_data();
    void emptyBoxGivesItsOwnRatio();
    void filledBoxWithoutRegistry();
    void filledBoxReadsTheRegistry_data();
    void filledBoxReadsTheRegistry();
    void externallyEditedPhotoGivesItsOwnSize();
    void emptySnapshotClearsTheReceiver();
    void exchangeIsOneUndoStep();
    void copiesDeleteTheCorrectionOnce_data();
    void copiesDeleteTheCorrectionOnce();
    void snapshotKeepsTheCorrectionOfTheCapture();
    void assetKeepsTheSharedCorrection();
};

void TestItemContent::emptyBoxGivesItsOwnRatio_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<double>("ratio");
    QTest::newRow("100 x 50") << QSizeF(100.0, 50.0) << 2.0;
    QTest::newRow("50 x 100") << QSizeF(50.0, 100.0) << 0.5;
    // A side of zero has no usable ratio, so 1.0 is expected. This holds for a zero width too,
    // where 0 / 50 would otherwise give 0.
    QTest::newRow("height 0") << QSizeF(100.0, 0.0) << 1.0;
    QTest::newRow("width 0") << QSizeF(0.0, 50.0) << 1.0;
}

void TestItemContent::emptyBoxGivesItsOwnRatio()
{
    QFETCH(QSizeF, size);
    QFETCH(double, ratio);
    PhotoProject fixture;
    ImageItem* box = fixture.box(QString(), 30.0, size);
    const ImageItemContent content(box);
    QCOMPARE(content.aspectRatio, ratio);
    QVERIFY(content.imageHash.isEmpty());
    // The box was made with brightness 30, yet without a photo its snapshot carries no correction.
    QVERIFY(!content.correctionEffect);
    // This is the value of a default QSize, meaning that no pixel size is known.
    QCOMPARE(content.pixelSize, QSize(-1, -1));
}

void TestItemContent::filledBoxWithoutRegistry()
{
    // The box belongs to no sheet or project, so there is no image manager to ask for the photo's
    // size.
    ImageItem loose;
    loose.init(QPointF(0.0, 0.0), QSizeF(100.0, 50.0));
    loose.setImageHash(QStringLiteral("somephoto"));
    QVERIFY(loose.hasContent());
    QVERIFY(!loose.imageManager());
    const ImageItemContent content(&loose);
    QCOMPARE(content.imageHash, QStringLiteral("somephoto"));
    QCOMPARE(content.pixelSize, QSize(-1, -1));
    // A filled box with an unknown photo size falls back to 1.0, not to its own shape, which would
    // be 100 / 50 = 2.0.
    QCOMPARE(content.aspectRatio, 1.0);
}

void TestItemContent::filledBoxReadsTheRegistry_data()
{
    QTest::addColumn<bool>("givenRegistry");
    QTest::newRow("the box's own") << false;
    QTest::newRow("the given one") << true;
}

void TestItemContent::filledBoxReadsTheRegistry()
{
    QFETCH(bool, givenRegistry);
    PhotoProject fixture;
    PhotoProject elsewhere(QStringLiteral("elsewhere.project"));
    // Only the registry asked knows the photo: 40 x 20 in the box's own, 30 x 60 in the other.
    const QString photo = givenRegistry ? elsewhere.addPhoto(QSize(30, 60)) : fixture.addPhoto(QSize(40, 20));
    ImageItem* box = fixture.box(photo, 25.0);
    // Null makes the snapshot ask the box's own registry. In the other row the photo exists only
    // in the second project, so its size can come only from the registry passed in.
    ImageManager* registry = givenRegistry ? elsewhere.project->imageManager() : nullptr;
    const ImageItemContent content(box, registry);
    QCOMPARE(content.imageHash, photo);
    QCOMPARE(content.uniqueId, QStringLiteral("unique-") + photo);
    QCOMPARE(content.pixelSize, givenRegistry ? QSize(30, 60) : QSize(40, 20));
    // The ratio follows the photo's pixels, 30 / 60 = 0.5 or 40 / 20 = 2.0, although the box
    // itself is square.
    QCOMPARE(content.aspectRatio, givenRegistry ? 0.5 : 2.0);
    QCOMPARE(brightnessOf(content), 25.0);
    // A copy, not the box's own effect.
    QVERIFY(content.correctionEffect.data() != box->imageCorrectionEffect());
    // Without a parent, no other object deletes the effect while the snapshot still holds it.
    QVERIFY(!content.correctionEffect->parent());
}

void TestItemContent::externallyEditedPhotoGivesItsOwnSize()
{
    PhotoProject fixture;
    const QString original = fixture.addPhoto(QSize(40, 20), Qt::red);
    const QString edited = fixture.addPhoto(QSize(30, 60), Qt::blue);
    ImageItem* box = fixture.box(original);
    fixture.project->lockUndoStack();
    box->setExternalImageHash(edited);
    fixture.project->unlockUndoStack();
    const ImageItemContent content(box);
    QCOMPARE(content.imageHash, original);
    QCOMPARE(content.externalImageHash, edited);
    // Size and ratio come from the edited photo, 30 / 60 = 0.5, while imageHash still names the
    // original of 40 x 20.
    QCOMPARE(content.pixelSize, QSize(30, 60));
    QCOMPARE(content.aspectRatio, 0.5);
}

void TestItemContent::emptySnapshotClearsTheReceiver()
{
    PhotoProject fixture;
    ImageItem* empty = fixture.box(QString());
    ImageItem* filled = fixture.box(fixture.addPhoto(QSize(40, 20)));
    // Taking over an empty snapshot is not ignored: it removes the photo the receiver had.
    filled->registerContent(ImageItemContent(empty));
    QVERIFY(!filled->hasContent());
    QVERIFY(filled->imageHash().isEmpty());
}

void TestItemContent::exchangeIsOneUndoStep()
{
    PhotoProject fixture;
    const QString wide = fixture.addPhoto(QSize(40, 20), Qt::red);
    const QString tall = fixture.addPhoto(QSize(20, 40), Qt::blue);
    // Photos and brightness values differ between the boxes, so a swap that moved only one of the
    // two would show.
    ImageItem* first = fixture.box(wide, 30.0);
    ImageItem* second = fixture.box(tall, -20.0);

    first->exchangeContent(second);
    QCOMPARE(fixture.undo()->count(), 1);
    QCOMPARE(fixture.undo()->undoText(), QStringLiteral("Image exchanged"));
    QCOMPARE(first->imageHash(), tall);
    QCOMPARE(second->imageHash(), wide);
    QCOMPARE(PhotoProject::correctionOf(first)->brightness(), -20.0);
    QCOMPARE(PhotoProject::correctionOf(second)->brightness(), 30.0);
    // Each box holds its own effect, none shares the other's.
    QVERIFY(first->imageCorrectionEffect() != second->imageCorrectionEffect());

    // A single undo has to bring back the photos and the corrections of both boxes.
    fixture.undo()->undo();
    QCOMPARE(first->imageHash(), wide);
    QCOMPARE(second->imageHash(), tall);
    QCOMPARE(PhotoProject::correctionOf(first)->brightness(), 30.0);
    QCOMPARE(PhotoProject::correctionOf(second)->brightness(), -20.0);
}

void TestItemContent::copiesDeleteTheCorrectionOnce_data()
{
    // Lists the indexes of the copies in the order they are destroyed; index 0 is the one captured
    // from the box.
    QTest::addColumn<QList<int>>("order");
    QTest::newRow("capture first") << QList<int>{0, 1, 2};
    QTest::newRow("capture last") << QList<int>{2, 1, 0};
    QTest::newRow("capture in between") << QList<int>{1, 0, 2};
}

void TestItemContent::copiesDeleteTheCorrectionOnce()
{
    QFETCH(QList<int>, order);
    PhotoProject fixture;
    ImageItem* box = fixture.box(fixture.addPhoto(QSize(40, 20)), 12.0);
    std::optional<ImageItemContent> copies[3];
    copies[0].emplace(box);
    // The copies are made in different ways: by copying an optional, by assigning over an existing
    // snapshot, and by storing that snapshot in an optional.
    copies[1] = copies[0];
    ImageItemContent assigned;
    assigned = *copies[1];
    copies[2] = assigned;
    // Overwriting the helper drops its share of the effect, which leaves the three entries of the
    // array as the only holders.
    assigned = ImageItemContent();
    const QPointer<ImageEffect> correction = copies[0]->correctionEffect.data();
    QVERIFY(correction);
    for (int i = 0; i < order.size(); ++i) {
        // Before each reset at least one copy is left, so the effect must still be alive; only the
        // third reset may delete it.
        QVERIFY(correction);
        copies[order.at(i)].reset();
    }
    QVERIFY(!correction);
    // The box's own effect is untouched.
    QCOMPARE(PhotoProject::correctionOf(box)->brightness(), 12.0);
}

void TestItemContent::snapshotKeepsTheCorrectionOfTheCapture()
{
    PhotoProject fixture;
    const QString photo = fixture.addPhoto(QSize(40, 20));
    ImageItem* box = fixture.box(photo, 40.0);
    const ImageItemContent content(box);
    // The box's effect changes after the capture and then goes away with the box. The snapshot
    // must still say 40, neither -60 nor a value read from a deleted effect.
    PhotoProject::correctionOf(box)->setBrightness(-60.0);
    delete box;
    QCOMPARE(brightnessOf(content), 40.0);

    // A receiver built from the snapshot takes that correction as its own copy.
    ImageItem* receiver = fixture.box(QString());
    receiver->registerContent(content);
    QCOMPARE(receiver->imageHash(), photo);
    QCOMPARE(PhotoProject::correctionOf(receiver)->brightness(), 40.0);
    QVERIFY(receiver->imageCorrectionEffect() != content.correctionEffect.data());
}

void TestItemContent::assetKeepsTheSharedCorrection()
{
    PhotoProject fixture;
    ImageItem* box = fixture.box(fixture.addPhoto(QSize(40, 20)), 15.0);
    QPointer<ImageEffect> correction;
    {
        // Held in an optional so that the first asset can be destroyed while its copy lives on.
        std::optional<AssetInformation> asset;
        asset.emplace(box);
        correction = asset->itemContent().correctionEffect.data();
        const AssetInformation copy = *asset;
        asset.reset();
        // The copy alone now keeps the effect alive. It goes out of scope at the closing brace,
        // after which the pointer must be null.
        QVERIFY(correction);
        QCOMPARE(brightnessOf(copy.itemContent()), 15.0);
        // The style copy is left to whoever uses the asset.
        delete copy.itemStyle();
    }
    QVERIFY(!correction);
}

int main(int argc, char* argv[])
{
    // Created before the tests run, and the name and version are set before the fixture makes its
    // first container.
    QApplication app(argc, argv);
    // Containers record the program's name and version.
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    TestItemContent test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_itemcontent.moc"
