/*
 * Drives a real DrawingProjectWidget over small projects built in memory and checks what its bars,
 * popovers and clipboard column do as the display mode, the project and the shared settings
 * change. Many cases build a Workspace, which ties an adjustable product, a project and the widget
 * together; they change a setting or the project, refresh the widget and read the buttons or the
 * scene back. UserDefault and ApplicationClipboard are singletons shared by the whole process, so
 * init() resets the flags the cases depend on. The auto-save case goes through a container on disk
 * instead.
 */
#include "TestSupport.h"

#include "app/UserDefault.h"
#include "controller/DocumentManager.h"
#include "model/catalogue/Product.h"
#include "model/ImageEffects/ImageEffectContainer.h"
#include "model/ImageEffects/ImageEffectFactory.h"
#include "model/catalogue/ProductManager.h"
#include "model/page/ImageItem.h"
#include "model/page/Layer.h"
#include "edit/SelectionInfo.h"
#include "view/scene/EffectDisplayGraphics.h"
#include "model/page/MaterialCoverSheet.h"
#include "model/page/Sheet.h"
#include "model/persistence/PropertyKeys.h"
#include "model/project/Project.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/scene/DisplayMode.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"
#include "widgets/panels/SensitiveSideBar.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/toolkit/PopOverNew.h"
#include "widgets/workspace/DrawingProjectWidget.h"
#include "widgets/workspace/DrawingProjectWidgetSideBar.h"
#include "widgets/workspace/ItemClipboardWidget.h"
#include "widgets/workspace/LayoutSwitcher.h"
#include "widgets/workspace/ProductAttributeChangedDialog.h"
#include "widgets/workspace/TitleBar.h"
#include "widgets/workspace/ToolBar.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDomNode>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <memory>

namespace {

// A catalogue entry whose limits the case sets.
class LimitedProduct : public Product
{
public:
    // The node handed to Product is null, so the limits come from the overrides below, which read
    // the public fields on each call. A case can therefore change a field after the project and
    // the widget were built, and the next refresh sees the new value.
    LimitedProduct()
        : Product(QDomNode(), QStringLiteral("limited"))
    {
    }
    bool productDisabled() const override { return disabled; }
    int pageCountMin() const override { return minimum; }
    int pageCountMax() const override { return maximum; }
    ProductType productType() const override { return type; }

    bool disabled = false;
    // The default range of 1 to 100 holds the one to four sheets the cases build, so only a case
    // that narrows it meets a limit.
    int minimum = 1;
    int maximum = 100;
    // Prints may be put in any order.
    ProductType type = Product::PhotoPrint;
};

// A project of plain sheets (and a material cover first, when asked) in its own workspace.
struct Workspace {
    // Declared first and so destroyed last: the project is given a plain pointer to this member in
    // the constructor, and the product has to outlive it.
    LimitedProduct product;
    std::unique_ptr<Project> project;
    std::unique_ptr<DrawingProjectWidget> widget;

