/*
 * Tests the tool bar, its buttons, the zoom control and the cart strip. Most tests build fresh
 * widgets and compare them with a second widget prepared in another way, with Qt's own result, or
 * with fixed numbers and pixels. Three things outlive a single test: the English translator
 * installed at the start, the application's style loader, and the shared cart, which is emptied
 * after each test run. Tests that read positions or painted pixels usually show the window and
 * wait for it first, because layout and polishing happen then.
 */
#include "app/ApplicationDefault.h"
#include "model/catalogue/Product.h"
#include "model/project/Project.h"
#include "order/CartItem.h"
#include "order/CartManager.h"
#include "order/CartOrder.h"
#include "widgets/toolkit/ApplicationStyleLoader.h"
#include "widgets/toolkit/CheckBox.h"
#include "widgets/toolkit/DoubleSpinBox.h"
#include "widgets/toolkit/GuiBase.h"
#include "widgets/toolkit/HighlightButton.h"
#include "widgets/toolkit/Slider.h"
#include "widgets/toolkit/SvgImageButton.h"
#include "widgets/workspace/ToolBar.h"
#include "widgets/workspace/ToolBarAutoLayoutButton.h"
#include "widgets/workspace/ToolBarButton.h"
#include "widgets/workspace/ToolBarCartButton.h"
#include "widgets/workspace/ToolBarCartButtonOverlayWidget.h"
#include "widgets/workspace/ToolBarMenuButton.h"
#include "widgets/workspace/ToolbarCartWidget.h"
#include "widgets/workspace/ZoomSlider.h"

#include <QDomDocument>
#include <QEnterEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>
#include <QStyleOption>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <functional>
#include <memory>

namespace {

// Builds the smallest product description the tests need. arg() replaces each %1, so the type
// "poster" gives the id "p-poster" and the type "poster". The page is 216 by 303 with a crop box
// of 210 by 297, which leaves 3 on each side. The caller owns the result.
std::unique_ptr<Product> makeProduct(const QString& type)
{
    QDomDocument document;
    document.setContent(QStringLiteral("<product id=\"p-%1\" type=\"%1\" productgroup=\"calendar\"><sheets>"
                                       "<sheet type=\"page\"><dimensions><width>216</width><height>303</height>"
                                       "<cropbox><top>3</top><left>3</left><width>210</width><height>297</height>"
                                       "</cropbox></dimensions></sheet></sheets></product>")
                            .arg(type));
    return std::make_unique<Product>(document.firstChildElement(), QStringLiteral("test"));
}

CartOrder* cart()
{
    return CartManager::sharedCartManager()->cartOrder();
}

// Replaces the cart's items with the given number of empty ones; 0 sets an empty list. Tests that
// want a badge to follow emit the cart's signal themselves afterwards.
void fillCart(int count)
{
    QList<CartItem*> items;
    for (int i = 0; i < count; ++i)
        items.append(new CartItem);
    cart()->setItems(items);
}

// Counts the paint events of the widget it watches.
class PaintCounter : public QObject
{
public:
    int count = 0;

protected:
    // Hands the event on to the base class, whose filter lets it through, so the watched widget
    // still paints while it is being counted.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

// The colour inside the top bar of the title glyph, as the button draws its picture.
QColor titleGlyphColour(SvgImageButton& button)
{
    // Starts out transparent, so a button that draws nothing gives back a transparent colour. The
    // tests for released and missing pictures depend on that.
    QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QStyleOption option;
    option.rect = QRect(0, 0, 24, 24);
    option.state = QStyle::State_Enabled;
    button.renderSvg(&painter, &option);
    painter.end();
    // Callers compare this colour exactly, so the pixel must be one that the glyph covers
    // completely, not one on a blended edge.
    return image.pixelColor(12, 5);
}

const QString kTitlePicture = QStringLiteral(":/images/baseline-title-24px.svg");

// A menu of a known size, so that its place can be told in numbers.
class SizedMenu : public QMenu
{
public:
    // A QMenu takes its size from the hint when it pops up. Without the fixed hint, the expected
    // position would depend on the font and style of the machine.
    QSize sizeHint() const override { return QSize(200, 100); }
};

} // namespace

// Something done to a slider-value control.
using SliderChange = std::function<void(SliderValueWidget&)>;
// Test-data columns store their values as metatypes; this makes the function type usable in
// addColumn and QFETCH.
Q_DECLARE_METATYPE(SliderChange)

class TestToolBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    // QtTest pairs a slot with the one of the same name plus "_data" and runs it once for each row
    // filled in there. Rename the two together, or the rows are lost.
    void zoomSteps_data();
    void zoomSteps();
    void zoomSliderParts();
    void lateSpinBoxMatchesOneMadeAtOnce_data();
    void lateSpinBoxMatchesOneMadeAtOnce();

    void members_data();
    void members();
    void flatButtonsRepaintTheBar();
    void styleSheetsGiveTheImages();
    void adventButtons_data();
    void adventButtons();
    void autoLayoutSwitch_data();
    void autoLayoutSwitch();

    void toolBarButtonFollowsCheckAndHover();
    void recolouredPicturesStayApart();
    void pictureReadWhenFirstNeeded();
    void keptPictureRenderingPaintsAsDrawnDirectly_data();
    void keptPictureRenderingPaintsAsDrawnDirectly();
    void indicatorStyledWhenFirstShown();
    void lateIndicatorMatchesOneMadeAtOnce();
    void fixedButtonHasNoHeightForWidth();
    void imageBandKeepsItsHeight_data();
    void imageBandKeepsItsHeight();
    void captionFitsItsLines_data();
    void captionFitsItsLines();
    void captionMeasuresFollowTheLabel_data();
    void captionMeasuresFollowTheLabel();
    void captionPaintsAsTheLabel_data();
    void captionPaintsAsTheLabel();
    void upwardMenu();
    void upwardPopupOnEveryClick();
    void popupMadeAtTheFirstClick_data();
    void popupMadeAtTheFirstClick();

    void badgeFollowsItemCount();
    void orderCaption_data();
    void orderCaption();
    void inactiveStripIgnoresPriceAndClicks();
    void badgePassesPointerOn();
    void badgePainting_data();
    void badgePainting();
};

void TestToolBar::initTestCase()
{
    // The captions as the English set words them.
    auto* english = new QTranslator(this);
    // Installed before the first widget is built, because the expected captions and tool tips are
    // the English ones. load() returns false if the resource is not there, and a failure here
    // stops the whole run.
    QVERIFY(english->load(QStringLiteral(":/translations/Folvane_en.qm")));
    QCoreApplication::installTranslator(english);
}

void TestToolBar::cleanup()
{
    // QtTest calls this after each data row as well. The cart is shared by the process, so items
    // left in it would turn up in the badges of the next test.
    fillCart(0);
}

void TestToolBar::zoomSteps_data()
{
    // Start and expected are slider positions, in hundredths of the zoom factor: 130 means 1.3.
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("expected");

    // From a level, one click moves to the neighbouring one: 140 goes to 160 or to 120. From
    // between two levels the directions differ. Up goes to the next level, so 130 becomes 140, but
    // down passes over the nearest lower level, so 130 becomes 100 and not 120.
    QTest::newRow("1.3 in: next level up") << 130 << true << 140;
    QTest::newRow("1.3 out: the level below the next lower one") << 130 << false << 100;
    QTest::newRow("1.4 in") << 140 << true << 160;
    QTest::newRow("1.4 out") << 140 << false << 120;
    QTest::newRow("1.8 in: to the end") << 180 << true << 200;
    QTest::newRow("2.0 in: nothing") << 200 << true << 200;
    QTest::newRow("1.0 out: nothing") << 100 << false << 100;
}

void TestToolBar::zoomSteps()
{
    QFETCH(int, start);
    QFETCH(bool, up);
    QFETCH(int, expected);

    ZoomSlider zoom;
    zoom.setValue(start * 0.01);
    // Makes sure that the factor came back as the same whole position, for instance 1.3 as 130,
    // before the click is judged.
    QCOMPARE(zoom.slider()->value(), start);
    // Created after the starting value is set, so that only what the click causes is counted.
    QSignalSpy changed(&zoom, &SliderValueWidget::valueChanged);
    (up ? zoom.zoomInButton() : zoom.zoomOutButton())->click();
    QCOMPARE(zoom.slider()->value(), expected);
    if (expected == start) {
        // At either end the button is disabled, and click() on a disabled button does nothing; the
        // value must not be announced again.
        QCOMPARE(changed.count(), 0);
    } else {
        QCOMPARE(changed.count(), 1);
        // QCOMPARE compares doubles with a small tolerance, so 140 * 0.01 need not have the same
        // bits as the value sent.
        QCOMPARE(changed.first().first().toDouble(), expected * 0.01);
    }
    QCOMPARE(zoom.zoomInButton()->isEnabled(), expected < 200);
    QCOMPARE(zoom.zoomOutButton()->isEnabled(), expected > 100);
}

