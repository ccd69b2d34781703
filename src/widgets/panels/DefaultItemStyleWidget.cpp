/*
 * Edits the box style of the selected items, in an image or a text variant chosen at construction.
 * rowToMask collects the styles in mStyles and fills the controls, the control handlers write to
 * those styles, and onPropertyDidChange brings changes made elsewhere back into the controls.
 * These paths share mUpdating: while one of them has it set, the signals and notifications it
 * causes are ignored by the others. Where the styles disagree, commonValue returns no value and
 * the control falls back to a neutral state. Opacities are fractions in the model and percentages
 * on the sliders.
 */
#include "widgets/panels/DefaultItemStyleWidget.h"

#include "app/ApplicationDefault.h"
#include "app/UserDefault.h"
#include "app/Utilities.h"
#include "controller/DocumentManager.h"
#include "edit/DrawingProjectWidgetInfo.h"
#include "model/catalogue/AttributeName.h"
#include "model/catalogue/AttributeValue.h"
#include "model/page/ImageItem.h"
#include "model/page/TextItem.h"
#include "model/persistence/PropertyKeys.h"
#include "model/project/Project.h"
#include "model/project/ProjectDesignStyle.h"
#include "model/styles/DefaultItemStyle.h"
#include "online/ExternalLinkLoader.h"
#include "text/ComboGrid.h"
#include "text/ShapePath.h"
#include "view/items/TextItemGraphics.h"
#include "widgets/panels/NonHideAbleSideBarContainerWidget.h"
#include "widgets/toolkit/CheckBox.h"
#include "widgets/toolkit/ColorPicker.h"
#include "widgets/toolkit/ColorPickerMenu.h"
#include "widgets/toolkit/DoubleSpinBox.h"
#include "widgets/toolkit/FlatImageButton.h"
#include "widgets/toolkit/SliderValueWidget.h"
#include "widgets/toolkit/SvgImageButton.h"
#include "widgets/toolkit/SwitchCheckBox.h"
#include "widgets/workspace/DrawingProjectWidget.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The round corners check box writes this id when ticked, and a box counts as rounded when its
// shape id equals it.
const QString kRoundedShapeId = QStringLiteral("basic_01.svg");
const QString kRectShapeId = QStringLiteral("RectPath");
// Put into the shape and stencil pickers when the styles disagree. Their handlers return on this
// id, so it is not written to a style.
const QString kMixedId = QStringLiteral("--");
constexpr int kSolidLine = Qt::SolidLine;
constexpr int kNoLine = Qt::NoPen;
constexpr int kDetailsIndent = 24;

// Looks the text up in the model class's translation context instead of this widget's, so the
// literal has to match the source text there. Without a match, translate() returns the literal
// itself.
QString styleText(const char* text)
{
    return QCoreApplication::translate("DefaultItemStyle", text);
}

QString itemStyleText(const char* text)
{
    return QCoreApplication::translate("ItemStyle", text);
}

// Null for a null style, for a style without an item and for an item of another kind, so callers
// need a single test.
ImageItem* imageItemOf(const DefaultItemStyle* style)
{
    return style ? qobject_cast<ImageItem*>(style->item()) : nullptr;
}

} // namespace

// buildControls reads both mTextMode and mUnit for texts, ranges and suffixes, so they have to be
// initialised before it runs.
DefaultItemStyleWidget::DefaultItemStyleWidget(QWidget* parent, bool textMode)
    : PropertyWidget(parent)
    , mTextMode(textMode)
    , mUnit(UserDefault::displayUnit())
{
    buildControls();
}

DefaultItemStyleWidget::~DefaultItemStyleWidget() = default;

// The sliders work in whole percent while the model stores fractions: the refreshes multiply by
// 100 and the handlers divide by 100, so 0.35 in a style is 35 here.
SliderValueWidget* DefaultItemStyleWidget::createPercentSlider(double value)
{
    auto* slider = new SliderValueWidget(0.0, 100.0, 1.0, QStringLiteral("%"), value, this, false);
    slider->setTextDecimals(0);
    return slider;
}

DoubleSpinBox* DefaultItemStyleWidget::createShadowSpinBox(double minimum, double maximum, QWidget* parent)
{
    // Shadow lengths are stored and shown in millimetres whatever the display unit, so the
    // suffix says so.
    auto* spinBox = new DoubleSpinBox(parent);
    spinBox->setRange(minimum, maximum);
    spinBox->setSingleStep(0.1);
    spinBox->setSuffix(QStringLiteral(" mm"));
    return spinBox;
}

