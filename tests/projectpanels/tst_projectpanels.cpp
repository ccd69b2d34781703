// The panels shown with nothing selected and the tool bar's magnet popover: the project's
// information rows and price, which functions the panel offers for the selection and product,
// the orientation switch, and the magnetic grid with its saved definitions.

#include "ProjectPanelsSupport.h"

#include "app/Price.h"
#include "app/Utilities.h"
#include "app/UserDefault.h"
#include "model/catalogue/AttributeName.h"
#include "model/page/BackgroundImageItem.h"
#include "model/page/BookEndLeafSheet.h"
#include "model/page/EmbossingTextItem.h"
#include "model/persistence/Storable.h"
#include "model/page/Layer.h"
#include "online/GoogleAnalyticsManager.h"
#include "order/CartManager.h"
#include "order/CartOrder.h"
#include "widgets/panels/MagnetPopoverWidget.h"
#include "widgets/panels/ProjectFunctionsPropertyWidget.h"
#include "widgets/panels/ProjectInformationWidget.h"
#include "widgets/panels/SavedMagneticDefinitionChanger.h"
#include "widgets/panels/SensitiveSideBar.h"
#include "widgets/toolkit/CheckBox.h"
#include "widgets/toolkit/ColorPicker.h"
#include "widgets/toolkit/ColorPickerMenu.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/panels/SideBarContainerWidget.h"
#include "widgets/toolkit/ComboBox.h"
#include "widgets/toolkit/FlatImageButton.h"
#include "widgets/toolkit/RadioButton.h"
#include "widgets/toolkit/SpinBox.h"
#include "widgets/toolkit/SvgImageButton.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFormLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

using Rows = ProjectInformationWidget::Rows;

// The caption and value texts of the information form as shown.
Rows shownRows(const ProjectInformationWidget& panel)
{
    // Reads the texts back from the widgets, not from the panel's data. Unless there is exactly
    // one form the result is empty, which is how a panel without a product shows up in
    // informationWithoutProduct.
    Rows rows;
    const QList<QFormLayout*> forms = panel.findChildren<QFormLayout*>();
    if (forms.size() != 1)
        return rows;
    QFormLayout* form = forms.constFirst();
    for (int row = 0; row < form->rowCount(); ++row) {
        // Each row must have both a label and a field item, as both are used without a check.
        auto* caption = qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::LabelRole)->widget());
        QWidget* field = form->itemAt(row, QFormLayout::FieldRole)->widget();
        auto* value = qobject_cast<QLabel*>(field);
        // A field that is no label itself carries its value in a child label of this object name.
        // If that is not there either, the value is empty.
        if (!value)
            value = field->findChild<QLabel*>(QStringLiteral("styledAttribuesLabel"));
        rows.append({caption ? caption->text() : QString(), value ? value->text() : QString()});
    }
    return rows;
}

// Keeps the order of the rows, so tests can compare positions with indexOf.
QStringList captions(const Rows& rows)
{
    QStringList texts;
    for (const auto& row : rows)
        texts << row.first;
    return texts;
}

QString valueOf(const Rows& rows, const QString& caption)
{
    for (const auto& row : rows) {
        if (row.first == caption)
            return row.second;
    }
    // Differs from an empty value, so a failed comparison tells a row that is not there from one
    // without text.
    return QStringLiteral("<none>");
}

// The base class is complete before the panel is made, so info() can already point to the
// workspace widget when the body runs. init comes first, then rowToMask fills the form for an
// empty selection.
struct InformationOn : PanelProject {
    std::unique_ptr<ProjectInformationWidget> panel = std::make_unique<ProjectInformationWidget>();

    // Takes a product id or a Product pointer and hands it to the PanelProject constructor that
    // fits.
    template <typename P>
    explicit InformationOn(P product)
        : PanelProject(product)
    {
        panel->init(info());
        panel->rowToMask(info());
    }
    // The panel goes before the base class takes down the project and the widget it was given.
    ~InformationOn() { panel.reset(); }
    Rows rows() const { return shownRows(*panel); }
};

// Calls only init; each test calls rowToMask itself with the selection it wants to try.
struct FunctionsOn : PanelProject {
    std::unique_ptr<ProjectFunctionsPropertyWidget> panel = std::make_unique<ProjectFunctionsPropertyWidget>();

    explicit FunctionsOn(const QString& productId)
        : PanelProject(productId)
    {
        panel->init(info());
    }
    ~FunctionsOn() { panel.reset(); }

    // The texts of the shown rows below the information, in order.
    QStringList shownButtons() const
    {
        QStringList texts;
        const QList<QWidget*> controls{panel->productOptionsButton(), panel->previewPdfButton(),
                                       panel->exportImagesButton(), panel->formatChangeButton(),
                                       panel->orientationChangeButton(), panel->layoutCaption(),
                                       panel->doublePagesButton(), panel->leftPagesButton(),
                                       panel->rightPagesButton()};
        for (QWidget* control : controls) {
            // isVisibleTo tells whether the row would show if the panel did. The panel is never
            // shown here, so isVisible would be false for each row.
            if (panel->rowOf(control)->isVisibleTo(panel.get()))
                texts << (qobject_cast<QLabel*>(control) ? qobject_cast<QLabel*>(control)->text()
                                                         : qobject_cast<QAbstractButton*>(control)->text());
        }
        return texts;
    }
    // The shown texts cut down to the caption and the three layout buttons, so the expected lists
    // do not depend on which other functions the product offers.
    QStringList layoutRows() const
    {
        QStringList texts = shownButtons();
        const QStringList layoutTexts{QStringLiteral("Apply Layout:"), QStringLiteral("on all Double pages"),
                                      QStringLiteral("on all Left pages"), QStringLiteral("on all Right pages")};
        QStringList found;
        for (const QString& text : texts) {
            if (layoutTexts.contains(text))
                found << text;
        }
        return found;
    }
};

