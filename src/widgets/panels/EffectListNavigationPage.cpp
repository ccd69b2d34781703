/*
 * Shows an editor for each effect in the working copy that EffectDisplayGraphics hands out, and
 * offers the commands that save, reset, apply or export that copy. No method keeps a pointer to
 * the copy: each fetches it through mEffectDisplay when it needs it, and null means there is
 * nothing to edit. The list is not patched in place. Deleting an effect, resetting, a preset
 * change and showing the page all end in refreshAll, which rebuilds the whole content. Applying is
 * only signalled through applyEffect, so the work is done by whoever is connected to it.
 */
#include "widgets/panels/EffectListNavigationPage.h"

#include "app/ApplicationDefault.h"
#include "app/UserDefault.h"
#include "model/ImageEffects/ImageCorrectionEffect.h"
#include "model/ImageEffects/ImageEffectContainer.h"
#include "model/ImageEffects/ImageEffectFactory.h"
#include "model/ImageEffects/RedEyeRemovalEffect.h"
#include "online/GoogleAnalyticsManager.h"
#include "view/scene/EffectDisplayGraphics.h"
#include "view/scene/GraphicsScene.h"
#include "widgets/panels/EffectValueWidget.h"
#include "widgets/panels/RedEyeRemovalEffectWidget.h"
#include "widgets/toolkit/GuiBase.h"
#include "widgets/toolkit/Menu.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/toolkit/SecondaryButton.h"
#include "widgets/toolkit/TransparentWidget.h"
#include "widgets/workspace/DrawingProjectWidget.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QVBoxLayout>

EffectListNavigationPage::EffectListNavigationPage(DrawingProjectWidget* workspace, NavigationWidget* navigator,
                                                   NavigationPage* previous)
    : NavigationPage(navigator, previous)
    , mWorkspace(workspace)
{
    // Without a workspace or a scene the pointer stays null. The page still works then, but shows
    // an empty list, and its commands do nothing.
    if (workspace && workspace->graphicsScene())
        mEffectDisplay = workspace->graphicsScene()->effectDisplayGraphics();

    mScrollArea = new QScrollArea(this);
    mScrollArea->setFixedWidth(ApplicationDefault::sideBarWidth());
    mScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mScrollArea->setFocusPolicy(Qt::NoFocus);
    // The content widget follows the viewport's width, so the editors fill the fixed side bar
    // width and only vertical scrolling is left.
    mScrollArea->setWidgetResizable(true);
    mContentLayout->setSpacing(0);
    mContentLayout->addWidget(mScrollArea, 1);
    setContextMenuPolicy(Qt::DefaultContextMenu);

    if (mEffectDisplay)
        connect(mEffectDisplay, &EffectDisplayGraphics::effectPresetChanged, this,
                &EffectListNavigationPage::onEffectPresetChanged);
    // Needs mScrollArea, so it comes after the area has been created.
    refreshAll();
}

QString EffectListNavigationPage::title() const
{
    return tr("Effects");
}

// The copy may have changed while another page was on top, so the list is rebuilt before it is
// seen again.
void EffectListNavigationPage::prepareForShow()
{
    refreshAll();
}

// Makes a new button without a parent on every call. The click handler finds its button through
// sender(), so no member has to remember which one is current.
QWidget* EffectListNavigationPage::cornerWidget() const
{
    auto* button = new SecondaryButton();
    button->setToolTip(tr("effect menu"));
    button->setObjectName(QStringLiteral("effectMenuButton"));
    connect(button, &QAbstractButton::clicked, this, &EffectListNavigationPage::onMenuButtonClicked);
    return button;
}

// The entries are guarded pointers: an editor destroyed since the last rebuild reads as null and
// is left out, so the result can be shorter than mEditors.
QList<QWidget*> EffectListNavigationPage::editors() const
{
    QList<QWidget*> shown;
    for (const QPointer<QWidget>& editor : mEditors) {
        if (editor)
            shown.append(editor.data());
    }
    return shown;
}