// Creates the controls and their rows without connecting the editing handlers; setupConnections
// does that, so the starting values set here reach no style. The row numbers in the comments count
// separators as well: row 5, for example, is the line between shape and stencil.
void DefaultItemStyleWidget::buildControls()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    mContainer = new NonHideAbleSideBarContainerWidget(this);
    outer->addWidget(mContainer);

    // Row 1: fill colour with the fill's own opacity beside it.
    mFillColorPicker = new ColorPicker(this);
    mFillColorPicker->setToolTip(mTextMode ? tr("fill text box with colour") : tr("fill image box with colour"));
    mBackgroundOpacitySlider = createPercentSlider(100.0);
    mBackgroundOpacitySlider->setToolTip(tr("change background opacity"));
    auto* fillHolder = new QWidget(this);
    auto* fillLayout = mContainer->createInnerHorizontalContentLayout();
    fillHolder->setLayout(fillLayout);
    fillLayout->addWidget(mFillColorPicker);
    fillLayout->addWidget(mBackgroundOpacitySlider, 1);
    mContainer->addWidget(mTextMode ? tr("TextBackground:") : tr("Background:"), fillHolder);

    // Row 2.
    mOpacitySlider = createPercentSlider(100.0);
    mOpacitySlider->setToolTip(mTextMode ? tr("change text opacity") : tr("change image opacity"));
    mContainer->addWidget(mTextMode ? tr("TextOpacity:") : tr("Opacity:"), mOpacitySlider);

    // Row 3.
    auto* optimizeHolder = new QWidget(this);
    mOptimize = createOptimizeImageInPdfToggle(optimizeHolder);
    optimizeHolder->setLayout(mOptimize.layout);
    // Stays hidden until updateOptimizeImageInPdfToggle finds a filled image box in a project that
    // has image enhancement enabled.
    mOptimizeRow = mContainer->addWidget(optimizeHolder);
    mOptimizeRow->setVisible(false);

    // Rows 4 to 6: outline and stencil of image boxes.
    mShapePicker = new ComboGrid(NonHideAbleSideBarContainerWidget::withoutColon(tr("Imagebox Shape:")),
                                 ResourceFactory::Type(2), false, this);
    mShapePicker->setToolTip(tr("select image box shape"));
    mShapeRow = mContainer->addWidget(mShapePicker);
    mShapeSeparator = mContainer->addSeparator();
    mStencilPicker = new ComboGrid(NonHideAbleSideBarContainerWidget::withoutColon(tr("Image Stencil:")),
                                   ResourceFactory::Type(3), true, this);
    mStencilPicker->setToolTip(tr("place template on image box"));
    mStencilRow = mContainer->addWidget(mStencilPicker);
    mContainer->addSeparator();

    // Rows 8 and 9: border.
    mBorderCheckBox = new CheckBox(this);
    mBorderCheckBox->setToolTip(mTextMode ? tr("add border to text box") : tr("add border to image box"));
    mContainer->addWidget(tr("Border:"), mBorderCheckBox);
    mBorderWidthSpinBox = new DoubleSpinBox(this);
    const double maximumWidth = toDisplayUnit(mUnit, 10.0);
    mBorderWidthSpinBox->setDecimals(2);
    // The upper end is ten millimetres in the display unit. In a unit where that comes to less
    // than 0.5, the lower end drops to the same figure, so the minimum cannot exceed the maximum.
    mBorderWidthSpinBox->setRange(std::min(0.5, maximumWidth), maximumWidth);
    mBorderWidthSpinBox->setSingleStep(0.25);
    mBorderWidthSpinBox->setSuffix(displayUnitSuffix(mUnit));
    mBorderWidthSpinBox->setToolTip(tr("change border width"));
    mBorderColorPicker = new ColorPicker(this);
    mBorderColorPicker->setToolTip(tr("select border colour"));
    mBorderDetailsRow = new QWidget(mContainer);
    auto* borderLayout = mContainer->createInnerHorizontalContentLayout();
    mBorderDetailsRow->setLayout(borderLayout);
    borderLayout->setContentsMargins(kDetailsIndent, 0, 0, 0);
    borderLayout->addWidget(mContainer->createInnerVerticalWidget(tr("Borderwidth:"), mBorderWidthSpinBox));
    borderLayout->addWidget(mContainer->createInnerVerticalWidget(tr("Bordercolor:"), mBorderColorPicker));
    borderLayout->addStretch(1);
    // From here on the field holds the row returned by the container, and that is what the later
    // setVisible calls act on.
    mBorderDetailsRow = mContainer->addWidget(mBorderDetailsRow);
    mContainer->addSeparator();

    // Rows 11 to 13: round corners of image boxes.
    mRoundCornersCheckBox = new CheckBox(this);
    mRoundCornersCheckBox->setToolTip(tr("add round corners"));
    mRoundCornersRow = mContainer->addWidget(tr("Round Corners:"), mRoundCornersCheckBox);
    mRoundCornerSlider = createPercentSlider(10.0);
    mRoundCornerSliderRow = mContainer->addWidget(tr("Round corner"), mRoundCornerSlider);
    mRoundCornersSeparator = mContainer->addSeparator();

    // Rows 14 and 15: shadow.
    mShadowCheckBox = new CheckBox(this);
    mShadowCheckBox->setToolTip(mTextMode ? tr("add shadow to text") : tr("add shadow to image box"));
    mContainer->addWidget(tr("Shadow:"), mShadowCheckBox);
    mShadowOffsetXSpinBox = createShadowSpinBox(-5.0, 5.0, this);
    mShadowOffsetXSpinBox->setToolTip(mTextMode ? tr("offset shadow from text on x-axis")
                                                : tr("offset shadow from image box on x-axis"));
    mShadowOffsetYSpinBox = createShadowSpinBox(-5.0, 5.0, this);
    mShadowOffsetYSpinBox->setToolTip(mTextMode ? tr("offset shadow from text on y-axis")
                                                : tr("offset shadow from image box on y-axis"));
    mShadowBlurRadiusSpinBox = createShadowSpinBox(0.0, 20.0, this);
    mShadowBlurRadiusSpinBox->setToolTip(tr("change shadow width"));
    mShadowColorPicker = new ColorPicker(this);
    mShadowColorPicker->setToolTip(tr("select shadow colour"));
    mShadowOpacitySlider = createPercentSlider(100.0);
    mShadowOpacitySlider->setToolTip(tr("change shadow opacity"));
    auto* shadowDetails = new QWidget(mContainer);
    auto* shadowLayout = mContainer->createInnerVerticalContentLayout();
    shadowDetails->setLayout(shadowLayout);
    shadowLayout->setSpacing(10);
    auto* offsets = mContainer->createInnerHorizontalContentLayout();
    offsets->addWidget(mContainer->createInnerVerticalWidget(tr("ShadowXOffset:"), mShadowOffsetXSpinBox));
    offsets->addWidget(mContainer->createInnerVerticalWidget(tr("ShadowYOffset:"), mShadowOffsetYSpinBox));
    shadowLayout->addLayout(offsets);
    shadowLayout->addWidget(mContainer->createInnerVerticalWidget(tr("ShadowBlurRadius:"), mShadowBlurRadiusSpinBox));
    auto* colorHolder = new QWidget(shadowDetails);
    auto* colorLayout = mContainer->createInnerHorizontalContentLayout();
    colorHolder->setLayout(colorLayout);
    colorLayout->addWidget(mShadowColorPicker);
    colorLayout->addWidget(mShadowOpacitySlider, 1);
    shadowLayout->addWidget(mContainer->createInnerVerticalWidget(tr("ShadowColor:"), colorHolder));
    // Offsets, blur, colour and opacity share this one row, so a single setVisible call shows or
    // hides all the shadow details.
    mShadowDetailsRow = mContainer->addWidget(shadowDetails);

    // Row 16.
    mUseProjectDesignStyleButton = new FlatImageButton(tr("Use Project Design Style"), this);
    mUseProjectDesignStyleButton->setObjectName(QStringLiteral("UseProjectDesignStyleButton"));
    mContainer->addWidget(mUseProjectDesignStyleButton);

    // Row 17: only the theme-pack designers name the boxes.
    if (ApplicationDefault::isThemePackVersion()) {
        // Outside the theme pack version both label pointers stay null, so every use of them is
        // preceded by a test.
        mImageLabelEdit = new QLineEdit(this);
        mImageLabelRow = mContainer->addWidget(QStringLiteral("Image Label"), mImageLabelEdit);
        mImageLabelRow->setVisible(false);
    }

    // Matches the unticked check boxes. updatePenStyleCombo and updateHasShadowCheckBox show these
    // rows once a style calls for them.
    mBorderDetailsRow->setVisible(false);
    mShadowDetailsRow->setVisible(false);
    if (mTextMode) {
        // These rows make sense for image boxes alone. rowToMask keeps them hidden later on,
        // because mHasImageItems is always false in text mode.
        for (QWidget* row : {mShapeRow, static_cast<QWidget*>(mShapeSeparator), mStencilRow, mRoundCornersRow,
                             mRoundCornerSliderRow, static_cast<QWidget*>(mRoundCornersSeparator)})
            row->setVisible(false);
    }

    // Has to come after all controls are created, since findChildren sees just the widgets that
    // exist at this moment. The attribute turns off the macOS focus frame.
    const QList<QWidget*> children = findChildren<QWidget*>();
    for (QWidget* child : children)
        child->setAttribute(Qt::WA_MacShowFocusRect, false);
}

