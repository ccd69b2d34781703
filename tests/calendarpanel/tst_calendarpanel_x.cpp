// The calendar panel in the Details column of the real main window on an X server: with nothing
// selected, the Dark swatch clicked recolours the calendar page in view and Ctrl+Z shows it as
// before; "Add Set" opens the set dialog, and the set named, dated and saved there becomes a row.

#include "DetailsColumnSupport.h"
#include "GrabSupport.h"
#include "TestSupport.h"

#include "app/UserDefault.h"
#include "model/calendar/Calendar.h"
#include "model/calendar/CalendarHolidaySet.h"
#include "widgets/panels/CalendarColorPreset.h"
#include "widgets/panels/CalendarColorPresetWidget.h"
#include "widgets/panels/CalendarHolidaySetSettingsWidget.h"
#include "widgets/panels/CalendarPropertyWidget.h"
#include "widgets/panels/CalendarSetWidget.h"
#include "widgets/panels/SensitiveSideBar.h"
#include "widgets/toolkit/CheckBox.h"
#include "widgets/toolkit/FlatImageButton.h"

#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QScrollArea>
#include <QTimer>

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
    // Taken once the page has finished drawing what it loads, which a busy machine draws late.
    const QImage before = settledGrab(viewport);

    QTest::mouseClick(dark, Qt::LeftButton, Qt::NoModifier, QPoint(15, 15));
    QTRY_COMPARE(workspace.project->calendar()->backgroundColor(), QColor(Qt::black));
    QCOMPARE(workspace.undo()->count(), 1);
    QCOMPARE(workspace.undo()->text(0), QStringLiteral("Change Calendar Preset"));
    QVERIFY(dark->isActive());
    QApplication::processEvents();
    QTRY_VERIFY(clearlyDifferingPixels(viewport->grab().toImage(), before) > 1000);

    AddWorkspace::handler()->updateEditMenu();
    QTest::keyClick(mainWindow, Qt::Key_Z, Qt::ControlModifier);
    QTRY_COMPARE(workspace.undo()->index(), 0);
    QVERIFY(!dark->isActive());
    QApplication::processEvents();
    // Undo must restore the page; on a busy machine the month's small text may come out a shade
    // or two apart at its edges from the first paint.
    QTRY_COMPARE_WITH_TIMEOUT(clearlyDifferingPixels(viewport->grab().toImage(), before), 0, 60000);

    // A new holiday set made in its dialog and saved appears as a row of the panel.
    for (CalendarHolidaySet* set : UserDefault::instance()->_savedCalendarSets()) {
        UserDefault::instance()->_removeSavedCalendarSet(set);
        delete set;
    }
    panel->reloadCalendarStyleList();
    QVERIFY(panel->holidaySetWidgets().isEmpty());
    QTimer questions;
    QObject::connect(&questions, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->defaultButton()->click();
    });
    questions.start(20);
    QTimer dialogDriver;
    QSize dialogSize;
    bool driven = false;
    QObject::connect(&dialogDriver, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<CalendarHolidaySetSettingsWidget*>(QApplication::activeModalWidget());
        if (!dialog || driven)
            return;
        driven = true;
        dialogSize = dialog->size();
        QTest::keyClicks(dialog->nameEdit(), QStringLiteral("Birthdays"));
        QTest::mouseClick(dialog->addButton(), Qt::LeftButton);
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    });
    dialogDriver.start(50);
    FlatImageButton* addSet = panel->addSetButton();
    bar->scrollArea()->ensureWidgetVisible(addSet);
    QApplication::processEvents();
    QVERIFY(addSet->isVisible());
    QTest::mouseClick(addSet, Qt::LeftButton);
    QVERIFY(driven);
    QCOMPARE(dialogSize, QSize(800, 600));
    QTRY_COMPARE(panel->holidaySetWidgets().size(), 1);
    CalendarSetWidget* row = panel->holidaySetWidgets().constFirst();
    QCOMPARE(row->checkBox()->text(), QStringLiteral("Birthdays"));
    QTRY_VERIFY(row->isVisible());
    QVERIFY(row->checkBox()->isChecked());
    QCOMPARE(workspace.undo()->text(workspace.undo()->index() - 1), QStringLiteral("Holiday Set Key Changed"));
}

QTEST_MAIN(TestCalendarPanelX)
#include "tst_calendarpanel_x.moc"