// Builds a complete new content widget and swaps it in at the end. With no working copy the new
// content holds just the stretch, which clears the page of editors for effects that are no longer
// being edited.
void EffectListNavigationPage::refreshAll()
{
    auto* content = new TransparentWidget();
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(10, 10, 10, 0);
    layout->setSpacing(20);
    // Only the list of pointers is emptied here; the old editor widgets live on until setWidget
    // replaces their parent.
    mEditors.clear();

    ImageEffectContainer* copy = mEffectDisplay ? mEffectDisplay->currentEffects() : nullptr;
    if (copy) {
        for (ImageEffect* effect : copy->effects()) {
            QWidget* editor = nullptr;
            // Red eye removal gets its own widget, which also needs the effect display. Every
            // other effect is edited by the general EffectValueWidget.
            if (auto* redEye = qobject_cast<RedEyeRemovalEffect*>(effect)) {
                auto* widget = new RedEyeRemovalEffectWidget(redEye, mEffectDisplay.data(), content);
                connect(widget, &RedEyeRemovalEffectWidget::deleteEffect, this,
                        &EffectListNavigationPage::onDeleteEffect);
                editor = widget;
            } else {
                // The image correction effect is the one kind shown without a header.
                const bool header = !qobject_cast<ImageCorrectionEffect*>(effect);
                auto* widget = new EffectValueWidget(effect, header, content);
                connect(widget, &EffectValueWidget::deleteEffect, this, &EffectListNavigationPage::onDeleteEffect);
                editor = widget;
            }
            layout->addWidget(editor);
            mEditors.append(editor);
        }
    }
    // Takes up the spare height, so a short list stays at the top instead of being spread over the
    // viewport.
    layout->addStretch(1);
    // setWidget deletes the previous content with its editors.
    mScrollArea->setWidget(content);
}

// If a different page is current, the navigator is first taken back to the start of its stack,
// because that page may still belong to the preset that was just replaced.
void EffectListNavigationPage::onEffectPresetChanged()
{
    NavigationWidget* navigator = navigationWidget();
    if (navigator && navigator->currentPage() != this)
        returnToFirstPageInStack(true);
    refreshAll();
}

// Reached from the deleteEffect signal of an editor. A null effect, or a working copy that is
// already gone, leaves everything as it is.
void EffectListNavigationPage::onDeleteEffect(ImageEffect* effect)
{
    ImageEffectContainer* copy = mEffectDisplay ? mEffectDisplay->currentEffects() : nullptr;
    if (!effect || !copy)
        return;
    // Without an undo step to keep it, a removed effect belongs to no one.
    const bool withoutUndo = copy->undoStackIsLocked();
    // The lock has to be read before this call, since it decides whether the removal itself is
    // recorded as an undo step.
    copy->remove(effect);
    // The effect is deleted only if it really left the container; otherwise the container would
    // keep a dangling pointer. Deferring the deletion keeps the effect alive until refreshAll has
    // removed the editors that point to it.
    if (withoutUndo && !copy->effects().contains(effect))
        effect->deleteLater();
    refreshAll();
}

// Looks the preset up by its stored, untranslated name. If the list has no "Custom", the working
// copy stays unchanged and only the editors are rebuilt.
void EffectListNavigationPage::resetToCustom()
{
    if (mEffectDisplay) {
        for (const ImageEffectContainer& preset : ImageEffectFactory::effectPresets()) {
            if (preset.name() == QLatin1String("Custom")) {
                mEffectDisplay->setEffectPreset(preset);
                break;
            }
        }
    }
    refreshAll();
}

// Works only as a slot called by a button's signal; when called directly, sender() is null and no
// menu opens.
void EffectListNavigationPage::onMenuButtonClicked()
{
    auto* button = qobject_cast<QPushButton*>(sender());
    if (!button)
        return;
    auto* menu = new Menu(GuiBase::topLevelWidget());
    GuiBase::applyNativeStyle(menu);
    // popup returns at once, so the menu cannot live on the stack; it deletes itself when it
    // closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(tr("Save as Effect.."), this, &EffectListNavigationPage::onSaveAsPreset);
    menu->addAction(tr("Reset Effect"), this, &EffectListNavigationPage::resetToCustom);
    // The target is a signal, so choosing this entry just passes the request on to the page's
    // listeners.
    menu->addAction(tr("Apply Effect"), this, &EffectListNavigationPage::applyEffect);
    // Opens at the button's lower edge with one pixel of overlap: for a height of 24 the menu
    // starts at y 23.
    menu->popup(button->mapToGlobal(QPoint(0, button->height() - 1)));
}

void EffectListNavigationPage::contextMenuEvent(QContextMenuEvent* event)
{
    ImageEffectContainer* copy = mEffectDisplay ? mEffectDisplay->currentEffects() : nullptr;
    // An empty copy has nothing worth saving or exporting, so no menu appears.
    if (!copy || copy->count() == 0)
        return;
    auto* menu = new Menu();
    GuiBase::applyNativeStyle(menu);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(tr("Save as Preset"), this, &EffectListNavigationPage::onSaveAsPreset);
    menu->addAction(tr("Export ..."), this, &EffectListNavigationPage::onExport);
    menu->popup(event->globalPos());
    event->accept();
}