// Returns the parts without placing them. The parent owns the switch and the button, but the
// layout has no owner until the caller installs it on a widget, as buildControls does with
// setLayout. The click handler captures nothing and uses the button as its context, so it does not
// depend on an instance of this class.
DefaultItemStyleWidget::OptimizeImageInPdfToggle DefaultItemStyleWidget::createOptimizeImageInPdfToggle(QWidget* parent)
{
    OptimizeImageInPdfToggle parts;
    parts.toggle = new SwitchCheckBox(tr("Image Optimization"), parent);
    parts.toggle->setToolTip(tr("optimize image for pdf"));
    parts.infoButton = new SvgImageButton(parent);
    parts.infoButton->setObjectName(QStringLiteral("OptimizeImageInPdfButton"));
    parts.layout = new QHBoxLayout();
    parts.layout->setContentsMargins(0, 0, 0, 0);
    parts.layout->setSpacing(0);
    parts.layout->addWidget(parts.toggle);
    parts.layout->addWidget(parts.infoButton);
    parts.layout->addStretch(1);
    QObject::connect(parts.infoButton, &QAbstractButton::clicked, parts.infoButton,
                     [] { openOptimizeImageInformation(); });
    return parts;
}

void DefaultItemStyleWidget::openOptimizeImageInformation()
{
    if (!ExternalLinkLoader::isInitialized())
        return;
    // The address comes from the server: only a web page is opened, never a local file or program.
    const QUrl url = ExternalLinkLoader::instance()->localizedUrlForKey(QStringLiteral("image_optim_server"));
    const QString scheme = url.scheme().toLower();
    // The tests run from left to right, so openUrl is called just for an absolute http or https
    // address with a host. An address that fails a test is dropped silently; showUnopenedAddress
    // is reached when the address passed but the desktop could not open it.
    if (url.isValid() && !url.isRelative() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !QDesktopServices::openUrl(url))
        DocumentManager::showUnopenedAddress(url);
}

double DefaultItemStyleWidget::snapToQuarter(double value)
{
    // The small bias keeps decimal inputs such as 0.875 on the upward side of a tie.
    return std::floor(value / 0.25 + 0.5 + 1e-9) * 0.25;
}

// Leaves out styles that were destroyed since rowToMask ran, so callers get no null pointers but
// may get an empty list.
QList<DefaultItemStyle*> DefaultItemStyleWidget::editedStyles() const
{
    QList<DefaultItemStyle*> styles;
    for (const QPointer<DefaultItemStyle>& style : mStyles) {
        if (style)
            styles << style.data();
    }
    return styles;
}

