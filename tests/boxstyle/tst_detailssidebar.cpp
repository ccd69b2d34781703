// The Details side bar of a workspace: the panels it chooses for the selection, built once and
// refreshed afterwards, and the "Image Box" panel that changes the style kind of image boxes.

#include "BoxStyleSupport.h"

#include "app/UserDefault.h"
#include "model/page/TextItem.h"
#include "model/styles/BorderImageItemStyle.h"
#include "widgets/panels/SensitiveSideBar.h"
#include "widgets/panels/SideBarContainerWidget.h"
#include "widgets/panels/StyleChangePropertyWidget.h"
#include "widgets/panels/TextStyleWidget.h"
#include "widgets/toolkit/ComboBox.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/toolkit/SvgImageButton.h"

#include <QApplication>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTest>

using boxstyle::PanelWorkspace;

namespace {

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
    bar->updateSelection();
    if (!QTest::qWaitFor([bar] { return !bar->isUpdatePending(); }, 5000))
        return {QStringLiteral("no rebuild")};
    return classNames(bar->shownPanels());
}

} // namespace

class TestDetailsSideBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void panelsFollowTheSelection();
    void panelsAreBuiltOnceAndRefreshed();
    void styleChangeWritesEveryBoxInOneStep();
    void mixedStyleKindsShowNoEntryAndNoSubPanel();
    void containerCollapsesAndExpandsToItsContent();
};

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

    QCOMPARE(shownAfterSelecting(space, {first, second}), QStringList{"StyleChangePropertyWidget"});
    auto* styleChange = qobject_cast<StyleChangePropertyWidget*>(
        space.widget->sensitiveSideBar()->cachedPanel(QStringLiteral("StyleChangePropertyWidget")));
    QVERIFY(styleChange);
    QVERIFY(styleChange->boxStylePanel());
    QCOMPARE(styleChange->stack()->currentWidget(), styleChange->boxStylePanel());
    QCOMPARE(styleChange->boxStylePanel()->editedStyles().size(), 2);
    QCOMPARE(styleChange->styleListBox()->currentData().toString(), QStringLiteral("DefaultImageItemStyle"));

    QCOMPARE(shownAfterSelecting(space, {text}), QStringList{"TextStyleWidget"});
    auto* textStyle = qobject_cast<TextStyleWidget*>(
        space.widget->sensitiveSideBar()->cachedPanel(QStringLiteral("TextStyleWidget")));
    QVERIFY(textStyle && textStyle->boxStylePanel()->isTextMode());
    QVERIFY(!textStyle->boxStylePanel()->isHidden());
    QCOMPARE(textStyle->boxStylePanel()->editedStyles().size(), 1);

    // A mixed selection names no kind of its own.
    QCOMPARE(shownAfterSelecting(space, {first, text}), QStringList());
    QCOMPARE(shownAfterSelecting(space, {}), QStringList());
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
    QPointer<QWidget> oldColumn = bar->scrollArea()->widget();
    shownAfterSelecting(space, {text});
    // The old column went with the rebuild; the cached panel outlived it, out of sight.
    QTRY_VERIFY(!oldColumn);
    QVERIFY(!panel->parent());
    shownAfterSelecting(space, {first, second});
    QCOMPARE(bar->cachedPanel(QStringLiteral("StyleChangePropertyWidget")), panel);
    QCOMPARE(qobject_cast<StyleChangePropertyWidget*>(panel)->items().size(), 2);
    QCOMPARE(panel->parentWidget(), bar->scrollArea()->widget());
    // Taken out of the old column hid it; back in a column it is shown with it.
    QTRY_VERIFY(!panel->isHidden());

    // A burst of requests leads to one rebuild after it.
    QPointer<QWidget> column = bar->scrollArea()->widget();
    for (int i = 0; i < 10; ++i)
        bar->updateSelection();
    QVERIFY(bar->isUpdatePending());
    QApplication::processEvents();
    QCOMPARE(bar->scrollArea()->widget(), column.data());
    QTRY_VERIFY(!bar->isUpdatePending());
    QTRY_VERIFY(bar->scrollArea()->widget() != column.data());

    // The preview mode switches every panel off.
    UserDefault::instance()->_setPreviewDrawingMode(true);
    QTRY_VERIFY(!bar->scrollArea()->isEnabled());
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
    ItemStyle* oldFirst = first->itemStyle();

    const int border = panel->styleListBox()->findData(QStringLiteral("Border@@@vintage"));
    QVERIFY(border >= 0);
    const int mark = space.undo()->count();
    panel->styleListBox()->setCurrentIndex(border);
    QCOMPARE(space.stepsSince(mark), QStringList{"ItemStyle changed"});
    for (Item* box : {static_cast<Item*>(first), static_cast<Item*>(second)})
        QVERIFY(qobject_cast<BorderImageItemStyle*>(box->itemStyle()));
    QVERIFY(first->itemStyle() != second->itemStyle());
    // The list shows the group of the written border again.
    QCOMPARE(panel->styleListBox()->currentIndex(), border);

    space.undo()->undo();
    QCOMPARE(first->itemStyle(), oldFirst);
    QVERIFY(!qobject_cast<BorderImageItemStyle*>(second->itemStyle()));
    QCOMPARE(panel->styleListBox()->currentData().toString(), QStringLiteral("DefaultImageItemStyle"));
}

void TestDetailsSideBar::mixedStyleKindsShowNoEntryAndNoSubPanel()
{
    PanelWorkspace space;
    ImageItem* plain = space.image();
    ImageItem* framed = space.image();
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
    QCOMPARE(panel->styleListBox()->currentIndex(), -1);
    QCOMPARE(panel->stack()->count(), 0);
    // Nothing is written by showing the mixed state.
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
    QVERIFY(container.isCollapsed());
    QCOMPARE(container.contentWidget()->height(), 0);

    container.collapse(false);
    QVERIFY(!container.isCollapsed());
    QTRY_VERIFY(!container.isAnimating());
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
    QTRY_VERIFY(container.contentWidget()->height() >= 120);
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    TestDetailsSideBar test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_detailssidebar.moc"