// Answers the next modal dialog: an input dialog with the text, a message box with the button.
void answerNextInput(const QString& text)
{
    // Call it before the click that opens the dialog, because that click returns only when the
    // dialog is closed. The zero timer then fires in the dialog's own loop. While no input dialog
    // is the active modal widget, it schedules itself again.
    QTimer::singleShot(0, [text] {
        auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            answerNextInput(text);
            return;
        }
        dialog->setTextValue(text);
        dialog->accept();
    });
}

// Waits in the same way as answerNextInput. Both can be pending together: this one passes over an
// input dialog, since the cast to a message box fails, and answers the question that follows. The
// title must outlive the wait, as it is written only when the box is up.
void answerNextMessage(QMessageBox::StandardButton button, QString* title = nullptr)
{
    QTimer::singleShot(0, [button, title] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            answerNextMessage(button, title);
            return;
        }
        // Taken before the click, which closes the box. The box must have the wanted button.
        if (title)
            *title = box->windowTitle();
        box->button(button)->click();
    });
}

// All four margins are 5.0 and the remaining fields keep their defaults, so two of these grids
// differ only in rows, columns and gap.
MagneticGridDefinition gridOf(int rows, int columns, double gap = 2.0)
{
    MagneticGridDefinition grid;
    grid.rows = rows;
    grid.columns = columns;
    grid.gap = gap;
    grid.top = grid.bottom = grid.left = grid.right = 5.0;
    return grid;
}

// Entry 0 is the built-in "No Style" and stays. Removing entry 1 moves the next one into its
// place: with four entries the loop runs three times.
void clearSavedGrids()
{
    UserDefault* settings = UserDefault::instance();
    while (settings->_savedMagneticGridDefinitions().size() > 1)
        settings->_removeSavedMagneticGridDefinition(1);
}

// A copy of the double page, read back from its XML without the full-page background.
std::unique_ptr<Sheet> withoutFullBackground(Sheet* sheet)
{
    QDomDocument document;
    // The element is named after the sheet's class, because Storable::construct below picks the
    // class to make from the tag name.
    QDomElement element = document.createElement(QString::fromLatin1(sheet->metaObject()->className()));
    document.appendChild(element);
    sheet->saveToNode(element, Storable::SaveModeCopy);
    const QDomNodeList backgrounds = element.elementsByTagName(QStringLiteral("BackgroundImageItem"));
    // Collected first and removed afterwards: a QDomNodeList is live, so removing inside the loop
    // would shift the entries still to come.
    QList<QDomElement> full;
    for (int i = 0; i < backgrounds.size(); ++i) {
        const QDomElement background = backgrounds.at(i).toElement();
        if (background.attribute(QStringLiteral("backgroundPosition")) == QLatin1String("0"))
            full << background;
    }
    // None or several full-page backgrounds give null, which the caller turns into a test failure.
    if (full.size() != 1)
        return nullptr;
    full.constFirst().parentNode().removeChild(full.constFirst());
    std::unique_ptr<Storable> made(Storable::construct(element.tagName()));
    // The Storable pointer stays the owner until the cast has succeeded, so an object of another
    // class is freed on the early return. Only then is ownership released, to be handed on as a
    // Sheet.
    auto* copy = dynamic_cast<Sheet*>(made.get());
    if (!copy)
        return nullptr;
    made.release();
    // Read with the same mode the element was written with.
    copy->initFromNode(element, Storable::SaveModeCopy);
    return std::unique_ptr<Sheet>(copy);
}

} // namespace

class TestProjectPanels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs the slots in the order they are declared here, so moving one changes what
    // settings it finds.
    void initTestCase();
    // First: it needs settings in which no magnet mode was stored yet.
    void magnetNothingStored();
    void magnetKeyRWalksModes();
    // QtTest calls the function with the _data ending first and then runs the test once for each
    // row it added.
    void magnetEditsTheGridInView_data();
    void magnetEditsTheGridInView();
    void magnetShowsZeroRowsAsOne();
    void magnetWithoutCurrentSheet();
    void savedGridsFollowTheGrid();
    void savedGridsAddOverwriteRemove();
    void savedGridsRefuseNames_data();
    void savedGridsRefuseNames();

    void informationMainRows();
    void informationSetOfCards();
    void informationCheckBoxAttributes();
    void informationFollowsSheets();
    void informationEmbossingBoxes();
    void informationWithoutProduct();

    void functionsLayoutRows_data();
    void functionsLayoutRows();
    void functionsByProduct();
    void functionsOrientationSwitch_data();
    void functionsOrientationSwitch();
    void functionsRegistered();

    void cleanup();
};

void TestProjectPanels::initTestCase()
{
    ProductManager::instance()->loadProducts();
    // If this fails, no test runs; nearly all of them build on this product.
    QVERIFY(ProductManager::instance()->productForId(QStringLiteral("book_a4")));
}

// Saved grids live in the user defaults and would otherwise still be in the list of the next test,
// where several checks count entries or expect fixed indexes. The magnet mode is not put back, so
// a test that depends on it sets it.
void TestProjectPanels::cleanup()
{
    clearSavedGrids();
}

