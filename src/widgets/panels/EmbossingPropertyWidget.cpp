/*
 * Edits the font, alignment, colour and spine rotation of the selected embossing texts and shows a
 * picture of the chosen colour on the cover material. rowToMask stores the selection, and
 * propertyToControl fills the controls from the project, its product and those texts. The click
 * and index slots write back to the model, and onPropertyDidChange refills the controls when
 * something else changes it. Fonts and alignments are set on texts and their styles, the colour on
 * the project, the rotation on the cover sheet. All of these paths share mUpdating, which marks
 * changes the panel is making itself so that they are not handled again.
 */
#include "widgets/panels/EmbossingPropertyWidget.h"

#include "app/ApplicationDefault.h"
#include "app/Utilities.h"
#include "edit/DrawingProjectWidgetInfo.h"
#include "model/catalogue/AttributeName.h"
#include "model/catalogue/Product.h"
#include "model/page/CoverSheet.h"
#include "model/page/EmbossingTextItem.h"
#include "model/page/MaterialCoverSheet.h"
#include "model/persistence/PropertyKeys.h"
#include "model/persistence/RootPropertyObserver.h"
#include "model/project/Project.h"
#include "model/styles/DefaultTextItemStyle.h"
#include "widgets/panels/SideBarContainerWidget.h"
#include "widgets/toolkit/AlignmentToolButton.h"
#include "widgets/toolkit/ComboBox.h"
#include "widgets/workspace/DrawingProjectWidget.h"

#include <QButtonGroup>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QSet>
#include <QVBoxLayout>

namespace {

// Spine texts are set in this display size only.
constexpr int kSpineDisplaySize = 16;

// The catalogue holds the size as text. The fraction is cut off, so "16.5" counts as 16, and
// missing or non-numeric text gives 0.
int displaySize(const AttributeValue& font)
{
    return int(font.text(AttributeValue::kPointSizeDisplayKey).toDouble());
}

QString fontFamily(const AttributeValue& font)
{
    return font.text(AttributeValue::kFontFamilyKey);
}

// An index of -1, or the blank entry for mixed fonts, has no data and yields an empty value;
// callers test isEmpty() before writing anything.
AttributeValue valueOfEntry(const ComboBox* box, int index)
{
    const QVariant data = box->itemData(index);
    return data.canConvert<AttributeValue>() ? data.value<AttributeValue>() : AttributeValue();
}

// Catalogue ids come from downloaded product updates too: only plain names become file names.
bool isPlainId(const QString& id)
{
    // An empty id does not match either, since at least one character is required.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-]+$"));
    return plain.match(id).hasMatch();
}

} // namespace

EmbossingPropertyWidget::EmbossingPropertyWidget(QWidget* parent)
    : PropertyWidget(parent)
{
    setObjectName(QStringLiteral("EmbossingPropertyWidget"));
    mContainer = new SideBarContainerWidget(tr("Embossing"), this);
    setSideBarContainer(mContainer);

    mFontLabel = new QLabel(tr("Font:"), mContainer);
    mFontComboBox = new ComboBox(mContainer);
    mFontComboBox->setObjectName(QStringLiteral("embossingFontComboBox"));
    mFontRow = new QWidget(mContainer);
    auto* fontLayout = new QHBoxLayout(mFontRow);
    fontLayout->setContentsMargins(0, 0, 0, 0);
    fontLayout->addWidget(mFontLabel);
    fontLayout->addWidget(mFontComboBox, 1);
    mContainer->addWidget(mFontRow);

    mAlignmentGroup = new QButtonGroup(this);
    // Not exclusive, because the pressed look is set by hand with setDown: when the selected texts
    // differ in alignment, no button is down.
    mAlignmentGroup->setExclusive(false);
    mAlignmentLabel = new QLabel(tr("Alignment:"), mContainer);
    mAlignmentRow = new QWidget(mContainer);
    auto* alignmentLayout = new QHBoxLayout(mAlignmentRow);
    alignmentLayout->setContentsMargins(0, 0, 0, 0);
    alignmentLayout->addWidget(mAlignmentLabel);
    const struct {
        const char* name;
        const char* toolTip;
    } buttons[] = {{"alignLeftButton", QT_TR_NOOP("left align")},
                   {"alignCenterButton", QT_TR_NOOP("centre")},
                   {"alignRightButton", QT_TR_NOOP("right align")},
                   {"alignJustifyButton", QT_TR_NOOP("full justification")}};
    // The ids follow the order of the table: 0 left, 1 centre, 2 right, 3 justify. The switches in
    // propertyToControl and onAlignmentClicked depend on these numbers, so a reordered table means
    // changing both.
    int id = 0;
    for (const auto& entry : buttons) {
        AlignmentToolButton* button = createButton(entry.name, tr(entry.toolTip));
        mAlignmentGroup->addButton(button, id++);
        alignmentLayout->addWidget(button);
    }
    alignmentLayout->addSpacing(10);
    // The rotate button sits in the alignment row but has a group of its own, so its click goes to
    // onVerticalAlignmentClicked and clearing the alignment buttons does not touch it.
    mRotateGroup = new QButtonGroup(this);
    mRotateGroup->setExclusive(false);
    mRotateButton = createButton("ItemWidgetToolButtonImageRotate", tr("rotate by 180°"));
    mRotateGroup->addButton(mRotateButton, 0);
    alignmentLayout->addWidget(mRotateButton);
    alignmentLayout->addStretch(1);
    mContainer->addWidget(mAlignmentRow);

    mColorComboBox = new ComboBox(mContainer);
    mColorComboBox->setObjectName(QStringLiteral("embossingColorComboBox"));
    mColorRow = mContainer->addWidget(tr("Color:"), mColorComboBox);

    mPreviewLabel = new QLabel(mContainer);
    mPreviewLabel->setObjectName(QStringLiteral("embossingPreviewLabel"));
    auto* previewRow = new QWidget(mContainer);
    auto* previewLayout = new QHBoxLayout(previewRow);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    previewLayout->addWidget(new QLabel(previewRow));
    previewLayout->addWidget(mPreviewLabel, 1);
    mContainer->addWidget(previewRow);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mContainer);
}

