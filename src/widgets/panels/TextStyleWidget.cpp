/*
 * Links the text controls of the side bar to the selected text boxes, the text being edited or the
 * spine text of a cover. Towards the controls, rowToMask picks the items, calculateProperties
 * condenses their formats into one record and propertyToControl shows it. Towards the model, a
 * slot fills a new record with the changed value and controlToProperty writes it. A flag in the
 * record means "mixed" on the first path and "write this" on the second. mUpdating keeps one path
 * from setting off the other, and mEditedGraphics decides whether a cursor or whole boxes are
 * meant.
 */
#include "widgets/panels/TextStyleWidget.h"

#include "app/ApplicationDefault.h"
#include "app/Utilities.h"
#include "controller/DocumentManager.h"
#include "edit/DrawingProjectWidgetInfo.h"
#include "app/UserDefault.h"
#include "model/page/CoverSheet.h"
#include "model/page/SpineTextItem.h"
#include "model/page/TextItem.h"
#include "model/persistence/PropertyKeys.h"
#include "model/styles/SpineBackgroundColorStyle.h"
#include "text/ComboGrid.h"
#include "text/ResourceFactory.h"
#include "widgets/toolkit/AlignmentToolButton.h"
#include "widgets/toolkit/ColorPicker.h"
#include "widgets/toolkit/ColorPickerMenu.h"
#include "widgets/toolkit/DoubleSpinBox.h"
#include "widgets/toolkit/FontFamilyComboBox.h"
#include "widgets/toolkit/FontSizeComboBox.h"
#include "widgets/toolkit/LineHeightComboBox.h"
#include "model/persistence/Storable.h"
#include "model/project/Project.h"
#include "model/styles/DefaultTextItemStyle.h"
#include "text/FontManager.h"
#include "text/TextHelper.h"
#include "view/items/TextItemGraphics.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"
#include "widgets/panels/DefaultItemStyleWidget.h"
#include "widgets/panels/SavedTextStyleChanger.h"
#include "widgets/panels/SideBarContainerWidget.h"
#include "widgets/workspace/DrawingProjectWidget.h"

#include <QDebug>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace {

// Keeps the order of first appearance, which matters because the calculate methods take the first
// entry as the reference for the rest.
template <typename Format>
void appendDistinct(QList<Format>& list, const Format& format)
{
    if (!list.contains(format))
        list.append(format);
}

// The class of a block's alignment: 0 and anything with the left bit read as left.
int alignmentClass(int value)
{
    // The bits are tested by mask because they can come combined. Right with the absolute flag,
    // 0x2 | 0x10 = 0x12, gives AlignRight; the absolute flag alone gives 0, which
    // calculateBlockFormat leaves out of its set. A block without the property reads as 0 and so
    // counts as left.
    if (value == 0 || (value & Qt::AlignLeft))
        return Qt::AlignLeft;
    if (value & Qt::AlignRight)
        return Qt::AlignRight;
    if (value & Qt::AlignHCenter)
        return Qt::AlignHCenter;
    if (value & Qt::AlignJustify)
        return Qt::AlignJustify;
    return 0;
}

bool differs(double a, double b)
{
    // There is no tolerance: 12.0 and 12.01 differ. NaN differs from everything, itself included,
    // so it leads to the mixed mark.
    return std::isnan(a) || std::isnan(b) || a != b;
}

// The document must not be null. documentOf can return null, so its result has to be checked
// before it comes here.
QTextCursor wholeDocument(QTextDocument* document)
{
    QTextCursor cursor(document);
    cursor.select(QTextCursor::Document);
    return cursor;
}

} // namespace

TextStyleWidget::TextStyleWidget(QWidget* parent)
    : PropertyWidget(parent)
{
    setupControls();
}

TextStyleWidget::~TextStyleWidget() = default;

