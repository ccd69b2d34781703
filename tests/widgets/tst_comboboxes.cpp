/*
 * Drives the combo boxes as a user would, with keys, clicks and wheel events, and checks the rows
 * they list, the signals they send and the way their rows and samples are painted. Tests that need
 * focus or a popup put the box in a styled window kept in mWindow, which cleanup destroys after
 * every row; the others use a box on the stack that is never shown. Signal spies separate a change
 * made by the user, which is announced, from one made by code, which is not. The wheel and undo
 * tests also build the surroundings in which a box could pass an event on or take it away from
 * others. The application style is set once, before any box is made.
 */
#include "app/UserDefault.h"
#include "controller/DocumentManager.h"
#include "model/project/Project.h"
#include "text/FontManager.h"
#include "widgets/panels/DrawLine.h"
#include "widgets/toolkit/ApplicationStyleLoader.h"
#include "widgets/toolkit/ComboBox.h"
#include "widgets/toolkit/ComboMenuDelegate.h"
#include "widgets/toolkit/FontComboMenuDelegate.h"
#include "widgets/toolkit/FontFamilyComboBox.h"
#include "widgets/toolkit/FontSizeComboBox.h"
#include "widgets/toolkit/GuiBase.h"
#include "widgets/toolkit/LineHeightComboBox.h"
#include "widgets/toolkit/Menu.h"
#include "widgets/toolkit/PenStyleComboBox.h"
#include "widgets/toolkit/PixmapDelegate.h"
#include "widgets/toolkit/SvgImageButton.h"
#include "widgets/workspace/DrawingProjectWidget.h"

#include "WidgetTestSupport.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QUndoCommand>
#include <QUndoStack>
#include <QVBoxLayout>
#include <QtTest>
#include <qpa/qwindowsysteminterface.h>

#include <memory>

using namespace WidgetTestSupport;

namespace {

// Includes separator rows, which come out as empty strings; fontSizeList counts on that for its
// expected list.
QStringList texts(const QComboBox* box)
{
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list << box->itemText(i);
    return list;
}

bool isSeparator(const QComboBox* box, int row)
{
    // QComboBox marks the rows made by insertSeparator with this text in the accessible
    // description, and that is the only thing that tells them from an ordinary empty row.
    return box->itemData(row, Qt::AccessibleDescriptionRole).toString() == QLatin1String("separator");
}

QStringList presetTexts()
{
    QStringList list;
    // The presets are doubles, but the box lists them as whole numbers, so the same truncation is
    // done here.
    for (double size : FontManager::fontSizes())
        list << QString::number(int(size));
    return list;
}

// Picks a row in the open popup with the keyboard, as the user does.
void pickInPopup(QComboBox* box, int row)
{
    box->showPopup();
    QAbstractItemView* view = box->view();
    QTRY_VERIFY(view->isVisible());
    // This moves only the highlight in the list. The box takes the row over when Return is
    // pressed, which also closes the popup, so the wait below shows that the choice went through.
    view->setCurrentIndex(box->model()->index(row, box->modelColumn(), box->rootModelIndex()));
    QTest::keyClick(view, Qt::Key_Return);
    QTRY_VERIFY(!view->isVisible());
}

void typeInto(QComboBox* box, const QString& text)
{
    // Selecting the old text first makes the first typed key replace it, so the result does not
    // depend on what the box showed before.
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), text);
}

} // namespace

class tst_ComboBoxes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void arrowButtonOpensPopup();
    void arrowMadeWhenShown_data();
    void arrowMadeWhenShown();
    void popupRows();
    void popupRowsHoweverOpened_data();
    void popupRowsHoweverOpened();
    void fontSizeList_data();
    void fontSizeList();
    void typedSizes_data();
    void typedSizes();
    void pickedSizes();
    void fontFamilies();
    void familyPopupOpensAtTop();
    void familyRowsDrawn();
    void lineHeights_data();
    void lineHeights();
    void lineHeightPicked();
    void penStyles();
    void penStyleRows();
    void drawLineSamples_data();
    void drawLineSamples();
    void upAndDownOpenThePopup_data();
    void upAndDownOpenThePopup();
    void wheelChangesNothing();
    void undoRedoKeys_data();
    void undoRedoKeys();
    void menuTakesTheNativeStyle();

private:
    // A shown window in the dark style holding the widget.
    QWidget* styledWindow(QWidget* content);
    // Passed by reference to the helper that shows the window, and reset in cleanup, so a box made
    // with new lives until its row ends.
    std::unique_ptr<QWidget> mWindow;
};

void tst_ComboBoxes::initTestCase()
{
    UserDefault::setApplicationStyle(2);
    // The row heights and arrow rules tested below come from this style sheet, so the run stops
    // here if it is empty.
    QVERIFY(!ApplicationStyleLoader::instance()->currentApplicationStyle().styleSheet.isEmpty());
}

void tst_ComboBoxes::cleanup()
{
    mWindow.reset();
}

QWidget* tst_ComboBoxes::styledWindow(QWidget* content)
{
    return showStyled(mWindow, content, QSize(400, 300));
}

