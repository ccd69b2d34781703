#pragma once

#include "widgets/toolkit/TableViewDelegate.h"
#include "widgets/toolkit/TableViewNavigationPage.h"

#include <QList>

class Document;

// The page of photo sources a document can add albums from: a local folder and the sources
// usable on this machine.
class AlbumAddNavigator : public TableViewNavigationPage, public TableViewDelegate
{
    Q_OBJECT

public:
    // The source kinds of the rows.
    enum Row : int { LocalFolder = 0, IPhoto = 2, Aperture = 3, Dropbox = 5, Photos = 7, Google = 11 };

    AlbumAddNavigator(Document* document, bool googleFlag, NavigationWidget* stack, NavigationPage* previous,
                      bool pickerFlag);
    ~AlbumAddNavigator() override;

    QList<int> rows() const { return mRows; }
    TableView* tableView() const { return mTableView; }
    // Finds the local Dropbox folder from the account file and stores its path.
    static bool checkDropBoxAvailable();

    // TableViewDelegate
    int rowCount() const override;
    TableViewCell* tableViewCreateCellForIndex(int row, bool* flag) const override;
    void tableViewDidClickOnIndex(int row) override;
    void tableViewDidDoubleClickOnIndex(int row) override;

    QString title() const override;

private:
    void addLocalFolder();
    void openGooglePhotos();
    void openPhotosLibrary();
    void pushGroupList(int group);

    bool mPickerFlag = false;
    QList<int> mRows;
    Document* mDocument = nullptr;
    bool mClickGuard = false;
};
