// The sheet and design panels of the Details column: background colours of sheets or of the
// design style, background images' opacity and removal, and the design style's text and box
// defaults, each user action one undo step.

#include "DesignPanelsSupport.h"

#include "app/UserDefault.h"
#include "model/catalogue/AttributeName.h"
#include "model/page/CoverSheet.h"
#include "model/page/Layer.h"
#include "model/page/SpineTextItem.h"
#include "model/page/TextItem.h"
#include "model/styles/BackgroundColorItemStyle.h"
#include "model/styles/DefaultTextItemStyle.h"
#include "widgets/panels/BackgroundColorWidget.h"
#include "widgets/panels/BackgroundImageWidget.h"
#include "widgets/panels/DefaultItemStyleWidget.h"
#include "widgets/panels/ProjectDesignStyleWidget.h"
#include "widgets/toolkit/ColorPicker.h"
#include "widgets/toolkit/ColorPickerMenu.h"
#include "widgets/toolkit/DoubleSpinBox.h"
#include "widgets/toolkit/FlatImageButton.h"
#include "widgets/toolkit/FontFamilyComboBox.h"
#include "widgets/toolkit/FontSizeComboBox.h"
#include "widgets/toolkit/SliderValueWidget.h"
#include "widgets/toolkit/SvgImageButton.h"
#include "widgets/toolkit/SwitchCheckBox.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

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
    ~PanelOn() { panel.reset(); }

    void choose(const QList<Sheet*>& sheets) { panel->rowToMask(info(sheets)); }
};

// Answers the next message box with the button of that text and keeps the box's text.
void answerNextMessage(const QString& buttonText, QString* text)
{
    QTimer::singleShot(0, [buttonText, text] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            answerNextMessage(buttonText, text);
            return;
        }
        *text = box->text();
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == buttonText) {
                button->click();
                return;
            }
        }
        box->reject();
    });
}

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
            item->textItemStyle()->setUseOwn(OverrideFontFamily, true);
        }
    });
    // The box's view in the workspace, as a shown sheet has it.
    if (!item->graphicsItem(space.widget->graphicsScene()))
        qFatal("no view of the text box");
    return item;
}

QString familyOf(const TextItem* item)
{
    return item->textItemStyle()->format().fontFamilies().toStringList().value(0);
}

} // namespace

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
};

void TestDesignPanels::initTestCase()
{
    ProductManager::instance()->loadProducts();
    QVERIFY(ProductManager::instance()->productForId(QStringLiteral("book_a4")));
}

void TestDesignPanels::init()
{
    UserDefault::setDisplayUnit(DataTypes::UnitMillimeter);
}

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
    QCOMPARE(space.panel->leftPicker()->isVisible(), pages);
    QCOMPARE(space.panel->rightPicker()->isVisible(), pages);
    QCOMPARE(space.panel->connectionLabel()->isVisible(), pages);
    QVERIFY(space.panel->fullPicker()->isVisible());
    QVERIFY(space.panel->useProjectDesignStyleButton()->isVisible());
}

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
    QCOMPARE(space.panel->leftPicker()->color().alpha(), 0);
    QCOMPARE(space.panel->rightPicker()->color(), QColor(Qt::green));
    // The refresh wrote nothing.
    QCOMPARE(space.undo()->count(), 0);
}

void TestDesignPanels::projectColourSkipsOwningSheets()
{
    PanelOn<BackgroundColorWidget> space;
    const QList<Sheet*> spreads = space.sheetsOfType(Sheet::DoublePage);
    QVERIFY(spreads.size() >= 2);
    Sheet* owning = spreads.at(1);
    space.quietly([&] {
        owning->setBackgroundColor(DataTypes::FullPage, Qt::blue, true);
        owning->setUseOwnBackgroundColor(DataTypes::FullPage);
    });
    space.choose({});
    space.panel->changeColor(DataTypes::FullPage, Qt::red);
    QCOMPARE(space.stepsSince(0), QStringList{QStringLiteral("Full background color changed")});
    QCOMPARE(space.design()->backgroundColor(DataTypes::FullPage), QColor(Qt::red));
    QCOMPARE(spreads.at(0)->backgroundColor(DataTypes::FullPage), QColor(Qt::red));
    QCOMPARE(owning->backgroundColor(DataTypes::FullPage), QColor(Qt::blue));
    QVERIFY(!spreads.at(0)->getUseOwnBackgroundColor(DataTypes::FullPage));
    space.undo()->undo();
    QVERIFY(space.design()->backgroundColor(DataTypes::FullPage) != QColor(Qt::red));
    QVERIFY(spreads.at(0)->backgroundColor(DataTypes::FullPage) != QColor(Qt::red));
}