void tst_ComboBoxes::arrowButtonOpensPopup()
{
    auto* box = new ComboBox();
    box->addItems({QStringLiteral("One"), QStringLiteral("Two")});
    QVERIFY(styledWindow(box));
    QCOMPARE(box->sizeAdjustPolicy(), QComboBox::AdjustToContentsOnFirstShow);
    QVERIFY(qobject_cast<ComboMenuDelegate*>(box->itemDelegate()));
    // Fixed by the rule's minimum and maximum height.
    QCOMPARE(box->minimumHeight(), box->maximumHeight());

    SvgImageButton* arrow = box->findChild<SvgImageButton*>(QStringLiteral("ComboBoxDownArrowButton"));
    QVERIFY(arrow);
    // Found by its object name as well as through the accessor, because style sheet rules can
    // select by that name.
    QCOMPARE(arrow, box->arrowButton());
    QCOMPARE(arrow->filePath(), QStringLiteral(":/images/ic_keyboard_arrow_down_white_24px.svg"));
    QCOMPARE(arrow->padding(), 0.0);
    // A fixed width from the rule (its negative margin included).
    QCOMPARE(arrow->minimumWidth(), arrow->maximumWidth());
    // Bounds instead of exact numbers: at most 20 pixels wide, with its right edge within 4 pixels
    // of the box's.
    QVERIFY(arrow->width() <= 20);
    // At the right end of the box.
    QVERIFY(arrow->geometry().right() >= box->width() - 4);

    QTest::mouseClick(arrow, Qt::LeftButton);
    QTRY_VERIFY(box->view()->isVisible());
    box->hidePopup();
}

void tst_ComboBoxes::arrowMadeWhenShown_data()
{
    QTest::addColumn<bool>("shownLater");
    // True for the row where arrowButton() is called before anything is shown, which has to create
    // the waiting arrow there and then.
    QTest::addColumn<bool>("askedFirst");

    QTest::newRow("shown with its window") << false << false;
    QTest::newRow("shown in a shown window") << true << false;
    QTest::newRow("asked for before shown") << false << true;
}

// A box whose arrow waits for its first showing looks, once shown, as one made with it.
void tst_ComboBoxes::arrowMadeWhenShown()
{
    QFETCH(bool, shownLater);
    QFETCH(bool, askedFirst);
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    auto* atOnce = new ComboBox(content);
    auto* whenShown = new ComboBox(ComboBox::ArrowWhenShown, content);
    for (ComboBox* box : {atOnce, whenShown}) {
        box->addItems({QStringLiteral("1"), QStringLiteral("2-3")});
        box->setFixedWidth(100);
        row->addWidget(box);
        // Hidden explicitly, so showing the window later does not show the boxes with it.
        if (shownLater)
            box->hide();
    }
    // A control made after the boxes: a late arrow must not end up behind it.
    auto* after = new QPushButton(QStringLiteral("After"), content);
    row->addWidget(after);
    // The arrow made on request must be the one used from then on; the QCOMPARE of findChild and
    // arrowButton() below would notice a second one.
    if (askedFirst)
        QVERIFY(whenShown->arrowButton());
    QVERIFY(styledWindow(content));
    if (shownLater) {
        atOnce->show();
        whenShown->show();
    }
    // Lets pending layout and show events run, so that the geometries compared below are final.
    QApplication::processEvents();

    SvgImageButton* arrow = whenShown->findChild<SvgImageButton*>(QStringLiteral("ComboBoxDownArrowButton"));
    QVERIFY(arrow);
    QCOMPARE(arrow, whenShown->arrowButton());
    QVERIFY(arrow->isVisible());
    QCOMPARE(arrow->geometry(), atOnce->arrowButton()->geometry());
    QCOMPARE(whenShown->size(), atOnce->size());
    // The arrow takes the focus right after its box, as one made with the box does.
    QCOMPARE(atOnce->nextInFocusChain(), atOnce->arrowButton());
    // Qt puts a newly made widget at the end of the window's focus chain. An arrow made late would
    // thus come after the "After" button unless it is moved, and Tab would reach it out of order.
    QCOMPARE(whenShown->nextInFocusChain(), arrow);
    QCOMPARE(arrow->nextInFocusChain(), after);
    // Width and items are the same in both boxes, so any difference in the pictures would have to
    // come from the arrow.
    QCOMPARE(whenShown->grab().toImage(), atOnce->grab().toImage());
    QTest::mouseClick(arrow, Qt::LeftButton);
    QTRY_VERIFY(whenShown->view()->isVisible());
    whenShown->hidePopup();
}

void tst_ComboBoxes::popupRows()
{
    ComboBox box;
    box.addItem(QStringLiteral("A"));
    QStyleOptionViewItem option;
    // The option is only 10 pixels high, so a hint of 30 or more has to come from the delegate.
    option.rect = QRect(0, 0, 100, 10);
    const QModelIndex index = box.model()->index(0, 0);
    QVERIFY(box.itemDelegate()->sizeHint(option, index).height() >= 30);

    FontFamilyComboBox families;
    // Row 1 is the first family, as row 0 holds a group header.
    QCOMPARE(families.itemDelegate()->sizeHint(option, families.model()->index(1, 0)).width(), 350);
    QVERIFY(families.itemDelegate()->sizeHint(option, families.model()->index(1, 0)).height() >= 30);
}

// The popup list is made when first needed: whichever way it is first reached, the rows shown are
// the box's own, and a kind with a delegate of its own keeps it.
void tst_ComboBoxes::popupRowsHoweverOpened_data()
{
    QTest::addColumn<bool>("penStyles");
    // Names the action to take; the test's last branch takes any name it does not know as the
    // typed letter.
    QTest::addColumn<QString>("way");
    QTest::addColumn<QByteArray>("delegate");
    for (const QString& way : {QStringLiteral("arrow button"), QStringLiteral("click on the box"),
                               QStringLiteral("Down key"), QStringLiteral("F4 key"),
                               QStringLiteral("letter typed first")}) {
        // Every way is tried twice, once with a plain box and once with the pen style box, whose
        // own delegate must not be replaced when the list is made.
        QTest::newRow(qPrintable(way)) << false << way << QByteArray("ComboMenuDelegate");
        QTest::newRow(qPrintable(QStringLiteral("pen styles, ") + way)) << true << way << QByteArray("PixmapDelegate");
    }
}

