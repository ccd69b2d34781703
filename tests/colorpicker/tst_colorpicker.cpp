/*
 * Drives a colour menu, its two swatch grids, the picker button and the magnifier as a Qt Test
 * program, and checks the results as pixels, geometry, signal counts and list contents. The cases
 * share process-wide state: the static lists of preset and recent colours, the stored recent
 * colours, the override cursor and the installed PhotosManager. The list of recent colours is tied
 * to the store when the first menu is built, so initTestCase fills the store before building one,
 * and init then empties both ahead of each case. Small helpers find child widgets, send mouse
 * events straight to them and render them into images. Most cases therefore work on widgets that
 * are not on screen; those about layout, closing and the magnifier mode show the menu first.
 */
#include "app/UserDefault.h"
#include "controller/DocumentManager.h"
#include "controller/MainWindow.h"
#include "startscreen/StartScreenOverlayContentWidget.h"
#include "platform/MouseTracker.h"
#include "platform/PhotosManager.h"
#include "widgets/toolkit/ColorGrid.h"
#include "widgets/toolkit/ColorMagnifier.h"
#include "widgets/toolkit/ColorPicker.h"
#include "widgets/toolkit/ColorPickerMenu.h"
#include "widgets/toolkit/FlatImageButton.h"
#include "widgets/toolkit/SvgImageButton.h"

#include <QApplication>
#include <QColorDialog>
#include <QMouseEvent>
#include <QTimer>
#include <QtTest>

// The colour picker offscreen: the shared colour lists, what grids, picker and magnifier paint,
// and the menu's choices, driven through its widgets and the tracker's reports.
class tst_ColorPicker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test finds these slots by name: initTestCase runs once, init runs before each case and
    // before each data row, and a slot ending in _data fills the table for the case it is named
    // after. The other slots run in the order declared here.
    void initTestCase();
    void init();
    void presets_data();
    void presets();
    void gridHitTest_data();
    void gridHitTest();
    void swatchesPaintAtTheirSquares();
    void emptyRecentRowIgnoresClicksAndHover();
    void choosingKeepsTwelveDistinctRecentColours();
    void selectedAndHoveredColoursFramedWhereverTheyOccur();
    void pickerPaintsColourTransparentAndDisabled();
    void pickerReportsOnlyNewColours();
    void setColorIsSilent();
    void menuLayoutAndMarginPresses();
    void systemColourDialog();
    void magnifierPaintsSampleAndCentreColour();
    void magnifierModeEndsOnHideStopAndPress();
    void refusedPermissionRequestsSettingsOverlay();

private:
    // Set and compared in initTestCase only; the first init() clears the lists it was compared
    // with.
    QList<QColor> mStoredBeforeFirstMenu;
};

