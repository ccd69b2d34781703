/*
 * Builds a list of changed product attributes under a picture and a headline, with one button to
 * confirm. The constructor does nearly all the work: it orders the kinds, makes a row for each and
 * notifies the project's observers, then adds a page count row if the product's maximum is
 * exceeded. Showing the dialog emits shown(), whose queued slot applies the fixed-size modal
 * setup. Confirming accepts the dialog, which also deletes it.
 */
#include "widgets/workspace/ProductAttributeChangedDialog.h"

#include "app/Utilities.h"
#include "model/catalogue/AttributeName.h"
#include "model/catalogue/Product.h"
#include "model/persistence/PropertyKeys.h"
#include "order/WizardNavigationToolBar.h"
#include "widgets/toolkit/GuiBase.h"
#include "widgets/toolkit/HighlightButton.h"
#include "widgets/toolkit/RedShapedProgressButton.h"

#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

namespace {
constexpr int kDialogWidth = 827;
constexpr int kDialogHeight = 600;
constexpr int kHeadlineHeight = 40;
constexpr int kRowHeight = 30;
}

ProductAttributeChangedDialog::ProductAttributeChangedDialog(Project* project, const AttributeHash& attributes,
                                                             QWidget* parent)
    : QDialog(parent)
    , mProject(project)
{
    setObjectName(QStringLiteral("productAttributeChangedDialog"));
    // Accepting or closing deletes the dialog, so it must be created with new and not be used
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kDialogWidth, kDialogHeight);
    setWindowModality(Qt::ApplicationModal);
    // A window of its own: the main window's sheet does not reach it.
    GuiBase::applyStyleSheet(this);

    auto* picture = new QLabel(this);
    picture->setContentsMargins(0, 0, 0, 0);
    picture->setAlignment(Qt::AlignLeft);
    picture->setPixmap(cachedPixmapFromFile(QStringLiteral(":/images/attribute_change.jpg")));

    auto* headline = new QLabel(tr("Product Attributes Changed"), this);
    headline->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    headline->setFixedHeight(kHeadlineHeight);
    headline->setObjectName(QStringLiteral("ProductAttributeChangedHeadlineLabel"));

    auto* explanation = new QLabel(tr("Due to Production Reasons some product Attributes have to be changed."), this);
    explanation->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    explanation->setWordWrap(true);
    explanation->setObjectName(QStringLiteral("ProductAttributeChangedLabel"));

    // The layout has no parent until setLayout() below; the labels already belong to the dialog.
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(0);
    layout->addWidget(picture, 0, Qt::AlignHCenter);
    layout->addWidget(headline, 0, Qt::AlignLeft);
    layout->addWidget(explanation);

    Product* product = project ? project->product() : nullptr;
    // Without a project the count is 0, so the page count row at the end cannot appear.
    const int pageCount = project ? Project::pageCount(project->sheets()) : 0;
    for (const char* key : orderedKinds(product, attributes)) {
        const AttributeValue& changed = attributes[key];
        // The kind stored in the value wins; the table's key stands in when the value has none.
        const char* kind = changed.kind() ? changed.kind() : key;
        // This kind gets a fixed text without a value, and skips the notification below.
        if (kind == AttributeName::PosterShape) {
            layout->addWidget(addRow(tr("Cut Countour")));
            continue;
        }
        // The row shows what the project holds now; the table's entry is used only as the first
        // value of the notification.
        const AttributeValue current = project ? project->attribute(kind) : AttributeValue();
        QString text = QStringLiteral("- ");
        // Without a product there are no localized names, and the row is just the dash.
        if (product)
            text += addDoubleDotIfNeeded(product->localizedAttributeName(kind))
                    + product->localizedAttributeValue(current, pageCount);
        // Whatever shows attributes refreshes; the replacement itself was made while loading.
        if (project)
            project->emitFakePropertyChange(project, PropertyKeys::attribute, QVariant::fromValue(changed),
                                            QVariant::fromValue(current));
        layout->addWidget(addRow(text));
    }

    // With a maximum of 100 and a project of 120 pages the row names 100; at exactly 100 pages
    // there is no row. Products with a fixed sheet count never get one.
    if (product && !product->hasFixedSheetCount() && product->pageCountMax() < pageCount)
        layout->addWidget(addRow(QStringLiteral("- ") + tr("Max pagecount was set to %1").arg(product->pageCountMax())));

    // Takes up the spare height, so that the rows stay at the top and the button bar at the
    // bottom.
    layout->addStretch();

    mNavigationBar = new WizardNavigationToolBar(this);
    mNavigationBar->leftButton->hide();
    mNavigationBar->nextButton->hide();
    mNavigationBar->middleButton->setText(tr("Confirm changes"));
    mNavigationBar->middleButton->show();
    connect(mNavigationBar->middleButton, &QAbstractButton::clicked, this, &ProductAttributeChangedDialog::finish);
    layout->addWidget(mNavigationBar);

    setLayout(layout);
    // Queued, so the slot runs from the event loop after showEvent() has returned.
    connect(this, &ProductAttributeChangedDialog::shown, this, &ProductAttributeChangedDialog::onShown,
            Qt::QueuedConnection);
}

ProductAttributeChangedDialog::~ProductAttributeChangedDialog() = default;

void ProductAttributeChangedDialog::finish()
{
    accept();
}

void ProductAttributeChangedDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Q_EMIT shown();
}

void ProductAttributeChangedDialog::onShown()
{
    GuiBase::setFixedSizedModalDialog(this);
}

QList<const char*> ProductAttributeChangedDialog::orderedKinds(const Product* product, const AttributeHash& attributes)
{
    QList<const char*> ordered;
    // If the product lists A, B, C and the table holds Z, C, A, the result is A, C, Z. Without a
    // product all kinds go through the sort below.
    if (product) {
        for (const char* kind : product->attributeNames()) {
            if (attributes.contains(kind))
                ordered << kind;
        }
    }
    QList<const char*> rest;
    for (auto it = attributes.cbegin(); it != attributes.cend(); ++it) {
        if (!ordered.contains(it.key()))
            rest << it.key();
    }
    // A plain comparison of the pointers would sort by address; strcmp sorts by text, and a null
    // key counts as empty because strcmp cannot take null.
    std::sort(rest.begin(), rest.end(), [](const char* a, const char* b) {
        return std::strcmp(a ? a : "", b ? b : "") < 0;
    });
    return ordered + rest;
}

QLabel* ProductAttributeChangedDialog::addRow(const QString& text)
{
    auto* row = new QLabel(text, this);
    row->setFixedHeight(kRowHeight);
    // Even rows gray, odd rows white: the style sheet alternates the grounds by these names.
    row->setObjectName(mRows.size() % 2 == 0 ? QStringLiteral("ProductAttributeChangedLabelGray")
                                             : QStringLiteral("ProductAttributeChangedLabelWhite"));
    mRows << row;
    return row;
}