void tst_ComboBoxes::popupRowsHoweverOpened()
{
    QFETCH(bool, penStyles);
    QFETCH(QString, way);
    QFETCH(QByteArray, delegate);
    ComboBox* box = penStyles ? new PenStyleComboBox() : new ComboBox();
    if (!penStyles)
        box->addItems({QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")});
    QVERIFY(styledWindow(box));
    // Asked as a plain combo box, which passes by the box's own accessors.
    QComboBox* plain = box;
    if (way == QLatin1String("arrow button")) {
        QTest::mouseClick(box->arrowButton(), Qt::LeftButton);
    } else if (way == QLatin1String("click on the box")) {
        // 5 pixels from the left edge, well away from the arrow button at the right end.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    } else if (way == QLatin1String("Down key")) {
        QTest::keyClick(box, Qt::Key_Down);
    } else if (way == QLatin1String("F4 key")) {
        QTest::keyClick(box, Qt::Key_F4);
    } else {
        // The keyboard search makes the list without opening it.
        QTest::keyClick(box, Qt::Key_T);
        QTest::mouseClick(box->arrowButton(), Qt::LeftButton);
    }
    QTRY_VERIFY(plain->view()->isVisible());
    // The class name must match exactly. A qobject_cast to the delegate type would also accept a
    // subclass of it.
    QCOMPARE(QByteArray(plain->itemDelegate()->metaObject()->className()), delegate);
    // Both accessors must lead to one delegate, whichever of them was asked first.
    QCOMPARE(plain->itemDelegate(), box->itemDelegate());
    if (!penStyles)
        QVERIFY(plain->view()->visualRect(plain->model()->index(0, 0)).height() >= 30);
    box->hidePopup();
}

void tst_ComboBoxes::fontSizeList_data()
{
    QTest::addColumn<double>("size");
    QTest::addColumn<QString>("first");
    // True when the size is put above the presets with a separator between them.
    QTest::addColumn<bool>("separator");
    QTest::addColumn<QString>("current");
    QTest::addColumn<double>("shown");

    QTest::newRow("a preset") << 12.0 << QString() << false << "12" << 12.0;
    // 15 is not a preset, so the list reads "15", a separator, then the presets.
    QTest::newRow("outside the presets") << 15.0 << "15" << true << "15" << 15.0;
    QTest::newRow("fraction truncated") << 15.7 << "15" << true << "15" << 15.0;
    // Sizes are held between 0 and 300, so 500 becomes 300. The clamped value is no preset either
    // and gets an entry of its own.
    QTest::newRow("above the range") << 500.0 << "300" << true << "300" << 300.0;
    QTest::newRow("below the range") << -5.0 << "0" << true << "0" << 0.0;
    // Exactly -1 stands for a mixed selection and is not clamped, unlike the -5 above. Its "--"
    // entry has no separator after it.
    QTest::newRow("mixed") << -1.0 << "--" << false << "--" << -1.0;
}

void tst_ComboBoxes::fontSizeList()
{
    QFETCH(double, size);
    QFETCH(QString, first);
    QFETCH(bool, separator);
    QFETCH(QString, current);
    QFETCH(double, shown);

    FontSizeComboBox box;
    // Set up before the first call, so that signals sent while the list is rebuilt would be
    // counted.
    QSignalSpy changed(&box, &FontSizeComboBox::fontSizeChanged);
    // A new box shows the mixed state.
    QCOMPARE(box.currentText(), QStringLiteral("--"));
    QVERIFY(box.isEditable());
    QCOMPARE(box.insertPolicy(), QComboBox::NoInsert);
    QCOMPARE(box.minimumWidth(), 100);

    box.setFontSize(size);
    QStringList expected;
    if (!first.isEmpty())
        expected << first;
    // A separator row has no text, so it appears as an empty string in second place.
    if (separator)
        expected << QString();
    expected << presetTexts();
    QCOMPARE(texts(&box), expected);
    if (separator)
        QVERIFY(isSeparator(&box, 1));
    QCOMPARE(box.currentText(), current);
    QCOMPARE(box.fontSize(), shown);
    // Rebuilding is never the user's change.
    QCOMPARE(changed.count(), 0);
}

void tst_ComboBoxes::typedSizes_data()
{
    QTest::addColumn<QString>("firstTyped");
    QTest::addColumn<QString>("thenTyped");
    QTest::addColumn<int>("emitted");

    // The text passes through "1" on the way to "12", and only the finished size is to be
    // announced.
    QTest::newRow("1, then 12") << "1" << "2" << 12;
    // A lone 7 is silent while 8 is announced. The \b in the second text stands for the Backspace
    // key, so the box goes from "7" to empty to "8".
    QTest::newRow("7, then 8") << "7" << "\b8" << 8;
    // -1 stands for no signal at all.
    QTest::newRow("letters") << "a" << "b" << -1;
}

void tst_ComboBoxes::typedSizes()
{
    QFETCH(QString, firstTyped);
    QFETCH(QString, thenTyped);
    QFETCH(int, emitted);

    auto* box = new FontSizeComboBox();
    QVERIFY(styledWindow(box));
    box->lineEdit()->setFocus();
    QSignalSpy changed(box, &FontSizeComboBox::fontSizeChanged);

    typeInto(box, firstTyped);
    // Checked before the second part is typed, so a signal sent for the unfinished text cannot
    // hide among the later ones.
    QCOMPARE(changed.count(), 0);
    for (QChar c : thenTyped) {
        if (c == QLatin1Char('\b'))
            QTest::keyClick(box->lineEdit(), Qt::Key_Backspace);
        else
            QTest::keyClicks(box->lineEdit(), QString(c));
    }
    if (emitted < 0) {
        QCOMPARE(changed.count(), 0);
        // There is no size to compare after letters, and the Return check below needs one.
        return;
    }
    QCOMPARE(changed.count(), 1);
    // The first signal's first argument.
    QCOMPARE(changed.first().first().toInt(), emitted);
    QCOMPARE(box->fontSize(), double(emitted));

    // Return with a size takes the focus away from the box.
    QVERIFY(box->lineEdit()->hasFocus());
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    QTRY_VERIFY(!box->lineEdit()->hasFocus());
}

void tst_ComboBoxes::pickedSizes()
{
    auto* box = new FontSizeComboBox();
    QVERIFY(styledWindow(box));
    QSignalSpy changed(box, &FontSizeComboBox::fontSizeChanged);

    // Picking a preset from the popup takes the typing path.
    const int row24 = box->findText(QStringLiteral("24"));
    pickInPopup(box, row24);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().toInt(), 24);

    box->setFontSize(-1);
    // Puts other text in place of the "--", so that picking row 0 has something to bring back.
    typeInto(box, QStringLiteral("1"));
    changed.clear();
    // Row 0 is the "--" entry. Picking it restores the mixed state without a signal, as there is
    // no size to announce; the line height box does announce this choice.
    pickInPopup(box, 0);
    QCOMPARE(box->currentText(), QStringLiteral("--"));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(box->fontSize(), -1.0);
}

void tst_ComboBoxes::fontFamilies()
{
    FontFamilyComboBox box;
    QVERIFY(qobject_cast<FontComboMenuDelegate*>(box.itemDelegate()));
    auto* model = qobject_cast<QStandardItemModel*>(box.model());
    QVERIFY(model);
    QCOMPARE(model->columnCount(), 1);

    const QList<QStringList> groups = {FontManager::_serifFontFamilies, FontManager::_sansSerifFontFamilies,
                                       FontManager::_displayFontFamilies, FontManager::_handwritingFontFamilies,
                                       FontManager::_monospaceFontFamilies};
    const QStringList headers = {"SERIF", "SANS SERIF", "DISPLAY", "HANDWRITING", "MONOSPACE"};
    // Runs through headers and families alike. Comparing it with rowCount() at the end shows that
    // there are no rows beyond the expected ones.
    int row = 0;
    for (int g = 0; g < groups.size(); ++g) {
        QStandardItem* header = model->item(row++);
        QCOMPARE(header->text(), headers.at(g));
        QCOMPARE(header->data(Qt::AccessibleDescriptionRole).toString(), QStringLiteral("parent"));
        // A header is neither selectable nor enabled, so neither the mouse nor the keys can settle
        // on it.
        QVERIFY(!(header->flags() & Qt::ItemIsSelectable));
        QVERIFY(!(header->flags() & Qt::ItemIsEnabled));
        QVERIFY(!groups.at(g).isEmpty());
        for (const QString& family : groups.at(g)) {
            QStandardItem* item = model->item(row++);
            QCOMPARE(item->text(), family);
            QCOMPARE(item->data(Qt::UserRole).toString(), family);
            QCOMPARE(item->data(Qt::AccessibleDescriptionRole).toString(), QStringLiteral("child"));
            // The expected name goes through QFont too, so that both sides have had the same
            // handling of the family name.
            QCOMPARE(item->data(Qt::FontRole).value<QFont>().family(), QFont(family).family());
        }
    }
    QCOMPARE(row, model->rowCount());
    // The current row is a family, never a header.
    QCOMPARE(box.currentIndex(), 1);

    QSignalSpy changed(&box, &FontFamilyComboBox::fontFamilyChanged);
    const QString family = FontManager::_displayFontFamilies.first();
    // Blanks around a known name are ignored.
    box.setFontFamily(QStringLiteral("  ") + family + QStringLiteral(" "));
    QCOMPARE(box.fontFamily(), family);
    box.setFontFamily(QStringLiteral("No Such Family"));
    // An unknown name leaves the choice as it was instead of clearing it.
    QCOMPARE(box.fontFamily(), family);
    // Upper and lower case make no difference, and the name read back is the listed spelling.
    box.setFontFamily(family.toLower());
    QCOMPARE(box.fontFamily(), family);
    // A family whose name itself ends in a blank is found by its own name.
    const QString blank = QStringLiteral("Sue Ellen Francisco ");
    QVERIFY(FontManager::fontFamilies().contains(blank));
    // The name has to be tried as given and not only trimmed, since trimming would lose the blank
    // that belongs to it.
    box.setFontFamily(blank);
    QCOMPARE(box.fontFamily(), blank);
    box.setFontFamily(family);
    box.setFontFamily(blank.trimmed());
    // Without its blank the name matches no entry, so the family set just before stays.
    QCOMPARE(box.fontFamily(), family);
    // Set from code: nothing announced.
    QCOMPARE(changed.count(), 0);
}

void tst_ComboBoxes::familyPopupOpensAtTop()
{
    // Made inside a styled parent, as panels make it: the list's own rule for this kind of box.
    QWidget styledParent;
    GuiBase::applyStyleSheet(&styledParent);
    auto* box = new FontFamilyComboBox(&styledParent);
    // Asking for the view makes the popup list while the box still has its styled parent, so the
    // list's width rule must already apply.
    QCOMPARE(box->view()->minimumWidth(), 300);
    QVERIFY(styledWindow(box));
    // The current family is in the last group. A combo box normally scrolls its popup to the
    // current row, which here would be far from the top.
    box->setFontFamily(FontManager::_monospaceFontFamilies.last());
    QSignalSpy changed(box, &FontFamilyComboBox::fontFamilyChanged);

    box->showPopup();
    QAbstractItemView* view = box->view();
    QTRY_VERIFY(view->isVisible());
    QScrollBar* bar = view->verticalScrollBar();
    // If the whole list fitted, the bar would be at 0 in any case and the checks after this would
    // show nothing.
    QVERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), 0);
    // Scrolled to the end before closing, so that the second opening has to go back to the top by
    // itself.
    bar->setValue(bar->maximum());
    box->hidePopup();
    box->showPopup();
    QTRY_VERIFY(view->isVisible());
    QCOMPARE(bar->value(), 0);

    // A header cannot be chosen, by keys or by a click.
    view->setCurrentIndex(box->model()->index(0, 0));
    // An item view does not take a disabled row as its current one.
    QVERIFY(view->currentIndex().row() != 0);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(box->model()->index(0, 0)).center());
    QVERIFY(box->currentIndex() != 0);
    QCOMPARE(box->fontFamily(), FontManager::_monospaceFontFamilies.last());
    // Drops whatever was recorded so far, so that the count of 1 below belongs to the pick alone.
    changed.clear();

    // Picking a family announces it.
    if (!view->isVisible())
        box->showPopup();
    QTRY_VERIFY(view->isVisible());
    // Looked up by the family name kept in the user role, which the family rows carry.
    const int row = box->findData(FontManager::_serifFontFamilies.first(), Qt::UserRole);
    view->setCurrentIndex(box->model()->index(row, 0));
    QTest::keyClick(view, Qt::Key_Return);
    QTRY_COMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().toString(), FontManager::_serifFontFamilies.first());
}

