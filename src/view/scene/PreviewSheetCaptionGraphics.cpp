#include "view/scene/PreviewSheetCaptionGraphics.h"

#include "app/ApplicationDefault.h"
#include "app/UserDefault.h"
#include "app/Utilities.h"
#include "model/page/Sheet.h"
#include "model/project/Project.h"
#include "view/scene/OverviewDisplayGraphics.h"
#include "view/scene/PreviewSheetGraphics.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QPen>
#include <QPainter>
#include <QStaticText>
#include <QThread>

namespace {

struct CaptionMeasure {
    QFont font;
    QSizeF size;
};

} // namespace

PreviewSheetCaptionGraphics::PreviewSheetCaptionGraphics(PreviewSheetGraphics* preview)
    : QGraphicsPathItem(preview)
{
    setFlag(QGraphicsItem::ItemIgnoresTransformations, true);
    setPen(QPen(Qt::NoPen));
}

PreviewSheetCaptionGraphics::~PreviewSheetCaptionGraphics() = default;

PreviewSheetGraphics* PreviewSheetCaptionGraphics::previewSheet() const
{
    return dynamic_cast<PreviewSheetGraphics*>(parentItem());
}

QFont PreviewSheetCaptionGraphics::textFont() const
{
    // Asked at every placing and paint of every preview; a font resolves its glyphs anew
    // when the fonts change, so one description serves.
    thread_local const QFont font = [] {
        QFont made(QStringLiteral("Verdana"));
        made.setPixelSize(12);
        made.setWeight(QFont::Bold);
        return made;
    }();
    return font;
}

QSizeF PreviewSheetCaptionGraphics::textSize(const QString& text, const QFont& font) const
{
    const auto measure = [&text, &font] {
        const QFontMetrics metrics(font);
        const QRect bounds = metrics.boundingRect(text);
        // An empty text measures nothing, so its pill is only the padding.
        const int width = text.isEmpty() ? 0 : bounds.right() - bounds.left() + 1;
        return QSizeF(width, metrics.ascent());
    };
    // Asked at every placing and paint of every preview: each text is measured once, kept with
    // the font it was measured in.
    const CaptionMeasure known = cachedForFonts<CaptionMeasure, CaptionMeasure>(text, [&font, &measure] {
        return CaptionMeasure{font, measure()};
    });
    return known.font == font ? known.size : measure();
}

QString PreviewSheetCaptionGraphics::captionText() const
{
    const PreviewSheetGraphics* preview = previewSheet();
    const Sheet* sheet = preview ? preview->sheet() : nullptr;
    if (!sheet)
        return QString();
    if (ApplicationDefault::isThemePackVersion())
        return sheet->sheetId() + QStringLiteral(" / ") + sheet->sheetTypeDescription();
    return sheet->pageNumberString();
}

void PreviewSheetCaptionGraphics::adjustPosition(const QPointF& pos)
{
    setPos(pos);
    updateCaption();
}

namespace {

// The rounded background for a text of that width. Most page numbers share a width, and every
// new overview makes a pill for each of its previews: each width's path is made once.
QPainterPath pillForTextWidth(double textWidth)
{
    thread_local QHash<double, QPainterPath> known;
    auto found = known.constFind(textWidth);
    if (found == known.cend()) {
        const double width = textWidth + 20.0;
        const double height = OverviewDisplayGraphics::kPreviewSheetCaptionHeight - 10.0;
        QPainterPath pill;
        pill.addRoundedRect(QRectF(-width / 2.0, 5.0, width, height), 4.0, 4.0, Qt::AbsoluteSize);
        found = known.insert(textWidth, pill);
    }
    return *found;
}

} // namespace

QPainterPath PreviewSheetCaptionGraphics::pillForText(const QString& text) const
{
    return pillForTextWidth(textSize(text, textFont()).width());
}

void PreviewSheetCaptionGraphics::updateCaption()
{
    // Every placing of the overview asks again, mostly for the same text.
    const double width = textSize(captionText(), textFont()).width();
    if (width != mPillTextWidth) {
        mPillTextWidth = width;
        setPath(pillForTextWidth(width));
    }
    update();
}

void PreviewSheetCaptionGraphics::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const PreviewSheetGraphics* preview = previewSheet();
    QColor fill = Qt::transparent;
    QColor text(QStringLiteral("#b2b2b2"));
    if (preview && preview->isSelected()) {
        fill = UserDefault::selectionColor();
        text = Qt::white;
    } else if (preview && preview->isHovering()) {
        fill = QColor(0x80, 0x80, 0x80);
        text = Qt::white;
    }
    painter->save();
    painter->fillPath(path(), fill);
    const QString caption = captionText();
    const QFont font = textFont();
    if (ApplicationDefault::isThemePackVersion() && preview && preview->sheet()) {
        // A sheet id used twice is a fault of the pack being built: make it stand out.
        const Sheet* sheet = preview->sheet();
        const Project* project = sheet->project();
        bool repeated = false;
        if (project) {
            for (const Sheet* other : project->sheets())
                repeated = repeated || (other != sheet && other->sheetId() == sheet->sheetId());
        }
        if (repeated)
            painter->fillRect(boundingRect(), QColor(0xFF, 0x00, 0x00));
    }
    const QSizeF size = textSize(caption, font);
    const QPointF centre = path().boundingRect().center();
    painter->setFont(font);
    painter->setPen(QPen(text, 1.0));
    const QPointF baseline(int(centre.x() - size.width() / 2.0), int(centre.y() + size.height() / 2.0));
    const QCoreApplication* application = QCoreApplication::instance();
    if (application && QThread::currentThread() == application->thread()) {
        // Every new overview paints the same page numbers: each text is shaped once. A static
        // text keeps its glyphs, so it is made again when the fonts change.
        struct CaptionStaticText {
            QFont font;
            QStaticText text;
        };
        CaptionStaticText known = cachedForFonts<CaptionStaticText, CaptionStaticText>(caption, [&caption, &font] {
            QStaticText made(caption);
            made.setTextFormat(Qt::PlainText);
            made.prepare(QTransform(), font);
            return CaptionStaticText{font, made};
        });
        if (known.font == font) {
            // Placed by its top left: the baseline lies one ascent below.
            painter->drawStaticText(QPointF(baseline.x(), baseline.y() - QFontMetricsF(font).ascent()), known.text);
            painter->restore();
            return;
        }
    }
    painter->drawText(baseline, caption);
    painter->restore();
}
