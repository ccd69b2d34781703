/*
 * Checks the widgets around the drawing view: the zoom slider's answer to the wheel, the sizes
 * that animations fold away through Qt properties, the preview button, the side bar tabs and the
 * item strip. The slider, the strip and the foldable bars are tested on their own; the preview
 * button, the tabs and the layout need a DrawingProjectWidget over an empty project. The last case
 * turns to the DocumentManager singleton and what it does with a handed-over item.
 */
#include "controller/DocumentManager.h"
#include "model/page/ImageItem.h"
#include "model/project/Project.h"
#include "view/scene/DrawingView.h"
#include "widgets/workspace/DrawingProjectWidget.h"
#include "widgets/workspace/DrawingProjectWidgetSideBar.h"
#include "widgets/workspace/ItemClipboardWidget.h"
#include "widgets/workspace/ItemWidget.h"
#include "widgets/workspace/TitleBar.h"
#include "widgets/workspace/ToolBar.h"
#include "widgets/workspace/ZoomSlider.h"

#include <QApplication>
#include <QPropertyAnimation>
#include <QLayout>
#include <QPushButton>
#include <QPointer>
#include <QSignalSpy>
#include <QSlider>
#include <QStackedWidget>
#include <QTest>

#include <memory>

// The bars around the drawing view, as the drawing view's animations and wheel drive them.
class TestWorkspaceBars : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wheelZoom_data();
    void wheelZoom();
    void animatableSizes_data();
    void animatableSizes();
    void previewButton();
    void sideBarTab();
    void itemStripContent();
    void workspaceHoldsItsBars();
    void documentManagerServices();
};

void TestWorkspaceBars::wheelZoom_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("end");
    // One wheel event moves the slider by at most 5 either way: 12 counts as 5 and gives 155, -120
    // counts as -5 and gives 145, while -3 is taken whole and gives 147. The result then stays
    // within 100 to 200, so 198 plus 5 stops at 200.
    QTest::newRow("large delta limited to five") << 150 << 12 << 155;
    QTest::newRow("small delta taken as it is") << 150 << -3 << 147;
    QTest::newRow("large negative delta") << 150 << -120 << 145;
    QTest::newRow("stops at the top") << 198 << 5 << 200;
    QTest::newRow("nothing past the top") << 200 << 5 << 200;
    QTest::newRow("nothing past the bottom") << 100 << -5 << 100;
    QTest::newRow("no delta") << 150 << 0 << 150;
}

void TestWorkspaceBars::wheelZoom()
{
    QFETCH(int, start);
    QFETCH(int, delta);
    QFETCH(int, end);
    ZoomSlider slider;
    slider.slider()->setValue(start);
    // The spy is attached after the starting value was set, so it records the wheel step alone. A
    // step that changes nothing, such as 5 more at 200, must not send a signal.
    QSignalSpy changed(&slider, &ZoomSlider::valueChanged);
    slider.increaseWithMouseWheel(delta);
    QCOMPARE(slider.slider()->value(), end);
    QCOMPARE(changed.count(), end == start ? 0 : 1);
    if (!changed.isEmpty())
        QCOMPARE(changed.first().first().toDouble(), end * 0.01);
}

void TestWorkspaceBars::animatableSizes_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<int>("initial");
    QTest::newRow("tool bar") << QStringLiteral("tool") << QByteArray("mCustomHeight") << 62;
    QTest::newRow("side bar") << QStringLiteral("side") << QByteArray("mCustomWidth") << 310;
    QTest::newRow("item clipboard") << QStringLiteral("clipboard") << QByteArray("mCustomWidth")
                                    << ItemClipboardWidget::kWidthWithoutItems;
}

