/*
 * Checks how an ImageItem reads and saves its XML, records changes for undo, places its photo and
 * handles its effects. Tests that need a project let Fixture build one and add boxes with the undo
 * stack locked, then compare the step count, the step texts and the announced property keys; the
 * others work on a loose box. Rows from a function ending in _data feed the test of the same name,
 * which fetches them by column name. The main function sets up the application before handing the
 * test object to QTest.
 */
#include "TestSupport.h"
#include "WarningCatcher.h"
#include "app/Utilities.h"
#include "images/ImageManager.h"
#include "model/persistence/DbFile.h"
#include "model/ImageEffects/BlurEffect.h"
#include "model/ImageEffects/GreyscaleEffect.h"
#include "model/ImageEffects/ImageCorrectionEffect.h"
#include "model/ImageEffects/ImageEffectFactory.h"
#include "model/ImageEffects/SepiaEffect.h"
#include "model/page/ImageItem.h"
#include "model/page/Layer.h"
#include "model/page/MaterialCoverSheet.h"
#include "model/project/Project.h"
#include "model/persistence/PropertyKeys.h"
#include "model/page/Sheet.h"
#include "model/page/StickerItem.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <algorithm>
#include <memory>

namespace {

// A project with one sheet and its undo stack, as the editor works on it; with a container
// folder it keeps its images in a container file there.
struct Fixture {
    std::unique_ptr<Project> project;
    Sheet* sheet = nullptr;
    // Keys of the property changes the project has announced, oldest first. Adding items may
    // announce changes too, so a test that checks this list clears it just before the step it is
    // about.
    QList<PropertyKeyType> keys;

    // Pass a kind to test on a special sheet, such as a MaterialCoverSheet; null gives a plain
    // one. An empty containerPath gives a project without a container file, which is enough for
    // tests that never look up a stored image.
    explicit Fixture(Sheet* kind = nullptr, const QString& containerPath = QString())
    {
        if (containerPath.isEmpty()) {
            project = std::make_unique<Project>();
        } else {
            auto* file = new DbFile();
            QString error;
            // The second call runs only if the first succeeded, so error holds the message of the
            // one that failed. Ending the run at once is deliberate: a constructor has no result
            // to return, and QVERIFY would leave just this function.
            if (!file->create(DbFile::DocumentTypeProject, &error) || !file->copyOpen(containerPath, &error))
                qFatal("no container: %s", qPrintable(error));
            project = std::make_unique<Project>(file);
        }
        sheet = kind ? kind : new Sheet();
        sheet->init(Sheet::DoublePage, QSizeF(420.0, 297.0), QRectF(3.0, 3.0, 414.0, 291.0));
        sheet->setProject(project.get());
        project->setupCustomObservations();
        // Connected last, so what the set-up above announces is not collected. The lambda keeps
        // the address of this Fixture, which must therefore stay where it was built and not be
        // moved or copied. With the project as context, the connection ends with it.
        QObject::connect(project.get(), &RootPropertyObserver::propertyDidChange, project.get(),
                         [this](PropertyObserver*, PropertyKeyType key, QVariant, QVariant) { keys.append(key); });
    }

    QUndoStack* undo() const { return project->undoStack(); }

    // Puts a new item of type T on the current layer, 80 by 60 at (10, 10). The lock keeps the
    // insertion off the undo stack, so a fresh Fixture still counts 0 steps afterwards and a test
    // can expect exactly the steps it causes itself.
    template <class T>
    T* add()
    {
        T* item = new T();
        item->init(QPointF(10.0, 10.0), QSizeF(80.0, 60.0));
        project->lockUndoStack();
        sheet->currentLayer()->appendItem(item);
        project->unlockUndoStack();
        return item;
    }
};

// Saves in document mode into a fresh array, so two states can be compared byte by byte.
QByteArray dataOf(const Storable& storable)
{
    QByteArray data;
    storable.saveToData(data, Storable::SaveModeDocument);
    return data;
}

// Class names in the order of the container. Order matters to the callers: they compare with a
// list, not a set.
QStringList effectClasses(const ImageEffectContainer& container)
{
    QStringList names;
    for (const ImageEffect* effect : container.effects())
        names << effect->className();
    return names;
}

// Builds new effect objects on every call, so two containers made from the same arguments are
// equal in value but share no pointers. The class names must be ones the factory knows, as it
// returns null for others.
ImageEffectContainer container(const QString& name, const QStringList& classes)
{
    ImageEffectContainer made(false, name);
    for (const QString& className : classes)
        made.appendWithoutUndo(ImageEffectFactory::createEffect(className));
    return made;
}

} // namespace

