#pragma once

class Item;
class ItemStyle;

// The default style of each item kind.
class ItemStyleFactory
{
public:
    // A new, initialised style that no item owns yet; null for kinds without a style of their own.
    static ItemStyle* createDefaultStyle(Item* item);
};