void EffectListNavigationPage::onSaveAsPreset()
{
    ImageEffectContainer* copy = mEffectDisplay ? mEffectDisplay->currentEffects() : nullptr;
    if (!copy)
        return;
    QInputDialog dialog(this, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    dialog.setWindowTitle(tr("Save Effect"));
    dialog.setLabelText(tr("Please type in Effect name"));
    dialog.setTextEchoMode(QLineEdit::Normal);
    // Proposes a free name: "User", or "User(1)" if that one is taken.
    dialog.setTextValue(getNextEffectName(tr("User")));
    // Cancelling gives an empty string, so it ends the same way as accepting an empty name.
    const QString answer = dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
    if (answer.isEmpty())
        return;
    // The dialog runs an event loop: the editing may have ended meanwhile.
    copy = mEffectDisplay ? mEffectDisplay->currentEffects() : nullptr;
    if (!copy)
        return;

    GoogleAnalyticsManager::instance()->sendEvent(GoogleAnalyticsManager::Image,
                                                  QStringLiteral("CreateAndSaveNewEffect"), QString(), -1);
    // The typed name may be taken as well, so it goes through the same numbering. The name is set
    // on the working copy itself, which therefore carries it from now on, not just the stored
    // preset.
    copy->setName(getNextEffectName(answer));
    UserDefault::addUserEffectPreset(*copy);
    QMessageBox::information(nullptr, tr("Preset saved"),
                             tr("Your preset has benn created, and added to the other Presets."), QMessageBox::Ok);
}

// Makes one pass over the presets in list order and changes the name at each clash. With "User"
// and then "User(1)" in the list, "User" becomes "User(1)" at the first, i becomes 2, and the
// second turns it into "User(2)".
QString EffectListNavigationPage::getNextEffectName(QString name) const
{
    int i = 1;
    for (const ImageEffectContainer& preset : ImageEffectFactory::effectPresets()) {
        if (preset.name() != name)
            continue;
        if (i == 1)
            name += QStringLiteral("(1)");
        else
            name.replace(QString::number(i - 1), QString::number(i));
        ++i;
    }
    return name;
}

bool EffectListNavigationPage::exportToFile(const QString& path) const
{
    ImageEffectContainer* copy = mEffectDisplay ? mEffectDisplay->currentEffects() : nullptr;
    if (!copy || path.isEmpty())
        return false;

    ImageEffectContainerList presets;
    const QFileInfo info(path);
    if (info.exists()) {
        // The file is replaced by a renamed copy, which a read-only mark would not stop; a
        // file that holds something other than presets would be destroyed.
        if (!info.isFile() || !info.isWritable() || !info.permission(QFileDevice::WriteOwner))
            return false;
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray data = file.readAll();
            // An empty file is treated like a new one, so the export starts a fresh list in it.
            if (!data.isEmpty()) {
                presets = ImageEffectFactory::loadEffectContainerList(data, false, false);
                if (presets.isEmpty())
                    return false;
            }
        }
    }
    // Added after the presets already in the file, so a file with three presets is written back
    // with four.
    presets.append(*copy);
    const QByteArray xml = ImageEffectFactory::saveEffectContainerList(presets);
    if (xml.isEmpty())
        return false;

    // Written beside the file and renamed over it: a failed write leaves the file as it was.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    // A short write counts as a failure; cancelling drops the temporary file, so commit can't put
    // a truncated list in place.
    if (out.write(xml) != xml.size()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

void EffectListNavigationPage::onExport()
{
    QWidget* window = GuiBase::topLevelWidget();
    const QString start = QDir(UserDefault::lastSaveOpenFolder()).filePath(QStringLiteral("effect_presets.xml"));
    // Choosing an existing file adds to it rather than replacing it, so the dialog's overwrite
    // question is turned off.
    const QString path = QFileDialog::getSaveFileName(window, tr("Choose the Export file"), start,
                                                      tr("Effect Preset xml (*.xml)"), nullptr,
                                                      QFileDialog::DontConfirmOverwrite);
    // An empty path means the dialog was cancelled, which is not reported as a failed export.
    if (path.isEmpty())
        return;
    if (!exportToFile(path))
        QMessageBox::warning(window, tr("Warning"), tr("The Effect Preset couldn't be exported!"), QMessageBox::Ok);
}
