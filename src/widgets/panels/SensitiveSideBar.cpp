/*
 * Shows the property panels that match what is selected in the workspace. updateSelection() only
 * starts a timer; when it fires, onTimerTimeOut() takes the cached panels out of the old column,
 * reads the selection anew and installs a new column. panelClassNamesFor() turns the selection
 * into an ordered list of class names, and widgetForClassName() turns a name into a panel, from
 * this side bar's cache or through the factory table that all side bars share. Columns are thrown
 * away at each rebuild while cached panels live until the destructor, so a panel must leave its
 * column before that column is deleted.
 */
#include "widgets/panels/SensitiveSideBar.h"

#include "app/ApplicationDefault.h"
#include "app/UserDefault.h"
#include "controller/DocumentManager.h"
#include "edit/DrawingProjectWidgetInfo.h"
#include "model/catalogue/Product.h"
#include "model/page/CoverSheet.h"
#include "model/page/EmbossingTextItem.h"
#include "model/page/ImageItem.h"
#include "model/page/Item.h"
#include "model/page/SpineTextItem.h"
#include "model/page/TextItem.h"
#include "model/project/Project.h"
#include "model/styles/DefaultTextItemStyle.h"
#include "view/items/TextItemGraphics.h"
#include "view/scene/GraphicsScene.h"
#include "widgets/panels/BackgroundColorWidget.h"
#include "widgets/panels/BackgroundImageWidget.h"
#include "widgets/panels/BorderImagePropertyWidget.h"
#include "widgets/panels/CalendarPropertyWidget.h"
#include "widgets/panels/DefaultItemStyleWidget.h"
#include "widgets/panels/EffectCorrectionPropertyWidget.h"
#include "widgets/panels/EffectPropertyWidget.h"
#include "widgets/panels/EmbossingPropertyWidget.h"
#include "widgets/panels/GeometryPropertyWidget.h"
#include "widgets/panels/ImageInformationPropertyWidget.h"
#include "widgets/panels/LineItemPropertyWidget.h"
#include "widgets/panels/ReferenceLinePropertyWidget.h"
#include "widgets/panels/ProjectFunctionsPropertyWidget.h"
#include "widgets/panels/ProjectInformationWidget.h"
#include "widgets/panels/PaginationPropertyWidget.h"
#include "widgets/panels/ProjectDesignPropertyWidget.h"
#include "widgets/panels/ProjectDesignStyleWidget.h"
#include "widgets/panels/PropertyWidget.h"
#include "widgets/panels/StyleChangePropertyWidget.h"
#include "widgets/panels/TextStyleWidget.h"
#include "widgets/panels/ThemePackPropertyWidget.h"
#include "widgets/panels/VideoTutorialsPropertyWidget.h"
#include "widgets/toolkit/EmptyHelpWidget.h"
#include "widgets/toolkit/FrameEdgePainter.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/workspace/DrawingProjectWidget.h"

#include <QDebug>
#include <QLayout>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Long enough for the many notifications of one user action to arrive before one rebuild.
constexpr int kSelectionSettleMs = 100;

