/*
 * Moves the descriptive settings of the open theme pack between the pack and the side bar's
 * controls. rowToMask fetches the pack from DocumentManager and fills the controls, and the slots
 * carry user edits back to that same pack. mUpdating is true while the controls are being filled;
 * the title, version and category slots return early then, so a refresh is not mistaken for an
 * edit. The pack is held by a QPointer, so with no pack open, or after the pack is deleted, the
 * slots do nothing.
 */
#include "widgets/panels/ThemePackPropertyWidget.h"

#include "app/Version.h"
#include "controller/DocumentManager.h"
#include "model/themepacks/ThemePack.h"
#include "model/themepacks/ThemePackManager.h"
#include "widgets/panels/SideBarContainerWidget.h"
#include "widgets/panels/ThumbnailLabel.h"
#include "widgets/toolkit/ComboBox.h"

#include <QHBoxLayout>

#include <algorithm>
#include <QLineEdit>
#include <QScopedValueRollback>

namespace {
// Serves both as the side of the square label and as the size asked of the pack, so the two stay
// equal.
constexpr int kThumbnailSize = 100;
} // namespace

ThemePackPropertyWidget::ThemePackPropertyWidget(QWidget* parent)
    : PropertyWidget(parent)
{
    mContainer = new SideBarContainerWidget(tr("Themepack"), this);
    setSideBarContainer(mContainer);
    mCategory = new ComboBox(this);
    QList<ThemePackCategory> categories = ThemePackManager::instance()->categories(nullptr);
    // The designer also files packs under the users' own layouts.
    const ThemePackCategory layouts = ThemePackManager::layoutCategory();
    // Compared by name, so a list that already holds the layout category does not show it twice.
    const bool listed = std::any_of(categories.cbegin(), categories.cend(),
                                    [&layouts](const ThemePackCategory& each) { return each.name == layouts.name; });
    if (!listed)
        categories << layouts;
    // The title is what the user sees, while the name travels as item data. rowToMask looks the
    // pack's category up by that name, and onCurrentIndexChanged writes it back, so neither
    // depends on the shown title.
    for (const ThemePackCategory& category : std::as_const(categories))
        mCategory->addItem(category.title, category.name);
    mContainer->addWidget(tr("Category:"), mCategory);
    mTitleEN = addEdit(tr("Title (EN):"));
    mTitleDE = addEdit(tr("Title (DE):"));
    mTitleFR = addEdit(tr("Title (FR):"));
    mTitleIT = addEdit(tr("Title (IT):"));
    mVersion = addEdit(tr("Version:"));
    mMinVersion = addEdit(tr("Min App Version:"));
    mVersionIos = addEdit(tr("Version Ios:"));
    mMinVersionIos = addEdit(tr("Min App Version Ios:"));
    mThumbnail = new ThumbnailLabel(this);
    mThumbnail->setFixedSize(kThumbnailSize, kThumbnailSize);
    mContainer->addWidget(tr("Thumbnail:"), mThumbnail);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mContainer);
}

ThemePackPropertyWidget::~ThemePackPropertyWidget() = default;

QLineEdit* ThemePackPropertyWidget::addEdit(const QString& caption)
{
    auto* edit = new QLineEdit(this);
    mContainer->addWidget(caption, edit);
    return edit;
}

// The codes are matched exactly and in upper case: "EN" finds its edit, while "en" or an unlisted
// language gives null, which the caller has to expect.
QLineEdit* ThemePackPropertyWidget::titleEdit(const QString& language) const
{
    if (language == QLatin1String("EN"))
        return mTitleEN;
    if (language == QLatin1String("DE"))
        return mTitleDE;
    if (language == QLatin1String("FR"))
        return mTitleFR;
    if (language == QLatin1String("IT"))
        return mTitleIT;
    return nullptr;
}

// Qt::UniqueConnection keeps a repeated call from connecting a slot twice. Titles use textEdited,
// which follows typing but not setText, so every keystroke reaches the pack while a refresh does
// not.
void ThemePackPropertyWidget::setupConnections()
{
    // The pack is no project: its changes are not heard, they show at the next refresh.
    for (QLineEdit* edit : {mTitleEN, mTitleDE, mTitleFR, mTitleIT})
        connect(edit, &QLineEdit::textEdited, this, &ThemePackPropertyWidget::onTitleEditingFinished,
                Qt::UniqueConnection);
    // Versions wait for editingFinished, since a half-typed number could fail to parse and would
    // be replaced under the user's cursor.
    for (QLineEdit* edit : {mVersion, mMinVersion, mVersionIos, mMinVersionIos})
        connect(edit, &QLineEdit::editingFinished, this, &ThemePackPropertyWidget::onVersionEditingFinished,
                Qt::UniqueConnection);
    // Unlike textEdited, this signal also follows setCurrentIndex from code, so the mUpdating
    // check in the slot is what keeps a refresh from writing the category back.
    connect(mCategory, &QComboBox::currentIndexChanged, this, &ThemePackPropertyWidget::onCurrentIndexChanged,
            Qt::UniqueConnection);
    connect(mThumbnail, &ThumbnailLabel::onPixmapUrlDropped, this, &ThemePackPropertyWidget::onPixmapUrlDropped,
            Qt::UniqueConnection);
}