void tst_ComboBoxes::familyRowsDrawn()
{
    FontFamilyComboBox box;
    auto* delegate = qobject_cast<FontComboMenuDelegate*>(box.itemDelegate());
    QVERIFY(delegate);

    QStyleOptionViewItem header;
    header.rect = QRect(0, 0, 350, 30);
    header.palette = box.palette();
    // Starts with the row's background and font unset, so what is read back below was filled in by
    // the delegate.
    delegate->initStyleOption(&header, box.model()->index(0, 0));
    QCOMPARE(header.font.family(), QStringLiteral("Courier New"));
    QCOMPARE(header.font.pixelSize(), 15);
    QCOMPARE(header.backgroundBrush.color(), box.palette().color(QPalette::Dark));
    // The header's item is disabled, but its row must not be drawn greyed out, so the delegate
    // puts the enabled state back.
    QVERIFY(header.state & QStyle::State_Enabled);

    const QString family = FontManager::_handwritingFontFamilies.first();
    const int row = box.findData(family, Qt::UserRole);
    QStyleOptionViewItem child;
    child.rect = QRect(0, 0, 350, 30);
    delegate->initStyleOption(&child, box.model()->index(row, 0));
    QCOMPARE(child.font.family(), family);
    // The pixel size depends on the family.
    QCOMPARE(child.font.pixelSize(), FontManager::pixelSizeForCombobox(family));

    // The header's text in the palette's light colour, moved 10 pixels right.
    QPalette palette = box.palette();
    // Pure green text on dark blue over white: three colours that the test for green below can
    // tell apart, as white has too much red and the blue has no green.
    palette.setColor(QPalette::Light, QColor("#00FF00"));
    palette.setColor(QPalette::Dark, QColor("#000080"));
    QStyleOptionViewItem paintOption;
    paintOption.rect = QRect(0, 0, 350, 30);
    paintOption.palette = palette;
    paintOption.state = QStyle::State_Active;
    QImage image(350, 30, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is read.
        QPainter painter(&image);
        delegate->paint(&painter, paintOption, box.model()->index(0, 0));
    }
    // Starts at 350, past the last column. If no green is painted it stays there and fails the
    // upper limit of 40.
    int leftmostGreen = image.width();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.green() > 200 && c.red() < 60 && c.blue() < 60)
                leftmostGreen = qMin(leftmostGreen, x);
        }
    }
    // The text must start at 10 or later because of its indent; the limit of 40 leaves room for
    // the first letter's own margin.
    QVERIFY2(leftmostGreen >= 10 && leftmostGreen < 40, qPrintable(QString::number(leftmostGreen)));
}

