// Commands that change the content of the selected boxes, and editing an image in another program.
#include "edit/ActionHandler.h"

#include "app/ApplicationDirectories.h"
#include "app/TempFileManager.h"
#include "app/Utilities.h"
#include "controller/DocumentManager.h"
#include "model/page/ImageItem.h"
#include "model/page/Item.h"
#include "model/page/StickerItem.h"
#include "model/persistence/DbFile.h"
#include "model/project/Project.h"
#include "online/GoogleAnalyticsManager.h"
#include "platform/ExternalApplicationManager.h"
#include "view/items/ItemGraphics.h"
#include "view/items/TextItemGraphics.h"
#include "view/scene/GraphicsScene.h"
#include "widgets/workspace/DrawingProjectWidget.h"
#include "widgets/workspace/ToolBar.h"

#include <QAction>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QImageReader>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>

namespace {

void sendEvent(GoogleAnalyticsManager::EventCategory category, const QString& action,
               const QString& label = QString())
{
    GoogleAnalyticsManager::instance()->sendEvent(category, action, label, -1);
}

// Compares the run-time class name, so a subclass of the named class fails here although
// qobject_cast would accept it. A null object gives false.
bool isExactly(const QObject* object, const char* name)
{
    return object && qstrcmp(object->metaObject()->className(), name) == 0;
}

// The selected exact image boxes with content.
QList<ImageItem*> filledImageItems(const SelectionInfo& selection)
{
    QList<ImageItem*> result;
    const QList<ImageItem*> boxes = selection.selectedItemsOfType<ImageItem>();
    for (ImageItem* box : boxes) {
        if (box->hasContent())
            result.append(box);
    }
    return result;
}

// The selected exact image or sticker boxes with content, for flips and rotation.
QList<ImageItem*> filledImageOrStickerItems(const SelectionInfo& selection)
{
    QList<ImageItem*> result;
    // The list is typed by the base class ImageItem, so the loop narrows it to two class names.
    // Any further subclass has to be named there before flips and rotation reach it.
    const QList<ImageItem*> boxes = selection.objectsOfType<ImageItem>();
    for (ImageItem* box : boxes) {
        if ((isExactly(box, "ImageItem") || isExactly(box, "StickerItem")) && box->hasContent())
            result.append(box);
    }
    return result;
}

// Runs the change on every box inside one undo step, after leaving edit mode.
template <typename Change>
void changeEach(const DrawingProjectWidgetInfo& record, const QList<ImageItem*>& boxes, const QString& step,
                Change change)
{
    // Checked before anything is touched: with no boxes, edit mode stays on and no empty undo step
    // is recorded.
    if (boxes.isEmpty() || !record.project)
        return;
    // Edit mode ends before the macro opens, so whatever this call does itself comes ahead of the
    // step named below.
    if (record.scene)
        record.scene->unsetEditingItemGraphics();
    record.project->beginMacro(step);
    for (ImageItem* box : boxes)
        change(box);
    record.project->endMacro();
}

// A photo's format as a file extension: a stored record naming anything else must not steer
// the file name out of the folder.
QString safeExtension(const QString& format)
{
    // Built once and reused. One to five ASCII letters or digits are kept and lowercased, so "PNG"
    // gives "png", while "../x", an empty format or the six characters of "abcdef" give "jpg".
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9]{1,5}$"));
    return plain.match(format).hasMatch() ? format.toLower() : QStringLiteral("jpg");
}

bool isLive(const ExternalApplicationHandle* handle)
{
    // Tested from left to right, so nothing is read through a null handle, timer or item. The edit
    // counts as over once the timer or box is null or the box has been emptied, and both callers
    // then pass the handle to endExternalEdit.
    return handle && !handle->application.path.isEmpty() && !handle->application.name.isEmpty() && handle->timer
        && handle->item && handle->item->hasContent();
}

} // namespace

void ActionHandler::onClearContents()
{
    const DrawingProjectWidgetInfo record = info();
    if (!record.widget)
        return;
    if (record.selection.flags & SelectionInfo::ItemsSelected) {
        // Boxes with content are gathered first, so a selection of empty boxes neither leaves edit
        // mode nor opens an undo step.
        QList<Item*> filled;
        const QList<Item*> items = record.selection.selectedItems();
        for (Item* item : items) {
            if (item->hasContent())
                filled.append(item);
        }
        if (!filled.isEmpty() && record.project) {
            if (record.scene)
                record.scene->unsetEditingItemGraphics();
            record.project->beginMacro(tr("Content removed"));
            // Stickers are passed over here, so in a mixed selection they keep their content while
            // the other boxes are emptied.
            for (Item* item : std::as_const(filled)) {
                if (!qobject_cast<StickerItem*>(item))
                    item->clearContents();
            }
            record.project->endMacro();
        }
    }
    sendEvent(GoogleAnalyticsManager::App, QStringLiteral("ClearContent"), QStringLiteral("contextmenu"));
}

