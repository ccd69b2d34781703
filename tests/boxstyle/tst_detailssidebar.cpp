// The Details side bar of a workspace: the panels it chooses for the selection, built once and
// refreshed afterwards, the sections they sit in, the refresh and write protocol every panel
// shares, and the "Image Box" panel that changes the style kind of image boxes.

#include "BoxStyleSupport.h"

#include "app/UserDefault.h"
#include "model/calendar/Calendar.h"
#include "model/page/CoverSheet.h"
#include "model/page/EmbossingTextItem.h"
#include "model/page/LineItem.h"
#include "model/page/MaterialCoverSheet.h"
#include "model/page/SpineTextItem.h"
#include "model/page/TextItem.h"
#include "model/persistence/PropertyKeys.h"
#include "model/project/ReferenceLine.h"
#include "model/styles/BorderImageItemStyle.h"
#include "text/ResourceFactory.h"
#include "widgets/panels/BorderImagePropertyWidget.h"
#include "widgets/panels/HighlightContainerWidget.h"
#include "widgets/panels/NonHideAbleSideBarContainerWidget.h"
#include "widgets/panels/PropertyWidget.h"
#include "widgets/panels/SensitiveSideBar.h"
#include "widgets/panels/SideBarContainerWidget.h"
#include "widgets/panels/StyleChangePropertyWidget.h"
#include "widgets/panels/TextStyleWidget.h"
#include "widgets/toolkit/ComboBox.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/toolkit/SvgImageButton.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QLabel>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>

#include <algorithm>

using boxstyle::PanelWorkspace;

namespace {

// The class name comes from the meta object, so it is the name of the real class and not the name
// a panel is registered under. A CountingPanel registered as "GeometryPropertyWidget" therefore
// appears in the result as "CountingPanel".
QStringList classNames(const QList<PropertyWidget*>& panels)
{
    QStringList names;
    for (const PropertyWidget* panel : panels)
        names << QString::fromLatin1(panel->metaObject()->className());
    return names;
}

// Selects the boxes and waits for the side bar's rebuild.
QStringList shownAfterSelecting(PanelWorkspace& space, const QList<Item*>& items)
{
    SensitiveSideBar* bar = space.widget->sensitiveSideBar();
    space.select(items);
    // The call only schedules the rebuild, so shownPanels() still describes the previous selection
    // until the pending flag falls.
    bar->updateSelection();
    // After five seconds without a rebuild the caller gets a one-entry list that equals none of
    // the expected lists. A comparison then fails with readable text instead of passing on the
    // panels of the previous selection.
    if (!QTest::qWaitFor([bar] { return !bar->isUpdatePending(); }, 5000))
        return {QStringLiteral("no rebuild")};
    return classNames(bar->shownPanels());
}


// A panel for the protocol: one spin box showing and writing the rotation of the selected boxes,
// counting its calls. Registered in place of a class the rule table names for boxes.
class CountingPanel : public PropertyWidget
{
    Q_OBJECT

public:
    // With a section the spin box sits in a collapsible container, as a main panel of the side bar
    // does. Without one it sits directly in the layout, which lets a test see how the base class
    // handles a request that has no section to go to.
    explicit CountingPanel(bool withSection = true)
        : spin(new QSpinBox(this))
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        // QSpinBox clamps to this range, so the rotations the tests type (30 and 50) arrive
        // unchanged.
        spin->setRange(0, 359);
        if (withSection) {
            container = new SideBarContainerWidget(QStringLiteral("Counting"), this);
            container->addWidget(QStringLiteral("Rotation:"), spin);
            layout->addWidget(container);
            // This hands the section to the base class, whose collapse() and triggerAnimation()
            // then act on it. Without the call the panel would behave like the variant without a
            // section and emit animationTriggered instead.
            setSideBarContainer(container);
        } else {
            layout->addWidget(spin);
        }
        // The counter is static because the side bar builds the panel through a factory, and a
        // test must be able to tell one instance from two without holding either.
        ++made;
    }
    // Expected once for a panel, however many selections follow; rowToMask() is the part that is
    // repeated. The base implementation still has to run after the count.
    void init(const DrawingProjectWidgetInfo& info) override
    {
        ++inits;
        PropertyWidget::init(info);
    }
    // Takes over a new selection: the boxes are kept for later refreshes and writes, then the
    // control is filled from them. The side bar calls it for a rebuild that shows the panel, so
    // masks counts those rebuilds.
    void rowToMask(const DrawingProjectWidgetInfo& info) override
    {
        ++masks;
        // The boxes are held as guarded pointers because one may be deleted while the panel still
        // shows it. Such an entry turns null and stays in the list; liveObjects() drops it at the
        // time of use.
        items = guarded(info.selection.selectedItems());
        propertyToControl();
    }
    // Reads the model again and sets the control from it. It is reached from a new selection and
    // from a change of the shown property, so it must not depend on which of the two happened.
    void propertyToControl()
    {
        // setValue() below emits valueChanged, which is connected to onSpinChanged(). The refresh
        // runs inside the guard so that this echo is not written to the model as if the user had
        // typed it.
        refreshGuarded([this] {
            ++refreshes;
            // The flag latches: once a refresh has run during a write it stays true, so a test can
            // ask after the write is over.
            refreshedWhileWriting = refreshedWhileWriting || writing;
            const QList<Item*> alive = liveObjects(items);
            bool differ = false;
            // Every live box is compared with the first one. Rotations 30 and 30 leave differ
            // false, 10 and 30 set it. With no live box the body does not run, so first() is not
            // called on an empty list.
            for (const Item* item : alive)
                differ = differ || item->rotation() != alive.first()->rotation();
            // Zero is both a real rotation and the neutral display for no boxes or differing ones.
            // The empty check comes first and keeps first() from being reached on an empty list.
            // The cast drops fractions, so 45.9 would show as 45.
            spin->setValue(alive.isEmpty() || differ ? 0 : int(alive.first()->rotation()));
            // A refresh may change the height the content needs, so the section is asked to
            // follow. A folded section ignores the request.
            triggerAnimation();
        });
    }
    // What a user's typing does: one step over every box.
    void onSpinChanged(int value)
    {
        // The text becomes the name of the undo step, and the tests compare it literally. All
        // boxes are written inside the one guarded call, which is what makes two changed boxes a
        // single step.
        writeGuarded(QStringLiteral("Counting rotation"), [this, value] {
            // The flag spans exactly the loop of setRotation() calls. A change notification that
            // led to a refresh in between would find it set and be recorded in
            // refreshedWhileWriting.
            writing = true;
            for (Item* item : liveObjects(items))
                item->setRotation(value);
            writing = false;
        });
    }

