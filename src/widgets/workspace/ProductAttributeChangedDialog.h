#pragma once

#include "model/project/Project.h"

#include <QDialog>
#include <QList>
#include <QPointer>

class QLabel;
class QShowEvent;
class WizardNavigationToolBar;

// Tells the user which product attributes of an opened project were changed to fit the
// catalogue, and whether its maximum page count was lowered. Application-modal but shown
// without blocking; it deletes itself when closed.
class ProductAttributeChangedDialog : public QDialog
{
    Q_OBJECT

public:
    ProductAttributeChangedDialog(Project* project, const AttributeHash& attributes, QWidget* parent = nullptr);
    ~ProductAttributeChangedDialog() override;

    // The changed-attribute rows and the page-count row, top to bottom.
    QList<QLabel*> rowLabels() const { return mRows; }
    WizardNavigationToolBar* navigationBar() const { return mNavigationBar; }

Q_SIGNALS:
    void shown();

public Q_SLOTS:
    void finish();

protected:
    void showEvent(QShowEvent* event) override;

private Q_SLOTS:
    void onShown();

private:
    // The table's kinds in the product's attribute order; kinds the product does not list follow
    // by name, so the rows never depend on the hash's order.
    static QList<const char*> orderedKinds(const Product* product, const AttributeHash& attributes);
    QLabel* addRow(const QString& text);

    QPointer<Project> mProject;
    QList<QLabel*> mRows;
    WizardNavigationToolBar* mNavigationBar = nullptr;
};
