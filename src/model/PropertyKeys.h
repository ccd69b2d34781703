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

// Parameters of image effects and of their red-eye records.
extern const char enabled[];
extern const char radius[];
extern const char sigma[];
extern const char width[];
extern const char red[];
extern const char green[];
extern const char blue[];
extern const char gamma[];
extern const char autoCorrect[];
extern const char brightness[];
extern const char contrast[];
extern const char saturation[];
extern const char treshhold[];
extern const char opacity[];
extern const char position[];
extern const char transition[];
extern const char sunlight[];
extern const char strength[];
extern const char redEyes[];
extern const char eyeRect[];
extern const char threshold[];
// Properties.
extern const char size[];
extern const char shapePath[];
extern const char controlPoints[];

} // namespace PropertyKeys
