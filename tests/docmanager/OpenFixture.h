#pragma once

// What the opening tests share: project files on disk and a poller that answers the modal
// boxes and file dialogs in turn.

#include "model/catalogue/ProductManager.h"
#include "model/project/Project.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <memory>

// Writes a project container at path; false when it could not be made.
inline bool writeProject(const QString& path, bool withSheets = false)
{
    QString error;
    std::unique_ptr<Project> project(Project::projectFromProduct(
        ProductManager::instance()->productForId(QStringLiteral("book_a4")), !withSheets, &error));
    if (!project || !project->saveAs(path, &error))
        return false;
    return true;
}

// Answers each modal widget with the next answer: "yes", "no", "ok" or "discard" for a box,
// "cancel" or a path for a file dialog. Every widget met is recorded as
// "title|text" (a box) or "title|filters" (a file dialog, filters joined by ";;"). Polls, so it
// is armed before the dialog runs and never leaves one waiting.
class DialogAnswerer : public QObject
{
public:
    explicit DialogAnswerer(const QStringList& answers)
        : mAnswers(answers)
    {
        connect(&mTimer, &QTimer::timeout, this, &DialogAnswerer::answer);
        mTimer.start(20);
    }

    QStringList seen;
    QStringList icons;

private:
    void answer()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (modal != mCurrent) {
            mCurrent = modal;
            mCurrentAnswer = mAnswers.isEmpty() ? QStringLiteral("unexpected") : mAnswers.takeFirst();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                seen << box->windowTitle() + "|" + box->text();
                icons << QString::number(int(box->icon()));
                QMessageBox::StandardButton button = QMessageBox::Ok;
                if (mCurrentAnswer == "yes")
                    button = QMessageBox::Yes;
                else if (mCurrentAnswer == "no")
                    button = QMessageBox::No;
                else if (mCurrentAnswer == "discard")
                    button = QMessageBox::Discard;
                if (QAbstractButton* target = box->button(button))
                    target->click();
                else
                    box->close();
                return;
            }
            if (auto* dialog = qobject_cast<QFileDialog*>(modal))
                seen << dialog->windowTitle() + "|" + dialog->nameFilters().join(";;");
        }
        // Repeated until the file dialog closes: one that is still setting itself up may drop it.
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            if (mCurrentAnswer == "cancel" || mCurrentAnswer == "unexpected") {
                dialog->reject();
            } else {
                if (auto* nameField = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                    nameField->setText(mCurrentAnswer);
                else
                    dialog->selectFile(mCurrentAnswer);
                QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            }
        } else if (!qobject_cast<QMessageBox*>(modal)) {
            modal->close();
        }
    }

    QStringList mAnswers;
    QPointer<QWidget> mCurrent;
    QString mCurrentAnswer;
    QTimer mTimer;
};
