/*
 * Checks the editing of a photo's effects: how the preview is laid out, what a save or a removed
 * box does to the undo stack, and how red-eye ellipses turn drags in pixels into fractions of the
 * photo. Most of the tests call the display and the ellipses directly without showing a window,
 * while two use a shown window on an X server. An image item has to be set before the geometry is
 * adjusted, because the preview that carries the ellipses exists only for an item. init builds a
 * database file, project, box and view for each data row, and cleanup takes them down, starting
 * with the eyes the test added.
 */
#include "TestSupport.h"
#include "app/UserDefault.h"
#include "model/ImageEffects/ImageEffect.h"
#include "model/ImageEffects/ImageEffectFactory.h"
#include "model/ImageEffects/RedEye.h"
#include "model/page/ImageItem.h"
#include "model/page/Layer.h"
#include "model/page/Sheet.h"
#include "model/persistence/DbFile.h"
#include "model/project/Project.h"
#include "online/GoogleAnalyticsManager.h"
#include "view/actors/RedEyeRemovalGraphics.h"
#include "view/actors/RedEyeRemovalPicker.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/scene/DrawingView.h"
#include "view/scene/EffectDisplayGraphics.h"
#include "view/scene/GraphicsScene.h"
#include "widgets/toolkit/ImageEffectGraphics.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <memory>

namespace {

// Keeps the order of the effects, so comparing two lists also checks the order in which effects
// apply.
QStringList classesOf(const ImageEffectContainer& container)
{
    QStringList names;
    for (const ImageEffect* effect : container.effects())
        names << effect->className();
    return names;
}

// Compares channel by channel and ignores alpha. With a tolerance of 4, the dark green photo (0,
// 128, 0) accepts green from 124 to 132.
bool near(const QColor& a, const QColor& b, int tolerance = 40)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

// Scans only the part of the area that lies in the image. An area wholly outside it yields false.
bool anyPixelNear(const QImage& image, const QRect& area, const QColor& colour, int tolerance = 40)
{
    const QRect within = area.intersected(image.rect());
    for (int y = within.top(); y <= within.bottom(); ++y) {
        for (int x = within.left(); x <= within.right(); ++x) {
            if (near(image.pixelColor(x, y), colour, tolerance))
                return true;
        }
    }
    return false;
}

// Null when no handle has the id. The callers use the result unchecked, with id 12, one of the
// four ids the ellipse test verifies. Id 16, which changeRect takes to move the whole ellipse, is
// not among the handles.
RedEyeRemovalPicker* pickerAt(const RedEyeRemovalGraphics* ellipse, unsigned pointId)
{
    for (RedEyeRemovalPicker* picker : ellipse->pickers()) {
        if (picker->pointId() == pointId)
            return picker;
    }
    return nullptr;
}

} // namespace

// The effect editing mode of the editor, on a project with one 6000 × 4000 photo box.
class TestEffectDisplay : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void layout_data();
    void layout();
    void shownInTheEffectMode();
    void saveWithoutChangeWritesNothing();
    void saveWritesOneUndoStep();
    void removingTheBoxEndsTheEditing_data();
    void removingTheBoxEndsTheEditing();
    void presetsSignalOnlyChanges();
    void handleStopsAtTheMinimumSize();
    void zeroStepWritesNothing();
    void ellipseMovesByTheRelativeDelta();
    void resizingKeepsTheAreaOnThePhoto();
    void selectionColoursTheHandles();
    void handleDragOnScreen();

private:
    // Asked from the current view on each call, as init replaces the view for each row and a kept
    // pointer would go stale.
    EffectDisplayGraphics* root() const { return mView->graphicsScene()->effectDisplayGraphics(); }
    QUndoStack* undo() const { return mProject->undoStack(); }
    // An eye area in the project's tree, so that its changes are undo steps.
    RedEye* addEye(const QRectF& rect);
    void showEffectMode();

    // Lives as long as the test object and removes its files at the end. Declared before the
    // project, so it is destroyed after it.
    QTemporaryDir mFolder;
    std::unique_ptr<Project> mProject;
    // The sheet and the box are handed on to the project and the layer. cleanup only nulls these
    // pointers.
    Sheet* mSheet = nullptr;
    ImageItem* mBox = nullptr;
    std::unique_ptr<DrawingView> mView;
    // The eyes are owned here, not by the ellipses that show them, and are deleted in cleanup.
    QList<RedEye*> mEyes;
};