// QTest runs the private slots in the order declared here and treats a slot ending in _data as the
// row source of its namesake. Since Q_OBJECT stands in a .cpp file, the moc output has to be
// included at the end of it.
class TestImageItems : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newBox();
    void elementWithoutAttributes();
    void attributeReading_data();
    void attributeReading();
    void correctionElement_data();
    void correctionElement();
    void goldenDocument();
    void setterProtocol_data();
    void setterProtocol();
    void plainMembersStayQuiet();
    void correctionEffectIsOneUndoStep();
    void effectListComparedBeforeRecording();
    void correctionPreviewAnnouncesOnlyChanges();
    void changingImageSignalsOnlyChanges();
    void placementAboutTheCentre();
    void combinedHashAndRegistry();
    void emptyImageHashDrawnOnce();
    void editModeAndResizing();
    void effectFactory();
    void workerReadBoxKeepsItsEffects();
};

// Pins the defaults of a box that was set up with init and belongs to no project.
void TestImageItems::newBox()
{
    ImageItem box;
    box.init(QPointF(1.0, 2.0), QSizeF(30.0, 20.0));
    QCOMPARE(box.imagePos(), QPointF(0.0, 0.0));
    QCOMPARE(box.imageSize(), QSizeF(0.0, 0.0));
    QVERIFY(box.optimizeImageInPdf());
    QVERIFY(!box.imageFlipHorizontal() && !box.imageFlipVertical());
    QCOMPARE(box.imageRotation(), 0.0);
    QCOMPARE(box.imageScale(), 1.0);
    QCOMPARE(box.typeNumber(), 1);
    QVERIFY(box.correctionEffectPreview());
    QVERIFY(!box.hasContent());
    // The correction effect exists from the start, as a child of the box, so callers need no null
    // check. In its default state it leaves the image as it is, and it is not counted among the
    // image effects.
    auto* correction = qobject_cast<ImageCorrectionEffect*>(box.imageCorrectionEffect());
    QVERIFY(correction);
    QCOMPARE(correction->parent(), &box);
    QVERIFY(!correction->modifiesImage());
    QCOMPARE(box.imageEffects().count(), 0);
    QVERIFY(box.imageEffects().name().isEmpty());
    QCOMPARE(box.emptyIndicatorPixmapName(), QStringLiteral(":/images/baseline-photo_camera-24px.svg"));
    // The photo has no size yet, so its rectangle is empty. The stencil rectangle takes the size
    // of the box but not its position: a box at (1, 2) still starts at (0, 0).
    QCOMPARE(box.imageBoundingRect(), QRectF(0.0, 0.0, 0.0, 0.0));
    QCOMPARE(box.stencilboundingRect(), QRectF(0.0, 0.0, 30.0, 20.0));
}

// Reading an element without attributes must give the same defaults as init does, including the
// correction effect. Note that init is not called here: reading alone has to leave a complete box.
void TestImageItems::elementWithoutAttributes()
{
    ImageItem box;
    QVERIFY(box.initFromData("<ImageItem/>", Storable::SaveModeDocument));
    QVERIFY(!box.hasContent());
    QVERIFY(box.originalImageHash().isEmpty() && box.imageUniqueId().isEmpty() && box.imageLabel().isEmpty());
    QVERIFY(box.optimizeImageInPdf());
    QVERIFY(!box.imageFlipHorizontal() && !box.imageFlipVertical());
    QCOMPARE(box.imageRotation(), 0.0);
    QCOMPARE(box.imageScale(), 1.0);
    QCOMPARE(box.typeNumber(), 1);
    QCOMPARE(box.imagePos(), QPointF(0.0, 0.0));
    QCOMPARE(box.imageSize(), QSizeF(0.0, 0.0));
    QVERIFY(qobject_cast<ImageCorrectionEffect*>(box.imageCorrectionEffect()));
    QCOMPARE(box.imageEffects().count(), 0);
}

// A missing attribute and an unreadable one are different cases. Without imageScale the scale is
// 1, but with text that is no number it is 0; typeNumber likewise goes from 1 to 0. Each row also
// lists the values it does not set, so a side effect on a neighbouring attribute would show.
void TestImageItems::attributeReading_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("rotation");
    QTest::addColumn<int>("typeNumber");
    QTest::addColumn<bool>("optimize");

    QTest::newRow("numbers") << "imageScale=\"2.5\" imageRotation=\"-90\" typeNumber=\"2\"" << 2.5 << -90.0 << 2
                             << true;
    QTest::newRow("scale no number") << "imageScale=\"big\"" << 0.0 << 0.0 << 1 << true;
    QTest::newRow("scale empty") << "imageScale=\"\"" << 0.0 << 0.0 << 1 << true;
    // Values that are not finite have to become 0 on reading. Kept as they are, they would spread
    // through every later calculation of position and size and end up in the saved document.
    QTest::newRow("not finite") << "imageScale=\"inf\" imageRotation=\"nan\"" << 0.0 << 0.0 << 1 << true;
    // This is 2 to the power of 32, one more than 32 bits can hold, and it reads as 0.
    QTest::newRow("type beyond 32 bits") << "typeNumber=\"4294967296\"" << 1.0 << 0.0 << 0 << true;
    QTest::newRow("type no number") << "typeNumber=\"two\"" << 1.0 << 0.0 << 0 << true;
    // Just two texts switch a flag off: false, in capitals as well, and the empty string.
    // Everything else counts as true, so even "no" in the last row leaves the flag on.
    QTest::newRow("flag false in capitals") << "optimizeImageInPdf=\"FALSE\"" << 1.0 << 0.0 << 1 << false;
    QTest::newRow("flag empty") << "optimizeImageInPdf=\"\"" << 1.0 << 0.0 << 1 << false;
    QTest::newRow("flag any other text") << "optimizeImageInPdf=\"no\"" << 1.0 << 0.0 << 1 << true;
}