void TestToolBar::zoomSliderParts()
{
    ZoomSlider zoom;
    QCOMPARE(zoom.slider()->minimum(), 100);
    QCOMPARE(zoom.slider()->maximum(), 200);
    QCOMPARE(zoom.slider()->width(), 100);
    // Asks for the hidden flag itself. Nothing is shown in this test, so isVisible() would be
    // false whatever the control did.
    QVERIFY(zoom.spinBox()->isHidden());
    QCOMPARE(zoom.value(), 1.0);
    QCOMPARE(zoom.zoomOutButton()->objectName(), QStringLiteral("zoomOutButton"));
    QCOMPARE(zoom.zoomInButton()->objectName(), QStringLiteral("zoomInButton"));
    // keyBindings() depends on the platform and may be empty; value(0) then gives an empty
    // sequence instead of reading past the end.
    QCOMPARE(zoom.zoomInButton()->shortcut(), QKeySequence::keyBindings(QKeySequence::ZoomIn).value(0));
    QCOMPARE(zoom.zoomOutButton()->shortcut(), QKeySequence::keyBindings(QKeySequence::ZoomOut).value(0));
    // Built at 1.0: nothing further out.
    QVERIFY(!zoom.zoomOutButton()->isEnabled());
    QVERIFY(zoom.zoomInButton()->isEnabled());

    ToolBar bar;
    QCOMPARE(bar.zoomSlider()->zoomInButton()->toolTip(), QStringLiteral("Zoom in on working plane"));
    QCOMPARE(bar.zoomSlider()->zoomOutButton()->toolTip(), QStringLiteral("Zoom out from working plane"));
}

// The zoom control makes its spin box only when asked for: whatever the control was given
// before, the spin box then holds what one made with the control would hold, and it works alike.
void TestToolBar::lateSpinBoxMatchesOneMadeAtOnce_data()
{
    using Change = SliderChange;
    QTest::addColumn<Change>("change");

    QTest::newRow("as built") << Change([](SliderValueWidget&) {});
    QTest::newRow("value set") << Change([](SliderValueWidget& w) { w.setValue(1.37); });
    QTest::newRow("value past the end") << Change([](SliderValueWidget& w) { w.setValue(2.5); });
    QTest::newRow("text only, finer than shown") << Change([](SliderValueWidget& w) { w.setValueText(1.234); });
    QTest::newRow("slider moved") << Change([](SliderValueWidget& w) { w.slider()->setValue(150); });
    QTest::newRow("value with signal") << Change([](SliderValueWidget& w) { w.setValueWithSignal(1.8); });
    // The value 0.5 lies below the minimum of 1.0 that both controls start with, so this row also
    // covers a value before the range's start.
    QTest::newRow("step changed after a value") << Change([](SliderValueWidget& w) {
        w.setValueText(0.5);
        w.setStep(0.05);
    });
    // The order of calls counts. A Qt double spin box pulls 1.9 down when its maximum becomes 1.5
    // and does not restore it when the maximum grows to 3.0. A box made late has to show the
    // result of that sequence, not just of the last limits.
    QTest::newRow("range narrowed then widened") << Change([](SliderValueWidget& w) {
        w.setValueText(1.9);
        w.setMaximum(1.5);
        w.setMaximum(3.0);
    });
    // With one decimal 1.26 becomes 1.3. The late box must agree in its stored value as well as in
    // its text.
    QTest::newRow("decimals after a value") << Change([](SliderValueWidget& w) {
        w.setValueText(1.26);
        w.setTextDecimals(1);
    });
    QTest::newRow("suffix") << Change([](SliderValueWidget& w) { w.setDescription(QStringLiteral(" x")); });
}

void TestToolBar::lateSpinBoxMatchesOneMadeAtOnce()
{
    QFETCH(SliderChange, change);

    ZoomSlider zoom;
    // The control as it was built before: spin box made at once, then hidden and out of the row.
    SliderValueWidget early(1.0, 2.0, 0.01, QString(), 1.0);
    early.spinBox()->hide();
    early.layout()->removeWidget(early.spinBox());
    // Both controls get the change before the zoom control is first asked for its spin box. Asking
    // earlier would create the box at that point, and the comparison would no longer test late
    // creation.
    change(zoom);
    change(early);

    DoubleSpinBox* late = zoom.spinBox();
    QVERIFY(late);
    // Asking again must return the same box, not make another one.
    QCOMPARE(zoom.spinBox(), late);
    QCOMPARE(late->parentWidget(), &zoom);
    QVERIFY(late->isHidden());
    // An index of -1 means that the layout does not hold the box, so showing it would not push the
    // slider or the buttons aside.
    QCOMPARE(zoom.layout()->indexOf(late), -1);
    const DoubleSpinBox* reference = early.spinBox();
    QCOMPARE(late->value(), reference->value());
    QCOMPARE(late->minimum(), reference->minimum());
    QCOMPARE(late->maximum(), reference->maximum());
    QCOMPARE(late->singleStep(), reference->singleStep());
    QCOMPARE(late->decimals(), reference->decimals());
    QCOMPARE(late->suffix(), reference->suffix());
    QCOMPARE(late->text(), reference->text());
    QCOMPARE(zoom.value(), early.value());

    // A value typed into either moves its slider and is announced once.
    for (SliderValueWidget* widget : {static_cast<SliderValueWidget*>(&zoom), &early}) {
        // Each control gets its own spy. Setting the box also moves the slider, and a count of 1
        // shows that this movement does not come back as a second announcement.
        QSignalSpy changed(widget, &SliderValueWidget::valueChanged);
        widget->spinBox()->setValue(1.42);
        QCOMPARE(changed.count(), 1);
    }
    QCOMPARE(zoom.slider()->value(), early.slider()->value());
    QCOMPARE(zoom.value(), early.value());
}

void TestToolBar::members_data()
{
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("toolTip");
    // Tells whether the button is expected to be of the menu-button class, which also decides
    // whether its arrow shows.
    QTest::addColumn<bool>("menuButton");

    // The English set's wordings.
    QTest::newRow("save") << "saveButton" << "Save" << "Save my project" << false;
    QTest::newRow("undo") << "undoButton" << "Undo" << "" << false;
    QTest::newRow("redo") << "redoButton" << "Redo" << "" << false;
    QTest::newRow("add sheets") << "toolBarSheetAddButton" << "Add page" << "Add new sheet" << true;
    QTest::newRow("remove sheets") << "toolBarSheetRemoveButton" << "Delete page" << "Delete the selected sheet"
                                   << false;
    QTest::newRow("text box") << "toolBarTextBoxButton" << "New text box" << "Add text box to current page" << false;
    QTest::newRow("line box") << "toolBarLineBoxButton" << "New line" << "Add line box" << false;
    QTest::newRow("image box") << "toolBarImageBoxButton" << "New image box" << "Add image box to current page"
                               << false;
    QTest::newRow("embossing") << "toolBarEmbossingTextItemButton" << "Add embossing box"
                               << "Add embossing text box to cover" << false;
    QTest::newRow("spine") << "toolBarEmbossingSpineTextItemButton" << "Spine embossing"
                           << "Add embossing text box to spine" << false;
    QTest::newRow("grid") << "toolBarMagnetModeButton" << "Grid" << "Change magnetic mode for aligning boxes" << true;
    QTest::newRow("poster") << "toolBarAdventPosterButton" << "Poster" << "Show content from calendar" << false;
    QTest::newRow("normal") << "toolBarAdventNormalButton" << "Open" << "Show calendar with open doors" << false;
    QTest::newRow("numbers") << "toolBarAdventNumbersButton" << "Closed" << "Show closed calendar" << false;
}