    // These three counters are shared by all instances and keep their values from test to test, so
    // a test that compares them has to reset them first.
    static inline int made = 0;
    static inline int inits = 0;
    static inline int masks = 0;
    QSpinBox* spin = nullptr;
    SideBarContainerWidget* container = nullptr;
    QList<QPointer<Item>> items;
    // Unlike the static counters this one belongs to the instance; a test compares it before and
    // after a model change to see whether the panel heard it.
    int refreshes = 0;
    bool writing = false;
    bool refreshedWhileWriting = false;

protected:
    // The spin box is connected here, after the base class has made its own connections, and not
    // in the constructor. A panel that was constructed but not initialised is used in the
    // animation test, which needs no writing.
    void setupConnections() override
    {
        PropertyWidget::setupConnections();
        connect(spin, &QSpinBox::valueChanged, this, &CountingPanel::onSpinChanged);
    }
    // Only a rotation change of one of the boxes in items leads to a refresh. The old and new
    // values are left unnamed because propertyToControl() reads all boxes again; one new value
    // could not tell whether the boxes still agree.
    void onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, const QVariant&, const QVariant&) override
    {
        if (isShownChange(observer, key, {PropertyKeys::rotation}, items))
            propertyToControl();
    }
};

// A project of the product kind for the rule table, set up as a new project is.
struct RuleProject {
    // Members are destroyed in reverse order, so the project goes before the product whose raw
    // pointer it was given. Swapping the two declarations would leave the project with a dangling
    // pointer during its destruction.
    std::unique_ptr<Product> product;
    std::unique_ptr<Project> project;

    // Builds the product from a small XML description with the type and page range filled in. The
    // crop box fits the sheet with 3 on each side: 3 + 210 + 3 = 216 wide and 3 + 297 + 3 = 303
    // high.
    explicit RuleProject(const QString& type, int minPages = 4, int maxPages = 40)
    {
        QDomDocument document;
        document.setContent(QStringLiteral("<product id=\"p\" type=\"%1\" productgroup=\"g\" sort=\"1\" marketingType=\"m\">"
                                           "<sheets><sheet type=\"page\"><dimensions><width>216</width><height>303</height>"
                                           "<cropbox><top>3</top><left>3</left><width>210</width><height>297</height></cropbox>"
                                           "</dimensions><page><min>%2</min><max>%3</max><step>2</step></page></sheet></sheets>"
                                           "</product>")
                                .arg(type)
                                .arg(minPages)
                                .arg(maxPages));
        product = std::make_unique<Product>(document.firstChildElement(), QStringLiteral("rules"));
        project = std::make_unique<Project>();
        // The product is set before init() runs. The rule test relies on the result and requires
        // at least one sheet in the project afterwards.
        project->setProduct(product.get());
        project->init();
    }
};

// Describes a selection by hand, without a workspace or a scene, so that a rule can be asked about
// objects that were not placed on any sheet. The caller keeps ownership of the objects.
DrawingProjectWidgetInfo selectionOf(Project* project, unsigned flags, const QList<QObject*>& objects,
                                     unsigned display = DisplayInfo::SheetDisplay)
{
    DrawingProjectWidgetInfo info;
    info.project = project;
    info.display.flags = display;
    info.selection.flags = flags;
    for (QObject* object : objects)
        info.selection.objects.append(object);
    // One object trivially shares its class and style class with the whole selection, so these
    // flags are added here. For two or more the caller has to state what they have in common: the
    // two lines pass SameClass, the image and text pair does not.
    if (objects.size() == 1)
        info.selection.flags |= SelectionInfo::SingleSelection | SelectionInfo::SameClass | SelectionInfo::SameStyleClass;
    return info;
}

// The rows of the container's content, top to bottom, as the user reads their captions.
QStringList captionsOf(QWidget* content)
{
    QStringList captions;
    // Labels are found by object name and at any depth below the content, so a label that does not
    // carry the caption name is left out.
    for (QLabel* label : content->findChildren<QLabel*>(QStringLiteral("SideBarCaption")))
        captions << label->text();
    return captions;
}

} // namespace

// Qt Test runs the private slots in the order they are declared. init() runs before each test
// function and again before each data row, and a slot ending in _data supplies the rows for the
// slot of the same name.
class TestDetailsSideBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void panelsFollowTheSelection();
    void panelsAreBuiltOnceAndRefreshed();
    void styleChangeWritesEveryBoxInOneStep();
    void mixedStyleKindsShowNoEntryAndNoSubPanel();
    void unknownBorderShowsNoEntryButItsPanel();
    void containerCollapsesAndExpandsToItsContent();
    void ruleTableNamesThePanels_data();
    void ruleTableNamesThePanels();
    void panelsComeFromTheFactoryTableOnce();
    void writesAreOneStepAndRefreshesFollowTheModel();
    void animationRequestsReachTheSection();
    void sectionAnimationRunsAsSpecified();
    void requestsDuringAnAnimationAreIgnored();
    void captionsOfRowsAndGrids_data();
    void captionsOfRowsAndGrids();
    void sectionRowsAreIndentedUnderTheirCaption();
    void highlightGridFollowsItsWidth();
    void pressInEmptySideBarSpaceEndsEditing();
};

// The display unit and the preview mode are shared by the whole process. Setting them before each
// test keeps one that stopped halfway, for instance with the preview mode still on, from changing
// the outcome of the next.
void TestDetailsSideBar::init()
{
    UserDefault::setDisplayUnit(DataTypes::UnitMillimeter);
    UserDefault::instance()->_setPreviewDrawingMode(false);
}

