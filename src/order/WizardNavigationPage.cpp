/*
 * Supplies the common parts of a wizard page: a tool bar, a centred check box row, a picture with
 * texts, and small helpers for messages and flag bits. The constructor adds the tool bar to the
 * content layout, and insertOptionContent later puts its block in front of it. The row that
 * createOptionCheckBox hands out can serve as the bottom of that block.
 */
#include "order/WizardNavigationPage.h"

#include "order/WizardNavigationToolBar.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/toolkit/RedShapedProgressButton.h"

#include "app/Utilities.h"
#include "order/WizardNavigationToolBar.h"
#include "widgets/toolkit/CheckBox.h"
#include "widgets/toolkit/HighlightButton.h"
#include "widgets/toolkit/ClickLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

WizardNavigationPage::WizardNavigationPage(NavigationWidget* stack, NavigationPage* previous)
    : NavigationPage(stack, previous)
{
    toolBar = new WizardNavigationToolBar(this);
    mContentLayout->addWidget(toolBar);
    connect(toolBar->nextButton, &QAbstractButton::clicked, this, &WizardNavigationPage::onNextButtonClicked);
}

WizardNavigationPage::~WizardNavigationPage() = default;

void WizardNavigationPage::onNextButtonClicked()
{
}

void WizardNavigationPage::showPlainMessage(QMessageBox::Icon icon, const QString& title, const QString& text)
{
    QMessageBox box(icon, title, text, QMessageBox::Ok);
    // Without this the box guesses the format, and a text containing tags could be shown as rich
    // text.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// The row belongs to parent and holds both box and label; row may be null if the caller needs just
// the box. Clicking the label toggles the box, as clicking the box itself does.
CheckBox* WizardNavigationPage::createOptionCheckBox(const QString& text, QWidget* parent, QWidget** row)
{
    auto* widget = new QWidget(parent);
    widget->setObjectName(QStringLiteral("aeWidget"));
    auto* box = new CheckBox(widget);
    box->setChecked(false);
    auto* label = new ClickLabel(text, widget);
    connect(label, &ClickLabel::clicked, box, &QAbstractButton::toggle);
    auto* layout = new QHBoxLayout(widget);
    layout->addStretch();
    layout->addWidget(box, 0, Qt::AlignCenter);
    layout->addWidget(label, 0, Qt::AlignCenter);
    layout->addStretch();
    if (row)
        *row = widget;
    return box;
}

void WizardNavigationPage::insertOptionContent(const QString& picturePath, QLabel* title,
                                               const QList<QLabel*>& descriptions, QWidget* row)
{
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("PdfAutomaticEnhancement"));
    picture->setPixmap(cachedPixmapFromFile(picturePath));
    title->setObjectName(QStringLiteral("aeWidgetDescription"));

    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(0, 41, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(picture, 0, Qt::AlignHCenter);
    layout->addWidget(title, 0, Qt::AlignHCenter | Qt::AlignTop);
    for (QLabel* label : descriptions) {
        label->setWordWrap(true);
        layout->addWidget(label, 0, Qt::AlignHCenter | Qt::AlignTop);
    }
    // The stretch takes up the spare height, which keeps the texts at the top and the row at the
    // bottom.
    layout->addStretch();
    layout->addWidget(row, 0, Qt::AlignBottom);
    // Index 0 places the block above the tool bar. The layout also reparents the labels and the
    // row handed in.
    mContentLayout->insertLayout(0, layout);

    // Overrides the buttons' earlier state, so a page wanting a left button or another caption
    // must set it after this call.
    toolBar->leftButton->hide();
    toolBar->nextButton->setText(tr("Next"));
    toolBar->nextButton->show();
}

// Other bits stay as they are: with flags 5, switching 4 off gives 1 and switching 2 on gives 7.
void WizardNavigationPage::applyOptionFlag(int& flags, int flag, bool on)
{
    if (on)
        flags |= flag;
    else
        flags &= ~flag;
}
