#include "widgets/browser/AlbumOverviewNavigator.h"

#include "widgets/toolkit/NavigationWidget.h"

AlbumOverviewNavigator::AlbumOverviewNavigator(Document* document, NavigationWidget* stack,
                                               NavigationWidget* secondStack, bool imagePicker)
    : NavigationPage(stack)
    , mDocument(document)
    , mSecondStack(secondStack)
    , mImagePicker(imagePicker)
{
    setObjectName(QStringLiteral("AlbumOverviewNavigator"));
}

AlbumOverviewNavigator::~AlbumOverviewNavigator() = default;