    // The count includes the cover. Workspace(2, true) makes one material cover and one plain
    // sheet, while Workspace(2) makes two plain ones.
    explicit Workspace(int sheetCount, bool materialCover = false)
        : project(std::make_unique<Project>())
    {
        project->setProduct(&product);
        project->setupCustomObservations();
        project->lockUndoStack();
        QList<Sheet*> sheets;
        if (materialCover) {
            auto* cover = new MaterialCoverSheet();
            cover->init(Sheet::CoverSheet, QSizeF(600.0, 300.0), QRectF(3.0, 3.0, 594.0, 294.0));
            sheets.append(cover);
        }
        // Starts at the number of sheets already in the list. With a cover and a count of 2 it
        // begins at 1 and adds a single sheet.
        for (int i = int(sheets.size()); i < sheetCount; ++i) {
            auto* sheet = new Sheet();
            sheet->init(Sheet::DoublePage, QSizeF(600.0, 300.0), QRectF(3.0, 3.0, 294.0, 294.0));
            sheets.append(sheet);
        }
        project->appendSheets(sheets);
        // With a cover asked for, this is the cover. value(0) yields a null pointer on an empty
        // list, where at(0) would assert, so a count of 0 still gets through this line.
        project->setCurrentSheet(sheets.value(0));
        project->unlockUndoStack();
        // Made last, when the project already has its sheets and a current one. No parent is
        // passed, so the unique_ptr is the only owner.
        widget = std::make_unique<DrawingProjectWidget>(project.get(), nullptr);
        widget->resize(1200, 800);
        // Mode switches wait for the editor's animations; the cases switch at once.
        ApplicationClipboard::instance()->setAnimationIsRunning(false);
    }
    ~Workspace()
    {
        // The widget goes before the project it was given as a plain pointer. The order is spelled
        // out so that it does not hang on the order of the members. A case may have reset the
        // widget already; a second reset of an empty pointer does nothing.
        widget.reset();
        project.reset();
    }
    GraphicsScene* scene() const { return widget->graphicsScene(); }
    // Switches the mode and then refreshes the bars by hand, so a case can read the buttons
    // straight after the call without turning the event loop.
    void show(DisplayMode mode)
    {
        scene()->setDisplayMode(mode, true);
        widget->updateComponents();
    }
};

// Asks for the widget's own hidden state. isVisible() would be false for every button in a
// workspace whose window was not shown, and many of the cases do not show it.
bool shown(QWidget* widget)
{
    return !widget->isHidden();
}

// What a view's viewport was given: its kind and place, its painting and the input it takes.
QStringList viewportState(const DrawingView* view)
{
    // Every trait becomes text, so two snapshots compare in a single QCOMPARE, which reports the
    // index of the first difference. The entries are told apart by position alone.
    // isVisibleTo(view) is used because it gives an answer even while the window is not on screen.
    const QWidget* viewport = view->viewport();
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    return {QLatin1String(viewport->metaObject()->className()), viewport->objectName(),
            flag(viewport->parentWidget() == view), flag(viewport->isVisibleTo(view)),
            flag(viewport->acceptDrops()), flag(viewport->hasMouseTracking()),
            QString::number(int(viewport->focusPolicy())), flag(viewport->focusProxy() == view),
            flag(viewport->autoFillBackground()), QString::number(int(viewport->backgroundRole())),
            flag(viewport->testAttribute(Qt::WA_OpaquePaintEvent)),
            flag(viewport->testAttribute(Qt::WA_AcceptTouchEvents)),
            flag(viewport->testAttribute(Qt::WA_InputMethodEnabled)),
            QString::number(int(view->viewportUpdateMode())), view->scene()->backgroundBrush().color().name()};
}

} // namespace

// Qt Test runs each private slot as a case, and a slot ending in _data supplies the rows for the
// slot of the same name. initTestCase() runs once, init() before each case and again before each
// row. A new case needs its declaration here, or it is not run.
class TestProjectWorkspace : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void titleBarFollowsMode_data();
    void titleBarFollowsMode();
    void sheetButtons_data();
    void sheetButtons();
    void fixedOrderHidesSheetButtons();
    void boxButtons_data();
    void boxButtons();
    void stepping_data();
    void stepping();
    void backToOverview();
    void leavingTheEffectEditor_data();
    void leavingTheEffectEditor();
    void autoSave_data();
    void autoSave();
    void activationHostsTheClipboardOnce();
    void viewportAsTheSettingInstallsIt();
    void inactiveWorkspaceReactsToNothing();
    void destroyedWorkspaceReleasesTheClipboard();
    void layoutSwitcherPopovers();
    void layoutSwitchersDeletedOnChanges_data();
    void layoutSwitchersDeletedOnChanges();
    void longRunningProgress();
    void withdrawnProduct();
    void changedAttributesOnOpening();
};

void TestProjectWorkspace::initTestCase()
{
    // Containers record the version that wrote them.
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    // autoSave() later looks up a product by its id, which needs the catalogue loaded.
    ProductManager::instance()->loadProducts();
}

void TestProjectWorkspace::init()
{
    // Cases leave these settings changed, and a failing check returns from its case before any
    // restoring line at the end. Resetting at the start covers both: the preview row of
    // titleBarFollowsMode(), for one, ends with preview still on.
    UserDefault::instance()->_setPreviewDrawingMode(false);
    UserDefault::instance()->_setAutoSaveActive(false);
    ApplicationClipboard::instance()->setAnimationIsRunning(false);
}

void TestProjectWorkspace::viewportAsTheSettingInstallsIt()
{
    Workspace workspace(2);
    DrawingView* view = workspace.widget->drawingView();
    const QStringList made = viewportState(view);
    UserDefault* settings = UserDefault::instance();
    const bool useOpenGL = settings->_useOpenGL();
    // Switches away and back, so from false it goes to true and returns to false. The view ends on
    // the setting it was built with, and the shared setting is left as found. viewportState() asks
    // the view for its viewport again, so a replacement made on the way is what gets compared, not
    // a stale pointer.
    settings->_setUseOpenGL(!useOpenGL);
    settings->_setUseOpenGL(useOpenGL);
    QCOMPARE(viewportState(view), made);
}

