// The platform part of GuiBase: how a native dialog window is fixed in size.
#include "widgets/toolkit/GuiBase.h"

#include <QDialog>
#include <QWindow>

void GuiBase::setFixedSizedModalDialog(QDialog* dialog)
{
    if (!dialog)
        return;
    dialog->setFixedSize(dialog->size());
    Qt::WindowFlags flags = dialog->windowFlags();
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    flags &= ~(Qt::WindowMaximizeButtonHint | Qt::WindowFullscreenButtonHint);
    // setWindowFlags() would hide the dialog and so end a running exec(): the flags go to the
    // native window directly, and the widget only records them.
    dialog->overrideWindowFlags(flags);
    if (QWindow* window = dialog->windowHandle())
        window->setFlags(flags);
}
