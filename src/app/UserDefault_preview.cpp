/*
 * Holds the preview drawing mode in memory and emits its signal after the field changes, not for
 * an equal value.
 */
#include "app/UserDefault.h"

// ---------------------------------------------------------------------------------------------
// Preview drawing mode

bool UserDefault::_previewDrawingMode() const
{
    return mPreviewDrawingMode;
}

void UserDefault::_setPreviewDrawingMode(bool on)
{
    if (on == mPreviewDrawingMode)
        return;
    mPreviewDrawingMode = on;
    Q_EMIT previewDrawingModeChanged(on);
}