void TestProjectWorkspace::titleBarFollowsMode_data()
{
    QTest::addColumn<int>("sheets");
    QTest::addColumn<bool>("preview");
    QTest::addColumn<bool>("overview");
    QTest::addColumn<bool>("pageBox");
    QTest::addColumn<bool>("newProject");
    // With a single sheet there is nothing to page through: the page box and the overview button
    // are hidden and a new project is offered instead. From two sheets on it is the reverse,
    // except that preview hides the overview button while the page box stays.
    QTest::newRow("one sheet") << 1 << false << false << false << true;
    QTest::newRow("two sheets") << 2 << false << true << true << false;
    QTest::newRow("two sheets in preview") << 2 << true << false << true << false;
}

void TestProjectWorkspace::titleBarFollowsMode()
{
    QFETCH(int, sheets);
    QFETCH(bool, preview);
    QFETCH(bool, overview);
    QFETCH(bool, pageBox);
    QFETCH(bool, newProject);
    Workspace space(sheets);
    // Set before show(), so both the mode switch and the refresh of the bars run under the preview
    // setting of the row.
    UserDefault::instance()->_setPreviewDrawingMode(preview);
    space.show(DisplayModeSheet);
    TitleBar* title = space.widget->titleBar();
    QCOMPARE(shown(title->overviewButton()), overview);
    QCOMPARE(shown(title->pageBox()), pageBox);
    QCOMPARE(shown(title->newProjectButton()), newProject);
    QVERIFY(shown(title->previewButton()));
    QVERIFY(!shown(title->cancelButton()));
    QVERIFY(!shown(title->applyButton()));
    QCOMPARE(title->previewButton()->property("previewActive").toBool(), preview);
    // The overview always offers a new project and never the page box.
    space.show(DisplayModeOverview);
    QVERIFY(shown(title->newProjectButton()));
    QVERIFY(!shown(title->pageBox()));
    QVERIFY(!shown(title->overviewButton()));
}

void TestProjectWorkspace::sheetButtons_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("canAdd");
    QTest::addColumn<bool>("canRemove");
    QTest::addColumn<QString>("removeTip");
    // Four sheets of one page each.
    QTest::newRow("at the minimum") << 4 << 10 << 1 << true << false << QStringLiteral("Remove selected sheet");
    // Four sheets against a maximum of 4 leave no room to add, and with none selected there is
    // nothing to remove. With one selected, three would remain, which still meets the minimum of
    // 1, so removal is on. The tip is singular for zero or one selected sheet and plural from two.
    QTest::newRow("at the maximum, none selected") << 1 << 4 << 0 << false << false << QStringLiteral("Remove selected sheet");
    QTest::newRow("at the maximum") << 1 << 4 << 1 << false << true << QStringLiteral("Remove selected sheet");
    QTest::newRow("two selected") << 1 << 10 << 2 << true << true << QStringLiteral("Remove selected sheets");
    // Removing all four would leave 0, below the minimum of 1, so the button is off although the
    // tip is already plural. In the row above, two of four remain and it is on.
    QTest::newRow("every sheet selected") << 1 << 10 << 4 << true << false << QStringLiteral("Remove selected sheets");
    QTest::newRow("no sheet selected") << 1 << 10 << 0 << true << false << QStringLiteral("Remove selected sheet");
}

void TestProjectWorkspace::sheetButtons()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, selected);
    QFETCH(bool, canAdd);
    QFETCH(bool, canRemove);
    QFETCH(QString, removeTip);
    Workspace space(4);
    // Changed after the widget was built: the buttons have to follow the product's limits as they
    // are at the refresh, not as they were at construction.
    space.product.minimum = minimum;
    space.product.maximum = maximum;
    space.widget->show();
    space.scene()->setDisplayMode(DisplayModeOverview, true);
    QApplication::processEvents();
    // The selection comes after the switch to the overview and after the events pending from it.
    // mid(0, selected) takes the first sheets and gives an empty list for 0. The buttons are read
    // at once, hence the refresh by hand on the next line.
    space.scene()->selectItems(space.project->sheets().mid(0, selected));
    space.widget->updateComponents();
    ToolBar* tools = space.widget->toolBar();
    QVERIFY(shown(tools->addSheetButton()));
    QVERIFY(shown(tools->removeSheetButton()));
    QCOMPARE(tools->addSheetButton()->isEnabled(), canAdd);
    QCOMPARE(tools->removeSheetButton()->isEnabled(), canRemove);
    QCOMPARE(tools->removeSheetButton()->toolTip(), removeTip);
    // Not in the sheet display.
    space.show(DisplayModeSheet);
    QVERIFY(!shown(tools->addSheetButton()));
    QVERIFY(!shown(tools->removeSheetButton()));
}