namespace {

// Works on a hidden widget too, since render() paints into the image and not on the screen. RGB32
// carries no alpha, so each pixel reads back opaque and can be compared with a plain QColor.
QImage rendered(QWidget* widget)
{
    QImage image(widget->size(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels. The fill gives areas the widget leaves unpainted a
    // fixed value, so two renderings can be compared as whole images.
    image.fill(Qt::black);
    widget->render(&image);
    return image;
}

// Row and column count from 0, and the recent colours are row 0 of their own grid. Row 0, column 3
// is the square from (37, 1) to (47, 11), so its centre is (42, 6).
QPoint swatchCentre(int row, int column)
{
    return ColorGrid::swatchRect(row, column).center();
}

template<typename T>
T* child(QObject* parent, const QString& name = QString())
{
    // The search is recursive, and a null name matches an object of the type under any name. It
    // returns nullptr when there is none, which the magnifier cases use to show that the tracker
    // is gone.
    return parent->findChild<T*>(name);
}

// Tells the two grids apart by height alone: 121 pixels for the presets and 13 for the recent row,
// as gridHitTest checks. A change of the swatch size or of the number of rows has to keep the
// limit of 20 between the two. Callers use the result without a null check.
ColorGrid* grid(ColorPickerMenu* menu, ColorGrid::ColorSource source)
{
    const QList<ColorGrid*> grids = menu->findChildren<ColorGrid*>();
    // The preset grid is the taller one.
    for (ColorGrid* g : grids)
        if ((g->height() > 20) == (source == ColorGrid::DefaultSource))
            return g;
    return nullptr;
}

// Sends the press alone, with no release, directly to the widget. Delivery is synchronous, so the
// widget has handled the press when this returns, and the widget need not be visible.
void press(QWidget* widget, const QPoint& point, Qt::MouseButton button = Qt::LeftButton)
{
    QMouseEvent event(QEvent::MouseButtonPress, point, widget->mapToGlobal(point), button, button,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// A hover move with no button held. Qt hands such a move only to a widget that has mouse tracking
// switched on, so the hover checks depend on the grids having it.
void move(QWidget* widget, const QPoint& point)
{
    QMouseEvent event(QEvent::MouseMove, point, widget->mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// The column crosses a red line between the rows: red in a pixel or in two neighbours.
bool redAcross(const QImage& image, int x, int top, int bottom)
{
    // Adds up how much green is missing in two pixels, one above the other, because an antialiased
    // line may spread over both. Two pixels with green at 155 give 100 + 100 = 200 and pass; one
    // such pixel above a white one gives 100 and does not. Red is tested in the upper pixel only,
    // so the range has to stay inside the white area.
    for (int y = top; y <= bottom; ++y) {
        const QColor c = image.pixelColor(x, y);
        // The look-ahead stops at the bottom row, where the pixel is paired with itself and counts
        // twice.
        const QColor below = image.pixelColor(x, qMin(y + 1, bottom));
        if (c.red() > 200 && (255 - c.green()) + (255 - below.green()) > 180)
            return true;
    }
    return false;
}

// Samples the middle of the left, right and top edges and wants the exact selection colour on all
// three. Row and column count from 0.
bool framedAt(const QImage& image, int row, int column)
{
    const QRect square = ColorGrid::swatchRect(row, column);
    const QColor selection = UserDefault::selectionColor();
    return image.pixelColor(square.left(), square.center().y()) == selection
           && image.pixelColor(square.right(), square.center().y()) == selection
           && image.pixelColor(square.center().x(), square.top()) == selection;
}

// Does not install itself: the case that uses it calls setInstance by hand, before and after the
// click.
class RefusingPhotosManager : public PhotosManager
{
public:
    bool hasAccessibilityPermissions() const override { return false; }
};

// The offscreen platform grabs no pointer, so the built-in manager refuses the tracking there;
// the cases that drive the tracker with sent events stand in a trusting one.
class TrustingPhotosManager : public PhotosManager
{
public:
    // Installed for exactly the lifetime of the object. Declare it before the widgets of a case,
    // so that it is destroyed after them and stays in place while they are torn down.
    TrustingPhotosManager() { PhotosManager::setInstance(this); }
    ~TrustingPhotosManager() override { PhotosManager::setInstance(nullptr); }
    bool hasAccessibilityPermissions() const override { return true; }
};

} // namespace

void tst_ColorPicker::initTestCase()
{
    // Stored before any menu exists: the recent row starts from it.
    mStoredBeforeFirstMenu = {QColor("#123456"), QColor("#abcdef")};
    UserDefault::setUserColors(mStoredBeforeFirstMenu);
    ColorPickerMenu menu;
    // Comparing the lists covers the order of the colours as well as their values.
    QCOMPARE(ColorPickerMenu::mUserColors, mStoredBeforeFirstMenu);
}

// Clears the list in memory and the stored one, because choosing a colour updates both and one
// case would otherwise see the colours of the case before it.
void tst_ColorPicker::init()
{
    // Each case starts as a fresh installation: no recent colours.
    ColorPickerMenu::mUserColors.clear();
    UserDefault::setUserColors({});
    // Catches a case that left the magnifier's cross cursor behind. When a check fails here, Qt
    // Test skips the case that was about to run.
    QVERIFY(!QApplication::overrideCursor());
}

// Rows and columns count from 1 here, unlike those of swatchRect. Row 6, column 6 is index 5 * 12
// + 5 = 65, and row 10, column 12 is index 119, the last.
void tst_ColorPicker::presets_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("entry 1 transparent") << 1 << 1 << QColor(Qt::transparent);
    QTest::newRow("first grey white") << 1 << 2 << QColor("#FFFFFF");
    QTest::newRow("92 percent grey") << 1 << 3 << QColor("#EBEBEB");
    QTest::newRow("row 1 ends black") << 1 << 12 << QColor("#000000");
    QTest::newRow("darkest cyan blue") << 2 << 1 << QColor("#033647");
    QTest::newRow("middle red") << 6 << 6 << QColor("#FC4024");
    QTest::newRow("lightest green") << 10 << 12 << QColor("#DEEBD4");
}

void tst_ColorPicker::presets()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QColor, expected);
    // Read before this case makes a menu of its own, so the list has to be filled by then, at the
    // latest by the menu in initTestCase.
    const QList<QColor>& presets = ColorPickerMenu::mDefaultColors;
    QCOMPARE(presets.size(), 120);
    QCOMPARE(presets.at((row - 1) * 12 + column - 1), expected);
    // Starts at 1 because entry 0 is the transparent one; the rest have to be opaque.
    for (int i = 1; i < presets.size(); ++i)
        QCOMPARE(presets.at(i).alpha(), 255);
    // The list is built once: another menu neither extends nor reloads it.
    ColorPickerMenu another;
    QCOMPARE(ColorPickerMenu::mDefaultColors.size(), 120);
}

// Each row gives one point and the index expected for it in either grid, with -1 for no cell.
// Indices run row by row, twelve to a row, so the point (143, 119) is row 9, column 11 and gives 9
// * 12 + 11 = 119. The recent row is only 13 pixels high, so the same point lies outside it.
void tst_ColorPicker::gridHitTest_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("preset");
    QTest::addColumn<int>("recent");
    QTest::newRow("first swatch") << QPoint(1, 1) << 0 << 0;
    QTest::newRow("top-left gap belongs to the first cell") << QPoint(0, 0) << 0 << 0;
    QTest::newRow("last column of row 1") << QPoint(12 * 11 + 5, 5) << 11 << 11;
    // In the presets y = 12 is the gap above the second row and belongs to that row. In the recent
    // row it is the closing gap at the bottom, which still counts as its only row, hence 0.
    QTest::newRow("row 2 starts the second dozen") << QPoint(3, 12) << 12 << 0;
    QTest::newRow("last swatch") << QPoint(143, 119) << 119 << -1;
    // The gap right of the last column is that column's, not the next row's first cell.
    QTest::newRow("right gap of row 1") << QPoint(144, 5) << 11 << 11;
    // The closing gap belongs to the last row: row 9, column 0 is index 108.
    QTest::newRow("bottom gap of the grid") << QPoint(5, 120) << 108 << -1;
    // The grid is 145 wide, so x = 144 is its last pixel and 145 is already outside.
    QTest::newRow("right of the grid") << QPoint(145, 5) << -1 << -1;
    QTest::newRow("above the grid") << QPoint(5, -1) << -1 << -1;
}

void tst_ColorPicker::gridHitTest()
{
    QFETCH(QPoint, point);
    QFETCH(int, preset);
    QFETCH(int, recent);
    // Fills all twelve cells of the recent row, so the expected indices from 0 to 11 refer to
    // cells that hold a colour.
    ColorPickerMenu::mUserColors = ColorPickerMenu::mDefaultColors.mid(0, 12);
    ColorPickerMenu menu;
    ColorGrid* presets = grid(&menu, ColorGrid::DefaultSource);
    ColorGrid* recents = grid(&menu, ColorGrid::UserSource);
    // A cell is 12 pixels, a gap of 1 and a square of 11, and one more gap closes the grid: 12 *
    // 12 + 1 = 145 wide, 10 * 12 + 1 = 121 high, and 12 + 1 = 13 for a single row.
    QCOMPARE(presets->size(), QSize(145, 121));
    QCOMPARE(recents->size(), QSize(145, 13));
    QCOMPARE(presets->hitTest(point), preset);
    QCOMPARE(recents->hitTest(point), recent);
}

void tst_ColorPicker::swatchesPaintAtTheirSquares()
{
    ColorPickerMenu menu;
    const QImage image = rendered(grid(&menu, ColorGrid::DefaultSource));
    const QColor background("#191919");
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 12; ++column) {
            const QRect square = ColorGrid::swatchRect(row, column);
            // The last swatch, row 9 and column 11, is 11 by 11 from (133, 109) and so ends at
            // (143, 119).
            QCOMPARE(square, QRect(12 * column + 1, 12 * row + 1, 11, 11));
            QCOMPARE(image.pixelColor(square.left() - 1, square.center().y()), background);
            QCOMPARE(image.pixelColor(square.center().x(), square.top() - 1), background);
            // The transparent swatch is not filled with one colour and is looked at after the
            // loop. The skip comes after the checks of its place and gaps, so those still cover
            // it.
            if (row == 0 && column == 0)
                continue;
            const QColor expected = ColorPickerMenu::mDefaultColors.at(row * 12 + column);
            // Opposite corners in the swatch's colour show that the fill reaches the edges and
            // that a new menu frames none of these swatches.
            QCOMPARE(image.pixelColor(square.topLeft()), expected);
            QCOMPARE(image.pixelColor(square.bottomRight()), expected);
        }
    }
    // Transparent: white, crossed by a red line from the top right to the bottom left.
    const QRect first = ColorGrid::swatchRect(0, 0);
    // The red line runs through the other two corners, so these stay white.
    QCOMPARE(image.pixelColor(first.topLeft() + QPoint(1, 1)), QColor(Qt::white));
    QCOMPARE(image.pixelColor(first.bottomRight() - QPoint(1, 1)), QColor(Qt::white));
    QVERIFY(redAcross(image, first.left() + 5, first.top(), first.bottom()));
    QVERIFY(redAcross(image, first.left() + 9, first.top(), first.bottom()));
}