void TestDetailsSideBar::panelsFollowTheSelection()
{
    PanelWorkspace space;
    ImageItem* first = space.image();
    ImageItem* second = space.image();
    auto* text = space.add<TextItem>(0, QPointF(200.0, 150.0));

    // Two boxes of the same class still get the panel of that class. The order of the list matters
    // too: the specific panel first, then geometry, then the tutorials.
    QCOMPARE(shownAfterSelecting(space, {first, second}),
             (QStringList{"StyleChangePropertyWidget", "GeometryPropertyWidget", "VideoTutorialsPropertyWidget"}));
    // The cache is asked by the registered class name, and the cast then checks that the panel
    // really is of that class.
    auto* styleChange = qobject_cast<StyleChangePropertyWidget*>(
        space.widget->sensitiveSideBar()->cachedPanel(QStringLiteral("StyleChangePropertyWidget")));
    QVERIFY(styleChange);
    QVERIFY(styleChange->boxStylePanel());
    QCOMPARE(styleChange->stack()->currentWidget(), styleChange->boxStylePanel());
    // The sub-panel edits the style of both selected boxes, not just that of the first one.
    QCOMPARE(styleChange->boxStylePanel()->editedStyles().size(), 2);
    // A plain style is stored in the list under its class name; border entries use "Border@@@" and
    // the name of their group.
    QCOMPARE(styleChange->styleListBox()->currentData().toString(), QStringLiteral("DefaultImageItemStyle"));

    QCOMPARE(shownAfterSelecting(space, {text}),
             (QStringList{"TextStyleWidget", "GeometryPropertyWidget", "VideoTutorialsPropertyWidget"}));
    auto* textStyle = qobject_cast<TextStyleWidget*>(
        space.widget->sensitiveSideBar()->cachedPanel(QStringLiteral("TextStyleWidget")));
    QVERIFY(textStyle && textStyle->boxStylePanel()->isTextMode());
    // isHidden() reports whether the panel itself was hidden and does not depend on its window
    // being on screen, which isVisible() would.
    QVERIFY(!textStyle->boxStylePanel()->isHidden());
    QCOMPARE(textStyle->boxStylePanel()->editedStyles().size(), 1);

    // A mixed selection names no kind of its own.
    QCOMPARE(shownAfterSelecting(space, {first, text}),
             (QStringList{"GeometryPropertyWidget", "VideoTutorialsPropertyWidget"}));
    // Nothing selected: the project's design and functions.
    QCOMPARE(shownAfterSelecting(space, {}),
             (QStringList{"ProjectDesignPropertyWidget", "ProjectFunctionsPropertyWidget", "VideoTutorialsPropertyWidget"}));
}

void TestDetailsSideBar::panelsAreBuiltOnceAndRefreshed()
{
    PanelWorkspace space;
    ImageItem* first = space.image();
    ImageItem* second = space.image();
    auto* text = space.add<TextItem>(0, QPointF(200.0, 150.0));
    SensitiveSideBar* bar = space.widget->sensitiveSideBar();

    shownAfterSelecting(space, {first});
    PropertyWidget* panel = bar->cachedPanel(QStringLiteral("StyleChangePropertyWidget"));
    QVERIFY(panel);
    // The guarded pointer turns null when the column is destroyed, which is how the test notices
    // the deletion without touching a dead widget.
    QPointer<QWidget> oldColumn = bar->scrollArea()->widget();
    shownAfterSelecting(space, {text});
    // The old column went with the rebuild; the cached panel outlived it, out of sight.
    QTRY_VERIFY(!oldColumn);
    // Qt deletes children with their parent, so a cached panel has to leave the column before the
    // column goes. Having no parent shows that it was taken out and not left behind in a widget
    // about to be deleted.
    QVERIFY(!panel->parent());
    shownAfterSelecting(space, {first, second});
    QCOMPARE(bar->cachedPanel(QStringLiteral("StyleChangePropertyWidget")), panel);
    // The reused panel must show the new selection of two boxes and not the single box it was
    // first filled with.
    QCOMPARE(qobject_cast<StyleChangePropertyWidget*>(panel)->items().size(), 2);
    QCOMPARE(panel->parentWidget(), bar->scrollArea()->widget());
    // Taken out of the old column hid it; back in a column it is shown with it.
    QTRY_VERIFY(!panel->isHidden());

    // A burst of requests leads to one rebuild after it.
    QPointer<QWidget> column = bar->scrollArea()->widget();
    // The timer measures how long the burst has taken so far, because the check for the old column
    // is meaningful only while the rebuild cannot be due yet.
    QElapsedTimer burst;
    burst.start();
    for (int i = 0; i < 10; ++i)
        bar->updateSelection();
    QVERIFY(bar->isUpdatePending());
    QApplication::processEvents();
    // Still the old column while the settling time runs; a busy machine may be past it already.
    if (burst.elapsed() < 50)
        QCOMPARE(bar->scrollArea()->widget(), column.data());
    QTRY_VERIFY(!bar->isUpdatePending());
    // The guarded pointer may already be null here if the old column has been deleted. Null
    // differs from the new column as well, so the condition holds in both cases.
    QTRY_VERIFY(bar->scrollArea()->widget() != column.data());

    // The preview mode switches every panel off.
    UserDefault::instance()->_setPreviewDrawingMode(true);
    QTRY_VERIFY(!bar->scrollArea()->isEnabled());
    // Switching the mode back also proves that the side bar is enabled again, and not merely
    // disabled once.
    UserDefault::instance()->_setPreviewDrawingMode(false);
    QTRY_VERIFY(bar->scrollArea()->isEnabled());
}

void TestDetailsSideBar::styleChangeWritesEveryBoxInOneStep()
{
    PanelWorkspace space;
    ImageItem* first = space.image();
    ImageItem* second = space.image();
    shownAfterSelecting(space, {first, second});
    auto* panel = qobject_cast<StyleChangePropertyWidget*>(
        space.widget->sensitiveSideBar()->cachedPanel(QStringLiteral("StyleChangePropertyWidget")));
    QVERIFY(panel);
    // The pointer is kept so that undo can be checked for restoring the very same style object,
    // and not an equal copy.
    ItemStyle* oldFirst = first->itemStyle();

    const int border = panel->styleListBox()->findData(QStringLiteral("Border@@@vintage"));
    QVERIFY(border >= 0);
    // The photo-strip borders belong to their own product, not to this list.
    QCOMPARE(panel->styleListBox()->findData(QStringLiteral("Border@@@photostrip")), -1);
    // Choosing a group in the list writes the first border of that group, so the expected id is
    // taken from the resource table instead of being spelled out here.
    const ResourceFactory::Group group =
        ResourceFactory::instance()->group(ResourceFactory::TypeBorder, QStringLiteral("vintage"));
    QVERIFY(!group.definitions.isEmpty() && group.definitions.constFirst());
    const int mark = space.undo()->count();
    // Setting the index from code emits the same index change as a choice by the user, and that
    // change starts the write.
    panel->styleListBox()->setCurrentIndex(border);
    // The comparison covers the whole list of steps since the mark, so a second step for the
    // second box would fail it.
    QCOMPARE(space.stepsSince(mark), QStringList{"ItemStyle changed"});
    for (Item* box : {static_cast<Item*>(first), static_cast<Item*>(second)}) {
        auto* written = qobject_cast<BorderImageItemStyle*>(box->itemStyle());
        QVERIFY(written);
        QCOMPARE(written->borderId(), group.definitions.constFirst()->id);
    }
    // Both boxes get the same border but separate style objects. With a shared object, a later
    // edit for one box would change the other too.
    QVERIFY(first->itemStyle() != second->itemStyle());
    // The list shows the group of the written border again.
    QCOMPARE(panel->styleListBox()->currentIndex(), border);

    space.undo()->undo();
    QCOMPARE(first->itemStyle(), oldFirst);
    QVERIFY(!qobject_cast<BorderImageItemStyle*>(second->itemStyle()));
    // Undo has to reach the list as well: the panel follows the model back to the plain style
    // without a new selection.
    QCOMPARE(panel->styleListBox()->currentData().toString(), QStringLiteral("DefaultImageItemStyle"));
}