// Returns a reference, so registerPanelClass() changes the same table that the lookups read. As a
// function-local static it is filled on first use, which lets other static initialisers register a
// class before main() runs.
QHash<QString, SensitiveSideBar::PanelFactory>& panelFactories()
{
    // The panels are made without a parent; they get one when the column's layout takes them in.
    // An entry here only makes a panel available, while panelClassNamesFor() decides whether it
    // appears.
    static QHash<QString, SensitiveSideBar::PanelFactory> table{
        {QStringLiteral("TextStyleWidget"), [] { return new TextStyleWidget(nullptr); }},
        {QStringLiteral("EffectCorrectionPropertyWidget"), [] { return new EffectCorrectionPropertyWidget(nullptr); }},
        {QStringLiteral("EffectPropertyWidget"), [] { return new EffectPropertyWidget(nullptr); }},
        {QStringLiteral("StyleChangePropertyWidget"), [] { return new StyleChangePropertyWidget(nullptr); }},
        {QStringLiteral("DefaultItemStyleWidget"), [] { return new DefaultItemStyleWidget(nullptr, true); }},
        {QStringLiteral("BorderImagePropertyWidget"), [] { return new BorderImagePropertyWidget(nullptr); }},
        {QStringLiteral("EmbossingPropertyWidget"), [] { return new EmbossingPropertyWidget(nullptr); }},
        {QStringLiteral("GeometryPropertyWidget"), [] { return new GeometryPropertyWidget(nullptr); }},
        {QStringLiteral("LineItemPropertyWidget"), [] { return new LineItemPropertyWidget(nullptr); }},
        {QStringLiteral("ReferenceLinePropertyWidget"), [] { return new ReferenceLinePropertyWidget(nullptr); }},
        {QStringLiteral("ImageInformationPropertyWidget"), [] { return new ImageInformationPropertyWidget(nullptr); }},
        {QStringLiteral("BackgroundColorWidget"), [] { return new BackgroundColorWidget(nullptr); }},
        {QStringLiteral("BackgroundImageWidget"), [] { return new BackgroundImageWidget(nullptr); }},
        {QStringLiteral("ProjectDesignStyleWidget"), [] { return new ProjectDesignStyleWidget(nullptr); }},
        {QStringLiteral("ProjectFunctionsPropertyWidget"), [] { return new ProjectFunctionsPropertyWidget(nullptr); }},
        {QStringLiteral("ProjectInformationWidget"), [] { return new ProjectInformationWidget(nullptr, nullptr); }},
        {QStringLiteral("ThemePackPropertyWidget"), [] { return new ThemePackPropertyWidget(nullptr); }},
        {QStringLiteral("ProjectDesignPropertyWidget"), [] { return new ProjectDesignPropertyWidget(nullptr); }},
        {QStringLiteral("VideoTutorialsPropertyWidget"), [] { return new VideoTutorialsPropertyWidget(nullptr); }},
        {QStringLiteral("PaginationPropertyWidget"), [] { return new PaginationPropertyWidget(nullptr); }},
        {QStringLiteral("CalendarPropertyWidget"), [] { return new CalendarPropertyWidget(nullptr); }},
    };
    return table;
}

// The class shared by every selected object; empty for a mixed or empty selection.
QString selectedClass(const SelectionInfo& selection)
{
    // The flag vouches for the whole selection, so one object that still exists is enough to name
    // the class.
    if ((selection.flags & SelectionInfo::SameClass) == 0)
        return {};
    // The pointers become null when their object is deleted; those are skipped, and a selection
    // with none left gives an empty name that matches no kind.
    for (const QPointer<QObject>& object : selection.objects) {
        if (object)
            return QString::fromLatin1(object->metaObject()->className());
    }
    return {};
}

// Needs the flag, a count of exactly one and a live Project object: a project selected together
// with a sheet has two objects and fails, and so does a pointer whose project has been deleted.
bool isSelectionOfProjectAlone(const DrawingProjectWidgetInfo& info)
{
    const SelectionInfo& selection = info.selection;
    if ((selection.flags & SelectionInfo::ProjectSelected) == 0 || selection.objects.size() != 1)
        return false;
    return qobject_cast<Project*>(selection.objects.constFirst().data()) != nullptr;
}

} // namespace

void SensitiveSideBar::registerPanelClass(const QString& className, const PanelFactory& factory)
{
    // A change here reaches only panels not made yet, since widgetForClassName() looks in its
    // cache before it asks the table.
    if (factory)
        panelFactories().insert(className, factory);
    else
        panelFactories().remove(className);
}

SensitiveSideBar::PanelFactory SensitiveSideBar::panelFactory(const QString& className)
{
    return panelFactories().value(className);
}

QStringList SensitiveSideBar::registeredPanelClasses()
{
    // A hash hands out its keys in no dependable order; sorting gives callers the same list for
    // the same set of classes.
    QStringList names = panelFactories().keys();
    names.sort();
    return names;
}

// Builds an empty scroll area and the settle timer; no column exists until the first timeout, so
// mPanelLayout stays null until then.
SensitiveSideBar::SensitiveSideBar(DrawingProjectWidget* workspace, NavigationWidget* stack, NavigationPage* parentPage)
    : NavigationPage(stack, parentPage)
    , mWorkspace(workspace)
    , mScrollArea(new QScrollArea(this))
    , mTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("sensitiveSideBar"));
    mContentLayout->setSpacing(0);
    mScrollArea->setFixedWidth(ApplicationDefault::sideBarWidth());
    mScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mScrollArea->setFocusPolicy(Qt::NoFocus);
    // Lets the column grow to the height of the view, which gives the stretch at its end room to
    // push the panels to the top.
    mScrollArea->setWidgetResizable(true);
    FrameEdgePainter::install(mScrollArea);
    mContentLayout->addWidget(mScrollArea, 1);
    mTimer->setSingleShot(true);
    mTimer->setInterval(kSelectionSettleMs);
    connect(mTimer, &QTimer::timeout, this, &SensitiveSideBar::onTimerTimeOut);
    // Queued, so the scroll area is switched from the event loop and not in the middle of the code
    // that changes the setting.
    connect(UserDefault::instance(), &UserDefault::previewDrawingModeChanged, this,
            &SensitiveSideBar::onPreviewModeChanged, Qt::QueuedConnection);
}