void TestProjectPanels::magnetNothingStored()
{
    PanelProject space(QStringLiteral("book_a4"));
    MagnetPopoverWidget popover(space.project.get(), nullptr);
    QCOMPARE(popover.width(), 220);
    // Without a stored mode the popover starts in snap mode.
    QVERIFY(popover.snapButton()->isChecked());
    QVERIFY(!popover.gridButton()->isChecked());
    // The controls that only matter for the grid. The same list is checked disabled in snap mode
    // and enabled once the grid is chosen.
    const QList<QWidget*> gridControls{popover.rowsBox(),    popover.columnsBox(),   popover.gapBox(),
                                       popover.topBox(),     popover.bottomBox(),    popover.leftBox(),
                                       popover.rightBox(),   popover.alwaysOnBox(), popover.magnetismBox(),
                                       popover.resetButton()};
    for (QWidget* control : gridControls)
        QVERIFY2(!control->isEnabled(), qPrintable(control->metaObject()->className()));
    // The colour and the saved grids can be used in snap mode too.
    QVERIFY(popover.colorPicker()->isEnabled());
    QVERIFY(popover.savedChanger()->isEnabled());
    QVERIFY(!popover.alwaysOnBox()->isChecked());
    QVERIFY(popover.magnetismBox()->isChecked());

    popover.gridButton()->click();
    // The click is stored at once, with no need to close the popover. 2 is the grid mode.
    QCOMPARE(int(UserDefault::magnetMode()), 2);
    for (QWidget* control : gridControls)
        QVERIFY(control->isEnabled());
    popover.alwaysOnBox()->click();
    popover.magnetismBox()->click();
    QVERIFY(UserDefault::magnetGridAlwaysOn());
    QVERIFY(!UserDefault::useMagnetism());
    // A second click brings each setting back to its value at the start, which tests the other
    // direction and leaves the defaults for the tests that follow.
    popover.alwaysOnBox()->click();
    popover.magnetismBox()->click();
    QVERIFY(!UserDefault::magnetGridAlwaysOn());
    QVERIFY(UserDefault::useMagnetism());
}

void TestProjectPanels::magnetKeyRWalksModes()
{
    PanelProject space(QStringLiteral("book_a4"));
    // Set before the popover is made, which picks its checked button from the stored mode.
    UserDefault::setMagnetMode(DataTypes::MagnetGrid);
    MagnetPopoverWidget popover(space.project.get(), nullptr);
    QVERIFY(popover.gridButton()->isChecked());
    QSignalSpy events(GoogleAnalyticsManager::instance(), &GoogleAnalyticsManager::eventRecorded);
    // Mode and recorded event after each press. Starting from 2, the key leads to 1, then 0, then
    // back to 2.
    const QList<QPair<int, QString>> expected{{1, QStringLiteral("ActivateMagneticGrid")},
                                              {0, QStringLiteral("DeactivateGrid")},
                                              {2, QStringLiteral("ActivateGrid")}};
    for (const auto& step : expected) {
        // The spy keeps all events, so the count from before the key shows that each press records
        // exactly one.
        const int before = int(events.size());
        QTest::keyClick(&popover, Qt::Key_R);
        QCOMPARE(int(UserDefault::magnetMode()), step.first);
        QCOMPARE(int(events.size()), before + 1);
        QCOMPARE(events.last().at(1).toString(), step.second);
        QCOMPARE(events.last().at(3).toInt(), -1);
    }
    QVERIFY(popover.gridButton()->isChecked());
    // Other keys leave the mode alone.
    QTest::keyClick(&popover, Qt::Key_T);
    QCOMPARE(int(UserDefault::magnetMode()), 2);
}

void TestProjectPanels::magnetEditsTheGridInView_data()
{
    QTest::addColumn<int>("shownType");
    QTest::addColumn<bool>("cover");
    // The cover column says which of the project's two grids an edit must reach: coverGrid when
    // true, sheetGrid when false.
    QTest::newRow("double page") << int(Sheet::DoublePage) << false;
    QTest::newRow("cover") << int(Sheet::CoverSheet) << true;
    // Shown from the covers' grid, so written there too.
    QTest::newRow("single cover") << int(Sheet::SingleCoverSheet) << true;
}

void TestProjectPanels::magnetEditsTheGridInView()
{
    QFETCH(int, shownType);
    QFETCH(bool, cover);
    PanelProject space(QStringLiteral("book_a4"));
    UserDefault::setMagnetMode(DataTypes::MagnetGrid);
    Sheet* shown = nullptr;
    if (shownType == Sheet::SingleCoverSheet) {
        // For the single cover the test takes the project's cover sheet and changes its type.
        shown = space.firstOfType(Sheet::CoverSheet);
        QVERIFY(shown);
        space.quietly([&] { shown->setType(Sheet::SingleCoverSheet); });
    } else {
        shown = space.firstOfType(Sheet::Type(shownType));
    }
    QVERIFY(shown);
    space.quietly([&] { space.project->setCurrentSheet(shown); });
    // Both grids are kept from before the edits, so that the one not in view can be checked for
    // staying as it was.
    const MagneticGridDefinition pageBefore = space.project->sheetGrid();
    const MagneticGridDefinition coverBefore = space.project->coverGrid();
    const int undoCount = space.undo()->count();

    MagnetPopoverWidget popover(space.project.get(), nullptr);
    const MagneticGridDefinition inView = space.project->magneticGridForSheet(shown);
    // The box starts at 1, so a grid with 0 rows shows as 1.
    QCOMPARE(popover.rowsBox()->value(), qMax(1, inView.rows));
    popover.rowsBox()->setValue(4);
    popover.gapBox()->setValue(3);
    popover.colorPicker()->colorChanged(QColor(Qt::red));

    // Starts from the grid in view, not from an empty one: the first edit has to store a complete
    // definition, with the fields nobody touched taken over.
    MagneticGridDefinition expected = inView;
    expected.rows = 4;
    expected.gap = 3;
    expected.color = QColor(Qt::red);
    QCOMPARE(space.project->magneticGridForSheet(shown), expected);
    QCOMPARE(cover ? space.project->coverGrid() : space.project->sheetGrid(), expected);
    // The other kind of sheet keeps its grid, and nothing is an undo step.
    if (cover)
        QCOMPARE(space.project->sheetGrid(), pageBefore);
    else
        QCOMPARE(space.project->coverGrid(), coverBefore);
    QCOMPARE(space.undo()->count(), undoCount);

    // The other kind in view: its own grid shows.
    Sheet* other = cover ? space.firstOfType(Sheet::DoublePage) : space.firstOfType(Sheet::CoverSheet);
    QVERIFY(other);
    space.quietly([&] { space.project->setCurrentSheet(other); });
    // The controls are refreshed by hand after the change of sheet.
    popover.gridUpdateControlsFromProject();
    QCOMPARE(popover.rowsBox()->value(), qMax(1, space.project->magneticGridForSheet(other).rows));
    QCOMPARE(popover.definition(), space.project->magneticGridForSheet(other));

    // Reset brings back the product's grid for the kind in view.
    popover.rowsBox()->setValue(7);
    popover.resetButton()->click();
    QVERIFY(cover ? space.project->sheetGrid().isEmpty() : space.project->coverGrid().isEmpty());
    QCOMPARE(popover.definition(), space.project->magneticGridForSheet(other));
}