void TestDetailsSideBar::mixedStyleKindsShowNoEntryAndNoSubPanel()
{
    PanelWorkspace space;
    ImageItem* plain = space.image();
    ImageItem* framed = space.image();
    // The border is set without leaving an undo step. The closing check for an empty undo stack
    // depends on this, since a step made here would look like one written by the panel.
    space.quietly([&] {
        auto* style = new BorderImageItemStyle();
        style->init(QStringLiteral("vintage01.png"));
        framed->setItemStyle(style);
    });
    shownAfterSelecting(space, {plain, framed});
    auto* panel = qobject_cast<StyleChangePropertyWidget*>(
        space.widget->sensitiveSideBar()->cachedPanel(QStringLiteral("StyleChangePropertyWidget")));
    QVERIFY(panel);
    QVERIFY(panel->isMixed());
    // An index of -1 means that no entry is current. Showing the entry of the first box instead
    // would claim that both boxes have that style.
    QCOMPARE(panel->styleListBox()->currentIndex(), -1);
    QCOMPARE(panel->stack()->count(), 0);
    // Nothing is written by showing the mixed state.
    QCOMPARE(space.undo()->count(), 0);
}

void TestDetailsSideBar::unknownBorderShowsNoEntryButItsPanel()
{
    PanelWorkspace space;
    ImageItem* framed = space.image();
    space.quietly([&] {
        auto* style = new BorderImageItemStyle();
        style->init(QStringLiteral("no-such-border.png"));
        framed->setItemStyle(style);
    });
    shownAfterSelecting(space, {framed});
    auto* panel = qobject_cast<StyleChangePropertyWidget*>(
        space.widget->sensitiveSideBar()->cachedPanel(QStringLiteral("StyleChangePropertyWidget")));
    QVERIFY(panel);
    // The kind of the style is uniform here, so this is not the mixed state: the border belongs to
    // no listed group and selects no entry, yet the sub-panel for borders is still built.
    QCOMPARE(panel->styleListBox()->currentIndex(), -1);
    QCOMPARE(panel->stack()->count(), 1);
    QVERIFY(qobject_cast<BorderImagePropertyWidget*>(panel->stack()->currentWidget()));
    QCOMPARE(space.undo()->count(), 0);
}

void TestDetailsSideBar::containerCollapsesAndExpandsToItsContent()
{
    SideBarContainerWidget container(QStringLiteral("Section"));
    auto* content = new QWidget();
    content->setMinimumHeight(120);
    container.addWidget(content);
    container.resize(300, 400);
    container.show();
    // A new section starts folded, and without an animation, so its content has no height right
    // after show().
    QVERIFY(container.isCollapsed());
    QCOMPARE(container.contentWidget()->height(), 0);

    container.collapse(false);
    // The state changes as soon as collapse() is called, while the height follows with the
    // animation. Anything that reads a height therefore has to wait for isAnimating() to fall, as
    // the next line does.
    QVERIFY(!container.isCollapsed());
    QTRY_VERIFY(!container.isAnimating());
    // The section opens to the size hint of its content, which the minimum height of 120 set above
    // makes at least 120.
    QCOMPARE(container.contentWidget()->height(), container.contentWidget()->sizeHint().height());
    QVERIFY(container.contentWidget()->height() >= 120);

    // A click on the header folds it again.
    QTest::mouseClick(&container, Qt::LeftButton, Qt::NoModifier, container.header()->geometry().center());
    QVERIFY(container.isCollapsed());
    QTRY_VERIFY(!container.isAnimating());
    QCOMPARE(container.contentWidget()->height(), 0);

    // A section that cannot collapse ignores the click and shows its whole content.
    container.setIsCollapseable(false);
    QVERIFY(container.arrowButton()->isHidden());
    QTest::mouseClick(&container, Qt::LeftButton, Qt::NoModifier, container.header()->geometry().center());
    QVERIFY(!container.isAnimating());
    // The section was folded when collapsing was switched off, so it has to open by itself;
    // otherwise its content would be out of reach, with neither the arrow nor the header click to
    // open it.
    QTRY_VERIFY(container.contentWidget()->height() >= 120);
}

// Each row names a product type, a keyword for the selection, the panels in their order and
// whether help is shown. The keyword is turned into real objects by the test itself, whose last
// branch takes the two material cover rows.
void TestDetailsSideBar::ruleTableNamesThePanels_data()
{
    QTest::addColumn<QString>("productType");
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("help");

    const QString design = QStringLiteral("ProjectDesignPropertyWidget");
    const QString calendar = QStringLiteral("CalendarPropertyWidget");
    const QString functions = QStringLiteral("ProjectFunctionsPropertyWidget");
    const QString pagination = QStringLiteral("PaginationPropertyWidget");
    const QString tutorials = QStringLiteral("VideoTutorialsPropertyWidget");
    const QString geometry = QStringLiteral("GeometryPropertyWidget");
    const QString styleChange = QStringLiteral("StyleChangePropertyWidget");

    QTest::newRow("calendar, nothing selected") << "calendar" << "project" << QStringList{design, calendar, functions, tutorials} << false;
    // A selected sheet gives the same panels as no selection. The rows for book and canvas below
    // differ from each other only in the pagination panel.
    QTest::newRow("calendar, a sheet selected") << "calendar" << "sheet" << QStringList{design, calendar, functions, tutorials} << false;
    QTest::newRow("book, a sheet selected") << "book" << "sheet" << QStringList{design, functions, pagination, tutorials} << false;
    QTest::newRow("canvas, a sheet selected") << "canvas" << "sheet" << QStringList{design, functions, tutorials} << false;
    QTest::newRow("empty image box") << "book" << "image" << QStringList{styleChange, geometry, tutorials} << false;
    // A photo in the box adds the effect and the information panel between the style and the
    // geometry panel; compare the row for the empty box above.
    QTest::newRow("image box with a photo")
        << "book" << "photo" << QStringList{styleChange, "EffectCorrectionPropertyWidget", "ImageInformationPropertyWidget", geometry, tutorials} << false;
    // The photo-strip border removes the style panel although an image box is selected, and leaves
    // the geometry panel in place.
    QTest::newRow("photo-strip border") << "book" << "photostrip" << QStringList{geometry, tutorials} << false;
    QTest::newRow("image and text box") << "book" << "mixed" << QStringList{geometry, tutorials} << false;
    QTest::newRow("two lines") << "book" << "lines" << QStringList{"LineItemPropertyWidget", geometry, tutorials} << false;
    QTest::newRow("reference line") << "book" << "reference" << QStringList{"ReferenceLinePropertyWidget", tutorials} << false;
    QTest::newRow("embossing on the spine") << "book" << "spineEmbossing" << QStringList{"EmbossingPropertyWidget", tutorials} << true;
    QTest::newRow("static embossing") << "book" << "staticEmbossing" << QStringList{"EmbossingPropertyWidget", tutorials} << true;
    QTest::newRow("spine text box") << "book" << "spineText" << QStringList{"TextStyleWidget", tutorials} << false;
    // The two material cover rows expect identical panels and differ only in the help flag, so
    // they show that the flag depends on the display and not just on the selected sheet.
    QTest::newRow("material cover in sheet view") << "book" << "materialSheetView" << QStringList{design, functions, pagination, tutorials} << true;
    QTest::newRow("material cover in the overview") << "book" << "materialOverview" << QStringList{design, functions, pagination, tutorials} << false;
}

