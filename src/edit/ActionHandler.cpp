#include "edit/ActionHandler.h"

#include "model/styles/DefaultTextItemStyle.h"
#include "model/page/TextItem.h"
#include "text/SavedTextStyle.h"

ActionHandler::ActionHandler(QObject* parent)
    : QObject(parent)
{
}

ActionHandler::~ActionHandler() = default;

void ActionHandler::onCopyItemAppearance(TextItem* item)
{
    DefaultTextItemStyle* style = item ? item->textItemStyle() : nullptr;
    if (!style)
        return;
    // A copy through the saved form: the box may change or go while the copy is kept.
    SavedTextStyle saved;
    saved.data = SavedTextStyle::styleToData(style);
    DefaultTextItemStyle* copy = saved.toTextStyle();
    if (!copy)
        return;
    delete mCopiedTextStyle.data();
    copy->setParent(this);
    mCopiedTextStyle = copy;
}