SensitiveSideBar::~SensitiveSideBar()
{
    // No timeout may reach a side bar half taken down.
    mTimer->stop();
    disconnect(mTimer, nullptr, this, nullptr);
    // Cached panels outside the current column have no parent; those inside are taken out first
    // so that each is deleted once.
    for (PropertyWidget* panel : std::as_const(mPanelCache)) {
        panel->setParent(nullptr);
        delete panel;
    }
    mPanelCache.clear();
}

QString SensitiveSideBar::title() const
{
    return tr("Details");
}

void SensitiveSideBar::updateSelection()
{
    // Starting a running timer begins its 100 ms again. Calls at 0, 60 and 120 ms therefore give a
    // single rebuild at about 220 ms.
    mTimer->start();
}

bool SensitiveSideBar::isUpdatePending() const
{
    // True from updateSelection() until the timeout; the timer is single-shot and already inactive
    // when onTimerTimeOut() runs.
    return mTimer->isActive();
}

QList<PropertyWidget*> SensitiveSideBar::shownPanels() const
{
    QList<PropertyWidget*> panels;
    // Null before the first rebuild, and again if the column that owns the layout has been
    // deleted.
    if (!mPanelLayout)
        return panels;
    for (int i = 0; i < mPanelLayout->count(); ++i) {
        // The closing stretch has no widget and the help label is not a PropertyWidget, so both
        // drop out here.
        if (auto* panel = qobject_cast<PropertyWidget*>(mPanelLayout->itemAt(i)->widget()))
            panels.append(panel);
    }
    return panels;
}

void SensitiveSideBar::onTimerTimeOut()
{
    // A workspace gone or without its project keeps the column it has.
    if (!mWorkspace || !mWorkspace->project())
        return;
    // Cached panels leave the old column first: the scroll area deletes it with what it holds.
    if (mPanelLayout) {
        // A panel the new selection does not need would not be moved to the new column. Left in
        // place, it would be deleted with the old one and leave a dangling pointer in mPanelCache.
        for (int i = 0; i < mPanelLayout->count();) {
            QWidget* widget = mPanelLayout->itemAt(i)->widget();
            auto* panel = qobject_cast<PropertyWidget*>(widget);
            if (panel && mPanelCache.key(panel).size() > 0) {
                // Deletes the layout's item, not the panel. The following items move up by one, so
                // the index stays where it is after a removal.
                delete mPanelLayout->takeAt(i);
                panel->setParent(nullptr);
                continue;
            }
            ++i;
        }
    }
    DrawingProjectWidgetInfo info;
    info.widget = mWorkspace;
    info.refresh();
    // The new column is complete before setWidget() deletes the old one and takes ownership of its
    // successor.
    mScrollArea->setWidget(widgetForCurrentSelectedItems(info));
}

