#include "order/NextOrderPage.h"

#include "model/catalogue/Product.h"
#include "model/project/Project.h"
#include "order/AdditionalOptionsNavigationPage.h"
#include "order/PdfCreationNavigationPage.h"
#include "order/PdfCreationOptionNavigationPage.h"
#include "order/PdfRenderInfo.h"
#include "order/SharedProjectOptionNavigationPage.h"

NavigationPage* nextOrderPage(OrderStep after, Project* project, const PdfRenderInfo& record, CartDialog* dialog,
                              NavigationWidget* stack, NavigationPage* previous)
{
    switch (after) {
    case OrderStep::Issues:
        if (project->product() && project->product()->canApplyAutoEnhancement())
            return new PdfCreationOptionNavigationPage(project, dialog, stack, previous, true);
        // Without the enhancement choice the gift box is not offered either.
        return nextOrderPage(OrderStep::AdditionalOptions, project, PdfCreationNavigationPage::defaultRenderInfo(project),
                             dialog, stack, previous);
    case OrderStep::PdfCreationOptions:
        if (project && project->canAddGiftBox())
            return new AdditionalOptionsNavigationPage(record, project, dialog, stack, previous);
        [[fallthrough]];
    case OrderStep::AdditionalOptions:
        if (project && project->canAddSharedProjectOption())
            return new SharedProjectOptionNavigationPage(record, project, dialog, stack, previous);
        [[fallthrough]];
    case OrderStep::SharedProjectOption:
        break;
    }
    return new PdfCreationNavigationPage(record, dialog, stack, previous);
}