// Asks the rule table directly with a handmade selection, so there is no rebuild to wait for. The
// workspace only supplies the side bar; the project in the selection comes from RuleProject.
void TestDetailsSideBar::ruleTableNamesThePanels()
{
    QFETCH(QString, productType);
    QFETCH(QString, selection);
    QFETCH(QStringList, expected);
    QFETCH(bool, help);
    RuleProject rules(productType);
    Project* project = rules.project.get();
    PanelWorkspace space;
    SensitiveSideBar* bar = space.widget->sensitiveSideBar();
    QVERIFY(!project->sheets().isEmpty());
    // The selection holds plain pointers to objects without a parent, so this list owns them. It
    // is declared after the project and the workspace and is therefore destroyed before them.
    std::vector<std::unique_ptr<QObject>> owned;
    // Takes ownership and returns the pointer with its own type, so an object can be created,
    // registered and used in one expression.
    const auto made = [&owned](auto* object) {
        owned.emplace_back(object);
        return object;
    };
    // Gives a box a place and a size before it is registered. The parameter is generic because
    // image, text, line and embossing boxes all pass through it.
    const auto box = [&made](auto* item) {
        item->init(QPointF(10.0, 10.0), QSizeF(80.0, 60.0));
        return made(item);
    };
    const unsigned items = SelectionInfo::ItemsSelected;
    DrawingProjectWidgetInfo info;
    if (selection == QLatin1String("project")) {
        info = selectionOf(project, SelectionInfo::ProjectSelected, {project}, DisplayInfo::OverviewDisplay);
    } else if (selection == QLatin1String("sheet")) {
        info = selectionOf(project, SelectionInfo::SheetsSelected, {project->sheets().last()}, DisplayInfo::OverviewDisplay);
    } else if (selection == QLatin1String("image")) {
        info = selectionOf(project, items, {box(new ImageItem())});
    } else if (selection == QLatin1String("photo")) {
        ImageItem* image = box(new ImageItem());
        // The hash alone makes the box count as one with a photo; no picture is loaded. It is the
        // only difference to the "image" case.
        image->setImageHash(QStringLiteral("0123456789abcdef"));
        info = selectionOf(project, items, {image});
    } else if (selection == QLatin1String("photostrip")) {
        ImageItem* image = box(new ImageItem());
        auto* strip = new BorderImageItemStyle();
        strip->init(QStringLiteral("photostrip01.png"));
        image->setItemStyle(strip);
        // Checks the precondition of the row: if the border were not recognised as a photo strip,
        // a wrong panel list would point to the rule table instead of to the setup.
        QVERIFY(image->hasPhotoStripBorder());
        info = selectionOf(project, items, {image});
    } else if (selection == QLatin1String("mixed")) {
        info = selectionOf(project, items | SelectionInfo::MultiSelection, {box(new ImageItem()), box(new TextItem())});
    } else if (selection == QLatin1String("lines")) {
        info = selectionOf(project, items | SelectionInfo::MultiSelection | SelectionInfo::SameClass,
                           {box(new LineItem()), box(new LineItem())});
    } else if (selection == QLatin1String("reference")) {
        info = selectionOf(project, items, {made(new ReferenceLine())});
    } else if (selection == QLatin1String("spineEmbossing") || selection == QLatin1String("staticEmbossing")) {
        EmbossingTextItem* text = box(new EmbossingTextItem());
        if (selection == QLatin1String("spineEmbossing"))
            text->setIsOnSpine(true);
        else
            text->setIsStatic(true);
        info = selectionOf(project, items, {text});
    } else if (selection == QLatin1String("spineText")) {
        info = selectionOf(project, items, {box(new SpineTextItem())});
    } else {
        // The cover is not added to the project; being named in the selection is enough for the
        // rule.
        auto* cover = made(new MaterialCoverSheet());
        info = selectionOf(project, SelectionInfo::SheetsSelected, {cover},
                           selection == QLatin1String("materialSheetView") ? DisplayInfo::SheetDisplay
                                                                         : DisplayInfo::OverviewDisplay);
    }

    // The flag starts as the opposite of the expected value. A call that left it untouched would
    // then fail the last comparison, whichever value the row expects.
    bool showsHelp = !help;
    QCOMPARE(bar->panelClassNamesFor(info, &showsHelp), expected);
    QCOMPARE(showsHelp, help);
}