void TestEffectDisplay::initTestCase()
{
    QVERIFY(mFolder.isValid());
}

void TestEffectDisplay::init()
{
    auto* file = new DbFile();
    QString error;
    QVERIFY2(file->create(DbFile::DocumentTypeProject, &error), qPrintable(error));
    // The file is named after the running test function, for example effectslayout.project. The
    // rows of one function share that name.
    QVERIFY2(file->copyOpen(mFolder.filePath(QStringLiteral("effects%1.project").arg(QTest::currentTestFunction())),
                            &error),
             qPrintable(error));
    mProject = std::make_unique<Project>(file);
    mProject->setupCustomObservations();
    mProject->lockUndoStack();
    mSheet = new Sheet();
    // A 3:2 photo box will go on this sheet, near its top left corner, which leaves room for the
    // second box of the removal test at x = 120.
    mSheet->init(Sheet::DoublePage, QSizeF(600.0, 300.0), QRectF(3.0, 3.0, 594.0, 294.0));
    mProject->appendSheets({mSheet});
    mProject->setCurrentSheet(mSheet);
    mBox = new ImageItem();
    mBox->init(QPointF(10.0, 10.0), QSizeF(90.0, 60.0));
    mSheet->currentLayer()->appendItem(mBox);
    // Static, so that the 24 million pixels are encoded to PNG once and not again for each row.
    static const QByteArray photo = pngBytes(Qt::darkGreen, QSize(6000, 4000));
    mBox->setImageHash(file->addImage(photo, DbFile::ImageTypeImage, QString()));
    mProject->unlockUndoStack();
    // The preview takes its 3:2 shape from this size, so a photo that failed to register would
    // spoil every expected number in the layout rows.
    QCOMPARE(mBox->originalImageSize(), QSize(6000, 4000));
    mView = std::make_unique<DrawingView>(mProject.get());
    ApplicationClipboard::instance()->setAnimationIsRunning(false);
}

void TestEffectDisplay::cleanup()
{
    // The eyes have the project as their parent observer, so they go before it. The view follows,
    // and the project is last.
    for (RedEye* eye : mEyes)
        delete eye;
    mEyes.clear();
    mView.reset();
    mProject.reset();
    mBox = nullptr;
    mSheet = nullptr;
    ApplicationClipboard::instance()->setAnimationIsRunning(false);
}

RedEye* TestEffectDisplay::addEye(const QRectF& rect)
{
    auto* eye = new RedEye();
    // Initialised before it joins the tree, so that only later changes to the area are made under
    // the project.
    eye->init(rect, 0.5);
    eye->setParentObserver(mProject.get());
    mEyes.append(eye);
    return eye;
}

// The order matters: the window is exposed first so that the viewport has its real size, and the
// box is set before the geometry, which lays out nothing without one.
void TestEffectDisplay::showEffectMode()
{
    mView->resize(1100, 900);
    mView->show();
    QVERIFY(QTest::qWaitForWindowExposed(mView.get()));
    root()->setImageItem(mBox);
    mView->graphicsScene()->setDisplayMode(DisplayModeEffect, false);
    mView->adjustGeometry(false);
    QApplication::processEvents();
}

