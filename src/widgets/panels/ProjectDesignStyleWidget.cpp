/*
 * Edits a project's design style through controls bound in both directions. rowToMask() picks the
 * style and propertyToControl() loads it into the controls; from there each control's signal leads
 * to a slot that writes back. Border and shadow slots go through writeStyle() and touch the style
 * alone, while font, size and text colour go through onControlValueChanged() and writeText(),
 * which also update the text boxes that follow the style. Both directions share mUpdating:
 * whichever sets it first holds off the slots and notifications that its own changes set off.
 * Edits have no effect until rowToMask() has found a style.
 */
#include "widgets/panels/ProjectDesignStyleWidget.h"

#include "app/UserDefault.h"
#include "app/Utilities.h"
#include "edit/DrawingProjectWidgetInfo.h"
#include "model/page/CoverSheet.h"
#include "model/page/SpineTextItem.h"
#include "model/page/TextItem.h"
#include "model/persistence/PropertyKeys.h"
#include "model/project/Project.h"
#include "model/project/ProjectDesignStyle.h"
#include "model/styles/DefaultTextItemStyle.h"
#include "view/items/TextItemGraphics.h"
#include "widgets/panels/DefaultItemStyleWidget.h"
#include "widgets/panels/NonHideAbleSideBarContainerWidget.h"
#include "widgets/toolkit/ColorPicker.h"
#include "widgets/toolkit/ColorPickerMenu.h"
#include "widgets/toolkit/DoubleSpinBox.h"
#include "widgets/toolkit/FontFamilyComboBox.h"
#include "widgets/toolkit/FontSizeComboBox.h"
#include "widgets/toolkit/SliderValueWidget.h"
#include "widgets/toolkit/SwitchCheckBox.h"
#include "widgets/toolkit/TransparentWidget.h"
#include "widgets/workspace/DrawingProjectWidget.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopedValueRollback>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

constexpr int kDetailsIndent = 24;
// Solid line and no pen, as Qt numbers them.
constexpr int kSolidLine = 1;
constexpr int kNoPen = 0;

// Looks the text up in the "ProjectDesignStyle" translation context, which tr() here would not
// use, since tr() searches under this widget's own class name.
QString designText(const char* text)
{
    return QCoreApplication::translate("ProjectDesignStyle", text);
}

} // namespace

