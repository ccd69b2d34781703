/*
 * Builds a row of tool buttons for one preview and floats it over the drawing view. The
 * constructor fills the row from a small table, and adjustGeometry() places it whenever it is
 * called, working in viewport coordinates. Clicks arrive queued and are passed on: expanding goes
 * to the preview, the tab changes to the document manager and deletion to the action handler. The
 * preview is held by a guarded pointer, since it may go before the widget does.
 */
#include "view/scene/SheetWidget.h"

#include "controller/DocumentManager.h"
#include "edit/ActionHandler.h"
#include "model/page/Sheet.h"
#include "model/project/Project.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"
#include "view/scene/OverviewDisplayGraphics.h"
#include "view/scene/PreviewSheetCaptionGraphics.h"
#include "view/scene/PreviewSheetGraphics.h"
#include "widgets/toolkit/SvgImageButton.h"

#include <QHBoxLayout>

namespace {

// Kept with the widget until the application style sheets carry these rules.
const char* const kStyleSheet =
    "SheetWidget#ItemWidget { border: none; border-radius: 10px; }"
    "SheetWidget#ItemWidgetDisabled { background-color: #808080; border-radius: 10px; }"
    "SheetWidget#ItemWidget SvgImageButton { background: transparent; }"
    "SheetWidget SvgImageButton { min-width: 30px; max-width: 30px; min-height: 30px; max-height: 30px; }"
    "SvgImageButton#SheetWidgetToolButtonExpand { qproperty-filePath: ':/images/ic_preview_sheet_expand.svg'; }"
    "SvgImageButton#SheetWidgetToolButtonShowImages { qproperty-filePath: ':/images/ic_preview_sheet_show_images.svg'; }"
    "SvgImageButton#SheetWidgetToolButtonShowDetails { qproperty-filePath: ':/images/ic_preview_sheet_show_details.svg'; }"
    "SvgImageButton#SheetWidgetToolButtonDelete { qproperty-filePath: ':/images/ic_preview_sheet_delete.svg'; }";

} // namespace

SheetWidget::SheetWidget(PreviewSheetGraphics* preview, bool enabled, QWidget* parent)
    : StyleAbleWidget(parent)
    , mPreview(preview)
{
    // The name picks the style rule: the disabled one has a grey background, the enabled one does
    // not. It is set before the style sheet so that the rules match from the start.
    setObjectName(enabled ? QStringLiteral("ItemWidget") : QStringLiteral("ItemWidgetDisabled"));
    setStyleSheet(QString::fromLatin1(kStyleSheet));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(0);

    Sheet* sheet = preview ? preview->sheet() : nullptr;
    Project* project = sheet ? sheet->project() : nullptr;
    // Asked for this sheet alone. When the project refuses, the delete button is left out rather
    // than greyed.
    const bool removable = project && project->canRemoveSheets({sheet});
    struct Entry {
        const char* name;
        QString tooltip;
        void (SheetWidget::*slot)();
    };
    QList<Entry> entries = {
        {"SheetWidgetToolButtonExpand", tr("Switch to detailed view"), &SheetWidget::onExpand},
        {"SheetWidgetToolButtonShowImages", tr("Show my Fotos"), &SheetWidget::onShowImages},
        {"SheetWidgetToolButtonShowDetails", tr("Show details"), &SheetWidget::onShowDetails},
    };
    if (removable)
        entries.append({"SheetWidgetToolButtonDelete", tr("Delete page"), &SheetWidget::onRemoveSheet});
    for (const Entry& entry : std::as_const(entries)) {
        auto* button = new SvgImageButton(this);
        // The style sheet above finds each button's icon by this name, so the two have to change
        // together.
        button->setObjectName(QString::fromLatin1(entry.name));
        button->setToolTip(entry.tooltip);
        button->setFocusPolicy(Qt::NoFocus);
        button->setEnabled(enabled);
        // Queued: a button may remove the sheet and with it this widget.
        connect(button, &SvgImageButton::clicked, this, entry.slot, Qt::QueuedConnection);
        layout->addWidget(button, 0, Qt::AlignLeft);
        mButtons.append(button);
    }
}

SheetWidget::~SheetWidget() = default;

// Centres the row on the preview's top edge and then picks its height. The result goes straight to
// move(), so the parent widget must share the viewport's origin.
void SheetWidget::adjustGeometry()
{
    if (!mPreview)
        return;
    GraphicsScene* scene = mPreview->graphicsScene();
    DrawingView* view = scene ? scene->drawingView() : nullptr;
    if (!view)
        return;
    const QRectF frame = mPreview->boundingRect();
    const QPoint anchor = view->mapFromScene(mPreview->mapToScene(QPointF(frame.center().x(), frame.top())));
    const QSize hint = sizeHint();
    // With a hint 130 wide and an anchor at 780 in an 800 wide viewport, x starts at 715, would
    // end at 845, and is pulled back to 670.
    int x = anchor.x() - hint.width() / 2;
    if (x <= 0)
        x = 0;
    const int viewportWidth = view->viewport()->width();
    if (x + hint.width() > viewportWidth)
        x = viewportWidth - hint.width();
    const int above = anchor.y() - hint.height() - 5;
    // Above the preview, unless that covers the page caption of a preview there (or the first row
    // has nothing above it): then over the preview's own top.
    bool coversCaption = false;
    if (!mPreview->isInFirstRow()) {
        // Where the row would lie if placed above; any visible caption of another preview that
        // touches it rules that place out.
        const QRect strip(QPoint(x, above), hint);
        if (auto* overview = dynamic_cast<OverviewDisplayGraphics*>(mPreview->parentItem())) {
            for (PreviewSheetGraphics* other : overview->previewSheetGraphics()) {
                PreviewSheetCaptionGraphics* caption = other != mPreview ? other->captionGraphics() : nullptr;
                if (caption && caption->isVisible()
                    && view->mapFromScene(caption->sceneBoundingRect()).boundingRect().intersects(strip)) {
                    coversCaption = true;
                    break;
                }
            }
        }
    }
    // For an anchor at y 200 and a row 40 high, above is 155, leaving a gap of 5. The other case
    // gives 195, so the row starts 5 above the preview's top and covers the rest downwards.
    const int y = mPreview->isInFirstRow() || coversCaption ? anchor.y() - 5 : above;
    move(x, y);
}

void SheetWidget::onExpand()
{
    if (mPreview)
        mPreview->emitDisplaySheet();
}

void SheetWidget::onShowImages()
{
    DocumentManager::instance()->emitTabChangeRequested(DataTypes::TabImages);
}

void SheetWidget::onShowDetails()
{
    DocumentManager::instance()->emitTabChangeRequested(DataTypes::TabDetails);
}

void SheetWidget::onRemoveSheet()
{
    // No sheet is passed along; the handler determines what is removed, not mPreview.
    if (ActionHandler* handler = DocumentManager::instance()->actionHandler())
        handler->onRemoveSheet(false);
}
