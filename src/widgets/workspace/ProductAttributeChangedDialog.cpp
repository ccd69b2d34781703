#include "widgets/workspace/ProductAttributeChangedDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

ProductAttributeChangedDialog::ProductAttributeChangedDialog(Project* project, const AttributeHash& attributes,
                                                             QWidget* parent)
    : QDialog(parent)
    , mProject(project)
    , mAttributes(attributes)
{
    setObjectName(QStringLiteral("productAttributeChangedDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Some product options of this project were changed."), this));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

ProductAttributeChangedDialog::~ProductAttributeChangedDialog() = default;