void TestImageItems::attributeReading()
{
    QFETCH(QString, attributes);
    QFETCH(double, scale);
    QFETCH(double, rotation);
    QFETCH(int, typeNumber);
    QFETCH(bool, optimize);
    ImageItem box;
    // Reading succeeds for every row: a bad value is replaced and does not make the whole element
    // fail.
    QVERIFY(box.initFromData(QStringLiteral("<ImageItem %1/>").arg(attributes).toUtf8(), Storable::SaveModeDocument));
    QCOMPARE(box.imageScale(), scale);
    QCOMPARE(box.imageRotation(), rotation);
    QCOMPARE(box.typeNumber(), typeNumber);
    QCOMPARE(box.optimizeImageInPdf(), optimize);
    // Whatever was read, the next save holds numbers.
    const QByteArray saved = dataOf(box);
    QVERIFY(!saved.contains("nan") && !saved.contains("inf"));
}

// Two places in the XML can hold an ImageCorrectionEffect, and they mean different things. Inside
// the holder element imageCorrectionEffect, spelled with a small i, it is the correction of the
// box; directly below ImageItem it is one entry in the effect list.
void TestImageItems::correctionElement_data()
{
    QTest::addColumn<QString>("children");
    QTest::addColumn<double>("brightness");
    QTest::addColumn<QStringList>("effects");

    QTest::newRow("read") << "<imageCorrectionEffect><ImageCorrectionEffect brightness=\"30\"/></imageCorrectionEffect>"
                          << 30.0 << QStringList();
    QTest::newRow("only the first child") << "<imageCorrectionEffect><ImageCorrectionEffect brightness=\"30\"/>"
                                             "<ImageCorrectionEffect brightness=\"60\"/></imageCorrectionEffect>"
                                          << 30.0 << QStringList();
    // An empty holder, or one with a foreign child, must not leave the box without a correction:
    // it gets a default one with brightness 0.
    QTest::newRow("empty holder gives the default") << "<imageCorrectionEffect/>" << 0.0 << QStringList();
    QTest::newRow("a child that is no effect") << "<imageCorrectionEffect><LineItem/></imageCorrectionEffect>" << 0.0
                                               << QStringList();
    // The brightness of 40 belongs to the listed effect, so the correction of the box still has 0.
    QTest::newRow("a correction among the effects is an effect")
        << "<ImageCorrectionEffect brightness=\"40\"/><NegateEffect/>" << 0.0
        << QStringList{QStringLiteral("ImageCorrectionEffect"), QStringLiteral("NegateEffect")};
    QTest::newRow("unknown elements are skipped") << "<Nothing/><GreyscaleEffect/>" << 0.0
                                                  << QStringList{QStringLiteral("GreyscaleEffect")};
}

void TestImageItems::correctionElement()
{
    QFETCH(QString, children);
    QFETCH(double, brightness);
    QFETCH(QStringList, effects);
    ImageItem box;
    QVERIFY(box.initFromData(QStringLiteral("<ImageItem>%1</ImageItem>").arg(children).toUtf8(),
                             Storable::SaveModeDocument));
    auto* correction = qobject_cast<ImageCorrectionEffect*>(box.imageCorrectionEffect());
    QVERIFY(correction);
    // A correction that was read is owned by the box just like the default one.
    QCOMPARE(correction->parent(), &box);
    QCOMPARE(correction->brightness(), brightness);
    QCOMPARE(effectClasses(box.imageEffects()), effects);
    // The stray line is no child of the box.
    QVERIFY(box.items().isEmpty());
}

