// The sheet and design panels of the Details column: background colours of sheets or of the
// design style, background images' opacity and removal, and the design style's text and box
// defaults, each user action one undo step; the project design section around them, the tutorial
// links and the page numbering.

#include "DesignPanelsSupport.h"

#include "app/ApplicationDefault.h"
#include "app/UserDefault.h"
#include "app/Utilities.h"
#include "model/catalogue/AttributeName.h"
#include "model/page/CoverSheet.h"
#include "model/page/Layer.h"
#include "model/page/Pagination.h"
#include "model/page/SpineTextItem.h"
#include "model/page/TextItem.h"
#include "model/styles/BackgroundColorItemStyle.h"
#include "model/styles/DefaultTextItemStyle.h"
#include "online/GoogleAnalyticsManager.h"
#include "text/FontManager.h"
#include "widgets/panels/BackgroundColorWidget.h"
#include "widgets/panels/BackgroundImageWidget.h"
#include "widgets/panels/DefaultItemStyleWidget.h"
#include "widgets/panels/PaginationPicker.h"
#include "widgets/panels/PaginationPropertyWidget.h"
#include "widgets/panels/ProjectDesignPropertyWidget.h"
#include "widgets/panels/ProjectDesignStyleWidget.h"
#include "widgets/panels/SideBarContainerWidget.h"
#include "widgets/panels/VideoTutorialsPropertyWidget.h"
#include "widgets/toolkit/AlignmentToolButton.h"
#include "widgets/toolkit/ColorPicker.h"
#include "widgets/toolkit/ColorPickerMenu.h"
#include "widgets/toolkit/DoubleSpinBox.h"
#include "widgets/toolkit/FlatImageButton.h"
#include "widgets/toolkit/FontFamilyComboBox.h"
#include "widgets/toolkit/FontSizeComboBox.h"
#include "widgets/toolkit/PixmapLabel.h"
#include "widgets/toolkit/SpinBox.h"
#include "widgets/toolkit/SliderValueWidget.h"
#include "widgets/toolkit/SvgImageButton.h"
#include "widgets/toolkit/SwitchCheckBox.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDesktopServices>
#include <QFontDatabase>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Puts one panel on top of a DesignWorkspace. The panel is bound while nothing is selected, and
// tests then hand it selections through choose(), as the workspace would.
template <typename Panel>
struct PanelOn : DesignWorkspace {
    std::unique_ptr<Panel> panel = std::make_unique<Panel>();

    explicit PanelOn(const QString& productId = QStringLiteral("book_a4"))
        : DesignWorkspace(productId)
    {
        panel->init(info());
        panel->resize(310, 600);
        panel->show();
    }
    // A derived destructor runs before its base's, so the panel is gone before the workspace
    // clears the active project and deletes the widget and project the panel is bound to.
    ~PanelOn() { panel.reset(); }

    // Builds a new record for each call. An empty list stands for no selection, which puts the
    // panels into project mode.
    void choose(const QList<Sheet*>& sheets) { panel->rowToMask(info(sheets)); }
};

// Answers the next message box with the button of that text and keeps the box's text.
void answerNextMessage(const QString& buttonText, QString* text)
{
    // Has to be called before the action that opens the box, because the box runs its own event
    // loop inside that action. The timer fires in that loop, and the text pointer must stay valid
    // until then.
    QTimer::singleShot(0, [buttonText, text] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // No box yet: try again on the next pass of the event loop. This goes on until a box
        // appears.
        if (!box) {
            answerNextMessage(buttonText, text);
            return;
        }
        *text = box->text();
        for (QAbstractButton* button : box->buttons()) {
            // Compares the whole label, mnemonic marks included.
            if (button->text() == buttonText) {
                button->click();
                return;
            }
        }
        // Without a matching button the box is still closed, otherwise its modal loop would hold
        // the test forever. The text is kept all the same, so the caller can report it.
        box->reject();
    });
}

// Adds a text box to the sheet's current layer. With an empty family the box follows the design
// style; with a family it owns that one attribute and goes on following the others.
TextItem* addText(DesignWorkspace& space, Sheet* sheet, const QString& family)
{
    auto* item = new TextItem();
    item->init(QPointF(20, 20), QSizeF(80, 30));
    space.quietly([&] {
        sheet->currentLayer()->appendItem(item);
        item->setHtmlStringNoUndo(QStringLiteral("<p>words</p>"));
        if (!family.isEmpty()) {
            QTextCharFormat own = item->textItemStyle()->format();
            own.setFontFamilies({family});
            item->textItemStyle()->setFormat(own);
            // The format alone does not make the family the box's own. This flag does, and it is
            // what a change of the design style's family has to respect.
            item->textItemStyle()->setUseOwn(OverrideFontFamily, true);
        }
    });
    // The box's view in the workspace, as a shown sheet has it.
    if (!item->graphicsItem(space.widget->graphicsScene()))
        qFatal("no view of the text box");
    return item;
}

// Gives the first family of the item's style, or an empty string when the style names none.
QString familyOf(const TextItem* item)
{
    return item->textItemStyle()->format().fontFamilies().toStringList().value(0);
}

} // namespace

// The tests that write to a project build their own workspace, whose setup ends with a cleared
// undo stack. So stepsSince(0) and count() show just what the panel under test wrote, as long as
// preparations go through quietly() or fill().
class TestDesignPanels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void pagePickersFollowTheSheets_data();
    void pagePickersFollowTheSheets();
    void differingColoursShowTransparent();
    void projectColourSkipsOwningSheets();
    void selectionAfterProjectRefreshWritesOnlyTheSelected();
    void useProjectDesignStyleGivesTheColoursBack();
    void imageRowsFollowTheBackgrounds();
    void automaticLayoutHidesTheImageRows();
    void opacityDragIsOneStep();
    void endLeafActsOnItsVisiblePage();
    void changeBackgroundExplains_data();
    void changeBackgroundExplains();
    void borderSwitchWritesThePen();
    void borderWidthSnapsAndStaysInRange_data();
    void borderWidthSnapsAndStaysInRange();
    void shadowLengthsAreMillimetres();
    void fontFamilyReachesFollowingBoxes();
    void undoRefreshesWithoutWriting();
    void designSectionDrivesItsThreePanels();
    void tutorialsPicturesOpenTheirPages();
    void onlyWebAddressesOpen_data();
    void onlyWebAddressesOpen();
    void paginationPickerPlacesAndReports();
    void pageRangeWritesOffsets();
    void offsetsStayWithinThePages();
    void paginationRowsFollowTheSheets_data();
    void paginationRowsFollowTheSheets();
    void activeSwitchHidesEveryBlock();
    void differingRightColoursShowTransparent();
    void colourQuestionChoosesTheSheets_data();
    void colourQuestionChoosesTheSheets();
    void familyWithoutBoldTurnsBoldOff();
    void formatButtonsShowTheChoice();
    void nothingWrittenWithoutValue();
};

void TestDesignPanels::initTestCase()
{
    ProductManager::instance()->loadProducts();
    QVERIFY(ProductManager::instance()->productForId(QStringLiteral("book_a4")));
}

// Runs before each test function and data row, so a test that switches to inches or centimetres
// does not change the unit for the next one.
void TestDesignPanels::init()
{
    UserDefault::setDisplayUnit(DataTypes::UnitMillimeter);
}

