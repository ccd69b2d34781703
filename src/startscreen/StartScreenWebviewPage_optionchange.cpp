// The options of the open project changed in place, as one undo step.

#include "startscreen/StartScreenWebviewPage.h"

#include "app/DataTypes.h"
#include "controller/DocumentManager.h"
#include "model/calendar/Calendar.h"
#include "model/catalogue/AttributeName.h"
#include "model/catalogue/Product.h"
#include "model/page/BackgroundImageItem.h"
#include "model/page/Sheet.h"
#include "model/persistence/PropertyKeys.h"
#include "model/project/Project.h"
#include "model/themepacks/ThemePack.h"
#include "model/themepacks/ThemePackManager.h"
#include "startscreen/StartScreenWidget.h"
#include "widgets/toolkit/NavigationWidget.h"

#include <QUrl>

namespace {

QString idOf(const AttributeValue &value)
{
    return value.text(AttributeValue::kIdKey);
}

// The project holds a value of the kind and the selection names another (or none).
bool changesKind(const Project *project, const AttributeHash &attributes, const char *kind)
{
    const AttributeValue current = project->attribute(kind);
    return !current.isEmpty() && idOf(current) != idOf(attributes.value(kind));
}

// The selection as the project takes it: a check box the reply leaves out is unticked, and a
// project of several sheets keeps its orientation, which only a format change turns as a whole.
AttributeHash chosenForProject(const Project *project, const Product *product, AttributeHash attributes)
{
    for (const char *kind : product->attributeNames()) {
        const QList<AttributeValue> values = product->attributeValues(kind);
        if (!attributes.contains(kind) && values.size() == 1
            && values.first().flag(AttributeValue::kIsCheckBoxAttributeKey))
            attributes.insert(kind, AttributeValue::createCheckboxNotCheckedDummy(kind));
    }
    if (!StartScreenWebviewPage::offersOrientationChange(project))
        attributes.remove(AttributeName::Orientation);
    return attributes;
}

} // namespace

bool StartScreenWebviewPage::offersOrientationChange(const Project *project)
{
    return project && project->sheets().size() <= 1;
}

void StartScreenWebviewPage::startProductOptionChange(Product *product, const AttributeHash &selection, int startYear,
                                                      int startMonth, QLocale language)
{
    Project *project = DocumentManager::isInitialized() ? DocumentManager::instance()->activeProject() : nullptr;
    StartScreenWidget *startScreen = startScreenWidget();
    if (project && product) {
        const AttributeHash attributes = chosenForProject(project, product, selection);
        Calendar *calendar = product->isCalendar() ? project->calendar() : nullptr;
        if (calendar && startYear < 1)
            startYear = calendar->startYear();
        if (calendar && startMonth < 1)
            startMonth = calendar->startMonth();

        bool styleChanged = false;
        if (product->isPhotoStrip())
            styleChanged = idOf(project->attribute(AttributeName::PhotoStripStyle))
                           != idOf(attributes.value(AttributeName::PhotoStripStyle));
        else if (product->isPhotoPrint())
            styleChanged = idOf(project->attribute(AttributeName::PhotoPrintStyle))
                           != idOf(attributes.value(AttributeName::PhotoPrintStyle));
        bool optionChanged = false;
        for (auto it = attributes.cbegin(); it != attributes.cend() && !optionChanged; ++it) {
            const AttributeValue current = project->attribute(it.key());
            optionChanged = !current.isEmpty() && idOf(current) != idOf(it.value());
        }
        bool changed = optionChanged || styleChanged;
        if (!changed && calendar)
            changed = startYear != calendar->startYear() || startMonth != calendar->startMonth()
                      || language != calendar->language();
        const bool orientationChanged =
            offersOrientationChange(project) && changesKind(project, attributes, AttributeName::Orientation);
        const bool coverMaterialChanged = changesKind(project, attributes, AttributeName::CoverMaterial);

        if (changed) {
            project->beginMacro(tr("Change Attributes"));
            for (auto it = attributes.cbegin(); it != attributes.cend(); ++it)
                project->setAttribute(it.key(), it.value());
            if (calendar) {
                calendar->setStartMonth(startMonth);
                calendar->setStartYear(startYear);
                calendar->setLanguage(language);
            }
            Sheet *firstSheet = project->sheets().value(0);
            if (orientationChanged && firstSheet)
                firstSheet->switchSheetOrientation();
            if (coverMaterialChanged) {
                const AttributeValue material = attributes.value(AttributeName::CoverMaterial);
                const QString embossing = idOf(project->attribute(AttributeName::EmbossingColor));
                const QList<AttributeValue> colours = product->attributeValues(AttributeName::EmbossingColor);
                if (!material.embossingColors().contains(embossing) && !colours.isEmpty())
                    project->setAttribute(AttributeName::EmbossingColor, colours.first());
                if (firstSheet) {
                    if (BackgroundImageItem *background = firstSheet->backgroundItem(DataTypes::FullPage))
                        background->registerImageUrl(QUrl::fromLocalFile(material.texture()), false, false);
                }
            }
            if (styleChanged) {
                ThemePack *master = ThemePackManager::instance()->masterThemePack();
                if (Project *themePackProject = master ? master->projectsForProduct(product).value(0) : nullptr)
                    project->changeThemePack(themePackProject, false);
            }
            project->endMacro();
            sendAttributeGoogleEvents(project->product(), GoogleAnalyticsManager::SideBar, attributes);
        }
    }
    if (startScreen)
        startScreen->finish(static_cast<Document *>(nullptr));
}