// The boxes clamp what they show, but the stored grid must not change with them. 0 rows show as 1
// and a top margin of 900 as the box's maximum, while the project and definition() still give 0
// and 900.
void TestProjectPanels::magnetShowsZeroRowsAsOne()
{
    PanelProject space(QStringLiteral("book_a4"));
    Sheet* page = space.firstOfType(Sheet::DoublePage);
    space.quietly([&] { space.project->setCurrentSheet(page); });
    MagneticGridDefinition stored = gridOf(0, 3);
    stored.top = 900.0;
    space.project->updateUserMagneticGridDefinition(stored, false);
    MagnetPopoverWidget popover(space.project.get(), nullptr);
    QCOMPARE(popover.rowsBox()->value(), 1);
    QCOMPARE(popover.topBox()->value(), popover.topBox()->maximum());
    QCOMPARE(space.project->sheetGrid(), stored);
    QCOMPARE(popover.definition(), stored);
}

// With no sheet to measure, the margins get a fixed maximum of 100. An edit and a reset must still
// work and leave both of the project's grids empty.
void TestProjectPanels::magnetWithoutCurrentSheet()
{
    PanelProject space(QStringLiteral("book_a4"));
    UserDefault::setMagnetMode(DataTypes::MagnetGrid);
    space.quietly([&] { space.project->setCurrentSheet(nullptr); });
    MagnetPopoverWidget popover(space.project.get(), nullptr);
    QCOMPARE(popover.topBox()->maximum(), 100);
    QCOMPARE(popover.leftBox()->maximum(), 100);
    popover.rowsBox()->setValue(6);
    popover.resetButton()->click();
    QVERIFY(space.project->sheetGrid().isEmpty());
    QVERIFY(space.project->coverGrid().isEmpty());
}

void TestProjectPanels::savedGridsFollowTheGrid()
{
    PanelProject space(QStringLiteral("book_a4"));
    UserDefault::setMagnetMode(DataTypes::MagnetGrid);
    Sheet* page = space.firstOfType(Sheet::DoublePage);
    space.quietly([&] { space.project->setCurrentSheet(page); });
    const MagneticGridDefinition saved = gridOf(4, 3);
    const int index = UserDefault::instance()->_addSavedMagneticGridDefinition(QStringLiteral("Four rows"), saved);
    // Index 0 belongs to the built-in entry, so a saved grid gets 1 or more.
    QVERIFY(index >= 1);
    // The project gets the same values but no link to the entry. The popover has to find "Four
    // rows" by comparing definitions.
    space.project->updateUserMagneticGridDefinition(saved, false);

    MagnetPopoverWidget popover(space.project.get(), nullptr);
    SavedMagneticDefinitionChanger* changer = popover.savedChanger();
    QCOMPARE(changer->comboBox()->currentIndex(), index);
    QCOMPARE(changer->comboBox()->currentText(), QStringLiteral("Four rows"));
    QVERIFY(changer->removeButton()->isEnabled());
    // A grid that is already saved can be removed but not added again.
    QVERIFY(!changer->addButton()->isEnabled());
    QVERIFY(changer->comboBox()->isEnabled());

    // Five columns instead of three match no saved entry, so the choice falls back to "No Style"
    // and the two buttons swap their state.
    popover.columnsBox()->setValue(5);
    QCOMPARE(changer->comboBox()->currentIndex(), 0);
    QCOMPARE(changer->comboBox()->currentText(), QStringLiteral("No Style"));
    QVERIFY(changer->addButton()->isEnabled());
    QVERIFY(!changer->removeButton()->isEnabled());

    // Picking the saved entry gives the project its grid; "No Style" the product's again.
    changer->comboBox()->setCurrentIndex(index);
    // The project and the boxes both follow the pick: the columns go from 5 back to 3.
    QCOMPARE(space.project->sheetGrid(), saved);
    QCOMPARE(popover.columnsBox()->value(), 3);
    changer->comboBox()->setCurrentIndex(0);
    // "No Style" empties the project's own grid, it does not store a copy of the product's.
    QVERIFY(space.project->sheetGrid().isEmpty());
    QCOMPARE(popover.definition(), space.project->magneticGridForSheet(page));
}