void TestEffectDisplay::layout_data()
{
    // The expected sizes come from taking 100 off both axes and fitting a 3:2 photo into the rest.
    // The zoom then multiplies that fit, held between 1 and 2.
    QTest::addColumn<QSize>("viewport");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QRect>("expected");
    // 1000 × 666.67 rounded outward.
    QTest::newRow("zoom 1") << QSize(1100, 900) << 1.0 << QRect(0, 0, 1000, 667);
    // Held at 2: 2000 × 1333.33, rounded outward to 1334. Rounding comes after the zoom, which 2 ×
    // 667 would not tell apart here, but 1.5 does: 1000 and not 1000.5.
    QTest::newRow("zoom 3 as 2") << QSize(1100, 900) << 3.0 << QRect(0, 0, 2000, 1334);
    QTest::newRow("zoom 0.5 as 1") << QSize(1100, 900) << 0.5 << QRect(0, 0, 1000, 667);
    QTest::newRow("zoom 1.5") << QSize(1100, 900) << 1.5 << QRect(0, 0, 1500, 1000);
    // 500 - 100 leaves a height of 400, hence a width of 600. The full width of 1200 would need a
    // height of 800.
    QTest::newRow("height bound") << QSize(1300, 500) << 1.0 << QRect(0, 0, 600, 400);
    // 80 - 100 and 60 - 100 are negative, and the result must be an empty rectangle, not one of
    // negative size.
    QTest::newRow("smaller than the insets") << QSize(80, 60) << 1.0 << QRect(0, 0, 0, 0);
}

void TestEffectDisplay::layout()
{
    QFETCH(QSize, viewport);
    QFETCH(double, zoom);
    QFETCH(QRect, expected);
    EffectDisplayGraphics* display = root();
    // Without a box nothing is laid out.
    display->adjustGeometry(viewport, zoom);
    QCOMPARE(display->rect(), QRectF());
    display->setImageItem(mBox);
    display->adjustGeometry(viewport, zoom);
    QCOMPARE(display->rect(), QRectF(expected));
    QVERIFY(display->effectGraphics());
    // The preview fills the display from its own origin, so ellipse positions can be computed from
    // the preview's size alone.
    QCOMPARE(display->effectGraphics()->rect(), QRectF(QPointF(0.0, 0.0), QSizeF(expected.size())));
    QCOMPARE(display->effectGraphics()->parentItem(), display);
}

void TestEffectDisplay::shownInTheEffectMode()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (tests/xvfb_session.sh)");
    showEffectMode();
    GraphicsScene* scene = mView->graphicsScene();
    QCOMPARE(scene->displayMode(), DisplayModeEffect);
    QVERIFY(root()->isVisible());
    ImageEffectGraphics* preview = root()->effectGraphics();
    QVERIFY(preview);
    QVERIFY(preview->rect().width() > 100.0);
    // 6000 / 4000 is 1.5. The rounding to whole units accounts for the tolerance.
    QVERIFY(qAbs(preview->rect().width() / preview->rect().height() - 1.5) < 0.01);

    const QRectF onScene = preview->mapRectToScene(preview->rect());
    const QPoint centre = mView->mapFromScene(onScene.center());
    // The photo shows once its background load is in.
    const QColor photo(Qt::darkGreen);
    // The grab is repeated at each poll, for up to 15 seconds, because the photo is loaded in the
    // background.
    QTRY_VERIFY_WITH_TIMEOUT(near(mView->viewport()->grab().toImage().pixelColor(centre), photo, 4), 15000);
    // The view's ground shows around the preview.
    QVERIFY(!near(mView->viewport()->grab().toImage().pixelColor(3, 3), photo, 4));
}

void TestEffectDisplay::saveWithoutChangeWritesNothing()
{
    EffectDisplayGraphics* display = root();
    display->setImageItem(mBox);
    QCOMPARE(display->imageItem(), mBox);
    // Watches the single analytics instance from here on, so events recorded earlier do not count.
    QSignalSpy events(GoogleAnalyticsManager::instance(), &GoogleAnalyticsManager::eventRecorded);
    const QStringList before = classesOf(mBox->imageEffects());
    const int steps = undo()->count();
    display->saveAndClose();
    QCOMPARE(events.count(), 0);
    QCOMPARE(undo()->count(), steps);
    QCOMPARE(classesOf(mBox->imageEffects()), before);
    // Closing lets go of the box, the preview and the working effects, even when there was nothing
    // to save.
    QVERIFY(!display->imageItem());
    QVERIFY(!display->effectGraphics());
    QVERIFY(!display->currentEffects());
}

