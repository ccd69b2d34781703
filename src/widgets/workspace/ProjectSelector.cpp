#include "widgets/workspace/ProjectSelector.h"

#include "controller/DocumentManager.h"
#include "model/persistence/DbFile.h"
#include "model/project/Project.h"
#include "widgets/toolkit/ComboBox.h"
#include "widgets/toolkit/ProjectLabel.h"
#include "widgets/toolkit/SvgImageButton.h"
#include "widgets/workspace/ProjectCountIndicator.h"

#include <QEvent>
#include <QFontMetrics>
#include <QIcon>

namespace {

QString filePathOf(const Document* document)
{
    const DbFile* file = document ? document->dbFile() : nullptr;
    return file ? file->filePath() : QString();
}

} // namespace

ProjectSelector::ProjectSelector(DocumentManager* documentManager, QWidget* parent)
    : TransparentWidget(parent)
    , mProjectBox(new ComboBox(this))
    , mProjectLabel(new ProjectLabel(this))
    , mCloseButton(new SvgImageButton(this))
    , mCountIndicator(new ProjectCountIndicator(documentManager, this))
    , mDocumentManager(documentManager)
{
    setObjectName(QStringLiteral("ProjectSelector"));

    mProjectBox->setObjectName(QStringLiteral("projectSelectionBox"));
    mProjectBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    mProjectBox->setMinimumWidth(400);
    mProjectBox->setToolTip(tr("overview of open projects"));

    mProjectLabel->setObjectName(QStringLiteral("ProjectSelectorLabel"));
    mProjectLabel->setMinimumWidth(265);
    mProjectLabel->setAlignment(Qt::AlignCenter);

    mCloseButton->setObjectName(QStringLiteral("closeProjectButton"));
    mCloseButton->setFlat(true);
    mCloseButton->setFixedSize(18, 18);

    mCountIndicator->setFixedSize(16, 16);

    if (documentManager) {
        connect(mProjectBox, qOverload<int>(&QComboBox::activated), documentManager,
                &DocumentManager::onActiveateProject);
        connect(mCloseButton, &QAbstractButton::clicked, documentManager,
                qOverload<>(&DocumentManager::onCloseCurrent));
        connect(documentManager, &DocumentManager::projectAdded, this,
                &ProjectSelector::onDocumentManagerProjectAdded);
        connect(documentManager, &DocumentManager::willRemoveProject, this,
                &ProjectSelector::onDocumentManagerWillRemoveProject);
        connect(documentManager, &DocumentManager::projectNameChanged, this,
                &ProjectSelector::onDocumentManagerProjectNameChanged);
        connect(documentManager, &DocumentManager::activeProjectChanged, this,
                &ProjectSelector::onDocumentManagerActiveProjectChanged);
    }
    updateCaptions();
}

int ProjectSelector::projectCount() const
{
    return mDocumentManager ? int(mDocumentManager->openProjects().size()) : 0;
}

int ProjectSelector::projectIndex(Project* project) const
{
    return mDocumentManager ? int(mDocumentManager->openProjects().indexOf(project)) : -1;
}

QString ProjectSelector::elided(const QString& text, const QWidget* widget)
{
    return QFontMetrics(widget->font()).elidedText(text, Qt::ElideMiddle, widget->width() - 30);
}

QString ProjectSelector::projectText(Document* document) const
{
    if (!document)
        return QString();
    QString text = document->documentNameWithSaveFlags();
    if (!mDocumentManager)
        return text;
    const QList<Project*> projects = mDocumentManager->openProjects();
    for (Project* other : projects) {
        if (other && other != document && other->documentName() == document->documentName()) {
            text += QStringLiteral(" (") + filePathOf(document) + QLatin1Char(')');
            break;
        }
    }
    return text;
}

void ProjectSelector::updateCaptions()
{
    const int count = projectCount();
    mProjectBox->setVisible(count > 1);
    mProjectLabel->setVisible(count == 1);
    mCloseButton->hide();
    mCountIndicator->setVisible(count >= 2 && !mCloseButton->isVisibleTo(this));
    mCountIndicator->update();
    Project* active = mDocumentManager ? mDocumentManager->activeProject() : nullptr;
    if (active && count > 0)
        mProjectLabel->setText(elided(projectText(active), mProjectLabel));
    adjustGeometry();
}

void ProjectSelector::adjustGeometry()
{
    QWidget* host = parentWidget();
    const int count = projectCount();
    if (!host || count == 0)
        return;
    QWidget* main = count == 1 ? static_cast<QWidget*>(mProjectLabel) : static_cast<QWidget*>(mProjectBox);
    const int hostWidth = host->width();
    const int hostHeight = host->height();

    main->adjustSize();
    const int w = main->width();
    const int h = main->height();
    main->move(0, (hostHeight - h) / 2);

    const int b = mCloseButton->height();
    const bool badge = mCountIndicator->isVisibleTo(this);
    mCloseButton->move(w + 4, badge ? (h + 4) / 2 - b / 2 : hostHeight / 2 - b / 2);
    mCountIndicator->move(w + 4, (h + 4) / 2 - b / 2);

    setFixedSize(w + mCloseButton->width() + 4, hostHeight);
    move((hostWidth - w) / 2, 0);
}

void ProjectSelector::setParentWidget(QWidget* parent)
{
    QWidget* old = parentWidget();
    if (old == parent)
        return;
    if (old)
        old->removeEventFilter(this);
    // A new parent hides the widget; it keeps its own visibility across the move.
    const bool shown = !isHidden();
    setParent(parent);
    if (parent)
        parent->installEventFilter(this);
    setVisible(shown);
}

bool ProjectSelector::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        adjustGeometry();
    return TransparentWidget::eventFilter(watched, event);
}

void ProjectSelector::enterEvent(QEnterEvent* event)
{
    TransparentWidget::enterEvent(event);
    const bool active = mDocumentManager && mDocumentManager->activeProject();
    mCloseButton->setVisible(active);
    mCountIndicator->setVisible(projectCount() >= 2 && !mCloseButton->isVisibleTo(this));
}

void ProjectSelector::leaveEvent(QEvent* event)
{
    TransparentWidget::leaveEvent(event);
    mCloseButton->hide();
    mCountIndicator->setVisible(projectCount() >= 2);
}

void ProjectSelector::onDocumentManagerProjectAdded(Project* project)
{
    mProjectBox->addItem(QIcon(), elided(projectText(project), mProjectBox));
    updateCaptions();
}

void ProjectSelector::onDocumentManagerWillRemoveProject(Project* project)
{
    const int index = projectIndex(project);
    if (index >= 0)
        mProjectBox->removeItem(index);
}

void ProjectSelector::onDocumentManagerProjectNameChanged(Project* project)
{
    const int index = projectIndex(project);
    if (index >= 0)
        mProjectBox->setItemText(index, elided(projectText(project), mProjectBox));
    updateCaptions();
}

void ProjectSelector::onDocumentManagerActiveProjectChanged(Project* project)
{
    // The manager also reports that no project is left; the captions still follow.
    if (project) {
        mProjectBox->setCurrentIndex(projectIndex(project));
        const QList<Project*> projects = mDocumentManager ? mDocumentManager->openProjects() : QList<Project*>();
        for (int i = 0; i < mProjectBox->count() && i < projects.size(); ++i)
            mProjectBox->setItemText(i, projectText(projects.at(i)));
        mProjectBox->setToolTip(filePathOf(project));
    }
    updateCaptions();
}