// Connects each control to the handler that writes its value. The refreshes also trigger these
// signals when they set a control, and it is mUpdating that stops those from being written back.
void DefaultItemStyleWidget::setupConnections()
{
    connect(mShadowCheckBox, &QCheckBox::stateChanged, this, &DefaultItemStyleWidget::onHasShadowChanged);
    connect(mRoundCornersCheckBox, &QCheckBox::stateChanged, this, &DefaultItemStyleWidget::onHasRoundCornersChanged);
    connect(mBorderCheckBox, &QCheckBox::stateChanged, this, &DefaultItemStyleWidget::onPenstyleChanged);
    connect(mOptimize.toggle, &QCheckBox::stateChanged, this, &DefaultItemStyleWidget::onOptimizeImageInPdfChanged);
    connect(mShadowColorPicker, &ColorPicker::colorChanged, this, &DefaultItemStyleWidget::onShadowColorChanged);
    connect(mBorderColorPicker, &ColorPicker::colorChanged, this, &DefaultItemStyleWidget::onBorderColorChanged);
    connect(mFillColorPicker, &ColorPicker::colorChanged, this, &DefaultItemStyleWidget::onFillColorChanged);
    connect(mBorderWidthSpinBox, &QDoubleSpinBox::valueChanged, this, &DefaultItemStyleWidget::onBorderWidthChanged);
    connect(mShadowOffsetXSpinBox, &QDoubleSpinBox::valueChanged, this, &DefaultItemStyleWidget::onShadowOffsetXChanged);
    connect(mShadowOffsetYSpinBox, &QDoubleSpinBox::valueChanged, this, &DefaultItemStyleWidget::onShadowOffsetYChanged);
    connect(mShadowBlurRadiusSpinBox, &QDoubleSpinBox::valueChanged, this,
            &DefaultItemStyleWidget::onShadowBlurRadiusChanged);
    connect(mOpacitySlider, &SliderValueWidget::valueChanged, this, &DefaultItemStyleWidget::onAlphaChanged);
    connect(mBackgroundOpacitySlider, &SliderValueWidget::valueChanged, this,
            &DefaultItemStyleWidget::onBackgroundAlphaChanged);
    connect(mRoundCornerSlider, &SliderValueWidget::valueChanged, this,
            &DefaultItemStyleWidget::onRoundCornersValueChanged);
    connect(mShadowOpacitySlider, &SliderValueWidget::valueChanged, this, &DefaultItemStyleWidget::onShadowOpacityChanged);

    // A drag of these sliders is one undo step, recorded when the slider is released.
    auto liveChange = [this](SliderValueWidget* slider, const std::function<PropertyObserver*()>& target,
                             const QString& text) {
        // The lambdas keep their own copy of target, since the reference passed to liveChange is
        // gone by the time a slider moves. The observer is looked up when the drag starts and
        // again when it ends; with no style selected, nothing is opened or closed.
        connect(slider, &SliderValueWidget::valueChangedStarted, this, [target, text] {
            if (PropertyObserver* observer = target())
                observer->beginChanges(text);
        });
        connect(slider, &SliderValueWidget::valueChangedFinished, this, [target] {
            if (PropertyObserver* observer = target())
                observer->endChanges();
        });
    };
    // The changes are bracketed on the first edited style, although the slider's handler writes to
    // all of them.
    auto firstStyle = [this]() -> PropertyObserver* {
        const QList<DefaultItemStyle*> styles = editedStyles();
        return styles.isEmpty() ? nullptr : styles.first();
    };
    // Corner radii are written to the shape path, not to the style, so this drag is bracketed on
    // the first style's path. That path can be null, which the lambdas above test for.
    auto firstShapePath = [this]() -> PropertyObserver* {
        const QList<DefaultItemStyle*> styles = editedStyles();
        return styles.isEmpty() ? nullptr : styles.first()->shapePath();
    };
    liveChange(mOpacitySlider, firstStyle, styleText("Opacity changed"));
    liveChange(mBackgroundOpacitySlider, firstStyle, styleText("background Opacity changed"));
    liveChange(mRoundCornerSlider, firstShapePath, QStringLiteral("controlPoints"));

    connect(mShapePicker, &ComboGrid::idChanged, this, &DefaultItemStyleWidget::onShapePathChanged);
    connect(mStencilPicker, &ComboGrid::idChanged, this, &DefaultItemStyleWidget::onStencilChanged);
    if (mImageLabelEdit)
        connect(mImageLabelEdit, &QLineEdit::textChanged, this, &DefaultItemStyleWidget::onImageLabelChanged);
    connect(mUseProjectDesignStyleButton, &QAbstractButton::clicked, this,
            &DefaultItemStyleWidget::onUseProjectDesignStyleClicked);
    PropertyWidget::setupConnections();
}

// ---- common values

QVariant DefaultItemStyleWidget::commonValue(const char* property) const
{
    const QList<DefaultItemStyle*> styles = editedStyles();
    // An invalid QVariant stands both for no styles and for styles that differ, so callers cannot
    // tell the two apart and show the same neutral state. A single style always agrees with
    // itself: the loop below starts at index 1 and does not run.
    if (styles.isEmpty())
        return QVariant();
    const QVariant first = styles.first()->property(property);
    for (int i = 1; i < styles.size(); ++i) {
        if (styles.at(i)->property(property) != first)
            return QVariant();
    }
    return first;
}

// Reports disagreement through the flag, because an empty return value alone could also be an id
// that all styles share. With no styles the flag is true and the id is empty.
QString DefaultItemStyleWidget::commonShapeId(bool* common) const
{
    const QList<DefaultItemStyle*> styles = editedStyles();
    *common = true;
    if (styles.isEmpty())
        return QString();
    const QString first = styles.first()->shapeId();
    for (int i = 1; i < styles.size(); ++i) {
        if (styles.at(i)->shapeId() != first) {
            *common = false;
            return QString();
        }
    }
    return first;
}

// ---- refreshes

void DefaultItemStyleWidget::updateFillColorPicker()
{
    // This refresh and those that follow are called with mUpdating set. Setting a control emits
    // its change signal, and without the flag the handler would write the displayed value,
    // including a neutral placeholder such as transparent, into every edited style.
    const QVariant value = commonValue(PropertyKeys::fillColor);
    mFillColorPicker->setColor(value.isValid() ? value.value<QColor>() : QColor(Qt::transparent));
}

void DefaultItemStyleWidget::updateBorderColorPicker()
{
    const QVariant value = commonValue(PropertyKeys::borderColor);
    mBorderColorPicker->setColor(value.isValid() ? value.value<QColor>() : QColor(Qt::transparent));
}

// Converts the stored width to the display unit. For differing widths 0.0 is passed, which the
// spin box raises to its minimum, so the box then shows the smallest width and not zero.
void DefaultItemStyleWidget::updateBorderWidthSlider()
{
    const QVariant value = commonValue(PropertyKeys::borderWidth);
    mBorderWidthSpinBox->setValue(value.isValid() ? toDisplayUnit(mUnit, value.toDouble()) : 0.0);
}

// Differing opacities show as the slider's maximum, whereas updateShadowOpacitySlider falls back
// to 0.
void DefaultItemStyleWidget::updateAlphaSlider()
{
    const QVariant value = commonValue(PropertyKeys::opacity);
    mOpacitySlider->setValue(value.isValid() ? value.toDouble() * 100.0 : mOpacitySlider->maximum());
}

void DefaultItemStyleWidget::updateBackgroundAlphaSlider()
{
    const QVariant value = commonValue(PropertyKeys::backgroundOpacity);
    mBackgroundOpacitySlider->setValue(value.isValid() ? value.toDouble() * 100.0
                                                       : mBackgroundOpacitySlider->maximum());
}

// The box is ticked just when all styles have a solid line. Any other line type, or a mixture,
// shows as unticked and hides the width and colour row.
void DefaultItemStyleWidget::updatePenStyleCombo()
{
    const QVariant value = commonValue(PropertyKeys::borderLineType);
    mBorderCheckBox->setChecked(value.isValid() && value.toInt() == kSolidLine);
    mBorderDetailsRow->setVisible(mBorderCheckBox->isChecked());
    triggerAnimation();
}

void DefaultItemStyleWidget::updateShadowColorPicker()
{
    const QVariant value = commonValue(PropertyKeys::shadowColor);
    mShadowColorPicker->setColor(value.isValid() ? value.value<QColor>() : QColor(Qt::transparent));
}