void TestEffectDisplay::saveWritesOneUndoStep()
{
    EffectDisplayGraphics* display = root();
    display->setImageItem(mBox);
    QSignalSpy changed(display, &EffectDisplayGraphics::effectsChanged);
    const QStringList before = classesOf(mBox->imageEffects());
    // These go into the display's working effects, which are separate from the box's own
    // container.
    display->currentEffects()->append(ImageEffectFactory::createEffect(QStringLiteral("BlurEffect")));
    display->currentEffects()->append(ImageEffectFactory::createEffect(QStringLiteral("SharpenEffect")));
    // Checked first because last() must not be called on an empty list.
    QVERIFY(!changed.isEmpty());
    QCOMPARE(changed.last().at(0).toBool(), true);
    // The box keeps its effects until the save.
    QCOMPARE(classesOf(mBox->imageEffects()), before);

    QSignalSpy events(GoogleAnalyticsManager::instance(), &GoogleAnalyticsManager::eventRecorded);
    // Read after the two appends, so the single step found below belongs to the save alone.
    const int steps = undo()->count();
    display->saveAndClose();
    QCOMPARE(events.count(), 1);
    QCOMPARE(events.at(0).at(0).value<GoogleAnalyticsManager::EventCategory>(), GoogleAnalyticsManager::Image);
    QCOMPARE(events.at(0).at(1).toString(), QStringLiteral("ApplyFilter"));
    // Each class name is followed by a semicolon, the last one too, in the order of appending.
    QCOMPARE(events.at(0).at(2).toString(), QStringLiteral("BlurEffect;SharpenEffect;"));
    QCOMPARE(events.at(0).at(3).toInt(), -1);
    QCOMPARE(undo()->count(), steps + 1);
    // The new effects come after those the box already had.
    QCOMPARE(classesOf(mBox->imageEffects()), before + QStringList({"BlurEffect", "SharpenEffect"}));
    QVERIFY(!display->effectGraphics());

    // One undo takes both effects off again, since the save wrote them as one step.
    undo()->undo();
    QCOMPARE(classesOf(mBox->imageEffects()), before);
}

void TestEffectDisplay::removingTheBoxEndsTheEditing_data()
{
    QTest::addColumn<bool>("byUndo");
    QTest::newRow("deleted from its sheet") << false;
    QTest::newRow("creation undone") << true;
}

void TestEffectDisplay::removingTheBoxEndsTheEditing()
{
    QFETCH(bool, byUndo);
    ImageItem* box = mBox;
    // init adds mBox with the undo stack locked. This second box is added with it unlocked, so its
    // creation can be undone. It reuses the stored photo by its hash.
    if (byUndo) {
        box = new ImageItem();
        box->init(QPointF(120.0, 20.0), QSizeF(60.0, 40.0));
        mSheet->currentLayer()->appendItem(box);
        box->setImageHash(mBox->imageHash());
    }
    GraphicsScene* scene = mView->graphicsScene();
    scene->setDisplayMode(DisplayModeEffect, false);
    EffectDisplayGraphics* display = root();
    display->setImageItem(box);
    // A pending, unsaved change. Without it the last checks would pass even if closing still wrote
    // to the removed box.
    display->currentEffects()->append(ImageEffectFactory::createEffect(QStringLiteral("BlurEffect")));
    const QStringList before = classesOf(box->imageEffects());
    QSignalSpy events(GoogleAnalyticsManager::instance(), &GoogleAnalyticsManager::eventRecorded);

    // The canUndo() condition ends the loop when the stack runs out, so a box that never leaves
    // the tree fails the check below instead of looping for ever.
    if (byUndo) {
        // Undo the hash, then the creation.
        while (box->parentObserver() && undo()->canUndo())
            undo()->undo();
    } else {
        // The test goes on reading the box afterwards, so it relies on the object outliving its
        // removal from the layer.
        mSheet->currentLayer()->removeItem(box);
    }
    QVERIFY(!box->parentObserver());
    QVERIFY(!display->imageItem());
    QVERIFY(!display->effectGraphics());
    // Losing the box also leaves the effect mode, for the sheet and not for the overview.
    QCOMPARE(scene->displayMode(), DisplayModeSheet);

    // Read after the removal, which may itself change the count. The save that follows must add
    // nothing and must drop the pending blur.
    const int steps = undo()->count();
    display->saveAndClose();
    QCOMPARE(events.count(), 0);
    QCOMPARE(undo()->count(), steps);
    QCOMPARE(classesOf(box->imageEffects()), before);
}