// The left and right pickers are expected for a book cover or a double page alone. The lay-flat
// cover, the end leaf and the mixed selection keep just the picker for the full background.
void TestDesignPanels::pagePickersFollowTheSheets_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<bool>("pages");
    QTest::newRow("book cover") << "book_a4" << QList<int>{Sheet::CoverSheet} << true;
    QTest::newRow("lay-flat cube cover") << "cube_flat_20x20" << QList<int>{Sheet::CoverSheet} << false;
    QTest::newRow("double page") << "book_a4" << QList<int>{Sheet::DoublePage} << true;
    QTest::newRow("end leaf") << "book_a4" << QList<int>{Sheet::FirstPage} << false;
    QTest::newRow("cover and double page") << "book_a4" << QList<int>{Sheet::CoverSheet, Sheet::DoublePage} << false;
}

void TestDesignPanels::pagePickersFollowTheSheets()
{
    QFETCH(QString, product);
    QFETCH(QList<int>, types);
    QFETCH(bool, pages);
    PanelOn<BackgroundColorWidget> space(product);
    QList<Sheet*> sheets;
    for (int type : types) {
        // Takes the first sheet of each listed type, so a row must not name a type twice: the same
        // sheet would be selected two times.
        const QList<Sheet*> ofType = space.sheetsOfType(Sheet::Type(type));
        QVERIFY2(!ofType.isEmpty(), "no sheet of the type");
        sheets << ofType.first();
    }
    // A project-mode refresh first: a selection must leave it in every case.
    space.choose({});
    QVERIFY(space.panel->isProjectMode());
    QVERIFY(!space.panel->useProjectDesignStyleButton()->isVisible());
    space.choose(sheets);
    QVERIFY(!space.panel->isProjectMode());
    // The two page pickers and the label that links them appear and vanish together.
    QCOMPARE(space.panel->leftPicker()->isVisible(), pages);
    QCOMPARE(space.panel->rightPicker()->isVisible(), pages);
    QCOMPARE(space.panel->connectionLabel()->isVisible(), pages);
    QVERIFY(space.panel->fullPicker()->isVisible());
    QVERIFY(space.panel->useProjectDesignStyleButton()->isVisible());
}

// When the selected sheets disagree, a picker shows a fully transparent colour in place of one
// sheet's value.
void TestDesignPanels::differingColoursShowTransparent()
{
    PanelOn<BackgroundColorWidget> space;
    const QList<Sheet*> spreads = space.sheetsOfType(Sheet::DoublePage).mid(0, 2);
    QCOMPARE(spreads.size(), 2);
    space.quietly([&] {
        spreads.at(0)->setBackgroundColor(DataTypes::LeftPage, Qt::red, true);
        spreads.at(1)->setBackgroundColor(DataTypes::LeftPage, Qt::blue, true);
        for (Sheet* sheet : spreads)
            sheet->setBackgroundColor(DataTypes::RightPage, Qt::green, true);
    });
    space.choose(spreads);
    // Red and blue on the left pages give no common colour, so alpha is 0. The right pages are
    // both green and show it.
    QCOMPARE(space.panel->leftPicker()->color().alpha(), 0);
    QCOMPARE(space.panel->rightPicker()->color(), QColor(Qt::green));
    // The refresh wrote nothing.
    QCOMPARE(space.undo()->count(), 0);
}

// A colour changed in project mode goes to the design style and to the sheets that follow it.
// Sheets with the own-colour flag keep theirs.
void TestDesignPanels::projectColourSkipsOwningSheets()
{
    PanelOn<BackgroundColorWidget> space;
    const QList<Sheet*> spreads = space.sheetsOfType(Sheet::DoublePage);
    QVERIFY(spreads.size() >= 2);
    Sheet* owning = spreads.at(1);
    space.quietly([&] {
        owning->setBackgroundColor(DataTypes::FullPage, Qt::blue, true);
        // The flag is set per background position. Without it the blue would count as a followed
        // colour and be overwritten by the red.
        owning->setUseOwnBackgroundColor(DataTypes::FullPage);
    });
    space.choose({});
    space.panel->changeColor(DataTypes::FullPage, Qt::red);
    // The design style and all the sheets it reaches change within a single step, so one undo
    // below takes back both.
    QCOMPARE(space.stepsSince(0), QStringList{QStringLiteral("Full background color changed")});
    QCOMPARE(space.design()->backgroundColor(DataTypes::FullPage), QColor(Qt::red));
    QCOMPARE(spreads.at(0)->backgroundColor(DataTypes::FullPage), QColor(Qt::red));
    QCOMPARE(owning->backgroundColor(DataTypes::FullPage), QColor(Qt::blue));
    // Receiving the project's colour must not turn the sheet into an owner, or it would miss the
    // next project change.
    QVERIFY(!spreads.at(0)->getUseOwnBackgroundColor(DataTypes::FullPage));
    space.undo()->undo();
    QVERIFY(space.design()->backgroundColor(DataTypes::FullPage) != QColor(Qt::red));
    QVERIFY(spreads.at(0)->backgroundColor(DataTypes::FullPage) != QColor(Qt::red));
}

// Guards the switch from project mode to a selection. If the panel kept anything of the project
// mode, the change would also reach the design style or the sheets outside the selection.
void TestDesignPanels::selectionAfterProjectRefreshWritesOnlyTheSelected()
{
    PanelOn<BackgroundColorWidget> space;
    Sheet* cover = space.sheetsOfType(Sheet::CoverSheet).value(0);
    const QList<Sheet*> spreads = space.sheetsOfType(Sheet::DoublePage);
    QVERIFY(cover && spreads.size() >= 2);
    // The values depend on the product, so they are read beforehand and compared for being
    // unchanged.
    const QColor designBefore = space.design()->backgroundColor(DataTypes::FullPage);
    const QColor otherBefore = spreads.at(1)->backgroundColor(DataTypes::FullPage);
    space.choose({});
    space.choose({spreads.at(0), cover});
    space.panel->changeColor(DataTypes::FullPage, QColor(Qt::magenta));
    QCOMPARE(cover->backgroundColor(DataTypes::FullPage), QColor(Qt::magenta));
    QCOMPARE(spreads.at(0)->backgroundColor(DataTypes::FullPage), QColor(Qt::magenta));
    // A colour given to a selected sheet becomes its own, the opposite of what a change in project
    // mode does.
    QVERIFY(cover->getUseOwnBackgroundColor(DataTypes::FullPage));
    QCOMPARE(spreads.at(1)->backgroundColor(DataTypes::FullPage), otherBefore);
    QCOMPARE(space.design()->backgroundColor(DataTypes::FullPage), designBefore);
    QCOMPARE(space.undo()->count(), 1);
}

// Takes the way back from an own colour: the button copies the design style's colour into the
// sheet and clears the flag.
void TestDesignPanels::useProjectDesignStyleGivesTheColoursBack()
{
    PanelOn<BackgroundColorWidget> space;
    Sheet* spread = space.sheetsOfType(Sheet::DoublePage).value(0);
    QVERIFY(spread);
    const QColor design = space.design()->backgroundColor(DataTypes::FullPage);
    space.choose({spread});
    space.panel->changeColor(DataTypes::FullPage, QColor(Qt::darkYellow));
    QVERIFY(spread->getUseOwnBackgroundColor(DataTypes::FullPage));
    // The colour change above already put a step on the stack. Counting from this mark leaves just
    // what the button adds.
    const int mark = space.undo()->count();
    QTest::mouseClick(space.panel->useProjectDesignStyleButton(), Qt::LeftButton);
    QCOMPARE(space.stepsSince(mark), QStringList{QStringLiteral("Use Project Design Style")});
    QCOMPARE(spread->backgroundColor(DataTypes::FullPage), design);
    QVERIFY(!spread->getUseOwnBackgroundColor(DataTypes::FullPage));
    // No new selection was made, so the picker shows the design colour only if the panel refreshed
    // itself after the click.
    QCOMPARE(space.panel->fullPicker()->color(), design);
}