void TestDesignPanels::selectionAfterProjectRefreshWritesOnlyTheSelected()
{
    PanelOn<BackgroundColorWidget> space;
    Sheet* cover = space.sheetsOfType(Sheet::CoverSheet).value(0);
    const QList<Sheet*> spreads = space.sheetsOfType(Sheet::DoublePage);
    QVERIFY(cover && spreads.size() >= 2);
    const QColor designBefore = space.design()->backgroundColor(DataTypes::FullPage);
    const QColor otherBefore = spreads.at(1)->backgroundColor(DataTypes::FullPage);
    space.choose({});
    space.choose({spreads.at(0), cover});
    space.panel->changeColor(DataTypes::FullPage, QColor(Qt::magenta));
    QCOMPARE(cover->backgroundColor(DataTypes::FullPage), QColor(Qt::magenta));
    QCOMPARE(spreads.at(0)->backgroundColor(DataTypes::FullPage), QColor(Qt::magenta));
    QVERIFY(cover->getUseOwnBackgroundColor(DataTypes::FullPage));
    QCOMPARE(spreads.at(1)->backgroundColor(DataTypes::FullPage), otherBefore);
    QCOMPARE(space.design()->backgroundColor(DataTypes::FullPage), designBefore);
    QCOMPARE(space.undo()->count(), 1);
}

void TestDesignPanels::useProjectDesignStyleGivesTheColoursBack()
{
    PanelOn<BackgroundColorWidget> space;
    Sheet* spread = space.sheetsOfType(Sheet::DoublePage).value(0);
    QVERIFY(spread);
    const QColor design = space.design()->backgroundColor(DataTypes::FullPage);
    space.choose({spread});
    space.panel->changeColor(DataTypes::FullPage, QColor(Qt::darkYellow));
    QVERIFY(spread->getUseOwnBackgroundColor(DataTypes::FullPage));
    const int mark = space.undo()->count();
    QTest::mouseClick(space.panel->useProjectDesignStyleButton(), Qt::LeftButton);
    QCOMPARE(space.stepsSince(mark), QStringList{QStringLiteral("Use Project Design Style")});
    QCOMPARE(spread->backgroundColor(DataTypes::FullPage), design);
    QVERIFY(!spread->getUseOwnBackgroundColor(DataTypes::FullPage));
    QCOMPARE(space.panel->fullPicker()->color(), design);
}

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
    QVERIFY(!space.panel->multiWidget()->isVisible());
    QVERIFY(!space.panel->singleWidget()->isVisible());

    // Two whole-sheet images: one effect button for one picture only, the first sheet's opacity.
    space.quietly([&] { spreads.at(0)->setMode(Sheet::SingleBackgroundMode); });
    space.fill(spreads.at(0), DataTypes::FullPage);
    auto* firstStyle = qobject_cast<BackgroundColorItemStyle*>(spreads.at(0)->backgroundItem(DataTypes::FullPage)->itemStyle());
    QVERIFY(firstStyle);
    space.quietly([&] { firstStyle->setBackgroundAlpha(0.3); });
    space.choose({spreads.at(0), spreads.at(1)});
    QVERIFY(space.panel->singleWidget()->isVisible());
    QCOMPARE(space.panel->singleRow().title->text(), QStringLiteral("Full"));
    QVERIFY(!space.panel->singleRow().effectButton->isEnabled());
    QCOMPARE(space.panel->singleRow().slider->value(), 30.0);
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
    space.project->setAutoLayoutActive(false);
    QVERIFY(space.panel->changeButton()->isVisible());
    QVERIFY(space.panel->singleWidget()->isVisible());
}

void TestDesignPanels::opacityDragIsOneStep()
{
    PanelOn<BackgroundImageWidget> space;
    const QList<Sheet*> spreads = space.sheetsOfType(Sheet::DoublePage).mid(0, 3);
    for (Sheet* sheet : spreads) {
        space.quietly([&] { sheet->setMode(Sheet::SingleBackgroundMode); });
    }
    // The third sheet's background is empty: it is left out of the write.
    space.fill(spreads.at(0), DataTypes::FullPage);
    space.fill(spreads.at(1), DataTypes::FullPage);
    auto* emptyStyle = qobject_cast<BackgroundColorItemStyle*>(spreads.at(2)->backgroundItem(DataTypes::FullPage)->itemStyle());
    QVERIFY(emptyStyle);
    const double emptyAlpha = emptyStyle->backgroundAlpha();
    space.choose(spreads);
    SliderValueWidget* slider = space.panel->singleRow().slider;
    QCOMPARE(slider->value(), 100.0);
    Q_EMIT slider->valueChangedStarted();
    for (double value : {80.0, 60.0, 40.0})
        slider->setValueWithSignal(value);
    Q_EMIT slider->valueChangedFinished();
    QCOMPARE(space.stepsSince(0), QStringList{QStringLiteral("full page alpha changed")});
    const QUndoCommand* step = space.undo()->command(0);
    QVERIFY(step->childCount() > 0);
    for (int i = 0; i < step->childCount(); ++i)
        QCOMPARE(step->child(i)->text(), QStringLiteral("Background alpha changed"));
    for (int i = 0; i < 2; ++i) {
        auto* style = qobject_cast<BackgroundColorItemStyle*>(spreads.at(i)->backgroundItem(DataTypes::FullPage)->itemStyle());
        QCOMPARE(style->backgroundAlpha(), 0.4);
    }
    QCOMPARE(emptyStyle->backgroundAlpha(), emptyAlpha);
    space.undo()->undo();
    QCOMPARE(slider->value(), 100.0);
}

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
    QVERIFY(!full->hasContent());
}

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
    answerNextMessage(button, &text);
    space.panel->changeButton()->click();
    QVERIFY2(text.contains(place), qPrintable(text));
    QCOMPARE(tab.count(), tabs);
    if (tabs)
        QCOMPARE(tab.first().first().value<DataTypes::ActivatedTab>(), DataTypes::TabImages);
    QCOMPARE(space.undo()->count(), 0);
}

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
    QCOMPARE(space.stepsSince(0),
             (QStringList{QStringLiteral("Border line type changed"), QStringLiteral("Border line type changed")}));
}

