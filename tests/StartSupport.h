#pragma once

// Runs the last start stage of the program, once per test program: photo links then load through
// the hidden project of the document manager, as they do after a real start.

#include "app/UserDefault.h"
#include "controller/DocumentManager.h"
#include "model/catalogue/ProductManager.h"

#include <QCoreApplication>

inline bool completeApplicationStart()
{
    // Projects store the program's version.
    if (QCoreApplication::applicationVersion().isEmpty())
        QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    if (ProductManager::instance()->products().isEmpty())
        ProductManager::instance()->loadProducts();
    // A returning user: the consent was given before, so no consent panel comes up over the
    // window the test drives.
    UserDefault::setGoogleAnalyticsAllowed(true);
    DocumentManager::instance()->startApplicationStage3();
    return DocumentManager::instance()->linkLoadImageManager() != nullptr;
}