void ActionHandler::onFitImageToFrame()
{
    const DrawingProjectWidgetInfo record = info();
    if (!record.widget)
        return;
    // The flag only opens the way; filledImageItems then picks the boxes, so empty frames are left
    // alone. If none remains, changeEach returns at once, yet the event below is still sent.
    if (record.selection.flags & SelectionInfo::HasImageItems)
        changeEach(record, filledImageItems(record.selection), tr("Image fitted to Frame"),
                   [](ImageItem* box) { box->fitImageToFrame(); });
    sendEvent(GoogleAnalyticsManager::Image, QStringLiteral("FitImageToFrame"));
}

void ActionHandler::onFitFrameToImage()
{
    const DrawingProjectWidgetInfo record = info();
    if (!record.widget)
        return;
    if (record.selection.flags & SelectionInfo::HasImageItems)
        changeEach(record, filledImageItems(record.selection), tr("Frame fitted to Image"),
                   [](ImageItem* box) { box->fitFrameToImage(); });
    sendEvent(GoogleAnalyticsManager::Image, QStringLiteral("FitFrameToImage"));
}

void ActionHandler::onImageFlipHorizontally()
{
    const DrawingProjectWidgetInfo record = info();
    if (!record.widget)
        return;
    // Each box toggles from its own state rather than taking a common one: two selected boxes with
    // the flags true and false end up with false and true.
    if (record.selection.flags & SelectionInfo::OnlyImageOrStickerItems)
        changeEach(record, filledImageOrStickerItems(record.selection), tr("Image flipped horizontally"),
                   [](ImageItem* box) { box->setImageFlipHorizontal(!box->imageFlipHorizontal()); });
    sendEvent(GoogleAnalyticsManager::Image, QStringLiteral("ImageFlipHorizontally"));
}

void ActionHandler::onImageFlipVertically()
{
    const DrawingProjectWidgetInfo record = info();
    if (!record.widget)
        return;
    if (record.selection.flags & SelectionInfo::OnlyImageOrStickerItems)
        changeEach(record, filledImageOrStickerItems(record.selection), tr("Image flipped vertically"),
                   [](ImageItem* box) { box->setImageFlipVertical(!box->imageFlipVertical()); });
    sendEvent(GoogleAnalyticsManager::Image, QStringLiteral("ImageFlipVertically"));
}

void ActionHandler::onImageRotate90Degrees()
{
    const DrawingProjectWidgetInfo record = info();
    if (!record.widget)
        return;
    if (record.selection.flags & SelectionInfo::OnlyImageOrStickerItems)
        changeEach(record, filledImageOrStickerItems(record.selection), tr("Image rotate 90"),
                   [](ImageItem* box) { box->rotate90Degrees(); });
    sendEvent(GoogleAnalyticsManager::Image, QStringLiteral("ImageRotate90Degrees"), QStringLiteral("ContextMenu"));
}

void ActionHandler::onResetImage()
{
    const DrawingProjectWidgetInfo record = info();
    if (!record.widget || !(record.selection.flags & SelectionInfo::SingleImageItem))
        return;
    auto* box = qobject_cast<ImageItem*>(record.selection.singleSelectItem());
    if (box && box->hasContent())
        box->setExternalImageHash(QString());
}

// ---- Editing in another program ----

void ActionHandler::onOpenExternalClicked()
{
    // Works only as a slot of a QAction, since sender() is null on a direct call. The program
    // travels in the action's data, and a variant holding another type yields a
    // default-constructed ExternalApplication.
    auto* action = qobject_cast<QAction*>(sender());
    if (!action)
        return;
    const ExternalApplication application = action->data().value<ExternalApplication>();
    if (application.path.isEmpty() || application.name.isEmpty())
        return;
    launchExternalApplication(application);
    sendEvent(GoogleAnalyticsManager::App, QStringLiteral("LaunchExternalApp"), application.name);
}

void ActionHandler::onAddOwnExternalProgramClicked()
{
    if (!info().widget)
        return;
    const ExternalApplication application = ExternalApplicationManager::instance()->registerNewApplication();
    if (!application.path.isEmpty() && !application.name.isEmpty())
        launchExternalApplication(application);
}

void ActionHandler::onRemoveOwnExternalProgramsClicked()
{
    if (!info().widget)
        return;
    ExternalApplicationManager::instance()->removeExternalApplications();
}

