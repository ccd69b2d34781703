#include "widgets/workspace/ToolBarButton.h"

#include "app/Utilities.h"
#include "images/ImageHelper.h"
#include "widgets/toolkit/GuiBase.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLayoutItem>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

struct CaptionHintsTag;
struct CaptionHeightTag;
struct CaptionFitTag;

struct CaptionHints {
    QSize hint;
    QSize minimum;
};

// The caption under a button. Every tool bar and side bar shows the same few captions, and a
// wrapped caption is laid out several times over to find its sizes: they are measured once per
// text, font and label settings, and kept until the fonts on offer change.
class CaptionLabel : public QLabel
{
public:
    explicit CaptionLabel(QWidget* parent)
        : QLabel(parent)
    {
    }

    QSize sizeHint() const override
    {
        const QString key = measureKey();
        if (key.isEmpty())
            return QLabel::sizeHint();
        return hints(key).hint;
    }

    QSize minimumSizeHint() const override
    {
        const QString key = measureKey();
        if (key.isEmpty())
            return QLabel::minimumSizeHint();
        return hints(key).minimum;
    }

    int heightForWidth(int width) const override
    {
        const QString key = measureKey();
        if (key.isEmpty())
            return QLabel::heightForWidth(width);
        const qint32 wide = width;
        return cachedForFonts<CaptionHeightTag, int>(key + QString(reinterpret_cast<const QChar*>(&wide), 2),
                                                     [this, width] { return QLabel::heightForWidth(width); });
    }

protected:
    // Every tool bar shows the same captions, and a wrapped caption is laid out anew on each
    // paint: the text is drawn once per caption, size, colour and device, then laid down as
    // pixels, as the label would draw it.
    void paintEvent(QPaintEvent* event) override
    {
        const QString measured = measureKey();
        if (measured.isEmpty() || !paintsPlainCaption()) {
            QLabel::paintEvent(event);
            return;
        }
        QPainter painter(this);
        drawFrame(&painter);
        QStyleOption option;
        option.initFrom(this);
        const QPalette::ColorRole role = foregroundRole();
        const QBrush brush = option.palette.brush(role);
        if (brush.style() != Qt::SolidPattern) {
            painter.end();
            QLabel::paintEvent(event);
            return;
        }
        const QString caption = text();
        const Qt::LayoutDirection direction = caption.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
        // The label keeps tabs expanded and the wrapping among its alignment bits.
        const int bits = int(alignment()) | Qt::TextExpandTabs | (wordWrap() ? int(Qt::TextWordWrap) : 0);
        const int flags = int(QStyle::visualAlignment(direction, Qt::Alignment(QFlag(bits))))
                          | (direction == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft);
        const QRect area = textArea(flags);
        const bool enabled = isEnabled();
        const QRgba64 colour = brush.color().rgba64();
        const QRgba64 light = option.palette.color(QPalette::Light).rgba64();
        const qint32 numbers[] = {flags,
                                  area.x(),
                                  area.y(),
                                  area.width(),
                                  area.height(),
                                  enabled ? 1 : 0,
                                  int(role),
                                  int(option.palette.currentColorGroup()),
                                  int(colour >> 32),
                                  int(colour & 0xffffffffu),
                                  int(light >> 32),
                                  int(light & 0xffffffffu)};
        QString key = QLatin1String(style()->metaObject()->className());
        key += QLatin1Char('/');
        key += QApplication::style()->name();
        constexpr int kNumberChars = int(sizeof(numbers)) / int(sizeof(QChar));
        key.append(reinterpret_cast<const QChar*>(numbers), kNumberChars);
        key += measured;
        const QFont shown = font();
        const QPalette palette = option.palette;
        QStyle* drawing = style();
        ImageHelper::drawCachedRendering(&painter, key, QPointF(), QRectF(rect()),
                                         [&](QPainter* target) {
                                             target->setFont(shown);
                                             drawing->drawItemText(target, area, flags, palette, enabled, caption,
                                                                   role);
                                         });
    }

private:
    // Whether the label paints nothing but its text with the style: no frame, no rich text, no
    // selection, no palette taken from style sheets while painting, and fonts measured as on a
    // picture of the screen.
    bool paintsPlainCaption() const
    {
        if (frameShape() != QFrame::NoFrame || frameWidth() != 0)
            return false;
        if (textFormat() != Qt::PlainText && (textFormat() != Qt::AutoText || Qt::mightBeRichText(text())))
            return false;
        if (textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard))
            return false;
        if (QCoreApplication::testAttribute(Qt::AA_UseStyleSheetPropagationInWidgetStyles))
            return false;
        static const QImage picture(1, 1, QImage::Format_ARGB32_Premultiplied);
        // Fonts take their size from the vertical resolution alone.
        return logicalDpiY() == picture.logicalDpiY();
    }

    // Where the label puts its text: inside its margin and, when it has one, its indent.
    QRect textArea(int flags) const
    {
        QRect area = contentsRect();
        area.adjust(margin(), margin(), -margin(), -margin());
        const int shift = indent();
        if (shift > 0) {
            if (flags & Qt::AlignLeft)
                area.setLeft(area.left() + shift);
            if (flags & Qt::AlignRight)
                area.setRight(area.right() - shift);
            if (flags & Qt::AlignTop)
                area.setTop(area.top() + shift);
            if (flags & Qt::AlignBottom)
                area.setBottom(area.bottom() - shift);
        }
        return area;
    }

    CaptionHints hints(const QString& key) const
    {
        return cachedForFonts<CaptionHintsTag, CaptionHints>(
            key, [this] { return CaptionHints{QLabel::sizeHint(), QLabel::minimumSizeHint()}; });
    }

    // Everything the label's own measuring reads; empty where it is no plain caption (a picture,
    // or a mnemonic that depends on the style).
    QString measureKey() const
    {
        // Measured as the label does it: after the style has set its font.
        ensurePolished();
        const QString caption = text();
        if (caption.isEmpty() || buddy())
            return QString();
        const QFont shown = font();
        if (mFontKey.isEmpty() || shown != mKeyFont) {
            mKeyFont = shown;
            mFontKey = shown.key();
        }
        const QMargins margins = contentsMargins();
        const QSize least = minimumSize();
        const qint32 numbers[] = {int(shown.kerning()),
                                  int(shown.hintingPreference()),
                                  int(alignment()),
                                  wordWrap() ? 1 : 0,
                                  indent(),
                                  margin(),
                                  margins.left(),
                                  margins.top(),
                                  margins.right(),
                                  margins.bottom(),
                                  least.width(),
                                  least.height(),
                                  maximumWidth(),
                                  frameWidth(),
                                  int(textFormat()),
                                  int(textInteractionFlags()),
                                  int(layoutDirection()),
                                  // The font's size in pixels follows the vertical resolution alone.
                                  logicalDpiY()};
        constexpr int kNumberChars = int(sizeof(numbers)) / int(sizeof(QChar));
        QString key;
        key.reserve(mFontKey.size() + kNumberChars + caption.size());
        key += mFontKey;
        key.append(reinterpret_cast<const QChar*>(numbers), kNumberChars);
        key += caption;
        return key;
    }

    // The font's key is long to make: kept while the font stays.
    mutable QFont mKeyFont;
    mutable QString mFontKey;
};