// Walks through three states of the same two sheets. Which block appears depends on each sheet's
// background mode and on which backgrounds hold a picture.
void TestDesignPanels::imageRowsFollowTheBackgrounds()
{
    PanelOn<BackgroundImageWidget> space;
    const QList<Sheet*> spreads = space.sheetsOfType(Sheet::DoublePage);
    QVERIFY(spreads.size() >= 2);
    // A double page with a left image only.
    space.quietly([&] { spreads.at(0)->setMode(Sheet::MultipleBackgroundMode); });
    space.fill(spreads.at(0), DataTypes::LeftPage);
    space.choose({spreads.at(0)});
    QVERIFY(space.panel->multiWidget()->isVisible());
    QVERIFY(space.panel->leftRow().widget->isVisible());
    QVERIFY(!space.panel->rightRow().widget->isVisible());
    QVERIFY(!space.panel->singleWidget()->isVisible());

    // One whole-sheet image and one of page images: the sheets disagree.
    space.quietly([&] { spreads.at(1)->setMode(Sheet::SingleBackgroundMode); });
    space.fill(spreads.at(1), DataTypes::FullPage);
    space.choose({spreads.at(0), spreads.at(1)});
    // With different modes neither block could speak for both sheets, so both are hidden.
    QVERIFY(!space.panel->multiWidget()->isVisible());
    QVERIFY(!space.panel->singleWidget()->isVisible());

    // Two whole-sheet images: one effect button for one picture only, the first sheet's opacity.
    space.quietly([&] { spreads.at(0)->setMode(Sheet::SingleBackgroundMode); });
    space.fill(spreads.at(0), DataTypes::FullPage);
    auto* firstStyle = qobject_cast<BackgroundColorItemStyle*>(spreads.at(0)->backgroundItem(DataTypes::FullPage)->itemStyle());
    QVERIFY(firstStyle);
    // Has to happen before the sheets are chosen again, since the row reads the opacity when it
    // refreshes.
    space.quietly([&] { firstStyle->setBackgroundAlpha(0.3); });
    space.choose({spreads.at(0), spreads.at(1)});
    QVERIFY(space.panel->singleWidget()->isVisible());
    QCOMPARE(space.panel->singleRow().title->text(), QStringLiteral("Full"));
    QVERIFY(!space.panel->singleRow().effectButton->isEnabled());
    // The slider counts in percent, so an alpha of 0.3 reads as 30. The second sheet's opacity was
    // not touched.
    QCOMPARE(space.panel->singleRow().slider->value(), 30.0);
    // Each quiet preparation clears the stack, so this proves that the last refresh wrote nothing
    // back.
    QCOMPARE(space.undo()->count(), 0);
}

void TestDesignPanels::automaticLayoutHidesTheImageRows()
{
    PanelOn<BackgroundImageWidget> space;
    Sheet* spread = space.sheetsOfType(Sheet::DoublePage).value(0);
    space.quietly([&] { spread->setMode(Sheet::SingleBackgroundMode); });
    space.fill(spread, DataTypes::FullPage);
    space.quietly([&] { space.project->setAutoLayoutActive(false); });
    space.choose({spread});
    QVERIFY(space.panel->changeButton()->isVisible());
    QVERIFY(space.panel->singleWidget()->isVisible());
    // Heard through the project, without a new selection.
    space.project->setAutoLayoutActive(true);
    QVERIFY(!space.panel->changeButton()->isVisible());
    QVERIFY(!space.panel->changeSeparator()->isVisible());
    QVERIFY(!space.panel->singleWidget()->isVisible());
    // Switching back brings the row up again without a new choice, so the panel has to remember
    // its selection while the rows are hidden.
    space.project->setAutoLayoutActive(false);
    QVERIFY(space.panel->changeButton()->isVisible());
    QVERIFY(space.panel->singleWidget()->isVisible());
}

// Dragging sends many values, yet undo must return to the state before the drag. The started and
// finished signals mark the bounds of the one step.
void TestDesignPanels::opacityDragIsOneStep()
{
    PanelOn<BackgroundImageWidget> space;
    // The product must have at least three double pages, as the third is read by index below.
    const QList<Sheet*> spreads = space.sheetsOfType(Sheet::DoublePage).mid(0, 3);
    for (Sheet* sheet : spreads) {
        space.quietly([&] { sheet->setMode(Sheet::SingleBackgroundMode); });
    }
    // The third sheet's background is empty: it is left out of the write.
    space.fill(spreads.at(0), DataTypes::FullPage);
    space.fill(spreads.at(1), DataTypes::FullPage);
    auto* emptyStyle = qobject_cast<BackgroundColorItemStyle*>(spreads.at(2)->backgroundItem(DataTypes::FullPage)->itemStyle());
    QVERIFY(emptyStyle);
    // The empty background's alpha is read before the drag, to show afterwards that the write
    // passed it by.
    const double emptyAlpha = emptyStyle->backgroundAlpha();
    space.choose(spreads);
    SliderValueWidget* slider = space.panel->singleRow().slider;
    QCOMPARE(slider->value(), 100.0);
    // Opens the drag. The three values that follow are written to the sheets at once, but
    // collected in one step.
    Q_EMIT slider->valueChangedStarted();
    for (double value : {80.0, 60.0, 40.0})
        slider->setValueWithSignal(value);
    Q_EMIT slider->valueChangedFinished();
    QCOMPARE(space.stepsSince(0), QStringList{QStringLiteral("full page alpha changed")});
    // The outer step carries the drag's own text, while the single writes are its children with
    // the style's text. Checking the children shows that nothing else was mixed in.
    const QUndoCommand* step = space.undo()->command(0);
    QVERIFY(step->childCount() > 0);
    for (int i = 0; i < step->childCount(); ++i)
        QCOMPARE(step->child(i)->text(), QStringLiteral("Background alpha changed"));
    for (int i = 0; i < 2; ++i) {
        auto* style = qobject_cast<BackgroundColorItemStyle*>(spreads.at(i)->backgroundItem(DataTypes::FullPage)->itemStyle());
        // The last value of the drag counts: 40 percent becomes 0.4.
        QCOMPARE(style->backgroundAlpha(), 0.4);
    }
    QCOMPARE(emptyStyle->backgroundAlpha(), emptyAlpha);
    space.undo()->undo();
    // The slider is not told directly. It follows because undo changes the model and the panel
    // listens to it.
    QCOMPARE(slider->value(), 100.0);
}

// An end leaf shows one page, so the row has the plain title in place of "Full" and reports the
// right page as its position.
void TestDesignPanels::endLeafActsOnItsVisiblePage()
{
    PanelOn<BackgroundImageWidget> space;
    Sheet* leaf = space.sheetsOfType(Sheet::FirstPage).value(0);
    QVERIFY(leaf);
    space.quietly([&] { leaf->setMode(Sheet::SingleBackgroundMode); });
    BackgroundImageItem* full = space.fill(leaf, DataTypes::FullPage);
    space.choose({leaf});
    QCOMPARE(space.panel->singleRow().title->text(), QStringLiteral("Backgroundimage"));
    QCOMPARE(space.panel->singleRowPosition(), DataTypes::RightPage);
    QVERIFY(space.panel->singleWidget()->isVisible());
    space.panel->singleRow().deleteButton->click();
    QCOMPARE(space.stepsSince(0), QStringList{QStringLiteral("Background Image removed")});
    // The picture sits in the full background although the row names the right page, so the delete
    // button has to find the background that is really filled.
    QVERIFY(!full->hasContent());
}