// Decides from the selection alone and builds nothing, so it can be called without touching the
// column. The order in which names are appended is the order of the panels from top to bottom, and
// a name may occur twice. showHelp may be null.
QStringList SensitiveSideBar::panelClassNamesFor(const DrawingProjectWidgetInfo& info, bool* showHelp) const
{
    QStringList names;
    bool help = false;
    const SelectionInfo& selection = info.selection;
    const bool itemsSelected = (selection.flags & SelectionInfo::ItemsSelected) != 0;
    // The project named by the info wins; the workspace's project is the fallback, and with
    // neither the panels that depend on a project are left out.
    Project* project = info.project ? info.project.data() : (mWorkspace ? mWorkspace->project() : nullptr);

    if (!itemsSelected) {
        names << QStringLiteral("ProjectDesignPropertyWidget");
        if (project && project->calendar())
            names << QStringLiteral("CalendarPropertyWidget");
    }

    // A text box in edit mode, unless it is an embossed text.
    if ((info.editing.flags & EditingInfo::EditingText) != 0) {
        const TextItemGraphics* edited = info.editing.editTextItemGraphics();
        const TextItem* text = edited ? edited->textItem() : nullptr;
        if (text && !qobject_cast<const EmbossingTextItem*>(text))
            names << QStringLiteral("TextStyleWidget");
    }

    if (itemsSelected) {
        const QList<Item*> items = selection.selectedItems();
        const QString kind = selectedClass(selection);
        // The kind is the exact class name, so an object of a derived class does not enter the
        // branch of its base class.
        if (kind == QLatin1String("ImageItem")) {
            bool photoStrip = false;
            // One photo strip among the images is enough to withhold the style panel from all of
            // them.
            for (ImageItem* image : selection.selectedItemsOfType<ImageItem>())
                photoStrip = photoStrip || image->hasPhotoStripBorder();
            if (!photoStrip)
                names << QStringLiteral("StyleChangePropertyWidget");
            // These two panels need a single image that has content; two images, or one empty box,
            // get neither.
            if (items.size() == 1 && items.constFirst()->hasContent())
                names << QStringLiteral("EffectCorrectionPropertyWidget") << QStringLiteral("ImageInformationPropertyWidget");
        } else if (kind == QLatin1String("EmbossingTextItem")) {
            names << QStringLiteral("EmbossingPropertyWidget");
            help = true;
        } else if (kind == QLatin1String("TextItem")) {
            // Texts whose styles are of different classes get no common style panel.
            if ((selection.flags & SelectionInfo::SameStyleClass) != 0 && !selection.selectedItemsOfType<TextItem>().isEmpty())
                names << QStringLiteral("TextStyleWidget");
        } else if (kind == QLatin1String("LineItem")) {
            names << QStringLiteral("LineItemPropertyWidget");
        } else if (kind == QLatin1String("ReferenceLine")) {
            names << QStringLiteral("ReferenceLinePropertyWidget");
        }
        // Stands outside the chain above because it looks for a type within the selection and not
        // at the common class name.
        if (selection.objects.size() == 1 && !selection.selectedItemsOfType<SpineTextItem>().isEmpty())
            names << QStringLiteral("TextStyleWidget");

        // Geometry is offered only if no selected item objects. Of three images, one that cannot
        // start a geometry change removes the panel for all three.
        bool geometry = !items.isEmpty() && kind != QLatin1String("ReferenceLine");
        for (const Item* item : items)
            geometry = geometry && item->canStartGeometryChange();
        const QList<EmbossingTextItem*> embossed = selection.objectsOfType<EmbossingTextItem>();
        // An embossed text on the spine rules the panel out, even in a selection of mixed classes.
        for (const EmbossingTextItem* text : embossed)
            geometry = geometry && !text->isOnSpine();
        if (geometry && kind == QLatin1String("EmbossingTextItem") && !embossed.isEmpty())
            geometry = !embossed.constFirst()->isStatic();
        if (geometry)
            names << QStringLiteral("GeometryPropertyWidget");
    } else if (isSelectionOfProjectAlone(info)) {
        if (DocumentManager::instance() && DocumentManager::instance()->themePack())
            names << QStringLiteral("ThemePackPropertyWidget");
    } else if (selection.flags & SelectionInfo::SheetsSelected) {
        const QList<Sheet*> sheets = selection.objectsOfType<Sheet>();
        bool materialCover = false;
        // Compared by class name, so only objects of exactly that class count.
        for (const Sheet* sheet : sheets)
            materialCover = materialCover || qstrcmp(sheet->metaObject()->className(), "MaterialCoverSheet") == 0;
        if (materialCover) {
            // For a material cover the help label takes the place of a text panel, and only with a
            // single object selected in sheet display.
            help = selection.objects.size() == 1 && (info.display.flags & DisplayInfo::SheetDisplay) != 0;
        } else if (sheets.size() == 1) {
            // A single sheet that is a cover with a spine text in the default text style can have
            // that text styled without the text being selected.
            auto* cover = qobject_cast<CoverSheet*>(sheets.first());
            const Item* spine = cover ? cover->spineTextItem() : nullptr;
            if (spine && qobject_cast<const DefaultTextItemStyle*>(spine->itemStyle()))
                names << QStringLiteral("TextStyleWidget");
        }
    }

    if (!itemsSelected)
        names << QStringLiteral("ProjectFunctionsPropertyWidget");
    const Product* product = project ? project->product() : nullptr;
    const bool canvas = product && product->productType() == Product::Canvas;
    // Looks at the selected objects and not at the branches above, so it needs a sheet in the
    // selection and a project with pagination whose product is not a canvas.
    if (!canvas && project && project->pagination() && !selection.objectsOfType<Sheet>().isEmpty())
        names << QStringLiteral("PaginationPropertyWidget");
    // Added in every case, so the list is never empty and this panel closes it.
    names << QStringLiteral("VideoTutorialsPropertyWidget");
    if (showHelp)
        *showHelp = help;
    return names;
}