void TestToolBar::members()
{
    QFETCH(QString, objectName);
    QFETCH(QString, caption);
    QFETCH(QString, toolTip);
    QFETCH(bool, menuButton);

    ToolBar bar;
    QCOMPARE(bar.height(), 62);
    // Searches by type and name together, so a wrong class gives null just as a wrong object name
    // does.
    auto* button = bar.findChild<ToolBarButton*>(objectName);
    QVERIFY(button);
    QCOMPARE(button->toolBarButtonText(), caption);
    // The caption is held apart from the text of QPushButton, which has to stay empty.
    QCOMPARE(button->text(), QString());
    QCOMPARE(button->toolTip(), toolTip);
    QVERIFY(button->isFlat());
    QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    QCOMPARE(qobject_cast<ToolBarMenuButton*>(button) != nullptr, menuButton);
    // Menu buttons show their arrow; plain ones do not.
    QCOMPARE(button->indicator()->isVisibleTo(button), menuButton);
}

void TestToolBar::flatButtonsRepaintTheBar()
{
    ToolBar bar;
    QCOMPARE(bar.gridButton()->shortcut(), QKeySequence(Qt::Key_R));
    const QList<QPushButton*> advent = bar.adventButtons();
    QCOMPARE(advent.size(), 3);
    // Each button carries its display mode as a number in a dynamic property. The list must be in
    // mode order, because other tests use the list index as the mode.
    for (int mode = 0; mode < 3; ++mode)
        QCOMPARE(advent[mode]->property("data").toInt(), mode);
    QCOMPARE(bar.applyEffectButton()->objectName(), QStringLiteral("toolBarApplyEffectButton"));
    QCOMPARE(bar.applyEffectButton()->text(), QStringLiteral("Aplpy effect"));
    QCOMPARE(bar.autoLayoutButton()->toolTip(), QStringLiteral("Switch between smart and manual design"));
    QCOMPARE(bar.autoLayoutButton()->label()->text(), QStringLiteral("Manual mode"));

    ToolBarButton* made = bar.createFlatStyleButton();
    // The new button belongs to the bar, so the caller does not delete it.
    QCOMPARE(made->parent(), &bar);
    QVERIFY(made->isFlat());
    QCOMPARE(made->focusPolicy(), Qt::NoFocus);

    // Shown with its buttons in the bar's rows: the click leaves a repaint of the whole bar.
    bar.resize(1200, 62);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QApplication::processEvents();
    QVERIFY(bar.saveButton()->geometry().left() < bar.width() / 2);
    QVERIFY(bar.autoLayoutButton()->geometry().right() > bar.width() / 2);
    QVERIFY(bar.autoLayoutButton()->geometry().right() <= bar.width());
    // Declared after the bar and therefore destroyed before it; Qt drops an event filter when the
    // filter object goes away.
    PaintCounter painted;
    bar.installEventFilter(&painted);
    // Lets paints still pending from showing the bar happen now. Otherwise they could be counted
    // after the reset and taken for the effect of the click.
    QApplication::processEvents();
    painted.count = 0;
    bar.saveButton()->click();
    QTRY_VERIFY(painted.count > 0);
}

void TestToolBar::styleSheetsGiveTheImages()
{
    // The pictures come from the application's style sheets, which set the filePath property of
    // the buttons. The sheets must be loaded and applied before the buttons are polished.
    ApplicationStyleLoader::instance()->reloadStyleSheets();
    ToolBar bar;
    GuiBase::applyStyleSheet(&bar);
    bar.ensurePolished();
    const struct {
        QPushButton* button;
        const char* image;
    } expected[] = {
        {bar.saveButton(), ":/images/ic_save_white_24px.svg"},
        {bar.undoButton(), ":/images/ic_undo_white_24px.svg"},
        {bar.redoButton(), ":/images/ic_redo_white_24px.svg"},
        {bar.addSheetButton(), ":/images/ic_note_add_white_24px.svg"},
        {bar.removeSheetButton(), ":/images/ic_note_remove_white_24px.svg"},
        {bar.imageBoxButton(), ":/images/ic_add_a_photo_white_24px.svg"},
        {bar.textBoxButton(), ":/images/ic_text_fields_white_24px.svg"},
        {bar.lineBoxButton(), ":/images/ic_linear_scale_white_24px.svg"},
        {bar.gridButton(), ":/images/ic_grid_on_white_24px.svg"},
        {bar.adventButtons().at(0), ":/images/adventcalendar_mode_poster.svg"},
        {bar.adventButtons().at(1), ":/images/adventcalendar_mode_normal.svg"},
        {bar.adventButtons().at(2), ":/images/adventcalendar_mode_with_numbers.svg"},
        {bar.embossingTextButton(), ":/images/toolbar_embossing_text.svg"},
        {bar.embossingSpineButton(), ":/images/toolbar_spine_text.svg"},
        {bar.zoomSlider()->zoomOutButton(), ":/images/ic_zoom_out_white_24px.svg"},
        {bar.zoomSlider()->zoomInButton(), ":/images/ic_zoom_in_white_24px.svg"},
    };
    for (const auto& entry : expected) {
        // Style-sheet properties are set when a widget is polished, which normally may wait until
        // it is shown, and nothing is shown here. The call does nothing for a widget that is
        // polished already.
        entry.button->ensurePolished();
        const QString path = entry.button->property("filePath").toString();
        // The message names the button, since a plain comparison inside the loop would not tell
        // which entry failed.
        QVERIFY2(path == QLatin1String(entry.image), qPrintable(entry.button->objectName() + QLatin1String(": ") + path));
        // A path starting with ":/" is looked up in the resources built into the program, so a
        // misspelt name in a style sheet is caught here.
        QVERIFY2(QFile::exists(path), qPrintable(path));
    }
    // The image, not the button, draws it.
    auto* save = qobject_cast<ToolBarButton*>(bar.saveButton());
    QCOMPARE(save->image()->filePath(), QStringLiteral(":/images/ic_save_white_24px.svg"));

    ToolBarCartButton cartButton;
    GuiBase::applyStyleSheet(&cartButton);
    cartButton.button()->ensurePolished();
    QCOMPARE(cartButton.button()->filePath(), QStringLiteral(":/images/ic_shopping_cart_white_24px.svg"));
}

void TestToolBar::adventButtons_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("mode");
    // The index of the button that should be checked; -1 means that the whole group is hidden.
    QTest::addColumn<int>("checked");

    // The mode alone must not bring the buttons up: this calendar has mode 2, yet they stay hidden
    // because of its type.
    QTest::newRow("calendar: hidden") << "calendar" << 2 << -1;
    QTest::newRow("poster: hidden") << "poster" << 1 << -1;
    QTest::newRow("advent, poster only") << "adventcalendar" << 0 << 0;
    QTest::newRow("advent, normal") << "adventcalendar" << 1 << 1;
    QTest::newRow("advent, with numbers") << "adventcalendar" << 2 << 2;
}

void TestToolBar::adventButtons()
{
    QFETCH(QString, type);
    QFETCH(int, mode);
    QFETCH(int, checked);

    // The project receives a plain pointer to this product. The product is declared first so that
    // it is destroyed last, after the project that refers to it.
    auto product = makeProduct(type);
    Project project;
    project.setProduct(product.get());
    project.setAdventCalendarDisplayMode(DataTypes::AdventCalendarMode(mode));
    ToolBar bar;
    // A calendar that was an advent calendar before hides them again.
    auto advent = makeProduct(QStringLiteral("adventcalendar"));
    Project before;
    before.setProduct(advent.get());
    bar.setAdventCalendarButtonStyle(&before);
    bar.setAdventCalendarButtonStyle(&project);

    const QList<QPushButton*> buttons = bar.adventButtons();
    for (int index = 0; index < int(buttons.size()); ++index) {
        QPushButton* button = buttons[index];
        // The bar is never shown here. isVisibleTo() answers whether the button would be visible
        // if the bar were, which isVisible() cannot tell.
        QCOMPARE(button->isVisibleTo(&bar), checked >= 0);
        if (checked < 0)
            continue;
        QCOMPARE(button->isChecked(), index == checked);
        // The check state is kept a second time as the word "yes" or "no" in a property, and the
        // two must agree after each restyling.
        QCOMPARE(button->property("isChecked").toString(), index == checked ? QStringLiteral("yes") : QStringLiteral("no"));
    }
}