void TestProjectPanels::savedGridsAddOverwriteRemove()
{
    PanelProject space(QStringLiteral("book_a4"));
    UserDefault::setMagnetMode(DataTypes::MagnetGrid);
    Sheet* page = space.firstOfType(Sheet::DoublePage);
    space.quietly([&] { space.project->setCurrentSheet(page); });
    UserDefault* settings = UserDefault::instance();
    // The two entries come after the built-in one, at indexes 1 and 2.
    QVERIFY(settings->_addSavedMagneticGridDefinition(QStringLiteral("First"), gridOf(2, 2)) == 1);
    QVERIFY(settings->_addSavedMagneticGridDefinition(QStringLiteral("Second"), gridOf(3, 3)) == 2);
    // Six rows by four columns equal neither saved grid, so the changer starts at 0 with adding
    // possible.
    space.project->updateUserMagneticGridDefinition(gridOf(6, 4), false);
    MagnetPopoverWidget popover(space.project.get(), nullptr);
    SavedMagneticDefinitionChanger* changer = popover.savedChanger();
    QCOMPARE(changer->index(), 0);

    // A new name: a new entry at the end, selected.
    answerNextInput(QStringLiteral("Six rows"));
    changer->addButton()->click();
    // Four entries: the built-in one, "First", "Second" and the new one at index 3.
    QCOMPARE(settings->_savedMagneticGridDefinitions().size(), 4);
    QCOMPARE(settings->_savedMagneticGridDefinition(3).definition, gridOf(6, 4));
    QCOMPARE(changer->comboBox()->currentText(), QStringLiteral("Six rows"));
    QVERIFY(changer->removeButton()->isEnabled());

    // A taken name, "No": nothing changes.
    popover.rowsBox()->setValue(8);
    QCOMPARE(changer->index(), 0);
    QString title;
    // Both answers are set up before the click, because the name dialog and the question open one
    // after the other inside it.
    answerNextInput(QStringLiteral("First"));
    answerNextMessage(QMessageBox::No, &title);
    changer->addButton()->click();
    QCOMPARE(title, QStringLiteral("Overwrite magnetic grid style?"));
    QCOMPARE(settings->_savedMagneticGridDefinition(1).definition, gridOf(2, 2));
    QCOMPARE(changer->index(), 0);

    // "Yes": the entry keeps its place and takes the grid.
    answerNextInput(QStringLiteral("First"));
    answerNextMessage(QMessageBox::Yes);
    changer->addButton()->click();
    QCOMPARE(settings->_savedMagneticGridDefinitions().size(), 4);
    QCOMPARE(settings->_savedMagneticGridDefinition(1).name, QStringLiteral("First"));
    // The 2 by 2 grid saved at the start is replaced by the one in the popover, 8 by 4 with the
    // same gap and margins.
    QCOMPARE(settings->_savedMagneticGridDefinition(1).definition, gridOf(8, 4));
    QCOMPARE(changer->index(), 1);
    QCOMPARE(changer->comboBox()->currentText(), QStringLiteral("First"));

    // Deleting keeps the project's grid and shows "No Style".
    const MagneticGridDefinition before = space.project->sheetGrid();
    answerNextMessage(QMessageBox::Yes, &title);
    changer->removeButton()->click();
    QCOMPARE(title, QStringLiteral("Do you really want to delete?"));
    // Four entries less one. "Second" moves up from index 2 to 1.
    QCOMPARE(settings->_savedMagneticGridDefinitions().size(), 3);
    QCOMPARE(settings->_savedMagneticGridDefinition(1).name, QStringLiteral("Second"));
    QCOMPARE(space.project->sheetGrid(), before);
    QCOMPARE(changer->index(), 0);
    QCOMPARE(changer->comboBox()->currentText(), QStringLiteral("No Style"));
    QVERIFY(!changer->removeButton()->isEnabled());
}

// Names the changer must not take: no text, the "--" marker, and the built-in entry by its stored
// name as well as by the text the combo box shows for it.
void TestProjectPanels::savedGridsRefuseNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << QString();
    QTest::newRow("mixed marker") << QStringLiteral("--");
    QTest::newRow("built-in name") << QStringLiteral("No Definition");
    QTest::newRow("built-in as shown") << QStringLiteral("No Style");
}

void TestProjectPanels::savedGridsRefuseNames()
{
    QFETCH(QString, name);
    PanelProject space(QStringLiteral("book_a4"));
    Sheet* page = space.firstOfType(Sheet::DoublePage);
    space.quietly([&] { space.project->setCurrentSheet(page); });
    // A 5 by 5 grid that is not saved yet, so the add button can be clicked and only the name
    // stands in the way.
    space.project->updateUserMagneticGridDefinition(gridOf(5, 5), false);
    MagnetPopoverWidget popover(space.project.get(), nullptr);
    const QList<SavedMagneticGridDefinition> before = UserDefault::instance()->_savedMagneticGridDefinitions();
    // Only the name dialog gets an answer, so a refused name has to end without a further modal
    // question, which would hold up the test.
    answerNextInput(name);
    popover.savedChanger()->addButton()->click();
    const QList<SavedMagneticGridDefinition> after = UserDefault::instance()->_savedMagneticGridDefinitions();
    QCOMPARE(after.size(), before.size());
    QCOMPARE(after.constFirst().name, before.constFirst().name);
    // The built-in entry must not have taken the grid either: same name as before and still empty.
    QVERIFY(after.constFirst().definition.isEmpty());
}