void DefaultItemStyleWidget::updateShadowOpacitySlider()
{
    const QVariant value = commonValue(PropertyKeys::shadowOpacity);
    mShadowOpacitySlider->setValue(value.isValid() ? value.toDouble() * 100.0 : 0.0);
}

void DefaultItemStyleWidget::updateShadowOffsetXSpinBox()
{
    // Shadow lengths go to the spin box without conversion; differing values show as 0.
    const QVariant value = commonValue(PropertyKeys::shadowOffsetX);
    mShadowOffsetXSpinBox->setValue(value.isValid() ? value.toDouble() : 0.0);
}

void DefaultItemStyleWidget::updateShadowOffsetYSpinBox()
{
    const QVariant value = commonValue(PropertyKeys::shadowOffsetY);
    mShadowOffsetYSpinBox->setValue(value.isValid() ? value.toDouble() : 0.0);
}

void DefaultItemStyleWidget::updateShadowBlurRadiusSpinBox()
{
    const QVariant value = commonValue(PropertyKeys::shadowBlurRadius);
    mShadowBlurRadiusSpinBox->setValue(value.isValid() ? value.toDouble() : 0.0);
}

// Shows the common shadow state, then decides whether the box can be used at all. It starts by
// enabling the box, because an earlier call may have disabled it for another selection.
void DefaultItemStyleWidget::updateHasShadowCheckBox()
{
    mShadowCheckBox->setEnabled(true);
    mShadowCheckBox->setVisible(true);
    const QVariant value = commonValue(PropertyKeys::hasShadow);
    mShadowCheckBox->setChecked(value.isValid() && value.toBool());
    // A transparent box without a photo casts no shadow worth editing.
    const QList<DefaultItemStyle*> styles = editedStyles();
    const QVariant fill = commonValue(PropertyKeys::fillColor);
    // The comparison covers the whole colour, so a white fill with zero alpha does not count as
    // Qt::transparent, which is black with zero alpha. Differing fills give an invalid value and
    // leave the box enabled. Whether there is content is asked of the first style's item.
    if (!styles.isEmpty() && fill.isValid() && fill.value<QColor>() == QColor(Qt::transparent)) {
        Item* item = styles.first()->item();
        if (!item || !item->hasContent())
            mShadowCheckBox->setEnabled(false);
    }
    // A box can be ticked and disabled at once, for example when a style has a shadow but its box
    // is empty and transparent. The details stay hidden then.
    mShadowDetailsRow->setVisible(mShadowCheckBox->isChecked() && mShadowCheckBox->isEnabled());
    triggerAnimation();
}

// Ticked when all styles share the rounded shape id. It reads mHasImageItems to decide on the
// slider row, so rowToMask has to set that field before calling this.
void DefaultItemStyleWidget::updateHasRoundCornersCheckBox()
{
    mRoundCornersCheckBox->setEnabled(true);
    mRoundCornersCheckBox->setVisible(true);
    bool common = false;
    const QString id = commonShapeId(&common);
    mRoundCornersCheckBox->setChecked(common && id == kRoundedShapeId);
    updateroundCornerSlider();
    mRoundCornerSliderRow->setVisible(!mTextMode && mHasImageItems && mRoundCornersCheckBox->isChecked()
                                      && mRoundCornersCheckBox->isEnabled());
    triggerAnimation();
}

// Returns the radius that counts as 100 percent: half the shorter side, so 30 for an item of 80 by
// 60. It is 0 without an item or with an empty size, and callers must skip that case because they
// divide by it or scale with it.
double DefaultItemStyleWidget::cornerBase(const DefaultItemStyle* style)
{
    const Item* item = style ? style->item() : nullptr;
    if (!item)
        return 0.0;
    const QSizeF size = item->size();
    const double shorter = std::min(size.width(), size.height());
    return shorter > 0.0 ? shorter / 2.0 : 0.0;
}

// Shows the radius of the first rounded box that has a usable size and a shape path, and stops
// there. The x of control point 0 is the radius: on an item of 200 by 100 the base is 50, so an x
// of 5 shows as 10 percent. If no box qualifies, the slider keeps its last value.
void DefaultItemStyleWidget::updateroundCornerSlider()
{
    const QList<DefaultItemStyle*> styles = editedStyles();
    for (DefaultItemStyle* style : styles) {
        if (style->shapeId() != kRoundedShapeId || !style->item() || !style->shapePath())
            continue;
        const double r = cornerBase(style);
        if (r <= 0.0)
            continue;
        const QList<QPointF> points = style->shapePath()->absolutControlPoints();
        if (!points.isEmpty())
            mRoundCornerSlider->setValue(points.first().x() / r * 100.0);
        return;
    }
}

// Keeps an empty common id apart from a mixture: the shared id is shown as it is, and just the
// mixture gets the marker.
void DefaultItemStyleWidget::updateShapePathCombo()
{
    bool common = false;
    const QString id = commonShapeId(&common);
    mShapePicker->setId(common ? id : kMixedId);
}

void DefaultItemStyleWidget::updateStencilCombo()
{
    const QVariant value = commonValue(PropertyKeys::stencilId);
    mStencilPicker->setId(value.isValid() ? value.toString() : kMixedId);
}

// Reads the label of the first edited style's item. If that is not an image box, the edit keeps
// its previous text.
void DefaultItemStyleWidget::updateImagelabel()
{
    if (!mImageLabelEdit)
        return;
    const QList<DefaultItemStyle*> styles = editedStyles();
    if (ImageItem* image = styles.isEmpty() ? nullptr : imageItemOf(styles.first()))
        mImageLabelEdit->setText(image->imageLabel());
}

// Offers the switch when the project has server image enhancement enabled and at least one edited
// image box holds a picture. Empty boxes are ignored both for showing the switch and for its
// state.
void DefaultItemStyleWidget::updateOptimizeImageInPdfToggle()
{
    Project* project = drawingProjectWidget() ? drawingProjectWidget()->project() : nullptr;
    QList<ImageItem*> filled;
    if (project && project->isServerImageEnhancementEnabled()) {
        for (DefaultItemStyle* style : editedStyles()) {
            ImageItem* image = imageItemOf(style);
            if (image && image->hasContent())
                filled << image;
        }
    }
    const bool shown = !filled.isEmpty();
    mOptimize.toggle->setVisible(shown);
    mOptimize.infoButton->setVisible(shown);
    mOptimizeRow->setVisible(shown);
    // Ticked when every filled box has the option on; one box without it unticks the switch.
    // Testing shown first matters, because all_of returns true for an empty list.
    mOptimize.toggle->setChecked(shown && std::all_of(filled.cbegin(), filled.cend(), [](const ImageItem* image) {
                                     return image->optimizeImageInPdf();
                                 }));
}