void TestToolBar::autoLayoutSwitch_data()
{
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<QString>("switchName");
    QTest::addColumn<QString>("labelName");
    QTest::addColumn<QString>("boxName");

    QTest::newRow("automatic layout on") << true << "toolBarAutoLayoutButtonActive"
                                         << "ToolBarAutoLayoutButtonLabelActive"
                                         << "ToolBarAutoLayoutButtonCheckboxActive";
    QTest::newRow("automatic layout off") << false << "toolBarAutoLayoutButton" << "ToolBarAutoLayoutButtonLabel"
                                          << "ToolBarAutoLayoutButtonCheckbox";
}

void TestToolBar::autoLayoutSwitch()
{
    QFETCH(bool, automatic);
    QFETCH(QString, switchName);
    QFETCH(QString, labelName);
    QFETCH(QString, boxName);

    Project project;
    project.setAutoLayoutActive(automatic);
    ToolBar bar;
    ToolBarAutoLayoutButton* toggle = bar.autoLayoutButton();
    bar.setAutoLayoutButtonStyle(&project);
    // The box works in reverse: checked means manual design. A project with automatic layout on
    // therefore leaves it unchecked.
    QCOMPARE(toggle->checkBox()->isChecked(), !automatic);
    QCOMPARE(toggle->objectName(), switchName);
    QCOMPARE(toggle->label()->objectName(), labelName);
    QCOMPARE(toggle->checkBox()->objectName(), boxName);
    // The bar marks the button as updating while it restyles it. The mark must be off again
    // afterwards, or the next request would be dropped.
    QVERIFY(!toggle->isUpdating());

    // The switch itself never changes: only the project does, through the document manager.
    QTest::mouseClick(toggle, Qt::LeftButton);
    QCOMPARE(toggle->checkBox()->isChecked(), !automatic);
    QCOMPARE(toggle->objectName(), switchName);

    // While the bar restyles it, a second request is dropped.
    toggle->setUpdating(true);
    project.setAutoLayoutActive(!automatic);
    bar.setAutoLayoutButtonStyle(&project);
    QCOMPARE(toggle->checkBox()->isChecked(), !automatic);
    toggle->setUpdating(false);
    // The same request as before, now with the mark taken off. In the row with automatic layout
    // on, the project has since been switched off, so the box goes from unchecked to checked here.
    bar.setAutoLayoutButtonStyle(&project);
    QCOMPARE(toggle->checkBox()->isChecked(), automatic);
}

// Buttons share the parsing of a built-in picture, never its document: recolouring one leaves
// the others, and buttons made later, with the picture's own colour.
void TestToolBar::recolouredPicturesStayApart()
{
    const QString& picture = kTitlePicture;
    const auto render = titleGlyphColour;
    const QColor red(0xFF, 0x00, 0x00);
    SvgImageButton first;
    SvgImageButton second;
    first.setFilePath(picture);
    second.setFilePath(picture);
    first.setColor(red);
    // The first button has changed and the second must not have: both use the same built-in
    // picture, whose own colour is white.
    QCOMPARE(render(first), red);
    QCOMPARE(render(second), QColor(Qt::white));
    // Each button compares the colour with its own document before it reloads.
    second.setColor(red);
    QCOMPARE(render(second), red);

    // Created after both others were recoloured. If either change had reached the shared parsing,
    // this button would start out red.
    SvgImageButton later;
    later.setFilePath(picture);
    QCOMPARE(render(later), QColor(Qt::white));
    later.setColor(red);
    QCOMPARE(render(later), red);
}

// A button reads its picture when it first draws or recolours it, and only the last one named.
void TestToolBar::pictureReadWhenFirstNeeded()
{
    SvgImageButton button;
    button.setFilePath(QStringLiteral(":/images/toolbar_indicator_up.svg"));
    button.setFilePath(kTitlePicture);
    // The renderer is a child of the button and appears when the picture is read. Having none
    // after two calls shows that setting a path does not load anything yet.
    QVERIFY(button.findChildren<QSvgRenderer*>().isEmpty());
    QCOMPARE(button.filePath(), kTitlePicture);
    QCOMPARE(titleGlyphColour(button), QColor(Qt::white));
    QCOMPARE(button.findChildren<QSvgRenderer*>().size(), 1);
    // Draws a second time only for the check that follows: the renderer from the first drawing is
    // used again and no second child is added.
    titleGlyphColour(button);
    QCOMPARE(button.findChildren<QSvgRenderer*>().size(), 1);

    // Recoloured before it was ever drawn.
    SvgImageButton recoloured;
    recoloured.setFilePath(kTitlePicture);
    recoloured.setColor(QColor(0xFF, 0x00, 0x00));
    QCOMPARE(titleGlyphColour(recoloured), QColor(0xFF, 0x00, 0x00));

    // Released, or named but missing, before it was drawn: nothing is drawn.
    SvgImageButton released;
    released.setFilePath(kTitlePicture);
    // Released before the first drawing, so the path set earlier must not be read later on.
    released.cleanup();
    QCOMPARE(titleGlyphColour(released), QColor(Qt::transparent));
    SvgImageButton missing;
    missing.setFilePath(QStringLiteral(":/images/no-such-picture.svg"));
    QCOMPARE(titleGlyphColour(missing), QColor(Qt::transparent));
}

// A built-in picture is laid down from a rendering kept per colour, size and device; a copy of
// it in a file of its own is drawn directly. Both paint the same pixels, the first time and from
// the kept rendering, whatever the colour, state, size, place and device ratio.
void TestToolBar::keptPictureRenderingPaintsAsDrawnDirectly_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("state");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<double>("ratio");

    const int enabled = int(QStyle::State_Enabled);
    const int on = int(QStyle::State_Enabled | QStyle::State_On);
    // Transparent stands for "no colour of its own" in these rows: the picture is then painted as
    // its file has it.
    const QColor none(Qt::transparent);
    QTest::newRow("own colour") << kTitlePicture << none << enabled << QRect(0, 0, 24, 24) << 1.0;
    QTest::newRow("recoloured") << kTitlePicture << QColor(0x33, 0x88, 0xCC) << enabled << QRect(0, 0, 24, 24) << 1.0;
    // Shares its picture and colour with the row above and differs in size and place. A rendering
    // kept without regard to size would be wrongly used again here.
    QTest::newRow("same colour, smaller") << kTitlePicture << QColor(0x33, 0x88, 0xCC) << enabled << QRect(3, 5, 17, 17) << 1.0;
    QTest::newRow("checked takes the hover colour") << kTitlePicture << QColor(0x33, 0x88, 0xCC) << on << QRect(0, 0, 24, 24) << 1.0;
    // A state of 0 leaves out the enabled flag, so the disabled colour has to be taken.
    QTest::newRow("disabled") << kTitlePicture << QColor(0x33, 0x88, 0xCC) << 0 << QRect(0, 0, 24, 24) << 1.0;
    // At a ratio of 2 the 24 by 24 area covers 48 by 48 pixels, so a rendering kept for ratio 1
    // would look coarse and fail the comparison.
    QTest::newRow("twice the device pixels") << kTitlePicture << QColor(0x33, 0x88, 0xCC) << enabled << QRect(2, 1, 24, 24) << 2.0;
    QTest::newRow("wide arrow, odd place") << QStringLiteral(":/images/toolbar_indicator_up.svg")
                                           << QColor(0xEE, 0x44, 0x11) << enabled << QRect(7, 3, 12, 8) << 1.0;
    QTest::newRow("tool-bar picture with padding") << QStringLiteral(":/images/ic_save_white_24px.svg")
                                                   << QColor(0xAA, 0xAA, 0xAA) << enabled << QRect(1, 2, 28, 28) << 1.0;
}

