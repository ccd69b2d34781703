#include "startscreen/AutoFillWidget.h"

#include "model/catalogue/Product.h"
#include "model/page/Sheet.h"
#include "model/project/AutoFillRunner.h"
#include "model/project/Project.h"
#include "widgets/toolkit/EmptyHelpWidget.h"
#include "widgets/toolkit/FlatImageButton.h"

#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>

#include <utility>

namespace {

// Sheets are reported faster than a screen shows them, and each paint holds up the fill, which
// shares the GUI thread: the widget draws the latest report at most once a frame.
constexpr int kFrameMs = 16;

} // namespace

AutoFillWidget::AutoFillWidget(Project* project, QWidget* parent)
    : StyleAbleWidget(parent)
    , mProject(project)
{
    setObjectName(QStringLiteral("AutoFillWidget"));
    mStatusLabel = new QLabel(this);
    mStatusLabel->setObjectName(QStringLiteral("AutoFillStatusLabel"));
    mProgressBar = new QProgressBar(this);
    mProgressBar->setObjectName(QStringLiteral("AutoFillProgressBar"));
    mProgressBar->setMinimum(0);
    mProgressBar->setMaximum(project ? int(project->sheets().size()) : 0);
    mProgressBar->setValue(0);
    mProgressBar->setFixedWidth(300);
    mProgressBar->setTextVisible(false);
    mPreview = new EmptyHelpWidget(this);
    mPreview->setObjectName(QStringLiteral("AutoFillPreview"));
    mCancelButton = new FlatImageButton(tr("Cancel"), this);
    mCancelButton->setObjectName(QStringLiteral("AutoFillCancelButton"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(mPreview, 1);
    const Qt::Alignment align = Qt::AlignHCenter | Qt::AlignBottom;
    layout->addWidget(mProgressBar, 0, align);
    layout->addWidget(mStatusLabel, 0, align);
    layout->addWidget(mCancelButton, 0, align);

    connect(mCancelButton, &QPushButton::clicked, this, &AutoFillWidget::onCancelButtonClicked);
    mFrameTimer.setSingleShot(true);
    mFrameTimer.setInterval(kFrameMs);
    connect(&mFrameTimer, &QTimer::timeout, this, [this] { holdReportPaints(false); });
    onSheetFilled(nullptr, QImage());
    // From the event loop: by then the widget has its place and size, the thumbnails' size.
    connect(this, &AutoFillWidget::requestStart, this, &AutoFillWidget::start, Qt::QueuedConnection);
    Q_EMIT requestStart();
}

AutoFillWidget::~AutoFillWidget()
{
    // Whoever frees the project waits for the runner to let go of it. A cancel may end the
    // runner at once: its result must not reach a widget half destroyed.
    mFinished = true;
    if (AutoFillRunner* runner = mRunner.data()) {
        disconnect(runner, nullptr, this, nullptr);
        runner->cancelRequested();
    }
}

AutoFillRunner* AutoFillWidget::runner() const
{
    return mRunner.data();
}

void AutoFillWidget::start()
{
    if (mStarted || mFinished)
        return;
    mStarted = true;
    // Cancelled before the run began: the run's cancelled result, without a run.
    if (mCancelled || !mProject) {
        AutoFillPayload cancelled;
        cancelled.canceled = mCancelled;
        onAutoFillFinished(cancelled);
        return;
    }
    AutoFillPayload payload(this, "1onAutoFillFinished(AutoFillPayload)", "1onSheetFilled(Sheet*, QImage)");
    payload.thumbnailSize = QSizeF(width(), height());
    payload.project = mProject.data();
    mRunner = mProject->applyAutoFill(payload);
}

void AutoFillWidget::holdReportPaints(bool hold)
{
    if (hold == mPaintsHeld)
        return;
    mPaintsHeld = hold;
    // Let go, each part is drawn as it stands in the next pass, all in one paint.
    for (QWidget* part : {static_cast<QWidget*>(mProgressBar), static_cast<QWidget*>(mStatusLabel),
                          static_cast<QWidget*>(mPreview)})
        part->setUpdatesEnabled(!hold);
}

void AutoFillWidget::showReportsNow()
{
    mFrameTimer.stop();
    holdReportPaints(false);
}

void AutoFillWidget::onCancelButtonClicked()
{
    showReportsNow();
    mCancelled = true;
    if (AutoFillRunner* runner = mRunner.data())
        runner->cancelRequested();
    mCancelButton->setEnabled(false);
    mStatusLabel->setText(tr("Canceling..."));
}

void AutoFillWidget::prepareForHide()
{
    AutoFillRunner* runner = mRunner.data();
    if (!runner || mFinished)
        return;
    onCancelButtonClicked();
    // A cancelled runner drops the GUI slices it queued, so this wait never waits for itself.
    runner->waitForFinished();
}

void AutoFillWidget::onSheetFilled(Sheet* sheet, QImage thumbnail)
{
    // Reports still queued after a cancel or the end may name sheets that are gone.
    if (mCancelled || mFinished || (mRunner && mRunner->isCanceled()))
        return;
    // Held, the bar skips its own paint at once on a new value too.
    holdReportPaints(true);
    if (!sheet) {
        mStatusLabel->setText(tr("Preparing..."));
    } else {
        switch (sheet->type()) {
        case Sheet::FirstPage:
        case Sheet::DoublePage:
        case Sheet::LastPage:
        case Sheet::Poster: {
            mProgressBar->setValue(sheet->sheetIndex());
            const QString text = sheet->pageCount() < 2 ? tr("Sheet: %1") : tr("Sheets: %1");
            mStatusLabel->setText(text.arg(sheet->pageNumberString()));
            break;
        }
        default:
            mStatusLabel->setText(sheet->pageNumberString());
            break;
        }
    }
    // Sheets reported without a picture keep the last one. The picture, shared with the queued
    // report, keeps its format: a look for opaque pixels would copy it to another.
    if (!thumbnail.isNull()) {
        mPreview->setPixmap(QPixmap::fromImage(std::move(thumbnail), Qt::NoOpaqueDetection));
        mPreview->update();
    }
    // The first report of a frame is drawn in the next pass; later ones in the frame, with the
    // latest, when it ends.
    if (!mFrameTimer.isActive()) {
        holdReportPaints(false);
        mFrameTimer.start();
    }
}

void AutoFillWidget::onAutoFillFinished(AutoFillPayload payload)
{
    if (mFinished)
        return;
    mFinished = true;
    showReportsNow();
    mRunner = nullptr;
    if (payload.succeeded) {
        mStatusLabel->setText(tr("Your Project has been created."));
        // Nothing is left out silently: the user hears of it before the project shows.
        if (payload.unplacedPhotos > 0 && mProject && mProject->product()) {
            QPointer<AutoFillWidget> self(this);
            QMessageBox box(QMessageBox::Information, tr("Not all photos fit"),
                            tr("%1 of the chosen photos did not fit into the project.").arg(payload.unplacedPhotos),
                            QMessageBox::Ok, this);
            box.setInformativeText(tr("The product takes at most %1 pages; the photos chosen last were left out.")
                                       .arg(mProject->product()->pageCountMax()));
            box.exec();
            if (!self)
                return;
        }
        Q_EMIT finished(true, false);
        return;
    }
    if (payload.canceled || mCancelled) {
        mStatusLabel->setText(tr("Canceled"));
        mCancelButton->setEnabled(false);
        Q_EMIT finished(false, true);
        return;
    }
    mStatusLabel->setText(tr("Error during rendering."));
    const QString name = mProject ? mProject->documentName() : QString();
    QPointer<AutoFillWidget> self(this);
    QMessageBox box(QMessageBox::Critical, tr("The Project \"%1\" could not be filled.").arg(name),
                    tr("Make sure you have enough free disk space."), QMessageBox::Ok, this);
    box.setDefaultButton(static_cast<QPushButton*>(nullptr));
    box.exec();
    if (self)
        Q_EMIT finished(false, false);
}

void AutoFillWidget::resizeEvent(QResizeEvent* event)
{
    StyleAbleWidget::resizeEvent(event);
}