// Reads a stored document with most attributes set, checks the values, and compares what the box
// writes with a second stored file. A deliberate change to the written form therefore needs a new
// imageitem-saved.xml.
void TestImageItems::goldenDocument()
{
    // TESSARAVOND_TEST_DATA has to be defined as a string literal, because the compiler joins it
    // with the file name.
    QFile source(QStringLiteral(TESSARAVOND_TEST_DATA "/imageitem.xml"));
    QVERIFY(source.open(QIODevice::ReadOnly));
    ImageItem box;
    QVERIFY(box.initFromData(source.readAll(), Storable::SaveModeDocument));

    QCOMPARE(box.imageHash(), QStringLiteral("aaaa0000aaaa0000aaaa0000aaaa0000"));
    QCOMPARE(box.originalImageHash(), QStringLiteral("bbbb1111bbbb1111bbbb1111bbbb1111"));
    QCOMPARE(box.imageUniqueId(), QStringLiteral("cccc"));
    QCOMPARE(box.imagePos(), QPointF(-5.0, -2.5));
    QCOMPARE(box.imageSize(), QSizeF(90.0, 65.0));
    QVERIFY(!box.optimizeImageInPdf());
    QVERIFY(box.imageFlipHorizontal());
    QVERIFY(!box.imageFlipVertical());
    QCOMPARE(box.imageRotation(), 12.5);
    QCOMPARE(box.imageScale(), 1.25);
    QCOMPARE(box.imageLabel(), QStringLiteral("Beach"));
    QCOMPARE(box.typeNumber(), 3);
    QVERIFY(!box.isOutstanding());
    auto* correction = qobject_cast<ImageCorrectionEffect*>(box.imageCorrectionEffect());
    QVERIFY(correction);
    QVERIFY(correction->autoCorrect());
    QCOMPARE(correction->brightness(), 20.0);
    QCOMPARE(correction->contrast(), -10.0);
    QCOMPARE(correction->saturation(), 5.0);
    const ImageEffectContainer effects = box.imageEffects();
    QCOMPARE(effectClasses(effects),
             (QStringList{QStringLiteral("SepiaEffect"), QStringLiteral("BlurEffect"), QStringLiteral("GreyscaleEffect")}));
    QCOMPARE(effects.name(), QStringLiteral("Vintage"));
    QCOMPARE(box.effectPresetName(), QStringLiteral("Vintage"));
    QCOMPARE(qobject_cast<SepiaEffect*>(effects.effects().at(0))->treshhold(), 0.9);
    // A disabled effect keeps its place in the list and its values; it is not dropped on reading.
    QVERIFY(!effects.effects().at(1)->enabled());
    QCOMPARE(qobject_cast<BlurEffect*>(effects.effects().at(1))->radius(), 5.0);

    const QByteArray saved = dataOf(box);
    QFile expected(QStringLiteral(TESSARAVOND_TEST_DATA "/imageitem-saved.xml"));
    QVERIFY(expected.open(QIODevice::ReadOnly));
    // The comparison is by bytes, so the order of attributes and the way numbers are written count
    // too. On a difference the actual output goes to the temporary folder, where it can be
    // compared with the expected file, and QFAIL then leaves the test.
    if (saved != expected.readAll()) {
        QFile actual(QDir::temp().filePath(QStringLiteral("imageitem-actual.xml")));
        if (actual.open(QIODevice::WriteOnly))
            actual.write(saved);
        QFAIL(qPrintable(QStringLiteral("the written box differs; it is in %1").arg(actual.fileName())));
    }
    // Reading the saved form and saving it again must change nothing. Without this, a document
    // would drift a little with every round of opening and saving.
    ImageItem reread;
    QVERIFY(reread.initFromData(saved, Storable::SaveModeDocument));
    QCOMPARE(dataOf(reread), saved);
    QVERIFY(!reread.imageEffects().hasModifications(effects));
    QVERIFY(*reread.imageCorrectionEffect() == *correction);
}

// Each row names a Qt property, a new value and the text of the undo step. The value must differ
// from what the box holds at the start, since setting an equal value records nothing:
// optimizeImageInPdf starts as true, so its row sets false.
void TestImageItems::setterProtocol_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("image") << QByteArray("imageHash") << QVariant(QStringLiteral("abc")) << "Image changed";
    QTest::newRow("external image") << QByteArray("externalImageHash") << QVariant(QStringLiteral("def"))
                                    << "Image changed";
    QTest::newRow("unique id") << QByteArray("imageUniqueId") << QVariant(QStringLiteral("u")) << "Image changed";
    QTest::newRow("position") << QByteArray("imagePos") << QVariant(QPointF(-3.0, 4.0)) << "Image position changed";
    QTest::newRow("size") << QByteArray("imageSize") << QVariant(QSizeF(90.0, 70.0)) << "Image size changed";
    QTest::newRow("optimize") << QByteArray("optimizeImageInPdf") << QVariant(false) << "Optimize image in PDF changed";
    QTest::newRow("flip h") << QByteArray("imageFlipHorizontal") << QVariant(true) << "Image flipped horizontally";
    QTest::newRow("flip v") << QByteArray("imageFlipVertical") << QVariant(true) << "Image flipped vertically";
    QTest::newRow("type number") << QByteArray("typeNumber") << QVariant(2) << "type number changed";
    QTest::newRow("label") << QByteArray("imageLabel") << QVariant(QStringLiteral("x")) << "Image Label changed";
    QTest::newRow("rotation") << QByteArray("imageRotation") << QVariant(90.0) << "Image rotation changed";
    QTest::newRow("rotation direct") << QByteArray("imageRotationDirect") << QVariant(45.0) << "Image rotation changed";
    QTest::newRow("scale") << QByteArray("imageScale") << QVariant(2.0) << "Image scale changed";
    QTest::newRow("scale direct") << QByteArray("imageScaleDirect") << QVariant(3.0) << "Image scale changed";
}