void TestProjectPanels::informationMainRows()
{
    // A wall picture shows its orientation once, among the main rows.
    {
        // Each block has its own project, which is gone before the next one becomes the active
        // project.
        InformationOn space(QStringLiteral("canvas_40x30"));
        const Rows rows = space.rows();
        const QStringList texts = captions(rows);
        QCOMPARE(texts.count(QStringLiteral("Orientation:")), 1);
        // Rows above "Price:" are the main rows, rows below it are attributes or counts.
        QVERIFY(texts.indexOf(QStringLiteral("Orientation:")) < texts.indexOf(QStringLiteral("Price:")));
        const Product* product = space.project->product();
        QCOMPARE(valueOf(rows, QStringLiteral("Orientation:")),
                 product->localizedAttributeValue(space.project->attribute(AttributeName::Orientation), -1));
        QCOMPARE(valueOf(rows, QStringLiteral("Format:")), product->description());
    }
    // A book shows its orientation among the attributes, and its page count.
    {
        InformationOn space(QStringLiteral("book_a4"));
        const QStringList texts = captions(space.rows());
        const int price = texts.indexOf(QStringLiteral("Price:"));
        QVERIFY(price >= 0);
        QVERIFY(texts.indexOf(QStringLiteral("Pagecount:")) == price + 1);
        // The caption is built as the panel shows it, with the colon added to the product's own
        // attribute name.
        const QString orientation =
            addDoubleDotIfNeeded(space.project->product()->localizedAttributeName(AttributeName::Orientation));
        QCOMPARE(texts.count(orientation), 1);
        QVERIFY2(texts.indexOf(orientation) > price, qPrintable(texts.join(QLatin1Char('|'))));
    }
    // Equal title and description: no "Product:"; no group: no "Category:".
    {
        // The description is changed to the text of the title. The comparison that follows makes
        // sure of that, as otherwise the check for "Product:" would prove nothing.
        auto product = changedProduct(QStringLiteral("canvas_40x30"),
                                      {{QStringLiteral("<en>Canvas 40x30, printed on demand.</en>"),
                                        QStringLiteral("<en>Canvas 40x30</en>")}});
        QCOMPARE(product->title(), product->description());
        InformationOn space(product.get());
        const QStringList texts = captions(space.rows());
        QVERIFY(!texts.contains(QStringLiteral("Product:")));
        QVERIFY(!texts.contains(QStringLiteral("Category:")));
        QCOMPARE(texts.constFirst(), QStringLiteral("Format:"));
    }
}

void TestProjectPanels::informationSetOfCards()
{
    // No changes: the product as the catalogue has it, with a smallest order quantity of 1. The
    // second one differs only in its minimum of 10.
    auto single = changedProduct(QStringLiteral("card_folded_a6"), {});
    auto set = changedProduct(QStringLiteral("card_folded_a6"),
                              {{QStringLiteral("<orderQuantity id=\"quantity\" min=\"1\""),
                                QStringLiteral("<orderQuantity id=\"quantity\" min=\"10\"")}});
    InformationOn one(single.get());
    const int pages = Project::pageCount(one.project->sheets());
    // The price of one card for the project's page count. It must be above 0, or the set's price
    // could not be told from the single one.
    const double unit = single->priceForPageCountAndQuantity(pages, 1, false).value();
    QVERIFY(unit > 0.0);
    QCOMPARE(one.panel->calculatedPrice(), Price(unit).valueForHumans());
    QVERIFY(captions(one.rows()).contains(QStringLiteral("Price:")));

    InformationOn ten(set.get());
    const Rows rows = ten.rows();
    QVERIFY(!captions(rows).contains(QStringLiteral("Price:")));
    // In a set, the price row's caption names the quantity and its value is for the whole set: a
    // unit price of 1.50 would show as 15.00.
    QCOMPARE(valueOf(rows, QStringLiteral("Set   10:")), Price(10 * unit).valueForHumans());
}

void TestProjectPanels::informationCheckBoxAttributes()
{
    InformationOn space(QStringLiteral("book_a4"));
    const QString caption = addDoubleDotIfNeeded(space.project->product()->localizedAttributeName(AttributeName::eBook));
    // Sets the box to not checked without undo steps. The panel is then renewed by hand, unlike
    // after the second change below.
    space.quietly([&] {
        space.project->setAttribute(AttributeName::eBook,
                                    AttributeValue::createCheckboxNotCheckedDummy(AttributeName::eBook));
    });
    space.panel->renewLayout();
    const QString withoutBook = space.panel->calculatedPrice();
    QCOMPARE(valueOf(space.rows(), caption), QStringLiteral("No"));

    AttributeValue chosen;
    QVERIFY(space.project->product()->attributeValueById(AttributeName::eBook, QStringLiteral("eBook-true"), &chosen));
    // Made after the first price is settled, so it records only what the second change sends.
    QSignalSpy prices(CartManager::sharedCartManager()->cartOrder(), &CartOrder::currentProductPriceChanged);
    // Through the undo stack, as the product options set it: the panel hears the change.
    space.project->setAttribute(AttributeName::eBook, chosen);
    QCOMPARE(valueOf(space.rows(), caption), QStringLiteral("Yes"));
    QVERIFY(!prices.isEmpty());
    // The cart's last price has to differ from the one without the book and agree with the panel's
    // own figure.
    const QString withBook = prices.last().at(0).toString();
    QVERIFY(withBook != withoutBook);
    QCOMPARE(withBook, space.panel->calculatedPrice());
}

void TestProjectPanels::informationFollowsSheets()
{
    InformationOn space(QStringLiteral("book_a4"));
    const QString pagesBefore = valueOf(space.rows(), QStringLiteral("Pagecount:"));
    const QString priceBefore = valueOf(space.rows(), QStringLiteral("Price:"));
    QCOMPARE(pagesBefore, QStringLiteral("%1 pages").arg(Project::pageCount(space.project->sheets())));
    QSignalSpy prices(CartManager::sharedCartManager()->cartOrder(), &CartOrder::currentProductPriceChanged);
    // The project chooses the place for the new sheet; a negative index would mean there is none.
    const int index = space.project->indexForAddingSheet(nullptr, false);
    QVERIFY(index >= 0);
    QVERIFY(!space.project->insertDefaultSheetsAt(index, 1).isEmpty());
    // Read with no renewLayout in between: the panel has to follow the sheets by itself.
    const Rows rows = space.rows();
    QCOMPARE(valueOf(rows, QStringLiteral("Pagecount:")),
             QStringLiteral("%1 pages").arg(Project::pageCount(space.project->sheets())));
    QVERIFY(valueOf(rows, QStringLiteral("Pagecount:")) != pagesBefore);
    QVERIFY(valueOf(rows, QStringLiteral("Price:")) != priceBefore);
    QVERIFY(!prices.isEmpty());
    // The cart receives the same text that the price row shows.
    QCOMPARE(prices.last().at(0).toString(), valueOf(rows, QStringLiteral("Price:")));
}