void TestEffectDisplay::presetsSignalOnlyChanges()
{
    EffectDisplayGraphics* display = root();
    ImageEffectContainer preset(false, QStringLiteral("Soft"));
    preset.appendWithoutUndo(ImageEffectFactory::createEffect(QStringLiteral("BlurEffect")));
    // Nothing is edited: nothing to assign.
    QSignalSpy presets(display, &EffectDisplayGraphics::effectPresetChanged);
    display->setEffectPreset(preset);
    QCOMPARE(presets.count(), 0);

    display->setImageItem(mBox);
    // A copy, so the display has to recognise equal effects by their content and not by the
    // container's address.
    const ImageEffectContainer same(*display->currentEffects());
    display->setEffectPreset(same);
    QCOMPARE(presets.count(), 0);
    display->setEffectPreset(preset);
    QCOMPARE(presets.count(), 1);
    // A preset replaces the working effects instead of adding to them.
    QCOMPARE(classesOf(*display->currentEffects()), QStringList({"BlurEffect"}));
    // The same preset a second time is no change, so the count stays at 1.
    display->setEffectPreset(preset);
    QCOMPARE(presets.count(), 1);
}

void TestEffectDisplay::handleStopsAtTheMinimumSize()
{
    EffectDisplayGraphics* display = root();
    display->setImageItem(mBox);
    display->adjustGeometry(QSize(1100, 900), 1.0);
    RedEye* eye = addEye(QRectF(0.2, 0.3, 0.1, 0.1));
    // The preview is the parent item, so the ellipse is deleted together with it and the test does
    // not delete it.
    auto* ellipse = new RedEyeRemovalGraphics(eye, display->effectGraphics());
    // The top-left handle dragged far past the bottom-right corner.
    ellipse->changeRect(3, QPointF(500.0, 400.0));
    QVERIFY(qAbs(eye->eyeRect().width() - 0.01) < 1e-9);
    QVERIFY(qAbs(eye->eyeRect().height() - 0.01) < 1e-9);
    QVERIFY(qAbs(eye->eyeRect().right() - 0.3) < 1e-9);
    QVERIFY(qAbs(eye->eyeRect().bottom() - 0.4) < 1e-9);

    // The bottom-right handle grows the area by the step over the preview's size.
    RedEye* other = addEye(QRectF(0.2, 0.3, 0.1, 0.1));
    auto* second = new RedEyeRemovalGraphics(other, display->effectGraphics());
    // 100 / 1000 and 66.7 / 667 are both 0.1, so the area grows from 0.1 to 0.2 each way with its
    // top left corner fixed.
    second->changeRect(12, QPointF(100.0, 66.7));
    QVERIFY(qAbs(other->eyeRect().width() - 0.2) < 1e-9);
    QVERIFY(qAbs(other->eyeRect().height() - 0.2) < 1e-6);
    QCOMPARE(other->eyeRect().topLeft(), QPointF(0.2, 0.3));
    // The handle has to follow the corner it resizes.
    QCOMPARE(pickerAt(second, 12)->pos(), QPointF(second->boundingRect().bottomRight()));
}

