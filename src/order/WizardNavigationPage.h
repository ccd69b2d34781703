#pragma once

#include <QWidget>

// A page of the order and export wizards. Stand-in until the wizard's navigation is built: a plain
// widget the pages derive from.
class WizardNavigationPage : public QWidget
{
    Q_OBJECT

public:
    explicit WizardNavigationPage(QWidget* parent = nullptr);
    ~WizardNavigationPage() override;
};