static AlignmentToolButton* TextStyleWidget_makeButton(QWidget* parent, const char* name, const QString& toolTip)
{
    auto* button = new AlignmentToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(toolTip);
    // Without a focus policy, a click on the button leaves the keyboard focus in the text being
    // edited.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

void TextStyleWidget::setupControls()
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    mContainer = new SideBarContainerWidget(tr("Textstyle"), this);
    setSideBarContainer(mContainer);
    layout->addWidget(mContainer);
    const DataTypes::Unit unit = UserDefault::displayUnit();

    mSavedStyleChanger = new SavedTextStyleChanger(mContainer);
    mSavedStyleRow = mContainer->addWidget(tr("Saved Text Style:"), mSavedStyleChanger);

    mFontFamilyBox = new FontFamilyComboBox(this);
    mFontFamilyBox->setEditable(false);
    mFontFamilyBox->setMaximumWidth(100);
    mFontFamilyBox->setFocusPolicy(Qt::NoFocus);
    mFontSizeBox = new FontSizeComboBox(this);
    mTextColorPicker = new ColorPicker(this);
    auto* font = new QHBoxLayout();
    font->setContentsMargins(0, 0, 0, 0);
    font->addWidget(mFontFamilyBox);
    font->addWidget(mFontSizeBox);
    font->addWidget(mTextColorPicker);
    mContainer->addWidget(tr("Font:"), font);

    mBoldButton = TextStyleWidget_makeButton(this, "boldButton", QString());
    mItalicButton = TextStyleWidget_makeButton(this, "italicButton", QString());
    mUnderlineButton = TextStyleWidget_makeButton(this, "underlineButton", QString());
    mStrikeOutButton = TextStyleWidget_makeButton(this, "strikeOutButton", QString());
    mStyleGroup = new QButtonGroup(this);
    // Bold, italic, underline and strike-out combine freely, so the group must not be exclusive;
    // otherwise checking one would release the others.
    mStyleGroup->setExclusive(false);
    for (AlignmentToolButton* button : {mBoldButton, mItalicButton, mUnderlineButton, mStrikeOutButton}) {
        button->setCheckable(true);
        mStyleGroup->addButton(button);
    }
    mBoldButton->setShortcut(QKeySequence::Bold);
    mItalicButton->setShortcut(QKeySequence::Italic);
    mUnderlineButton->setShortcut(QKeySequence::Underline);
    auto* styleHolder = new QWidget(this);
    auto* styles = new QHBoxLayout(styleHolder);
    styles->setContentsMargins(0, 0, 0, 0);
    styles->setSpacing(0);
    for (AlignmentToolButton* button : {mBoldButton, mItalicButton, mUnderlineButton, mStrikeOutButton})
        styles->addWidget(button);
    styles->addStretch(1);
    mLineHeightBox = new LineHeightComboBox(this);
    auto* styleRow = new QWidget(this);
    auto* styleRowLayout = new QHBoxLayout(styleRow);
    styleRowLayout->setContentsMargins(0, 0, 0, 0);
    styleRowLayout->setSpacing(10);
    styleRowLayout->addWidget(mContainer->createInnerVerticalWidget(tr("Style:"), styleHolder));
    mLineHeightBlock = mContainer->createInnerVerticalWidget(tr("Line break:"), mLineHeightBox, 0, 4);
    styleRowLayout->addWidget(mLineHeightBlock, 1);
    mContainer->addWidget(styleRow);

    mLeftButton = TextStyleWidget_makeButton(this, "alignLeftButton", tr("left align"));
    mRightButton = TextStyleWidget_makeButton(this, "alignRightButton", tr("right align"));
    mCenterButton = TextStyleWidget_makeButton(this, "alignCenterButton", tr("centre"));
    mJustifyButton = TextStyleWidget_makeButton(this, "alignJustifyButton", tr("full justification"));
    mTopButton = TextStyleWidget_makeButton(this, "alignTopButton", tr("aligned towards the top"));
    mVCenterButton = TextStyleWidget_makeButton(this, "alignVCenterButton", tr("centred"));
    mBottomButton = TextStyleWidget_makeButton(this, "alignBottomButton", tr("aligned towards the bottom"));
    mRotateButton = TextStyleWidget_makeButton(this, "ItemWidgetToolButtonImageRotate", tr("rotate by 180°"));
    mHorizontalGroup = new QButtonGroup(this);
    for (AlignmentToolButton* button : {mLeftButton, mCenterButton, mRightButton, mJustifyButton})
        mHorizontalGroup->addButton(button);
    // The rotate button is in this group so that its click also arrives in
    // onAlignmentButtonsChanged. It is a command and not a state, so propertyToControl never
    // presses it down.
    mVerticalGroup = new QButtonGroup(this);
    for (AlignmentToolButton* button : {mBottomButton, mVCenterButton, mTopButton, mRotateButton})
        mVerticalGroup->addButton(button);
    auto* alignment = new QHBoxLayout();
    alignment->setContentsMargins(0, 0, 0, 0);
    alignment->setSpacing(0);
    for (AlignmentToolButton* button : {mLeftButton, mCenterButton, mRightButton, mJustifyButton})
        alignment->addWidget(button);
    alignment->addSpacing(10);
    for (AlignmentToolButton* button : {mTopButton, mVCenterButton, mBottomButton, mRotateButton})
        alignment->addWidget(button);
    alignment->addStretch(1);
    mContainer->addWidget(tr("Alignment:"), alignment);

    mBackgroundColorPicker = new ColorPicker(this);
    mBackgroundColorRow = mContainer->addWidget(tr("BackgroundColor:"), mBackgroundColorPicker);

    const auto marginBox = [this, unit](const QString& toolTip) {
        auto* box = new DoubleSpinBox(this);
        box->setToolTip(toolTip);
        box->setSuffix(displayUnitSuffix(unit));
        box->setMinimum(0.0);
        // The limit is in the unit the margins are stored in and is converted like the values that
        // propertyToControl shows.
        box->setMaximum(toDisplayUnit(unit, 200.0));
        box->setDecimals(1);
        box->setSingleStep(1.0);
        return box;
    };
    mHorizontalMargin = marginBox(tr("change text indent left/right"));
    mVerticalMargin = marginBox(tr("change text indent up/down"));
    auto* margins = new QHBoxLayout();
    margins->setContentsMargins(24, 0, 0, 0);
    margins->setSpacing(10);
    margins->addWidget(mContainer->createInnerVerticalWidget(tr("Horizontal Margin:"), mHorizontalMargin));
    margins->addWidget(mContainer->createInnerVerticalWidget(tr("Vertical Margin:"), mVerticalMargin));
    mMarginsRow = mContainer->addLayoutWithoutSpace(margins);
    mSeparator = mContainer->addSeparator();

    mBackgroundImagePicker = new ComboGrid(tr("Background Image:"), ResourceFactory::TypeBackground, false, this);
    mBackgroundImagePicker->setToolTip(tr("use preset text box styles"));
    mBackgroundImageRow = mContainer->addWidget(mBackgroundImagePicker);

    mBoxStylePanel = new DefaultItemStyleWidget(mContainer, true);
    mBoxStylePanel->setParentPropertyWidget(this);
    mContainer->addWidgetWithoutSpace(mBoxStylePanel);
    mRotateButton->hide();
    mBackgroundColorRow->hide();
}

// The pointers in mItems turn null when an item is deleted. Those are dropped here, so the result
// can be shorter than mItems, or empty.
QList<TextItem*> TextStyleWidget::items() const
{
    QList<TextItem*> items;
    for (const QPointer<TextItem>& item : mItems) {
        if (item)
            items.append(item.data());
    }
    return items;
}

void TextStyleWidget::init(const DrawingProjectWidgetInfo& info)
{
    mBoxStylePanel->init(info);
    PropertyWidget::init(info);
}