void TestProjectWorkspace::fixedOrderHidesSheetButtons()
{
    Workspace space(3);
    // Three sheets lie well inside the default limits of 1 to 100, so hidden buttons can only come
    // from the product type. sheetButtons() shows the same buttons for the default type.
    space.product.type = Product::CubeFlat;
    space.show(DisplayModeOverview);
    QVERIFY(!shown(space.widget->toolBar()->addSheetButton()));
    QVERIFY(!shown(space.widget->toolBar()->removeSheetButton()));
}

void TestProjectWorkspace::boxButtons_data()
{
    QTest::addColumn<bool>("materialCover");
    QTest::addColumn<bool>("autoLayout");
    QTest::addColumn<bool>("freeBoxes");
    QTest::addColumn<bool>("embossing");
    QTest::newRow("plain sheet") << false << false << true << false;
    // The cover is the first sheet and so the current one when the case switches to the sheet
    // display. Free boxes and embossing exclude each other here, and the automatic layout row has
    // neither.
    QTest::newRow("material cover") << true << false << false << true;
    QTest::newRow("automatic layout") << false << true << false << false;
}

void TestProjectWorkspace::boxButtons()
{
    QFETCH(bool, materialCover);
    QFETCH(bool, autoLayout);
    QFETCH(bool, freeBoxes);
    QFETCH(bool, embossing);
    Workspace space(2, materialCover);
    // Set before the sheet display is entered, so the bars are worked out with the row's layout
    // setting in place.
    space.project->lockUndoStack();
    space.project->setAutoLayoutActive(autoLayout);
    space.project->unlockUndoStack();
    space.show(DisplayModeSheet);
    ToolBar* tools = space.widget->toolBar();
    for (QPushButton* button : {tools->textBoxButton(), tools->lineBoxButton(), tools->imageBoxButton()})
        QCOMPARE(shown(button), freeBoxes);
    QCOMPARE(shown(tools->embossingTextButton()), embossing);
    QCOMPARE(shown(tools->embossingSpineButton()), embossing);
    // The grid depends on the automatic layout alone: it stays available on a material cover,
    // where the free boxes are gone.
    QCOMPARE(shown(tools->gridButton()), !autoLayout);
    // The overview shows none of them.
    space.show(DisplayModeOverview);
    QVERIFY(!shown(tools->textBoxButton()));
    QVERIFY(!shown(tools->embossingTextButton()));
}

void TestProjectWorkspace::stepping_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("next");
    QTest::addColumn<int>("expected");
    QTest::newRow("previous on the first") << 0 << false << 0;
    QTest::newRow("next on the last") << 2 << true << 2;
    QTest::newRow("previous in the middle") << 1 << false << 0;
    QTest::newRow("next in the middle") << 1 << true << 2;
    // A current index of -1 makes the case use a sheet that does not belong to the project.
    // Stepping on from there has to land on the first sheet, index 0.
    QTest::newRow("next from outside the list") << -1 << true << 0;
}

void TestProjectWorkspace::stepping()
{
    QFETCH(int, current);
    QFETCH(bool, next);
    QFETCH(int, expected);
    Workspace space(3);
    const QList<Sheet*> sheets = space.project->sheets();
    Sheet outside;
    space.project->setCurrentSheet(current < 0 ? &outside : sheets.at(current));
    // Cleared after the starting sheet was chosen, so whatever mark exists at the end was left by
    // the step itself.
    space.project->setIsDirty(false);
    if (next)
        space.widget->onNextSheetButtonClicked();
    else
        space.widget->onPrevSheetButtonClicked();
    QCOMPARE(space.project->currentSheet(), expected == current ? space.project->currentSheet() : sheets.at(expected));
    // Looking at another sheet is no change to save: the sheet shown goes with the next save.
    QVERIFY(!space.project->isDirty());
    // The case sets no display mode of its own, so the sheet display is required just for the rows
    // where the step reaches another sheet. The rows at either end of the list stay where they are
    // and are left out.
    if (expected != current)
        QCOMPARE(space.scene()->displayMode(), DisplayModeSheet);
}

