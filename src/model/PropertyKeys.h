#pragma once

// The one table of property keys. A key is the address of its name constant, so every setter,
// handler and announcement of a property must use the constant declared here, never a literal.
// Add a key once, here and in PropertyKeys.cpp, and share it.
namespace PropertyKeys {

// Announcements of structural changes, sent with emitFakePropertyChange (never recorded).
extern const char insertItem[];
extern const char beforeRemoveItem[];
extern const char removeItem[];
extern const char reorderItem[];
extern const char reloadHolidaySetWidget[];

// Properties.
extern const char size[];
extern const char shapePath[];
extern const char controlPoints[];

} // namespace PropertyKeys
