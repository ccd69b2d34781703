#include "order/CartDialog.h"

#include "model/project/Project.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

CartDialog::CartDialog(Project* project, Mode mode, QWidget* parent)
    : QDialog(parent)
    , mProject(project)
    , mMode(mode)
{
    setObjectName(QStringLiteral("CartDialog"));
    setModal(true);
    setWindowTitle(tr("Cart"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("CartDialogText"));
    label->setWordWrap(true);
    // Until the checkout pages exist the wizard only names what it was opened for.
    if (mode == AddProject && project)
        label->setText(tr("Add to cart: %1").arg(project->documentName()));
    else
        label->setText(tr("Your cart"));
    layout->addWidget(label);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}
