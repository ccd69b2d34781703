#include "app/UserDefault.h"
#include "controller/DocumentManager.h"
#include "controller/MainWindow.h"
#include "platform/MouseTracker.h"
#include "widgets/toolkit/ApplicationStyleLoader.h"
#include "widgets/toolkit/ColorGrid.h"
#include "widgets/toolkit/ColorMagnifier.h"
#include "widgets/toolkit/ColorPicker.h"
#include "widgets/toolkit/ColorPickerMenu.h"
#include "widgets/toolkit/FlatImageButton.h"
#include "widgets/toolkit/GuiBase.h"
#include "widgets/toolkit/SvgImageButton.h"

#include <QApplication>
#include <QColorDialog>
#include <QMainWindow>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>

// The colour picker on a real X server: the menu opened from the picker and used with clicks,
// and the magnifier sampling what the screen really shows.
class tst_ColorPickerX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void menuOpenedAndUsedWithClicks();
    void trackerFollowsThePointer();
    void magnifierPicksFromTheScreen();
    void sampleAtTwiceTheScale();
};

namespace {

// Every screen point has its own colour, so a sample tells where it was taken.
QColor patternAt(int x, int y)
{
    return QColor(x & 0xff, y & 0xff, 77);
}

class PatternWindow : public QWidget
{
public:
    PatternWindow()
        : QWidget(nullptr, Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint)
    {
        setGeometry(QGuiApplication::primaryScreen()->geometry());
        mImage = QImage(size(), QImage::Format_RGB32);
        for (int y = 0; y < mImage.height(); ++y)
            for (int x = 0; x < mImage.width(); ++x)
                mImage.setPixelColor(x, y, patternAt(x, y));
    }

    // A red block the magnifier can be pointed at.
    QRect redArea() const { return QRect(300, 250, 60, 40); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(rect(), mImage);
        painter.fillRect(redArea(), Qt::red);
    }

private:
    QImage mImage;
};

ColorGrid* grid(ColorPickerMenu* menu, ColorGrid::ColorSource source)
{
    for (ColorGrid* g : menu->findChildren<ColorGrid*>())
        if ((g->height() > 20) == (source == ColorGrid::DefaultSource))
            return g;
    return nullptr;
}

// Opens the picker's menu with a click and runs the step while the menu's own loop runs.
bool whileMenuOpen(ColorPicker* picker, const std::function<void(ColorPickerMenu*)>& step)
{
    bool ran = false;
    ColorPickerMenu* menu = picker->colorMenu();
    QTimer::singleShot(0, picker, [&] {
        if (!QTest::qWaitForWindowExposed(menu))
            return;
        ran = true;
        step(menu);
        if (menu->isVisible())
            menu->hide();
    });
    QTest::mouseClick(picker, Qt::LeftButton);
    return ran;
}

} // namespace

void tst_ColorPickerX::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    ColorPickerMenu::setupColors();
}