// Rebuilds the list of edited styles from the selection and then refreshes every control from it.
// A call that arrives during a write or another refresh returns at once and leaves the old list in
// place.
void DefaultItemStyleWidget::rowToMask(const DrawingProjectWidgetInfo& info)
{
    if (mUpdating)
        return;
    QScopedValueRollback<bool> guard(mUpdating, true);

    mStyles.clear();
    const QList<ItemStyle*> styles = info.selection.itemStyles();
    for (ItemStyle* style : styles) {
        if (auto* boxStyle = qobject_cast<DefaultItemStyle*>(style))
            mStyles << boxStyle;
    }
    // While text is being edited, its box may be missing from the selection, so its style is added
    // here. The contains test keeps a style that is also selected from being listed, and written,
    // twice.
    if (info.editing.flags & EditingInfo::EditingText) {
        TextItemGraphics* graphics = info.editing.editTextItemGraphics();
        TextItem* text = graphics ? graphics->textItem() : nullptr;
        if (auto* boxStyle = text ? qobject_cast<DefaultItemStyle*>(text->itemStyle()) : nullptr) {
            if (!mStyles.contains(boxStyle))
                mStyles << boxStyle;
        }
    }

    setEnabled(true);
    // With nothing to edit, the panel is greyed out and the controls keep what they last showed.
    if (mStyles.isEmpty()) {
        setEnabled(false);
        return;
    }

    updateFillColorPicker();
    updateBorderColorPicker();
    updateBorderWidthSlider();
    updateAlphaSlider();
    updateBackgroundAlphaSlider();
    updatePenStyleCombo();
    updateShadowColorPicker();
    updateShadowOpacitySlider();
    updateShadowOffsetXSpinBox();
    updateShadowOffsetYSpinBox();
    updateShadowBlurRadiusSpinBox();
    updateHasShadowCheckBox();

    mHasImageItems = !mTextMode && (info.selection.flags & SelectionInfo::HasImageItems);
    // Shows or hides the image rows as a group. For image boxes, updateHasRoundCornersCheckBox
    // then hides the corner slider again if the corners are not rounded.
    for (QWidget* row : {mShapeRow, static_cast<QWidget*>(mShapeSeparator), mStencilRow, mRoundCornersRow,
                         mRoundCornerSliderRow, static_cast<QWidget*>(mRoundCornersSeparator)})
        row->setVisible(mHasImageItems);
    if (mImageLabelRow)
        mImageLabelRow->setVisible(false);

    if (mHasImageItems) {
        updateHasRoundCornersCheckBox();
        updateShapePathCombo();
        updateStencilCombo();
        // A label belongs to one image, so the row appears for a single selected item and just
        // where the theme pack version created it.
        if (mImageLabelRow && info.selection.selectedItems().size() == 1)
            mImageLabelRow->setVisible(true);
    }

    updateImagelabel();
    updateOptimizeImageInPdfToggle();
    triggerAnimation();
}

// ---- writes

void DefaultItemStyleWidget::beginMacro(const QString& text)
{
    // The macro is opened on the first edited style, and endMacro closes it the same way. Each
    // call therefore needs its matching endMacro while the list of styles is unchanged.
    const QList<DefaultItemStyle*> styles = editedStyles();
    if (!styles.isEmpty())
        styles.first()->beginMacro(text);
}

void DefaultItemStyleWidget::endMacro()
{
    const QList<DefaultItemStyle*> styles = editedStyles();
    if (!styles.isEmpty())
        styles.first()->endMacro();
}

// Common path for writing one control to all edited styles. A non-empty text wraps the writes in a
// macro; an empty one leaves the grouping to the caller or to the slider's live change. It does
// nothing during a refresh, which is why several handlers can call it without testing mUpdating
// themselves.
void DefaultItemStyleWidget::writeStyles(const QString& macroText, const std::function<void(DefaultItemStyle*)>& write)
{
    if (mUpdating)
        return;
    // Taken once, so that beginMacro and endMacro go to the same style.
    const QList<DefaultItemStyle*> styles = editedStyles();
    // Each write makes the model send a notification. With the flag set, onPropertyDidChange
    // ignores it and does not refresh the controls halfway through the loop.
    QScopedValueRollback<bool> guard(mUpdating, true);
    if (!macroText.isEmpty() && !styles.isEmpty())
        styles.first()->beginMacro(macroText);
    for (DefaultItemStyle* style : styles)
        write(style);
    if (!macroText.isEmpty() && !styles.isEmpty())
        styles.first()->endMacro();
}

void DefaultItemStyleWidget::onUseProjectDesignStyleClicked()
{
    Project* project = drawingProjectWidget() ? drawingProjectWidget()->project() : nullptr;
    ProjectDesignStyle* designStyle = project ? project->designStyle() : nullptr;
    const QList<DefaultItemStyle*> styles = editedStyles();
    if (!designStyle || styles.isEmpty())
        return;
    // mUpdating is deliberately not set here: the new values come from the design style and not
    // from a control, so the notifications have to pass through onPropertyDidChange for the panel
    // to show them.
    beginMacro(tr("Use Project Design Style"));
    for (DefaultItemStyle* style : styles) {
        if (Item* item = style->item())
            item->updateProjectDesignStyle(designStyle);
    }
    endMacro();
}

void DefaultItemStyleWidget::onFillColorChanged(QColor color)
{
    if (mUpdating)
        return;
    const bool themePack = ApplicationDefault::isThemePackVersion();
    writeStyles(styleText("fill color changed"), [&](DefaultItemStyle* style) {
        style->setFillColor(color);
        // In the theme pack version the chosen colour is also stored as the style's original
        // colour. The border and shadow colour handlers do the same.
        if (themePack)
            style->setOriginalFillColor(color);
    });
    // The guard inside writeStyles has ended by now, and the fill notifications were ignored while
    // it held. The shadow box is therefore refreshed by hand, under a new guard: giving an empty
    // transparent box a colour, for instance, makes its shadow editable.
    QScopedValueRollback<bool> guard(mUpdating, true);
    updateHasShadowCheckBox();
}

