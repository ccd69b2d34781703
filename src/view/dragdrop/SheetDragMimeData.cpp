/*
 * Holds the dragged sheets through guarded pointers and filters out deleted ones on each read, so
 * both the plain list and the clones cover the sheets alive at that moment.
 */
#include "view/dragdrop/SheetDragMimeData.h"

#include "model/page/Sheet.h"
#include "model/persistence/Storable.h"
#include "view/dragdrop/ApplicationMime.h"


SheetDragMimeData::SheetDragMimeData(const QList<Sheet*>& sheets)
{
    for (Sheet* sheet : sheets)
        mSheets.append(sheet);
}

SheetDragMimeData::~SheetDragMimeData() = default;

QStringList SheetDragMimeData::formats() const
{
    return {ApplicationMime::dragSheetMimeType()};
}

QList<Sheet*> SheetDragMimeData::sheets() const
{
    QList<Sheet*> alive;
    for (const QPointer<Sheet>& sheet : mSheets) {
        if (sheet)
            alive.append(sheet.data());
    }
    return alive;
}

QList<Sheet*> SheetDragMimeData::clonedSheetList() const
{
    QList<Sheet*> copies;
    const QList<Sheet*> sources = sheets();
    for (Sheet* source : sources) {
        // A source that yields no clone is left out, so the result can be shorter than sheets().
        if (Sheet* copy = Storable::clone<Sheet>(source))
            copies.append(copy);
    }
    return copies;
}
