#include "model/PropertyKeys.h"

namespace PropertyKeys {

const char insertItem[] = "insertItem";
const char beforeRemoveItem[] = "beforeRemoveItem";
const char removeItem[] = "removeItem";
const char reorderItem[] = "reorderItem";
const char reloadHolidaySetWidget[] = "reloadHolidaySetWidget";

const char size[] = "size";
const char shapePath[] = "shapePath";
const char controlPoints[] = "controlPoints";

} // namespace PropertyKeys