void tst_ColorPicker::emptyRecentRowIgnoresClicksAndHover()
{
    ColorPickerMenu menu;
    ColorGrid* recents = grid(&menu, ColorGrid::UserSource);
    // Kept as the reference: after the move and the press the row has to look the same, which
    // rules out a hover frame on an empty cell.
    const QImage before = rendered(recents);
    for (int column = 0; column < 12; ++column)
        QCOMPARE(before.pixelColor(swatchCentre(0, column)), QColor("#1e1e1e"));
    QCOMPARE(before.pixelColor(0, 0), QColor("#191919"));

    QSignalSpy clicked(recents, &ColorGrid::colorClicked);
    QSignalSpy finished(&menu, &ColorPickerMenu::finished);
    move(recents, swatchCentre(0, 3));
    press(recents, swatchCentre(0, 3));
    QCOMPARE(clicked.size(), 0);
    QCOMPARE(finished.size(), 0);
    QCOMPARE(rendered(recents), before);
    QVERIFY(ColorPickerMenu::mUserColors.isEmpty());
}

void tst_ColorPicker::choosingKeepsTwelveDistinctRecentColours()
{
    ColorPickerMenu menu;
    QSignalSpy finished(&menu, &ColorPickerMenu::finished);
    const QList<QColor>& presets = ColorPickerMenu::mDefaultColors;
    // Starts at 1 to leave out the transparent entry. The newest goes to the front, so the list
    // ends up as presets 12, 11 and so on down to 1.
    for (int i = 1; i <= 12; ++i)
        menu.emitFinished(presets.at(i));
    QCOMPARE(ColorPickerMenu::mUserColors.size(), 12);
    QCOMPARE(ColorPickerMenu::mUserColors.first(), presets.at(12));
    QCOMPARE(ColorPickerMenu::mUserColors.last(), presets.at(1));

    // Chosen again: moved to the front, never twice.
    menu.emitFinished(presets.at(5));
    QCOMPARE(ColorPickerMenu::mUserColors.size(), 12);
    QCOMPARE(ColorPickerMenu::mUserColors.first(), presets.at(5));
    QCOMPARE(ColorPickerMenu::mUserColors.count(presets.at(5)), 1);
    // Moving preset 5 shifts only the entries ahead of it, so the oldest colour stays last: 5, 12,
    // 11, 10, 9, 8, 7, 6, 4, 3, 2, 1.
    QCOMPARE(ColorPickerMenu::mUserColors.last(), presets.at(1));

    // A thirteenth distinct colour drops the oldest.
    menu.emitFinished(presets.at(40));
    QCOMPARE(ColorPickerMenu::mUserColors.size(), 12);
    QCOMPARE(ColorPickerMenu::mUserColors.first(), presets.at(40));
    QVERIFY(!ColorPickerMenu::mUserColors.contains(presets.at(1)));
    // Choosing also writes the store, so both lists agree without a separate save.
    QCOMPARE(UserDefault::userColors(), ColorPickerMenu::mUserColors);
    // Twelve choices, one repeat and one more make 14: a colour already in the list is reported
    // again.
    QCOMPARE(finished.size(), 14);
    QCOMPARE(finished.last().first().value<QColor>(), presets.at(40));
    QCOMPARE(menu.selectedColor(), presets.at(40));

    // The recent row shows them, most recent first, and a click there chooses one.
    ColorGrid* recents = grid(&menu, ColorGrid::UserSource);
    const QImage shown = rendered(recents);
    for (int column = 1; column < 12; ++column)
        QCOMPARE(shown.pixelColor(swatchCentre(0, column)), ColorPickerMenu::mUserColors.at(column));
    // The list now reads 40, 5, 12, 11, 10, 9, 8, 7, 6, 4, 3, 2, so column 11 holds preset 2.
    // Clicking it moves it to the front like any other choice.
    press(recents, swatchCentre(0, 11));
    QCOMPARE(finished.last().first().value<QColor>(), presets.at(2));
    QCOMPARE(ColorPickerMenu::mUserColors.first(), presets.at(2));
}

