// The calendar panel in the Details column of the real main window on an X server: with nothing
// selected, the Dark swatch clicked recolours the calendar page in view and Ctrl+Z shows it as
// before.

#include "DetailsColumnSupport.h"
#include "TestSupport.h"

#include "app/UserDefault.h"
#include "model/calendar/Calendar.h"
#include "widgets/panels/CalendarColorPreset.h"
#include "widgets/panels/CalendarColorPresetWidget.h"
#include "widgets/panels/CalendarPropertyWidget.h"
#include "widgets/panels/SensitiveSideBar.h"

#include <QImage>
#include <QScrollArea>

class TestCalendarPanelX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void darkPresetRecoloursThePageAndUndo();
};

void TestCalendarPanelX::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (tests/xvfb_session.sh)");
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    UserDefault::instance()->_setPreviewDrawingMode(false);
    UserDefault::setShowAutoLayoutHint(false);
    ProductManager::instance()->loadProducts();
}

void TestCalendarPanelX::darkPresetRecoloursThePageAndUndo()
{
    AddWorkspace workspace(QStringLiteral("calendar_a3"));
    QVERIFY(workspace.project->calendar());
    showItemsAlone(workspace, {});
    QWidget* mainWindow = DocumentManager::instance()->mainWindow();
    QVERIFY(placeDetailsBeside(workspace));
    workspace.scene()->clearSelection();
    SensitiveSideBar* bar = workspace.widget->sensitiveSideBar();
    bar->updateSelection();
    const QString name = QStringLiteral("CalendarPropertyWidget");
    QTRY_VERIFY(bar->cachedPanel(name));
    auto* panel = qobject_cast<CalendarPropertyWidget*>(bar->cachedPanel(name));
    QVERIFY(panel);
    QTRY_VERIFY(panel->isVisible());
    CalendarColorPresetWidget* dark = nullptr;
    for (CalendarColorPresetWidget* swatch : panel->presetWidgets())
        if (swatch->colorPreset() == CalendarColorPreset::Dark)
            dark = swatch;
    QVERIFY(dark);
    bar->scrollArea()->ensureWidgetVisible(dark);
    QApplication::processEvents();
    QTRY_VERIFY(dark->isVisible());
    QWidget* viewport = workspace.view()->viewport();
    const QImage before = viewport->grab().toImage();

    QTest::mouseClick(dark, Qt::LeftButton, Qt::NoModifier, QPoint(15, 15));
    QTRY_COMPARE(workspace.project->calendar()->backgroundColor(), QColor(Qt::black));
    QCOMPARE(workspace.undo()->count(), 1);
    QCOMPARE(workspace.undo()->text(0), QStringLiteral("Change Calendar Preset"));
    QVERIFY(dark->isActive());
    QApplication::processEvents();
    QTRY_VERIFY(viewport->grab().toImage() != before);

    AddWorkspace::handler()->updateEditMenu();
    QTest::keyClick(mainWindow, Qt::Key_Z, Qt::ControlModifier);
    QTRY_COMPARE(workspace.undo()->index(), 0);
    QVERIFY(!dark->isActive());
    QApplication::processEvents();
    QTRY_COMPARE(viewport->grab().toImage(), before);
}

QTEST_MAIN(TestCalendarPanelX)
#include "tst_calendarpanel_x.moc"
