// The background and page-layout commands of the edit-action handler.

#include "edit/ActionHandler.h"

#include "controller/DocumentManager.h"
#include "model/ImageEffects/ImageEffectContainer.h"
#include "model/ImageEffects/ImageEffectFactory.h"
#include "model/catalogue/Product.h"
#include "model/page/BackgroundImageItem.h"
#include "model/page/BookEndLeafSheet.h"
#include "model/page/MaterialCoverSheet.h"
#include "model/page/Sheet.h"
#include "model/project/Project.h"
#include "model/themepacks/ThemePack.h"
#include "model/themepacks/ThemePackManager.h"
#include "model/themepacks/ThemePackSheetApplier.h"
#include "online/GoogleAnalyticsManager.h"
#include "view/scene/DisplayMode.h"
#include "view/scene/EffectDisplayGraphics.h"
#include "view/scene/GraphicsScene.h"
#include "widgets/workspace/DrawingProjectWidget.h"
#include "widgets/workspace/DrawingProjectWidgetSideBar.h"

#include <QMessageBox>
#include <QTimer>
#include <QUndoStack>

#include <algorithm>

namespace {

void sendEvent(GoogleAnalyticsManager::EventCategory category, const QString& action)
{
    GoogleAnalyticsManager::instance()->sendEvent(category, action, QString(), -1);
}

// A display without the sheet flag counts as Overview, so a record with neither display flag set
// still gets a category.
GoogleAnalyticsManager::EventCategory displayCategory(const DrawingProjectWidgetInfo& record)
{
    return (record.display.flags & DisplayInfo::SheetDisplay) ? GoogleAnalyticsManager::Detailview
                                                             : GoogleAnalyticsManager::Overview;
}

// The background box the position names on the sheet, when it has a picture. A material cover
// has none; an end leaf has only its whole-sheet background, reached through its one page.
ImageItem* backgroundWithContent(Sheet* sheet, DataTypes::BackgroundPosition bgPos)
{
    if (!sheet || qobject_cast<MaterialCoverSheet*>(sheet))
        return nullptr;
    ImageItem* box = nullptr;
    if (qobject_cast<BookEndLeafSheet*>(sheet)) {
        // An end leaf answers to the one position where its page lies. A FirstPage leaf asked for
        // RightPage yields its FullPage box; asked for LeftPage or FullPage it yields null, so a
        // whole-sheet command passes it by.
        const bool ownPage = (sheet->type() == Sheet::FirstPage && bgPos == DataTypes::RightPage)
            || (sheet->type() == Sheet::LastPage && bgPos == DataTypes::LeftPage);
        if (ownPage)
            box = sheet->backgroundItem(DataTypes::FullPage);
    } else {
        box = sheet->backgroundItem(bgPos);
    }
    // A missing box and a box without a picture both come back as null, so callers need a single
    // test before they clear the box or open the editor on it.
    return box && box->hasContent() ? box : nullptr;
}

// Whether a layout of the kind reaches a sheet of the type.
bool layoutReaches(int kind, Sheet::Type type, bool foldedCard)
{
    // A DoublePage sheet is reached by all three kinds, a FirstPage sheet by the right-page layout
    // alone and a LastPage sheet by the left-page layout alone. On a folded card both single-page
    // kinds reach nothing, which leaves the full-sheet layout.
    switch (kind) {
    case ThemePack::FullSheetLayout:
        return type == Sheet::DoublePage || type == Sheet::CalenderPage || type == Sheet::FirstAndLast
            || type == Sheet::Canvas || type == Sheet::Poster || type == Sheet::Acryl;
    case ThemePack::RightPageLayout:
        return !foldedCard && (type == Sheet::FirstPage || type == Sheet::DoublePage);
    case ThemePack::LeftPageLayout:
        return !foldedCard && (type == Sheet::DoublePage || type == Sheet::LastPage);
    default:
        return false;
    }
}

ThemePack::ThemePackElementType layoutKind(DataTypes::BackgroundPosition bgPos)
{
    switch (bgPos) {
    case DataTypes::LeftPage:
        return ThemePack::LeftPageLayout;
    case DataTypes::RightPage:
        return ThemePack::RightPageLayout;
    default:
        return ThemePack::FullSheetLayout;
    }
}

// Takes the fresh layout sheet out of the template project again, leaving no undo step there.
void removeFreshSheet(Project* templ, Sheet* fresh)
{
    if (!fresh)
        return;
    // Locking is limited to the case where the sheet really is in the template, for instance not
    // when the template project is already gone. The sheet has to leave the project's list before
    // deleteLater, or the list would keep a pointer to a deleted object.
    if (templ && templ->sheets().contains(fresh)) {
        templ->lockUndoStack();
        templ->removeSheets(SheetList{fresh});
        templ->unlockUndoStack();
    }
    fresh->deleteLater();
}

} // namespace

