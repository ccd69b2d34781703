#pragma once

#include "model/catalogue/AttributeValue.h"
#include "model/project/FormatChangePayload.h"
#include "startscreen/FullScreenStartScreenNavigationPage.h"

#include <QImage>
#include <QPointer>

class EmptyHelpWidget;
class FlatImageButton;
class FormatChangeRunner;
class Product;
class Project;
class QLabel;
class QProgressBar;
class Sheet;

// Copies the open project into the chosen product, shows each converted sheet, and ends the
// start screen with the copy. The open project is never changed.
class ChangeFormatProgressNavigationPage : public FullScreenStartScreenNavigationPage
{
    Q_OBJECT

public:
    ChangeFormatProgressNavigationPage(StartScreenWidget* startScreen, Product* product,
                                       const AttributeHash& attributes, bool copySheets, NavigationWidget* stack,
                                       NavigationPage* previous = nullptr);
    ~ChangeFormatProgressNavigationPage() override;

    // The page count of a copy of a project of sourceType with sourcePages pages into target.
    static int pageCountForFormatChange(int sourceType, int sourcePages, const Product* target);
    // Deleted from the event loop (the caller may be inside a runner's last signal), together
    // with its container when that lies in the temporary folder; once per project.
    static void deleteProjectLater(Project* project);

    Product* product() const { return mProduct.data(); }
    Project* newProject() const;
    FormatChangeRunner* runner() const;
    QLabel* statusLabel() const { return mStatusLabel; }
    QProgressBar* progressBar() const { return mProgressBar; }
    EmptyHelpWidget* preview() const { return mPreview; }
    FlatImageButton* cancelButton() const { return mCancelButton; }

Q_SIGNALS:
    void requestStart();

public Q_SLOTS:
    void onFormatChangeFinished(FormatChangePayload payload);
    void onSheetFilled(Sheet* sheet, QImage thumbnail);
    void onCancelButtonClicked();
    void onRightButtonClicked() override;

private Q_SLOTS:
    void start();

private:
    // Deletes the copy once nothing works on it any more.
    void discardNewProject();

    QPointer<Product> mProduct;
    QPointer<Project> mNewProject;
    QPointer<FormatChangeRunner> mRunner;
    QLabel* mStatusLabel = nullptr;
    QProgressBar* mProgressBar = nullptr;
    EmptyHelpWidget* mPreview = nullptr;
    FlatImageButton* mCancelButton = nullptr;
    bool mCancelled = false;
    bool mFinished = false;
};
