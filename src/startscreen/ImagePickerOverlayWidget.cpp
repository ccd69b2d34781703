/*
 * Lays out a notice with the selected and required photo counts above two buttons, and turns their
 * clicks into one signal with a flag. The panel neither closes itself nor changes the page; that
 * is left to the receiver of optionChoosen().
 */
#include "startscreen/ImagePickerOverlayWidget.h"

#include "widgets/toolkit/HighlightButton.h"
#include "widgets/toolkit/SvgImageButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

ImagePickerOverlayWidget::ImagePickerOverlayWidget(int selected, int required, QWidget* parent)
    : StyleAbleWidget(parent)
{
    setObjectName(QStringLiteral("ImagePickerOverlayWidget"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addSpacing(15);

    auto* info = new QHBoxLayout;
    info->setContentsMargins(10, 10, 10, 10);
    auto* icon = new SvgImageButton(this);
    icon->setObjectName(QStringLiteral("ImagePickerOverlayInfoButton"));
    // Disabled, the button serves as a plain icon that takes no clicks.
    icon->setEnabled(false);
    info->addWidget(icon);
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    // The first arg() fills %1 and the second %2, so 3 and 10 give "3 of 10 images selected". The
    // text is made once and does not follow later changes of the counts.
    auto* headline = new QLabel(tr("%1 of %2 images selected").arg(selected).arg(required), this);
    headline->setObjectName(QStringLiteral("ImagePickerOverlayInfoHeadline"));
    column->addWidget(headline);
    auto* subline = new QLabel(tr("You have not choosen the required images for this product."), this);
    subline->setObjectName(QStringLiteral("ImagePickerOverlayInfoSubline"));
    subline->setWordWrap(true);
    column->addWidget(subline);
    info->addLayout(column, 1);
    layout->addLayout(info);
    layout->addSpacing(15);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    mEditorButton = new HighlightButton(tr("to the editor"), this);
    mEditorButton->setObjectName(QStringLiteral("ImagePickerOverlayEditorButton"));
    mBackButton = new HighlightButton(tr("back to image picker"), this);
    mBackButton->setObjectName(QStringLiteral("ImagePickerOverlayBackButton"));
    // Equal stretch factors let both buttons grow alike when the panel is wider.
    buttons->addWidget(mEditorButton, 1);
    buttons->addSpacing(2);
    buttons->addWidget(mBackButton, 1);
    layout->addLayout(buttons);

    connect(mEditorButton, &QPushButton::clicked, this, [this] { Q_EMIT optionChoosen(false); });
    connect(mBackButton, &QPushButton::clicked, this, [this] { Q_EMIT optionChoosen(true); });
}