void TestToolBar::keptPictureRenderingPaintsAsDrawnDirectly()
{
    QFETCH(QString, picture);
    QFETCH(QColor, colour);
    QFETCH(int, state);
    QFETCH(QRect, area);
    QFETCH(double, ratio);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString copy = folder.filePath(QStringLiteral("copy.svg"));
    // The copy has the same contents under an ordinary file path, and that path is what sends the
    // second button along the direct way. copy() fails if the target exists, which a new folder
    // for each row rules out.
    QVERIFY(QFile::copy(picture, copy));
    SvgImageButton kept;
    SvgImageButton direct;
    kept.setFilePath(picture);
    direct.setFilePath(copy);
    for (SvgImageButton* button : {&kept, &direct}) {
        button->setSvgFillColor(colour);
        // Hover and disabled get a darker and a lighter shade, so that taking the wrong state's
        // colour shows up in the pixels. A transparent colour is passed on unchanged.
        button->setSvgHoverColor(colour.isValid() && colour != QColor(Qt::transparent) ? colour.darker() : colour);
        button->setSvgDisabledColor(colour.isValid() && colour != QColor(Qt::transparent) ? colour.lighter() : colour);
        if (picture.endsWith(QLatin1String("save_white_24px.svg")))
            button->setPadding(5);
    }
    const auto paint = [&](SvgImageButton& button) {
        // The image is enlarged by the ratio and then told about it, so painter coordinates still
        // run to 40. With a ratio of 2 it has 80 by 80 pixels, and each area in the table fits.
        QImage image(int(40 * ratio), int(40 * ratio), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        // An opaque background makes differences in the blending at the edges visible.
        image.fill(QColor(0x2b, 0x2f, 0x36));
        QPainter painter(&image);
        QStyleOption option;
        option.rect = area;
        option.state = QStyle::State(QFlag(state));
        option.styleObject = &button;
        button.renderSvg(&painter, &option);
        painter.end();
        return image;
    };
    const QImage first = paint(direct);
    // Compared twice on purpose: the first call has to make the rendering if no earlier row left
    // one, the second paints from the one that was kept.
    QCOMPARE(paint(kept), first);
    QCOMPARE(paint(kept), first);
    // Drawing directly must still give the first result, so the comparisons above were made
    // against something stable.
    QCOMPARE(paint(direct), first);
}

// The arrow takes its bare look when it is first shown, so that it paints as one styled from
// the start; arrows never shown are left unstyled.
void TestToolBar::indicatorStyledWhenFirstShown()
{
    QWidget window;
    auto* plain = new ToolBarButton(&window);
    auto* menu = new ToolBarMenuButton(&window);
    menu->move(0, 70);
    menu->setChecked(true);
    // Set up by hand with the look that the arrow should end up with, including its size, check
    // state and style sheet.
    auto* reference = new SvgImageButton(&window);
    reference->move(100, 0);
    reference->setObjectName(QStringLiteral("ToolBarMenuButtonIndicator"));
    reference->setCheckable(true);
    reference->setChecked(true);
    reference->setFocusPolicy(Qt::NoFocus);
    // The qualified name calls the version of the base class and passes over an override in the
    // button class.
    reference->AbstractSvgContentWidget::setFilePath(QStringLiteral(":/images/toolbar_indicator_up.svg"));
    reference->setFixedSize(12, 8);
    reference->setStyleSheet(QStringLiteral("border: none; padding: 0px; margin: 0px; background: transparent;"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // This call may create the arrow, but nobody has shown it, so it has no style sheet yet.
    QVERIFY(plain->indicator()->styleSheet().isEmpty());
    QVERIFY(menu->indicator()->isVisible());
    QCOMPARE(menu->indicator()->styleSheet(), reference->styleSheet());
    QCOMPARE(menu->indicator()->grab().toImage(), reference->grab().toImage());
    // Showing it is the only thing done to this arrow between the two checks, so the style must
    // come from that.
    plain->indicator()->show();
    QCOMPARE(plain->indicator()->styleSheet(), reference->styleSheet());
}

// The arrow is made when first asked for: made late on a shown, checked button, it is checked,
// sits and paints as one made with the button, and while hidden it changes no pixel.
void TestToolBar::lateIndicatorMatchesOneMadeAtOnce()
{
    QWidget window;
    auto* late = new ToolBarButton(&window);
    auto* early = new ToolBarButton(&window);
    early->move(0, 70);
    for (ToolBarButton* button : {late, early}) {
        button->setCheckable(true);
        button->setToolBarButtonText(QStringLiteral("Caption"));
        button->setFilePath(QStringLiteral(":/images/toolbar_indicator_up.svg"));
    }
    // Called for its effect: the arrow of this button exists before the window is shown and before
    // the button is checked.
    early->indicator();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    late->toggle();
    early->toggle();
    const QImage shown = early->grab().toImage();
    // One button has a hidden arrow and the other none at all, and they must look the same.
    QCOMPARE(late->grab().toImage(), shown);

    SvgImageButton* arrow = late->indicator();
    QCOMPARE(late->indicator(), arrow);
    QCOMPARE(arrow->parentWidget(), late->image()->parentWidget());
    QCOMPARE(arrow->objectName(), QStringLiteral("ToolBarMenuButtonIndicator"));
    // The button was checked before this arrow existed, so the state must be copied when the arrow
    // is made and not just followed from then on.
    QVERIFY(arrow->isChecked());
    QVERIFY(arrow->isHidden());
    // A new child may cause a layout request, which is handled in the event loop. Running it first
    // lets the next two checks notice if the hidden arrow had moved the image.
    QCoreApplication::processEvents();
    QCOMPARE(late->grab().toImage(), shown);
    QCOMPARE(late->image()->geometry(), early->image()->geometry());

    arrow->show();
    early->indicator()->show();
    // Waits because the layout places a newly shown widget only when its request is handled.
    QTRY_COMPARE(arrow->geometry(), early->indicator()->geometry());
    QCOMPARE(late->grab().toImage(), early->grab().toImage());
    // Shows that the late arrow also follows later changes, not only the state it was made with.
    late->toggle();
    QVERIFY(!arrow->isChecked());
}

// A button of fixed height has the same height at any width, though its caption wraps: the
// layouts above it need not ask for heights for widths. Once its height is free it asks again.
void TestToolBar::fixedButtonHasNoHeightForWidth()
{
    QWidget row;
    auto* layout = new QHBoxLayout(&row);
    auto* button = new ToolBarButton;
    button->setToolBarButtonText(QStringLiteral("A caption long enough to wrap"));
    button->setFixedWidth(60);
    layout->addWidget(button);
    // The label wraps its words and so does depend on the width. The button must not pass this on
    // while its height is fixed.
    QVERIFY(button->label()->hasHeightForWidth());
    QVERIFY(!button->hasHeightForWidth());
    QVERIFY(!layout->hasHeightForWidth());
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    QCOMPARE(button->height(), 62);
    QCOMPARE(button->label()->width(), 60);

    // A minimum below the maximum is enough to end the fixed height; the maximum is not touched.
    button->setMinimumHeight(0);
    QVERIFY(button->hasHeightForWidth());
    // A box layout keeps its answer until it is invalidated, so this also shows that the button
    // told its layout about the change.
    QVERIFY(layout->hasHeightForWidth());
}

// The image sits at the foot of a band 34 px tall at the button's top, the arrow at the band's
// top, both centred, however many lines the caption under them takes (a long one runs into it).
void TestToolBar::imageBandKeepsItsHeight_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("width");

    QTest::newRow("one line") << QStringLiteral("Grid") << 60;
    QTest::newRow("two lines") << QStringLiteral("New Image box") << 60;
    QTest::newRow("more lines than fit") << QStringLiteral("A caption far too long for one button to hold") << 56;
    // An odd width leaves a remainder when centring, which fixes the direction of rounding.
    QTest::newRow("wide, odd width") << QStringLiteral("Add Sheets") << 121;
}

void TestToolBar::imageBandKeepsItsHeight()
{
    QFETCH(QString, caption);
    QFETCH(int, width);

    QWidget window;
    auto* button = new ToolBarMenuButton(&window);
    button->setToolBarButtonText(caption);
    button->setFixedWidth(width);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(button->image()->parentWidget(), button);
    // The image is 24 px high and ends at the foot of the band, so it starts at 10. At width 60
    // its left edge is at 18. At width 121 it is at 48, because 97 / 2 is cut down.
    QCOMPARE(button->image()->geometry(), QRect((width - 24) / 2, 34 - 24, 24, 24));
    // The arrow is 12 px wide: at width 60 it starts at 24, at width 121 at 54.
    QCOMPARE(button->indicator()->geometry(), QRect((width - 12) / 2, 0, 12, 8));
}

// A caption takes the narrowest even width at which it wraps into the lines its button leaves
// below the image; a width found for one button serves another only in the same font and lines.
void TestToolBar::captionFitsItsLines_data()
{
    QTest::addColumn<double>("fontScale");
    QTest::addColumn<int>("height");
    // The number of lines expected to fit below the image: two in a button 62 px high with the
    // normal font, one when the font is 1.6 times as large or the button only 44 px high.
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("asTheBar");

    QTest::newRow("as the bar has it") << 1.0 << 62 << 2 << true;
    QTest::newRow("larger font") << 1.6 << 62 << 1 << false;
    QTest::newRow("lower button") << 1.0 << 44 << 1 << false;
}

void TestToolBar::captionFitsItsLines()
{
    QFETCH(double, fontScale);
    QFETCH(int, height);
    QFETCH(int, lines);
    QFETCH(bool, asTheBar);
    const QString caption = QStringLiteral("New Embossing Spine box");
    // Fitted first, as every bar fits it.
    ToolBarButton bar;
    bar.setCaptionFitsItsLines(true);
    bar.setToolBarButtonText(caption);

    ToolBarButton button;
    QFont font = button.label()->font();
    // Font and height are set before the caption, so that the fit is worked out with both in
    // place.
    font.setPointSizeF(font.pointSizeF() * fontScale);
    button.label()->setFont(font);
    button.setFixedHeight(height);
    button.setCaptionFitsItsLines(true);
    button.setToolBarButtonText(caption);

    const QFontMetrics metrics(button.label()->font());
    // Works out independently whether the caption fits. The rectangle is 10000 high so that
    // wrapping is limited by the width alone. A single word wider than the given width makes the
    // needed width larger and rejects it.
    const auto fits = [&](int width) {
        const QRect needed =
            metrics.boundingRect(QRect(0, 0, width, 10000), Qt::AlignCenter | Qt::TextWordWrap, caption);
        return needed.width() <= width && needed.height() <= lines * metrics.lineSpacing();
    };
    // Where no width fits, the caption takes its width on one line.
    const int whole = metrics.horizontalAdvance(caption) + 2;
    // Stays at the one-line width unless the search below finds something narrower.
    int narrowest = whole;
    // Tries even widths from the smallest up, so the first one that fits is the narrowest.
    for (int width = 2; width <= whole; width += 2) {
        if (fits(width)) {
            narrowest = width;
            break;
        }
    }
    QCOMPARE(button.label()->minimumWidth(), narrowest);
    // Compares two truths: the width must equal the bar's in the first row and must differ in the
    // others. A width taken over from the bar without regard to font or height would fail here.
    QCOMPARE(button.label()->minimumWidth() == bar.label()->minimumWidth(), asTheBar);
    QVERIFY(button.sizeHint().width() > narrowest);

    // Back as the bar has it, the button takes the bar's width again.
    button.label()->setFont(bar.label()->font());
    // Height and font are back to the bar's values; setting the text once more has the caption
    // fitted to them.
    button.setFixedHeight(bar.height());
    button.setToolBarButtonText(caption);
    QCOMPARE(button.label()->minimumWidth(), bar.label()->minimumWidth());
}

// A caption's sizes are the ones its label works out, also when its font, text, margins or
// wrapping change after it was measured: a kept measure must not outlive what it was made of.
void TestToolBar::captionMeasuresFollowTheLabel_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("unchanged") << QString();
    QTest::newRow("larger font") << QStringLiteral("font");
    QTest::newRow("other text") << QStringLiteral("text");
    QTest::newRow("margins") << QStringLiteral("margins");
    QTest::newRow("no wrapping") << QStringLiteral("wrap");
    QTest::newRow("application style, then hovered") << QStringLiteral("styled");
}

void TestToolBar::captionMeasuresFollowTheLabel()
{
    QFETCH(QString, change);
    ToolBarButton button;
    button.setToolBarButtonText(QStringLiteral("New Embossing Spine box"));
    // Styled before the first measuring, so that the later hover is the change under test and not
    // the style sheet itself.
    if (change == QLatin1String("styled")) {
        ApplicationStyleLoader::instance()->reloadStyleSheets();
        GuiBase::applyStyleSheet(&button);
    }
    // A second button with the same caption, measured first, as the bars build them.
    ToolBarButton twin;
    twin.setToolBarButtonText(button.toolBarButtonText());
    QLabel* caption = button.label();
    // 0 is included as the extreme case, and 200 gives the caption much more room than 40 or 60.
    const QList<int> widths{0, 40, 60, 200};
    // The results are dropped. The calls are there to fill whatever the labels keep, so that an
    // outdated measure could show up after the change. The twin goes first, so anything shared
    // between equal captions comes from it.
    for (QLabel* label : {twin.label(), caption}) {
        label->sizeHint();
        label->minimumSizeHint();
        for (int width : widths)
            label->heightForWidth(width);
    }

    if (change == QLatin1String("font")) {
        QFont larger = caption->font();
        larger.setPointSizeF(larger.pointSizeF() * 2.0);
        caption->setFont(larger);
    } else if (change == QLatin1String("text")) {
        button.setToolBarButtonText(QStringLiteral("Adds a wider caption to the cover"));
    } else if (change == QLatin1String("margins")) {
        caption->setContentsMargins(7, 3, 7, 3);
    } else if (change == QLatin1String("wrap")) {
        caption->setWordWrap(false);
    } else if (change == QLatin1String("styled")) {
        // Entering the button marks its caption as hovered. The check after it makes sure of that,
        // since otherwise the row would test nothing.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(&button, &enter);
        QVERIFY(caption->property("hovered").toBool());
    }

    // The label's own measuring, asked past any kept value.
    QCOMPARE(caption->sizeHint(), caption->QLabel::sizeHint());
    // Naming QLabel in the call runs the base class's measuring on the same object, with its
    // present font, margins and text.
    QCOMPARE(caption->minimumSizeHint(), caption->QLabel::minimumSizeHint());
    for (int width : widths)
        QCOMPARE(caption->heightForWidth(width), caption->QLabel::heightForWidth(width));
    // The twin was not changed, so its size must still be right after the other caption was
    // measured with new settings.
    QCOMPARE(twin.label()->sizeHint(), twin.label()->QLabel::sizeHint());
}

void TestToolBar::captionPaintsAsTheLabel_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("change");
    // Rows share captions, so that a row drawn from what an earlier one left must still match.
    QTest::newRow("wrapped") << QStringLiteral("New Embossing Spine box") << QString();
    QTest::newRow("one line") << QStringLiteral("Save") << QString();
    QTest::newRow("disabled") << QStringLiteral("Save") << QStringLiteral("disabled");
    QTest::newRow("other colour") << QStringLiteral("Save") << QStringLiteral("palette");
    QTest::newRow("larger font") << QStringLiteral("Save") << QStringLiteral("font");
    QTest::newRow("narrower") << QStringLiteral("New Embossing Spine box") << QStringLiteral("narrow");
    QTest::newRow("left, top, indented, unwrapped")
        << QStringLiteral("New Embossing Spine box") << QStringLiteral("left");
    // These rows differ from plain captions in how the text is laid out: a tab here, then text
    // running from right to left and, further down, markup.
    QTest::newRow("tab") << QStringLiteral("Add\tsheets") << QString();
    QTest::newRow("right to left") << QStringLiteral("\u05E9\u05DE\u05D5\u05E8 \u05E7\u05D5\u05D1\u05E5")
                                   << QString();
    QTest::newRow("style sheet") << QStringLiteral("Save") << QStringLiteral("styled");
    QTest::newRow("rich text") << QStringLiteral("<b>Save</b>") << QString();
    QTest::newRow("application style") << QStringLiteral("Save") << QStringLiteral("application");
    QTest::newRow("application style, hovered") << QStringLiteral("Save") << QStringLiteral("application hovered");
    QTest::newRow("application style, disabled") << QStringLiteral("Save") << QStringLiteral("application disabled");
}