void tst_ColorPicker::selectedAndHoveredColoursFramedWhereverTheyOccur()
{
    const QList<QColor>& presets = ColorPickerMenu::mDefaultColors;
    const QColor red = presets.at(5 * 12 + 5);
    // Presets 30 and 31 sit at row 2, columns 6 and 7, and red at row 5, column 5. Red is
    // therefore visible in both grids, and only the first three recent cells are filled.
    ColorPickerMenu::mUserColors = {presets.at(30), red, presets.at(31)};
    ColorPickerMenu menu;
    ColorGrid* presetGrid = grid(&menu, ColorGrid::DefaultSource);
    ColorGrid* recents = grid(&menu, ColorGrid::UserSource);

    menu.setSelectedColor(red);
    QImage p = rendered(presetGrid);
    QImage r = rendered(recents);
    QVERIFY(framedAt(p, 5, 5));
    QVERIFY(framedAt(r, 0, 1));
    QVERIFY(!framedAt(p, 2, 6));
    QVERIFY(!framedAt(r, 0, 0));
    // The frame lies inside the square; the swatch's own colour fills the rest.
    QCOMPARE(p.pixelColor(swatchCentre(5, 5)), red);

    // Hovering the recent row's first swatch frames that colour there and in the presets only
    // when the mouse is over the presets.
    move(recents, swatchCentre(0, 0));
    r = rendered(recents);
    p = rendered(presetGrid);
    QVERIFY(framedAt(r, 0, 0));
    // The hover frame comes on top of the selection: red stays framed while its neighbour is
    // hovered.
    QVERIFY(framedAt(r, 0, 1));
    // The selection is shown in both grids, but the hovered colour belongs to the grid under the
    // mouse.
    QVERIFY(!framedAt(p, 2, 6));
    // An empty cell keeps the hovered colour; leaving clears it.
    move(recents, swatchCentre(0, 8));
    QVERIFY(framedAt(rendered(recents), 0, 0));
    // Sent by hand, because no real pointer entered the grid and Qt will not report it leaving.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(recents, &leave);
    QVERIFY(!framedAt(rendered(recents), 0, 0));
    QVERIFY(framedAt(rendered(recents), 0, 1));

    move(presetGrid, swatchCentre(2, 6));
    QVERIFY(framedAt(rendered(presetGrid), 2, 6));
}