void TestDetailsSideBar::panelsComeFromTheFactoryTableOnce()
{
    // Every landed panel class is in the table; a name the table lacks is skipped.
    const QStringList registered = SensitiveSideBar::registeredPanelClasses();
    // The name is passed as the message too, so a failure tells which class is absent from the
    // table.
    for (const char* name : {"TextStyleWidget", "StyleChangePropertyWidget", "EffectCorrectionPropertyWidget",
                             "EffectPropertyWidget", "DefaultItemStyleWidget", "BorderImagePropertyWidget",
                             "EmbossingPropertyWidget", "LineItemPropertyWidget", "ReferenceLinePropertyWidget",
                             "ImageInformationPropertyWidget"})
        QVERIFY2(registered.contains(QLatin1String(name)), name);

    const QString name = QStringLiteral("GeometryPropertyWidget");
    // The table is shared by the whole process, so the entry is saved here and put back at the
    // end. Other tests expect the real geometry panel under this name.
    const SensitiveSideBar::PanelFactory before = SensitiveSideBar::panelFactory(name);
    SensitiveSideBar::registerPanelClass(name, [] { return new CountingPanel(); });
    CountingPanel::made = CountingPanel::inits = CountingPanel::masks = 0;
    {
        // The workspace lives in a block of its own, so it and its cached CountingPanel are gone
        // before the real factory is registered again.
        PanelWorkspace space;
        ImageItem* image = space.image();
        auto* text = space.add<TextItem>(0, QPointF(200.0, 150.0));
        SensitiveSideBar* bar = space.widget->sensitiveSideBar();
        QVERIFY(shownAfterSelecting(space, {image}).contains(QStringLiteral("CountingPanel")));
        PropertyWidget* counting = bar->cachedPanel(name);
        QVERIFY(counting);
        shownAfterSelecting(space, {});
        QVERIFY(!bar->shownPanels().contains(counting));
        // The panel is neither shown nor in a column now, but the cache still holds it; the next
        // selection has to bring back this same object.
        QVERIFY(!counting->parent());
        QVERIFY(shownAfterSelecting(space, {image, text}).contains(QStringLiteral("CountingPanel")));
        QCOMPARE(bar->cachedPanel(name), counting);
        QCOMPARE(CountingPanel::made, 1);
        QCOMPARE(CountingPanel::inits, 1);
        // Two selections showed the panel, the image alone and the image with the text, so
        // rowToMask() ran twice. The empty selection between them shows other panels and adds
        // nothing.
        QCOMPARE(CountingPanel::masks, 2);

        // Ten requests within the settling time: one rebuild, 100 ms after the last. The time of a
        // request is taken as it is made; a busy machine may stretch the waits between them.
        QElapsedTimer clock;
        clock.start();
        qint64 lastRequest = 0;
        qint64 longestGap = 0;
        for (int i = 0; i < 10; ++i) {
            // The time is taken before the request, so the settling time is measured from a moment
            // that is certainly not later than the request itself.
            const qint64 now = clock.elapsed();
            if (i > 0)
                longestGap = std::max(longestGap, now - lastRequest);
            bar->updateSelection();
            lastRequest = now;
            QTest::qWait(5);
        }
        QTRY_VERIFY(!bar->isUpdatePending());
        // The settling time is 100 ms, and 10 ms are allowed for timer inaccuracy. With the last
        // request at 45 ms, the rebuild must not be over before 135 ms.
        QVERIFY(clock.elapsed() >= lastRequest + 90);
        // Only a gap the settling time could end in lets an earlier rebuild in.
        if (longestGap < 90)
            QCOMPARE(CountingPanel::masks, 3);
        else
            QVERIFY2(CountingPanel::masks >= 3, qPrintable(QString::number(longestGap)));
        // The column has a fixed width 12 pixels smaller than the scroll area around it.
        QCOMPARE(bar->scrollArea()->widget()->width(), 298);
        QCOMPARE(bar->scrollArea()->width(), 310);
    }
    SensitiveSideBar::registerPanelClass(name, before);
}

void TestDetailsSideBar::writesAreOneStepAndRefreshesFollowTheModel()
{
    PanelWorkspace space;
    ImageItem* first = space.image();
    ImageItem* second = space.image();
    CountingPanel panel;
    // The panel is used on its own here, without the side bar, so the test makes the two calls
    // itself in the required order: init() once, then rowToMask() for the selection.
    panel.init(space.info());
    space.select({first, second});
    panel.rowToMask(space.info());
    QCOMPARE(panel.spin->value(), 0);

    // A typed value: one step over both boxes, with no refresh while writing.
    const int mark = space.undo()->count();
    // The value change runs the whole way a typed value takes: valueChanged, onSpinChanged() and
    // one guarded write over both boxes.
    panel.spin->setValue(30);
    QCOMPARE(space.stepsSince(mark), QStringList{"Counting rotation"});
    QCOMPARE(first->rotation(), 30.0);
    QCOMPARE(second->rotation(), 30.0);
    QVERIFY(!panel.refreshedWhileWriting);
    // The same value again writes nothing.
    panel.onSpinChanged(30);
    QCOMPARE(space.undo()->count(), mark + 1);

    // Undo moves the control back without writing.
    space.undo()->undo();
    QCOMPARE(first->rotation(), 0.0);
    QCOMPARE(panel.spin->value(), 0);
    // Undo leaves count() unchanged and moves index() back. A write during the refresh would push
    // a new step, which raises the index again and discards the undone step that redo() needs
    // next.
    QCOMPARE(space.undo()->index(), mark);
    space.undo()->redo();
    QCOMPARE(panel.spin->value(), 30);

    // A change of an object the panel does not show is not heard.
    ImageItem* other = space.image();
    const int refreshes = panel.refreshes;
    // The changed property is the right one but the box is not in items, so this tests the object
    // filter of onPropertyDidChange() and not the key filter.
    space.quietly([&] { other->setRotation(45.0); });
    QCOMPARE(panel.refreshes, refreshes);
    // Differing values show the neutral state.
    space.quietly([&] { first->setRotation(10.0); });
    // The boxes now stand at 10 and 30, so the control shows 0. The second box keeping its 30
    // proves that the neutral value was not written to the model.
    QCOMPARE(panel.spin->value(), 0);
    QCOMPARE(second->rotation(), 30.0);

    // A box deleted since the selection is skipped, never touched.
    auto* loose = new ImageItem();
    loose->init(QPointF(0.0, 0.0), QSizeF(10.0, 10.0));
    space.select({first, second});
    DrawingProjectWidgetInfo withLoose = space.info();
    // The box is not part of the workspace, so it is appended by hand to the selection the panel
    // receives.
    withLoose.selection.objects.append(loose);
    panel.rowToMask(withLoose);
    // The count is taken before the deletion. Afterwards the list still has three entries, one of
    // them null, and the write has to pass over it.
    QCOMPARE(panel.items.size(), 3);
    delete loose;
    // The three rotations 10, 30 and 0 differ, so the spin box shows 0. That makes 50 a real
    // change; QSpinBox emits nothing for a value it already has.
    panel.spin->setValue(50);
    QCOMPARE(first->rotation(), 50.0);
    QCOMPARE(second->rotation(), 50.0);
}

