#pragma once

#include <QDialog>
#include <QPointer>

class DrawingView;
class Project;
class QPushButton;
class Sheet;

// A template project with a preset applied, shown full size: the overview first, a sheet opened
// from it, then paged with "<" and ">" until "Back" returns to the overview.
class PreviewDialog : public QDialog
{
    Q_OBJECT

public:
    PreviewDialog(Project* project, QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~PreviewDialog() override;

    DrawingView* view() const { return mView; }
    QPushButton* backButton() const { return mBack; }
    QPushButton* previousButton() const { return mPrevious; }
    QPushButton* nextButton() const { return mNext; }

public Q_SLOTS:
    void onDisplaySheet(Sheet* s);
    void onBack();
    void onPrevious();
    void onNext();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void step(int offset);

    QPointer<Project> mProject;
    DrawingView* mView = nullptr;
    QPushButton* mBack = nullptr;
    QPushButton* mPrevious = nullptr;
    QPushButton* mNext = nullptr;
};