// The place column is a piece of the message that depends on the product, and tabs is the number
// of requests to switch the side bar that the chosen button should cause.
void TestDesignPanels::changeBackgroundExplains_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("place");
    QTest::addColumn<int>("tabs");
    QTest::newRow("canvas, My Photos") << "canvas_40x30" << "My Photos" << "in the canvas." << 1;
    QTest::newRow("canvas, Cancel") << "canvas_40x30" << "Cancel" << "in the canvas." << 0;
    QTest::newRow("book") << "book_a4" << "My Photos" << "(left, right, or middle)" << 1;
}

void TestDesignPanels::changeBackgroundExplains()
{
    QFETCH(QString, product);
    QFETCH(QString, button);
    QFETCH(QString, place);
    QFETCH(int, tabs);
    PanelOn<BackgroundImageWidget> space(product);
    Sheet* sheet = space.project->sheets().value(0);
    space.choose({sheet});
    QSignalSpy tab(DocumentManager::instance(), &DocumentManager::onSideBarTabChangeRequested);
    QString text;
    // Set up before the click, because click() does not return until the box is closed. If no box
    // came up, the text would stay empty and the check for the place would fail.
    answerNextMessage(button, &text);
    space.panel->changeButton()->click();
    QVERIFY2(text.contains(place), qPrintable(text));
    QCOMPARE(tab.count(), tabs);
    if (tabs)
        QCOMPARE(tab.first().first().value<DataTypes::ActivatedTab>(), DataTypes::TabImages);
    // The button explains and leads to the pictures. It changes nothing in the project, whatever
    // the answer.
    QCOMPARE(space.undo()->count(), 0);
}

// The switch stands for the line type: 0 is no border and 1 is a line. The detail controls are
// shown only while there is a border to adjust.
void TestDesignPanels::borderSwitchWritesThePen()
{
    PanelOn<ProjectDesignStyleWidget> space;
    space.quietly([&] { space.design()->setBorderLineType(0); });
    space.choose({});
    QVERIFY(!space.panel->borderDetails()->isVisible());
    space.panel->borderSwitch()->click();
    QCOMPARE(space.design()->borderLineType(), 1);
    QVERIFY(space.panel->borderDetails()->isVisible());
    space.panel->borderSwitch()->click();
    QCOMPARE(space.design()->borderLineType(), 0);
    QVERIFY(!space.panel->borderDetails()->isVisible());
    // Switching on and off leaves two steps of the same text, so they are not merged and each
    // click can be undone by itself.
    QCOMPARE(space.stepsSince(0),
             (QStringList{QStringLiteral("Border line type changed"), QStringLiteral("Border line type changed")}));
}

// Typed and shown are in the display unit, stored is in millimetres. In millimetres the width
// snaps to quarters: 1.3 / 0.25 = 5.2 rounds to 5 and gives 1.25, while 1.40 / 0.25 = 5.6 rounds
// to 6 and gives 1.5.
void TestDesignPanels::borderWidthSnapsAndStaysInRange_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("typed");
    QTest::addColumn<double>("shown");
    QTest::addColumn<double>("stored");
    QTest::newRow("mm 1.3") << int(DataTypes::UnitMillimeter) << 1.3 << 1.25 << 1.25;
    QTest::newRow("mm 1.40") << int(DataTypes::UnitMillimeter) << 1.40 << 1.5 << 1.5;
    QTest::newRow("cm 0.75") << int(DataTypes::UnitCentimeter) << 0.75 << 0.75 << 7.5;
    // 3 cm would be 30 mm; the upper limit of 10 mm holds it at 1.0 cm.
    QTest::newRow("cm above the range") << int(DataTypes::UnitCentimeter) << 3.0 << 1.0 << 10.0;
    // 0.39 * 25.4 = 9.906 mm, just inside the limit. Rounding up to 0.40 inch would give 10.16 mm
    // and leave the range.
    QTest::newRow("inch at the maximum") << int(DataTypes::UnitInch) << 0.39 << 0.39 << 9.906;
}

void TestDesignPanels::borderWidthSnapsAndStaysInRange()
{
    QFETCH(int, unit);
    QFETCH(double, typed);
    QFETCH(double, shown);
    QFETCH(double, stored);
    // Set before the panel is built, so that its ranges and suffixes are made for this unit.
    UserDefault::setDisplayUnit(DataTypes::Unit(unit));
    PanelOn<ProjectDesignStyleWidget> space;
    space.quietly([&] {
        space.design()->setBorderLineType(1);
        // A starting width that no row expects, so each row is a real change and has to leave a
        // step.
        space.design()->setBorderWidth(2.0);
    });
    space.choose({});
    space.panel->onBorderWidthChanged(typed);
    QCOMPARE(space.panel->borderWidthSpinBox()->value(), shown);
    // Converting between units is not exact in floating point, hence the small tolerance in place
    // of an equal comparison.
    QVERIFY2(std::abs(space.design()->borderWidth() - stored) < 1e-6, qPrintable(QString::number(space.design()->borderWidth())));
    QVERIFY(space.design()->borderWidth() <= 10.0);
    QCOMPARE(space.stepsSince(0), QStringList{QStringLiteral("Border width changed")});
    // Reads the width back from the model. The box must show the same number again, or a mere
    // refresh would shift the value the user sees.
    space.panel->propertyToControl();
    QCOMPARE(space.panel->borderWidthSpinBox()->value(), shown);
}

// Shadow lengths ignore the display unit. With inches set, 2.0 in the box must arrive as 2.0 in
// the model and not as 50.8.
void TestDesignPanels::shadowLengthsAreMillimetres()
{
    UserDefault::setDisplayUnit(DataTypes::UnitInch);
    PanelOn<ProjectDesignStyleWidget> space;
    space.choose({});
    space.panel->shadowOffsetXSpinBox()->setValue(2.0);
    QCOMPARE(space.design()->shadowOffsetX(), 2.0);
    QCOMPARE(space.stepsSince(0), QStringList{QStringLiteral("shadowXOffset changed")});
    QCOMPARE(space.panel->shadowOffsetXSpinBox()->text(), QStringLiteral("2.00 mm"));
    for (DoubleSpinBox* box : {space.panel->shadowOffsetYSpinBox(), space.panel->shadowBlurRadiusSpinBox()})
        QCOMPARE(box->suffix(), QStringLiteral(" mm"));
}