// Chooses between two modes. With text items selected or edited, the text rows are shown; with
// none, the panel turns to the spine text of a cover and shows the background colour and the
// rotate button. propertyToControl comes last because it reads the items, the spine and the edited
// graphics set before it.
void TextStyleWidget::rowToMask(const DrawingProjectWidgetInfo& info)
{
    mContainer->setIsCollapseable(false);
    mItems.clear();
    for (TextItem* item : info.selection.selectedItemsOfType<TextItem>())
        mItems.append(item);
    // A box can be edited without being selected, and is added so that the panel follows it. The
    // spine text is kept out by its class name, because only an empty mItems leads to the spine
    // mode below.
    if ((info.editing.flags & EditingInfo::EditingText) != 0) {
        const TextItemGraphics* edited = info.editing.editTextItemGraphics();
        TextItem* item = edited ? edited->textItem() : nullptr;
        if (item && !mItems.contains(item) && qstrcmp(item->metaObject()->className(), "SpineTextItem") != 0)
            mItems.append(item);
    }
    // Read before the spine text is added to mItems. Taken later, it would be true for a spine too
    // and would show the text rows.
    const bool textMode = !mItems.isEmpty();
    // Left over from the previous selection, these would let a colour change or the rotate button
    // act on a cover that is no longer shown.
    mSpineBackgroundStyle.clear();
    mSpineTextItem.clear();
    mEditedGraphics.clear();
    mBoxStylePanel->show();
    mRotateButton->hide();
    GraphicsScene* scene = info.scene ? info.scene.data() : nullptr;
    const auto editingGraphics = [scene]() -> TextItemGraphics* {
        return scene ? qobject_cast<TextItemGraphics*>(scene->editingItemGraphics()) : nullptr;
    };
    // Edits can go to a cursor only with a single item. With two or more, mEditedGraphics stays
    // null and changes go to the whole content of the boxes.
    if (mItems.size() == 1) {
        mContainer->setTitle(tr("Text box"));
        mEditedGraphics = editingGraphics();
    } else if (mItems.isEmpty()) {
        mBoxStylePanel->hide();
        mRotateButton->show();
        mContainer->setTitle(tr("Spine box"));
        // A selected cover sheet wins; without one, the sheet of the first selected spine text is
        // used. If neither leads to a spine text, mItems stays empty and there is no box to write
        // to.
        QList<CoverSheet*> covers = info.selection.objectsOfType<CoverSheet>(QStringLiteral("CoverSheet"));
        CoverSheet* cover = covers.isEmpty() ? nullptr : covers.first();
        if (!cover) {
            const QList<SpineTextItem*> spines = info.selection.selectedItemsOfType<SpineTextItem>();
            cover = spines.isEmpty() ? nullptr : qobject_cast<CoverSheet*>(spines.first()->sheet());
        }
        if (auto* spine = cover ? qobject_cast<SpineTextItem*>(cover->spineTextItem()) : nullptr) {
            mSpineTextItem = spine;
            mItems.append(spine);
            mSpineBackgroundStyle = spine->spineBackgroundStyle();
            if (mSpineBackgroundStyle)
                refreshGuarded([this] { mBackgroundColorPicker->setColor(mSpineBackgroundStyle->color()); });
            mEditedGraphics = editingGraphics();
        }
    }
    mBoxStylePanel->rowToMask(info);
    for (QWidget* row : {mLineHeightBlock, mMarginsRow, mSavedStyleRow, mBackgroundImageRow, mSeparator})
        row->setVisible(textMode);
    mBackgroundColorRow->setVisible(!textMode);
    propertyToControl();
}

// One slot serves most controls and tells them apart by sender(), so a control connected to it
// also needs a branch there. The style buttons use clicked, which setChecked does not emit. The
// spin boxes use valueChanged, which setValue does emit, so the slot has to check mUpdating.
void TextStyleWidget::setupConnections()
{
    for (QAbstractButton* button : mStyleGroup->buttons())
        connect(button, &QAbstractButton::clicked, this, &TextStyleWidget::onControlValueChanged);
    connect(mFontSizeBox, &FontSizeComboBox::fontSizeChanged, this, &TextStyleWidget::onControlValueChanged);
    connect(mLineHeightBox, &LineHeightComboBox::lineHeightChanged, this, &TextStyleWidget::onControlValueChanged);
    connect(mTextColorPicker, &ColorPicker::colorChanged, this, &TextStyleWidget::onControlValueChanged);
    connect(mFontFamilyBox, &FontFamilyComboBox::fontFamilyChanged, this, &TextStyleWidget::onControlValueChanged);
    connect(mHorizontalGroup, &QButtonGroup::buttonClicked, this, &TextStyleWidget::onAlignmentButtonsChanged);
    connect(mVerticalGroup, &QButtonGroup::buttonClicked, this, &TextStyleWidget::onAlignmentButtonsChanged);
    connect(mBackgroundColorPicker, &ColorPicker::colorChanged, this, &TextStyleWidget::onControlValueChanged);
    connect(mSavedStyleChanger, &SavedTextStyleChanger::changed, this, &TextStyleWidget::onControlValueChanged);
    connect(mHorizontalMargin, &QDoubleSpinBox::valueChanged, this, &TextStyleWidget::onControlValueChanged);
    connect(mVerticalMargin, &QDoubleSpinBox::valueChanged, this, &TextStyleWidget::onControlValueChanged);
    connect(mBackgroundImagePicker, &ComboGrid::idChanged, this, &TextStyleWidget::onControlValueChanged);
    PropertyWidget::setupConnections();
}

