#include "startscreen/StartImageFillLoadingNaviagtionPage.h"

#include "model/project/Project.h"
#include "startscreen/StartScreenWidget.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/toolkit/FlatImageButton.h"
#include "widgets/toolkit/HighlightArrowButton.h"

#include <QLabel>
#include <QVBoxLayout>

StartImageFillLoadingNaviagtionPage::StartImageFillLoadingNaviagtionPage(StartScreenWidget* startScreen,
                                                                         Project* project,
                                                                         NavigationWidget* navigation,
                                                                         NavigationPage* previous)
    : FullScreenStartScreenNavigationPage(startScreen, navigation, previous)
    , mProject(project)
{
    auto* busy = new QLabel(tr("Loading..."), this);
    busy->setObjectName(QStringLiteral("StartImageFillLoadingLabel"));
    busy->setAlignment(Qt::AlignCenter);
    mContentLayout->setContentsMargins(0, 0, 0, 0);
    mContentLayout->insertWidget(0, busy, 1);
    leftButton()->hide();
    rightButton()->hide();
}

StartImageFillLoadingNaviagtionPage::~StartImageFillLoadingNaviagtionPage() = default;