void tst_ComboBoxes::lineHeights_data()
{
    QTest::addColumn<double>("factor");
    // 16 listed heights, or 17 while the "--" entry is there as well.
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("current");
    QTest::addColumn<double>("read");

    QTest::newRow("the default") << 1.0 << 16 << "1.0 - Default" << 1.0;
    QTest::newRow("half") << 0.5 << 16 << "0.5 - Half" << 0.5;
    QTest::newRow("plain label") << 1.3 << 16 << "1.3" << 1.3;
    QTest::newRow("mixed") << -1.0 << 17 << "--" << -1.0;
    // 1.05 is not listed and gets no entry, unlike an unlisted font size. The box is left with no
    // current row and reads -1, the same value as for mixed.
    QTest::newRow("not listed: no entry") << 1.05 << 16 << QString() << -1.0;
}

void tst_ComboBoxes::lineHeights()
{
    QFETCH(double, factor);
    QFETCH(int, count);
    QFETCH(QString, current);
    QFETCH(double, read);

    LineHeightComboBox box;
    QVERIFY(!box.isEditable());
    QCOMPARE(box.currentText(), QStringLiteral("--"));
    QSignalSpy changed(&box, &LineHeightComboBox::lineHeightChanged);

    box.setLineHeight(factor);
    QCOMPARE(box.count(), count);
    QCOMPARE(box.currentText(), current);
    // An empty current text has to mean no current row, and not a row without text.
    QCOMPARE(box.currentIndex() < 0, current.isEmpty());
    QCOMPARE(box.lineHeight(), read);
    QCOMPARE(changed.count(), 0);
    // The "--" entry goes in at the top, so the last row is the same with it and without it.
    QCOMPARE(box.itemText(count - 1), QStringLiteral("2.0 - Double"));

    // One list for every box.
    QCOMPARE(LineHeightComboBox::_lineHeights.size(), 16);
    LineHeightComboBox second;
    QCOMPARE(LineHeightComboBox::_lineHeights.size(), 16);
    // A new box starts out mixed, so it has the 16 heights and "--". The shared list must stay at
    // 16, or each further box would add to it.
    QCOMPARE(second.count(), 17);
}