void TestProjectWorkspace::backToOverview()
{
    Workspace space(3);
    space.show(DisplayModeSheet);
    // Preview is turned on only once the sheet is shown, so a single press of the back button has
    // to leave both the sheet display and the preview.
    UserDefault::instance()->_setPreviewDrawingMode(true);
    space.widget->onBackButtonClicked();
    QCOMPARE(space.scene()->displayMode(), DisplayModeOverview);
    QVERIFY(!UserDefault::instance()->_previewDrawingMode());
    // In the overview it does nothing.
    space.widget->onBackButtonClicked();
    QCOMPARE(space.scene()->displayMode(), DisplayModeOverview);
    // The overview's choice of a sheet shows it.
    space.widget->onDisplaySheet(space.project->sheets().at(2));
    QCOMPARE(space.scene()->displayMode(), DisplayModeSheet);
    QCOMPARE(space.project->currentSheet(), space.project->sheets().at(2));
}

void TestProjectWorkspace::leavingTheEffectEditor_data()
{
    QTest::addColumn<bool>("apply");
    QTest::newRow("Cancel") << false;
    QTest::newRow("Apply Effect") << true;
}

void TestProjectWorkspace::leavingTheEffectEditor()
{
    QFETCH(bool, apply);
    Workspace space(2);
    space.widget->show();
    space.show(DisplayModeSheet);
    Sheet* sheet = space.project->currentSheet();
    auto* box = new ImageItem();
    box->init(QPointF(20.0, 20.0), QSizeF(100.0, 80.0));
    // The hash is enough to make the box count as having content, which is verified below before
    // the editor is given the box.
    space.project->lockUndoStack();
    box->setImageHash(QStringLiteral("0123456789abcdef"));
    sheet->currentLayer()->appendItem(box);
    space.project->unlockUndoStack();
    QVERIFY(box->hasContent());
    QApplication::processEvents();

    EffectDisplayGraphics* editor = space.scene()->effectDisplayGraphics();
    // The editor and the side bar each get the box before the mode changes, so the effect display
    // opens with an item to work on. currentEffects() is checked for null before the effect is
    // added to it.
    editor->setImageItem(box);
    space.widget->sideBar()->setEffectImageItem(box);
    space.scene()->setDisplayMode(DisplayModeEffect, true);
    QVERIFY(editor->currentEffects());
    // The effect goes into the editor's set, not into the box. After Cancel the box must still
    // have none, and after Apply exactly one, so the editor has to work on a copy until the user
    // accepts.
    editor->currentEffects()->append(ImageEffectFactory::createEffect(QStringLiteral("SepiaEffect")));
    // Counted after the edit, so the comparison below covers just the way out: Apply has to add
    // one undo step for the whole edit, Cancel none.
    const int steps = space.project->undoStack()->count();

    if (apply)
        space.widget->onEffectSaveButtonClicked();
    else
        space.widget->onBackButtonClicked();
    QCOMPARE(space.scene()->displayMode(), DisplayModeSheet);
    QCOMPARE(box->imageEffects().count(), apply ? 1 : 0);
    QCOMPARE(space.project->undoStack()->count(), steps + (apply ? 1 : 0));
    if (apply)
        QCOMPARE(space.widget->sideBar()->effectImageItem(), nullptr);
    // Both ways out have to leave the box as the one selected item, so the user can go on working
    // with it. The info object is new and is refreshed explicitly before it is read.
    SelectionInfo selection(space.scene());
    selection.refresh();
    QCOMPARE(selection.selectedItems(), QList<Item*>{box});
    // Outside the effect editor both do nothing more.
    space.widget->onEffectSaveButtonClicked();
    QCOMPARE(space.scene()->displayMode(), DisplayModeSheet);
    QCOMPARE(box->imageEffects().count(), apply ? 1 : 0);
}

void TestProjectWorkspace::autoSave_data()
{
    QTest::addColumn<bool>("active");
    QTest::newRow("off") << false;
    QTest::newRow("on") << true;
}

