/*
 * Adds to the plain sheet what depends on the product: a picture of doors or two fold lines over
 * it, and a web address on a white box in place of the barcode. The imprint goes from imprintRect,
 * the box, through imprintPath, the text fitted to it, to paintBarcode. Both geometry steps ask
 * usesPrintImprint and must get the same answer, or text and box drift apart.
 */
#include "view/sheets/PosterSheetGraphics.h"

#include "app/ApplicationDefault.h"
#include "app/UserDefault.h"
#include "app/Utilities.h"
#include "model/catalogue/AttributeName.h"
#include "model/catalogue/AttributeValue.h"
#include "model/catalogue/Product.h"
#include "model/catalogue/ProductGroup.h"
#include "model/page/Sheet.h"
#include "model/project/Project.h"
#include "view/scene/GraphicsScene.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QThread>
#include <QTransform>
#include <QUrl>

namespace {

constexpr double kImprintHeight = 40.0;
constexpr double kImprintRaise = 50.0;
constexpr double kImprintFontPixels = 4.0;
// Glyph outlines of a 4 pixel font are coarse: the text is built this many times larger and
// scaled down.
constexpr double kImprintOversize = 20.0;

const QString kOpenSuffix = QStringLiteral("_open.png");
const QString kClosedSuffix = QStringLiteral("_closed.png");

} // namespace

PosterSheetGraphics::PosterSheetGraphics(Sheet* sheet, GraphicsScene* scene, QGraphicsItem* parent)
    : SheetGraphics(sheet, scene, parent)
{
}

PosterSheetGraphics::~PosterSheetGraphics() = default;

void PosterSheetGraphics::paintLookAndFeel(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    SheetGraphics::paintLookAndFeel(painter, option, widget);
    if (!painter || !sheet())
        return;
    const Product::ProductType type = productType();
    if (type == Product::AdventCalendar)
        paintAdventDoors(painter);
    else if (type == Product::Flyer)
        paintFoldLines(painter);
}

void PosterSheetGraphics::paintAdventDoors(QPainter* painter)
{
    const Project* project = sheet()->project();
    if (!project || project->adventCalendarDisplayMode() == DataTypes::AdventPoster)
        return;
    // In AdventNumbers mode stars_open.png becomes stars_closed.png; a texture with another ending
    // is used as it stands.
    QString path = project->attribute(AttributeName::AdventCalendarStyle).texture();
    if (path.isEmpty())
        return;
    // Only the file name changes: a folder on the way may well contain "_open" too.
    if (project->adventCalendarDisplayMode() == DataTypes::AdventNumbers && path.endsWith(kOpenSuffix))
        path = path.left(path.size() - kOpenSuffix.size()) + kClosedSuffix;
    // Pixmaps and their cache live on the GUI thread only.
    const QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread())
        return;
    const QPixmap doors = cachedPixmapFromFile(path);
    if (doors.isNull())
        return;
    // The picture is stretched over the whole sheet, not just the crop box, whatever its own
    // proportions.
    painter->drawPixmap(boundingRect(), doors, QRectF(doors.rect()));
}