void TestEffectDisplay::zeroStepWritesNothing()
{
    EffectDisplayGraphics* display = root();
    display->setImageItem(mBox);
    display->adjustGeometry(QSize(1100, 900), 1.0);
    RedEye* eye = addEye(QRectF(0.2, 0.3, 0.1, 0.1));
    auto* ellipse = new RedEyeRemovalGraphics(eye, display->effectGraphics());
    // Counts every property change that reaches the project, which would reveal a write even if it
    // left no undo step.
    QSignalSpy changes(mProject.get(), &RootPropertyObserver::propertyDidChange);
    const int steps = undo()->count();
    // Id 16 moves the ellipse and id 6 is its top right handle, so both ways of changing the area
    // are tried with an empty step.
    ellipse->changeRect(16, QPointF(0.0, 0.0));
    ellipse->changeRect(6, QPointF(0.0, 0.0));
    QCOMPARE(undo()->count(), steps);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(eye->eyeRect(), QRectF(0.2, 0.3, 0.1, 0.1));

    // A preview laid out to nothing gives no size to relate a step to: nothing is written.
    display->adjustGeometry(QSize(80, 60), 1.0);
    // A step is divided by the preview's size, which is 0 × 0 here. The area must stay as it was.
    ellipse->changeRect(16, QPointF(10.0, 5.0));
    QCOMPARE(changes.count(), 0);
    QCOMPARE(eye->eyeRect(), QRectF(0.2, 0.3, 0.1, 0.1));
    // Back at 1000 × 667, where the next step of 10 stands for 0.01 of the width.
    display->adjustGeometry(QSize(1100, 900), 1.0);

    // A real step is one undo step, and its undo puts the area back.
    ellipse->changeRect(16, QPointF(10.0, 0.0));
    QCOMPARE(undo()->count(), steps + 1);
    undo()->undo();
    QCOMPARE(eye->eyeRect(), QRectF(0.2, 0.3, 0.1, 0.1));
}

void TestEffectDisplay::ellipseMovesByTheRelativeDelta()
{
    EffectDisplayGraphics* display = root();
    display->setImageItem(mBox);
    display->adjustGeometry(QSize(1300, 500), 1.0); // a 600 × 400 preview
    RedEye* eye = addEye(QRectF(0.25, 0.25, 0.1, 0.2));
    auto* ellipse = new RedEyeRemovalGraphics(eye, display->effectGraphics());
    // 0.25 × 600 = 150 and 0.25 × 400 = 100. The size follows in the same way: 0.1 × 600 = 60 and
    // 0.2 × 400 = 80.
    QCOMPARE(ellipse->pos(), QPointF(150.0, 100.0));
    QCOMPARE(ellipse->boundingRect(), QRectF(0.0, 0.0, 60.0, 80.0));
    // 60 / 600 = 0.1 and -40 / 400 = -0.1, so the area goes from (0.25, 0.25) to (0.35, 0.15), and
    // the ellipse to (210, 60).
    ellipse->changeRect(16, QPointF(60.0, -40.0));
    QVERIFY(qAbs(eye->eyeRect().x() - 0.35) < 1e-9);
    QVERIFY(qAbs(eye->eyeRect().y() - 0.15) < 1e-9);
    QCOMPARE(eye->eyeRect().size(), QSizeF(0.1, 0.2));
    QCOMPARE(ellipse->pos(), QPointF(210.0, 60.0));
    // Top left, top right, bottom left, bottom right.
    const QList<unsigned> ids = {3u, 6u, 9u, 12u};
    // Handle positions are in the ellipse's own 60 × 80 coordinates, so moving the ellipse does
    // not change them.
    const QList<QPointF> corners = {QPointF(0, 0), QPointF(60, 0), QPointF(0, 80), QPointF(60, 80)};
    QCOMPARE(ellipse->pickers().count(), 4);
    for (int i = 0; i < 4; ++i) {
        // The order of pickers() is checked along with the ids, since selectionColoursTheHandles
        // takes its first entry.
        QCOMPARE(ellipse->pickers().at(i)->pointId(), ids.at(i));
        QCOMPARE(ellipse->pickers().at(i)->pos(), corners.at(i));
        QCOMPARE(ellipse->pickers().at(i)->parentItem(), ellipse);
    }
}