void TestProjectWorkspace::autoSave()
{
    QFETCH(bool, active);
    // Outside the temporary folder, so the container counts as a saved file.
    QTemporaryDir dir(QDir::homePath() + QStringLiteral("/workspace-XXXXXX"));
    // Fails when the folder could not be created in the home directory; the case stops here
    // instead of writing to an unusable path.
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("auto.tsv"));
    Product* book = ProductManager::instance()->productForId(QStringLiteral("book_a4"));
    QVERIFY(book);
    QString error;
    std::unique_ptr<Project> project(Project::projectFromProduct(book, true, &error));
    QVERIFY2(project, qPrintable(error));
    auto* sheet = new Sheet();
    sheet->init(Sheet::DoublePage, QSizeF(600.0, 300.0), QRectF(3.0, 3.0, 594.0, 294.0));
    project->lockUndoStack();
    // Inserted at index 0 because the check at the end reads the first sheet of the reopened
    // project and must find this one there.
    project->insertSheets(0, {sheet});
    project->unlockUndoStack();
    // The first save is made by hand before any workspace exists. It gives the project a file that
    // later automatic saves can go to, and it clears the dirty mark the checks below start from.
    QVERIFY2(project->saveAs(path, &error), qPrintable(error));
    QVERIFY(!project->isDirty());
    const int savedMode = sheet->backgroundColorMode();
    // One above the saved value, so the file shows which state was written last: a saved 0, for
    // example, becomes 1.
    const int changedMode = savedMode + 1;
    DrawingProjectWidget widget(project.get(), nullptr);
    // The workspace has to be active for saving to happen at all. No item clipboard is needed
    // here, so none is handed over.
    widget.setActive(nullptr);
    UserDefault::instance()->_setAutoSaveActive(active);

    // A change, its undo and its redo: each is a step of the undo stack and saved at once.
    sheet->setBackgroundColorMode(changedMode);
    QCOMPARE(project->isDirty(), !active);
    // With saving on, each step ends clean because it was written. With saving off, the project
    // stays dirty throughout, even after this undo has brought the mode back to its saved value.
    project->undoStack()->undo();
    QCOMPARE(project->isDirty(), !active);
    project->undoStack()->redo();
    QCOMPARE(project->isDirty(), !active);
    // An inactive workspace saves nothing.
    widget.setInActive();
    // In memory the mode is back at savedMode now, while the file keeps what the redo wrote if
    // saving was on. That difference lets the reopened file prove that this last undo was not
    // saved.
    project->undoStack()->undo();
    QVERIFY(project->isDirty());
    UserDefault::instance()->_setAutoSaveActive(false);

    // On disk: the redone change when saving was on, the file as saved by hand when it was off.
    std::unique_ptr<Document> reopened(Document::createFromFile(path, &error));
    QVERIFY2(reopened, qPrintable(error));
    auto* again = Document::toProject(reopened.get());
    // Both conditions guard the next line: first() must not be called on an empty list.
    QVERIFY(again && !again->sheets().isEmpty());
    QCOMPARE(again->sheets().first()->backgroundColorMode(), active ? changedMode : savedMode);
}

void TestProjectWorkspace::activationHostsTheClipboardOnce()
{
    Workspace space(2);
    // Created on the stack and without a parent. The workspace only borrows it: setActive() places
    // it in the column, and setInActive() has to hand it back with no parent.
    ItemClipboardWidget clipboard;
    space.widget->setActive(&clipboard);
    // The second activation with the same clipboard must not add it again, so the column still
    // counts 1 afterwards.
    space.widget->setActive(&clipboard);
    QCOMPARE(space.widget->itemClipboardColumn()->count(), 1);
    QCOMPARE(clipboard.parentWidget(), space.widget->itemClipboardColumn());
    QCOMPARE(space.widget->itemClipboardColumn()->maximumWidth(), ItemClipboardWidget::kWidthWithoutItems);
    // While the workspace is active, its column follows this setting at once.
    // inactiveWorkspaceReactsToNothing() checks the opposite after deactivation.
    UserDefault::setItemClipboardActive(true);
    QVERIFY(shown(space.widget->itemClipboardColumn()));
    UserDefault::setItemClipboardActive(false);
    QVERIFY(!shown(space.widget->itemClipboardColumn()));
    space.widget->setInActive();
    QCOMPARE(clipboard.parentWidget(), nullptr);
    QCOMPARE(space.widget->itemClipboardColumn()->count(), 0);
}