void tst_ComboBoxes::lineHeightPicked()
{
    auto* box = new LineHeightComboBox();
    QVERIFY(styledWindow(box));
    QSignalSpy changed(box, &LineHeightComboBox::lineHeightChanged);

    pickInPopup(box, box->findText(QStringLiteral("1.5")));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.takeFirst().first().toDouble(), 1.5);

    // Brings "--" back as row 0 and makes it current.
    box->setLineHeight(-1);
    pickInPopup(box, 0);
    QCOMPARE(changed.count(), 1);
    // Picking the row that is already current still announces -1, so the signal must follow the
    // user's choice and not a change of index.
    QCOMPARE(changed.takeFirst().first().toDouble(), -1.0);
}

void tst_ComboBoxes::penStyles()
{
    auto* box = new PenStyleComboBox();
    QVERIFY(styledWindow(box));
    QCOMPARE(box->objectName(), QStringLiteral("penStyleCombo"));
    QVERIFY(qobject_cast<PixmapDelegate*>(box->itemDelegate()));
    QCOMPARE(box->sizeHint(), QSize(200, 16));
    QCOMPARE(box->count(), 6);
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(box->itemText(i), QString());
        // Row i holds the Qt::PenStyle value i + 1, from SolidLine at 1 to CustomDashLine at 6.
        QCOMPARE(box->itemData(i, Qt::UserRole).toInt(), i + 1);
    }

    const auto greyRuns = [box] {
        // Pixels of the sample colour along the box's middle row and anywhere in it.
        const QImage image = box->grab().toImage();
        int onMiddle = 0;
        int anywhere = 0;
        for (int y = 0; y < image.height(); ++y) {
            // The last 24 columns are left out because the arrow button is there.
            for (int x = 0; x < image.width() - 24; ++x) {
                const QColor c = image.pixelColor(x, y);
                // Grey within 11 of 0xb2, which is 178, in every channel: 167 to 189.
                const bool grey = qAbs(c.red() - 0xb2) < 12 && qAbs(c.green() - 0xb2) < 12 && qAbs(c.blue() - 0xb2) < 12;
                anywhere += grey;
                // The bool counts as 0 or 1, so the middle row gets its own total next to the one
                // for the whole picture.
                onMiddle += grey && y == image.height() / 2;
            }
        }
        return qMakePair(onMiddle, anywhere);
    };

    box->setPenStyle(Qt::SolidLine);
    QCOMPARE(box->penStyle(), Qt::SolidLine);
    const auto solid = greyRuns();
    // A solid line crosses more than half of the box; its count is the measure for the broken line
    // and the text that follow.
    QVERIFY2(solid.first > box->width() / 2, qPrintable(QString::number(solid.first)));

    box->setPenStyle(Qt::DashDotLine);
    // DashDotLine has the value 4 and so sits in row 4 - 1 = 3.
    QCOMPARE(box->currentIndex(), 3);
    QCOMPARE(box->penStyle(), Qt::DashDotLine);
    QVERIFY(greyRuns().first < solid.first);

    box->setPenStyle(Qt::NoPen);
    // NoPen has the value 0 and no row, so the box has no current index and reads back 0.
    QCOMPARE(box->currentIndex(), -1);
    QCOMPARE(int(box->penStyle()), 0);
    // "No Border" in the sample colour instead of a line.
    const auto none = greyRuns();
    QVERIFY(none.second > 0);
    // Text leaves grey in many rows but covers little of the middle one, unlike a line.
    QVERIFY(none.first < solid.first / 2);
}

void tst_ComboBoxes::penStyleRows()
{
    PenStyleComboBox box;
    auto* delegate = qobject_cast<PixmapDelegate*>(box.itemDelegate());
    QVERIFY(delegate);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 200, 30);
    option.palette.setColor(QPalette::Text, QColor("#FF0000"));
    option.palette.setColor(QPalette::Base, Qt::white);
    option.state = QStyle::State_Enabled;
    QImage image(200, 30, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        delegate->paint(&painter, option, box.model()->index(0, 0));
    }
    // A solid sample in the row's text colour, slightly transparent, across the row's middle.
    const auto reddish = [&image](int x, int y) {
        const QColor c = image.pixelColor(x, y);
        // Opaque red would have 0 in green and fail. Over white, an opacity of 0.8 leaves 255 x
        // 0.2 = 51 in green and blue, which passes.
        return c.red() > 200 && c.green() > 10 && c.green() < 80 && qAbs(c.green() - c.blue()) < 8;
    };
    QVERIFY2(reddish(100, 15), qPrintable(image.pixelColor(100, 15).name()));
    QVERIFY(reddish(10, 15));
    QVERIFY(!reddish(100, 5));
    // The sample starts some pixels in from the left edge: nothing at x = 2, but painted by x =
    // 10.
    QVERIFY(!reddish(2, 15));
}

void tst_ComboBoxes::drawLineSamples_data()
{
    QTest::addColumn<int>("style");
    // Whether white gaps are expected along the line.
    QTest::addColumn<bool>("gaps");

    QTest::newRow("solid") << int(Qt::SolidLine) << false;
    QTest::newRow("dashed") << int(Qt::DashLine) << true;
    QTest::newRow("dotted") << int(Qt::DotLine) << true;
    QTest::newRow("custom dots") << int(Qt::CustomDashLine) << true;
}

