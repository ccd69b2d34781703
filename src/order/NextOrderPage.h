#pragma once

class CartDialog;
class NavigationPage;
class NavigationWidget;
class Project;
struct PdfRenderInfo;

// The order wizard's pages after the issue list, in the order they come.
enum class OrderStep {
    Issues,
    PdfCreationOptions,
    AdditionalOptions,
    SharedProjectOption,
};

// The page that follows the one at step `after`, made on stack with previous as its back page;
// the caller pushes it. record is the render record the pages so far have built; the issue list
// has none yet.
NavigationPage* nextOrderPage(OrderStep after, Project* project, const PdfRenderInfo& record, CartDialog* dialog,
                              NavigationWidget* stack, NavigationPage* previous);
