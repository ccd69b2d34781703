#pragma once

#include <QDialog>
#include <QString>

class NavigationWidget;
class PdfCreationNavigationPage;
class Project;

// Renders the preview PDF of a project into a chosen file on one PDF-creation page; the user
// leaves with its Close button once the file is written, the render cancelled or failed.
class PdfPreviewCreationDialog : public QDialog
{
    Q_OBJECT

public:
    PdfPreviewCreationDialog(Project* project, const QString& path, QWidget* parent = nullptr);
    ~PdfPreviewCreationDialog() override;

    QString path() const { return mPath; }
    PdfCreationNavigationPage* page() const { return mPage; }

private:
    QString mPath;
    NavigationWidget* mStack = nullptr;
    PdfCreationNavigationPage* mPage = nullptr;
};