// The band above the caption with the image at its foot and the indicator at its top. It is
// always kHeight tall from where the button's column puts it, as a widget of fixed height
// would be, without being a widget of its own.
class ImageBandItem : public QLayoutItem
{
public:
    static constexpr int kHeight = 34;

    explicit ImageBandItem(QWidget* image)
        : mImage(image)
    {
        mImage.setAlignment(Qt::AlignBottom | Qt::AlignHCenter);
    }

    void setIndicator(QWidget* indicator)
    {
        mIndicator = std::make_unique<QWidgetItem>(indicator);
        mIndicator->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
        if (mPlaced)
            setGeometry(mRect);
    }

    QSize sizeHint() const override { return QSize(partsHint().width(), kHeight); }
    QSize minimumSize() const override { return QSize(partsMinimum().width(), kHeight); }
    QSize maximumSize() const override { return QSize(QLAYOUTSIZE_MAX, kHeight); }
    Qt::Orientations expandingDirections() const override { return {}; }
    bool isEmpty() const override { return false; }
    QRect geometry() const override { return mRect; }

    void setGeometry(const QRect& rect) override
    {
        // A widget of fixed height keeps it, also where the column has less room.
        const QRect band(rect.x(), rect.y(), std::max(rect.width(), minimumSize().width()), kHeight);
        mRect = rect;
        mPlaced = true;
        mImage.setGeometry(band);
        if (mIndicator)
            mIndicator->setGeometry(band);
    }

private:
    QSize partsHint() const
    {
        QSize hint = mImage.isEmpty() ? QSize(0, 0) : mImage.sizeHint();
        if (mIndicator && !mIndicator->isEmpty())
            hint = hint.expandedTo(mIndicator->sizeHint());
        return hint;
    }