void PosterSheetGraphics::paintFoldLines(QPainter* painter)
{
    if (UserDefault::instance()->_previewDrawingMode())
        return;
    const Project* project = sheet()->project();
    const Product* product = project ? project->product() : nullptr;
    const ProductGroup* group = product ? product->productGroup() : nullptr;
    if (!group || group->key() != QLatin1String("foldflyer"))
        return;
    const QRectF crop = sheet()->cropBox();
    painter->save();
    QPen pen(QBrush(Qt::cyan), 0.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    pen.setCosmetic(true);
    painter->setPen(pen);
    for (double part : {1.0 / 3.0, 2.0 / 3.0}) {
        // Thirds are measured from the crop box, not from the sheet's edge, so the bleed does not
        // shift the folds: a crop box at 3 and 297 wide has its lines at 102 and 201.
        const double x = crop.x() + crop.width() * part;
        painter->drawLine(QPointF(x, crop.top()), QPointF(x, crop.bottom()));
    }
    painter->restore();
}

bool PosterSheetGraphics::usesPrintImprint() const
{
    const GraphicsScene* scene = graphicsScene();
    const int context = scene ? int(scene->paintContextType()) : int(PaintContextEditor);
    // Names the contexts that do not count as print, so a context added later counts as print
    // until it is listed here; the preview PDF and the grid already do. A sheet without a scene
    // counts as the editor.
    return !(context == PaintContextEditor || context == PaintContextThumbnail || context == PaintContextUnused
             || context == PaintContextThemePackThumbnail);
}

QRectF PosterSheetGraphics::imprintRect() const
{
    if (!sheet())
        return QRectF();
    const bool print = usesPrintImprint();
    // Both variants share their right edge: 14.2 + 11 and 17.2 + 8 both give 25.2 from the crop
    // box's left, so the print box only reaches 3 further left.
    const double offset = print ? 14.2 : 17.2;
    const double width = print ? 11.0 : 8.0;
    const QRectF crop = sheet()->cropBox();
    return QRectF(crop.x() + offset, crop.bottom() - kImprintRaise, width, kImprintHeight);
}

QPainterPath PosterSheetGraphics::imprintPath() const
{
    // An address without a scheme is parsed as a path: its host is empty and no text is drawn.
    const QString host = QUrl(ApplicationDefault::websiteAddress()).host();
    const QRectF box = imprintRect();
    if (host.isEmpty() || box.isNull())
        return QPainterPath();

    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(int(kImprintFontPixels * kImprintOversize));
    QPainterPath path;
    path.addText(QPointF(0.0, 0.0), font, host);
    const QRectF metrics = QFontMetricsF(font).boundingRect(host);
    path.translate(-metrics.topLeft());
    path = QTransform::fromScale(1.0 / kImprintOversize, 1.0 / kImprintOversize).map(path);
    const double textWidth = metrics.width() / kImprintOversize;
    const double textHeight = metrics.height() / kImprintOversize;

    // Turned a quarter to the left about its middle, reading upwards.
    const QPointF centre = path.boundingRect().center();
    // QTransform applies the call made last first: centre to the origin, turn, and back.
    // Afterwards the text's height runs across the box and its width along it, which is why the
    // final shifts pair box width with text height.
    QTransform turn;
    turn.translate(centre.x(), centre.y());
    turn.rotate(-90.0);
    turn.translate(-centre.x(), -centre.y());
    path = turn.map(path);
    path.translate(box.topLeft() - path.boundingRect().topLeft());

    // With text 4 high this gives (8 - 4) / 2 = 2 in the narrow box and (11 - 4) / 2 + 2 = 5.5 in
    // the print box.
    double right = (box.width() - textHeight) / 2.0;
    if (usesPrintImprint())
        right += 2.0;
    path.translate(right, (box.height() - textWidth) / 2.0);
    return path;
}

void PosterSheetGraphics::paintBarcode(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    const Product::ProductType type = productType();
    if (type == Product::PhotoCard || type == Product::SignatureFlat || type == Product::CubeFlat) {
        SheetGraphics::paintBarcode(painter, option, widget);
        return;
    }
    // Unlike the base class's barcode, the imprint depends on neither the paint context nor the
    // project's barcode attribute, so it is drawn for print too.
    if (!painter || !sheet())
        return;
    painter->save();
    painter->fillRect(imprintRect(), Qt::white);
    const QPainterPath text = imprintPath();
    if (!text.isEmpty())
        painter->fillPath(text, QBrush(Qt::black, Qt::SolidPattern));
    painter->restore();
}

void PosterSheetGraphics::setupBarcode()
{
    if (productType() == Product::PhotoCard)
        SheetGraphics::setupBarcode();
}

void PosterSheetGraphics::onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, const QVariant& oldValue,
                                              const QVariant& newValue)
{
    // Compared by content, not by pointer, and whichever observer sent it. The base class still
    // gets every key afterwards.
    if (key && qstrcmp(key, "adventDisplayModeChanged") == 0)
        update();
    SheetGraphics::onPropertyDidChange(observer, key, oldValue, newValue);
}
