/*
 * Offers one wizard step with a check box, a description and, if the link list has an address for
 * it, a link to read more. The constructor keeps its own copy of the print record. The state of
 * the box enters that copy when the next button is clicked, not when the box is toggled, and the
 * copy then goes to the page chosen by nextOrderPage.
 */
#include "order/SharedProjectOptionNavigationPage.h"

#include "app/Utilities.h"
#include "controller/DocumentManager.h"
#include "model/project/Project.h"
#include "online/ExternalLinkLoader.h"
#include "order/NextOrderPage.h"
#include "order/WizardNavigationToolBar.h"
#include "widgets/toolkit/CheckBox.h"
#include "widgets/toolkit/HighlightButton.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/toolkit/RedShapedProgressButton.h"

#include <QDesktopServices>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

SharedProjectOptionNavigationPage::SharedProjectOptionNavigationPage(const PdfRenderInfo& info, Project* project,
                                                                     CartDialog* dialog, NavigationWidget* stack,
                                                                     NavigationPage* previous)
    : WizardNavigationPage(stack, previous)
    , mProject(project)
    , mDialog(dialog)
    , mRenderInfo(info)
{
    QWidget* row = nullptr;
    mCheckBox = createCheckBox(tr("Add my project (free of charge)"), &row);
    // createCheckBox must have filled row through its out parameter by now, as it is used without
    // a check. With no project, or one that does not allow the option, the row is disabled.
    row->setEnabled(project && project->canAddSharedProjectOption());

    auto* title = new QLabel(tr("Share my project"), this);

    // The link comes from a downloaded list: escaped into the anchor, and opened only as a web page.
    QString text = tr("With «Share my project» you can make your photo book available for people in your environment "
                      "orderable. We generate a link and you can send it to any person who is interested in your book.")
                       .toHtmlEscaped();
    const QUrl link = ExternalLinkLoader::instance()->localizedUrlForKey(QStringLiteral("share_project"));
    // The sentence is already escaped here; escaping after the anchor is added would show the tag
    // as text. Without a link the description is just the sentence.
    if (!link.isEmpty())
        text += QStringLiteral(" <a href=\"%1\">%2</a>").arg(link.toString().toHtmlEscaped(), tr("Learn more").toHtmlEscaped());
    auto* description = new QLabel(text, this);
    description->setObjectName(QStringLiteral("aeSharedProjectDescription"));
    description->setTextFormat(Qt::RichText);
    description->setTextInteractionFlags(Qt::TextBrowserInteraction);
    // With this off, QLabel emits linkActivated instead of opening the address itself, so the
    // handler below decides what is opened.
    description->setOpenExternalLinks(false);
    description->setWordWrap(true);
    connect(description, &QLabel::linkActivated, this, [](const QString& address) {
        const QUrl url(address);
        if (isWebAddress(url) && !QDesktopServices::openUrl(url))
            DocumentManager::showUnopenedAddress(url);
    });

    insertOptionContent(QStringLiteral(":/images/sharedProject.jpg"), title, {description}, row);
}

QString SharedProjectOptionNavigationPage::title() const
{
    return tr("Share my project");
}

CheckBox* SharedProjectOptionNavigationPage::createCheckBox(const QString& text, QWidget** row) const
{
    return createOptionCheckBox(text, const_cast<SharedProjectOptionNavigationPage*>(this), row);
}

void SharedProjectOptionNavigationPage::onNextButtonClicked()
{
    // The flag has to be set first, since nextOrderPage receives mRenderInfo as it stands at the
    // call.
    applyOptionFlag(mRenderInfo.flags, PdfRenderInfo::SharedProject, mCheckBox->isChecked());
    pushNewWidgetToNavigationStack(
        nextOrderPage(OrderStep::SharedProjectOption, mProject, mRenderInfo, mDialog, navigationWidget(), this), true);
}