void TestImageItems::setterProtocol()
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    Fixture fixture;
    ImageItem* box = fixture.add<ImageItem>();
    // Gives the photo an extent before the rows run. The size row sets 90 by 70, which differs
    // from this 100 by 80 and so counts as a change. The step recorded here is cleared on the next
    // line.
    box->setImageSize(QSizeF(100.0, 80.0));
    fixture.undo()->clear();
    const QVariant before = box->property(property);

    // setProperty returns false for a name that is not a declared property, so a misspelled row
    // fails here and does not pass unnoticed.
    QVERIFY(box->setProperty(property, value));
    // One call makes one step, even for imageScale and imageRotation, which also move or resize
    // the photo.
    QCOMPARE(fixture.undo()->count(), 1);
    QCOMPARE(fixture.undo()->text(0), text);
    QCOMPARE(box->property(property), value);
    // The same value again records nothing.
    QVERIFY(box->setProperty(property, value));
    QCOMPARE(fixture.undo()->count(), 1);
    fixture.undo()->undo();
    QCOMPARE(box->property(property), before);
    fixture.undo()->redo();
    QCOMPARE(box->property(property), value);
}

// These setters store a value without an undo step and without announcing a property change. Code
// that has to react to them cannot rely on propertyDidChange.
void TestImageItems::plainMembersStayQuiet()
{
    Fixture fixture;
    ImageItem* box = fixture.add<ImageItem>();
    fixture.keys.clear();
    box->setOriginalImageHash(QStringLiteral("o"));
    box->setEffectPresetName(QStringLiteral("p"));
    box->setIsImageScaling(true);
    box->setIsImagePartMoving(true);
    box->setIsImageRotating(true);
    box->setLoadingError(true);
    QCOMPARE(fixture.undo()->count(), 0);
    QVERIFY(fixture.keys.isEmpty());
    QCOMPARE(box->originalImageHash(), QStringLiteral("o"));
    QVERIFY(box->isImageScaling() && box->isImagePartMoving() && box->isImageRotating());
    // A loading error needs a photo that failed to load.
    QVERIFY(!box->hasLoadingError());
    // The flag set above was kept: as soon as the box has an image hash, the error shows without
    // being set again.
    box->setImageHash(QStringLiteral("abc"));
    QVERIFY(box->hasLoadingError());
}

void TestImageItems::correctionEffectIsOneUndoStep()
{
    Fixture fixture;
    ImageItem* box = fixture.add<ImageItem>();
    // A QPointer turns null when its object is deleted, so the checks below can tell whether the
    // replaced effect is still alive.
    QPointer<ImageEffect> first = box->imageCorrectionEffect();
    QPointer<ImageEffect> second = ImageEffectFactory::createEffect(QStringLiteral("ImageCorrectionEffect"));
    fixture.undo()->clear();

    // The factory returned this effect without a parent; the setter makes the box its parent.
    box->setImageCorrectionEffect(second);
    QCOMPARE(fixture.undo()->count(), 1);
    QCOMPARE(fixture.undo()->text(0), QStringLiteral("Image corrected"));
    QCOMPARE(box->imageCorrectionEffect(), second.data());
    QCOMPARE(second->parent(), box);
    // The replaced effect stays with the box for undo.
    QVERIFY(first);
    QCOMPARE(first->parent(), box);
    // The same pointer again is no change and adds no step.
    box->setImageCorrectionEffect(second);
    QCOMPARE(fixture.undo()->count(), 1);

    fixture.undo()->undo();
    // Undo brings back the very same object, not a copy, so pointers to it held elsewhere stay
    // valid.
    QCOMPARE(box->imageCorrectionEffect(), first.data());
    // Changes of the effect's values reach the project's undo stack through the box.
    qobject_cast<ImageCorrectionEffect*>(first.data())->setBrightness(12.0);
    // The count is 1, not 2: recording the brightness discards the undone replacement step, and
    // only the new step remains.
    QCOMPARE(fixture.undo()->count(), 1);
    QCOMPARE(fixture.undo()->text(0), QStringLiteral("Brightness changed"));
}

