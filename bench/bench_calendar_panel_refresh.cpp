// The calendar panel filling its controls from every calendar setting, against reading the same
// twenty values by name: the panel should cost at most five times as much.

#include "BenchSupport.h"

#include "controller/DocumentManager.h"
#include "edit/DrawingProjectWidgetInfo.h"
#include "model/calendar/Calendar.h"
#include "model/catalogue/AttributeName.h"
#include "model/catalogue/ProductManager.h"
#include "model/persistence/PropertyKeys.h"
#include "model/project/Project.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "widgets/panels/CalendarPropertyWidget.h"
#include "widgets/workspace/DrawingProjectWidget.h"

#include <QApplication>

#include <cstdlib>
#include <memory>

namespace {

const PropertyKeyType kKeys[] = {
    AttributeName::CalendarStyle,     PropertyKeys::startMonth,        PropertyKeys::startYear,
    PropertyKeys::language,           PropertyKeys::headerColor,       PropertyKeys::yearColor,
    PropertyKeys::weekdayColor,       PropertyKeys::weekNumberColor,   PropertyKeys::saturdayColor,
    PropertyKeys::sundayColor,        PropertyKeys::holidayColor,      PropertyKeys::gridColor,
    PropertyKeys::familyMemberColor,  PropertyKeys::backgroundColor,   PropertyKeys::backgroundOpacity,
    PropertyKeys::countFamilyMember,  PropertyKeys::showWeekNumber,    PropertyKeys::showHolidays,
    PropertyKeys::holidayListKey,     PropertyKeys::familyMembers};

// The same twenty values as properties of the calendar; the style is the project's attribute.
const char* const kPropertyNames[] = {"startMonth",      "startYear",         "language",       "headerColor",
                                      "yearColor",       "weekdayColor",      "weekNumberColor", "saturdayColor",
                                      "sundayColor",     "holidayColor",      "gridColor",      "familyMemberColor",
                                      "backgroundColor", "backgroundOpacity", "countFamilyMember",
                                      "showWeekNumber",  "showHolidays",      "holidayListKey", "familyMembers",
                                      "holidaySetKey"};

struct Fixture {
    std::unique_ptr<Project> project;
    DrawingProjectWidget* widget = nullptr;
    CalendarPropertyWidget* panel = nullptr;

    Fixture()
    {
        ProductManager::instance()->loadProducts();
        QString error;
        project.reset(Project::projectFromProduct(ProductManager::instance()->productForId(QStringLiteral("calendar_a3")),
                                                  false, &error));
        if (!project || !project->calendar())
            std::abort();
        DocumentManager* manager = DocumentManager::instance();
        widget = new DrawingProjectWidget(project.get(), manager->mainWindow());
        ApplicationClipboard::instance()->setAnimationIsRunning(false);
        manager->setActiveProject(project.get());
        DrawingProjectWidgetInfo record;
        record.widget = widget;
        record.refresh();
        panel = new CalendarPropertyWidget();
        panel->init(record);
        panel->rowToMask(record);
    }
};

Fixture& fixture()
{
    // Never destroyed: its widgets must not outlive the application object, which goes first.
    static Fixture* f = new Fixture;
    return *f;
}

void panelRefresh(benchmark::State& state)
{
    Fixture& f = fixture();
    int round = 0;
    for (auto _ : state) {
        for (PropertyKeyType key : kKeys)
            f.panel->propertyToControl(key);
        // Each refresh asks its section for a resize; those requests are served outside the clock.
        if (++round % 64 == 0) {
            state.PauseTiming();
            QCoreApplication::processEvents();
            state.ResumeTiming();
        }
    }
}

// The floor: the values read by name and nothing shown.
void readProperties(benchmark::State& state)
{
    Fixture& f = fixture();
    Calendar* calendar = f.project->calendar();
    for (auto _ : state) {
        for (const char* name : kPropertyNames)
            benchmark::DoNotOptimize(calendar->property(name));
    }
}

} // namespace

BENCHMARK(panelRefresh)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(readProperties)->Unit(benchmark::kMicrosecond)->UseRealTime();

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(
        argc, argv, {{"panelRefresh", "readProperties", "calendar panel refresh / twenty property reads (goal 5)"}});
}