void TestProjectWorkspace::inactiveWorkspaceReactsToNothing()
{
    Workspace space(3);
    space.show(DisplayModeSheet);
    // Activated first and then deactivated, so the case shows that reactions set up by activation
    // are withdrawn, not merely that a fresh workspace has none. Events are processed in between
    // so that nothing queued by the activation arrives later.
    space.widget->setActive(nullptr);
    QApplication::processEvents();
    space.widget->setInActive();
    UserDefault::instance()->_setAutoSaveActive(false);

    // Sent as a signal of the project, unlike in longRunningProgress(), which calls the slots
    // directly. An active workspace would be disabled by it; this one has to stay enabled.
    Q_EMIT space.project->longRunningProcessStarted(QStringLiteral("busy"));
    QApplication::processEvents();
    QVERIFY(space.widget->isEnabled());
    space.widget->titleBar()->overviewButton()->click();
    QCOMPARE(space.scene()->displayMode(), DisplayModeSheet);
    space.widget->toolBar()->removeSheetButton()->click();
    QCOMPARE(space.project->sheets().size(), 3);
    const bool column = shown(space.widget->itemClipboardColumn());
    // The setting is flipped from whatever it was and the column compared with its state before,
    // so the case does not depend on the starting value. The second flip restores the setting.
    UserDefault::setItemClipboardActive(!UserDefault::itemClipboardActive());
    QCOMPARE(shown(space.widget->itemClipboardColumn()), column);
    UserDefault::setItemClipboardActive(!UserDefault::itemClipboardActive());
    // Asks for the third sheet, index 2. The current sheet has to remain the first one, which the
    // Workspace constructor chose.
    Q_EMIT space.widget->titleBar()->sheetChanged(space.project->sheets().at(2));
    QCOMPARE(space.project->currentSheet(), space.project->sheets().at(0));
    Q_EMIT space.project->longRunningProcessFinished();
    QApplication::processEvents();
}

void TestProjectWorkspace::destroyedWorkspaceReleasesTheClipboard()
{
    // Outlives the workspace in the inner block. A QWidget deletes its children, so a clipboard
    // still in the column when the workspace dies would be deleted there although it lives on the
    // stack. The destructor has to release it even without setInActive().
    ItemClipboardWidget clipboard;
    {
        Workspace space(2);
        space.widget->setActive(&clipboard);
        QCOMPARE(clipboard.parentWidget(), space.widget->itemClipboardColumn());
    }
    QCOMPARE(clipboard.parentWidget(), nullptr);
    clipboard.setCustomWidth(40.0);
    QCOMPARE(clipboard.maximumWidth(), 40);
}

void TestProjectWorkspace::layoutSwitcherPopovers()
{
    Workspace space(2);
    space.widget->show();
    space.show(DisplayModeSheet);
    space.widget->showLayoutSwitcher(ThemePack::LeftPageLayout, QPointF(10.0, 10.0));
    // A QPointer turns null when its object is deleted, which makes the deletion at the end of the
    // case observable without touching freed memory.
    QPointer<PopOverNew> left = space.widget->layoutSwitcherPopover(ThemePack::LeftPageLayout);
    QVERIFY(left);
    QCOMPARE(left->size(), QSize(300, 600));
    QVERIFY(left->isVisible());
    QVERIFY(left->findChild<LayoutSwitcher*>());
    QCOMPARE(left->findChild<LayoutSwitcher*>()->elementType(), ThemePack::LeftPageLayout);
    // Asking again for the same layout type reuses the popover it already has. Another type gets a
    // popover of its own, and opening that one hides the first without deleting it.
    space.widget->showLayoutSwitcher(ThemePack::LeftPageLayout, QPointF(20.0, 10.0));
    QCOMPARE(space.widget->layoutSwitcherPopover(ThemePack::LeftPageLayout), left.data());
    space.widget->showLayoutSwitcher(ThemePack::RightPageLayout, QPointF(20.0, 10.0));
    QPointer<PopOverNew> right = space.widget->layoutSwitcherPopover(ThemePack::RightPageLayout);
    QVERIFY(right && right != left);
    QVERIFY(!left->isVisible());
    QVERIFY(right->isVisible());
    // Resetting the widget early has to take both popovers with it, the hidden left one as well as
    // the visible right one.
    space.widget.reset();
    QVERIFY(!left);
    QVERIFY(!right);
}

void TestProjectWorkspace::layoutSwitchersDeletedOnChanges_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("automatic layout switched") << QStringLiteral("autoLayout");
    QTest::newRow("theme pack changed") << QStringLiteral("themePack");
    QTest::newRow("sheet shown under automatic layout") << QStringLiteral("sheet");
    QTest::newRow("box inserted under automatic layout") << QStringLiteral("insert");
}