// A change of the design style's family has to reach the boxes that follow it, both in their style
// and in the text they already hold, and leave alone a box with its own family.
void TestDesignPanels::fontFamilyReachesFollowingBoxes()
{
    PanelOn<ProjectDesignStyleWidget> space;
    // Two families the list offers, neither the design style's.
    QStringList families;
    FontFamilyComboBox* combo = space.panel->fontFamilyCombo();
    // The families offered depend on the machine, so two are picked from the list at run time.
    // Names equal to the current family are passed over, since choosing one would change nothing.
    for (int i = 0; i < combo->count() && families.size() < 2; ++i) {
        const QString name = combo->itemData(i, Qt::UserRole).toString();
        if (!name.isEmpty() && name != space.design()->fontFamily() && !families.contains(name))
            families << name;
    }
    QCOMPARE(families.size(), 2);
    Sheet* spread = space.sheetsOfType(Sheet::DoublePage).value(0);
    TextItem* following = addText(space, spread, QString());
    TextItem* owning = addText(space, spread, families.at(0));
    // The spine belongs to the cover, expected as the first sheet. Where there is none, the spine
    // checks are left out.
    auto* cover = qobject_cast<CoverSheet*>(space.project->sheets().value(0));
    TextItem* spine = cover ? cover->spineTextItem() : nullptr;
    space.choose({});
    const QString family = families.at(1);
    // Setting the combo and emitting its signal together stand for the user's choice; the panel
    // acts on the signal, and one step is expected from the pair.
    space.panel->fontFamilyCombo()->setFontFamily(family);
    QCOMPARE(space.panel->fontFamilyCombo()->fontFamily(), family);
    Q_EMIT space.panel->fontFamilyCombo()->fontFamilyChanged(family);
    QCOMPARE(space.stepsSince(0), QStringList{QStringLiteral("FontFamily changed")});
    QCOMPARE(space.design()->fontFamily(), family);
    QCOMPARE(familyOf(following), family);
    // The shown text was rewritten with the family; the owning box's text was not.
    QVERIFY2(following->htmlString().contains(family), qPrintable(following->htmlString()));
    QVERIFY(!owning->htmlString().contains(family));
    QCOMPARE(familyOf(owning), families.at(0));
    // The spine follows the family, in contrast to the size further down.
    if (spine)
        QCOMPARE(familyOf(spine), family);

    // A size goes to the boxes but never to the spine.
    const double spineSize = spine ? spine->textItemStyle()->format().fontPointSize() : 0.0;
    space.panel->fontSizeCombo()->setFontSize(23);
    Q_EMIT space.panel->fontSizeCombo()->fontSizeChanged(23);
    QCOMPARE(space.undo()->count(), 2);
    QCOMPARE(following->textItemStyle()->format().fontPointSize(), 23.0);
    if (spine)
        QCOMPARE(spine->textItemStyle()->format().fontPointSize(), spineSize);

    // The first undo takes back the size and the second the family.
    space.undo()->undo();
    space.undo()->undo();
    QVERIFY(familyOf(following) != family);
}

// Undo makes the panel refresh its controls, and a refreshed control must not report its new value
// as a user's change.
void TestDesignPanels::undoRefreshesWithoutWriting()
{
    PanelOn<ProjectDesignStyleWidget> space;
    space.quietly([&] {
        space.design()->setShadowColor(Qt::black);
        space.design()->setHasShadow(true);
    });
    space.choose({});
    // Emitting the signal stands for the user's pick. The picker's own colour is left as it was.
    Q_EMIT space.panel->shadowColorPicker()->colorChanged(QColor(Qt::red));
    QCOMPARE(space.design()->shadowColor(), QColor(Qt::red));
    QCOMPARE(space.undo()->count(), 1);
    space.undo()->undo();
    QCOMPARE(space.panel->shadowColorPicker()->color(), QColor(Qt::black));
    QCOMPARE(space.design()->shadowColor(), QColor(Qt::black));
    QCOMPARE(space.undo()->count(), 1);
    // The index is the telling check. A write during the refresh would discard the undone step and
    // push a new one, leaving the count at 1 but the index at 1 as well.
    QCOMPARE(space.undo()->index(), 0);
}

