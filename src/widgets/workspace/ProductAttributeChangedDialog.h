#pragma once

#include "model/project/Project.h"

#include <QDialog>
#include <QPointer>

// Tells the user which product attributes of an opened project were changed to fit the
// catalogue. Non-modal; it deletes itself when closed.
class ProductAttributeChangedDialog : public QDialog
{
    Q_OBJECT

public:
    ProductAttributeChangedDialog(Project* project, const AttributeHash& attributes, QWidget* parent = nullptr);
    ~ProductAttributeChangedDialog() override;

    int attributeCount() const { return int(mAttributes.size()); }

private:
    QPointer<Project> mProject;
    AttributeHash mAttributes;
};
