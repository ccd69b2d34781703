#include "app/UserDefault.h"
#include "controller/DocumentManager.h"
#include "controller/MainWindow.h"
#include "widgets/toolkit/ApplicationStyleLoader.h"
#include "widgets/toolkit/CheckBox.h"
#include "widgets/toolkit/ComboBox.h"
#include "widgets/toolkit/SvgImageButton.h"
#include "widgets/toolkit/SwitchCheckBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMainWindow>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QVBoxLayout>
#include <QtTest>

// The styled controls on a real X server, driven as a user drives them, in the dark style.
class tst_ControlsX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void controlsOnScreen();

private:
    static bool close(const QColor& actual, const QColor& expected)
    {
        return qAbs(actual.red() - expected.red()) <= 3 && qAbs(actual.green() - expected.green()) <= 3
               && qAbs(actual.blue() - expected.blue()) <= 3;
    }
    static QColor at(QWidget* window, QWidget* widget, const QPoint& point)
    {
        return window->grab().toImage().pixelColor(widget->mapTo(window, point));
    }
    // Where a check box puts its image.
    static QPoint imageOrigin(QAbstractButton* box)
    {
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        return box->style()->subElementRect(QStyle::SE_PushButtonContents, &option, box).topLeft();
    }
};

void tst_ControlsX::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
}

void tst_ControlsX::controlsOnScreen()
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
    ApplicationStyleLoader::instance()->reloadStyleSheets();

    auto* layout = new QVBoxLayout(page);
    auto* button = new SvgImageButton(page);
    button->setFilePath(QStringLiteral(":/images/slider_knob.svg"));
    button->setFixedSize(40, 40);
    auto* check = new CheckBox(QStringLiteral("Print page numbers"), page);
    auto* toggle = new SwitchCheckBox(QStringLiteral("Magnet"), page);
    auto* box = new ComboBox(page);
    box->addItems({QStringLiteral("Small"), QStringLiteral("Medium"), QStringLiteral("Large")});
    layout->addWidget(button);
    layout->addWidget(check);
    layout->addWidget(toggle);
    layout->addWidget(box);
    layout->addStretch();
    window->resize(500, 400);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    const QColor fill("#D6D6D6");
    const QColor hover("#FFFFFF");
    const QColor control("#3A3A3A");
    const QColor highlight("#FF6014");
    const QPoint away = central->rect().bottomRight() - QPoint(5, 5);
    QTest::mouseMove(central, away);

    // The button: its image in the fill colour, then under the pointer in the hover colour on
    // the control background.
    const QPoint middle(20, 20);
    QTRY_VERIFY2(close(at(window, button, middle), fill), qPrintable(at(window, button, middle).name()));
    QTest::mouseMove(button, middle);
    QTRY_VERIFY2(close(at(window, button, middle), hover), qPrintable(at(window, button, middle).name()));
    QTRY_VERIFY(close(at(window, button, QPoint(1, 1)), control));
    QTest::mouseMove(central, away);
    QTRY_VERIFY(!close(at(window, button, QPoint(1, 1)), control));

    // The check box: empty inside, then filled in the hover colour once clicked.
    const QPoint inside = imageOrigin(check) + QPoint(7, 7);
    QVERIFY(!close(at(window, check, inside), hover));
    QTest::mouseClick(check, Qt::LeftButton, {}, imageOrigin(check) + QPoint(12, 12));
    QVERIFY(check->isChecked());
    QTRY_COMPARE(check->filePath(), QStringLiteral(":/images/ic_check_box_white_24px.svg"));
    QTRY_VERIFY2(close(at(window, check, inside), hover), qPrintable(at(window, check, inside).name()));

    // The switch: the knob at the left in the image colour, then the highlight track.
    const QPoint track = imageOrigin(toggle) + QPoint(4, 11);
    QTest::mouseMove(central, away);
    QTRY_VERIFY2(close(at(window, toggle, track), fill), qPrintable(at(window, toggle, track).name()));
    QTest::mouseClick(toggle, Qt::LeftButton, {}, imageOrigin(toggle) + QPoint(12, 11));
    QVERIFY(toggle->isChecked());
    QTRY_COMPARE(toggle->filePath(), QStringLiteral(":/images/ic_check_box_switch_white_24px.svg"));
    QTRY_VERIFY2(close(at(window, toggle, track), highlight), qPrintable(at(window, toggle, track).name()));

    // The combo box: its control background and arrow; opened by the arrow, an entry picked by keys.
    QTest::mouseMove(central, away);
    QTRY_VERIFY(close(at(window, box, QPoint(2, box->height() / 2)), control));
    SvgImageButton* arrow = box->arrowButton();
    QVERIFY(arrow);
    // The arrow image in the image colour at the box's right end.
    const QImage closed = window->grab().toImage();
    const QRect arrowArea(arrow->mapTo(window, QPoint(0, 0)), arrow->size());
    // A thin chevron: its most covered pixels reach the image colour.
    QColor brightest(Qt::black);
    for (int y = arrowArea.top(); y <= arrowArea.bottom(); ++y) {
        for (int x = arrowArea.left(); x <= arrowArea.right(); ++x) {
            if (closed.pixelColor(x, y).lightness() > brightest.lightness())
                brightest = closed.pixelColor(x, y);
        }
    }
    QVERIFY2(qAbs(brightest.lightness() - fill.lightness()) <= 12, qPrintable(brightest.name()));
    QCOMPARE(arrow->height(), box->height());
    QVERIFY(arrowArea.right() >= box->mapTo(window, QPoint(box->width() - 6, 0)).x());
    QTest::mouseClick(arrow, Qt::LeftButton);
    QAbstractItemView* view = box->view();
    QTRY_VERIFY(view->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(view->window()));
    // The current row in the selection colours.
    const QRect current = view->visualRect(view->currentIndex());
    QTRY_VERIFY2(close(view->grab().toImage().pixelColor(current.left() + 2, current.center().y()), highlight),
                 qPrintable(view->grab().toImage().pixelColor(current.left() + 2, current.center().y()).name()));
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Return);
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(box->currentText(), QStringLiteral("Large"));
}

QTEST_MAIN(tst_ControlsX)
#include "tst_controls_x.moc"
