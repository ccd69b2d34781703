/*
 * Builds the picture, the texts and the two buttons of the explanation in one column and turns
 * button clicks into its own signals. It neither closes itself nor starts the change; whoever
 * shows it connects the signals. The object names are the hooks for the style sheet.
 */
#include "widgets/toolkit/ChangeFormatOptionWidgetOverlayWidget.h"

#include "app/Utilities.h"
#include "widgets/toolkit/HighlightButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

ChangeFormatOptionWidgetOverlayWidget::ChangeFormatOptionWidgetOverlayWidget(QWidget* parent)
    : StyleAbleWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("ChangeFormatPictureLabel"));
    picture->setPixmap(cachedPixmapFromFile(QStringLiteral(":/images/format_change.jpg")));
    picture->setContentsMargins(0, 0, 0, 0);
    picture->setAlignment(Qt::AlignLeft);
    layout->addWidget(picture, 0, Qt::AlignHCenter);
    layout->addSpacing(15);

    // The source texts here are German and those of the buttons English; without a translation
    // they appear as written.
    auto* headline = new QLabel(tr("Ein neues Projekt mit einem neuen Format"), this);
    headline->setObjectName(QStringLiteral("ChangeFormatHeadlineLabel"));
    headline->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    headline->setFixedHeight(40);
    layout->addWidget(headline, 0, Qt::AlignLeft);

    auto* description = new QLabel(tr("Bei der Anpassung des Formats wird eine Kopie des aktuellen Projekts erstellt."), this);
    description->setObjectName(QStringLiteral("ChangeFormatDescriptionLabel"));
    description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    description->setWordWrap(true);
    layout->addWidget(description);

    // A row of its own gives the note a right margin of 5, which the column's zero margins do not.
    auto* noteRow = new QHBoxLayout;
    noteRow->setContentsMargins(0, 0, 5, 0);
    auto* note = new QLabel(tr("Im Anschluss können sie das Format wählen in die das neue Projekt angepasst werden soll. "
                               "Nach der automatischen Anpassungen sollten sie noch die Bildausschnitte bzw. die "
                               "Platzierung der Elemente auf der Seite nach ihren Wünschen ändern."),
                            this);
    // Shares its name with the description, so one style rule by that name covers both texts.
    note->setObjectName(QStringLiteral("ChangeFormatDescriptionLabel"));
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    note->setWordWrap(true);
    noteRow->addWidget(note);
    layout->addLayout(noteRow);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    mCancelButton = new HighlightButton(tr("Cancel"), this);
    mCancelButton->setObjectName(QStringLiteral("ChangeFormatCancelButton"));
    mNextButton = new HighlightButton(tr("Next"), this);
    mNextButton->setObjectName(QStringLiteral("ChangeFormatNextButton"));
    buttons->addWidget(mCancelButton);
    // The stretch takes the free width and keeps Cancel at the left and Next at the right.
    buttons->addStretch(1);
    buttons->addWidget(mNextButton);
    layout->addLayout(buttons);

    // Signal to signal: a click is passed on as it is, without a slot in between.
    connect(mCancelButton, &QPushButton::clicked, this, &ChangeFormatOptionWidgetOverlayWidget::onCancelClicked);
    connect(mNextButton, &QPushButton::clicked, this, &ChangeFormatOptionWidgetOverlayWidget::onForwardClicked);
}