void TestProjectWorkspace::layoutSwitchersDeletedOnChanges()
{
    QFETCH(QString, change);
    Workspace space(2);
    // The other rows need the automatic layout on beforehand. The autoLayout row leaves it off,
    // since turning it on is the change under test and setting it twice would change nothing.
    if (change != QLatin1String("autoLayout")) {
        space.project->lockUndoStack();
        space.project->setAutoLayoutActive(true);
        space.project->unlockUndoStack();
    }
    // Activation comes first, because an inactive workspace does not react to its project's
    // signals.
    space.widget->setActive(nullptr);
    space.widget->showLayoutSwitcher(ThemePack::LeftPageLayout, QPointF());
    QPointer<PopOverNew> popover = space.widget->layoutSwitcherPopover(ThemePack::LeftPageLayout);
    QVERIFY(popover);
    if (change == QLatin1String("autoLayout"))
        space.project->setAutoLayoutActive(true);
    else if (change == QLatin1String("themePack"))
        Q_EMIT space.project->thempackChanged();
    else if (change == QLatin1String("sheet"))
        space.widget->onDisplaySheet(space.project->sheets().at(1));
    else
        space.project->emitFakePropertyChange(space.project->sheets().at(0), PropertyKeys::insertItem, QVariant(),
                                              QVariant());
    // No event loop is turned between the change and this check, so the popover has to be gone
    // immediately; deleteLater() would be too late. The lookup must then return null and not the
    // address of the deleted popover.
    QVERIFY(!popover);
    QCOMPARE(space.widget->layoutSwitcherPopover(ThemePack::LeftPageLayout), nullptr);
    space.widget->setInActive();
}

void TestProjectWorkspace::longRunningProgress()
{
    Workspace space(2);
    space.show(DisplayModeSheet);
    // A finish without a start changes nothing.
    space.widget->onLongRunningProcessFinished();
    QVERIFY(space.widget->isEnabled());
    // The slots are called directly, so the workspace need not be active. While a process runs,
    // the widget is disabled and lets mouse events pass through it; both have to be undone at the
    // finish.
    space.widget->onLongRunningProcessStarted(QStringLiteral("first"));
    QVERIFY(!space.widget->isEnabled());
    QVERIFY(space.widget->testAttribute(Qt::WA_TransparentForMouseEvents));
    space.widget->onLongRunningProcessStarted(QStringLiteral("second"));
    space.widget->onLongRunningProcessFinished();
    QVERIFY(space.widget->isEnabled());
    QVERIFY(!space.widget->testAttribute(Qt::WA_TransparentForMouseEvents));
    // The second start was ignored: one finish ends it.
    space.widget->onLongRunningProcessFinished();
    QVERIFY(space.widget->isEnabled());
}

void TestProjectWorkspace::withdrawnProduct()
{
    Workspace space(2);
    // The flag is changed on the product the project already holds, and enablePainting() has to
    // read it each time. The first call turns the view and the navigator off, the second turns
    // them on again, so a withdrawn product does not lock the workspace for good.
    space.product.disabled = true;
    space.widget->enablePainting();
    QVERIFY(!space.widget->drawingView()->isEnabled());
    QVERIFY(!space.widget->obtainDetailNavigator()->isEnabled());
    space.product.disabled = false;
    space.widget->enablePainting();
    QVERIFY(space.widget->drawingView()->isEnabled());
    QVERIFY(space.widget->sensitiveSideBar()->isUpdatePending());
    QVERIFY(UserDefault::useFaceDetectionWithAutoFill());
}

void TestProjectWorkspace::changedAttributesOnOpening()
{
    Workspace space(2);
    space.project->setAttributeChanged(true);
    // Cleared after the attribute flag was set, so a dirty mark found later could only come from
    // enablePainting(). That call has to use up the attribute flag without marking the project.
    space.project->setIsDirty(false);
    space.widget->enablePainting();
    QVERIFY(!space.project->attributeChanged());
    // Without changed attributes there is nothing to tell, and no reason shown for a mark: the
    // correction goes with the next save the user asks for.
    QVERIFY(!space.project->isDirty());
    // A dialog that exists but is hidden is accepted; what must not happen is one standing open.
    for (QWidget* top : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<ProductAttributeChangedDialog*>(top) || !top->isVisible());
    space.project->setIsDirty(false);
    // The second call finds the attribute flag already cleared and must leave the project as clean
    // as the first did.
    space.widget->enablePainting();
    QVERIFY(!space.project->isDirty());
}

// Creates the QApplication that the widgets need and runs the class. As the Q_OBJECT class is
// defined in a .cpp file, its generated moc code has to be included after it.
QTEST_MAIN(TestProjectWorkspace)
#include "tst_projectworkspace.moc"