// Maps the action that triggered the running slot to a background position by looking it up in the
// three lists, full first. It relies on sender(), so it gives a result only while a slot runs in
// answer to an action's signal; on a direct call it returns false. *position is written only when
// true is returned.
bool ActionHandler::senderPosition(const QList<QAction*>& full, const QList<QAction*>& left,
                                   const QList<QAction*>& right, DataTypes::BackgroundPosition* position) const
{
    auto* action = qobject_cast<QAction*>(sender());
    if (!action)
        return false;
    if (full.contains(action))
        *position = DataTypes::FullPage;
    else if (left.contains(action))
        *position = DataTypes::LeftPage;
    else if (right.contains(action))
        *position = DataTypes::RightPage;
    else
        return false;
    return true;
}

// ---- Removing background images ----

void ActionHandler::deleteBackground(SheetList sheets, Project* project, DataTypes::BackgroundPosition bgPos,
                                     GraphicsScene* scene)
{
    // The boxes are gathered before anything is changed, so a selection without any background
    // picture leaves no empty undo step and does not disturb the item being edited.
    QList<ImageItem*> boxes;
    for (Sheet* sheet : std::as_const(sheets)) {
        if (ImageItem* box = backgroundWithContent(sheet, bgPos))
            boxes.append(box);
    }
    if (boxes.isEmpty() || !project)
        return;
    // Editing is ended before the contents go, since the box in the editor may be one of those
    // about to be cleared.
    if (scene)
        scene->setEditingItemGraphics(nullptr, QPointF(0.0, 0.0), false);
    // One macro spans all boxes, so clearing the backgrounds of five sheets is undone in a single
    // step.
    project->beginMacro(tr("Background Image removed"));
    for (ImageItem* box : std::as_const(boxes))
        box->clearContents();
    project->endMacro();
}

void ActionHandler::deleteBackground(const DrawingProjectWidgetInfo& record, DataTypes::BackgroundPosition bgPos)
{
    // Needs at least one selected sheet; a selection made of boxes alone ends here.
    if (!record.widget || !(record.selection.flags & SelectionInfo::SheetsSelected))
        return;
    // In the project's order, whatever order they were selected in.
    SheetList sheets = record.selection.objectsOfType<Sheet>();
    std::stable_sort(sheets.begin(), sheets.end(),
                     [](const Sheet* a, const Sheet* b) { return a->sheetIndex() < b->sheetIndex(); });
    deleteBackground(sheets, record.project.data(), bgPos, record.scene.data());
}

void ActionHandler::onDeleteBackground()
{
    const DrawingProjectWidgetInfo record = info();
    if (!record.widget)
        return;
    // The starting value merely initialises the variable: it is used only after senderPosition has
    // returned true and overwritten it.
    DataTypes::BackgroundPosition position = DataTypes::FullPage;
    if (senderPosition({mDeleteBackgroundAction, mDeleteBackgroundDoubleAction}, {mDeleteBackgroundLeftAction},
                       {mDeleteBackgroundRightAction}, &position))
        deleteBackground(record, position);
    sendEvent(displayCategory(record), QStringLiteral("RemoveBackgroundImage"));
}

// ---- The background effect editor ----

void ActionHandler::onDefineBackgroundEffect()
{
    DataTypes::BackgroundPosition position = DataTypes::FullPage;
    if (!senderPosition({mBackgroundEffectAction, mBackgroundEffectDoubleAction}, {mBackgroundEffectLeftAction},
                        {mBackgroundEffectRightAction}, &position))
        return;
    onDefineBackgrondEffect(position, true);
}