ProjectDesignStyleWidget::ProjectDesignStyleWidget(QWidget* parent)
    : PropertyWidget(parent)
    , mUnit(UserDefault::displayUnit())
{
    mContainer = new NonHideAbleSideBarContainerWidget(nullptr);

    // Font.
    mContainer->addWidget(new QLabel(tr("Font"), this));
    mFontFamilyCombo = new FontFamilyComboBox(this);
    mFontFamilyCombo->setEditable(false);
    mFontFamilyCombo->setFocusPolicy(Qt::NoFocus);
    mFontSizeCombo = new FontSizeComboBox(this);
    mTextColorPicker = new ColorPicker(this);
    QVBoxLayout* fontLayout = mContainer->createInnerVerticalContentLayout();
    QHBoxLayout* familyLayout = mContainer->createInnerHorizontalContentLayout();
    familyLayout->addWidget(mFontFamilyCombo, 1);
    familyLayout->addWidget(mTextColorPicker);
    fontLayout->addLayout(familyLayout);
    fontLayout->addWidget(mFontSizeCombo);
    mContainer->addLayoutWithoutSpace(fontLayout);
    mContainer->addSeparator();

    // Image box border.
    mContainer->addWidget(new QLabel(tr("Image Box"), this));
    mBorderSwitch = new SwitchCheckBox(NonHideAbleSideBarContainerWidget::withoutColon(tr("Border:")), this);
    mBorderSwitch->setToolTip(tr("add border to image box"));
    mContainer->addWidget(mBorderSwitch);
    mBorderWidth = new DoubleSpinBox(this);
    // The limit of 10 is in the style's unit and is converted for display. A display unit in which
    // it becomes 0.39 would put the usual minimum of 0.5 above the maximum, so std::min lowers the
    // minimum and the range becomes 0.39 to 0.39.
    const double maximumWidth = toDisplayUnit(mUnit, 10.0);
    mBorderWidth->setDecimals(2);
    mBorderWidth->setRange(std::min(0.5, maximumWidth), maximumWidth);
    mBorderWidth->setSingleStep(0.25);
    mBorderWidth->setSuffix(displayUnitSuffix(mUnit));
    mBorderWidth->setToolTip(tr("change border width"));
    mBorderColorPicker = new ColorPicker(this);
    mBorderColorPicker->setToolTip(tr("select border colour"));
    auto* borderDetails = new TransparentWidget(this);
    QHBoxLayout* borderLayout = mContainer->createInnerHorizontalContentLayout();
    borderDetails->setLayout(borderLayout);
    borderLayout->setContentsMargins(kDetailsIndent, 0, 0, 0);
    borderLayout->addWidget(mContainer->createInnerVerticalWidget(tr("Borderwidth:"), mBorderWidth));
    borderLayout->addWidget(mContainer->createInnerVerticalWidget(tr("Bordercolor:"), mBorderColorPicker));
    borderLayout->addSpacing(4);
    borderLayout->addStretch(1);
    mBorderDetails = mContainer->addWidgetWithoutSpace(borderDetails);
    mContainer->addSeparator();

    // Image box shadow.
    mShadowSwitch = new SwitchCheckBox(NonHideAbleSideBarContainerWidget::withoutColon(tr("Shadow:")), this);
    mShadowSwitch->setToolTip(tr("add shadow to image box"));
    mContainer->addWidget(mShadowSwitch);
    mShadowOffsetX = DefaultItemStyleWidget::createShadowSpinBox(-5.0, 5.0, this);
    mShadowOffsetX->setToolTip(tr("offset shadow from image box on x-axis"));
    mShadowOffsetY = DefaultItemStyleWidget::createShadowSpinBox(-5.0, 5.0, this);
    mShadowOffsetY->setToolTip(tr("offset shadow from image box on y-axis"));
    mShadowBlurRadius = DefaultItemStyleWidget::createShadowSpinBox(0.0, 20.0, this);
    mShadowBlurRadius->setToolTip(tr("change shadow width"));
    mShadowColorPicker = new ColorPicker(this);
    mShadowColorPicker->setToolTip(tr("select shadow colour"));
    // The slider runs in percent while the style stores a fraction: a stored 0.35 is shown as 35,
    // and 35 is written back as 0.35.
    mShadowOpacity = new SliderValueWidget(0.0, 100.0, 1.0, QStringLiteral("%"), 100.0, this, false);
    mShadowOpacity->setTextDecimals(0);
    mShadowOpacity->setToolTip(tr("change shadow opacity"));
    auto* shadowDetails = new TransparentWidget(this);
    QVBoxLayout* shadowLayout = mContainer->createInnerVerticalContentLayout();
    shadowDetails->setLayout(shadowLayout);
    shadowLayout->setSpacing(10);
    auto* offsets = new QHBoxLayout();
    offsets->setContentsMargins(0, 0, 0, 0);
    offsets->addWidget(mContainer->createInnerVerticalWidget(tr("ShadowXOffset:"), mShadowOffsetX));
    offsets->addWidget(mContainer->createInnerVerticalWidget(tr("ShadowYOffset:"), mShadowOffsetY));
    shadowLayout->addLayout(offsets);
    shadowLayout->addWidget(mContainer->createInnerVerticalWidget(tr("ShadowBlurRadius:"), mShadowBlurRadius));
    auto* colorHolder = new TransparentWidget(shadowDetails);
    auto* colorLayout = new QHBoxLayout(colorHolder);
    colorLayout->setContentsMargins(0, 0, 0, 0);
    colorLayout->addWidget(mShadowColorPicker);
    colorLayout->addWidget(mShadowOpacity, 1);
    shadowLayout->addWidget(mContainer->createInnerVerticalWidget(tr("ShadowColor:"), colorHolder));
    mShadowDetails = mContainer->addWidgetWithoutSpace(shadowDetails);

    mBorderDetails->setVisible(false);
    mShadowDetails->setVisible(false);
    const QList<QWidget*> children = findChildren<QWidget*>();
    for (QWidget* child : children)
        child->setAttribute(Qt::WA_MacShowFocusRect, false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mContainer);
}

ProjectDesignStyleWidget::~ProjectDesignStyleWidget() = default;