void TestDetailsSideBar::animationRequestsReachTheSection()
{
    CountingPanel panel;
    panel.resize(298, 400);
    panel.show();
    QVERIFY(panel.container->isCollapsed());
    // A folded section is asked for nothing.
    panel.triggerAnimation();
    QApplication::processEvents();
    QVERIFY(!panel.container->isAnimating());

    panel.collapse(false);
    // Unlike SideBarContainerWidget::collapse(), the call on the panel does not take effect at
    // once: the section is still folded here and opens once the event loop runs.
    QVERIFY(panel.container->isCollapsed());
    QTRY_VERIFY(!panel.container->isCollapsed());
    QTRY_VERIFY(!panel.container->isAnimating());
    // The spy is created after the opening animation has ended, so it counts just the animation
    // started below.
    const QSignalSpy repaint(&panel, &PropertyWidget::updateSideBar);
    // The content must really grow, because a section whose height already fits does not start an
    // animation.
    panel.spin->setMinimumHeight(120);
    panel.triggerAnimation();
    // The request is deferred to the event loop, so nothing runs directly after the call.
    QVERIFY(!panel.container->isAnimating());
    QTRY_VERIFY(panel.container->isAnimating());
    QTRY_VERIFY(!panel.container->isAnimating());
    QVERIFY(panel.container->contentWidget()->height() >= 120);
    // The section's finished animation reaches whoever listens to the panel.
    QCOMPARE(repaint.count(), 1);

    // Without a section of its own the panel announces the request, after the current event.
    CountingPanel sub(false);
    const QSignalSpy announced(&sub, &PropertyWidget::animationTriggered);
    sub.triggerAnimation();
    QCOMPARE(announced.count(), 0);
    QTRY_COMPARE(announced.count(), 1);
}

void TestDetailsSideBar::sectionAnimationRunsAsSpecified()
{
    SideBarContainerWidget container(QStringLiteral("Section"));
    auto* content = new QWidget();
    content->setMinimumHeight(120);
    container.addWidget(content);
    container.resize(298, 400);
    container.show();
    const QSignalSpy finished(&container, &SideBarContainerWidget::updateSideBar);
    auto* opacity = qobject_cast<QGraphicsOpacityEffect*>(container.contentWidget()->graphicsEffect());
    QVERIFY(opacity);

    // The section starts folded, so it has to be opened first; a first pass with true would ask
    // for the state it already has.
    for (const bool collapsing : {false, true}) {
        container.collapse(collapsing);
        QVERIFY(container.isAnimating());
        const QList<QPropertyAnimation*> animations = container.animationGroup()->findChildren<QPropertyAnimation*>();
        // One animation each for the height of the section, the opacity of its content and the
        // rotation of the arrow.
        QCOMPARE(animations.size(), 3);
        QStringList properties;
        for (const QPropertyAnimation* animation : animations) {
            QCOMPARE(animation->duration(), 300);
            QCOMPARE(animation->easingCurve().type(), QEasingCurve::OutQuad);
            properties << QString::fromLatin1(animation->propertyName());
        }
        // The order of the animations in the group is of no interest, so the names are sorted
        // before they are compared.
        properties.sort();
        QCOMPARE(properties, (QStringList{"mCustomHeight", "opacity", "rotation"}));
        // The wait covers the 300 ms of the animation with some reserve, and the retry after it
        // covers a slow machine.
        QTest::qWait(350);
        QTRY_VERIFY(!container.isAnimating());
        QCOMPARE(container.isCollapsed(), collapsing);
        QCOMPARE(container.arrowButton()->rotation(), collapsing ? 90.0 : 0.0);
        // The fade ends at 0.01 and 0.99, not at 0 and 1.
        QCOMPARE(opacity->opacity(), collapsing ? 0.01 : 0.99);
        if (collapsing) {
            QCOMPARE(container.contentWidget()->height(), 0);
            // The maximum height of 0 keeps the layout from giving a folded content any room. For
            // an open section the limit goes back to 16777215, the value Qt uses for no limit, so
            // the content can grow later without an animation.
            QCOMPARE(container.contentWidget()->maximumHeight(), 0);
        } else {
            QCOMPARE(container.contentWidget()->maximumHeight(), 16777215);
            QVERIFY(container.contentWidget()->height() >= 120);
        }
        // The signal comes once at the end of each animation: one after opening, two after folding
        // again.
        QCOMPARE(finished.count(), collapsing ? 2 : 1);
    }
}

void TestDetailsSideBar::requestsDuringAnAnimationAreIgnored()
{
    SideBarContainerWidget container(QStringLiteral("Section"));
    auto* content = new QWidget();
    content->setMinimumHeight(80);
    container.addWidget(content);
    container.resize(298, 300);
    container.show();
    container.collapse(false);
    QTRY_VERIFY(!container.isAnimating());

    // Equal heights: nothing runs and nothing is announced.
    const QSignalSpy announced(&container, &SideBarContainerWidget::collapsed);
    // The section is already at the height its content needs, so the request has nothing to
    // animate.
    container.triggerAnimation();
    QVERIFY(!container.isAnimating());
    QCOMPARE(announced.count(), 0);

    container.collapse(true);
    // The signal is emitted when the folding starts, not when it ends, so it can be counted
    // without waiting.
    QCOMPARE(announced.count(), 1);
    QTest::mouseClick(&container, Qt::LeftButton, Qt::NoModifier, container.header()->geometry().center());
    container.collapse(false);
    container.triggerAnimation();
    // The click, the request to open and the request to adjust all came while the folding was
    // running. Had one of them been accepted or queued, the count would have risen or the section
    // would end up open.
    QCOMPARE(announced.count(), 1);
    QTRY_VERIFY(!container.isAnimating());
    // The section settles on the state of the running animation.
    QVERIFY(container.isCollapsed());
    QCOMPARE(container.contentWidget()->height(), 0);
}

// A side-bar row drops a colon at the end of its caption, while a grid makes sure there is exactly
// one. "Size:" thus becomes "Size" in a row, and "Size" becomes "Size:" in a grid.
void TestDetailsSideBar::captionsOfRowsAndGrids_data()
{
    QTest::addColumn<bool>("grid");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shown");
    QTest::newRow("side-bar row, with colon") << false << "Size:" << "Size";
    QTest::newRow("side-bar row, without") << false << "Size" << "Size";
    // Colons inside the caption stay: "Ratio: 1:2" does not end with one and is shown unchanged.
    QTest::newRow("side-bar row, colon only at the end") << false << "Ratio: 1:2" << "Ratio: 1:2";
    QTest::newRow("grid, with colon") << true << "Size:" << "Size:";
    QTest::newRow("grid, without") << true << "Size" << "Size:";
}

