#pragma once

#include <QDialog>
#include <QPointer>

class NavigationWidget;
class Project;
class QWebEngineView;

// The modal order wizard: a page stack whose first page follows from the mode; it refuses to
// close while one of its pages forbids it.
class CartDialog : public QDialog
{
    Q_OBJECT

public:
    enum Mode {
        AddProject = 0,
        OpenCart = 1
    };

    CartDialog(Project* project, Mode mode, QWidget* parent = nullptr);

    Mode mode() const { return mMode; }
    Project* project() const { return mProject.data(); }
    // Whether the user asked for a new project on the way out; no page asks for one.
    bool newProjectRequested() const { return false; }

    NavigationWidget* navigationWidget() const { return mStack; }

Q_SIGNALS:
    void shown();

public Q_SLOTS:
    void onShown();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QPointer<Project> mProject;
    Mode mMode = AddProject;
    NavigationWidget* mStack = nullptr;
    QWebEngineView* mUploadView = nullptr;
};