void ActionHandler::onDefineBackgrondEffect(DataTypes::BackgroundPosition bgPos, bool fromContextMenu)
{
    defineBackgroundEffect(info(), bgPos, fromContextMenu);
}

// Opens the editor for exactly one selected sheet, and only if backgroundWithContent finds a
// picture at that position. The usage event is sent after those checks, so a refused request is
// not counted. fromContextMenu decides whether the event goes under the current display or under
// SideBar.
void ActionHandler::defineBackgroundEffect(const DrawingProjectWidgetInfo& record, DataTypes::BackgroundPosition bgPos,
                                           bool fromContextMenu)
{
    if (!record.widget || !(record.selection.flags & SelectionInfo::SingleSheet))
        return;
    ImageItem* box = backgroundWithContent(record.selection.singleSelectSheet(), bgPos);
    if (!box)
        return;
    sendEvent(fromContextMenu ? displayCategory(record) : GoogleAnalyticsManager::SideBar,
              QStringLiteral("ShowBackgroundImageEffectEditor"));
    showImageEffectEditor(record, box);
}

void ActionHandler::showImageEffectEditor(const DrawingProjectWidgetInfo& record, ImageItem* item)
{
    if (!item || !item->hasContent())
        return;
    // The item's sheet is made current first, so that the project already points at the right
    // sheet when the scene changes its display.
    if (Project* project = record.project.data()) {
        if (Sheet* sheet = item->sheet())
            project->setCurrentSheet(sheet);
    }
    GraphicsScene* scene = record.scene.data();
    // Scene overlay and side bar must be given the same item, and both get it before the display
    // mode switches; otherwise the effect display would come up with the item of an earlier call.
    if (scene && scene->effectDisplayGraphics())
        scene->effectDisplayGraphics()->setImageItem(item);
    DrawingProjectWidgetSideBar* sideBar = record.widget ? record.widget->sideBar() : nullptr;
    if (sideBar)
        sideBar->setEffectImageItem(item);
    if (scene)
        scene->setDisplayMode(DisplayModeEffect, false);

    // The presets tab for a box that still carries an unchanged preset, else the effects tab.
    const ImageEffectContainer effects = item->imageEffects();
    bool matchesPreset = false;
    if (effects.count() > 0) {
        const ImageEffectContainerList presets = ImageEffectFactory::effectPresets();
        for (const ImageEffectContainer& preset : presets) {
            if (preset == effects) {
                matchesPreset = true;
                break;
            }
        }
    }
    const bool custom = matchesPreset && effects.name() == QLatin1String("Custom");
    if (sideBar)
        sideBar->setActiveButton(DataTypes::ActivatedTab(custom ? 0 : 1));
}

// ---- Theme-pack edition: backgrounds across sheets ----

void ActionHandler::onPasteBackground()
{
    // Copies the background of the first selected sheet to the sheets of the same type, in one
    // project or in all open ones, depending on which action sent the signal. With any other
    // sender the project list stays empty and nothing happens.
    const DrawingProjectWidgetInfo record = info();
    if (!record.widget || !(record.selection.flags & SelectionInfo::SheetsSelected))
        return;
    QList<QPointer<Project>> projects;
    // The test for a non-null sender matters: without it, a direct call would compare null with an
    // action pointer that may be null too, and the two would match.
    if (sender() && sender() == mPasteBackgroundToProjectAction.data()) {
        projects.append(record.project);
    } else if (sender() && sender() == mPasteBackgroundToAllProjectsAction.data() && mDocumentManager) {
        const QList<Project*> open = mDocumentManager->openProjects();
        for (Project* project : open)
            projects.append(project);
    }
    const QList<Sheet*> selected = record.selection.objectsOfType<Sheet>();
    QPointer<Sheet> source = selected.value(0);
    for (const QPointer<Project>& project : std::as_const(projects)) {
        // Both pointers are guarded and checked again on every round, because work on one project
        // may end the life of another or of the source sheet.
        if (!project || !source)
            continue;
        // Each project gets a macro of its own, so the change is undone project by project and not
        // across all of them at once.
        project->beginMacro(tr("Apply Background Style"));
        const SheetList sheets = project->sheets();
        for (Sheet* sheet : sheets) {
            // A sheet of another type has a different set of pages, so a DoublePage source leaves
            // FirstPage and LastPage sheets as they are. The source itself is skipped, as it
            // already has the background.
            if (sheet != source && sheet->type() == source->type())
                sheet->copyBackground(source);
        }
        project->endMacro();
    }
}