void TestEffectDisplay::resizingKeepsTheAreaOnThePhoto()
{
    EffectDisplayGraphics* display = root();
    display->setImageItem(mBox);
    display->adjustGeometry(QSize(1100, 900), 1.0);
    ImageEffectGraphics* preview = display->effectGraphics();
    QList<RedEyeRemovalGraphics*> ellipses;
    // The ellipses are made once, before the zooms, so they have to follow each new layout by
    // themselves.
    for (const QRectF& rect : {QRectF(0.1, 0.2, 0.05, 0.05), QRectF(0.6, 0.5, 0.2, 0.1)})
        ellipses.append(new RedEyeRemovalGraphics(addEye(rect), preview));
    // Grows and then shrinks the preview: 1000 × 667, 2000 × 1334, 1500 × 1000.
    const QList<double> zooms = {1.0, 2.0, 1.5};
    for (double zoom : zooms) {
        display->adjustGeometry(QSize(1100, 900), zoom);
        const QSizeF size = preview->rect().size();
        for (RedEyeRemovalGraphics* ellipse : ellipses) {
            const QRectF eye = ellipse->redEye()->eyeRect();
            // The fractions stay and the pixels scale. At zoom 2 the first eye lies at (0.1 ×
            // 2000, 0.2 × 1334) = (200, 266.8) and measures 100 × 66.7.
            const QRectF expected(eye.x() * size.width(), eye.y() * size.height(), eye.width() * size.width(),
                                  eye.height() * size.height());
            QCOMPARE(ellipse->mapRectToParent(ellipse->boundingRect()), expected);
            // Compared in scene coordinates because the handle is a child of the ellipse, not of
            // the preview.
            QCOMPARE(pickerAt(ellipse, 12)->scenePos(), preview->mapToScene(expected.bottomRight()));
        }
    }
}

