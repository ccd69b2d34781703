// The cart page on a real X server: copies typed into a row change the total strip, and the
// title bar's "Empty List" empties the cart after the question.
#include "WizardFixture.h"

#include "order/CartItemWidget.h"
#include "order/CartOrderTotalsWidget.h"
#include "order/CartViewNavigationPage.h"
#include "order/WizardNavigationToolBar.h"
#include "widgets/toolkit/BoldLabel.h"
#include "widgets/toolkit/NavigationTitleBar.h"
#include "widgets/toolkit/QuantitySpinBox.h"
#include "widgets/toolkit/RedShapedProgressButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

class TestCartPagesX : public QObject, public WizardFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void copiesThenEmptyList();
    void captionsReadWhole_data();
    void captionsReadWhole();
};

void TestCartPagesX::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs the X server of xvfb_session.sh");
    startPeer();
}

void TestCartPagesX::copiesThenEmptyList()
{
    makeWindow();
    CartItem* first = addItem("One");
    CartItem* second = addItem("Two");
    first->setPrice(10);
    second->setPrice(2.5);
    first->setQuantity(1);
    second->setQuantity(1);
    auto* page = new CartViewNavigationPage(nullptr, stack, nullptr);
    pushAtOnce(page);
    QTRY_VERIFY(page->listWidget()->isVisible());

    BoldLabel* total = page->totalsWidget()->totalLabel();
    const QImage totalBefore = total->grab().toImage();
    auto* row = qobject_cast<CartItemWidget*>(page->listWidget()->itemWidget(page->listWidget()->item(1)));
    QVERIFY(row);
    page->listWidget()->scrollToItem(page->listWidget()->item(1));
    QuantitySpinBox* copies = row->copiesBox();
    QTRY_VERIFY(copies->isVisible());
    copies->setFocus();
    copies->selectAll();
    QTest::keyClicks(copies, "3");
    QTest::keyClick(copies, Qt::Key_Tab);
    QCOMPARE(second->quantity(), 3ULL);
    QCOMPARE(total->text(), Price(17.5).valueForHumans());
    QTRY_VERIFY(total->grab().toImage() != totalBefore);

    BoxAnswerer boxes;
    boxes.answer = QMessageBox::Yes;
    auto* empty = stack->titleBar()->findChild<QAbstractButton*>("CartEmptyListButton");
    QVERIFY(empty);
    QTest::mouseClick(empty, Qt::LeftButton);
    QTRY_COMPARE(boxes.seen.size(), 1);
    QVERIFY(cart()->items().isEmpty());
    QLabel* label = page->emptyLabel();
    QTRY_VERIFY(label->isVisible());
    // The empty text sits in the middle of the page's width, the next button is disabled.
    const QRect shown(label->mapTo(window.get(), QPoint(0, 0)), label->size());
    QVERIFY(qAbs(shown.center().x() - page->mapTo(window.get(), page->rect().center()).x()) <= 2);
    QVERIFY(label->alignment() & Qt::AlignHCenter);
    QVERIFY(!page->toolBar->nextButton->isEnabled());
    const QImage grabbed = window->grab().toImage();
    QVERIFY(QRect(QPoint(0, 0), grabbed.size()).contains(shown));
}

void TestCartPagesX::captionsReadWhole_data()
{
    QTest::addColumn<QString>("caption");
    QTest::newRow("check page") << QStringLiteral("Add to cart");
    QTest::newRow("cart page") << QStringLiteral("Start Data Transfer");
    QTest::newRow("short") << QStringLiteral("Next");
}

// The wizard's next button is as wide as its caption and its arrow, and the arrow paints nothing
// over the caption: the button with its arrow shows the caption as the button without it does.
void TestCartPagesX::captionsReadWhole()
{
    QFETCH(QString, caption);
    makeWindow();
    auto* page = new CartViewNavigationPage(nullptr, stack, nullptr);
    pushAtOnce(page);
    RedShapedProgressButton* next = page->toolBar->nextButton;
    next->setText(caption);
    // The bar lays the button out at its size hint, once the new caption has reached the layout.
    QTRY_VERIFY(next->isVisible() && next->width() == next->sizeHint().width());
    QVERIFY(next->width() >= next->fontMetrics().horizontalAdvance(caption) + 30);
    auto* arrow = next->findChild<QWidget*>(QStringLiteral("HighlightArrowButtonIndicator"));
    QVERIFY(arrow);
    QTRY_VERIFY(arrow->isVisible());
    // The arrow keeps to the right, in the room left for it.
    QVERIFY2(arrow->geometry().left() >= next->width() - 30, qPrintable(QStringLiteral("%1 of %2").arg(arrow->x()).arg(next->width())));
    const QImage withArrow = next->grab().toImage();
    arrow->hide();
    const QImage without = next->grab().toImage();
    arrow->show();
    QCOMPARE(withArrow.size(), without.size());
    const QRect captionArea(0, 0, next->width() - 30, next->height());
    QCOMPARE(withArrow.copy(captionArea), without.copy(captionArea));
    // And it shows something: the arrow's room is not left blank.
    const QRect room(next->width() - 30, 0, 30, next->height());
    QVERIFY(withArrow.copy(room) != without.copy(room));
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TestCartPagesX test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_cartpages_x.moc"
