/*
 * Passes the parent on to Item and adds nothing to it.
 */
#include "model/ItemGroup.h"

ItemGroup::ItemGroup(QObject* parent)
    : Item(parent)
{
}

ItemGroup::~ItemGroup() = default;