void TestProjectPanels::informationEmbossingBoxes()
{
    InformationOn space(QStringLiteral("materialcover_a4"));
    Sheet* cover = space.project->sheets().constFirst();
    // The embossing boxes go on this cover, so the test first makes sure that the first sheet is
    // one.
    QCOMPARE(cover->metaObject()->className(), "MaterialCoverSheet");
    AttributeValue boxes;
    QVERIFY(space.project->product()->attributeValueById(AttributeName::EmbossingBox, QStringLiteral("box-text"), &boxes));
    space.quietly([&] {
        space.project->setAttribute(AttributeName::EmbossingBox, boxes);
        // Takes away the boxes that the project came with, so the count starts from none. Each
        // item leaves its layer before it is deleted, or the layer would keep a dangling pointer.
        for (EmbossingTextItem* text : cover->itemsOfType<EmbossingTextItem>()) {
            text->layer()->removeItem(text);
            delete text;
        }
    });
    const QString none = space.panel->calculatedPrice();
    space.quietly([&] {
        for (int i = 0; i < 3; ++i) {
            auto* text = new EmbossingTextItem();
            // The boxes stand at y 40, 80 and 120 and are 30 high, so they do not overlap.
            text->init(QPointF(40.0, 40.0 + 40.0 * i), QSizeF(100.0, 30.0));
            cover->currentLayer()->appendItem(text);
        }
    });
    QCOMPARE(cover->itemsOfType<EmbossingTextItem>().size(), 3);
    const double perBox = boxes.priceAddPerBox().value();
    // A price of 0 per box would let the last comparison pass without counting any boxes.
    QVERIFY(perBox > 0.0);
    const Product* product = space.project->product();
    const int pages = Project::pageCount(space.project->sheets());
    // The expected price is worked out here from the product's data: unit price times smallest
    // order quantity, plus for each attribute its price per product and its price per page. The
    // boxes are left out, so the sum must match the price taken before they were added.
    double sum = product->priceForPageCountAndQuantity(pages, 1, false).value() * product->orderQuantity().min;
    for (const char* kind : product->attributeNames()) {
        const AttributeValue value = space.project->attribute(kind);
        sum += value.priceAddPerProduct().value();
        if (value.priceAddPerPage().value() != 0.0)
            sum += product->calculatePriceAddPerPage(pages, value.priceAddPerPage().value());
    }
    QCOMPARE(none, Price(sum).valueForHumans());
    // Three boxes add three times the price per box, and nothing else may change.
    QCOMPARE(space.panel->calculatedPrice(), Price(sum + 3 * perBox).valueForHumans());
}

void TestProjectPanels::informationWithoutProduct()
{
    InformationOn space(QStringLiteral("book_a4"));
    QSignalSpy prices(CartManager::sharedCartManager()->cartOrder(), &CartOrder::currentProductPriceChanged);
    // Kept so that the project has its product back before the teardown.
    Product* product = space.project->product();
    space.project->setProduct(nullptr);
    space.panel->renewLayout();
    QCOMPARE(space.panel->calculatedPrice(), QString());
    QVERIFY(space.rows().isEmpty());
    // Exactly one price is sent, and it is empty: the cart must hear that there is no price any
    // more.
    QCOMPARE(prices.size(), 1);
    QCOMPARE(prices.last().at(0).toString(), QString());
    space.project->setProduct(product);
}

void TestProjectPanels::functionsLayoutRows_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QStringList>("expected");
    const QString caption = QStringLiteral("Apply Layout:");
    const QString both = QStringLiteral("on all Double pages");
    const QString left = QStringLiteral("on all Left pages");
    const QString right = QStringLiteral("on all Right pages");
    // The first value selects a branch in functionsLayoutRows, the list holds the rows that must
    // show, in order, with the caption first. An empty list means that the caption is hidden as
    // well.
    QTest::newRow("double page with left and right") << "halves" << QStringList{caption, left, right};
    QTest::newRow("double page with all backgrounds") << "full" << QStringList{caption, both, left, right};
    QTest::newRow("two sheets") << "two" << QStringList{};
    QTest::newRow("automatic layout") << "auto" << QStringList{};
    QTest::newRow("nothing selected") << "none" << QStringList{};
    // An end leaf offers only the side it has: right for the first page, left for the last.
    QTest::newRow("first end leaf") << "firstLeaf" << QStringList{caption, right};
    QTest::newRow("last end leaf") << "lastLeaf" << QStringList{caption, left};
}

void TestProjectPanels::functionsLayoutRows()
{
    QFETCH(QString, setup);
    QFETCH(QStringList, expected);
    FunctionsOn space(QStringLiteral("book_a4"));
    // Automatic layout hides the rows, so it is switched off for all setups but the one that tests
    // it.
    space.quietly([&] { space.project->setAutoLayoutActive(setup == QLatin1String("auto")); });
    QList<Sheet*> selected;
    QList<Sheet*> doubles;
    for (Sheet* sheet : space.project->sheets()) {
        // End leaves are left out, as they have rows of their own in the table.
        if (sheet->type() == Sheet::DoublePage && !qobject_cast<BookEndLeafSheet*>(sheet))
            doubles << sheet;
    }
    QVERIFY(doubles.size() >= 2);
    // Owns the copy, which is not part of the project. The selection record holds only a QPointer
    // to it.
    std::unique_ptr<Sheet> halves;
    if (setup == QLatin1String("halves")) {
        halves = withoutFullBackground(doubles.constFirst());
        QVERIFY(halves);
        // Makes sure that the copy lost just the full-page background and kept those of both
        // halves, which the expected rows depend on.
        QVERIFY(!halves->backgroundItem(DataTypes::FullPage));
        QVERIFY(halves->backgroundItem(DataTypes::LeftPage));
        QVERIFY(halves->backgroundItem(DataTypes::RightPage));
        selected << halves.get();
    } else if (setup == QLatin1String("full") || setup == QLatin1String("auto")) {
        // "auto" picks the same sheet as "full", so the automatic layout alone makes the
        // difference. "none" matches no branch and leaves the selection empty.
        QVERIFY(doubles.constFirst()->backgroundItem(DataTypes::FullPage));
        selected << doubles.constFirst();
    } else if (setup == QLatin1String("two")) {
        selected << doubles.at(0) << doubles.at(1);
    } else if (setup == QLatin1String("firstLeaf") || setup == QLatin1String("lastLeaf")) {
        for (Sheet* sheet : space.project->sheets()) {
            if (qobject_cast<BookEndLeafSheet*>(sheet)
                && sheet->type() == (setup == QLatin1String("firstLeaf") ? Sheet::FirstPage : Sheet::LastPage))
                selected << sheet;
        }
        // Exactly one leaf, since a second sheet would hide the rows like the "two" setup does.
        QCOMPARE(selected.size(), 1);
    }
    space.panel->rowToMask(space.info(selected));
    QCOMPARE(space.layoutRows(), expected);
}