void TestWorkspaceBars::animatableSizes()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, property);
    QFETCH(int, initial);
    std::unique_ptr<QWidget> bar;
    if (kind == QLatin1String("tool"))
        bar = std::make_unique<ToolBar>();
    else if (kind == QLatin1String("side"))
        bar = std::make_unique<DrawingProjectWidgetSideBar>();
    else
        bar = std::make_unique<ItemClipboardWidget>();
    const bool height = property == "mCustomHeight";
    // The tool bar folds in height, the other two in width. The lambda reads the limit that
    // belongs to the bar, so the same checks serve all three rows.
    auto fixed = [&] { return height ? bar->maximumHeight() : bar->maximumWidth(); };
    QCOMPARE(fixed(), initial);
    QCOMPARE(bar->property(property.constData()).toDouble(), double(initial));

    // The preview transition animates the size down to nothing and back.
    QPropertyAnimation fold(bar.get(), property);
    fold.setStartValue(double(initial));
    fold.setEndValue(0.0);
    fold.setDuration(1);
    fold.start();
    QTRY_COMPARE(fold.state(), QAbstractAnimation::Stopped);
    QCOMPARE(fixed(), 0);
    // setProperty() returns true only for a property declared in the class; for an unknown name it
    // would create a dynamic one and return false.
    QVERIFY(bar->setProperty(property.constData(), double(initial)));
    QCOMPARE(fixed(), initial);
    // The minimum has to follow as well as the maximum. Equal limits fix the size, so the layout
    // can neither stretch nor squeeze the bar.
    QCOMPARE(height ? bar->minimumHeight() : bar->minimumWidth(), initial);
}

void TestWorkspaceBars::previewButton()
{
    Project project;
    DrawingProjectWidget workspace(&project, nullptr);
    TitleBar* title = workspace.titleBar();
    QPushButton* button = title->previewButton();
    QCOMPARE(button->text(), QStringLiteral("Preview Mode"));
    QCOMPARE(button->property("previewActive").toBool(), false);
    title->setPreviewButtonActive(true);
    QCOMPARE(button->text(), QStringLiteral("Back to Project"));
    QCOMPARE(button->property("previewActive").toBool(), true);
    // Checked after the text has changed, because QAbstractButton::setText() clears a shortcut set
    // earlier unless the text defines one. Whoever changes the text has to set the shortcut again
    // afterwards.
    QCOMPARE(button->shortcut(), QKeySequence(Qt::Key_V));
    title->setPreviewButtonActive(false);
    QCOMPARE(button->text(), QStringLiteral("Preview Mode"));
    QCOMPARE(button->property("previewActive").toBool(), false);
    QCOMPARE(title->maximumHeight(), 35);
}

void TestWorkspaceBars::sideBarTab()
{
    Project project;
    DrawingProjectWidget workspace(&project, nullptr);
    DrawingProjectWidgetSideBar& side = *workspace.sideBar();
    side.setup();
    side.displayChanged();
    side.setActiveButton(DataTypes::TabDetails);
    QCOMPARE(side.activeButton(), DataTypes::TabDetails);
    side.setActiveButton(DataTypes::TabImages);
    QCOMPARE(side.activeButton(), DataTypes::TabImages);
    // A tab value of 0 leads to the details tab. The images tab was active just before, so the
    // result cannot be left over from the earlier call.
    side.setActiveButton(DataTypes::ActivatedTab(0));
    QCOMPARE(side.activeButton(), DataTypes::TabDetails);
}

void TestWorkspaceBars::itemStripContent()
{
    QWidget host;
    ItemWidget strip(nullptr, &host);
    QVERIFY(strip.isHidden());
    QVERIFY(!strip.hasAnyContent());
    // What the strip's row holds counts.
    auto* button = new QPushButton(&strip);
    // The strip starts out empty and hidden. Adding one button that is not hidden is enough to
    // count as content, and hiding that button takes it away again.
    strip.layout()->addWidget(button);
    QVERIFY(strip.hasAnyContent());
    button->hide();
    QVERIFY(!strip.hasAnyContent());
    // Visible in the strip's own terms even while the strip itself is hidden.
    button->show();
    strip.hide();
    QVERIFY(strip.hasAnyContent());
}

