/*
 * Shows the real main window with a side bar and a button, switches through both themes and
 * compares pixels of the window with each theme's colours. The test widgets are put in the
 * window's own page stack, so they take their look from the sheet set on its central widget.
 * Within a theme the order matters: the pointer first leaves the button, the resting colours are
 * read, and only then is the button hovered.
 */
#include "app/UserDefault.h"
#include "controller/DocumentManager.h"
#include "controller/MainWindow.h"
#include "widgets/toolkit/ApplicationStyleLoader.h"
#include "widgets/toolkit/GuiBase.h"
#include "widgets/toolkit/StyleAbleWidget.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QStackedWidget>
#include <QPushButton>
#include <QtTest>

// The application styles on a real X server: the main window as the user sees it in each theme.
class tst_StyleSheetsX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void themesOnScreen();

private:
    // Allows a difference of up to 2 in each of red, green and blue, so 0x3A (58) accepts 56 to
    // 60; alpha is not compared.
    static bool close(const QColor& actual, const QColor& expected)
    {
        return qAbs(actual.red() - expected.red()) <= 2 && qAbs(actual.green() - expected.green()) <= 2
               && qAbs(actual.blue() - expected.blue()) <= 2;
    }
};

void tst_StyleSheetsX::initTestCase()
{
    // A failure here makes Qt Test skip the test functions, so no result is reported for another
    // platform.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
}

void tst_StyleSheetsX::themesOnScreen()
{
    UserDefault::setApplicationStyle(2);
    auto* window = qobject_cast<QMainWindow*>(DocumentManager::instance()->mainWindow());
    QVERIFY(window);
    QWidget* central = window->centralWidget();
    QVERIFY(central);
    // The window's workspace page takes the widgets; its layers own the central widget.
    auto* page = new QWidget;
    qobject_cast<MainWindow*>(window)->projectWidgetStack()->addWidget(page);
    qobject_cast<MainWindow*>(window)->projectWidgetStack()->setCurrentWidget(page);

    auto* layout = new QHBoxLayout(page);
    auto* sideBar = new StyleAbleWidget(page);
    sideBar->setObjectName(QStringLiteral("sideBarContent"));
    sideBar->setFixedWidth(200);
    auto* button = new QPushButton(QStringLiteral("Order"), page);
    button->setFixedSize(160, 40);
    layout->addWidget(sideBar);
    layout->addStretch();
    layout->addWidget(button);
    layout->addStretch();

    window->resize(800, 500);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    struct Theme {
        int id;
        QColor background;
        QColor control;
        QColor controlHover;
    };
    const QList<Theme> themes = {{2, QColor("#1E1D1E"), QColor("#3A3A3A"), QColor("#4B4A4B")},
                                 {3, QColor("#F0F0F0"), QColor("white"), QColor("#D8D8D8")}};
    for (const Theme& theme : themes) {
        // Stored before the reload below, so that the sheet then expected on the central widget is
        // the one for this id.
        UserDefault::setApplicationStyle(theme.id);
        // What the appearance menu does: load again and apply to the main window.
        ApplicationStyleLoader::instance()->reloadStyleSheets();
        QCOMPARE(central->styleSheet(), ApplicationStyleLoader::instance()->applicationStyle(theme.id).styleSheet);
        // The pointer away from the button first.
        QTest::mouseMove(central, QPoint(central->width() - 5, central->height() - 5));
        QTest::qWait(50);

        // Six pixels from the left edge at half height, 40 / 2 = 20: inside the button but beside
        // its centred label, so the pixel is background and not text.
        const QPoint buttonPoint = button->mapTo(window, QPoint(6, button->height() / 2));
        const QPoint sidePoint = sideBar->mapTo(window, QPoint(sideBar->width() / 2, sideBar->height() / 2));
        // Twenty pixels above the button's top edge, where the layout leaves the page empty.
        const QPoint groundPoint = window->mapFromGlobal(button->mapToGlobal(QPoint(button->width() / 2, -20)));
        // Repeats the grab until the new theme has been painted; after that, one image serves the
        // two checks of the side bar and the button.
        QTRY_VERIFY2(close(window->grab().toImage().pixelColor(groundPoint), theme.background),
                     qPrintable(window->grab().toImage().pixelColor(groundPoint).name()));
        const QImage shot = window->grab().toImage();
        QVERIFY2(close(shot.pixelColor(sidePoint), theme.background), qPrintable(shot.pixelColor(sidePoint).name()));
        QVERIFY2(close(shot.pixelColor(buttonPoint), theme.control), qPrintable(shot.pixelColor(buttonPoint).name()));

        // Hovering the button shows its hover colour.
        QTest::mouseMove(button, QPoint(button->width() / 2, button->height() / 2));
        // The hover repaint comes only after the pointer event has been handled, so this too is
        // retried.
        QTRY_VERIFY2(close(window->grab().toImage().pixelColor(buttonPoint), theme.controlHover),
                     qPrintable(window->grab().toImage().pixelColor(buttonPoint).name()));
    }
}

QTEST_MAIN(tst_StyleSheetsX)
#include "tst_stylesheets_x.moc"