// Shows the common value in each control, or a mark if the selection is mixed: index -1 for the
// family, -1.0 for font size and line height, transparent for the text colour, 0.0 for the margins
// and "--" for the image. onControlValueChanged tests for several of these marks, so they must be
// changed in both places.
void TextStyleWidget::propertyToControl()
{
    refreshGuarded([this] {
        const TextControlProperties record = calculateProperties();
        if (record.fontFamilyFlag)
            mFontFamilyBox->setCurrentIndex(-1);
        else
            mFontFamilyBox->setFontFamily(record.fontFamily);
        mFontSizeBox->setFontSize(record.fontSizeFlag ? -1.0 : record.fontSize);
        mTextColorPicker->setColor(record.textColorFlag ? QColor(Qt::transparent) : record.textColor);
        // Bold is checked only when all runs are bold and their fonts have a bold style. A mixed
        // selection therefore looks like plain text, and a click makes all of it bold. Italic
        // works the same way.
        mBoldButton->setEnabled(record.boldAvailable);
        mBoldButton->setChecked(!record.boldFlag && record.boldAvailable && record.bold);
        mItalicButton->setEnabled(record.italicAvailable);
        mItalicButton->setChecked(!record.italicFlag && record.italicAvailable && record.italic);
        mUnderlineButton->setChecked(!record.underlineFlag && record.underline);
        mStrikeOutButton->setChecked(!record.strikeOutFlag && record.strikeOut);
        mLineHeightBox->setLineHeight(record.lineHeightFlag ? -1.0 : record.lineHeight);
        // The alignment buttons show their state by being down. All are released first, or the
        // button of the previous selection would stay down beside the new one.
        for (QAbstractButton* button : mHorizontalGroup->buttons() + mVerticalGroup->buttons())
            button->setDown(false);
        if (!record.alignmentFlag) {
            // The flag is false only when the set holds exactly one value, so there is an element
            // to read. An empty set raises the flag as well.
            const int value = *record.alignments.constBegin();
            if (value == Qt::AlignLeft)
                mLeftButton->setDown(true);
            else if (value == Qt::AlignRight)
                mRightButton->setDown(true);
            else if (value == Qt::AlignHCenter)
                mCenterButton->setDown(true);
            else if (value == Qt::AlignJustify)
                mJustifyButton->setDown(true);
        }
        if (!record.vAlignmentFlag) {
            const int value = *record.vAlignments.constBegin();
            if (value == Qt::AlignTop)
                mTopButton->setDown(true);
            else if (value == Qt::AlignBottom)
                mBottomButton->setDown(true);
            else if (value == Qt::AlignVCenter)
                mVCenterButton->setDown(true);
        }
        const DataTypes::Unit unit = UserDefault::displayUnit();
        mHorizontalMargin->setValue(record.horizontalMarginFlag ? 0.0 : toDisplayUnit(unit, record.horizontalMargin));
        mVerticalMargin->setValue(record.verticalMarginFlag ? 0.0 : toDisplayUnit(unit, record.verticalMargin));
        mBackgroundImagePicker->setId(record.backgroundImageFlag ? QStringLiteral("--") : record.backgroundImageId);
        if (!mItems.isEmpty() && !mSpineTextItem) {
            if (record.savedStyleFlag)
                mSavedStyleChanger->setIndex(-1, nullptr);
            else if (TextItem* first = items().value(0))
                mSavedStyleChanger->setIndex(record.savedStyleIndex,
                                             Storable::clone<DefaultTextItemStyle>(first->textItemStyle()));
        }
        mBackgroundImagePicker->updateGeometry();
        triggerAnimation();
    });
}

// Turns the control that sent the signal into a record with just that change. The formats in it
// carry only the properties concerned, so a merge leaves the others alone: choosing 14 pt for bold
// and plain runs gives 14 pt bold and 14 pt plain.
void TextStyleWidget::onControlValueChanged()
{
    if (mUpdating)
        return;
    TextControlProperties record;
    QObject* source = sender();
    const DataTypes::Unit unit = UserDefault::displayUnit();
    if (source == mFontFamilyBox) {
        const QString family = mFontFamilyBox->fontFamily();
        if (!family.isEmpty()) {
            record.fontFamilyFlag = true;
            record.fontFamily = family;
            record.charFormatFlag = true;
            record.charFormat.setFontFamilies({family});
            // If the new family has no bold or italic style, that setting is dropped with the same
            // change, so text and button agree. setChecked emits no clicked signal, so this does
            // not start a second change.
            const bool bold = FontManager::hasStyle(family, FontManager::Bold);
            mBoldButton->setEnabled(bold);
            if (!bold && mBoldButton->isChecked()) {
                mBoldButton->setChecked(false);
                record.bold = false;
                record.charFormat.setFontWeight(QFont::Normal);
            }
            const bool italic = FontManager::hasStyle(family, FontManager::Italic);
            mItalicButton->setEnabled(italic);
            if (!italic && mItalicButton->isChecked()) {
                mItalicButton->setChecked(false);
                record.italic = false;
                record.charFormat.setFontItalic(false);
            }
        }
    } else if (source == mFontSizeBox) {
        // Zero and the mixed mark -1.0 are passed over, so a mark is not written to the text as a
        // size. The line height below is tested in the same way.
        if (mFontSizeBox->fontSize() > 0.0) {
            record.fontSizeFlag = true;
            record.fontSize = mFontSizeBox->fontSize();
            record.charFormatFlag = true;
            record.charFormat.setFontPointSize(record.fontSize);
        }
    } else if (source == mTextColorPicker) {
        record.textColorFlag = true;
        record.textColor = mTextColorPicker->color();
        record.charFormatFlag = true;
        record.charFormat.setForeground(QBrush(record.textColor));
    } else if (source == mBoldButton) {
        record.boldFlag = true;
        record.bold = mBoldButton->isChecked();
        record.charFormatFlag = true;
        record.charFormat.setFontWeight(record.bold ? QFont::Bold : QFont::Normal);
    } else if (source == mItalicButton) {
        record.italicFlag = true;
        record.italic = mItalicButton->isChecked();
        record.charFormatFlag = true;
        record.charFormat.setFontItalic(record.italic);
    } else if (source == mUnderlineButton) {
        record.underlineFlag = true;
        record.underline = mUnderlineButton->isChecked();
        record.charFormatFlag = true;
        record.charFormat.setUnderlineStyle(record.underline ? QTextCharFormat::SingleUnderline
                                                             : QTextCharFormat::NoUnderline);
    } else if (source == mStrikeOutButton) {
        record.strikeOutFlag = true;
        record.strikeOut = mStrikeOutButton->isChecked();
        record.charFormatFlag = true;
        record.charFormat.setFontStrikeOut(record.strikeOut);
    } else if (source == mLineHeightBox) {
        if (mLineHeightBox->lineHeight() > 0.0) {
            record.lineHeightFlag = true;
            record.lineHeight = mLineHeightBox->lineHeight();
            record.blockFormatFlag = true;
            TextHelper::setLineHeightOnBlockFormat(record.lineHeight, record.blockFormat);
        }
    } else if (source == mBackgroundColorPicker) {
        record.backgroundColorFlag = true;
        record.backgroundColor = mBackgroundColorPicker->color();
    } else if (source == mHorizontalMargin) {
        record.horizontalMarginFlag = true;
        record.horizontalMargin = fromDisplayUnit(unit, mHorizontalMargin->value());
    } else if (source == mVerticalMargin) {
        record.verticalMarginFlag = true;
        record.verticalMargin = fromDisplayUnit(unit, mVerticalMargin->value());
    } else if (source == mBackgroundImagePicker) {
        if (mBackgroundImagePicker->id() != QLatin1String("--")) {
            record.backgroundImageFlag = true;
            record.backgroundImageId = mBackgroundImagePicker->id();
        }
    } else if (source == mSavedStyleChanger) {
        if (mSavedStyleChanger->index() >= 0) {
            record.savedStyleFlag = true;
            record.savedStyleIndex = mSavedStyleChanger->index();
        }
    }
    controlToProperty(record);
    // A saved style can change several values at once, and notices about them are ignored while
    // controlToProperty holds mUpdating, so the controls are read anew.
    if (record.savedStyleFlag)
        propertyToControl();
    triggerAnimation();
}