// Recognises the edit by its pointer. rowToMask uses it to fill the edits and
// onVersionEditingFinished to undo a rejected entry; without a pack, or for another edit, the text
// is empty.
QString ThemePackPropertyWidget::versionText(const QLineEdit* edit) const
{
    if (!mThemePack)
        return QString();
    if (edit == mVersion)
        return mThemePack->version().toString();
    if (edit == mMinVersion)
        return mThemePack->minVersion().toString();
    if (edit == mVersionIos)
        return mThemePack->versionIos().toString();
    if (edit == mMinVersionIos)
        return mThemePack->minVersionIos().toString();
    return QString();
}

void ThemePackPropertyWidget::rowToMask(const DrawingProjectWidgetInfo&)
{
    if (mUpdating)
        return;
    // Set before the first control changes and restored on leaving the method, so signals raised
    // by the filling below meet a raised flag.
    QScopedValueRollback<bool> guard(mUpdating, true);
    mThemePack = DocumentManager::instance() ? DocumentManager::instance()->themePack() : nullptr;
    ThemePack* pack = mThemePack.data();
    // findData gives -1 for a category that is not in the list, which leaves the box without a
    // selection; the pack keeps its own category, because the slot ignores the change.
    mCategory->setCurrentIndex(pack ? mCategory->findData(pack->category(), Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive) : -1);
    mThumbnail->setThumbnail(pack ? pack->thumbnail(kThumbnailSize) : QPixmap());
    const QList<QPair<QLineEdit*, QString>> titles{{mTitleEN, pack ? pack->titleEN() : QString()},
                                                  {mTitleDE, pack ? pack->titleDE() : QString()},
                                                  {mTitleFR, pack ? pack->titleFR() : QString()},
                                                  {mTitleIT, pack ? pack->titleIT() : QString()}};
    for (const auto& [edit, text] : titles) {
        edit->clear();
        edit->setText(text);
    }
    for (QLineEdit* edit : {mVersion, mMinVersion, mVersionIos, mMinVersionIos}) {
        edit->clear();
        edit->setText(versionText(edit));
    }
}

void ThemePackPropertyWidget::onTitleEditingFinished()
{
    ThemePack* pack = mThemePack.data();
    // sender() tells which of the four edits was typed in. It is null when the slot is called
    // directly, and then nothing is written.
    auto* edit = qobject_cast<QLineEdit*>(sender());
    if (mUpdating || !pack || !edit)
        return;
    const QString text = edit->text();
    if (edit == mTitleEN)
        pack->setTitleEN(text);
    else if (edit == mTitleDE)
        pack->setTitleDE(text);
    else if (edit == mTitleFR)
        pack->setTitleFR(text);
    else if (edit == mTitleIT)
        pack->setTitleIT(text);
    else
        return;
    pack->setIsDirty(true);
}

void ThemePackPropertyWidget::onVersionEditingFinished()
{
    ThemePack* pack = mThemePack.data();
    auto* edit = qobject_cast<QLineEdit*>(sender());
    if (mUpdating || !pack || !edit)
        return;
    const Version parsed(edit->text().trimmed());
    // Text that gives no valid version is replaced by the pack's current value, and the pack is
    // neither changed nor marked dirty. An accepted entry stays as typed, surrounding spaces
    // included, until the next refresh.
    if (!parsed.isValid()) {
        edit->setText(versionText(edit));
        return;
    }
    if (edit == mVersion)
        pack->setVersion(parsed);
    else if (edit == mMinVersion)
        pack->setMinVersion(parsed);
    else if (edit == mVersionIos)
        pack->setVersionIos(parsed);
    else if (edit == mMinVersionIos)
        pack->setMinVersionIos(parsed);
    else
        return;
    pack->setIsDirty(true);
}

void ThemePackPropertyWidget::onCurrentIndexChanged()
{
    ThemePack* pack = mThemePack.data();
    // Index -1 means no selection and carries no data; writing it would empty the pack's category.
    if (mUpdating || !pack || mCategory->currentIndex() < 0)
        return;
    pack->setCategory(mCategory->currentData().toString());
    pack->setIsDirty(true);
}

void ThemePackPropertyWidget::onPixmapUrlDropped(QUrl pixmapUrl)
{
    ThemePack* pack = mThemePack.data();
    if (!pack)
        return;
    pack->setThemePackThumbnail(pixmapUrl);
    // Read back from the pack rather than from the dropped URL, so the label shows what the pack
    // now returns.
    mThumbnail->setThumbnail(pack->thumbnail(kThumbnailSize));
}
