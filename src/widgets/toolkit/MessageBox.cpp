#include "widgets/toolkit/MessageBox.h"

#include <QPointer>
#include <QString>

int MessageBox::warning(QWidget* parent, const QString& title, const QString& text,
                        QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    QPointer<QMessageBox> box = new QMessageBox(parent);
    box->setWindowTitle(title);
    box->setText(text);
    box->setStandardButtons(buttons);
    box->setDefaultButton(defaultButton);
    const int result = box->exec();
    // The parent may have taken the box with it while the question was open.
    delete box.data();
    return result;
}