// Carries the picture between the whole-sheet box and the page boxes by its image hash, in the
// direction given by the sheet's present mode. Sheets without a picture to carry are passed over
// and the loop goes on with the next one.
void ActionHandler::onChangeBackgroundMode()
{
    const DrawingProjectWidgetInfo record = info();
    if (!record.widget || !(record.selection.flags & SelectionInfo::SheetsSelected))
        return;
    const QList<Sheet*> sheets = record.selection.objectsOfType<Sheet>();
    for (Sheet* sheet : sheets) {
        Project* project = sheet->project();
        BackgroundImageItem* full = sheet->backgroundItem(DataTypes::FullPage);
        BackgroundImageItem* left = sheet->backgroundItem(DataTypes::LeftPage);
        BackgroundImageItem* right = sheet->backgroundItem(DataTypes::RightPage);
        if (sheet->mode() == Sheet::SingleBackgroundMode) {
            if (!full || !full->hasContent())
                continue;
            const QString hash = full->imageHash();
            // Both page boxes receive the same picture; a sheet that lacks one of them still gets
            // the other filled.
            for (BackgroundImageItem* page : {right, left}) {
                if (page)
                    page->registerImageFromDocument(hash, project, false, project);
            }
        } else {
            // The left picture wins. With picture A on the left and B on the right the whole-sheet
            // box gets A; B is taken only when the left box is missing or empty.
            ImageItem* source = left && left->hasContent() ? left : right;
            if (!source || !source->hasContent() || !full)
                continue;
            full->registerImageFromDocument(source->imageHash(), project, false, project);
        }
    }
}

// ---- Applying a layout to all pages ----

void ActionHandler::onLayoutApply()
{
    DataTypes::BackgroundPosition position = DataTypes::FullPage;
    if (!senderPosition({mApplyLayoutAction, mApplyLayoutDoubleAction}, {mApplyLayoutLeftAction},
                        {mApplyLayoutRightAction}, &position))
        return;
    onLayoutApply(position);
}

// Asks for confirmation, clones the source sheet's layout onto a temporary sheet in the template
// project, and collects the sheets to change in a LayoutJob. The sheets are not changed here:
// runLayoutSlice does that from the event loop, and finishLayoutJob cleans up. While mLayoutJob is
// set, a further request is refused.
void ActionHandler::onLayoutApply(DataTypes::BackgroundPosition bgPos)
{
    const DrawingProjectWidgetInfo first = info();
    if (!first.widget || !(first.selection.flags & SelectionInfo::SingleSheet) || mLayoutJob)
        return;

    QMessageBox question(QMessageBox::Question, tr("Apply Layout"),
                         tr("By applying the layout the current Layout will be overwritten! Are you sure ?"),
                         QMessageBox::Yes | QMessageBox::No, mDocumentManager ? mDocumentManager->mainWindow() : nullptr);
    question.setDefaultButton(QMessageBox::Yes);
    if (question.exec() != QMessageBox::Yes)
        return;

    // The question ran an event loop: the workspace may have changed meanwhile.
    const DrawingProjectWidgetInfo record = info();
    // Project and sheet are taken from the new record, not from the one read before the question,
    // whose pointers may no longer be valid.
    Project* project = record.project.data();
    Sheet* source = record.selection.singleSelectSheet();
    if (!record.widget || !project || !(record.selection.flags & SelectionInfo::SingleSheet) || !source)
        return;

    if (record.display.flags & DisplayInfo::OverviewDisplay)
        sendEvent(GoogleAnalyticsManager::Overview, QStringLiteral("ApplyLayout"));
    else if (record.display.flags & DisplayInfo::SheetDisplay)
        sendEvent(GoogleAnalyticsManager::Detailview, QStringLiteral("ApplyLayout"));
    sendEvent(GoogleAnalyticsManager::Project, bgPos == DataTypes::FullPage
                                                   ? QStringLiteral("ChangeGlobalDoublePageLayout")
                                                   : QStringLiteral("ChangeGlobalSinglePageLayout"));

    const ThemePack::ThemePackElementType kind = layoutKind(bgPos);
    Project* templ = ThemePackManager::instance()->layoutTemplateProject(project->product());
    if (!templ || !templ->product())
        return;
    Sheet* fresh = ThemePackSheetApplier::createSheet(kind, templ->product());
    if (!fresh)
        return;
    // The template's own stack never holds a step for this passing sheet: each would point at
    // a sheet deleted once the layout is applied.
    templ->lockUndoStack();
    // The sheet joins the template project before the layout is cloned onto it, and both steps lie
    // within the lock. The lock is released before the result is tested, so the failure path does
    // not leave it held; removeFreshSheet takes its own.
    templ->appendSheets(SheetList{fresh});
    const bool cloned = ThemePackSheetApplier::applyClonedLayout(kind, source, fresh);
    templ->unlockUndoStack();
    if (!cloned) {
        removeFreshSheet(templ, fresh);
        return;
    }

    // The job has to outlive this call, since the slices run later; mLayoutJob owns it until
    // finishLayoutJob takes it back.
    auto job = std::make_unique<LayoutJob>();
    job->project = project;
    job->templ = templ;
    job->fresh = fresh;
    job->kind = kind;
    const bool foldedCard = project->product() && project->product()->productType() == Product::CardFolded;
    const SheetList sheets = project->sheets();
    for (Sheet* sheet : sheets) {
        // The source is left out because it already has the layout.
        if (sheet != source && layoutReaches(kind, sheet->type(), foldedCard))
            job->targets.append(sheet);
    }
    mLayoutJob = std::move(job);

    // This macro stays open across all slices, so the whole run is one undo step. From here on
    // every path must end in finishLayoutJob, which closes it.
    project->beginMacro(tr("Apply Layout"));
    Q_EMIT project->longRunningProcessStarted(tr("Apply Layout"));
    QTimer::singleShot(0, this, &ActionHandler::runLayoutSlice);
}