void TestImageItems::effectListComparedBeforeRecording()
{
    Fixture fixture;
    ImageItem* box = fixture.add<ImageItem>();
    const QStringList classes{QStringLiteral("SepiaEffect"), QStringLiteral("NegateEffect")};
    // Sets the starting state without a step, so the counts below begin at 0. The preset name
    // follows the name of the container.
    fixture.project->lockUndoStack();
    box->setImageEffects(container(QStringLiteral("Mine"), classes));
    fixture.project->unlockUndoStack();
    QCOMPARE(fixture.undo()->count(), 0);
    QCOMPARE(box->effectPresetName(), QStringLiteral("Mine"));

    // The same effects under the same name: nothing to record.
    box->setImageEffects(container(QStringLiteral("Mine"), classes));
    QCOMPARE(fixture.undo()->count(), 0);
    // Only the name differs: one step.
    box->setImageEffects(container(QStringLiteral("Yours"), classes));
    QCOMPARE(fixture.undo()->count(), 1);
    QCOMPARE(fixture.undo()->text(0), QStringLiteral("Image effects changed"));
    QCOMPARE(box->effectPresetName(), QStringLiteral("Yours"));
    QCOMPARE(box->imageEffects().name(), QStringLiteral("Yours"));
    // One value differs: a step of its own.
    ImageEffectContainer changed = container(QStringLiteral("Yours"), classes);
    // A new SepiaEffect has a threshold of 0.85, so 0.6 is the single difference from what the box
    // holds.
    qobject_cast<SepiaEffect*>(changed.effects().first())->setTreshhold(0.6);
    box->setImageEffects(changed);
    QCOMPARE(fixture.undo()->count(), 2);

    // The first undo takes back the threshold, the second the name.
    fixture.undo()->undo();
    fixture.undo()->undo();
    QCOMPARE(box->effectPresetName(), QStringLiteral("Mine"));
    QCOMPARE(effectClasses(box->imageEffects()), classes);
    // The box kept its own copies: the caller's container is gone, the box's effects live on.
    QCOMPARE(qobject_cast<SepiaEffect*>(box->imageEffects().effects().first())->treshhold(), 0.85);
}

void TestImageItems::correctionPreviewAnnouncesOnlyChanges()
{
    Fixture fixture;
    ImageItem* box = fixture.add<ImageItem>();
    fixture.keys.clear();
    // The preview is on in a new box, so neither of these two calls changes anything. Switching it
    // off then announces one key, and ensureCorrectionEffectEnabled switches it on again and
    // announces the second. None of this is recorded for undo.
    box->setCorrectionEffectPreview(true);
    box->ensureCorrectionEffectEnabled();
    QVERIFY(fixture.keys.isEmpty());
    box->setCorrectionEffectPreview(false);
    QCOMPARE(fixture.keys, QList<PropertyKeyType>{PropertyKeys::correctionEffectPreview});
    QVERIFY(!box->correctionEffectPreview());
    box->ensureCorrectionEffectEnabled();
    QCOMPARE(fixture.keys.size(), 2);
    QVERIFY(box->correctionEffectPreview());
    QCOMPARE(fixture.undo()->count(), 0);
}

void TestImageItems::changingImageSignalsOnlyChanges()
{
    ImageItem box;
    box.init(QPointF(), QSizeF(10.0, 10.0));
    QSignalSpy spy(&box, &ImageItem::changingImage);
    // The box starts out as not changing, so of the four calls only the second and the fourth
    // switch the state and send the signal.
    box.setIsChangingImage(false);
    box.setIsChangingImage(true);
    box.setIsChangingImage(true);
    box.setIsChangingImage(false);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).toBool(), true);
    QCOMPARE(spy.at(1).at(0).toBool(), false);
}

void TestImageItems::placementAboutTheCentre()
{
    Fixture fixture;
    ImageItem* box = fixture.add<ImageItem>();
    fixture.project->lockUndoStack();
    box->setImageSize(QSizeF(100.0, 80.0));
    box->setImagePos(QPointF(-10.0, -5.0));
    fixture.project->unlockUndoStack();

    // The centre (40, 35) stays.
    box->setImageScale(2.0);
    QCOMPARE(box->imageSize(), QSizeF(200.0, 160.0));
    QCOMPARE(box->imagePos(), QPointF(-60.0, -45.0));
    QCOMPARE(fixture.undo()->count(), 1);
    // A single undo restores size, position and scale together.
    fixture.undo()->undo();
    QCOMPARE(box->imageSize(), QSizeF(100.0, 80.0));
    QCOMPARE(box->imagePos(), QPointF(-10.0, -5.0));
    QCOMPARE(box->imageScale(), 1.0);

    fixture.project->lockUndoStack();
    box->setImageSize(QSizeF(200.0, 100.0));
    box->setImagePos(QPointF(0.0, 0.0));
    fixture.project->unlockUndoStack();
    // The size stays that of the unrotated photo, and the position is where its top left corner
    // ends up. The centre is (100, 50), so the corner lies at (-100, -50) from it; a quarter turn
    // clockwise takes that to (50, -100), which gives (150, -50).
    box->setImageRotation(90.0);
    QCOMPARE(box->imageSize(), QSizeF(200.0, 100.0));
    QCOMPARE(box->imagePos(), QPointF(150.0, -50.0));

    // The direct forms only store the number.
    box->setImageScaleDirect(4.0);
    box->setImageRotationDirect(0.0);
    QCOMPARE(box->imagePos(), QPointF(150.0, -50.0));
    QCOMPARE(box->imageSize(), QSizeF(200.0, 100.0));
    QCOMPARE(box->imageScale(), 4.0);

    // A scale of 0 read from a document counts as the fitted state; no factor reaches infinity.
    fixture.project->lockUndoStack();
    box->setImageScaleDirect(0.0);
    box->setImagePos(QPointF(0.0, 0.0));
    fixture.project->unlockUndoStack();
    // With the stored 0 taken as 1 the factor is 2 / 1, so 200 by 100 becomes 400 by 200.
    box->setImageScale(2.0);
    QCOMPARE(box->imageSize(), QSizeF(400.0, 200.0));
    const int steps = fixture.undo()->count();
    // Zero, negative and infinite scales are refused: no step is recorded and the scale of 2
    // stays.
    box->setImageScale(0.0);
    box->setImageScale(-1.0);
    box->setImageScale(qInf());
    QCOMPARE(fixture.undo()->count(), steps);
    QCOMPARE(box->imageScale(), 2.0);
}