void TestEffectDisplay::selectionColoursTheHandles()
{
    EffectDisplayGraphics* display = root();
    // Only a shown item can be selected.
    mView->graphicsScene()->setDisplayMode(DisplayModeEffect, false);
    display->setImageItem(mBox);
    display->adjustGeometry(QSize(1100, 900), 1.0);
    auto* ellipse = new RedEyeRemovalGraphics(addEye(QRectF(0.4, 0.4, 0.1, 0.1)), display->effectGraphics());
    QSignalSpy selection(ellipse, &RedEyeRemovalGraphics::selectionChanged);
    RedEyeRemovalPicker* picker = ellipse->pickers().first();
    // Paints the handle into a small image of its own, so its colour can be read without a window.
    // The origin is moved to the middle, which makes (4, 4) the centre pixel. paint() gets null
    // for its option and widget and must do without them.
    auto handleColour = [picker]() {
        QImage image(9, 9, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.translate(4.5, 4.5);
        picker->paint(&painter, nullptr, nullptr);
        // The painter is ended before the image is read.
        painter.end();
        return image.pixelColor(4, 4);
    };
    QVERIFY(near(handleColour(), QColor(0x00, 0x00, 0xFF), 8));
    ellipse->setSelected(true);
    // One signal for each change of the selection: one on selecting, a second on deselecting.
    QCOMPARE(selection.count(), 1);
    QVERIFY(near(handleColour(), UserDefault::selectionColor(), 8));
    ellipse->setSelected(false);
    QCOMPARE(selection.count(), 2);
    QVERIFY(near(handleColour(), QColor(0x00, 0x00, 0xFF), 8));
}

void TestEffectDisplay::handleDragOnScreen()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (tests/xvfb_session.sh)");
    showEffectMode();
    ImageEffectGraphics* preview = root()->effectGraphics();
    QVERIFY(preview);
    RedEye* eye = addEye(QRectF(0.3, 0.3, 0.1, 0.1));
    auto* ellipse = new RedEyeRemovalGraphics(eye, preview);
    QApplication::processEvents();
    const QSizeF size = preview->rect().size();

    // The bottom-right handle, dragged 40 pixels right and 30 down.
    RedEyeRemovalPicker* handle = pickerAt(ellipse, 12);
    const QPoint start = mView->mapFromScene(handle->scenePos());
    // Set from the handle's pixel position, so the drag has the same length on the screen whatever
    // the view's scale.
    const QPoint end = start + QPoint(40, 30);
    QWidget* viewport = mView->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, start);
    // A stop half way makes the drag two steps, which must add up to the full distance.
    QTest::mouseMove(viewport, start + QPoint(20, 15));
    QTest::mouseMove(viewport, end);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, end);
    QApplication::processEvents();
    const double scale = mView->transform().m11();
    // Screen pixels are divided by the view's scale and then by the preview's size. At scale 1 and
    // a width of 1000, 40 pixels add 0.04 to the width of 0.1. The tolerance of 0.003 is 3 pixels
    // there.
    QVERIFY2(qAbs(eye->eyeRect().width() - (0.1 + 40.0 / scale / size.width())) < 0.003,
             qPrintable(QString::number(eye->eyeRect().width())));
    QVERIFY(qAbs(eye->eyeRect().height() - (0.1 + 30.0 / scale / size.height())) < 0.003);
    QCOMPARE(eye->eyeRect().topLeft(), QPointF(0.3, 0.3));
    // The handle has to end up under the pointer, give or take the rounding to whole pixels.
    QVERIFY((mView->mapFromScene(handle->scenePos()) - end).manhattanLength() <= 2);

    // The ellipse itself, dragged by its rim's left end 25 pixels left.
    const QRectF bounds = ellipse->mapRectToScene(ellipse->boundingRect());
    const QPoint rim = mView->mapFromScene(QPointF(bounds.left() + 1.0, bounds.center().y()));
    // Taken anew, because the first drag has changed the area.
    const QRectF before = eye->eyeRect();
    // Pressed 4 pixels right of the rim point and released 21 left of it: 4 + 21 = 25. The press
    // also selects the ellipse, which the handle colours checked below depend on.
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, rim + QPoint(4, 0));
    QVERIFY(ellipse->isSelected());
    QTest::mouseMove(viewport, rim + QPoint(-10, 0));
    QTest::mouseMove(viewport, rim + QPoint(-21, 0));
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, rim + QPoint(-21, 0));
    QApplication::processEvents();
    QVERIFY(qAbs(eye->eyeRect().x() - (before.x() - 25.0 / scale / size.width())) < 0.003);
    // Dragging the rim moves the area and must not resize it.
    QCOMPARE(eye->eyeRect().size(), before.size());

    // The grab: white dashes on the ellipse's rim, the handles at its corners in the selection colour.
    const QImage shown = viewport->grab().toImage();
    const QRectF now = ellipse->mapRectToScene(ellipse->boundingRect());
    const QPoint left = mView->mapFromScene(QPointF(now.left(), now.center().y()));
    const QPoint top = mView->mapFromScene(QPointF(now.center().x(), now.top()));
    // A dashed line has gaps, so single pixels prove nothing. A strip 5 × 17 along the left end
    // and one 17 × 5 along the top are searched, and a white pixel in either is enough.
    QVERIFY(anyPixelNear(shown, QRect(left - QPoint(2, 8), QSize(5, 17)), Qt::white, 30) ||
            anyPixelNear(shown, QRect(top - QPoint(8, 2), QSize(17, 5)), Qt::white, 30));
    for (RedEyeRemovalPicker* picker : ellipse->pickers()) {
        const QPoint at = mView->mapFromScene(picker->scenePos());
        QVERIFY(near(shown.pixelColor(at), UserDefault::selectionColor(), 30));
    }
    // Inside the ellipse the photo shows, undrawn, once its load is in.
    const QPoint inside = mView->mapFromScene(now.center());
    QTRY_VERIFY_WITH_TIMEOUT(near(viewport->grab().toImage().pixelColor(inside), QColor(Qt::darkGreen), 4), 15000);
}

// A main of its own, as the version and the meta types have to be set up before the tests run. The
// QApplication comes first because the tests create widgets.
int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // Containers record the version that wrote them.
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    PropertyObserver::registerMetaTypes();
    TestEffectDisplay test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_effectdisplay.moc"