// Qt::UniqueConnection allows this to be called again, since a second identical connection is
// refused and no slot runs twice for one change. The font, size and text colour controls share one
// slot, which tells them apart by sender().
void ProjectDesignStyleWidget::setupConnections()
{
    connect(mFontFamilyCombo, &FontFamilyComboBox::fontFamilyChanged, this,
            &ProjectDesignStyleWidget::onControlValueChanged, Qt::UniqueConnection);
    connect(mFontSizeCombo, &FontSizeComboBox::fontSizeChanged, this, &ProjectDesignStyleWidget::onControlValueChanged,
            Qt::UniqueConnection);
    connect(mTextColorPicker, &ColorPicker::colorChanged, this, &ProjectDesignStyleWidget::onControlValueChanged,
            Qt::UniqueConnection);
    connect(mBorderSwitch, &QCheckBox::stateChanged, this, &ProjectDesignStyleWidget::onPenstyleChanged,
            Qt::UniqueConnection);
    connect(mShadowSwitch, &QCheckBox::stateChanged, this, &ProjectDesignStyleWidget::onHasShadowChanged,
            Qt::UniqueConnection);
    connect(mShadowColorPicker, &ColorPicker::colorChanged, this, &ProjectDesignStyleWidget::onShadowColorChanged,
            Qt::UniqueConnection);
    connect(mShadowOffsetX, &QDoubleSpinBox::valueChanged, this, &ProjectDesignStyleWidget::onShadowOffsetXChanged,
            Qt::UniqueConnection);
    connect(mShadowOffsetY, &QDoubleSpinBox::valueChanged, this, &ProjectDesignStyleWidget::onShadowOffsetYChanged,
            Qt::UniqueConnection);
    connect(mShadowBlurRadius, &QDoubleSpinBox::valueChanged, this,
            &ProjectDesignStyleWidget::onShadowBlurRadiusChanged, Qt::UniqueConnection);
    connect(mShadowOpacity, &SliderValueWidget::valueChanged, this, &ProjectDesignStyleWidget::onShadowOpacityChanged,
            Qt::UniqueConnection);
    connect(mBorderWidth, &QDoubleSpinBox::valueChanged, this, &ProjectDesignStyleWidget::onBorderWidthChanged,
            Qt::UniqueConnection);
    connect(mBorderColorPicker, &ColorPicker::colorChanged, this, &ProjectDesignStyleWidget::onBorderColorChanged,
            Qt::UniqueConnection);
    PropertyWidget::setupConnections();
}

// The project named in info wins over the widget's own project(). Without either, the style
// becomes null: the controls keep their last values, and edits are dropped by the null checks in
// the writing slots. A call made during an edit is ignored, so the control being used is not
// reloaded under the user.
void ProjectDesignStyleWidget::rowToMask(const DrawingProjectWidgetInfo& info)
{
    if (mUpdating)
        return;
    Project* owner = info.project ? info.project.data() : project();
    mDesignStyle = owner ? owner->designStyle() : nullptr;
    if (mDesignStyle)
        propertyToControl();
}

void ProjectDesignStyleWidget::propertyToControl()
{
    if (!mDesignStyle)
        return;
    // The setters below can emit their change signals. The guard makes the slots return at once,
    // so loading a style does not write rounded values back to it, and the flag returns to its
    // former value when the method ends.
    QScopedValueRollback<bool> guard(mUpdating, true);
    ProjectDesignStyle* style = mDesignStyle;
    // Only a solid line counts as a border. A style with line type 2, a dashed line in Qt, leaves
    // the switch off, and this panel keeps the 2 as long as the switch is not touched.
    mBorderSwitch->setChecked(style->borderLineType() == kSolidLine);
    mBorderDetails->setVisible(mBorderSwitch->isChecked());
    triggerAnimation();
    mBorderColorPicker->setColor(style->borderColor());
    mBorderWidth->setValue(toDisplayUnit(mUnit, style->borderWidth()));
    mShadowColorPicker->setColor(style->shadowColor());
    mShadowOpacity->setValue(style->shadowOpacity() * 100.0);
    mShadowOffsetX->setValue(style->shadowOffsetX());
    mShadowOffsetY->setValue(style->shadowOffsetY());
    mShadowBlurRadius->setValue(style->shadowBlurRadius());
    mShadowSwitch->setEnabled(true);
    mShadowSwitch->setVisible(true);
    mShadowSwitch->setChecked(style->hasShadow());
    mShadowDetails->setVisible(mShadowSwitch->isChecked() && mShadowSwitch->isEnabled());
    mFontFamilyCombo->setFontFamily(style->fontFamily());
    mFontSizeCombo->setFontSize(style->fontSize());
    mTextColorPicker->setColor(style->textColor());
    triggerAnimation();
}