void tst_ColorPicker::pickerPaintsColourTransparentAndDisabled()
{
    ColorPicker picker;
    QCOMPARE(picker.size(), QSize(30, 18));
    QCOMPARE(picker.color(), QColor(Qt::yellow));
    QImage image = rendered(&picker);
    QCOMPARE(image.pixelColor(15, 9), QColor(Qt::yellow));
    QCOMPARE(image.pixelColor(0, 9), QColor(Qt::white));
    QCOMPARE(image.pixelColor(29, 9), QColor(Qt::white));
    QCOMPARE(image.pixelColor(15, 0), QColor(Qt::white));
    QCOMPARE(image.pixelColor(15, 17), QColor(Qt::white));

    // Disabling changes the frame only; the colour inside stays as it was.
    picker.setEnabled(false);
    image = rendered(&picker);
    QCOMPARE(image.pixelColor(0, 9), QColor("#5c5c5c"));
    QCOMPARE(image.pixelColor(15, 17), QColor("#5c5c5c"));
    QCOMPARE(image.pixelColor(15, 9), QColor(Qt::yellow));
    picker.setEnabled(true);

    // Transparent chosen from the presets: white with a red diagonal, no frame.
    QSignalSpy changed(&picker, &ColorPicker::colorChanged);
    ColorPickerMenu* menu = picker.colorMenu();
    // The menu has not been popped up; the press reaches its grid directly, and the picker follows
    // the menu's choice all the same.
    press(grid(menu, ColorGrid::DefaultSource), swatchCentre(0, 0));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(picker.color(), QColor(Qt::transparent));
    image = rendered(&picker);
    QCOMPARE(image.pixelColor(2, 2), QColor(Qt::white));
    QCOMPARE(image.pixelColor(27, 15), QColor(Qt::white));
    QCOMPARE(image.pixelColor(0, 9), QColor(Qt::white));
    // The line from (0, 18) to (31, 0) crosses the middle row near x = 15.5.
    QVERIFY(redAcross(image, 4, 0, 17));
    // At x = 26 the line is near y = 18 - 18 * 26 / 31, about 2.9, and at x = 4 near 15.7. One
    // column on either side shows that it slants across the button.
    QVERIFY(redAcross(image, 26, 0, 17));
    // Transparent is remembered like any other colour.
    QCOMPARE(ColorPickerMenu::mUserColors.first(), QColor(Qt::transparent));
}