QString ActionHandler::writeExternalImageFile(ImageItem* box)
{
    // Every failure in this method is logged and returns an empty string, which the caller takes
    // as the sign to stop.
    Project* project = box ? box->project() : nullptr;
    DbFile* db = project ? project->dbFile() : nullptr;
    if (!db) {
        qWarning() << "ActionHandler: the image box has no container to read its image from";
        return {};
    }
    const QByteArray bytes = db->imageData(box->combinedImageHash());
    if (bytes.isEmpty()) {
        qWarning() << "ActionHandler: no image data for" << box->combinedImageHash();
        return {};
    }
    const QString folder = ApplicationDirectories::externalAppImageDirectory();
    QString problem;
    const QString path = TempFileManager::createTempFileName(
        folder, QStringLiteral("XXXXXX.") + safeExtension(box->imageFormat()), &problem);
    if (path.isEmpty()) {
        qWarning() << "ActionHandler: no temporary file for the external program:" << problem;
        return {};
    }
    // Canonical paths resolve symbolic links and "..", so real folders are compared. The file's
    // parent is resolved, not the file, because canonicalFilePath is empty for something that does
    // not exist yet. An empty folder result is refused first, since two empty strings would
    // compare equal.
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    if (canonicalFolder.isEmpty() || QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath() != canonicalFolder) {
        qWarning() << "ActionHandler: temporary file outside the external-editing folder:" << path;
        return {};
    }
    // The file holds a deciphered photo: only its owner may read it, and a file that appeared
    // under the name meanwhile is not ours to overwrite.
    QFile file(path);
    // NewOnly makes open fail if the name is already taken. The permissions are narrowed before
    // the first byte is written, so the picture goes into a file already limited to its owner.
    if (!file.open(QIODevice::ReadWrite | QIODevice::NewOnly)
        || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        qWarning() << "ActionHandler: could not create" << path << file.errorString();
        return {};
    }
    // QFile buffers its output, so a full byte count from write does not yet mean the data reached
    // the system; flush brings out an error such as a full disk. The partial copy is closed before
    // it is removed because some systems refuse to delete an open file.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        qWarning() << "ActionHandler: could not write" << path << file.errorString();
        file.close();
        QFile::remove(path);
        return {};
    }
    file.close();
    return path;
}

void ActionHandler::launchExternalApplication(const ExternalApplication& application)
{
    const DrawingProjectWidgetInfo record = info();
    if (!record.widget || !(record.selection.flags & SelectionInfo::SingleImageItem))
        return;
    auto* box = qobject_cast<ImageItem*>(record.selection.singleSelectItem());
    if (!box || !box->hasContent())
        return;
    const QString path = writeExternalImageFile(box);
    if (path.isEmpty())
        return;

    // Time, hash and size are taken after the write and before the program starts: they form the
    // baseline for a later save. Taken after the launch, they could already include the first
    // edit.
    const QFileInfo written(path);
    ExternalApplicationHandle handle;
    handle.application = application;
    handle.url = QUrl::fromLocalFile(path);
    handle.modificationTime = written.lastModified();
    handle.md5 = md5hashForFile(path).toLatin1();
    handle.size = written.size();
    handle.item = box;
    // The timer has no parent, so it must be deleted explicitly: below when the launch fails, or
    // in endExternalEdit.
    auto* timer = new QTimer();
    timer->setSingleShot(true);
    // One save can raise several change signals. Each one restarts this second, so signals at 0,
    // 400 and 900 ms lead to one timeout at about 1900 ms.
    timer->setInterval(1000);
    timer->setProperty("Handle", path);
    handle.timer = timer;
    mExternalTimers.append(timer);
    connect(timer, &QTimer::timeout, this, &ActionHandler::onExternalTimerTimeout);

    // Watched before the program starts, so a quick first save is not missed.
    mExternalWatcher->addPath(path);
    if (!ExternalApplicationManager::instance()->launchFileWithApplication(handle)) {
        // Takes back the set-up above. Plain delete works here because the timer was only just
        // created and is not the sender of a running signal.
        mExternalWatcher->removePath(path);
        mExternalTimers.removeAll(timer);
        delete timer;
        // The copy is the deciphered photo: it must not wait on disk for the next start.
        if (!QFile::remove(path))
            qWarning() << "ActionHandler: could not remove" << path;
    }
}

void ActionHandler::endExternalEdit(ExternalApplicationHandle* handle)
{
    mExternalWatcher->removePath(handle->url.toLocalFile());
    if (QTimer* timer = handle->timer.data()) {
        mExternalTimers.removeAll(timer);
        // deleteLater rather than delete, because onExternalTimerTimeout comes here while this
        // very timer is still emitting its signal.
        timer->deleteLater();
    }
}