    QSize partsMinimum() const
    {
        QSize least = mImage.isEmpty() ? QSize(0, 0) : mImage.minimumSize();
        if (mIndicator && !mIndicator->isEmpty())
            least = least.expandedTo(mIndicator->minimumSize());
        return least;
    }

    QWidgetItem mImage;
    std::unique_ptr<QWidgetItem> mIndicator;
    QRect mRect;
    bool mPlaced = false;
};

} // namespace

ToolBarButton::ToolBarButton(QWidget* parent)
    : SvgImageButton(parent)
{
    setFixedHeight(62);

    // Each part is made in the widget it ends in: handing a styled widget to another parent
    // polishes it again, and every tool bar and side bar builds a dozen of these buttons. The
    // image and the indicator lie in a band of the button's own column, not in a widget.
    mImage = new SvgImageButton(this);
    mLabel = new CaptionLabel(this);

    mLabel->setObjectName(QStringLiteral("ToolBarButtonLabel"));
    mLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    mLabel->setWordWrap(true);
    mLabel->setAlignment(Qt::AlignCenter);

    mImage->setObjectName(QStringLiteral("ToolBarButtonImageButton"));
    mImage->setCheckable(true);
    mImage->setAttribute(Qt::WA_TransparentForMouseEvents);
    mImage->setFocusPolicy(Qt::NoFocus);
    mImage->setFixedSize(24, 24);

    auto* band = new ImageBandItem(mImage);
    mImageBand = band;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 5);
    column->setSpacing(0);
    column->addItem(band);
    column->addSpacing(1);
    column->addWidget(mLabel, 1, Qt::AlignTop | Qt::AlignHCenter);

    connect(this, &QAbstractButton::toggled, this, &ToolBarButton::onParentToggeled);
}

ToolBarButton::~ToolBarButton() = default;

SvgImageButton* ToolBarButton::indicator() const
{
    // Most buttons never show their arrow: it is made when first asked for.
    if (!mIndicator)
        const_cast<ToolBarButton*>(this)->makeIndicator();
    return mIndicator;
}

void ToolBarButton::makeIndicator()
{
    mIndicator = new SvgImageButton(this);
    mIndicator->setObjectName(QStringLiteral("ToolBarMenuButtonIndicator"));
    mIndicator->setCheckable(true);
    mIndicator->setChecked(isChecked());
    mIndicator->setAttribute(Qt::WA_TransparentForMouseEvents);
    mIndicator->setFocusPolicy(Qt::NoFocus);
    // The style sheets may replace the arrow; without them it still shows.
    mIndicator->AbstractSvgContentWidget::setFilePath(QStringLiteral(":/images/toolbar_indicator_up.svg"));
    mIndicator->setFixedSize(12, 8);
    // Its style sheet is set when it is first shown.
    mIndicator->installEventFilter(this);
    mIndicator->hide();
    // The indicator shares the image's cell and stays in front of it.
    static_cast<ImageBandItem*>(mImageBand)->setIndicator(mIndicator);
    mIndicator->raise();
}

void ToolBarButton::setToolBarButtonText(const QString& text)
{
    setText(QString());
    mLabel->setText(text);
    fitCaption();
}

void ToolBarButton::setCaptionFitsItsLines(bool on)
{
    mCaptionFitsItsLines = on;
    if (on) {
        fitCaption();
        return;
    }
    mLabel->setMinimumWidth(0);
    mCaptionWidth = 0;
    updateGeometry();
}

