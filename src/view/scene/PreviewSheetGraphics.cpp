#include "view/scene/PreviewSheetGraphics.h"

#include "model/page/Sheet.h"
#include "model/project/Project.h"
#include "view/scene/GraphicsScene.h"

PreviewSheetGraphics::PreviewSheetGraphics(Sheet* sheet, QGraphicsItem* parent)
    : QObject(nullptr)
    , QGraphicsPathItem(parent)
    , mSheet(sheet)
{
    setFlag(QGraphicsItem::ItemIsSelectable, true);
    setToolTip(tr("Switch to detail mode with double click"));
}

PreviewSheetGraphics::~PreviewSheetGraphics() = default;

Sheet* PreviewSheetGraphics::sheet() const
{
    return mSheet;
}

int PreviewSheetGraphics::sheetIndex(bool* isLast) const
{
    const Project* project = mSheet ? mSheet->project() : nullptr;
    if (!project)
        return -1;
    const SheetList sheets = project->sheets();
    const int index = int(sheets.indexOf(mSheet.data()));
    if (isLast)
        *isLast = index >= 0 && index == int(sheets.size()) - 1;
    return index;
}

GraphicsScene* PreviewSheetGraphics::graphicsScene() const
{
    return qobject_cast<GraphicsScene*>(scene());
}

void PreviewSheetGraphics::emitDisplaySheet()
{
    Q_EMIT displaySheet(mSheet);
}