EmbossingPropertyWidget::~EmbossingPropertyWidget() = default;

// Uses mAlignmentRow as parent, so that row must exist before the first call.
AlignmentToolButton* EmbossingPropertyWidget::createButton(const char* objectName, const QString& toolTip)
{
    auto* button = new AlignmentToolButton(mAlignmentRow);
    button->setObjectName(QLatin1String(objectName));
    button->setToolTip(toolTip);
    // Clicking a button leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

Project* EmbossingPropertyWidget::project() const
{
    DrawingProjectWidget* workspace = drawingProjectWidget();
    return workspace ? workspace->project() : nullptr;
}

// The items are held weakly, so texts deleted since rowToMask drop out here. The result can be
// empty even if mTexts is not, which is why the slots test this list.
QList<EmbossingTextItem*> EmbossingPropertyWidget::selectedTexts() const
{
    QList<EmbossingTextItem*> texts;
    for (const QPointer<EmbossingTextItem>& text : mTexts) {
        if (text)
            texts << text.data();
    }
    return texts;
}

// Accepts the text's style as well as the text, because the alignment is a property of the style
// while the embossing font is set on the text itself.
bool EmbossingPropertyWidget::isSelected(const QObject* object) const
{
    for (EmbossingTextItem* text : selectedTexts()) {
        if (object == text || object == text->itemStyle())
            return true;
    }
    return false;
}

// Qt::UniqueConnection lets this run repeatedly without a slot being called twice per signal. The
// model connection is made only if a project is present at the time of the call.
void EmbossingPropertyWidget::setupConnections()
{
    connect(mAlignmentGroup, &QButtonGroup::buttonClicked, this, &EmbossingPropertyWidget::onAlignmentClicked,
            Qt::UniqueConnection);
    connect(mRotateGroup, &QButtonGroup::buttonClicked, this, &EmbossingPropertyWidget::onVerticalAlignmentClicked,
            Qt::UniqueConnection);
    connect(mFontComboBox, &QComboBox::currentIndexChanged, this, &EmbossingPropertyWidget::onFontChanged,
            Qt::UniqueConnection);
    connect(mColorComboBox, &QComboBox::currentIndexChanged, this, &EmbossingPropertyWidget::onColorChanged,
            Qt::UniqueConnection);
    if (Project* owner = project()) {
        // A project without a root observer is listened to directly.
        PropertyObserver* root = owner->rootPropertyObserver();
        if (!root)
            root = owner;
        connect(root, &PropertyObserver::propertyDidChange, this, &EmbossingPropertyWidget::onPropertyDidChange,
                Qt::UniqueConnection);
    }
}

void EmbossingPropertyWidget::rowToMask(const DrawingProjectWidgetInfo& info)
{
    mContainer->setIsCollapseable(false);
    mTexts.clear();
    const QList<EmbossingTextItem*> texts = info.selection.selectedItemsOfType<EmbossingTextItem>();
    for (EmbossingTextItem* text : texts)
        mTexts << text;
    // With no embossing text selected the controls keep their previous contents.
    if (!mTexts.isEmpty())
        propertyToControl();
}

// Gives the family and whole size, such as "Garamond 16". The space makes it non-empty in every
// case, so onFontChanged can recognise the mixed-fonts entry by its empty text.
QString EmbossingPropertyWidget::displayStringForValue(const AttributeValue& value)
{
    return fontFamily(value) + QLatin1Char(' ') + QString::number(displaySize(value));
}

void EmbossingPropertyWidget::propertyToControl()
{
    Project* owner = project();
    const Product* product = owner ? owner->product() : nullptr;
    const QList<EmbossingTextItem*> texts = selectedTexts();
    if (mUpdating || !product || texts.isEmpty())
        return;
    // Clearing and filling the combo boxes emits currentIndexChanged, which would otherwise write
    // half-filled lists back to the project. The flag is reset by hand at the end, so a return
    // added in between would leave the panel ignoring all input.
    mUpdating = true;

    const QList<AttributeValue> colors = product->attributeValues(AttributeName::EmbossingColor);
    const AttributeValue currentColor = owner->attribute(AttributeName::EmbossingColor);
    const AttributeValue material = owner->attribute(AttributeName::CoverMaterial);
    // The cover material limits the colours on offer, so a change of material has to rebuild the
    // colour list.
    const QStringList allowedColors = material.embossingColors();
    const QList<AttributeValue> fonts = product->attributeValues(AttributeName::EmbossingFont);

    mFontComboBox->clear();
    // Ids are collected in a set: a size of 1 means that all selected texts share a font, which
    // can then be preselected. Otherwise a blank entry is put first and stays selected, since
    // selectedFont remains 0.
    QSet<QString> fontIds;
    bool spineSelected = false;
    for (EmbossingTextItem* text : texts) {
        fontIds.insert(text->embossingFont().text(AttributeValue::kIdKey));
        spineSelected = spineSelected || text->isOnSpine();
    }
    AttributeValue currentFont;
    if (fontIds.size() == 1)
        currentFont = texts.constFirst()->embossingFont();
    else
        mFontComboBox->addItem(QString());
    const QString currentFontId = currentFont.text(AttributeValue::kIdKey);
    int selectedFont = 0;
    for (const AttributeValue& font : fonts) {
        // One spine text in the selection is enough to restrict the list, because the chosen font
        // is applied to the spine too.
        if (spineSelected && displaySize(font) != kSpineDisplaySize)
            continue;
        // Before the entry is added, count() is the index it will get; the position in the
        // catalogue would be wrong once fonts are skipped. With a spine text and sizes 16, 24, 16,
        // the third font becomes entry 1, not 2.
        if (fontIds.size() == 1 && !currentFontId.isEmpty() && font.text(AttributeValue::kIdKey) == currentFontId)
            selectedFont = mFontComboBox->count();
        mFontComboBox->addItem(displayStringForValue(font), QVariant::fromValue(font));
    }
    mFontComboBox->setCurrentIndex(mFontComboBox->count() > 0 ? selectedFont : -1);

    mColorComboBox->clear();
    const QString currentColorId = currentColor.text(AttributeValue::kIdKey);
    int selectedColor = 0;
    for (const AttributeValue& color : colors) {
        const QString id = color.text(AttributeValue::kIdKey);
        // Colours the material does not list are left out; the index is again taken from count()
        // for that reason.
        if (!allowedColors.contains(id))
            continue;
        if (id == currentColorId)
            selectedColor = mColorComboBox->count();
        mColorComboBox->addItem(product->localizedAttributeValue(color, -1), QVariant::fromValue(color));
    }
    mColorComboBox->setCurrentIndex(mColorComboBox->count() > 0 ? selectedColor : -1);

    const QList<QAbstractButton*> buttons = mAlignmentGroup->buttons();
    for (QAbstractButton* button : buttons)
        button->setDown(false);
    // Texts without a style are left out of the comparison. A button is pressed only when exactly
    // one distinct alignment remains.
    QSet<int> alignments;
    for (EmbossingTextItem* text : texts) {
        if (DefaultTextItemStyle* style = text->textItemStyle())
            alignments.insert(int(style->alignment()));
    }
    if (alignments.size() == 1) {
        int id = -1;
        // Compares the whole alignment value, so one combined with a vertical flag, such as
        // AlignLeft with AlignVCenter, falls to the default. The id then stays -1, for which the
        // group has no button.
        switch (*alignments.constBegin()) {
        case Qt::AlignLeft:
            id = 0;
            break;
        case Qt::AlignHCenter:
            id = 1;
            break;
        case Qt::AlignRight:
            id = 2;
            break;
        case Qt::AlignJustify:
            id = 3;
            break;
        default:
            break;
        }
        if (QAbstractButton* button = mAlignmentGroup->button(id))
            button->setDown(true);
    }

    // The same condition is tested again in onVerticalAlignmentClicked; keep the two together.
    mRotateButton->setVisible(texts.size() == 1 && texts.constFirst()->isOnSpine());
    // The first text decides for the whole selection. Hiding the alignment row also hides the
    // rotate button inside it, while colour and preview remain available.
    const bool editable = !texts.constFirst()->isStatic();
    mFontRow->setVisible(editable);
    mAlignmentRow->setVisible(editable);

    updateEmbossingPreview();
    mUpdating = false;
}

// Looks in the embedded resources first and then in the product update directory, so an embedded
// picture wins over a downloaded one of the same name. Material "linen" and colour "gold" give
// ":/embossing/linen_gold.jpg". The result is empty when an id is not plain or neither file
// exists.
QString EmbossingPropertyWidget::previewPath(const QString& materialId, const QString& colorId)
{
    if (!isPlainId(materialId) || !isPlainId(colorId))
        return QString();
    const QString name = QStringLiteral("%1_%2.jpg").arg(materialId, colorId);
    const QString embedded = QStringLiteral(":/embossing/") + name;
    if (QFile::exists(embedded))
        return embedded;
    QString folder = ApplicationDefault::productUpdateDirectory(false);
    // Trailing slashes are removed because the next part begins with one: "updates/" becomes
    // "updates" and then "updates/embossing/linen_gold.jpg".
    while (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    const QString downloaded = folder + QStringLiteral("/embossing/") + name;
    return QFile::exists(downloaded) ? downloaded : QString();
}

// Reads the ids from the project, not from the combo box, so the new colour must be set on the
// project before this is called.
void EmbossingPropertyWidget::updateEmbossingPreview()
{
    Project* owner = project();
    mPreviewFile.clear();
    QPixmap picture;
    if (owner) {
        const QString path =
            previewPath(owner->attribute(AttributeName::CoverMaterial).text(AttributeValue::kIdKey),
                        owner->attribute(AttributeName::EmbossingColor).text(AttributeValue::kIdKey));
        if (!path.isEmpty())
            picture = cachedPixmapFromFile(path);
        // Recorded only if the picture really loaded; an unreadable file leaves mPreviewFile empty
        // and the label hidden.
        if (!picture.isNull())
            mPreviewFile = path;
    }
    mPreviewLabel->setPixmap(picture);
    mPreviewLabel->setVisible(!picture.isNull());
}

void EmbossingPropertyWidget::onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, const QVariant&,
                                                  const QVariant& newValue)
{
    if (mUpdating)
        return;
    if (key == PropertyKeys::attribute) {
        // Attributes count only when the project itself reports them, and of those only colour and
        // material affect this panel. The material matters twice, for the permitted colours and
        // for the preview.
        if (!observer || observer != project())
            return;
        const AttributeValue value = newValue.value<AttributeValue>();
        // qstrcmp accepts null pointers, so a value without a kind simply does not match.
        if (qstrcmp(value.kind(), AttributeName::EmbossingColor) == 0
            || qstrcmp(value.kind(), AttributeName::CoverMaterial) == 0)
            propertyToControl();
        return;
    }
    if ((key == PropertyKeys::alignment || key == PropertyKeys::embossingFont) && isSelected(observer))
        propertyToControl();
}

// The colour belongs to the project, so it is not limited to the selected texts. As mUpdating
// suppresses the project's notification, the list is not rebuilt inside its own signal, and the
// preview has to be refreshed here.
void EmbossingPropertyWidget::onColorChanged()
{
    Project* owner = project();
    if (mUpdating || !owner)
        return;
    const AttributeValue color = valueOfEntry(mColorComboBox, mColorComboBox->currentIndex());
    if (color.isEmpty())
        return;
    mUpdating = true;
    owner->setAttribute(AttributeName::EmbossingColor, color);
    updateEmbossingPreview();
    mUpdating = false;
}

void EmbossingPropertyWidget::onFontChanged()
{
    Project* owner = project();
    const QList<EmbossingTextItem*> texts = selectedTexts();
    if (mUpdating || !owner || !owner->product() || texts.isEmpty())
        return;
    const int index = mFontComboBox->currentIndex();
    // Picking the blank entry of a mixed selection changes nothing.
    if (index < 0 || mFontComboBox->itemText(index).isEmpty())
        return;
    const AttributeValue chosen = valueOfEntry(mFontComboBox, index);
    if (chosen.isEmpty())
        return;
    mUpdating = true;

    // The companion is the first catalogue font of the same family in another display size. It
    // lets texts follow a change of family without being forced into the chosen size.
    AttributeValue companion;
    for (const AttributeValue& font : owner->product()->attributeValues(AttributeName::EmbossingFont)) {
        if (fontFamily(font) == fontFamily(chosen) && displaySize(font) != displaySize(chosen)) {
            companion = font;
            break;
        }
    }
    // Without a companion a text keeps its own font rather than losing it to an empty value.
    const auto companionOr = [&companion](EmbossingTextItem* text) {
        return companion.isEmpty() ? text->embossingFont() : companion;
    };

    // The project attribute and the fonts of all affected texts are grouped in one macro; every
    // path after this point must reach endMacro.
    owner->beginMacro(QStringLiteral("Embossing font changed"));
    owner->setAttribute(AttributeName::EmbossingFont, chosen);
    // All embossed texts of the cover follow; off a material cover only the selected ones.
    QList<EmbossingTextItem*> cover;
    // The sheet of the first selected text decides how far the change reaches.
    if (qobject_cast<MaterialCoverSheet*>(texts.constFirst()->sheet()))
        cover = texts.constFirst()->sheet()->itemsOfType<EmbossingTextItem>();
    else
        cover = texts;
    // Suppose the user picks A 24 for a front text and the catalogue also has A 16. Spine texts
    // get A 16 and the selected text A 24. Unselected texts of family B change too: B 24 to A 24,
    // B 16 to A 16. An unselected text already in family A is skipped and keeps its size.
    for (EmbossingTextItem* text : cover) {
        AttributeValue font;
        if (text->isOnSpine())
            font = displaySize(chosen) == kSpineDisplaySize ? chosen : companionOr(text);
        else if (texts.contains(text))
            font = chosen;
        else if (fontFamily(text->embossingFont()) != fontFamily(chosen))
            font = displaySize(text->embossingFont()) == displaySize(chosen) ? chosen : companionOr(text);
        else
            continue;
        text->setEmbossingFont(font);
    }
    owner->endMacro();
    mUpdating = false;
}

void EmbossingPropertyWidget::onAlignmentClicked(QAbstractButton* button)
{
    Project* owner = project();
    const QList<EmbossingTextItem*> texts = selectedTexts();
    if (mUpdating || !owner || texts.isEmpty())
        return;
    Qt::Alignment alignment;
    switch (mAlignmentGroup->id(button)) {
    // An unknown button has the id -1 and returns here, before mUpdating is set or a macro is
    // opened.
    case 0:
        alignment = Qt::AlignLeft;
        break;
    case 1:
        alignment = Qt::AlignHCenter;
        break;
    case 2:
        alignment = Qt::AlignRight;
        break;
    case 3:
        alignment = Qt::AlignJustify;
        break;
    default:
        return;
    }
    mUpdating = true;
    const QList<QAbstractButton*> buttons = mAlignmentGroup->buttons();
    for (QAbstractButton* other : buttons)
        other->setDown(false);
    // Qt has already released the button when the click is reported, so it must be pressed again
    // to show the current alignment. The notification that would otherwise do this is ignored
    // while mUpdating is set.
    button->setDown(true);
    owner->beginMacro(tr("alignment changed"));
    for (EmbossingTextItem* text : texts) {
        if (DefaultTextItemStyle* style = text->textItemStyle())
            style->setAlignment(alignment);
    }
    owner->endMacro();
    mUpdating = false;
}

// Toggles a flag on the cover sheet rather than on the text, so a second click restores the first
// state. A text on any other kind of sheet is left unchanged.
void EmbossingPropertyWidget::onVerticalAlignmentClicked(QAbstractButton* button)
{
    const QList<EmbossingTextItem*> texts = selectedTexts();
    if (mUpdating || texts.size() != 1 || !texts.constFirst()->isOnSpine() || button != mRotateButton)
        return;
    mUpdating = true;
    if (auto* cover = qobject_cast<CoverSheet*>(texts.constFirst()->sheet()))
        cover->setSpineTextRotatedBy180(!cover->spineTextRotatedBy180());
    mUpdating = false;
}