namespace {

// Pages opened through the desktop services, caught before any browser starts.
class OpenedPages : public QObject
{
    Q_OBJECT

public:
    // URL handlers apply to the whole process. The file and ftp schemes are caught too, so an
    // address that should have been refused shows up in the list and starts no program.
    OpenedPages()
    {
        for (const char* scheme : {"https", "http", "file", "ftp"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    // The handlers refer to this object, so they have to go with it; later openings would
    // otherwise call into a destroyed receiver.
    ~OpenedPages() override
    {
        for (const char* scheme : {"https", "http", "file", "ftp"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    QList<QUrl> pages;

public Q_SLOTS:
    // Called by its name through the meta-object system, so it must remain a slot with the name
    // given to setUrlHandler.
    void open(const QUrl& url) { pages.append(url); }
};

// Waits until the section's animation has ended.
bool settled(SideBarContainerWidget* section)
{
    // True at once when nothing is moving and false after ten seconds. A caller that expects an
    // animation therefore has to check separately that one took place.
    return QTest::qWaitFor([section] { return !section->isAnimating(); }, 10000);
}

// For the page number tests: a project that has page numbers, switched on without an undo step. A
// product without them ends the run, so tests of that case use PanelOn directly.
struct PaginationOn : PanelOn<PaginationPropertyWidget> {
    PaginationOn()
    {
        if (!project->pagination())
            qFatal("the product has no page numbers");
        quietly([this] { project->pagination()->setActive(true); });
    }
    Pagination* pagination() const { return project->pagination(); }
    // Null when the project has no sheet of the type. Callers whose product might lack one check
    // for that.
    Sheet* firstOf(Sheet::Type type) const
    {
        const QList<Sheet*> found = sheetsOfType(type);
        return found.isEmpty() ? nullptr : found.constFirst();
    }
};

// Answers, while it lives, every message box with the button of that text and counts them.
class QuestionAnswerer : public QObject
{
public:
    // Polls from a timer, since a message box blocks its caller while its own event loop keeps
    // timers running. It must exist before the action that may open a box.
    explicit QuestionAnswerer(const QString& buttonText)
        : mButtonText(buttonText)
    {
        connect(&mTimer, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // A box can still be the active one for a tick or more after its button was clicked.
            // Remembering it keeps the same question from being counted twice.
            if (!box || box == mLastBox)
                return;
            mLastBox = box;
            ++asked;
            for (QAbstractButton* button : box->buttons()) {
                // Labels may carry a mnemonic mark, as in "&Cancel", which the wanted text does
                // not have.
                if (button->text().remove(QLatin1Char('&')) == mButtonText) {
                    button->click();
                    return;
                }
            }
            // An unexpected question is still counted, and closing it keeps the test from hanging.
            box->reject();
        });
        mTimer.start(5);
    }
    int asked = 0;

private:
    QString mButtonText;
    QTimer mTimer;
    // Turns null when the box is deleted, so a later box at the same address is taken as a new
    // question.
    QPointer<QMessageBox> mLastBox;
};

} // namespace

// The section holds the three panels and passes on to them what it receives. Their order, parents,
// selection and changes of height are checked here.
void TestDesignPanels::designSectionDrivesItsThreePanels()
{
    PanelOn<ProjectDesignPropertyWidget> space;
    ProjectDesignPropertyWidget* panel = space.panel.get();
    SideBarContainerWidget* section = panel->section();
    // A section may still be opening after show(), and its collapsed state is meaningful only once
    // that has ended.
    QVERIFY(settled(section));
    QVERIFY(!section->isCollapsed());
    QCOMPARE(section->title(), QStringLiteral("Project Design"));
    QList<QWidget*> order;
    for (int i = 0; i < section->contentLayout()->count(); ++i) {
        // Spacers in the layout have no widget and are passed over, so just the order of the real
        // panels is compared.
        if (QWidget* widget = section->contentLayout()->itemAt(i)->widget())
            order << widget;
    }
    QCOMPARE(order, (QList<QWidget*>{panel->backgroundColorWidget(), panel->backgroundImageWidget(),
                                     panel->designStyleWidget()}));
    for (QWidget* sub : order)
        QCOMPARE(static_cast<PropertyWidget*>(sub)->parentPropertyWidget(), panel);

    // The selection reaches each sub-panel: sheet mode, then project mode.
    Sheet* page = space.sheetsOfType(Sheet::DoublePage).value(0);
    QVERIFY(page);
    space.choose({page});
    QCOMPARE(panel->backgroundColorWidget()->sheets(), QList<Sheet*>{page});
    QVERIFY(!panel->backgroundColorWidget()->isProjectMode());
    space.choose({});
    QVERIFY(panel->backgroundColorWidget()->isProjectMode());
    QCOMPARE(panel->designStyleWidget()->designStyle(), space.design());

    // A sub-panel that changes its height resizes the section, once.
    QVERIFY(settled(section));
    QSignalSpy animations(section, &SideBarContainerWidget::collapsed);
    // Hiding the panel changes the height the content needs. triggerAnimation() then tells the
    // section, which has to animate to the new height and stay open.
    panel->designStyleWidget()->hide();
    panel->designStyleWidget()->triggerAnimation();
    QVERIFY(settled(section));
    QTRY_COMPARE(animations.count(), 1);
    // The count has already reached one. The extra wait gives a second, unwanted animation time to
    // show up.
    QTest::qWait(50);
    QCOMPARE(animations.count(), 1);
    QVERIFY(!section->isCollapsed());
}

void TestDesignPanels::tutorialsPicturesOpenTheirPages()
{
    // Declared before the panel, so it catches every opening in this test and is destroyed after
    // the panel.
    OpenedPages opened;
    VideoTutorialsPropertyWidget panel;
    panel.resize(310, 420);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    SideBarContainerWidget* section = panel.section();
    QVERIFY(section->isCollapsed());
    QSignalSpy events(GoogleAnalyticsManager::instance(), &GoogleAnalyticsManager::eventRecorded);

    // Collapsed: where the picture will stand takes no click.
    QTest::mouseClick(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(150, 120));
    QCOMPARE(events.count(), 0);
    QVERIFY(opened.pages.isEmpty());

    // The argument is the wanted state: false opens the section.
    section->collapse(false);
    QVERIFY(settled(section));
    QVERIFY(!section->isCollapsed());
    PixmapLabel* tutorials = panel.tutorialsPicture();
    PixmapLabel* faq = panel.faqPicture();
    // The size is waited for, because the layout may give the pictures their final height only
    // after the animation has ended.
    QTRY_VERIFY(tutorials->isVisible() && tutorials->height() >= 148);
    QVERIFY(tutorials->width() >= 270);
    QCOMPARE(tutorials->objectName(), QStringLiteral("VideoTutorialsPropertyWidgetPixmapLabel"));

    QTest::mouseClick(tutorials, Qt::LeftButton, Qt::NoModifier, tutorials->rect().center());
    QCOMPARE(events.count(), 1);
    QCOMPARE(events.at(0).at(0).value<GoogleAnalyticsManager::EventCategory>(), GoogleAnalyticsManager::App);
    QCOMPARE(events.at(0).at(1).toString(), QStringLiteral("OpenTutorialsSidebar"));
    QCOMPARE(events.at(0).at(2).toString(), QString());
    QCOMPARE(events.at(0).at(3).toInt(), -1);
    QCOMPARE(opened.pages, QList<QUrl>{QUrl(ApplicationDefault::tutorialsUrlSidebar())});

    // Beside the pictures: nothing.
    const QPoint beside = tutorials->mapTo(&panel, QPoint(0, tutorials->height() / 2)) - QPoint(2, 0);
    QVERIFY(beside.x() >= 0);
    QTest::mouseClick(&panel, Qt::LeftButton, Qt::NoModifier, beside);
    QCOMPARE(events.count(), 1);
    QCOMPARE(opened.pages.size(), 1);

    QTest::mouseClick(faq, Qt::LeftButton, Qt::NoModifier, faq->rect().center());
    QCOMPARE(events.count(), 2);
    QCOMPARE(events.at(1).at(1).toString(), QStringLiteral("OpenFAQSidebar"));
    // value() gives an empty address when the second page was not opened, so the comparison fails
    // instead of reading past the end.
    QCOMPARE(opened.pages.value(1), ApplicationDefault::faqUrlSidebar());
}

void TestDesignPanels::onlyWebAddressesOpen_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opens");
    QTest::newRow("https") << "https://www.test.invalid/en/tutorials" << true;
    QTest::newRow("http") << "http://www.test.invalid/en/faqs" << true;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("ftp") << "ftp://www.test.invalid/x" << false;
    QTest::newRow("relative") << "en/tutorials" << false;
    QTest::newRow("no host") << "https:///en/faqs" << false;
}

void TestDesignPanels::onlyWebAddressesOpen()
{
    QFETCH(QString, address);
    QFETCH(bool, opens);
    OpenedPages opened;
    QCOMPARE(VideoTutorialsPropertyWidget::openWebAddress(QUrl(address)), opens);
    // The return value alone could be wrong, so the number of caught pages must agree with it.
    QCOMPARE(opened.pages.size(), opens ? 1 : 0);
}

void TestDesignPanels::paginationPickerPlacesAndReports()
{
    PaginationPicker picker;
    QCOMPARE(picker.size(), QSize(144, 72));
    const struct {
        int id;
        QPoint left;
        QPoint right;
    } places[] = {{0x24, {30, 3}, {102, 3}},
                  {0x22, {5, 3}, {126, 3}},
                  {0x82, {5, 28}, {126, 28}},
                  {0x42, {5, 54}, {126, 54}},
                  {0x44, {30, 54}, {102, 54}}};
    QCOMPARE(picker.leftGroup()->buttons().size(), 5);
    for (const auto& place : places) {
        QVERIFY(picker.leftGroup()->button(place.id));
        QCOMPARE(picker.leftGroup()->button(place.id)->pos(), place.left);
        QCOMPARE(picker.rightGroup()->button(place.id)->pos(), place.right);
    }
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    QSignalSpy changed(&picker, &PaginationPicker::positionChanged);
    // Set from code, the position is shown without a signal. Otherwise a refresh of the panel
    // would come back as a change by the user.
    picker.setPosition(Qt::AlignTop | Qt::AlignHCenter);
    QCOMPARE(changed.count(), 0);
    QVERIFY(picker.leftGroup()->button(0x24)->isChecked());
    QAbstractButton* bottomRight = picker.rightGroup()->button(0x42);
    QTest::mouseClick(bottomRight, Qt::LeftButton, Qt::NoModifier, bottomRight->rect().center());
    // Clicking the chosen button again changes nothing, so just the first click is reported.
    QTest::mouseClick(bottomRight, Qt::LeftButton, Qt::NoModifier, bottomRight->rect().center());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(int(picker.position()), 0x42);
    // Both pages show the one position.
    QVERIFY(picker.leftGroup()->button(0x42)->isChecked());
    // There is no button for this alignment, so both groups must let go of their choice and not
    // keep showing the old position.
    picker.setPosition(Qt::AlignLeft);
    QVERIFY(!picker.leftGroup()->checkedButton() && !picker.rightGroup()->checkedButton());
}

// The boxes show page numbers, while the model stores how many pages are left out at each end:
// start offset = start - 1, end offset = pages - end.
void TestDesignPanels::pageRangeWritesOffsets()
{
    PaginationOn space;
    space.quietly([&] { space.pagination()->setEndOffset(0); });
    space.choose({space.firstOf(Sheet::DoublePage)});
    const int pages = Project::pageCount(space.project->sheets());
    QVERIFY(pages > 4);
    SpinBox* start = space.panel->startPageBox();
    SpinBox* end = space.panel->endPageBox();
    QCOMPARE(end->value(), pages);
    QCOMPARE(start->minimum(), 1);
    QCOMPARE(start->maximum(), pages - 1);
    QCOMPARE(end->minimum(), 1);
    QCOMPARE(end->maximum(), pages);

    // Ending three pages early gives an end offset of 3, and starting at page 3 below leaves out
    // two pages and gives a start offset of 2.
    end->setValue(pages - 3);
    QCOMPARE(space.pagination()->endOffset(), 3);
    start->setValue(3);
    QCOMPARE(space.pagination()->startOffset(), 2);
    QCOMPARE(space.stepsSince(0), (QStringList{QStringLiteral("End Offset Changed"), QStringLiteral("Start Offset Changed")}));
    // The model's change shows in the boxes.
    space.undo()->undo();
    // Undo took back just the start, whose offset of 0 shows as page 1.
    QCOMPARE(start->value(), 1);
}

void TestDesignPanels::offsetsStayWithinThePages()
{
    PaginationOn space;
    Sheet* page = space.firstOf(Sheet::DoublePage);
    QVERIFY(page);
    space.choose({page});
    // The box's own range is the panel's; writes beyond it are held to the pages there are.
    SpinBox* start = space.panel->startPageBox();
    // Widened so that the box lets the value through. Page 1000 would mean an offset of 999, and
    // the limit under test has to come from the write itself.
    start->setMaximum(1000);
    start->setValue(1000);
    const int pages = Project::pageCount(space.project->sheets());
    QVERIFY(space.pagination()->startOffset() <= pages - 1);
    SpinBox* end = space.panel->endPageBox();
    end->setMaximum(pages + 50);
    end->setValue(pages + 50);
    // Ending 50 pages after the last one would make the offset -50; it is held at 0.
    QCOMPARE(space.pagination()->endOffset(), 0);
}

// A row appears only if all chosen sheets have that page and agree on its setting. A first page
// has just a right side and a last page just a left one, so together with a double page the first
// page leaves only the right row.
void TestDesignPanels::paginationRowsFollowTheSheets_data()
{
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<bool>("differentLeft");
    QTest::addColumn<bool>("leftShown");
    QTest::addColumn<bool>("rightShown");
    QTest::newRow("double page") << QList<int>{Sheet::DoublePage} << false << true << true;
    QTest::newRow("cover") << QList<int>{Sheet::CoverSheet} << false << false << false;
    QTest::newRow("first page") << QList<int>{Sheet::FirstPage} << false << false << true;
    QTest::newRow("last page") << QList<int>{Sheet::LastPage} << false << true << false;
    QTest::newRow("double pages differing left") << QList<int>{Sheet::DoublePage, Sheet::DoublePage} << true << false
                                                 << true;
    QTest::newRow("double page then first page") << QList<int>{Sheet::DoublePage, Sheet::FirstPage} << false << false
                                                 << true;
}

void TestDesignPanels::paginationRowsFollowTheSheets()
{
    QFETCH(QList<int>, types);
    QFETCH(bool, differentLeft);
    QFETCH(bool, leftShown);
    QFETCH(bool, rightShown);
    PaginationOn space;
    QList<Sheet*> chosen;
    QHash<int, int> used;
    for (int type : types) {
        // Counts the sheets taken per type, so a type named twice yields its first and then its
        // second sheet. Beyond the last sheet value() gives null and the row is skipped.
        Sheet* sheet = space.sheetsOfType(Sheet::Type(type)).value(used[type]++);
        if (!sheet)
            QSKIP("the product has no such sheet");
        chosen << sheet;
    }
    // Inverts the first sheet's setting for the last one, so the two differ whatever the product
    // starts with.
    if (differentLeft)
        space.quietly([&] { chosen.last()->setLeftPaginationVisible(!chosen.first()->leftPaginationVisible()); });
    space.choose(chosen);
    // isVisibleTo() asks whether the row would show along with the panel, so the answer does not
    // depend on the panel itself being on screen.
    QCOMPARE(space.panel->leftRow()->isVisibleTo(space.panel.get()), leftShown);
    QCOMPARE(space.panel->rightRow()->isVisibleTo(space.panel.get()), rightShown);
    QVERIFY(space.panel->contentBlock()->isVisibleTo(space.panel.get()));
}

void TestDesignPanels::activeSwitchHidesEveryBlock()
{
    PaginationOn space;
    QWidget* panel = space.panel.get();
    // A first page is chosen because it has a right row and no left one, which matters when the
    // blocks come back.
    Sheet* first = space.firstOf(Sheet::FirstPage);
    QVERIFY(first);
    space.choose({first});
    QSignalSpy events(GoogleAnalyticsManager::instance(), &GoogleAnalyticsManager::eventRecorded);
    space.panel->activeSwitch()->click();
    QVERIFY(!space.pagination()->active());
    for (QWidget* block : {space.panel->contentBlock(), space.panel->pageRangeBlock(), space.panel->leftRow(),
                           space.panel->rightRow()})
        QVERIFY(!block->isVisibleTo(panel));
    QCOMPARE(space.stepsSince(0), QStringList{QStringLiteral("Pagination active changed")});
    QCOMPARE(events.count(), 1);
    QCOMPARE(events.at(0).at(0).value<GoogleAnalyticsManager::EventCategory>(), GoogleAnalyticsManager::SideBar);
    QCOMPARE(events.at(0).at(1).toString(), QStringLiteral("PaginationActiveChanged"));
    QCOMPARE(events.at(0).at(2).toString(), QStringLiteral("Inactive"));

    // On again: the rows the first page allows.
    space.panel->activeSwitch()->click();
    QVERIFY(space.pagination()->active());
    QCOMPARE(events.at(1).at(2).toString(), QStringLiteral("Active"));
    QVERIFY(space.panel->contentBlock()->isVisibleTo(panel));
    QVERIFY(space.panel->rightRow()->isVisibleTo(panel));
    // Switching on again works the rows out anew from the selection. Simply showing all the blocks
    // would bring up a left row the first page does not have.
    QVERIFY(!space.panel->leftRow()->isVisibleTo(panel));
}

// As with the background colours, a transparent picker means that the sheets disagree: red and
// blue on the right, but the same dark green on the left.
void TestDesignPanels::differingRightColoursShowTransparent()
{
    PaginationOn space;
    const QList<Sheet*> pages = space.sheetsOfType(Sheet::DoublePage);
    QVERIFY(pages.size() >= 2);
    space.quietly([&] {
        pages.at(0)->setRightPaginationColor(Qt::red);
        pages.at(1)->setRightPaginationColor(Qt::blue);
        pages.at(0)->setLeftPaginationColor(Qt::darkGreen);
        pages.at(1)->setLeftPaginationColor(Qt::darkGreen);
    });
    space.choose({pages.at(0), pages.at(1)});
    QCOMPARE(space.panel->rightColorPicker()->color(), QColor(Qt::transparent));
    QCOMPARE(space.panel->leftColorPicker()->color(), QColor(Qt::darkGreen));

    // Several sheets: the colour goes to them without a question, as one step.
    QuestionAnswerer answerer(QStringLiteral("Whole project"));
    space.panel->rightColorPicker()->setColor(Qt::yellow);
    Q_EMIT space.panel->rightColorPicker()->colorChanged(QColor(Qt::yellow));
    // Gives the answerer's timer a chance to run in case a box was opened without blocking.
    QApplication::processEvents();
    QCOMPARE(answerer.asked, 0);
    QCOMPARE(pages.at(0)->rightPaginationColor(), QColor(Qt::yellow));
    QCOMPARE(pages.at(1)->rightPaginationColor(), QColor(Qt::yellow));
    QCOMPARE(space.stepsSince(0), QStringList{QStringLiteral("Right pagination color changed")});
    QCOMPARE(space.panel->rightColorPicker()->color(), QColor(Qt::yellow));
}

void TestDesignPanels::colourQuestionChoosesTheSheets_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("changed");
    // The number of sheets expected to change. As the sheet count is not known here, -1 stands for
    // all of them.
    QTest::newRow("this page") << "This page" << 1;
    QTest::newRow("whole project") << "Whole project" << -1;
    QTest::newRow("cancel") << "Cancel" << 0;
}

void TestDesignPanels::colourQuestionChoosesTheSheets()
{
    QFETCH(QString, answer);
    QFETCH(int, changed);
    PaginationOn space;
    space.widget->graphicsScene()->setDisplayMode(DisplayModeOverview, true);
    Sheet* page = space.firstOf(Sheet::DoublePage);
    space.quietly([&] {
        // All sheets start with one known colour, so the count of magenta ones below is exactly
        // what the answer changed.
        for (Sheet* sheet : space.project->sheets())
            sheet->setLeftPaginationColor(Qt::black);
    });
    space.choose({page});
    QuestionAnswerer answerer(answer);
    space.panel->leftColorPicker()->setColor(Qt::magenta);
    Q_EMIT space.panel->leftColorPicker()->colorChanged(QColor(Qt::magenta));
    // Emitting the signal returned only after the question was answered, so the outcome can be
    // checked right away.
    QCOMPARE(answerer.asked, 1);
    int coloured = 0;
    for (Sheet* sheet : space.project->sheets())
        coloured += sheet->leftPaginationColor() == QColor(Qt::magenta) ? 1 : 0;
    QCOMPARE(coloured, changed < 0 ? space.project->sheets().size() : changed);
    if (changed == 0) {
        QCOMPARE(space.undo()->count(), 0);
        // The picker had already been set to magenta. After cancelling it must return to the
        // colour the sheet really has.
        QCOMPARE(space.panel->leftColorPicker()->color(), QColor(Qt::black));
    } else {
        QCOMPARE(space.stepsSince(0), QStringList{QStringLiteral("Left pagination color changed")});
        QVERIFY(page->leftPaginationColor() == QColor(Qt::magenta));
    }
}

// A family without a bold face cannot stay bold. Choosing one has to switch bold off and lock its
// button, and going back to a family with bold unlocks the button without switching bold on again.
void TestDesignPanels::familyWithoutBoldTurnsBoldOff()
{
    FontManager::fontFamilies();
    // Needs one family with a bold face and one without. If either condition fails, the test would
    // prove nothing and is skipped.
    if (!FontManager::hasStyle(QStringLiteral("Lato"), FontManager::Bold)
        || FontManager::hasStyle(QStringLiteral("Cinzel"), FontManager::Bold))
        QSKIP("the embedded families are not registered");
    PaginationOn space;
    space.quietly([&] {
        space.pagination()->setFontFamily(QStringLiteral("Lato"));
        space.pagination()->setBold(true);
    });
    space.choose({space.firstOf(Sheet::DoublePage)});
    AlignmentToolButton* bold = space.panel->boldButton();
    QVERIFY(bold->isEnabled() && bold->isChecked());

    FontFamilyComboBox* family = space.panel->fontFamilyCombo();
    family->setFontFamily(QStringLiteral("Cinzel"));
    QCOMPARE(family->fontFamily(), QStringLiteral("Cinzel"));
    Q_EMIT family->fontFamilyChanged(QStringLiteral("Cinzel"));
    QVERIFY(!bold->isEnabled());
    QVERIFY(!bold->isChecked());
    // The one choice leaves two steps of the same text, matching its two effects: the new family
    // and the loss of bold.
    QCOMPARE(space.stepsSince(0), (QStringList{QStringLiteral("Pagination text format changed"),
                                               QStringLiteral("Pagination text format changed")}));
    const QTextCharFormat format = space.pagination()->format();
    QVERIFY(format.fontWeight() != QFont::Bold);
    QCOMPARE(textFontFamily(format.property(QTextFormat::FontFamilies)), QStringLiteral("Cinzel"));

    // Not bold, a family with a bold face: bold offered.
    family->setFontFamily(QStringLiteral("Lato"));
    Q_EMIT family->fontFamilyChanged(QStringLiteral("Lato"));
    QVERIFY(bold->isEnabled());
    QVERIFY(!bold->isChecked());
    // Chosen again to check that a full refresh comes to the same answer as the change of family
    // did.
    space.choose({space.firstOf(Sheet::DoublePage)});
    QVERIFY(bold->isEnabled());
}

// The button ids are the pagination types. The button of the current type stays down, and clicking
// it again writes nothing.
void TestDesignPanels::formatButtonsShowTheChoice()
{
    PaginationOn space;
    space.choose({space.firstOf(Sheet::DoublePage)});
    QButtonGroup* formats = space.panel->formatGroup();
    QCOMPARE(space.pagination()->paginationType(), 0);
    QVERIFY(formats->button(0)->isDown());
    formats->button(0)->click();
    QCOMPARE(space.undo()->count(), 0);
    QVERIFY(formats->button(0)->isDown());
    formats->button(2)->click();
    QCOMPARE(space.pagination()->paginationType(), 2);
    QCOMPARE(space.stepsSince(0), QStringList{QStringLiteral("Pagination format changed")});
    QVERIFY(formats->button(2)->isDown());
    // The choice is exclusive, so the old button has to come up when the new one goes down.
    QVERIFY(!formats->button(0)->isDown());
    QCOMPARE(formats->button(1)->text(), QStringLiteral("-1-"));
}

void TestDesignPanels::nothingWrittenWithoutValue()
{
    {
        // Lives in a block of its own because its destructor clears the active project. Running
        // later, it would clear the one the canvas below has just set.
        PaginationOn space;
        space.choose({space.firstOf(Sheet::DoublePage)});
        FontSizeComboBox* size = space.panel->fontSizeCombo();
        size->setFontSize(-1);
        // A size of -1 is no usable value, and the format must keep its 12 points.
        Q_EMIT size->fontSizeChanged(-1);
        QCOMPARE(space.undo()->count(), 0);
        QCOMPARE(space.pagination()->format().fontPointSize(), 12.0);
    }
    // A product without page numbers: the controls keep what they show, nothing is written.
    PanelOn<PaginationPropertyWidget> canvas(QStringLiteral("canvas_40x30"));
    if (canvas.project->pagination())
        QSKIP("the canvas has page numbers");
    canvas.choose({canvas.project->sheets().value(0)});
    const bool shown = canvas.panel->activeSwitch()->isChecked();
    canvas.panel->activeSwitch()->click();
    canvas.panel->endPageBox()->setValue(1);
    QCOMPARE(canvas.undo()->count(), 0);
    // The switch still flips with the click, as there is no model to set it back, but nothing
    // reaches the undo stack.
    QCOMPARE(canvas.panel->activeSwitch()->isChecked(), !shown);
}

// Written out in place of QTEST_MAIN so that the application's names and version are set before
// the first test. Qt derives the places for settings and data from these names, and the project
// classes may read them as soon as they are used.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    TestDesignPanels test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_designpanels.moc"