// Applies the layout to one living target per call and queues itself again while targets remain,
// which lets the event loop repaint and handle input between sheets.
void ActionHandler::runLayoutSlice()
{
    LayoutJob* job = mLayoutJob.get();
    if (!job)
        return;
    // A project closed meanwhile takes its open step with it.
    if (!job->project) {
        finishLayoutJob(false);
        return;
    }
    // Without the layout sheet there is nothing left to apply, but the project still lives, so its
    // macro is closed and the sheets done so far keep their new layout.
    if (!job->fresh) {
        finishLayoutJob(true);
        return;
    }
    // With three targets, next goes to 1 and 2, each time queuing another slice; at 3 no target
    // remains and the same call finishes the job. Deleted targets are stepped over without
    // spending a slice, and an empty list finishes at once.
    while (job->next < job->targets.size()) {
        Sheet* target = job->targets.at(job->next++).data();
        if (!target)
            continue;
        target->applyLayout(job->fresh, job->kind, false, true);
        if (job->next < job->targets.size()) {
            QTimer::singleShot(0, this, &ActionHandler::runLayoutSlice);
            return;
        }
    }
    finishLayoutJob(true);
}

void ActionHandler::finishLayoutJob(bool closeMacro)
{
    // Moving the job out first leaves mLayoutJob empty, so a slice that is still queued returns
    // without effect and a new layout may be started. The job itself is freed when this method
    // returns.
    std::unique_ptr<LayoutJob> job = std::move(mLayoutJob);
    if (!job)
        return;
    removeFreshSheet(job->templ.data(), job->fresh.data());
    Project* project = job->project.data();
    if (!closeMacro || !project)
        return;
    // Closing the step ends the project's long-running state through the document manager,
    // which watches only the active project's stack, and only when the step holds a change.
    QUndoStack* stack = project->undoStack();
    // The index is read before the macro closes, to tell afterwards whether a step was added. If
    // it was 7 and becomes 8 on the active project, the document manager ends the state; if it is
    // still 7, or the project is not the active one, the signal has to be sent here.
    const int index = stack ? stack->index() : -1;
    project->endMacro();
    const bool watched = mDocumentManager && mDocumentManager->activeProject() == project;
    if (!watched || !stack || stack->index() == index)
        Q_EMIT project->longRunningProcessFinished();
}
