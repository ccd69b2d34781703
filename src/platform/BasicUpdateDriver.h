#pragma once

#include <QObject>
#include <QString>

// One update of the application from its download to its installation. The steps themselves
// belong to the system's update mechanism; what the shutdown needs is to finish a started update
// before the program ends.
class BasicUpdateDriver : public QObject
{
    Q_OBJECT

public:
    // The numbers are what the update overlay shows; the older short names stay for the shutdown.
    enum UpdateStep {
        NotDefined = 0,
        Checking = 1,
        Downloading = 2,
        MD5Check = 3,
        Extracting = 4,
        ExtractingFinished = 5,
        Installing = 6,
        InstallerFinished = 7,
        UpdateFailed = 8,
        NoUpdateAvailable = 9,
        StepNotStarted = NotDefined,
        StepDownloading = Downloading,
        StepExtracted = ExtractingFinished,
        StepInstalled = InstallerFinished
    };

    explicit BasicUpdateDriver(QObject* parent = nullptr);

    bool isAborted() const { return mAborted; }
    // The user or an error gave the update up: nothing more of it runs.
    void abortUpdate() { mAborted = true; }
    UpdateStep updateStep() const { return mUpdateStep; }
    UpdateStep currentStep() const { return mUpdateStep; }
    // Why the update failed; empty otherwise.
    QString updateError() const { return mUpdateError; }

    // At shutdown: finishes a running download or installs an extracted update on a background
    // thread and returns once that work has ended; nothing for an aborted driver, before the
    // download has started or after the installation.
    void installPendingUpdate();

Q_SIGNALS:
    void updateStepChanged();
    void downloadProgress(qlonglong bytesReceived, qlonglong bytesTotal);

protected:
    void setUpdateStep(UpdateStep step);
    void setUpdateError(const QString& error) { mUpdateError = error; }
    // The remaining work of the current step; runs on a background thread.
    virtual void completePendingWork() {}

private:
    bool mAborted = false;
    UpdateStep mUpdateStep = StepNotStarted;
    QString mUpdateError;
};