// The caption draws what a plain label with its settings draws, pixel for pixel, on its first
// paint and on later ones.
void TestToolBar::captionPaintsAsTheLabel()
{
    QFETCH(QString, text);
    QFETCH(QString, change);
    QWidget window;
    window.setAutoFillBackground(true);
    QPalette dark = window.palette();
    dark.setColor(QPalette::Window, QColor(0x2b, 0x2f, 0x36));
    dark.setColor(QPalette::WindowText, QColor(0xe8, 0xe8, 0xe8));
    window.setPalette(dark);
    auto* button = new ToolBarButton(&window);
    button->setToolBarButtonText(text);
    QLabel* caption = button->label();
    // Takes the caption out of its button and makes it a child of the window. It can then be
    // placed beside the plain label and stays visible when the button is hidden.
    caption->setParent(&window);
    // Out of the pointer's way: entered, the button would mark its caption hovered.
    button->hide();
    auto* reference = new QLabel(text, &window);
    const QSize size(change == QLatin1String("narrow") ? 40 : 90, 48);
    caption->setGeometry(QRect(QPoint(10, 10), size));
    // The same height and size as the caption, 120 px from the left. The caption ends at 100 at
    // most, so the two do not overlap.
    reference->setGeometry(QRect(QPoint(120, 10), size));
    for (QLabel* label : {caption, reference}) {
        // A plain label neither wraps nor centres by default. Both labels get the settings, so
        // that they start out equal.
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignCenter);
        if (change == QLatin1String("disabled")) {
            label->setEnabled(false);
        } else if (change == QLatin1String("palette")) {
            QPalette red = label->palette();
            red.setColor(QPalette::WindowText, QColor(0xd0, 0x30, 0x30));
            label->setPalette(red);
        } else if (change == QLatin1String("font")) {
            QFont larger = label->font();
            larger.setPointSizeF(larger.pointSizeF() * 1.5);
            label->setFont(larger);
        } else if (change == QLatin1String("left")) {
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setWordWrap(false);
            label->setIndent(4);
            label->setMargin(2);
        } else if (change == QLatin1String("styled")) {
            label->setStyleSheet(QStringLiteral("color: #7fd07f; background: #402020; padding: 3px;"));
        } else if (change.startsWith(QLatin1String("application"))) {
            // What the application's style sheet says for captions, by name, hover and state.
            label->setObjectName(QStringLiteral("ToolBarButtonLabel"));
            // Set before the style sheet is applied. Rules that depend on a property are matched
            // when the widget is polished, not when the property changes later.
            label->setProperty("hovered", change.endsWith(QLatin1String("hovered")));
            label->setEnabled(!change.endsWith(QLatin1String("disabled")));
        }
    }
    if (change.startsWith(QLatin1String("application"))) {
        ApplicationStyleLoader::instance()->reloadStyleSheets();
        GuiBase::applyStyleSheet(&window);
    }
    window.resize(240, 70);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto part = [&window](QLabel* label) {
        // Grabs the window and not the label, so the dark background behind the text is in the
        // picture. One common format keeps the comparison to colours.
        return window.grab(label->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    // The second round covers painting from anything the caption kept from the first one.
    for (int paint = 0; paint < 2; ++paint) {
        const QImage drawn = part(caption);
        QCOMPARE(drawn, part(reference));
        // The text is there, not only the background.
        QImage blank(drawn.size(), drawn.format());
        // A picture filled with the colour of its own corner. If the drawing equalled it, both
        // labels would be empty and the comparison above would prove nothing.
        blank.fill(drawn.pixel(0, 0));
        QVERIFY(drawn != blank);
        caption->update();
        reference->update();
    }
}

void TestToolBar::toolBarButtonFollowsCheckAndHover()
{
    QWidget window;
    auto* button = new ToolBarButton(&window);
    button->setCheckable(true);
    button->setToolBarButtonText(QStringLiteral("Caption"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(button->height(), 62);
    // The caption's look is steered by this property on the label, so the test reads the property
    // and needs no real pointer.
    const auto hovered = [button] { return button->label()->property("hovered").toBool(); };

    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(button, &enter);
    QVERIFY(hovered());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    QVERIFY(!hovered());

    button->toggle();
    QVERIFY(button->image()->isChecked());
    // The arrow is first asked for here, after the button was checked, so it must come into being
    // checked.
    QVERIFY(button->indicator()->isChecked());
    QVERIFY(hovered());
    QApplication::sendEvent(button, &leave);
    // While the button is checked, a leaving pointer does not take the hovered look away.
    QVERIFY(hovered());

    button->toggle();
    QVERIFY(!button->image()->isChecked());
    QVERIFY(!button->indicator()->isChecked());
    // The pointer left earlier, so with the check gone nothing keeps the look.
    QVERIFY(!hovered());

    // A disabled button never looks hovered.
    QApplication::sendEvent(button, &enter);
    QVERIFY(hovered());
    button->setEnabled(false);
    // Cleared at once by disabling; there is no leave event in between.
    QVERIFY(!hovered());
    QApplication::sendEvent(button, &enter);
    QVERIFY(!hovered());
}

void TestToolBar::upwardMenu()
{
    // A button alone in its window: centred at x 500, its top at y 700.
    ToolBarMenuButton button;
    button.setGeometry(450, 700, 100, 62);
    auto* menu = new SizedMenu;
    menu->addAction(QStringLiteral("one"));
    button.setMenuInUpDirection(menu);
    QCOMPARE(button.menu(), menu);
    // The button becomes the menu's parent and so deletes it.
    QCOMPARE(menu->parent(), &button);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    // Makes sure that the window really stands where it was put, since the numbers below are
    // counted from there.
    QCOMPARE(button.mapToGlobal(QPoint(50, 0)), QPoint(500, 700));

    menu->popup(QPoint(0, 0));
    QVERIFY(menu->isVisible());
    // The menu was asked for at 0, 0 and is moved above the button: centred, 500 - 200 / 2 = 400,
    // and 5 px clear of its top, 700 - 100 - 5 = 595.
    QCOMPARE(menu->pos(), QPoint(400, 595));
    menu->hide();

    // A null menu leaves the one it has.
    button.setMenuInUpDirection(static_cast<QMenu*>(nullptr));
    // The menu set before must survive the null, still attached to the button.
    QCOMPARE(button.menu(), menu);
}

void TestToolBar::upwardPopupOnEveryClick()
{
    ToolBarMenuButton button;
    button.setGeometry(450, 700, 100, 62);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QWidget owner;
    auto* popup = new QWidget(&owner);
    popup->setFixedSize(120, 80);
    // Shown first, so that the check further down proves that handing the popup over hides it.
    popup->show();
    button.setMenuInUpDirection(popup);
    QCOMPARE(button.popup(), popup);
    QVERIFY(popup->isHidden());
    // The popup becomes a window of its own although it keeps its parent. As an ordinary child it
    // would be placed and clipped inside that parent.
    QVERIFY(popup->isWindow());
    // Still the caller's.
    QCOMPARE(popup->parent(), &owner);

    for (int click = 0; click < 2; ++click) {
        // Hidden and moved away before each click, so the second click has to show and place it
        // again and cannot pass on the result of the first.
        popup->hide();
        popup->move(0, 0);
        button.click();
        QVERIFY(popup->isVisible());
        // Centred over the button at 440 and 5 px above it at 615.
        QCOMPARE(popup->pos(), QPoint(500 - 60, 700 - 80 - 5));
    }
}

void TestToolBar::popupMadeAtTheFirstClick_data()
{
    QTest::addColumn<bool>("handedOver");
    QTest::newRow("returned") << false;
    // As a workspace does: its maker gives the popup to the button, then returns it.
    QTest::newRow("handed over by the maker") << true;
}

void TestToolBar::popupMadeAtTheFirstClick()
{
    QFETCH(bool, handedOver);
    ToolBarMenuButton button;
    button.setGeometry(450, 700, 100, 62);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QWidget owner;
    int made = 0;
    QWidget* popup = nullptr;
    // The maker uses local variables by reference and therefore must run only while this method
    // does; here the clicks below call it.
    button.setPopupMaker([&]() -> QWidget* {
        ++made;
        popup = new QWidget(&owner);
        popup->setFixedSize(120, 80);
        // In this case the button is handed the popup while it is still waiting for the maker to
        // return. The same popup then arrives twice and must be neither made again nor lost.
        if (handedOver)
            button.setMenuInUpDirection(popup);
        return popup;
    });
    // Setting the maker must not call it; the popup is wanted at the first click.
    QCOMPARE(made, 0);
    QCOMPARE(button.popup(), nullptr);

    for (int click = 0; click < 3; ++click) {
        button.click();
        // Checked on three clicks: the popup from the first is used again, however it was handed
        // over.
        QCOMPARE(made, 1);
        QCOMPARE(button.popup(), popup);
        QVERIFY(popup->isWindow());
        QVERIFY(popup->isVisible());
        QCOMPARE(popup->pos(), QPoint(500 - 60, 700 - 80 - 5));
        QCOMPARE(popup->parent(), &owner);
        // Puts the popup out of sight and out of place, so that the next click must do both again.
        popup->hide();
        popup->move(0, 0);
    }
}

void TestToolBar::badgeFollowsItemCount()
{
    ToolBarCartButton empty;
    QCOMPARE(empty.property("active").toBool(), false);
    QCOMPARE(empty.badge()->count(), 0);
    QCOMPARE(empty.toolTip(), QStringLiteral("Show Upload-List contents"));

    fillCart(1);
    // The button exists already, so it learns of the new count from this signal.
    Q_EMIT cart()->itemCountChanged(1);
    QCOMPARE(empty.property("active").toBool(), true);
    QCOMPARE(empty.badge()->count(), 1);

    // Built with the cart's count.
    fillCart(2);
    // No signal has reached this button when it is checked, so its count of 2 must have been read
    // from the cart while it was built.
    ToolBarCartButton filled;
    QCOMPARE(filled.property("active").toBool(), true);
    QCOMPARE(filled.badge()->count(), 2);
    // The cart still holds two items here. The expected 0 therefore shows that the badge takes the
    // number sent with the signal and does not count again.
    Q_EMIT cart()->itemCountChanged(0);
    QCOMPARE(filled.property("active").toBool(), false);
    QCOMPARE(filled.badge()->count(), 0);
}

void TestToolBar::orderCaption_data()
{
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("caption");

    // An empty price must leave the caption without brackets.
    QTest::newRow("no price") << "" << "Add to cart";
    QTest::newRow("a price") << QStringLiteral("12,99 €") << QStringLiteral("Add to cart (12,99 €)");
}

void TestToolBar::orderCaption()
{
    QFETCH(QString, price);
    QFETCH(QString, caption);

    ToolbarCartWidget strip;
    QCOMPARE(strip.height(), 35);
    QCOMPARE(strip.orderButton()->objectName(), QStringLiteral("toolBarOrderButton"));
    QCOMPARE(strip.orderButton()->toolTip(), QStringLiteral("Put project in to the shopping cart"));
    QCOMPARE(strip.orderButton()->text(), QStringLiteral("Add to cart"));
    strip.connectSignals();
    // Sets a price first, so the row without one shows that an earlier price is taken out of the
    // caption again.
    Q_EMIT cart()->currentProductPriceChanged(QStringLiteral("1,00 €"));
    // The caption also takes the cart's count along.
    fillCart(3);
    Q_EMIT cart()->currentProductPriceChanged(price);
    QCOMPARE(strip.orderButton()->text(), caption);
    QCOMPARE(strip.cartButton()->badge()->count(), 3);
}

void TestToolBar::inactiveStripIgnoresPriceAndClicks()
{
    ToolbarCartWidget strip;
    strip.connectSignals();
    // Called twice on purpose; a single disconnectSignals() below must be enough to undo both.
    strip.connectSignals();
    Q_EMIT cart()->currentProductPriceChanged(QStringLiteral("5 €"));
    QCOMPARE(strip.orderButton()->text(), QStringLiteral("Add to cart (5 €)"));
    strip.disconnectSignals();
    QVERIFY(!strip.signalsConnected());

    // A different price than before, so the unchanged caption shows that the strip no longer
    // listens.
    Q_EMIT cart()->currentProductPriceChanged(QStringLiteral("7 €"));
    QCOMPARE(strip.orderButton()->text(), QStringLiteral("Add to cart (5 €)"));
    // Neither button is wired to the strip any more.
    QVERIFY(!QObject::disconnect(strip.orderButton(), &QPushButton::clicked, &strip,
                                 &ToolbarCartWidget::onOrderButtonClicked));
    // disconnect() returns false if there was no such connection, which makes it usable as a
    // question. It would also break a connection it found.
    QVERIFY(!QObject::disconnect(strip.cartButton()->button(), &QPushButton::clicked, &strip,
                                 &ToolbarCartWidget::onCartButtonClicked));
    // The badge is not the strip's to wire: it still follows the cart.
    fillCart(2);
    Q_EMIT cart()->itemCountChanged(2);
    QCOMPARE(strip.cartButton()->badge()->count(), 2);
    QCOMPARE(strip.cartButton()->property("active").toBool(), true);

    // Connected once only, however often asked.
    strip.connectSignals();
    QVERIFY(QObject::disconnect(strip.orderButton(), &QPushButton::clicked, &strip,
                                &ToolbarCartWidget::onOrderButtonClicked));
    QVERIFY(!QObject::disconnect(strip.orderButton(), &QPushButton::clicked, &strip,
                                 &ToolbarCartWidget::onOrderButtonClicked));
}

void TestToolBar::badgePassesPointerOn()
{
    ToolBarCartButton cartButton;
    cartButton.resize(48, 35);
    cartButton.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cartButton));
    ToolBarCartButtonOverlayWidget* badge = cartButton.badge();
    // The badge covers the button exactly and so receives the pointer in its place. That is why it
    // has to pass clicks and hovering on.
    QCOMPARE(badge->geometry(), cartButton.button()->geometry());
    QCOMPARE(badge->sizeHint(), cartButton.button()->sizeHint());
    // The cursor also decides whether clicks are passed on: the end of this test sets an arrow
    // instead and expects no further click.
    QCOMPARE(badge->cursor().shape(), Qt::PointingHandCursor);

    // Both spies watch the button underneath, while the events below are sent to the badge.
    QSignalSpy clicked(cartButton.button(), &QPushButton::clicked);
    QSignalSpy hover(cartButton.button(), &FlatImageButton::hoverStateChanged);
    QTest::mousePress(badge, Qt::LeftButton, {}, badge->rect().center());
    QTest::mouseRelease(badge, Qt::LeftButton, {}, badge->rect().center());
    QCOMPARE(clicked.count(), 1);

    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), badge->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(badge, &enter);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(badge, &leave);
    // One change for entering and one for leaving, in that order.
    QCOMPARE(hover.count(), 2);
    QCOMPARE(hover.at(0).first().toBool(), true);
    QCOMPARE(hover.at(1).first().toBool(), false);

    // Without the pointing hand the badge is not a button.
    cartButton.setCursor(Qt::ArrowCursor);
    QTest::mousePress(badge, Qt::LeftButton, {}, badge->rect().center());
    QCOMPARE(clicked.count(), 1);
}