void DefaultItemStyleWidget::onBorderColorChanged(QColor color)
{
    const bool themePack = ApplicationDefault::isThemePackVersion();
    writeStyles(styleText("Border color changed"), [&](DefaultItemStyle* style) {
        style->setBorderColor_useOwn(color);
        if (themePack)
            style->setOriginalBorderColor(color);
    });
}

void DefaultItemStyleWidget::onPenstyleChanged()
{
    if (mUpdating)
        return;
    // The check box knows two states, so ticking it writes a solid line and clearing it writes no
    // line, whatever line type a style had before.
    const int lineType = mBorderCheckBox->isChecked() ? kSolidLine : kNoLine;
    writeStyles(styleText("Border line type changed"),
                [&](DefaultItemStyle* style) { style->setBorderLineType_useOwn(lineType); });
    // The notification that would normally update this row was ignored during the write, so it is
    // shown or hidden here.
    mBorderDetailsRow->setVisible(mBorderCheckBox->isChecked());
    triggerAnimation();
}

void DefaultItemStyleWidget::onAlphaChanged(double value)
{
    // One step per style, or one for the whole drag inside the slider's live change.
    writeStyles(QString(), [&](DefaultItemStyle* style) { style->setOpacity(value / 100.0); });
}

void DefaultItemStyleWidget::onBackgroundAlphaChanged(double value)
{
    // One step per style, or one for the whole drag inside the slider's live change.
    writeStyles(QString(), [&](DefaultItemStyle* style) { style->setBackgroundOpacity(value / 100.0); });
}

// Applies one percentage to every rounded box, each scaled to its own size. At 20 percent, an item
// of 200 by 100 has a base of 50 and gets a radius of 10, while one of 40 by 40 gets 4. Boxes with
// another shape, no size or no shape path are skipped. This is the reverse of
// updateroundCornerSlider.
void DefaultItemStyleWidget::onRoundCornersValueChanged(double value)
{
    if (mUpdating)
        return;
    QScopedValueRollback<bool> guard(mUpdating, true);
    for (DefaultItemStyle* style : editedStyles()) {
        const double r = cornerBase(style);
        if (style->shapeId() != kRoundedShapeId || r <= 0.0 || !style->shapePath())
            continue;
        style->shapePath()->updateControlPoint(0, QPointF(r * value / 100.0, 0.0));
    }
}

// Snaps the entry to a quarter of the display unit, shows the snapped figure and writes it in
// millimetres. A typed 1.1 becomes 1.0 both in the box and in the styles.
void DefaultItemStyleWidget::onBorderWidthChanged(double value)
{
    if (mUpdating)
        return;
    // Must be set before the setValue below, which emits valueChanged again and would otherwise
    // re-enter this method.
    QScopedValueRollback<bool> guard(mUpdating, true);
    // Snapping can land outside the range when a limit is not a multiple of 0.25, hence the clamp.
    const double width = std::clamp(snapToQuarter(value), mBorderWidthSpinBox->minimum(), mBorderWidthSpinBox->maximum());
    mBorderWidthSpinBox->setValue(width);
    // Reads the value back from the spin box, so the styles get exactly the figure on display
    // after its rounding to two decimals.
    const double millimetres = fromDisplayUnit(mUnit, mBorderWidthSpinBox->value());
    beginMacro(styleText("Border width changed"));
    for (DefaultItemStyle* style : editedStyles())
        style->setBorderWidth_useOwn(millimetres);
    endMacro();
}

void DefaultItemStyleWidget::onShapePathChanged()
{
    if (mUpdating)
        return;
    const QString id = mShapePicker->id();
    // The marker means that the boxes have different shapes. Writing it would replace all their
    // shapes with an id that names none.
    if (id == kMixedId)
        return;
    writeStyles(tr("shapePath changed"), [&](DefaultItemStyle* style) { style->setShapeId(id); });
    triggerAnimation();
}

void DefaultItemStyleWidget::onStencilChanged()
{
    if (mUpdating)
        return;
    const QString id = mStencilPicker->id();
    if (id == kMixedId)
        return;
    writeStyles(styleText("Stencil changed"), [&](DefaultItemStyle* style) { style->setStencilId(id); });
    triggerAnimation();
}

void DefaultItemStyleWidget::onImageLabelChanged(QString text)
{
    if (mUpdating)
        return;
    QScopedValueRollback<bool> guard(mUpdating, true);
    const QList<DefaultItemStyle*> styles = editedStyles();
    // Writes to the first edited style's item alone, matching updateImagelabel, which reads from
    // the same one.
    if (ImageItem* image = styles.isEmpty() ? nullptr : imageItemOf(styles.first()))
        image->setImageLabel(text);
}

void DefaultItemStyleWidget::onHasShadowChanged()
{
    if (mUpdating)
        return;
    QScopedValueRollback<bool> guard(mUpdating, true);
    const bool checked = mShadowCheckBox->isChecked();
    for (DefaultItemStyle* style : editedStyles())
        style->setHasShadow_useOwn(checked);
    // A disabled check box keeps the details closed even when ticked, the same rule as in
    // updateHasShadowCheckBox.
    mShadowDetailsRow->setVisible(checked && mShadowCheckBox->isEnabled());
    triggerAnimation();
}

// Switches all edited boxes between the rounded shape and the plain rectangle as one macro.
// Clearing the box does not bring back an earlier shape: the rectangle id is written in any case.
void DefaultItemStyleWidget::onHasRoundCornersChanged()
{
    if (mUpdating)
        return;
    QScopedValueRollback<bool> guard(mUpdating, true);
    const bool checked = mRoundCornersCheckBox->isChecked();
    beginMacro(tr("shapePath changed"));
    for (DefaultItemStyle* style : editedStyles())
        style->setShapeId(checked ? kRoundedShapeId : kRectShapeId);
    endMacro();
    mRoundCornerSliderRow->setVisible(checked && mRoundCornersCheckBox->isEnabled());
    triggerAnimation();
    // The shape notifications were ignored during the loop, so the picker and the slider are
    // refreshed here. The guard is still set, which keeps these refreshes from writing to the
    // styles.
    updateShapePathCombo();
    updateroundCornerSlider();
}