void tst_ColorPickerX::menuOpenedAndUsedWithClicks()
{
    auto* window = qobject_cast<QMainWindow*>(DocumentManager::instance()->mainWindow());
    QVERIFY(window);
    ApplicationStyleLoader::instance()->reloadStyleSheets();
    GuiBase::applyStyleSheet(window->centralWidget());
    // The window's workspace page takes the picker; its layers own the central widget.
    auto* page = new QWidget;
    qobject_cast<MainWindow*>(window)->projectWidgetStack()->addWidget(page);
    qobject_cast<MainWindow*>(window)->projectWidgetStack()->setCurrentWidget(page);
    auto* layout = new QVBoxLayout(page);
    auto* picker = new ColorPicker(page);
    layout->addWidget(picker);
    layout->addStretch();
    window->setGeometry(900, 100, 400, 400);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    // On screen: the presets, the empty recent row and the eyedropper.
    QSignalSpy changed(picker, &ColorPicker::colorChanged);
    const QColor violet = ColorPickerMenu::mDefaultColors.at(4 * 12 + 3);
    QVERIFY(whileMenuOpen(picker, [&](ColorPickerMenu* menu) {
        const QImage shown = menu->grab().toImage();
        ColorGrid* presets = grid(menu, ColorGrid::DefaultSource);
        ColorGrid* recents = grid(menu, ColorGrid::UserSource);
        QCOMPARE(shown.pixelColor(presets->geometry().topLeft() + ColorGrid::swatchRect(4, 3).center()), violet);
        QCOMPARE(shown.pixelColor(recents->geometry().topLeft() + ColorGrid::swatchRect(0, 5).center()),
                 QColor("#1e1e1e"));
        auto* eyedropper = menu->findChild<SvgImageButton*>(QStringLiteral("colorMagnifier"));
        QCOMPARE(eyedropper->filePath(), QStringLiteral(":/images/ic_colorize_white_24px.svg"));
        // A press on the margin keeps the menu; a click on a swatch chooses and closes it.
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, QPoint(2, 100));
        QVERIFY(menu->isVisible());
        QTest::mouseClick(presets, Qt::LeftButton, Qt::NoModifier, ColorGrid::swatchRect(4, 3).center());
        QVERIFY(!menu->isVisible());
    }));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(picker->color(), violet);
    const QImage field = picker->grab().toImage();
    QCOMPARE(field.pixelColor(field.width() / 2, field.height() / 2), violet);

    // Opened again: the choice is the recent row's first entry, framed in both grids.
    QVERIFY(whileMenuOpen(picker, [&](ColorPickerMenu* menu) {
        const QImage shown = menu->grab().toImage();
        const QColor selection = UserDefault::selectionColor();
        ColorGrid* presets = grid(menu, ColorGrid::DefaultSource);
        ColorGrid* recents = grid(menu, ColorGrid::UserSource);
        const QRect inRecent = ColorGrid::swatchRect(0, 0).translated(recents->pos());
        const QRect inPresets = ColorGrid::swatchRect(4, 3).translated(presets->pos());
        QCOMPARE(shown.pixelColor(inRecent.center()), violet);
        QCOMPARE(shown.pixelColor(inRecent.left(), inRecent.center().y()), selection);
        QCOMPARE(shown.pixelColor(inPresets.left(), inPresets.center().y()), selection);
        // The colour already shown, chosen from the recent row: reported, but no change.
        QTest::mouseClick(recents, Qt::LeftButton, Qt::NoModifier, ColorGrid::swatchRect(0, 0).center());
    }));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(ColorPickerMenu::mUserColors, QList<QColor>{violet});

    // "more..." opens the colour dialog over the open menu; its accepted colour is the choice.
    const QColor chosen("#2b6f91");
    bool dialogSeen = false;
    QVERIFY(whileMenuOpen(picker, [&](ColorPickerMenu* menu) {
        QTimer::singleShot(50, menu, [&] {
            auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            dialogSeen = true;
            dialog->setCurrentColor(chosen);
            dialog->accept();
        });
        QTest::mouseClick(menu->findChild<FlatImageButton*>(QStringLiteral("colorPickerMenuSystemColorButton")),
                          Qt::LeftButton);
    }));
    QVERIFY(dialogSeen);
    QCOMPARE(changed.size(), 2);
    QCOMPARE(picker->color(), chosen);
    QCOMPARE(ColorPickerMenu::mUserColors, (QList<QColor>{chosen, violet}));
    window->hide();
}

void tst_ColorPickerX::trackerFollowsThePointer()
{
    QWidget anchor;
    anchor.setGeometry(50, 50, 100, 100);
    QPushButton button(QStringLiteral("Under the pointer"), &anchor);
    button.setGeometry(40, 40, 50, 30);
    anchor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&anchor));
    MouseTracker tracker(nullptr);
    QSignalSpy reports(&tracker, &MouseTracker::didTrackMouse);
    QTest::qWait(50);
    // A real pointer move far outside any window of the program.
    QCursor::setPos(QPoint(1234, 987));
    QTRY_VERIFY(!reports.isEmpty());
    QCOMPARE(reports.last().at(0).toBool(), true);
    QCOMPARE(reports.last().at(1).toPoint(), QPoint(1234, 987));
    // The tracker's own window shows nothing: the screen under it stays as it is.
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0, 60, 60, 20, 20).toImage();
    QCOMPARE(shot.pixelColor(10, 10), anchor.grab().toImage().pixelColor(20, 20));

    // The first press is reported once and kept from the button under it; later ones are not.
    QWidget* trackerWindow = QApplication::activePopupWidget();
    QVERIFY(trackerWindow);
    QSignalSpy clicked(&button, &QPushButton::clicked);
    const QPoint onButton = button.mapToGlobal(button.rect().center());
    QTest::mouseClick(trackerWindow, Qt::LeftButton, Qt::NoModifier, trackerWindow->mapFromGlobal(onButton));
    QCOMPARE(reports.last().at(0).toBool(), false);
    QCOMPARE(reports.last().at(1).toPoint(), onButton);
    const qsizetype afterPress = reports.size();
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(clicked.size(), 1); // only this click, sent to the button itself
    QCursor::setPos(QPoint(700, 700));
    QTest::qWait(50);
    QCOMPARE(reports.size(), afterPress);
}