void TestToolBar::badgePainting_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("empty: no badge") << 0;
    QTest::newRow("three items") << 3;
}

void TestToolBar::badgePainting()
{
    QFETCH(int, count);

    fillCart(count);
    QWidget window;
    // With black behind it, white pixels can be taken as the badge's circle.
    window.setStyleSheet(QStringLiteral("background: black;"));
    auto* cartButton = new ToolBarCartButton(&window);
    cartButton->setGeometry(0, 0, 60, 35);
    window.resize(60, 35);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QImage image(cartButton->size(), QImage::Format_ARGB32);
    image.fill(Qt::black);
    // render() also draws the child widgets, and so the badge on top of the button.
    cartButton->render(&image);

    const QRect badge = cartButton->badge()->geometry();
    // The pixels read below need this much room: the columns start at the width minus 18 and the
    // rows go down to 17.
    QVERIFY(badge.width() > 20 && badge.height() >= 18);
    // Cut down to the badge, so that the coordinates from here on count from its top left corner.
    image = image.copy(badge);
    const int w = badge.width();
    // Left inside the circle, clear of the digit; and outside the circle's corner.
    const QColor inside = image.pixelColor(w - 16, 10);
    // Just outside the 16 by 16 square that holds the circle; white here would mean a square or a
    // larger badge.
    const QColor corner = image.pixelColor(w - 2, 1);
    QVERIFY(corner != QColor(Qt::white));
    if (count == 0) {
        // With an empty cart no circle may be painted at all, so the search for the digit is left
        // out.
        QVERIFY(inside != QColor(Qt::white));
        return;
    }
    QCOMPARE(inside, QColor(Qt::white));
    // The digit in the highlight colour, inside the circle.
    const QColor highlight = ApplicationDefault::highlightColor();
    int digitPixels = 0;
    // Goes through that square, from the width minus 18 to the width minus 3 and from row 2 to row
    // 17.
    for (int y = 2; y <= 17; ++y) {
        for (int x = w - 18; x <= w - 3; ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Each channel may be off by up to 39, because the strokes of a small digit are mostly
            // blended with the white around them.
            if (std::abs(pixel.red() - highlight.red()) < 40 && std::abs(pixel.green() - highlight.green()) < 40
                && std::abs(pixel.blue() - highlight.blue()) < 40)
                ++digitPixels;
        }
    }
    // A few pixels are enough, since the shape of the digit depends on the font; on failure the
    // count found is printed.
    QVERIFY2(digitPixels >= 4, qPrintable(QString::number(digitPixels)));
}

QTEST_MAIN(TestToolBar)
#include "tst_toolbar.moc"