// Runs write at once, before returning, so the callers' lambdas may capture their arguments by
// reference. While it runs, onPropertyDidChange() ignores the style's notifications, so a setter
// here cannot reload the controls; a slot that needs a visible change, such as showing the
// details, has to make it itself.
void ProjectDesignStyleWidget::writeStyle(const std::function<void(ProjectDesignStyle*)>& write)
{
    if (mUpdating || !mDesignStyle)
        return;
    QScopedValueRollback<bool> guard(mUpdating, true);
    write(mDesignStyle);
}

void ProjectDesignStyleWidget::onPenstyleChanged()
{
    writeStyle([this](ProjectDesignStyle* style) {
        style->setBorderLineType(mBorderSwitch->isChecked() ? kSolidLine : kNoPen);
        mBorderDetails->setVisible(mBorderSwitch->isChecked());
        triggerAnimation();
    });
}

void ProjectDesignStyleWidget::onBorderColorChanged(const QColor& color)
{
    writeStyle([&](ProjectDesignStyle* style) { style->setBorderColor(color); });
}

void ProjectDesignStyleWidget::onBorderWidthChanged(double value)
{
    writeStyle([&](ProjectDesignStyle* style) {
        // The snapped value is clamped afterwards, as snapping may step past a limit: a snapped
        // 0.5 against a maximum of 0.39 ends as 0.39. Setting a different value in the box emits
        // valueChanged again, which the guard held by writeStyle() turns away.
        const double width = std::clamp(DefaultItemStyleWidget::snapToQuarter(value), mBorderWidth->minimum(),
                                        mBorderWidth->maximum());
        mBorderWidth->setValue(width);
        // The width is read back from the box so that the style gets the rounded number on
        // display. Rounding can overshoot: at 2.83465 display units to one stored unit, 10 becomes
        // 28.3465, shows as 28.35 and converts back to about 10.001, so the cap of 10 applies.
        style->setBorderWidth(std::min(10.0, fromDisplayUnit(mUnit, mBorderWidth->value())));
    });
}

void ProjectDesignStyleWidget::onHasShadowChanged()
{
    writeStyle([this](ProjectDesignStyle* style) {
        style->setHasShadow(mShadowSwitch->isChecked());
        mShadowDetails->setVisible(mShadowSwitch->isChecked() && mShadowSwitch->isEnabled());
        triggerAnimation();
    });
}

void ProjectDesignStyleWidget::onShadowOffsetXChanged(double value)
{
    writeStyle([&](ProjectDesignStyle* style) { style->setShadowOffsetX(value); });
}

void ProjectDesignStyleWidget::onShadowOffsetYChanged(double value)
{
    writeStyle([&](ProjectDesignStyle* style) { style->setShadowOffsetY(value); });
}

void ProjectDesignStyleWidget::onShadowBlurRadiusChanged(double value)
{
    writeStyle([&](ProjectDesignStyle* style) { style->setShadowBlurRadius(value); });
}

void ProjectDesignStyleWidget::onShadowColorChanged(const QColor& color)
{
    writeStyle([&](ProjectDesignStyle* style) { style->setShadowColor(color); });
}

void ProjectDesignStyleWidget::onShadowOpacityChanged(double value)
{
    writeStyle([&](ProjectDesignStyle* style) { style->setShadowOpacity(value / 100.0); });
}

// Writes the style first and then the text boxes inside one asOneUndoStep() call, so that both
// changes belong to the same undo step. It relies on its caller, onControlValueChanged(), for the
// guard and for the check that mDesignStyle is set.
void ProjectDesignStyleWidget::writeText(const QString& text, const std::function<void(ProjectDesignStyle*)>& write,
                                         const QTextCharFormat& change, UseOwnPropertyEnum useOwn, bool addSpine)
{
    // The step opens with the first change: a value equal to the style's leaves no empty step.
    asOneUndoStep(text, [&] {
        write(mDesignStyle);
        updateTextItems(change, useOwn, addSpine);
    });
}

