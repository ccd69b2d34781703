#pragma once

#include <QDialog>

class ProgressWebEngineView;

// The licence texts of the libraries the program uses: the local start page of the licence
// folder in a web view, browsable by its links.
class LicenseDialog : public QDialog
{
    Q_OBJECT

public:
    explicit LicenseDialog(QWidget *parent);

    ProgressWebEngineView *webView() const { return mWebView; }

private:
    ProgressWebEngineView *mWebView = nullptr;
};
