#pragma once

// What the project-command tests share: saved projects with unused images, and a poller that
// answers modal boxes by button text and file dialogs by path.

#include "app/ApplicationDefault.h"
#include "controller/DocumentManager.h"
#include "controller/MainWindow.h"
#include "model/catalogue/ProductManager.h"
#include "model/persistence/DbFile.h"
#include "model/project/Project.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QRandomGenerator>
#include <QBuffer>
#include <QTimer>

inline DocumentManager* manager()
{
    return DocumentManager::instance();
}

inline MainWindow* mainWindow()
{
    return qobject_cast<MainWindow*>(manager()->mainWindow());
}

// A noise picture, which PNG cannot shrink: about 3 bytes a pixel.
inline QByteArray noisePng(int side, quint32 seed)
{
    QImage image(side, side, QImage::Format_RGB888);
    QRandomGenerator random(seed);
    for (int y = 0; y < side; ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < side * 3; ++x)
            line[x] = uchar(random.bounded(256));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A project saved as folder/name with about unusedMiB of images no item uses.
inline Project* savedProject(const QString& folder, const QString& name, int unusedMiB = 0)
{
    QString error;
    Project* project = Project::projectFromProduct(ProductManager::instance()->products().first(), false, &error);
    if (!project)
        return nullptr;
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name + QLatin1Char('.') + ApplicationDefault::projectFileExtenstion();
    if (!project->saveAs(path, &error)) {
        delete project;
        return nullptr;
    }
    // 591 × 591 noise is one MiB as PNG.
    for (int i = 0; i < unusedMiB; ++i)
        project->dbFile()->addImage(noisePng(591, quint32(i + 1)), DbFile::ImageTypeImage, QString());
    project->setIsDirty(false);
    return project;
}

inline QString integrityCheck(const QString& path)
{
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"), {path, QStringLiteral("PRAGMA integrity_check;")});
    if (!sqlite.waitForFinished(60000))
        return QStringLiteral("sqlite3 did not run");
    return QString::fromUtf8(sqlite.readAllStandardOutput()).trimmed();
}

// Every message of the run from collectLogLines() on, passed on to the previous handler too.
namespace logcapture {
inline QStringList lines;
inline QtMessageHandler previous = nullptr;
inline void collect(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    lines << message;
    if (previous)
        previous(type, context, message);
}
} // namespace logcapture

inline void collectLogLines()
{
    logcapture::previous = qInstallMessageHandler(logcapture::collect);
}

// The collected lines that contain part.
inline QStringList loggedWith(const QString& part)
{
    QStringList found;
    for (const QString& line : std::as_const(logcapture::lines)) {
        if (line.contains(part))
            found << line;
    }
    return found;
}

inline bool logged(const QString& part)
{
    return !loggedWith(part).isEmpty();
}

inline QString buttonText(const QAbstractButton* button)
{
    return button->text().remove(QLatin1Char('&'));
}

// Answers each modal widget met with the next answer: for a box the text of the button to
// click, for a file dialog "cancel" or a path, for another dialog "cancel", "keep" or the text of
// a button to click once it is shown and enabled. Every box is recorded as "title|text|informative".
class ModalAnswerer : public QObject
{
public:
    explicit ModalAnswerer(const QStringList& answers)
        : mAnswers(answers)
    {
        connect(&mTimer, &QTimer::timeout, this, &ModalAnswerer::answer);
        mTimer.start(20);
    }

    QStringList seen;
    int unanswered = 0;

private:
    void answer()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (modal != mCurrent) {
            mCurrent = modal;
            if (mAnswers.isEmpty()) {
                ++unanswered;
                mCurrentAnswer = QStringLiteral("cancel");
            } else {
                mCurrentAnswer = mAnswers.takeFirst();
            }
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                seen << box->windowTitle() + QLatin1Char('|') + box->text() + QLatin1Char('|') + box->informativeText();
                for (QAbstractButton* button : box->buttons()) {
                    if (buttonText(button) == mCurrentAnswer) {
                        button->click();
                        return;
                    }
                }
                box->close();
                return;
            }
            if (auto* dialog = qobject_cast<QFileDialog*>(modal))
                seen << dialog->windowTitle() + QLatin1Char('|') + dialog->nameFilters().join(QStringLiteral(";;"));
            else
                seen << QString::fromLatin1(modal->metaObject()->className());
        }
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            if (mCurrentAnswer == QLatin1String("cancel")) {
                dialog->reject();
            } else {
                if (auto* nameField = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                    nameField->setText(mCurrentAnswer);
                dialog->selectFile(mCurrentAnswer);
                QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            }
        } else if (!qobject_cast<QMessageBox*>(modal) && mCurrentAnswer == QLatin1String("cancel")) {
            modal->close();
        } else if (!qobject_cast<QMessageBox*>(modal)) {
            // Another dialog: its visible, enabled button of that text, once there is one.
            for (QAbstractButton* button : modal->findChildren<QAbstractButton*>()) {
                if (button->isVisible() && button->isEnabled() && buttonText(button) == mCurrentAnswer) {
                    button->click();
                    return;
                }
            }
        }
    }

    QStringList mAnswers;
    QPointer<QWidget> mCurrent;
    QString mCurrentAnswer;
    QTimer mTimer;
};