void tst_ColorPickerX::magnifierPicksFromTheScreen()
{
    PatternWindow pattern;
    pattern.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pattern));
    QTest::qWait(100);

    ColorPicker picker;
    picker.move(1300, 900);
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    QSignalSpy changed(&picker, &ColorPicker::colorChanged);

    QVERIFY(whileMenuOpen(&picker, [&](ColorPickerMenu* menu) {
        auto* magnifier = menu->findChild<ColorMagnifier*>();
        QTest::mouseClick(menu->findChild<SvgImageButton*>(QStringLiteral("colorMagnifier")), Qt::LeftButton);
        MouseTracker* tracker = menu->findChild<MouseTracker*>();
        QVERIFY(tracker);
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::CrossCursor);

        // A move over the pattern: nine by nine points around the cursor, enlarged.
        const QPoint cursor(500, 420);
        QCursor::setPos(cursor);
        Q_EMIT tracker->didTrackMouse(true, cursor);
        QTRY_COMPARE(magnifier->color(), patternAt(cursor.x(), cursor.y()));
        QTRY_VERIFY(magnifier->isVisible());
        QImage shown = magnifier->grab().toImage();
        const double cell = magnifier->width() / 9.0;
        for (int k = 0; k < 9; k += 2)
            QCOMPARE(shown.pixelColor(int(cell * k + 3), 3), patternAt(cursor.x() - 4 + k, cursor.y() - 4));

        // At the screen's right edge the sample is shifted back inside.
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        QCursor::setPos(QPoint(available.right(), 420));
        Q_EMIT tracker->didTrackMouse(true, QCursor::pos());
        const int left = available.right() - 9;
        QTRY_COMPARE(magnifier->grab().toImage().pixelColor(3, 3), patternAt(left, 416));
        shown = magnifier->grab().toImage();
        QCOMPARE(shown.pixelColor(int(cell * 8 + 3), 3), patternAt(left + 8, 416));

        // A press over the red block chooses red and closes the menu.
        QCursor::setPos(pattern.redArea().center());
        Q_EMIT tracker->didTrackMouse(false, pattern.redArea().center());
        QTRY_VERIFY(!menu->isVisible());
        QVERIFY(!menu->isMagnifierActive());
        QVERIFY(!QApplication::overrideCursor());
    }));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(picker.color(), QColor(Qt::red));
    QCOMPARE(ColorPickerMenu::mUserColors.first(), QColor(Qt::red));
}

void tst_ColorPickerX::sampleAtTwiceTheScale()
{
    if (!qFuzzyCompare(DocumentManager::devicePixmapRatio(), 2.0))
        QSKIP("runs with QT_SCALE_FACTOR=2");
    PatternWindow pattern;
    pattern.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pattern));
    QTest::qWait(100);

    ColorPickerMenu menu;
    menu.popup(QPoint(600, 450));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QTest::mouseClick(menu.findChild<SvgImageButton*>(QStringLiteral("colorMagnifier")), Qt::LeftButton);
    MouseTracker* tracker = menu.findChild<MouseTracker*>();
    QVERIFY(tracker);
    auto* magnifier = menu.findChild<ColorMagnifier*>();

    const QPoint cursor(200, 150);
    QCursor::setPos(cursor);
    Q_EMIT tracker->didTrackMouse(true, cursor);
    // s = 9 / 2 truncated: four points from two left of the cursor, each a quarter of the view.
    QTRY_COMPARE(magnifier->grab().toImage().pixelColor(6, 6), patternAt(cursor.x() - 2, cursor.y() - 2));
    const QImage shown = magnifier->grab().toImage();
    const double ratio = shown.devicePixelRatio();
    const double quarter = magnifier->width() / 4.0;
    for (int k = 0; k < 4; ++k) {
        const QPoint at(int((quarter * k + quarter / 2) * ratio), int((quarter / 2) * ratio));
        QCOMPARE(shown.pixelColor(at), patternAt(cursor.x() - 2 + k, cursor.y() - 2));
    }
    menu.hide();
    QVERIFY(!QApplication::overrideCursor());
}

QTEST_MAIN(tst_ColorPickerX)
#include "tst_colorpicker_x.moc"