// The sender is the button group and not the button, as the connection is to
// QButtonGroup::buttonClicked. The pressed look is set before the write, because
// onPropertyDidChange ignores notices during controlToProperty.
void TextStyleWidget::onAlignmentButtonsChanged(QAbstractButton* button)
{
    auto* group = qobject_cast<QButtonGroup*>(sender());
    if (!group || !button)
        return;
    showOnlyPressed(group, button);
    TextControlProperties record;
    if (group == mHorizontalGroup) {
        // One value goes into the set, as controlToProperty writes an alignment only when the size
        // is 1. The last case is the remaining button: justify here, bottom in the vertical group.
        record.alignmentFlag = true;
        record.alignments.insert(button == mLeftButton     ? int(Qt::AlignLeft)
                                 : button == mCenterButton ? int(Qt::AlignHCenter)
                                 : button == mRightButton  ? int(Qt::AlignRight)
                                                           : int(Qt::AlignJustify));
    } else if (button == mRotateButton) {
        record.rotateSpineText = true;
    } else {
        record.vAlignmentFlag = true;
        record.vAlignments.insert(button == mTopButton       ? int(Qt::AlignTop)
                                  : button == mVCenterButton ? int(Qt::AlignVCenter)
                                                             : int(Qt::AlignBottom));
    }
    controlToProperty(record);
}

// Moving the cursor changes which runs and blocks the controls describe, although no property
// changes that onPropertyDidChange could report.
void TextStyleWidget::onEditCursorPosChanged()
{
    propertyToControl();
}

// Moves the panel between whole box and cursor. If a view was being followed, its connection is
// cut first, so it can no longer refresh the panel. A null item stops there, and an item that has
// stopped editing is shown as a whole again. One that is editing is followed by its cursor,
// provided it is the only item of the panel.
void TextStyleWidget::switchEditing(TextItem* item)
{
    if (mEditedGraphics) {
        disconnect(mCursorConnection);
        mEditedGraphics.clear();
    }
    if (!item)
        return;
    if (!item->isEditing()) {
        propertyToControl();
        return;
    }
    const QList<TextItem*> boxes = items();
    if (boxes.size() == 1 && boxes.first() == item) {
        DrawingProjectWidget* workspace = drawingProjectWidget();
        GraphicsScene* scene = workspace ? workspace->graphicsScene() : nullptr;
        mEditedGraphics = scene ? item->drawingSceneTextItemGraphics(scene) : nullptr;
        if (mEditedGraphics)
            mCursorConnection = connect(mEditedGraphics.data(), &TextItemGraphics::cursorPositionChanged, this,
                                        &TextStyleWidget::onEditCursorPosChanged);
        propertyToControl();
        return;
    }
    qDebug() << "should be a assert instead of a debug message";
}

// Sorts notices by sender and key. Those that come from neither the shown items, their styles nor
// the spine's background are dropped. Keys in the list below refresh all controls, while other
// keys of a style refresh just the saved style list. isEditing is handled last and separately,
// because it decides where the values are read from.
void TextStyleWidget::onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, const QVariant&,
                                          const QVariant&)
{
    if (!observer || !key)
        return;
    TextItem* changedBox = nullptr;
    bool ofStyle = false;
    for (TextItem* item : items()) {
        if (observer == item)
            changedBox = item;
        else if (item->itemStyle() && observer == item->itemStyle())
            ofStyle = true;
    }
    const bool ofSpine = mSpineBackgroundStyle && observer == mSpineBackgroundStyle.data();
    if (!changedBox && !ofStyle && !ofSpine)
        return;
    // The panel's own writes come back here as notices. A refresh in the middle of a write could
    // show a half-finished state, so they are ignored, and the saved style list is refreshed at
    // the end of controlToProperty.
    if (mUpdating)
        return;
    static const PropertyKeyType shown[] = {PropertyKeys::htmlString, PropertyKeys::backgroundImageId,
                                            PropertyKeys::verticalMargin, PropertyKeys::horizontalMargin,
                                            PropertyKeys::blockFormat, PropertyKeys::format,
                                            PropertyKeys::alignment, PropertyKeys::vAlignment};
    const bool shownKey = std::find(std::begin(shown), std::end(shown), key) != std::end(shown);
    if (shownKey && (changedBox || ofStyle))
        propertyToControl();
    else if (key == PropertyKeys::color && ofSpine)
        propertyToControl();
    else if (ofStyle)
        refreshGuarded([this] { savedStyleToControl(); });
    if (key == PropertyKeys::isEditing && changedBox)
        switchEditing(changedBox);
}

TextItemGraphics* TextStyleWidget::editedGraphics() const
{
    return mEditedGraphics.data();
}

// The document belongs to the item's view in the workspace's scene. Null is a normal result when
// there is no workspace, scene or view, and callers have to check for it.
QTextDocument* TextStyleWidget::documentOf(TextItem* item) const
{
    DrawingProjectWidget* workspace = drawingProjectWidget();
    GraphicsScene* scene = workspace ? workspace->graphicsScene() : nullptr;
    TextItemGraphics* view = item && scene ? item->drawingSceneTextItemGraphics(scene) : nullptr;
    return view ? view->document() : nullptr;
}

