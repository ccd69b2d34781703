#pragma once

#include <QDialog>

class NavigationWidget;

// The photo export: a fixed-size modal dialog whose page stack leads from the choice of a folder
// to the export of every photo the active project uses.
class SaveImagesDialog : public QDialog
{
    Q_OBJECT

public:
    explicit SaveImagesDialog(QWidget* parent = nullptr);
    ~SaveImagesDialog() override;

    NavigationWidget* navigationWidget() const { return mNavigationWidget; }

Q_SIGNALS:
    void shown();

public Q_SLOTS:
    // The native window exists only once shown; it is fixed from the event loop afterwards.
    void onShown();

protected:
    void showEvent(QShowEvent* event) override;

private:
    NavigationWidget* mNavigationWidget = nullptr;
};