void TestImageItems::combinedHashAndRegistry()
{
    // Declared before the fixture so that it is destroyed after it: the folder is removed only
    // once the project that uses the container is gone.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    Fixture fixture(nullptr, folder.filePath(QStringLiteral("images.project")));
    ImageItem* box = fixture.add<ImageItem>();
    DbFile* file = fixture.project->dbFile();
    QVERIFY(file);
    const QString png = file->addImage(pngBytes(Qt::red, QSize(7, 5)), DbFile::ImageTypeImage, QString());
    QVERIFY(!png.isEmpty());
    // The two pictures differ in format and in both dimensions, so each answer below shows which
    // of them was used.
    QImage picture(QSize(3, 9), QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QByteArray jpegBytes;
    QBuffer buffer(&jpegBytes);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(picture.save(&buffer, "JPEG"));
    const QString jpeg = file->addImage(jpegBytes, DbFile::ImageTypeExternal, QString());

    ImageManager* manager = box->imageManager();
    QCOMPARE(manager, fixture.project->imageManager());
    QCOMPARE(manager->imageFormat(png), QStringLiteral("png"));
    // An unknown hash and an empty one both give an empty format, not an error.
    QCOMPARE(manager->imageFormat(QStringLiteral("0123456789abcdef0123456789abcdef")), QString());
    QCOMPARE(manager->imageFormat(QString()), QString());

    // Without a photo the size is (-1, -1), the value of an invalid QSize, and not (0, 0).
    QCOMPARE(box->originalImageSize(), QSize(-1, -1));
    QCOMPARE(box->imageFormat(), QString());
    box->setImageHash(png);
    QCOMPARE(box->originalImageSize(), QSize(7, 5));
    QCOMPARE(box->imageFormat(), QStringLiteral("png"));
    // An external image takes precedence over the own one. It does not replace it: clearing the
    // external hash brings the PNG back.
    box->setExternalImageHash(jpeg);
    QVERIFY(box->hasExternalContent());
    QCOMPARE(box->combinedImageHash(), jpeg);
    QCOMPARE(box->originalImageSize(), QSize(3, 9));
    QCOMPARE(box->imageFormat(), QStringLiteral("jpeg"));
    box->setExternalImageHash(QString());
    QCOMPARE(box->combinedImageHash(), png);
    QCOMPARE(box->originalImageSize(), QSize(7, 5));

    // The paint asks for the pixel size again and again; every reader follows the shown photo.
    box->setImageSize(QSizeF(700.0, 900.0));
    // Switches from JPEG to PNG and back, so a size remembered from the previous photo would be
    // caught in either direction. The print resolution is the lower of the two directions, since
    // the photo need not have the proportions of its frame.
    for (const QString& external : {jpeg, QString(), jpeg}) {
        box->setExternalImageHash(external);
        const QSize pixels = manager->imageSize(box->combinedImageHash());
        QCOMPARE(box->originalImageSize(), pixels);
        QCOMPARE(box->printDpi(), std::min(dpi(700.0, pixels.width()), dpi(900.0, pixels.height())));
        QCOMPARE(box->renderImageSize(0.0, QRectF(), false, false).width(), pixels.width());
    }
    // With both hashes empty there are no pixels to count, and the resolution is reported as -1.
    box->setImageHash(QString());
    box->setExternalImageHash(QString());
    QCOMPARE(box->originalImageSize(), QSize(-1, -1));
    QCOMPARE(box->printDpi(), -1.0);

    // Outside a project there is no registry to ask.
    ImageItem loose;
    loose.init(QPointF(), QSizeF(1.0, 1.0));
    loose.setImageHash(png);
    QVERIFY(!loose.imageManager());
    QCOMPARE(loose.originalImageSize(), QSize(-1, -1));
    QCOMPARE(loose.imageFormat(), QString());
}

void TestImageItems::emptyImageHashDrawnOnce()
{
    ImageItem loose;
    loose.init(QPointF(), QSizeF(1.0, 1.0));
    // The hash comes from a provider of the sheet; a box on no sheet has none to ask and returns
    // an empty string.
    QVERIFY(loose.emptyImageHash().isEmpty());

    Fixture fixture;
    *fixture.sheet->emptyImageHashProvider() =
        EmptyImageHashProvider({QStringLiteral("first"), QStringLiteral("second")});
    ImageItem* one = fixture.add<ImageItem>();
    ImageItem* two = fixture.add<ImageItem>();
    // The box draws its hash on the first request and keeps it. If every request drew a new one,
    // the second call would return "second" and the placeholder would change while the box is
    // shown.
    QCOMPARE(one->emptyImageHash(), QStringLiteral("first"));
    QCOMPARE(one->emptyImageHash(), QStringLiteral("first"));
    QCOMPARE(two->emptyImageHash(), QStringLiteral("second"));
}

void TestImageItems::editModeAndResizing()
{
    Fixture fixture;
    ImageItem* box = fixture.add<ImageItem>();
    StickerItem* sticker = fixture.add<StickerItem>();
    // Edit mode works on a photo, so a box without an image hash cannot enter it.
    QVERIFY(!box->canSwitchToEditMode());
    box->setImageHash(QStringLiteral("abc"));
    QVERIFY(box->canSwitchToEditMode());

    QVERIFY(box->isResizeAble());
    // With automatic layout on, a plain image box can no longer be resized by hand.
    fixture.project->setAutoLayoutActive(true);
    QVERIFY(!box->isResizeAble());
    // Derived kinds follow the item rule.
    QVERIFY(sticker->isResizeAble());

    // On a material cover sheet a photo is not enough: the box stays out of edit mode.
    Fixture material(new MaterialCoverSheet());
    ImageItem* onMaterial = material.add<ImageItem>();
    onMaterial->setImageHash(QStringLiteral("abc"));
    QVERIFY(!onMaterial->canSwitchToEditMode());
}

// The factory hands out an effect without a parent, so the caller must take ownership or give it
// to a box. For a name that is not an effect class, an item class such as LineItem included, it
// returns null, and callers have to check for that.
void TestImageItems::effectFactory()
{
    std::unique_ptr<ImageEffect> sepia(ImageEffectFactory::createEffect(QStringLiteral("SepiaEffect")));
    QVERIFY(qobject_cast<SepiaEffect*>(sepia.get()));
    QVERIFY(sepia->enabled());
    QCOMPARE(qobject_cast<SepiaEffect*>(sepia.get())->treshhold(), 0.85);
    QVERIFY(!sepia->parent());
    QVERIFY(!ImageEffectFactory::createEffect(QStringLiteral("LineItem")));
    QVERIFY(!ImageEffectFactory::createEffect(QStringLiteral("NoSuchEffect")));
    QVERIFY(!ImageEffectFactory::createEffect(QString()));
}

// Boxes may be built in a worker thread. QObject requires parent and child to live in the same
// thread and prints a warning when a child is created for a parent elsewhere, so the test collects
// the warnings and compares the threads.
void TestImageItems::workerReadBoxKeepsItsEffects()
{
    WarningCatcher catcher;
    QByteArray data;
    {
        ImageItem source;
        source.init(QPointF(), QSizeF(5.0, 5.0));
        source.saveToData(data, Storable::SaveModeDocument);
    }
    ImageItem* read = nullptr;
    ImageItem* built = nullptr;
    QThread* worker = QThread::create([&] {
        read = new ImageItem();
        read->initFromData(data, Storable::SaveModeDocument);
        // Without a correction element the box makes its own.
        read->initFromData("<ImageItem><GreyscaleEffect/></ImageItem>", Storable::SaveModeDocument);
        built = new ImageItem();
        built->init(QPointF(), QSizeF(1.0, 1.0));
    });
    worker->start();
    // The pointers are written by the worker, so they may be used only after it has finished.
    QVERIFY(worker->wait(30000));
    delete worker;
    // Stopped after the worker has ended, so that all its warnings are included.
    const QStringList warnings = catcher.stop();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
    std::unique_ptr<ImageItem> ownedRead(read);
    std::unique_ptr<ImageItem> ownedBuilt(built);
    for (ImageItem* box : {read, built}) {
        QVERIFY(box->imageCorrectionEffect());
        QCOMPARE(box->imageCorrectionEffect()->parent(), box);
        QCOMPARE(box->imageCorrectionEffect()->thread(), box->thread());
    }
    QCOMPARE(effectClasses(read->imageEffects()), QStringList{QStringLiteral("GreyscaleEffect")});
}

// Written out because QTEST_MAIN leaves no room for set-up of its own before the run. The version
// must be set before the first container is created, and the meta types are registered before the
// first test uses an observer.
int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // Containers record the version that wrote them.
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    PropertyObserver::registerMetaTypes();
    TestImageItems test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_imageitems.moc"