void TestProjectPanels::functionsByProduct()
{
    {
        FunctionsOn space(QStringLiteral("book_a4"));
        space.panel->rowToMask(space.info());
        const QStringList shown = space.shownButtons();
        QVERIFY(shown.contains(QStringLiteral("Open Product Options")));
        QVERIFY(shown.contains(QStringLiteral("Create Preview PDF")));
        QVERIFY(shown.contains(QStringLiteral("Export Images")));
        QVERIFY(shown.contains(QStringLiteral("Change Format")));
        QVERIFY(shown.contains(QStringLiteral("Change Format Orientation")));
        // It starts collapsed.
        QVERIFY(space.panel->section()->isCollapsed());
    }
    {
        FunctionsOn space(QStringLiteral("photoprint_10x15"));
        space.panel->rowToMask(space.info());
        QVERIFY(!space.shownButtons().contains(QStringLiteral("Change Format")));
    }
    {
        FunctionsOn space(QStringLiteral("adventcalendar_a3"));
        space.panel->rowToMask(space.info());
        const QStringList shown = space.shownButtons();
        QVERIFY(!shown.contains(QStringLiteral("Change Format")));
        QVERIFY(!shown.contains(QStringLiteral("Open Product Options")));
    }
    {
        // With portrait taken out, one orientation is left and there is nothing to switch to, so
        // the button's row has to stay hidden.
        auto product = changedProduct(
            QStringLiteral("canvas_40x30"),
            {{QStringLiteral("<orientation id=\"portrait\" carttag=\"portrait\" cartkey=\"orientation\"/>"), QString()}});
        QCOMPARE(product->attributeValues(AttributeName::Orientation).size(), 1);
        // FunctionsOn takes only a product id, so the project and the panel are made one by one.
        // The panel is declared last and thus destroyed first.
        PanelProject base(product.get());
        ProjectFunctionsPropertyWidget panel;
        panel.init(base.info());
        panel.rowToMask(base.info());
        QVERIFY(!panel.rowOf(panel.orientationChangeButton())->isVisibleTo(&panel));
    }
}

void TestProjectPanels::functionsOrientationSwitch_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::newRow("portrait") << "portrait" << "landscape";
    QTest::newRow("landscape") << "landscape" << "portrait";
    // An id that is neither portrait nor landscape switches to portrait.
    QTest::newRow("another id") << "square" << "portrait";
}

void TestProjectPanels::functionsOrientationSwitch()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    FunctionsOn space(QStringLiteral("canvas_40x30"));
    AttributeValue start;
    // If the product does not offer this orientation, a value with nothing but the id is made,
    // which is enough to test where the switch leads.
    if (!space.project->product()->attributeValueById(AttributeName::Orientation, from, &start)) {
        start = AttributeValue(AttributeName::Orientation);
        start.insert(AttributeValue::kIdKey, from);
    }
    // Leaves the undo stack empty, so the count of 1 at the end belongs to the switch alone.
    space.quietly([&] { space.project->setAttribute(AttributeName::Orientation, start); });
    space.panel->rowToMask(space.info());
    QVERIFY(space.panel->rowOf(space.panel->orientationChangeButton())->isVisibleTo(space.panel.get()));
    // A queued call to a slot that does not exist, or with an argument that cannot be queued, only
    // prints a warning in Qt. This turns it into a failure and has to be set before the click.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("No such slot|Cannot queue")));
    space.panel->orientationChangeButton()->click();
    // Queued: nothing has started inside the click.
    QCOMPARE(space.project->attribute(AttributeName::Orientation).text(AttributeValue::kIdKey), from);
    QTRY_COMPARE_WITH_TIMEOUT(space.project->attribute(AttributeName::Orientation).text(AttributeValue::kIdKey), to,
                              10000);
    // One undo step for the whole switch.
    QTRY_COMPARE(space.undo()->count(), 1);
}

// The side bar makes its panels by class name. A name without a factory fails here, and so does
// one whose factory makes a panel of another class.
void TestProjectPanels::functionsRegistered()
{
    for (const QString& name : {QStringLiteral("ProjectFunctionsPropertyWidget"), QStringLiteral("ProjectInformationWidget")}) {
        const SensitiveSideBar::PanelFactory factory = SensitiveSideBar::panelFactory(name);
        QVERIFY2(factory, qPrintable(name));
        std::unique_ptr<PropertyWidget> panel(factory());
        QCOMPARE(QString::fromLatin1(panel->metaObject()->className()), name);
    }
}

int main(int argc, char* argv[])
{
    // The application object has to exist before any widget is made. The names and the version are
    // set before qExec, so the tests see them from the start.
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    TestProjectPanels test;
    // qExec gives the number of failed tests, so the exit code is 0 only when none failed.
    return QTest::qExec(&test, argc, argv);
}
#include "tst_projectpanels.moc"
