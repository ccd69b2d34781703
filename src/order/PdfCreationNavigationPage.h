#pragma once

#include "order/PdfRenderInfo.h"
#include "order/WizardNavigationPage.h"

#include <QPointer>

class CartDialog;
class Project;

// The wizard page that renders a project's print files. Least form: it keeps the print record the
// option pages hand on; the render itself comes with the page's own work.
class PdfCreationNavigationPage : public WizardNavigationPage
{
    Q_OBJECT

public:
    PdfCreationNavigationPage(const PdfRenderInfo& info, CartDialog* dialog, NavigationWidget* stack,
                              NavigationPage* previous = nullptr);

    // The print record of an order whose options were not asked for.
    static PdfRenderInfo defaultRenderInfo(Project* project);

    PdfRenderInfo renderInfo() const { return mRenderInfo; }

public Q_SLOTS:
    QString title() const override;
    bool backButtonEnabled() const override;

private:
    PdfRenderInfo mRenderInfo;
    QPointer<CartDialog> mCartDialog;
};