// Without a selection the result is the cursor's own format, so nothing is mixed. With one, the
// loop jumps from run to run. Take "ab" bold and "cde" plain, selected from 0 to 5. Position 1
// reads character 0, and as the bold run ends at 2, the next position is 3. That reads character
// 2, the plain run ends at 5, and position 6 is past the end: two reads for five characters.
QList<QTextCharFormat> TextStyleWidget::charFormatsForCursor(const QTextCursor& cursor) const
{
    QList<QTextCharFormat> formats;
    const QTextDocument* document = cursor.document();
    if (!cursor.hasSelection() || !document) {
        appendDistinct(formats, cursor.charFormat());
        return formats;
    }
    // The format a cursor shows at every position of the selection, read once per run of
    // characters that share a fragment, from the fragment itself: placing a cursor lays the
    // text out, which a panel reading thousands of characters cannot afford.
    int position = cursor.selectionStart() + 1;
    const int end = cursor.selectionEnd();
    QTextBlock owner;
    QTextBlock::iterator it;
    QTextFragment fragment;
    int fragmentStart = 0;
    int fragmentEnd = 0;
    while (position <= end) {
        // The character a cursor reads its format from: the one before it, or at a block's start
        // the block's first one.
        const QTextBlock block = owner.isValid() && owner.contains(position) ? owner : document->findBlock(position);
        // If the first block has 5 characters and a separator, the second starts at 6. Position 6
        // reads character 6 if that block has text. If it is empty, its length is 1 and position 6
        // reads character 5, the separator before it. The owner is therefore looked up by
        // character and not by position.
        const int character = position == block.position() && block.length() > 1 ? position : position - 1;
        if (!owner.isValid() || !owner.contains(character)) {
            // The fragment is reset along with the iterator. A valid fragment left from the old
            // block would make the loop below step on before its first read and skip the new
            // block's first run.
            owner = document->findBlock(character);
            it = owner.begin();
            fragment = QTextFragment();
        }
        // A fragment's position is looked up in the document's tree: once per fragment.
        while (!it.atEnd() && (!fragment.isValid() || fragmentEnd <= character)) {
            if (fragment.isValid())
                ++it;
            if (it.atEnd())
                break;
            fragment = it.fragment();
            fragmentStart = fragment.position();
            fragmentEnd = fragmentStart + fragment.length();
        }
        int next = position + 1;
        if (!it.atEnd() && fragment.isValid() && fragmentStart <= character && character < fragmentEnd) {
            appendDistinct(formats, fragment.charFormat());
            // Position fragmentEnd still reads the last character of this run, so the next new
            // answer is at fragmentEnd + 1. The maximum ensures that the loop moves on.
            next = std::max(next, fragmentEnd + 1);
        } else {
            // The block's end: its separator carries the block's character format.
            appendDistinct(formats, owner.charFormat());
        }
        position = next;
    }
    return formats;
}

// Take a first block of length 6 at 0 and a selection from 0 to 9. Position 1 gives the first
// block's format and jumps to 6, which gives the second's. A selection that ends at 6 also
// includes the second block.
QList<QTextBlockFormat> TextStyleWidget::blockFormatsForCursor(const QTextCursor& cursor) const
{
    QList<QTextBlockFormat> formats;
    const QTextDocument* document = cursor.document();
    if (!cursor.hasSelection() || !document) {
        appendDistinct(formats, cursor.blockFormat());
        return formats;
    }
    // Every position of a block gives that block's format: one read per block.
    int position = cursor.selectionStart() + 1;
    const int end = cursor.selectionEnd();
    while (position <= end) {
        const QTextBlock block = document->findBlock(position);
        if (!block.isValid())
            break;
        appendDistinct(formats, block.blockFormat());
        position = std::max(position + 1, block.position() + block.length());
    }
    return formats;
}

// Reads the formats from one of three sources: the cursor of the edited box, the style of an
// edited box whose document is empty, or all items. In the last case a box with content is read
// from its document and an empty one from its style. A raised flag means there is no common value
// to show.
TextStyleWidget::TextControlProperties TextStyleWidget::calculateProperties() const
{
    QList<QTextCharFormat> chars;
    QList<QTextBlockFormat> blocks;
    TextItemGraphics* edited = mEditedGraphics.data();
    TextItem* editedItem = edited ? edited->textItem() : nullptr;
    DefaultTextItemStyle* editedStyle = editedItem ? editedItem->textItemStyle() : nullptr;
    if (edited && editedStyle) {
        QTextDocument* document = edited->document();
        // An empty document has no characters to read a format from, so the style's format is
        // shown. controlToProperty changes that same format in this case.
        if (!document || document->isEmpty()) {
            chars << editedStyle->format();
            blocks << editedStyle->blockFormatWithAlignment();
        } else {
            const QTextCursor cursor = edited->textCursor();
            chars = charFormatsForCursor(cursor);
            blocks = blockFormatsForCursor(cursor);
            if (chars.isEmpty()) {
                qDebug() << "can not get textCharFormat from textCursor()!!!";
                chars << editedStyle->format();
                blocks << editedStyle->blockFormat();
            }
        }
    } else {
        for (TextItem* item : items()) {
            DefaultTextItemStyle* style = item->textItemStyle();
            if (item->hasContent()) {
                // A box whose view is not in the scene has nothing to read.
                if (QTextDocument* document = documentOf(item)) {
                    const QTextCursor cursor = wholeDocument(document);
                    chars << charFormatsForCursor(cursor);
                    blocks << blockFormatsForCursor(cursor);
                }
            } else if (style) {
                chars << style->format();
                blocks << style->blockFormatWithAlignment();
            }
        }
    }
    TextControlProperties record;
    calculateFormat(&record, chars);
    calculateBlockFormat(&record, blocks);
    calculateOthers(&record);
    return record;
}

// The first format sets the values and the others are compared with it; a flag stays raised once
// set. Runs of 12 pt bold and 14 pt bold give fontSizeFlag true, but boldFlag false with bold
// true: the size box gets the mixed mark and the bold button can be checked. An empty list leaves
// the record as it was.
void TextStyleWidget::calculateFormat(TextControlProperties* record, const QList<QTextCharFormat>& formats) const
{
    bool first = true;
    for (const QTextCharFormat& format : formats) {
        const QString family = textFontFamily(format.property(QTextFormat::FontFamilies));
        const double size = format.fontPointSize();
        const QColor colour = format.foreground().color();
        // A format without a weight counts as normal. Bold means exactly QFont::Bold, so a weight
        // of 600 is not shown as bold.
        const int weight = format.hasProperty(QTextFormat::FontWeight) ? format.fontWeight() : QFont::Normal;
        const bool bold = weight == QFont::Bold;
        // Once one family lacks the style, the answer stays false and is not asked for again, so
        // the button is enabled only if all fonts have it.
        if (record->boldAvailable)
            record->boldAvailable = FontManager::hasStyle(family, FontManager::Bold);
        if (record->italicAvailable)
            record->italicAvailable = FontManager::hasStyle(family, FontManager::Italic);
        if (first) {
            record->fontFamily = family;
            record->fontSize = size;
            record->textColor = colour;
            record->bold = bold;
            record->italic = format.fontItalic();
            record->underline = format.fontUnderline();
            record->strikeOut = format.fontStrikeOut();
            first = false;
            continue;
        }
        record->fontFamilyFlag = record->fontFamilyFlag || family != record->fontFamily;
        record->fontSizeFlag = record->fontSizeFlag || differs(size, record->fontSize);
        record->textColorFlag = record->textColorFlag || colour != record->textColor;
        record->boldFlag = record->boldFlag || bold != record->bold;
        record->italicFlag = record->italicFlag || format.fontItalic() != record->italic;
        record->underlineFlag = record->underlineFlag || format.fontUnderline() != record->underline;
        record->strikeOutFlag = record->strikeOutFlag || format.fontStrikeOut() != record->strikeOut;
    }
}