// The column has no parent when it is returned, so the caller must take ownership. On the normal
// path mPanelLayout is switched to the new layout, which is why the old column has to be emptied
// before this call.
QWidget* SensitiveSideBar::widgetForCurrentSelectedItems(const DrawingProjectWidgetInfo& info)
{
    auto* column = new QWidget();
    column->setObjectName(QStringLiteral("sideBarWidget"));
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 5, 0);
    layout->setSpacing(0);
    if (!mWorkspace)
        return column;
    bool showHelp = false;
    const QStringList names = panelClassNamesFor(info, &showHelp);
    // A side effect beyond the column: building it for a reference line also notifies the document
    // manager.
    if (names.contains(QLatin1String("ReferenceLinePropertyWidget")) && DocumentManager::instance())
        DocumentManager::instance()->onDetailsClicked();
    // A plain text edited while selected can give TextStyleWidget, TextStyleWidget,
    // GeometryPropertyWidget, VideoTutorialsPropertyWidget; the column then holds three panels
    // with the text style on top.
    for (const QString& name : names) {
        // A panel named twice ends at its later place: adding it again moves it.
        if (PropertyWidget* panel = widgetForClassName(name, info)) {
            layout->removeWidget(panel);
            layout->addWidget(panel, 0);
        }
    }
    if (showHelp) {
        auto* help = new EmptyHelpWidget(column);
        help->setObjectName(QStringLiteral("embossingHelpLabel"));
        // The label takes the spare height that the stretch takes in the other case, so the panels
        // stay at the top either way.
        layout->addWidget(help, 1, Qt::AlignHCenter | Qt::AlignBottom);
    } else {
        layout->addStretch(1);
    }
    // Narrower than the scroll area by 12 pixels. The horizontal scroll bar is off, so content
    // wider than the view could not be scrolled to.
    column->setFixedWidth(ApplicationDefault::sideBarWidth() - 12);
    mPanelLayout = layout;
    return column;
}

PropertyWidget* SensitiveSideBar::widgetForClassName(const QString& className, const DrawingProjectWidgetInfo& info)
{
    // A reset button's hover may have left the box's correction preview off.
    if (auto* correction = qobject_cast<EffectCorrectionPropertyWidget*>(
            mPanelCache.value(QStringLiteral("EffectCorrectionPropertyWidget"))))
        correction->ensureEffectEnabled();
    // A cached panel is not initialised again; rowToMask() alone brings it up to date with the
    // info.
    if (PropertyWidget* panel = mPanelCache.value(className)) {
        panel->rowToMask(info);
        return panel;
    }
    const PanelFactory factory = panelFactories().value(className);
    PropertyWidget* panel = factory ? factory() : nullptr;
    if (!panel) {
        qDebug() << "side bar: no panel class" << className;
        return nullptr;
    }
    // Cached before init() runs, so a lookup of the same class made during init() finds this panel
    // and does not make a second one.
    mPanelCache.insert(className, panel);
    panel->init(info);
    connect(panel, &PropertyWidget::updateSideBar, this, &SensitiveSideBar::onUpdateSideBar);
    panel->rowToMask(info);
    return panel;
}

void SensitiveSideBar::onPreviewModeChanged(bool preview)
{
    mScrollArea->setEnabled(!preview);
}

void SensitiveSideBar::onUpdateSideBar()
{
    update();
}

void SensitiveSideBar::mousePressEvent(QMouseEvent* event)
{
    // Ends editing in the scene before the base class sees the press. Presses that a child widget
    // accepts do not get here.
    if (mWorkspace) {
        if (GraphicsScene* scene = mWorkspace->graphicsScene())
            scene->unsetEditingItemGraphics();
    }
    NavigationPage::mousePressEvent(event);
}