void DefaultItemStyleWidget::onShadowOffsetXChanged(double value)
{
    writeStyles(itemStyleText("shadowXOffset changed"), [&](DefaultItemStyle* style) { style->setShadowOffsetX_useOwn(value); });
}

void DefaultItemStyleWidget::onShadowOffsetYChanged(double value)
{
    writeStyles(itemStyleText("shadowYOffset changed"), [&](DefaultItemStyle* style) { style->setShadowOffsetY_useOwn(value); });
}

void DefaultItemStyleWidget::onShadowBlurRadiusChanged(double value)
{
    writeStyles(itemStyleText("shadowBlurRadius changed"), [&](DefaultItemStyle* style) { style->setShadowBlurRadius_useOwn(value); });
}

void DefaultItemStyleWidget::onShadowColorChanged(QColor color)
{
    const bool themePack = ApplicationDefault::isThemePackVersion();
    writeStyles(itemStyleText("Shadow color changed"), [&](DefaultItemStyle* style) {
        style->setShadowColor_useOwn(color);
        if (themePack)
            style->setOriginalShadowColor(color);
    });
}

void DefaultItemStyleWidget::onShadowOpacityChanged(double value)
{
    // The percentage becomes a fraction, so 40 on the slider is stored as 0.4.
    writeStyles(itemStyleText("Shadow opacity changed"), [&](DefaultItemStyle* style) { style->setShadowOpacity_useOwn(value / 100.0); });
}

void DefaultItemStyleWidget::onOptimizeImageInPdfChanged()
{
    if (mUpdating)
        return;
    const QList<DefaultItemStyle*> styles = editedStyles();
    if (styles.isEmpty())
        return;
    QScopedValueRollback<bool> guard(mUpdating, true);
    const bool checked = mOptimize.toggle->isChecked();
    beginMacro(QCoreApplication::translate("ImageItem", "Optimize image in PDF changed"));
    for (DefaultItemStyle* style : styles) {
        // The option belongs to the image item and not to its style, so styles of other items are
        // passed over.
        if (ImageItem* image = imageItemOf(style))
            image->setOptimizeImageInPdf(checked);
    }
    endMacro();
}

// ---- model notifications

bool DefaultItemStyleWidget::isEditedStyle(const QObject* object) const
{
    // Needed because a destroyed style leaves a null entry in mStyles: without this test, a null
    // observer would match such an entry and count as an edited style.
    if (!object)
        return false;
    for (const QPointer<DefaultItemStyle>& style : mStyles) {
        if (style.data() == object)
            return true;
    }
    return false;
}

// Brings model changes made outside this panel, such as an undo, into the controls. Changes caused
// by the panel's own guarded writes are dropped at the top. The blocks below are independent tests
// on the sender and the key, because styles, image items, shape paths and the project all report
// through this one method.
void DefaultItemStyleWidget::onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key,
                                                 const QVariant& oldValue, const QVariant& newValue)
{
    Q_UNUSED(oldValue)
    if (mUpdating)
        return;
    QScopedValueRollback<bool> guard(mUpdating, true);

    if (isEditedStyle(observer)) {
        bool known = true;
        if (key == PropertyKeys::hasShadow) {
            updateHasShadowCheckBox();
        } else if (key == PropertyKeys::shadowColor) {
            updateShadowColorPicker();
        } else if (key == PropertyKeys::shadowOpacity) {
            updateShadowOpacitySlider();
        } else if (key == PropertyKeys::shadowOffsetX) {
            updateShadowOffsetXSpinBox();
        } else if (key == PropertyKeys::shadowOffsetY) {
            updateShadowOffsetYSpinBox();
        } else if (key == PropertyKeys::shadowBlurRadius) {
            updateShadowBlurRadiusSpinBox();
        } else if (key == PropertyKeys::backgroundOpacity) {
            updateBackgroundAlphaSlider();
        } else if (key == PropertyKeys::borderColor) {
            updateBorderColorPicker();
        } else if (key == PropertyKeys::borderWidth) {
            updateBorderWidthSlider();
        } else if (key == PropertyKeys::opacity) {
            updateAlphaSlider();
        } else if (key == PropertyKeys::borderLineType) {
            updatePenStyleCombo();
        } else if (key == PropertyKeys::fillColor) {
            // The fill colour also decides whether the shadow box can be used, so both are
            // refreshed.
            updateFillColorPicker();
            updateHasShadowCheckBox();
        } else if (key == PropertyKeys::shapePath) {
            // The shape id feeds both the picker and the round corners check box, and the latter
            // refreshes the slider as well.
            updateShapePathCombo();
            updateHasRoundCornersCheckBox();
        } else if (key == PropertyKeys::stencilId) {
            updateStencilCombo();
        } else if (key == PropertyKeys::useOwnProperty) {
            // Rereads the nine border and shadow values, the same ones that the handlers write
            // through the _useOwn setters. Fill, opacity and background opacity have no such
            // setter and are left alone.
            updateBorderColorPicker();
            updateBorderWidthSlider();
            updatePenStyleCombo();
            updateShadowColorPicker();
            updateShadowOpacitySlider();
            updateShadowOffsetXSpinBox();
            updateShadowOffsetYSpinBox();
            updateShadowBlurRadiusSpinBox();
            updateHasShadowCheckBox();
        } else {
            known = false;
        }
        if (known)
            triggerAnimation();
    }

    // The sender is not compared with the edited items. That is harmless to the display, since
    // both refreshes read from mStyles again and not from the sender.
    if (qobject_cast<ImageItem*>(observer)) {
        if (key == PropertyKeys::imageLabel)
            updateImagelabel();
        else if (key == PropertyKeys::optimizeImageInPdf)
            updateOptimizeImageInPdfToggle();
    }

    // Control points are reported by a shape path, which isEditedStyle does not recognise, so the
    // key alone is tested. A change on an unrelated path just makes the slider reread the edited
    // boxes.
    if (key == PropertyKeys::controlPoints)
        updateroundCornerSlider();

    // Turning server image enhancement on or off for the project decides whether the optimisation
    // row is shown, so the row follows at once without a new selection.
    Project* project = drawingProjectWidget() ? drawingProjectWidget()->project() : nullptr;
    if (project && observer == project && key == PropertyKeys::attribute
        && newValue.value<AttributeValue>().kind() == AttributeName::ServerImageEnhancement)
        updateOptimizeImageInPdfToggle();
}