void TestWorkspaceBars::workspaceHoldsItsBars()
{
    Project project;
    DrawingProjectWidget workspace(&project, nullptr);
    QCOMPARE(workspace.project(), &project);
    QVERIFY(workspace.toolBar() && workspace.toolBar()->parent() == &workspace);
    QVERIFY(workspace.toolBar()->zoomSlider());
    QVERIFY(workspace.sideBar() && workspace.sideBar()->parent() == &workspace);
    QVERIFY(workspace.titleBar() && workspace.titleBar()->parent() == &workspace);
    QCOMPARE(workspace.itemClipboardColumn()->maximumWidth(), ItemClipboardWidget::kWidthWithoutItems);
    QVERIFY(workspace.drawingView() && workspace.drawingView()->parent() == &workspace);
    // The workspace and its view have to agree on one scene, and the next line checks that the
    // view leads back to the same workspace.
    QCOMPARE(workspace.graphicsScene(), workspace.drawingView()->graphicsScene());
    QCOMPARE(workspace.drawingView()->drawingProjectWidget(), &workspace);

    // Title bar on top, tool bar at the bottom, side bar at the right edge.
    workspace.resize(1200, 800);
    workspace.show();
    QApplication::processEvents();
    QCOMPARE(workspace.titleBar()->geometry().top(), 0);
    // QRect::bottom() and right() name the last pixel inside, hence the 1 taken off: a height of
    // 800 puts the tool bar's bottom at 799. For the same reason neighbouring widgets below differ
    // by exactly 1.
    QCOMPARE(workspace.toolBar()->geometry().bottom(), workspace.height() - 1);
    QCOMPARE(workspace.sideBar()->geometry().right(), workspace.width() - 1);
    QCOMPARE(workspace.itemClipboardColumn()->geometry().left(), 0);
    // The view takes the room between the item clipboard and the side bar.
    const QRect viewArea = workspace.drawingView()->geometry();
    QCOMPARE(viewArea.left(), workspace.itemClipboardColumn()->geometry().right() + 1);
    QCOMPARE(viewArea.right(), workspace.sideBar()->geometry().left() - 1);
}

void TestWorkspaceBars::documentManagerServices()
{
    DocumentManager* manager = DocumentManager::instance();
    QSignalSpy tabs(manager, &DocumentManager::onSideBarTabChangeRequested);
    manager->emitTabChangeRequested(DataTypes::TabImages);
    QCOMPARE(tabs.count(), 1);
    QCOMPARE(tabs.first().first().value<DataTypes::ActivatedTab>(), DataTypes::TabImages);

    // Without an editor showing the active project nothing takes the item, and the handed-over
    // item does not leak.
    Project project;
    manager->setActiveProject(&project);
    // The project is active, yet the manager knows no workspace for it, so the item handed over
    // next has nowhere to go.
    QCOMPARE(manager->drawingProjectWidget(&project), nullptr);
    auto* item = new ImageItem();
    item->init(QPointF(1.0, 2.0), QSizeF(10.0, 10.0));
    // Shows whether addItem() deleted the item: the pointer turns null on deletion. A caller must
    // therefore not use the item again after a false result.
    QPointer<ImageItem> guard(item);
    QVERIFY(!manager->addItem(item, QPointF(50.0, 50.0)));
    QVERIFY(guard.isNull());
    // The project lives on the stack of this case, so the manager, which lasts longer, must not
    // keep pointing at it.
    manager->setActiveProject(nullptr);

    // One item clipboard for every workspace.
    ItemClipboardWidget* clipboard = manager->itemClipboardWidget();
    QVERIFY(clipboard);
    // Asking twice has to give the same object, not a new clipboard for each call.
    QCOMPARE(manager->itemClipboardWidget(), clipboard);
    QCOMPARE(clipboard->gridCount(), 0);
}

QTEST_MAIN(TestWorkspaceBars)
#include "tst_workspacebars.moc"