// Line height and horizontal alignment come from the blocks, vertical alignment from the styles,
// as it belongs to the box. The sets do the comparing: blocks aligned left, left and right give
// two entries and so the mixed flag.
void TextStyleWidget::calculateBlockFormat(TextControlProperties* record, const QList<QTextBlockFormat>& formats) const
{
    bool first = true;
    for (const QTextBlockFormat& format : formats) {
        const double height = TextHelper::lineHeightFromBlockFormat(format);
        if (first) {
            record->lineHeight = height;
            first = false;
        } else if (differs(height, record->lineHeight)) {
            record->lineHeightFlag = true;
        }
        if (const int kind = alignmentClass(format.intProperty(QTextFormat::BlockAlignment)))
            record->alignments.insert(kind);
    }
    for (TextItem* item : items()) {
        DefaultTextItemStyle* style = item->textItemStyle();
        if (!style)
            continue;
        // With no block to read, as when a box with content has no view in the scene, the style's
        // alignment stands in. Otherwise it is left out, because it could differ from the blocks
        // and make uniform text look mixed.
        if (formats.isEmpty())
            record->alignments.insert(int(style->alignment()));
        record->vAlignments.insert(int(style->vAlignment()));
    }
    record->alignmentFlag = record->alignments.size() != 1;
    record->vAlignmentFlag = record->vAlignments.size() != 1;
}

// These values belong to the box, so the cursor plays no part even during editing. Items without a
// style are skipped before the first one is settled, so the reference comes from an item that has
// a style.
void TextStyleWidget::calculateOthers(TextControlProperties* record) const
{
    DrawingProjectWidget* workspace = drawingProjectWidget();
    GraphicsScene* scene = workspace ? workspace->graphicsScene() : nullptr;
    bool first = true;
    for (TextItem* item : items()) {
        DefaultTextItemStyle* style = item->textItemStyle();
        if (!style)
            continue;
        // Once the indices differ the rest is not asked.
        const int index = record->savedStyleFlag ? 0 : item->savedTextStyleIndex(scene);
        if (first) {
            record->horizontalMargin = style->horizontalMargin();
            record->verticalMargin = style->verticalMargin();
            record->backgroundImageId = style->backgroundImageId();
            record->savedStyleIndex = index;
            first = false;
            continue;
        }
        record->horizontalMarginFlag = record->horizontalMarginFlag
                                       || differs(style->horizontalMargin(), record->horizontalMargin);
        record->verticalMarginFlag = record->verticalMarginFlag || differs(style->verticalMargin(), record->verticalMargin);
        record->backgroundImageFlag = record->backgroundImageFlag || style->backgroundImageId() != record->backgroundImageId;
        record->savedStyleFlag = record->savedStyleFlag || (!record->savedStyleFlag && index != record->savedStyleIndex);
    }
}

// The change is made in the view's document and then written back to the item as HTML; without the
// last step the item would keep its old text. A box without content or view is skipped, which is
// why callers change the style as well.
void TextStyleWidget::applyToDocument(TextItem* item, const std::function<void(QTextCursor&)>& change)
{
    if (!item->hasContent())
        return;
    QTextDocument* document = documentOf(item);
    if (!document)
        return;
    QTextCursor cursor = wholeDocument(document);
    change(cursor);
    item->setHtmlString(document->toHtml());
}