void tst_ColorPicker::pickerReportsOnlyNewColours()
{
    ColorPicker picker;
    ColorPickerMenu* menu = picker.colorMenu();
    QVERIFY(menu);
    QCOMPARE(picker.menu(), menu);
    QSignalSpy changed(&picker, &ColorPicker::colorChanged);
    QSignalSpy finished(menu, &ColorPickerMenu::finished);

    // The colour it already shows: reported by the menu and remembered, no change.
    press(grid(menu, ColorGrid::DefaultSource), swatchCentre(0, 11));
    QCOMPARE(changed.size(), 1);
    // The first press took the picker from yellow to black; this one repeats black. The menu
    // reports both, the picker only the first.
    press(grid(menu, ColorGrid::DefaultSource), swatchCentre(0, 11));
    QCOMPARE(finished.size(), 2);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().first().value<QColor>(), QColor(Qt::black));
    QCOMPARE(ColorPickerMenu::mUserColors, QList<QColor>{QColor(Qt::black)});
    // The menu is made once and kept.
    QCOMPARE(picker.colorMenu(), menu);
    // Resetting must not replace the menu, or pointers and connections held by callers would go
    // stale.
    picker.resetMenu();
    QCOMPARE(picker.colorMenu(), menu);
    QCOMPARE(picker.findChildren<ColorPickerMenu*>().size(), 1);
}

void tst_ColorPicker::setColorIsSilent()
{
    ColorPicker picker;
    ColorPickerMenu* menu = picker.colorMenu();
    QSignalSpy changed(&picker, &ColorPicker::colorChanged);
    QSignalSpy finished(menu, &ColorPickerMenu::finished);

    // The colour already shown: nothing happens, the menu keeps no selection.
    picker.setColor(QColor(Qt::yellow));
    QVERIFY(!menu->selectedColor().isValid());

    const QColor green = ColorPickerMenu::mDefaultColors.at(9 * 12 + 11);
    // Replaced directly while the menu already exists; the frame expected in the recent row below
    // shows that the row uses the new list.
    ColorPickerMenu::mUserColors = {green};
    picker.setColor(green);
    QCOMPARE(picker.color(), green);
    QCOMPARE(menu->selectedColor(), green);
    QCOMPARE(rendered(&picker).pixelColor(15, 9), green);
    QVERIFY(framedAt(rendered(grid(menu, ColorGrid::DefaultSource)), 9, 11));
    QVERIFY(framedAt(rendered(grid(menu, ColorGrid::UserSource)), 0, 0));
    QCOMPARE(changed.size(), 0);
    QCOMPARE(finished.size(), 0);
    // Setting a colour from code selects it in the menu but does not count as a choice, so the
    // recent list is left alone.
    QCOMPARE(ColorPickerMenu::mUserColors, QList<QColor>{green});
}

void tst_ColorPicker::menuLayoutAndMarginPresses()
{
    ColorPicker picker;
    ColorPickerMenu* menu = picker.colorMenu();
    // Width is 5 + 145 + 5 = 155. Height is the two grids and a button row of 19 with 5 pixels
    // around and between them: 5 + 121 + 5 + 13 + 5 + 19 + 5 = 173.
    QCOMPARE(menu->sizeHint(), QSize(155, 173));
    menu->popup(QPoint(100, 100));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QCOMPARE(menu->size(), QSize(155, 173));
    ColorGrid* presets = grid(menu, ColorGrid::DefaultSource);
    ColorGrid* recents = grid(menu, ColorGrid::UserSource);
    auto* more = child<FlatImageButton>(menu, QStringLiteral("colorPickerMenuSystemColorButton"));
    auto* eyedropper = child<SvgImageButton>(menu, QStringLiteral("colorMagnifier"));
    QVERIFY(more && eyedropper);
    QCOMPARE(more->text(), QStringLiteral("more..."));
    QCOMPARE(presets->geometry(), QRect(5, 5, 145, 121));
    QCOMPARE(recents->geometry(), QRect(5, 131, 145, 13));
    QCOMPARE(more->y(), 149);
    QCOMPARE(more->x(), 5);
    QVERIFY(eyedropper->x() > more->geometry().right());
    // QRect::right() is the last pixel inside, so 149 lines up with the grids: 5 + 145 - 1.
    QCOMPARE(eyedropper->geometry().right(), 149);
    QCOMPARE(eyedropper->geometry().bottom(), 167);

    // Margins keep it open; a swatch chooses and closes it.
    press(menu, QPoint(2, 2));
    // Lies in the right margin, level with the gap between the two grids.
    press(menu, QPoint(152, 128));
    QVERIFY(menu->isVisible());
    QSignalSpy changed(&picker, &ColorPicker::colorChanged);
    QTest::mouseClick(presets, Qt::LeftButton, Qt::NoModifier, swatchCentre(3, 4));
    QVERIFY(!menu->isVisible());
    QCOMPARE(changed.size(), 1);
    QCOMPARE(picker.color(), ColorPickerMenu::mDefaultColors.at(3 * 12 + 4));
}