void ProjectDesignStyleWidget::onControlValueChanged()
{
    if (mUpdating || !mDesignStyle)
        return;
    QScopedValueRollback<bool> guard(mUpdating, true);
    // sender() is set only while a signal is running this slot, so a plain direct call matches no
    // branch and changes nothing.
    QObject* from = sender();
    QTextCharFormat change;
    if (from == mFontFamilyCombo) {
        const QString family = mFontFamilyCombo->fontFamily();
        if (family.isEmpty())
            return;
        // The format carries just the one property being edited, so merging it later leaves the
        // size, weight and colour of the target as they are.
        change.setFontFamilies({family});
        writeText(designText("FontFamily changed"), [&](ProjectDesignStyle* style) { style->setFontFamily(family); },
                  change, OverrideFontFamily, true);
    } else if (from == mFontSizeCombo) {
        const double size = mFontSizeCombo->fontSize();
        if (size <= 0)
            return;
        change.setFontPointSize(size);
        // The false leaves the cover's spine text out of a size change; family and colour changes
        // pass true and reach it.
        writeText(designText("FontSize changed"), [&](ProjectDesignStyle* style) { style->setFontSize(size); },
                  change, OverrideFontSize, false);
    } else if (from == mTextColorPicker) {
        const QColor color = mTextColorPicker->color();
        change.setForeground(QBrush(color));
        writeText(designText("TextColor changed"), [&](ProjectDesignStyle* style) { style->setTextColor(color); },
                  change, OverrideFontColor, true);
    }
}

// Updates each following box in two places, the format in its text style and the HTML of the text
// it already holds. With no workspace or scene the second part is left out, and so it is for an
// empty box, whose style still gets the change.
void ProjectDesignStyleWidget::updateTextItems(const QTextCharFormat& newCtrlCharFormat, UseOwnPropertyEnum useOwn,
                                               bool addSpine)
{
    Project* owner = project();
    if (!owner)
        return;
    QList<TextItem*> items = owner->itemsOfType<TextItem>();
    const QList<Sheet*> sheets = owner->sheets();
    auto* cover = sheets.isEmpty() ? nullptr : qobject_cast<CoverSheet*>(sheets.first());
    // The spine text is among the cover's items; it comes last, and only where asked.
    if (TextItem* spine = cover ? cover->spineTextItem() : nullptr) {
        items.removeAll(spine);
        if (addSpine)
            items.append(spine);
    }
    DrawingProjectWidget* workspace = drawingProjectWidget();
    GraphicsScene* scene = workspace ? workspace->graphicsScene() : nullptr;
    for (TextItem* item : std::as_const(items)) {
        DefaultTextItemStyle* style = item->textItemStyle();
        // A box that sets this property for itself keeps it: with the size going to 14, one that
        // owns its size stays as it was, even if it follows the font family.
        if (!style || style->getUseOwn(useOwn))
            continue;
        QTextCharFormat format = style->format();
        // merge() replaces only the properties present in the change, so 12 point bold merged with
        // a size of 14 gives 14 point bold.
        format.merge(newCtrlCharFormat);
        style->setFormat(format);
        if (!item->hasContent() || !scene)
            continue;
        TextItemGraphics* graphics = item->drawingSceneTextItemGraphics(scene);
        QTextDocument* document = graphics ? graphics->document() : nullptr;
        if (!document)
            continue;
        // Merged in a copy: the shown document is laid out anew once, from the written HTML.
        std::unique_ptr<QTextDocument> copy(document->clone());
        QTextCursor cursor(copy.get());
        cursor.select(QTextCursor::Document);
        // The selection spans the whole text, so differences inside it are levelled for this
        // property: when the size goes to 14, a word set to 20 points in a 12 point box becomes 14
        // with the rest, while its weight and colour stay.
        cursor.mergeCharFormat(newCtrlCharFormat);
        item->setHtmlString(copy->toHtml());
    }
}

// Follows changes made to the style from elsewhere. The changed key only decides whether to
// reload; propertyToControl() then reads the whole style afresh, which is why the old and new
// values go unused.
void ProjectDesignStyleWidget::onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, const QVariant&,
                                                   const QVariant&)
{
    if (!mDesignStyle || mUpdating)
        return;
    if (observer != static_cast<PropertyObserver*>(mDesignStyle.data()))
        return;
    // The keys match what propertyToControl() loads; a property added there has to be listed here
    // too, or its control goes stale when the value changes elsewhere.
    static const PropertyKeyType shown[] = {
        PropertyKeys::borderLineType, PropertyKeys::borderColor,  PropertyKeys::borderWidth,
        PropertyKeys::hasShadow,      PropertyKeys::shadowColor,  PropertyKeys::shadowOpacity,
        PropertyKeys::shadowOffsetX,  PropertyKeys::shadowOffsetY, PropertyKeys::shadowBlurRadius,
        PropertyKeys::fontFamily,     PropertyKeys::fontSize,     PropertyKeys::textColor};
    if (std::find(std::begin(shown), std::end(shown), key) == std::end(shown))
        return;
    propertyToControl();
}

ProjectDesignStyle* ProjectDesignStyleWidget::designStyle() const
{
    return mDesignStyle.data();
}