void ActionHandler::onExternalFileChanged(QString path)
{
    ExternalApplicationHandle* handle = ExternalApplicationManager::instance()->externalApplicationHandle(path);
    if (!handle)
        return;
    // start() on a running timer begins its interval anew, which merges a burst of signals. The
    // file is not read yet because the program may still be writing it.
    if (isLive(handle))
        handle->timer->start();
    else
        endExternalEdit(handle);
}

void ActionHandler::onExternalTimerTimeout()
{
    auto* timer = qobject_cast<QTimer*>(sender());
    if (!timer)
        return;
    const QString path = timer->property("Handle").toString();
    ExternalApplicationHandle* handle = ExternalApplicationManager::instance()->externalApplicationHandle(path);
    if (!handle)
        return;
    if (!isLive(handle)) {
        endExternalEdit(handle);
        return;
    }
    const QByteArray md5 = md5hashForFile(path).toLatin1();
    const QFileInfo current(path);
    const QDateTime modified = current.lastModified();
    // Only the format is checked here; the image box decodes the file when it registers it.
    QImageReader reader(path);
    // All three must hold: a later time, other bytes and a readable image format. Saving unchanged
    // bytes moves the time but keeps the hash, and is ignored. A half-written file that canRead
    // rejects leaves the baseline as it was, so the next signal is compared with the last accepted
    // state.
    if (modified > handle->modificationTime && md5 != handle->md5 && reader.canRead()) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            file.close();
            // The baseline moves on before the box registers the file, so the same save is not
            // taken twice.
            handle->size = current.size();
            handle->modificationTime = modified;
            handle->md5 = md5;
            handle->item->registerExternalImage(handle->url);
        }
    }
    // A program that saves by replacing the file drops it from the watch.
    if (!mExternalWatcher->files().contains(path))
        mExternalWatcher->addPath(path);
}

// ---- Small commands of the text and image menus ----

void ActionHandler::onWordSuggestClicked()
{
    auto* action = qobject_cast<QAction*>(sender());
    if (!action)
        return;
    const DrawingProjectWidgetInfo record = info();
    if (!record.widget)
        return;
    if ((record.editing.flags & EditingInfo::Editing) && !action->text().isEmpty()) {
        QTextCursor cursor = record.editing.textCursor();
        auto* view = qobject_cast<TextItemGraphics*>(record.editing.editItemGraphics());
        if (!cursor.isNull() && view) {
            // insertText first deletes the cursor's selected text, if there is any. The cursor is
            // then handed back so that the view goes on from its new position.
            cursor.insertText(action->text());
            view->setTextCursor(cursor);
        }
    }
    sendEvent(GoogleAnalyticsManager::Text, QStringLiteral("WordSuggestClicked"));
}

void ActionHandler::onShowDetails()
{
    if (mDocumentManager)
        mDocumentManager->emitTabChangeRequested(DataTypes::TabDetails);
}

void ActionHandler::onShowEffects(bool fromContextMenu)
{
    const DrawingProjectWidgetInfo record = info();
    if (!record.widget)
        return;
    const unsigned needed = SelectionInfo::HasImageItems | SelectionInfo::SingleItemHasContent;
    // Compared with the whole mask, because a plain test for non-zero would pass with just one of
    // the two flags set.
    if ((record.selection.flags & needed) != needed)
        return;
    GoogleAnalyticsManager::EventCategory category = GoogleAnalyticsManager::SideBar;
    if (fromContextMenu)
        category = (record.display.flags & DisplayInfo::SheetDisplay) ? GoogleAnalyticsManager::Detailview
                                                                       : GoogleAnalyticsManager::Overview;
    sendEvent(category, QStringLiteral("ShowImageEffectEditor"));
    showImageEffectEditor(record, qobject_cast<ImageItem*>(record.selection.singleSelectItem()));
}

void ActionHandler::onShowEffectsAction()
{
    onShowEffects(true);
}

void ActionHandler::onChangeToEditMode()
{
    const DrawingProjectWidgetInfo record = info();
    // Refused while an edit is running, so this command does not take editing away from another
    // box.
    if (!record.widget || !record.scene || !(record.selection.flags & SelectionInfo::SingleSelection)
        || (record.editing.flags & EditingInfo::Editing))
        return;
    const QList<ItemGraphics*> views = record.selection.objectsOfType<ItemGraphics>();
    ItemGraphics* view = views.isEmpty() ? nullptr : views.first();
    if (view && view->item() && view->item()->canSwitchToEditMode())
        record.scene->setEditingItemGraphics(view, QPointF(0.0, 0.0), false);
}