void tst_ColorPicker::systemColourDialog()
{
    ColorPickerMenu menu;
    auto* more = child<FlatImageButton>(&menu, QStringLiteral("colorPickerMenuSystemColorButton"));
    QSignalSpy finished(&menu, &ColorPickerMenu::finished);
    const QColor chosen("#3a7b1c");
    bool seenDialog = false;
    // Has to be queued before the click: click() does not return until the modal dialog is closed,
    // and the timer fires in the dialog's own event loop. A QVERIFY in here only leaves the
    // lambda, so seenDialog tells the case that the dialog was really handled.
    QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        seenDialog = true;
        dialog->setCurrentColor(chosen);
        dialog->accept();
    });
    more->click();
    QVERIFY(seenDialog);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().value<QColor>(), chosen);
    QCOMPARE(ColorPickerMenu::mUserColors, QList<QColor>{chosen});

    // Reset so that the second round has to prove its own dialog.
    seenDialog = false;
    QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        seenDialog = true;
        // A different colour is current when the dialog is cancelled, so the unchanged count and
        // list below show that it is dropped.
        dialog->setCurrentColor(QColor(Qt::blue));
        dialog->reject();
    });
    more->click();
    QVERIFY(seenDialog);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(ColorPickerMenu::mUserColors, QList<QColor>{chosen});
}

void tst_ColorPicker::magnifierPaintsSampleAndCentreColour()
{
    ColorMagnifier magnifier;
    // The size it has inside the menu: both grids and the gap between them, 121 + 5 + 13 = 139
    // high.
    magnifier.setFixedSize(145, 139);
    QVERIFY(!magnifier.color().isValid());
    // Without a sample only the background shows: no crosshair.
    const QImage empty = rendered(&magnifier);
    QCOMPARE(empty.pixelColor(72, 69), empty.pixelColor(10, 10));

    // A 9 x 9 sample: blue with a half-transparent green centre pixel.
    QImage sample(9, 9, QImage::Format_ARGB32);
    sample.fill(Qt::blue);
    // Pixel (4, 4) is the middle of nine by nine. The reported colour has to be full green and
    // opaque: the alpha of 100 is dropped, not blended in.
    sample.setPixelColor(4, 4, QColor(0, 255, 0, 100));
    sample.setPixelColor(0, 0, QColor(Qt::yellow));
    magnifier.setMagnifierPixmap(QPixmap::fromImage(sample));
    QCOMPARE(magnifier.color(), QColor(0, 255, 0));

    const QImage image = rendered(&magnifier);
    // The sample covers the whole widget, a red crosshair through its middle.
    QCOMPARE(image.pixelColor(5, 5), QColor(Qt::yellow));
    QCOMPARE(image.pixelColor(140, 134), QColor(Qt::blue));
    // Each sample pixel covers about 16 by 15 widget pixels, so (5, 5) falls in the yellow corner
    // pixel and (20, 5) already in its blue neighbour.
    QCOMPARE(image.pixelColor(20, 5), QColor(Qt::blue));
    // Both points lie on a middle line but away from the green centre, over blue. The loose limits
    // accept a crosshair that is blended with what lies under it.
    const QColor vertical = image.pixelColor(72, 20);
    const QColor horizontal = image.pixelColor(20, 69);
    QVERIFY2(vertical.red() > 100 && vertical.blue() < 200, qPrintable(vertical.name()));
    QVERIFY2(horizontal.red() > 100 && horizontal.blue() < 200, qPrintable(horizontal.name()));
}