void TestDetailsSideBar::captionsOfRowsAndGrids()
{
    QFETCH(bool, grid);
    QFETCH(QString, caption);
    QFETCH(QString, shown);
    QStringList texts;
    if (grid) {
        HighlightContainerWidget container(QStringLiteral("Title"));
        container.addWidget(caption, new QSpinBox());
        // The title is a label as well and has to be left out, or it would stand beside the
        // caption in the comparison.
        for (QLabel* label : container.findChildren<QLabel*>()) {
            if (label != container.titleLabel())
                texts << label->text();
        }
        // The caption right-aligned in the left column, the control left-aligned in the right one.
        QGridLayout* layout = container.gridLayout();
        // The new pair is in the last row of the grid. Column 1 is just the gap between caption
        // and control, so the control is looked up in column 2.
        const int row = layout->rowCount() - 1;
        // Both cells are checked first because itemAtPosition() returns null for an empty one and
        // the next lines use the result.
        QVERIFY(layout->itemAtPosition(row, 0) && layout->itemAtPosition(row, 2));
        QVERIFY(layout->itemAtPosition(row, 0)->alignment() & Qt::AlignRight);
        QVERIFY(layout->itemAtPosition(row, 2)->alignment() & Qt::AlignLeft);
    } else {
        NonHideAbleSideBarContainerWidget container;
        container.addWidget(caption, new QSpinBox());
        texts = captionsOf(container.contentWidget());
    }
    QCOMPARE(texts, QStringList{shown});
}

void TestDetailsSideBar::sectionRowsAreIndentedUnderTheirCaption()
{
    NonHideAbleSideBarContainerWidget container;
    auto* spin = new QSpinBox();
    QWidget* row = container.addWidget(QStringLiteral("Width:"), spin);
    auto* plain = new QWidget();
    plain->setFixedHeight(20);
    QWidget* unindented = container.addWidgetWithoutSpace(plain);
    QWidget* separator = container.addSeparator();
    container.setFixedWidth(298);
    container.show();
    // Positions are valid only after the layout has been applied, which has surely happened once
    // the window is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&container));

    QCOMPARE(container.contentLayout()->spacing(), 10);
    QLabel* caption = row->findChild<QLabel*>(QStringLiteral("SideBarCaption"));
    QVERIFY(caption);
    // Caption and control share the same indent of 24 and stand below each other, not side by
    // side.
    QCOMPARE(caption->x(), 24);
    QCOMPARE(spin->x(), 24);
    QVERIFY(spin->y() >= caption->geometry().bottom());
    // A widget added without space is returned as it is, with no row around it, and so starts at
    // the left edge.
    QCOMPARE(unindented, plain);
    QCOMPARE(plain->x(), 0);
    QCOMPARE(separator->objectName(), QStringLiteral("sidebarHorzontalLine"));
    QCOMPARE(separator->height(), 1);

    // A row made for a caption beside its control is not added and keeps the caption whole.
    QWidget* line = container.createHorizontalLine(QStringLiteral("Unit:"), new QSpinBox());
    QCOMPARE(captionsOf(line), QStringList{"Unit:"});
    // The line is only built, not inserted; placing it in a layout is up to the caller.
    QCOMPARE(container.contentLayout()->indexOf(line), -1);
    QWidget* vertical = container.createInnerVerticalWidget(QStringLiteral("Height:"), new QSpinBox(), 7, 3);
    // The vertical form drops the colon like a normal row, in contrast to the horizontal line
    // above.
    QCOMPARE(captionsOf(vertical), QStringList{"Height"});
}

void TestDetailsSideBar::highlightGridFollowsItsWidth()
{
    auto* leading = new QLabel(QStringLiteral("L"));
    HighlightContainerWidget container(QStringLiteral("Magnet"), nullptr, Qt::AlignHCenter, leading);
    QGridLayout* grid = container.gridLayout();
    // The two outer columns share what the 6 pixel gap leaves of the width. The starting values
    // fit a width of 310: (310 - 6) / 2 = 152.
    QCOMPARE(grid->columnMinimumWidth(0), 152);
    QCOMPARE(grid->columnMinimumWidth(1), 6);
    QCOMPARE(grid->columnMinimumWidth(2), 152);
    container.resize(400, 200);
    container.show();
    QVERIFY(QTest::qWaitForWindowExposed(&container));
    // At a width of 400 the outer columns get (400 - 6) / 2 = 197 each, and 197 + 6 + 197 gives
    // exactly 400 again. One pixel more would force the container wider, and that resize would
    // widen the columns once more.
    QTRY_COMPARE(grid->columnMinimumWidth(0), 197);
    QCOMPARE(grid->columnMinimumWidth(1), 6);
    QCOMPARE(grid->columnMinimumWidth(2), 197);
    // The columns and the margins do not push the container wider, resize after resize.
    QTest::qWait(50);
    QCOMPARE(container.width(), 400);
    QCOMPARE(grid->columnMinimumWidth(0), 197);
    QVERIFY(leading->x() < container.titleLabel()->x());

    const QSignalSpy clicked(&container, &HighlightContainerWidget::clicked);
    // The signal comes with the press, without a release. The first press hits the free area of
    // the container and the second its title label, which must not keep the press to itself.
    QTest::mousePress(&container, Qt::LeftButton, Qt::NoModifier, QPoint(5, 150));
    QTest::mousePress(container.titleLabel(), Qt::LeftButton);
    QCOMPARE(clicked.count(), 2);
}

void TestDetailsSideBar::pressInEmptySideBarSpaceEndsEditing()
{
    PanelWorkspace space;
    auto* text = space.add<TextItem>(0, QPointF(200.0, 150.0));
    ItemGraphics* view = space.viewOf(text);
    QVERIFY(view);
    // Puts the text box into editing directly through the scene; the comparison after it makes
    // sure there is an editing state for the press to end.
    space.scene()->setEditingItemGraphics(view, QPointF(), false);
    QCOMPARE(space.scene()->editingItemGraphics(), view);
    SensitiveSideBar* bar = space.widget->sensitiveSideBar();
    // The press goes to the side bar itself near its corner, not to a panel inside it.
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    QVERIFY(!space.scene()->editingItemGraphics());
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The names are set before the tests run because a QSettings object created without arguments
    // takes its storage place from them.
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    TestDetailsSideBar test;
    // The result of qExec() becomes the exit code, so it is zero only when no test failed.
    return QTest::qExec(&test, argc, argv);
}
#include "tst_detailssidebar.moc"