void TestDesignPanels::borderWidthSnapsAndStaysInRange_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("typed");
    QTest::addColumn<double>("shown");
    QTest::addColumn<double>("stored");
    QTest::newRow("mm 1.3") << int(DataTypes::UnitMillimeter) << 1.3 << 1.25 << 1.25;
    QTest::newRow("mm 1.40") << int(DataTypes::UnitMillimeter) << 1.40 << 1.5 << 1.5;
    QTest::newRow("cm 0.75") << int(DataTypes::UnitCentimeter) << 0.75 << 0.75 << 7.5;
    QTest::newRow("cm above the range") << int(DataTypes::UnitCentimeter) << 3.0 << 1.0 << 10.0;
    QTest::newRow("inch at the maximum") << int(DataTypes::UnitInch) << 0.39 << 0.39 << 9.906;
}

void TestDesignPanels::borderWidthSnapsAndStaysInRange()
{
    QFETCH(int, unit);
    QFETCH(double, typed);
    QFETCH(double, shown);
    QFETCH(double, stored);
    UserDefault::setDisplayUnit(DataTypes::Unit(unit));
    PanelOn<ProjectDesignStyleWidget> space;
    space.quietly([&] {
        space.design()->setBorderLineType(1);
        space.design()->setBorderWidth(2.0);
    });
    space.choose({});
    space.panel->onBorderWidthChanged(typed);
    QCOMPARE(space.panel->borderWidthSpinBox()->value(), shown);
    QVERIFY2(std::abs(space.design()->borderWidth() - stored) < 1e-6, qPrintable(QString::number(space.design()->borderWidth())));
    QVERIFY(space.design()->borderWidth() <= 10.0);
    QCOMPARE(space.stepsSince(0), QStringList{QStringLiteral("Border width changed")});
    space.panel->propertyToControl();
    QCOMPARE(space.panel->borderWidthSpinBox()->value(), shown);
}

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

void TestDesignPanels::fontFamilyReachesFollowingBoxes()
{
    PanelOn<ProjectDesignStyleWidget> space;
    // Two families the list offers, neither the design style's.
    QStringList families;
    FontFamilyComboBox* combo = space.panel->fontFamilyCombo();
    for (int i = 0; i < combo->count() && families.size() < 2; ++i) {
        const QString name = combo->itemData(i, Qt::UserRole).toString();
        if (!name.isEmpty() && name != space.design()->fontFamily() && !families.contains(name))
            families << name;
    }
    QCOMPARE(families.size(), 2);
    Sheet* spread = space.sheetsOfType(Sheet::DoublePage).value(0);
    TextItem* following = addText(space, spread, QString());
    TextItem* owning = addText(space, spread, families.at(0));
    auto* cover = qobject_cast<CoverSheet*>(space.project->sheets().value(0));
    TextItem* spine = cover ? cover->spineTextItem() : nullptr;
    space.choose({});
    const QString family = families.at(1);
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

    space.undo()->undo();
    space.undo()->undo();
    QVERIFY(familyOf(following) != family);
}

void TestDesignPanels::undoRefreshesWithoutWriting()
{
    PanelOn<ProjectDesignStyleWidget> space;
    space.quietly([&] {
        space.design()->setShadowColor(Qt::black);
        space.design()->setHasShadow(true);
    });
    space.choose({});
    Q_EMIT space.panel->shadowColorPicker()->colorChanged(QColor(Qt::red));
    QCOMPARE(space.design()->shadowColor(), QColor(Qt::red));
    QCOMPARE(space.undo()->count(), 1);
    space.undo()->undo();
    QCOMPARE(space.panel->shadowColorPicker()->color(), QColor(Qt::black));
    QCOMPARE(space.design()->shadowColor(), QColor(Qt::black));
    QCOMPARE(space.undo()->count(), 1);
    QCOMPARE(space.undo()->index(), 0);
}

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