void tst_ColorPicker::magnifierModeEndsOnHideStopAndPress()
{
    TrustingPhotosManager trusting;
    ColorPicker picker;
    ColorPickerMenu* menu = picker.colorMenu();
    ColorGrid* presets = grid(menu, ColorGrid::DefaultSource);
    ColorGrid* recents = grid(menu, ColorGrid::UserSource);
    auto* magnifier = child<ColorMagnifier>(menu);
    auto* eyedropper = child<SvgImageButton>(menu, QStringLiteral("colorMagnifier"));
    QCOMPARE(magnifier->size(), QSize(145, 139));

    // Enters magnifier mode as a user would, from a shown menu through the eyedropper button. The
    // magnifier becomes visible only after events have run, hence the waiting check.
    const auto start = [&] {
        menu->popup(QPoint(200, 200));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QTest::mouseClick(eyedropper, Qt::LeftButton);
        QVERIFY(menu->isMagnifierActive());
        QVERIFY(child<MouseTracker>(menu));
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::CrossCursor);
        QTRY_VERIFY(magnifier->isVisible());
        QVERIFY(!presets->isVisible() && !recents->isVisible());
        QCOMPARE(magnifier->geometry(), QRect(5, 5, 145, 139));
    };
    // Uses isVisibleTo(menu) because the menu may be hidden by now, which makes isVisible() false
    // for all its children. This asks whether they would show once the menu does.
    const auto checkLeft = [&] {
        QVERIFY(!menu->isMagnifierActive());
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(!child<MouseTracker>(menu));
        QVERIFY(!magnifier->isVisibleTo(menu));
        QVERIFY(presets->isVisibleTo(menu) && recents->isVisibleTo(menu));
    };

    // Hiding the menu leaves magnifier mode.
    start();
    menu->hide();
    checkLeft();

    // So does stopMagnifier, the menu staying open; twice is harmless.
    start();
    menu->stopMagnifier();
    checkLeft();
    menu->stopMagnifier();
    QVERIFY(menu->isVisible());
    // Offscreen, the tracker's window took the activation with it; start from a closed menu.
    menu->hide();
    QTest::qWait(20);

    // A move samples the screen under the cursor; the press chooses and closes.
    QSignalSpy changed(&picker, &ColorPicker::colorChanged);
    start();
    // The cursor is put at the very point the tracker reports, so both name the same spot to
    // sample.
    QCursor::setPos(QPoint(10, 10));
    // A QPointer turns null when the tracker is deleted, so the last check can ask about it
    // without touching a dead object.
    QPointer<MouseTracker> tracker = child<MouseTracker>(menu);
    // The first argument is true for a move and false for the press that chooses.
    Q_EMIT tracker->didTrackMouse(true, QPoint(10, 10));
    QVERIFY(changed.isEmpty()); // queued
    QTRY_VERIFY(magnifier->color().isValid());
    QVERIFY(menu->isMagnifierActive());
    Q_EMIT tracker->didTrackMouse(false, QPoint(10, 10));
    QTRY_VERIFY(!menu->isVisible());
    checkLeft();
    QCOMPARE(changed.size(), 1);
    // The magnifier keeps its last colour after the mode ends, so it can still be compared here.
    QCOMPARE(picker.color(), magnifier->color());
    QCOMPARE(ColorPickerMenu::mUserColors.first(), magnifier->color());

    // The press ended the tracker at once, and with it the pointer grab.
    QVERIFY(tracker.isNull());
}

void tst_ColorPicker::refusedPermissionRequestsSettingsOverlay()
{
    RefusingPhotosManager refusing;
    PhotosManager::setInstance(&refusing);
    auto* window = qobject_cast<MainWindow*>(DocumentManager::instance()->mainWindow());
    QVERIFY(window);
    // Waits until no overlay is showing, so the one found later must come from the click.
    QTRY_VERIFY(!window->currentOverlayContent());

    ColorPickerMenu menu;
    menu.popup(QPoint(50, 50));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QTest::mouseClick(child<SvgImageButton>(&menu, QStringLiteral("colorMagnifier")), Qt::LeftButton);
    // The refusal matters only during the click; the checks below look at what the click left
    // behind.
    PhotosManager::setInstance(nullptr);

    auto* overlay = qobject_cast<StartScreenOverlayContentWidget*>(window->currentOverlayContent());
    QVERIFY(overlay);
    QCOMPARE(overlay->overlayID(), QStringLiteral("system-preferences"));
    // The refused start must leave no trace: no mode, tracker or cursor, with the grids showing
    // and the menu still open.
    QVERIFY(!menu.isMagnifierActive());
    QVERIFY(!child<MouseTracker>(&menu));
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(grid(&menu, ColorGrid::DefaultSource)->isVisible());
    QVERIFY(grid(&menu, ColorGrid::UserSource)->isVisible());
    QVERIFY(!child<ColorMagnifier>(&menu)->isVisible());
    QVERIFY(menu.isVisible());
}

// Supplies main() with a QApplication, which the widgets need. The moc include after it is
// required because the Q_OBJECT class is declared in a source file, not a header.
QTEST_MAIN(tst_ColorPicker)
#include "tst_colorpicker.moc"