void tst_ComboBoxes::drawLineSamples()
{
    QFETCH(int, style);
    QFETCH(bool, gaps);

    QImage image(100, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Pen, brush and transform are set or recorded before the call, since drawLine must leave the
    // painter as it found it. The thin dotted pen also shows that the sample takes only the colour
    // from it.
    const QPen before(QBrush(Qt::red), 1, Qt::DotLine, Qt::FlatCap);
    painter.setPen(before);
    painter.setBrush(Qt::green);
    const QTransform transform = painter.transform();
    drawLine(&painter, Qt::PenStyle(style), QRect(0, 0, 100, 20));
    // The painter as it was.
    QCOMPARE(painter.pen(), before);
    QCOMPARE(painter.brush().color(), QColor(Qt::green));
    QCOMPARE(painter.transform(), transform);
    // The painter has to be finished before the image is read.
    painter.end();

    const auto red = [&image](int x, int y) {
        const QColor c = image.pixelColor(x, y);
        return c.red() > 200 && c.green() < 80 && c.blue() < 80;
    };
    // 4 pixels wide about y = 10, from x = 5 to the right edge.
    for (int y : {0, 5, 14, 19})
        for (int x = 0; x < 100; ++x)
            QVERIFY2(!red(x, y), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
    for (int x = 0; x < 3; ++x)
        QVERIFY(!red(x, 10));
    // Either of two neighbouring columns will do, as a dot or a dash need not fill its first
    // pixel.
    QVERIFY(red(6, 10) || red(7, 10));
    QVERIFY(red(6, 9) || red(7, 9));
    int painted = 0;
    int lastPainted = -1;
    for (int x = 0; x < 100; ++x) {
        if (red(x, 10)) {
            ++painted;
            lastPainted = x;
        }
    }
    // The pattern must reach the right end in every style; a dot or gap may fall on the very last
    // columns.
    QVERIFY(lastPainted >= 90);
    // From x = 5 to 99 a solid line paints about 95 pixels, so fewer than 90 means that there are
    // gaps.
    QCOMPARE(painted < 90, gaps);
}

void tst_ComboBoxes::upAndDownOpenThePopup_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("key");

    for (const QString& kind : {QStringLiteral("plain"), QStringLiteral("font size"), QStringLiteral("line height")}) {
        QTest::newRow(qPrintable(kind + QStringLiteral(", Down"))) << kind << int(Qt::Key_Down);
        QTest::newRow(qPrintable(kind + QStringLiteral(", Up"))) << kind << int(Qt::Key_Up);
    }
}

void tst_ComboBoxes::upAndDownOpenThePopup()
{
    QFETCH(QString, kind);
    QFETCH(int, key);

    ComboBox* box = nullptr;
    if (kind == QLatin1String("font size")) {
        auto* sizes = new FontSizeComboBox();
        sizes->setFontSize(12);
        box = sizes;
    } else if (kind == QLatin1String("line height")) {
        auto* heights = new LineHeightComboBox();
        heights->setLineHeight(1.2);
        box = heights;
    } else {
        box = new ComboBox();
        box->addItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        // The middle of three rows, so that both Up and Down would have somewhere to move.
        box->setCurrentIndex(1);
    }
    QVERIFY(styledWindow(box));
    const int index = box->currentIndex();
    box->setFocus();
    // An editable box hands the focus to its line edit, so either of the two may have it.
    QTRY_VERIFY(box->hasFocus() || (box->lineEdit() && box->lineEdit()->hasFocus()));

    // The key goes to the widget that really has the focus, as it would from a keyboard.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QTRY_VERIFY(box->view()->isVisible());
    // The key only opens the list; a plain QComboBox may step to the next or previous row instead.
    QCOMPARE(box->currentIndex(), index);
    box->hidePopup();
}

void tst_ComboBoxes::wheelChangesNothing()
{
    auto* area = new QScrollArea();
    auto* content = new QWidget();
    auto* layout = new QVBoxLayout(content);
    auto* plain = new ComboBox();
    plain->addItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    plain->setCurrentIndex(1);
    auto* sizes = new FontSizeComboBox();
    sizes->setFontSize(12);
    auto* families = new FontFamilyComboBox();
    families->setCurrentIndex(3);
    auto* heights = new LineHeightComboBox();
    heights->setLineHeight(1.2);
    auto* pens = new PenStyleComboBox();
    pens->setPenStyle(Qt::DashLine);
    // The toolkit's own box moves under the wheel: the events do arrive.
    auto* control = new QComboBox();
    control->addItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    control->setCurrentIndex(1);
    // The gap above and the larger one below make the content taller than the area and leave room
    // to scroll both ways from 300.
    layout->addSpacing(400);
    const QList<QComboBox*> ours = {plain, sizes, families, heights, pens};
    for (QComboBox* box : ours)
        layout->addWidget(box);
    layout->addWidget(control);
    layout->addSpacing(800);
    area->setWidget(content);
    area->setWidgetResizable(true);
    QWidget* window = styledWindow(area);
    QVERIFY(window);
    area->setMinimumHeight(620);
    // High enough for all the boxes to be in view at once, since a wheel event is delivered only
    // to a visible widget.
    window->resize(400, 700);
    QTRY_VERIFY(area->height() >= 620);
    area->verticalScrollBar()->setValue(300);
    QCoreApplication::processEvents();
    const int scrolled = area->verticalScrollBar()->value();
    QCOMPARE(scrolled, 300);

    // Sends one notch, 120 units, per step: down for a positive count, up for a negative one. It
    // goes in at the window system level, so Qt finds the widget under the point and passes an
    // unused event on to the parents, as with a real wheel.
    const auto wheelOver = [window](QWidget* widget, int steps) {
        const QPoint local = widget->mapTo(window, widget->rect().center() - QPoint(widget->width() / 4, 0));
        QWindowSystemInterface::handleWheelEvent(window->windowHandle(), local, window->mapToGlobal(local),
                                                 QPoint(), QPoint(0, -120 * steps));
        QWindowSystemInterface::flushWindowSystemEvents();
        QCoreApplication::processEvents();
    };

    for (QComboBox* box : ours) {
        QVERIFY(!box->visibleRegion().isEmpty());
        const int index = box->currentIndex();
        const QString text = box->currentText();
        wheelOver(box, 1);
        wheelOver(box, -1);
        QCOMPARE(box->currentIndex(), index);
        QCOMPARE(box->currentText(), text);
        // The box must also keep the event to itself. If it merely ignored it, the event would go
        // on to the scroll area and move the content.
        QCOMPARE(area->verticalScrollBar()->value(), scrolled);
    }

    wheelOver(control, 1);
    // From row 1 to row 2, so the events sent to the boxes above reached their targets too.
    QCOMPARE(control->currentIndex(), 2);
    QCOMPARE(area->verticalScrollBar()->value(), scrolled);
    // Over the plain content the area scrolls.
    QWidget* spacer = content;
    // (5, 350) lies in the 400 pixel gap above the boxes and, scrolled by 300, about 50 pixels
    // below the top of the view.
    const QPoint empty = spacer->mapTo(window, QPoint(5, 350));
    QWindowSystemInterface::handleWheelEvent(window->windowHandle(), empty, window->mapToGlobal(empty), QPoint(),
                                             QPoint(0, -120));
    QWindowSystemInterface::flushWindowSystemEvents();
    QTRY_VERIFY(area->verticalScrollBar()->value() != scrolled);
}

void tst_ComboBoxes::undoRedoKeys_data()
{
    QTest::addColumn<QString>("kind");
    // Whether the window also holds live undo and redo shortcuts, which could compete with the box
    // for the same key.
    QTest::addColumn<bool>("menuShortcut");

    QTest::newRow("font size box") << "font size" << false;
    QTest::newRow("font size box, with the Edit menu's shortcut") << "font size" << true;
    QTest::newRow("line height box") << "line height" << false;
    QTest::newRow("line height box, with the Edit menu's shortcut") << "line height" << true;
    QTest::newRow("pen style box, with the Edit menu's shortcut") << "pen style" << true;
}

void tst_ComboBoxes::undoRedoKeys()
{
    QFETCH(QString, kind);
    QFETCH(bool, menuShortcut);

    DocumentManager* manager = DocumentManager::instance();
    Project project;
    project.setupUndoStack();
    Steps steps;
    // Pushing a command runs its redo at once, so the counters are cleared after both pushes and
    // start from zero for the keys. The stack's index is then 2.
    project.undoStack()->push(new CountingCommand(&steps));
    project.undoStack()->push(new CountingCommand(&steps));
    steps = Steps();
    manager->setActiveProject(&project);
    // Undo and redo go to the stack of the active project's workspace.
    DrawingProjectWidget workspace(&project, manager->mainWindow());

    ComboBox* box = kind == QLatin1String("font size")     ? static_cast<ComboBox*>(new FontSizeComboBox())
                    : kind == QLatin1String("line height") ? static_cast<ComboBox*>(new LineHeightComboBox())
                                                           : new PenStyleComboBox();
    QWidget* window = styledWindow(box);
    QVERIFY(window);
    // The Edit menu's actions are window shortcuts that go to the same slots.
    auto* undo = new QAction(window);
    undo->setShortcut(QKeySequence::Undo);
    connect(undo, &QAction::triggered, manager, &DocumentManager::onUndo);
    auto* redo = new QAction(window);
    redo->setShortcut(QKeySequence::Redo);
    connect(redo, &QAction::triggered, manager, &DocumentManager::onRedo);
    // An action's shortcut works only once the action is added to a widget; having the window as
    // parent is not enough.
    if (menuShortcut)
        window->addActions({undo, redo});

    box->setFocus();
    QWidget* focused = QApplication::focusWidget();
    QVERIFY(focused == box || focused == box->lineEdit());
    // Gives the line edit an undo history of its own, which the key must not use.
    if (box->lineEdit())
        typeInto(box, QStringLiteral("3"));
    const QString typed = box->currentText();

    const QKeyCombination undoKey = firstKey(QKeySequence::Undo);
    QTest::keyClick(focused, undoKey.key(), undoKey.keyboardModifiers());
    // Exactly 1: the box and the menu's shortcut must not both act on a single key press.
    QCOMPARE(steps.undone, 1);
    QCOMPARE(project.undoStack()->index(), 1);
    // The line edit did not undo its own text.
    QCOMPARE(box->currentText(), typed);

    const QKeyCombination redoKey = firstKey(QKeySequence::Redo);
    QTest::keyClick(focused, redoKey.key(), redoKey.keyboardModifiers());
    QCOMPARE(steps.redone, 1);
    QCOMPARE(steps.undone, 1);
    QCOMPARE(project.undoStack()->index(), 2);

    // The window goes first, with the box and the actions in it. The manager outlives this row and
    // the project does not, so the active project has to be cleared before the test returns.
    mWindow.reset();
    manager->setActiveProject(nullptr);
    // Without an active project the keys do nothing at all.
    manager->onUndo();
    QCOMPARE(steps.undone, 1);
}

void tst_ComboBoxes::menuTakesTheNativeStyle()
{
    Menu menu(QStringLiteral("Edit"));
    QCOMPARE(menu.title(), QStringLiteral("Edit"));
    QWidget reference;
    GuiBase::applyNativeStyle(&reference);
    // Styles are compared by name, so the two widgets need not share one style object.
    QCOMPARE(menu.style()->name(), reference.style()->name());
    // The constructor without a title has to set the style as well.
    Menu plain;
    QCOMPARE(plain.style()->name(), reference.style()->name());
}

QTEST_MAIN(tst_ComboBoxes)
#include "tst_comboboxes.moc"