// Writes the values whose flags are set. During editing, character and block formats and the
// horizontal alignment go through the cursor; otherwise they go to the style and whole document of
// the items. The other values concern the box, the spine or the cover and need no cursor.
void TextStyleWidget::controlToProperty(const TextControlProperties& record)
{
    if (mUpdating)
        return;
    // Held for the whole method, so that notices from its own writes return early in
    // onPropertyDidChange, and restored on every way out.
    QScopedValueRollback<bool> guard(mUpdating, true);
    TextItemGraphics* edited = mEditedGraphics.data();
    TextItem* editedItem = edited ? edited->textItem() : nullptr;
    const QList<TextItem*> boxes = items();
    // A record comes from one control, so at most one of these three flags is set and the else
    // branches lose nothing.
    const auto markOwn = [&record](DefaultTextItemStyle* style) {
        if (record.fontFamilyFlag)
            style->setUseOwn(OverrideFontFamily, true);
        else if (record.fontSizeFlag)
            style->setUseOwn(OverrideFontSize, true);
        else if (record.textColorFlag)
            style->setUseOwn(OverrideFontColor, true);
    };

    if (record.charFormatFlag) {
        asOneUndoStep(tr("Text Format Changed"), [&] {
            if (edited && editedItem && editedItem->textItemStyle()) {
                DefaultTextItemStyle* style = editedItem->textItemStyle();
                markOwn(style);
                // An empty document has no text to carry the format, so the style takes it. If
                // there is text, the style's format stays as it is and the change goes to the
                // cursor's selection.
                if (!edited->document() || edited->document()->isEmpty()) {
                    QTextCharFormat merged = style->format();
                    merged.merge(record.charFormat);
                    style->setFormat(merged);
                }
                // The cursor here is a copy, so it has to be set again after the merge; without a
                // selection, the new format for typing would otherwise be lost.
                QTextCursor cursor = edited->textCursor();
                cursor.mergeCharFormat(record.charFormat);
                edited->setTextCursor(cursor);
                // Choosing a size can leave the keyboard focus in the size box. It goes back to
                // the drawing view so that typing can continue.
                if (record.fontSizeFlag && drawingProjectWidget() && drawingProjectWidget()->drawingView())
                    drawingProjectWidget()->drawingView()->setFocus(Qt::OtherFocusReason);
                return;
            }
            for (TextItem* item : boxes) {
                DefaultTextItemStyle* style = item->textItemStyle();
                if (!style)
                    continue;
                markOwn(style);
                // The merge keeps the style's other properties. Style and document both get the
                // change: the style is what calculateProperties reads for a box without content,
                // and the document holds the runs of existing text.
                QTextCharFormat merged = style->format();
                merged.merge(record.charFormat);
                style->setFormat(merged);
                if (ApplicationDefault::isThemePackVersion())
                    style->setOriginalTextColor(record.charFormat.hasProperty(QTextFormat::ForegroundBrush)
                                                    ? record.charFormat.foreground().color()
                                                    : QColor(Qt::black));
                applyToDocument(item, [&record](QTextCursor& cursor) { cursor.mergeCharFormat(record.charFormat); });
            }
        });
    }
    if (record.blockFormatFlag) {
        if (edited && editedItem && editedItem->textItemStyle()) {
            DefaultTextItemStyle* style = editedItem->textItemStyle();
            if (!edited->document() || edited->document()->isEmpty()) {
                QTextBlockFormat merged = style->blockFormat();
                merged.merge(record.blockFormat);
                style->setBlockFormat(merged);
            }
            QTextCursor cursor = edited->textCursor();
            cursor.mergeBlockFormat(record.blockFormat);
            edited->setTextCursor(cursor);
        } else {
            asOneUndoStep(tr("Line break changed"), [&] {
                for (TextItem* item : boxes) {
                    DefaultTextItemStyle* style = item->textItemStyle();
                    if (!style)
                        continue;
                    QTextBlockFormat merged = style->blockFormatWithAlignment();
                    merged.merge(record.blockFormat);
                    style->setBlockFormat(merged);
                    applyToDocument(item, [&record](QTextCursor& cursor) { cursor.mergeBlockFormat(record.blockFormat); });
                }
            });
        }
    }
    if (record.alignmentFlag && record.alignments.size() == 1) {
        const int value = *record.alignments.constBegin();
        // This format holds nothing but the alignment, so merging it leaves the blocks' line
        // height as it is.
        QTextBlockFormat aligned;
        aligned.setAlignment(Qt::Alignment(value));
        asOneUndoStep(tr("alignment changed"), [&] {
            if (edited && editedItem && editedItem->textItemStyle()) {
                editedItem->textItemStyle()->setAlignment(Qt::Alignment(value));
                QTextCursor cursor = edited->textCursor();
                cursor.mergeBlockFormat(aligned);
                edited->setTextCursor(cursor);
                return;
            }
            for (TextItem* item : boxes) {
                if (DefaultTextItemStyle* style = item->textItemStyle()) {
                    style->setAlignment(Qt::Alignment(value));
                    applyToDocument(item, [&aligned](QTextCursor& cursor) { cursor.mergeBlockFormat(aligned); });
                }
            }
        });
    }
    // Serves settings that are kept in the style alone, so no document is touched. Items without a
    // style are passed over.
    const auto eachStyle = [&boxes](const std::function<void(DefaultTextItemStyle*)>& change) {
        for (TextItem* item : boxes) {
            if (DefaultTextItemStyle* style = item->textItemStyle())
                change(style);
        }
    };
    if (record.vAlignmentFlag && record.vAlignments.size() == 1) {
        const auto value = Qt::Alignment(*record.vAlignments.constBegin());
        asOneUndoStep(tr("vAlignment changed"), [&] { eachStyle([value](DefaultTextItemStyle* s) { s->setVAlignment(value); }); });
    }
    if (record.backgroundColorFlag && mSpineBackgroundStyle)
        mSpineBackgroundStyle->setColor(record.backgroundColor);
    // A toggle on the cover: each press turns the spine text by 180 degrees, and a second one
    // restores it.
    if (record.rotateSpineText && mSpineTextItem) {
        if (auto* cover = qobject_cast<CoverSheet*>(mSpineTextItem->sheet()))
            cover->setSpineTextRotatedBy180(!cover->spineTextRotatedBy180());
    }
    // The test keeps NaN and infinity out of the styles; a stored NaN would show as mixed against
    // any other box.
    if (record.horizontalMarginFlag && std::isfinite(record.horizontalMargin))
        asOneUndoStep(tr("Horizontal Margin changed"),
                      [&] { eachStyle([&record](DefaultTextItemStyle* s) { s->setHorizontalMargin(record.horizontalMargin); }); });
    if (record.verticalMarginFlag && std::isfinite(record.verticalMargin))
        asOneUndoStep(tr("Vertical Margin changed"),
                      [&] { eachStyle([&record](DefaultTextItemStyle* s) { s->setVerticalMargin(record.verticalMargin); }); });
    // The mixed mark "--" is shown, never written.
    if (record.backgroundImageFlag && record.backgroundImageId != QLatin1String("--"))
        asOneUndoStep(tr("Background Image changed"), [&] {
            eachStyle([&record](DefaultTextItemStyle* s) { s->setBackgroundImageId(record.backgroundImageId); });
        });
    if (record.savedStyleFlag && record.savedStyleIndex >= 0)
        asOneUndoStep(tr("Text style changed"), [&] {
            for (TextItem* item : boxes)
                item->setSavedTextStyleIndex(record.savedStyleIndex);
        });
    // The writes above can change which saved style applies, and notices that would refresh the
    // list were ignored under the guard.
    savedStyleToControl();
    if (DocumentManager* manager = DocumentManager::instance())
        manager->setLastStyleToClipboard();
}

// Refreshes the saved style list and leaves the other controls alone, though it runs the full
// calculateProperties. If the indices differ, the list gets -1 and no style. The check for an
// empty list must come first, because boxes.first() needs an item.
void TextStyleWidget::savedStyleToControl()
{
    if (!mSavedStyleChanger)
        return;
    const QList<TextItem*> boxes = items();
    if (boxes.isEmpty())
        return;
    const TextControlProperties record = calculateProperties();
    if (record.savedStyleFlag)
        mSavedStyleChanger->setIndex(-1, nullptr);
    else
        mSavedStyleChanger->setIndex(record.savedStyleIndex,
                                     Storable::clone<DefaultTextItemStyle>(boxes.first()->textItemStyle()));
}