void ToolBarButton::fitCaption()
{
    if (!mCaptionFitsItsLines)
        return;
    const QString caption = mLabel->text();
    if (caption.isEmpty()) {
        mLabel->setMinimumWidth(0);
        mCaptionWidth = 0;
        return;
    }
    mLabel->ensurePolished();
    const QMargins margins = layout() ? layout()->contentsMargins() : QMargins();
    const int room = height() - mImage->height() - 1 - margins.top() - margins.bottom();
    const QFont shown = mLabel->font();
    const QFontMetrics metrics(shown);
    const int lines = std::max(1, room / std::max(1, metrics.lineSpacing()));
    // Every tool bar of every opened project fits the same captions in the same font: each is
    // fitted once per font, number of lines and resolution.
    const qint32 numbers[] = {lines, int(std::lround(metrics.fontDpi() * 100.0)), int(shown.kerning()),
                              int(shown.hintingPreference())};
    QString key = shown.key();
    key.append(reinterpret_cast<const QChar*>(numbers), int(sizeof(numbers) / sizeof(QChar)));
    key += caption;
    const int labelWidth = cachedForFonts<CaptionFitTag, int>(key, [&] {
        // The narrowest even width at which the wrapped caption takes no more lines than fit. A
        // wider box never needs more lines, so the widths are halved rather than tried one by one.
        const int whole = metrics.horizontalAdvance(caption) + 2;
        const auto fits = [&](int tried) {
            const QRect needed =
                metrics.boundingRect(QRect(0, 0, tried, 10000), Qt::AlignCenter | Qt::TextWordWrap, caption);
            return needed.width() <= tried && needed.height() <= lines * metrics.lineSpacing();
        };
        int low = 0;
        int high = whole / 2;
        if (!fits(high * 2))
            return whole;
        while (low < high) {
            const int middle = low + (high - low) / 2;
            if (fits(middle * 2))
                high = middle;
            else
                low = middle + 1;
        }
        return low > 0 ? low * 2 : whole;
    });
    mLabel->setMinimumWidth(labelWidth);
    // The button's own size hint knows nothing of its column: it is widened with the caption.
    const QMargins own = contentsMargins();
    mCaptionWidth = labelWidth + own.left() + own.right() + margins.left() + margins.right() + 2;
    updateGeometry();
}

QSize ToolBarButton::sizeHint() const
{
    QSize hint = SvgImageButton::sizeHint();
    if (mCaptionFitsItsLines)
        hint.setWidth(std::max(hint.width(), mCaptionWidth));
    return hint;
}

QString ToolBarButton::toolBarButtonText() const
{
    return mLabel->text();
}

QString ToolBarButton::filePath() const
{
    return mImage ? mImage->filePath() : QString();
}

void ToolBarButton::setFilePath(const QString& path)
{
    if (mImage)
        mImage->setFilePath(path);
}

void ToolBarButton::onParentToggeled(bool checked)
{
    setLabelHovered(checked);
    mImage->setChecked(checked);
    if (mIndicator)
        mIndicator->setChecked(checked);
}

bool ToolBarButton::event(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange && mLabel) {
        setLabelHovered(false);
        mImage->update();
    }
    const bool result = SvgImageButton::event(event);
    // The style sheet may bring the caption's font only when the button is polished.
    if (mLabel && (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange))
        fitCaption();
    return result;
}

bool ToolBarButton::hasHeightForWidth() const
{
    // The wrapped caption gives the button's layout a height for width, which every layout above
    // the button would then ask for; a button of fixed height has the same height at any width.
    return minimumHeight() != maximumHeight() && SvgImageButton::hasHeightForWidth();
}

bool ToolBarButton::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mIndicator && event->type() == QEvent::Show) {
        mIndicator->removeEventFilter(this);
        // A bare arrow: no frame or margins around an image this small.
        mIndicator->setStyleSheet(QStringLiteral("border: none; padding: 0px; margin: 0px; background: transparent;"));
    }
    return SvgImageButton::eventFilter(watched, event);
}

void ToolBarButton::enterEvent(QEnterEvent* event)
{
    for (QWidget* part : {static_cast<QWidget*>(mImage), static_cast<QWidget*>(mLabel),
                          static_cast<QWidget*>(mIndicator)})
        if (part)
            QCoreApplication::sendEvent(part, event);
    if (isEnabled())
        setLabelHovered(true);
    SvgImageButton::enterEvent(event);
}

void ToolBarButton::leaveEvent(QEvent* event)
{
    for (QWidget* part : {static_cast<QWidget*>(mImage), static_cast<QWidget*>(mLabel),
                          static_cast<QWidget*>(mIndicator)})
        if (part)
            QCoreApplication::sendEvent(part, event);
    if (!isChecked())
        setLabelHovered(false);
    SvgImageButton::leaveEvent(event);
}

void ToolBarButton::setLabelHovered(bool hovered)
{
    // Called at every enabled change and toggle: an unchanged look is not styled again.
    if (mLabel->property("hovered") == QVariant(hovered))
        return;
    mLabel->setProperty("hovered", hovered);
    GuiBase::repolish(mLabel);
}
