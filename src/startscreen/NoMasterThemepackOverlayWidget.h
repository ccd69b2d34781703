#pragma once

#include "widgets/toolkit/StyleAbleWidget.h"

class QUrl;

// Tells the user that the installation is broken (no master theme pack) and offers a new copy
// or the way out.
class NoMasterThemepackOverlayWidget : public StyleAbleWidget
{
    Q_OBJECT

public:
    explicit NoMasterThemepackOverlayWidget(QWidget *parent = nullptr);

    // Only an absolute web address is handed to the browser; a deployment setting could
    // otherwise start a local file or program.
    static bool isOpenableDownloadAddress(const QUrl &url);
};
