#include <QTest>

class TestLayoutSwitcherOnScreen : public QObject
{
    Q_OBJECT
};

QTEST_MAIN(TestLayoutSwitcherOnScreen)
#include "tst_layoutswitcher_x.moc"
