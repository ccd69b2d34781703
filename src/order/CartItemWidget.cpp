/*
 * Shows one cart item as a row and carries the user's edits back into it. The constructor fills
 * the controls from the item and its product, connects them, and then calls the two refresh
 * methods that later edits reuse. A changed quantity is written to the item, after which the
 * shared cart is saved and announces it; a changed title is handed to the item. Removal starts
 * from the trash button or from a quantity of 0, and both ask first and end in removeFromCart. The
 * slots tolerate a null item, but the constructor needs a real one.
 */
#include "order/CartItemWidget.h"

#include "app/LocalisationUtilities.h"
#include "app/Utilities.h"
#include "model/catalogue/AttributeName.h"
#include "model/catalogue/AttributeValue.h"
#include "model/catalogue/Product.h"
#include "online/GoogleAnalyticsManager.h"
#include "order/CartItem.h"
#include "order/CartManager.h"
#include "order/CartOrder.h"
#include "widgets/toolkit/GuiBase.h"
#include "widgets/toolkit/HeadLineLabel.h"
#include "widgets/toolkit/PixmapLabel.h"
#include "widgets/toolkit/QuantitySpinBox.h"
#include "widgets/toolkit/SvgImageButton.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QVBoxLayout>

namespace {

CartOrder* sharedCart()
{
    return CartManager::sharedCartManager()->cartOrder();
}

// The kinds a row never lists: their choices show on the cover or in the material already.
bool isHiddenKind(const char* kind)
{
    // Built once, on the first call. The kind is compared by its text, so two pointers to equal
    // names give the same answer.
    static const QStringList hidden{QStringLiteral("embossingBox"), QStringLiteral("embossingColor"),
                                    QStringLiteral("embossingFont"), QStringLiteral("coverMaterial"),
                                    QStringLiteral("coverPaper")};
    return hidden.contains(QString::fromLatin1(kind));
}

} // namespace

CartItemWidget::CartItemWidget(CartItem* item, bool editable, QWidget* parent)
    : StyleAbleWidget(parent)
    , mItem(item)
{
    Product* product = item->product();

    mPreview = new PixmapLabel(item->previewImageFileName(), QSize(180, 180), this);
    mPreview->setFixedSize(180, 180);

    QString headline;
    if (product) {
        headline = LocalisationUtilities::instance()->translatedProductString(product->group());
        // The title is added only when it differs from the translated group: group "Book" with
        // title "Classic" gives "Book: Classic", while title "Book" gives just "Book".
        if (product->title() != headline)
            headline += QStringLiteral(": ") + product->title();
    }
    mHeadline = new HeadLineLabel(headline, this);
    mHeadline->setObjectName(QStringLiteral("headLineLabel"));
    // Without this, QLabel guesses the format and could render a name containing tags as rich
    // text.
    mHeadline->setTextFormat(Qt::PlainText);

    mUnitPrice = new QLabel(this);
    mUnitPrice->setObjectName(QStringLiteral("priceLabel"));
    mSubtotal = new QLabel(this);
    mSubtotal->setObjectName(QStringLiteral("priceLabel"));
    mSubtotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    const QDateTime placed = item->infoPlacedInCartDate();
    mDate = new QLabel(placed.isValid() ? tr("added at %1 to the cart")
                                              .arg(placed.toLocalTime().toString(QStringLiteral("dd.MM.yyyy")))
                                        : QString(),
                       this);
    mDate->setObjectName(QStringLiteral("dateLabel"));
    mTotalCaption = new QLabel(tr("total:"), this);

    // The first item has index 0 and shows "1."; an item that is not in the shared cart has index
    // -1 and shows "0.".
    const int position = int(sharedCart()->items().indexOf(item)) + 1;
    mPosition = new HeadLineLabel(tr("%1.").arg(position), this);
    mPosition->setObjectName(QStringLiteral("headLineLabel"));

    mCopiesCaption = new QLabel(tr("Copies:"), this);
    mCopies = new QuantitySpinBox(this);

    mTitle = new QLineEdit(item->title(), this);
    mTitle->setObjectName(QStringLiteral("cartItemTitle"));
    mTitle->setReadOnly(!editable);

    mTrash = new SvgImageButton(this);
    mTrash->setObjectName(QStringLiteral("toolbarTrashButton"));
    mTrash->setVisible(editable);

    auto* options = new QFormLayout;
    options->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    options->setRowWrapPolicy(QFormLayout::DontWrapRows);
    options->setSpacing(3);
    // Adds the visible row and the pair returned by options() in one step, so both keep the same
    // order. The text is passed separately because the fields are different widget types, and it
    // stays as it was when the row was built.
    auto addOption = [this, options](const QString& caption, QWidget* field, const QString& text) {
        options->addRow(caption, field);
        mOptions << qMakePair(caption, text);
    };
    addOption(tr("Producttitle:"), mTitle, item->title());
    if (product) {
        auto* format = new QLabel(product->description(), this);
        format->setWordWrap(true);
        addOption(tr("Format:"), format, format->text());
        if (!product->hasFixedSheetCount()) {
            auto* pages = new QLabel(tr("%1 pages").arg(item->pageCount()), this);
            addOption(tr("Pagecount:"), pages, pages->text());
        }
        for (const char* kind : product->attributeNamesVisibleForHumans()) {
            if (isHiddenKind(kind))
                continue;
            const AttributeValue value = item->activeValueforProductAttributeName(kind);
            QString text;
            if (value.flag(AttributeValue::kIsCheckBoxAttributeKey)) {
                // Only the id for "not checked" reads as No; every other id, an empty one
                // included, reads as Yes.
                text = value.text(AttributeValue::kIdKey) == QLatin1String(AttributeValue::kCheckBoxNotCheckedKey)
                           ? tr("No")
                           : tr("Yes");
            } else {
                text = product->localizedAttributeValue(value, int(item->pageCount()));
            }
            auto* label = new QLabel(text, this);
            label->setWordWrap(true);
            addOption(addDoubleDotIfNeeded(product->localizedAttributeName(kind)), label, text);
        }

        const OrderQuantity quantity = product->orderQuantity();
        mCopies->setSingleStep(quantity.step);
        // Has to come before setValue, which clamps to the range in force: under a maximum of 99,
        // a stored quantity of 150 would show as 99.
        mCopies->setMaximum(copiesMaximum(quantity));
        mCopies->setValue(int(item->quantity()));
        // Connected after the initial value is set, so that building a row does not run the
        // handler, which could save the cart or ask about removal.
        connect(mCopies, &QSpinBox::valueChanged, this, &CartItemWidget::onQuantityChanged);
        connect(mCopies, &QSpinBox::editingFinished, this, &CartItemWidget::onQuantityEditingFinished);
    } else {
        // A product the catalogue no longer has: no copies, prices or options to offer.
        for (QWidget* widget : {static_cast<QWidget*>(mCopies), static_cast<QWidget*>(mCopiesCaption),
                                static_cast<QWidget*>(mUnitPrice), static_cast<QWidget*>(mSubtotal),
                                static_cast<QWidget*>(mTotalCaption)})
            widget->hide();
    }
    // Connected outside the product branch, so an item whose product is gone can still be renamed
    // or removed.
    connect(mTitle, &QLineEdit::editingFinished, this, &CartItemWidget::onItemTitleEndEdited);
    connect(mTrash, &QAbstractButton::clicked, this, &CartItemWidget::onRemoveButtonClicked);

    auto* left = new QVBoxLayout;
    left->addWidget(mPreview);
    left->addStretch();

    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->addWidget(mPosition, 0, Qt::AlignLeft);
    header->addWidget(mHeadline, 0, Qt::AlignLeft);
    header->addWidget(mTrash, 0, Qt::AlignLeft);
    header->addStretch();

    auto* second = new QHBoxLayout;
    second->setContentsMargins(0, 0, 0, 0);
    second->addWidget(mDate, 0, Qt::AlignLeft);
    second->addWidget(mUnitPrice, 0, Qt::AlignRight);

    auto* copies = new QFormLayout;
    copies->setRowWrapPolicy(QFormLayout::DontWrapRows);
    copies->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    copies->setSpacing(1);
    copies->setFormAlignment(Qt::AlignTop | Qt::AlignHCenter);
    copies->setLabelAlignment(Qt::AlignRight);
    copies->setContentsMargins(0, 0, 0, 0);
    copies->addRow(mCopiesCaption, mCopies);
    copies->addRow(mTotalCaption, mSubtotal);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addLayout(copies);

    auto* right = new QVBoxLayout;
    right->setSpacing(3);
    right->addLayout(header);
    right->addLayout(second);
    right->addSpacing(12);
    right->addLayout(options, 1);
    right->addLayout(bottom);
    right->addSpacing(1);

    auto* line = new QHBoxLayout;
    line->setSpacing(0);
    line->addLayout(left);
    line->addSpacing(20);
    line->addLayout(right);

    // value(0) yields a null pointer for an empty list, where an index access would be invalid.
    // Only the first row of an editable cart goes without a separator; a read-only row has one in
    // any position.
    const bool first = sharedCart()->items().value(0) == item;
    if (!first || !editable) {
        line->setContentsMargins(0, 10, 0, 10);
        auto* separator = new QWidget(this);
        separator->setObjectName(QStringLiteral("cartItemWidgetItemSplitter"));
        auto* column = new QVBoxLayout(this);
        column->setSpacing(0);
        column->setContentsMargins(10, 0, 10, 0);
        column->addWidget(separator);
        column->addLayout(line);
    } else {
        line->setContentsMargins(10, 10, 10, 10);
        setLayout(line);
    }

    // Comes last because it needs the labels and the title field. It also runs for an item without
    // a product, so the item's price methods are called in that case too, although the labels are
    // hidden.
    refreshPrices();
    updateItemTitleAppearence();
}

int CartItemWidget::copiesMaximum(const OrderQuantity& quantity)
{
    // A positive maximum from the product wins over the derived one.
    if (quantity.max > 0)
        return quantity.max;
    // Without one, min 1 and step 1 allow 500 copies, while min 5 and step 5 give 12500, which is
    // cut to 10000. The 64-bit product keeps large values from overflowing before the cap applies.
    return int(qMin<qint64>(qint64(quantity.min) * quantity.step * 500, 10000));
}

QList<QPair<QString, QString>> CartItemWidget::options() const
{
    return mOptions;
}

void CartItemWidget::refreshPrices()
{
    if (!mItem)
        return;
    mUnitPrice->setText(mItem->oneAtDescription(false));
    mSubtotal->setText(mItem->subTotal(false).valueForHumans());
}

void CartItemWidget::updateItemTitleAppearence()
{
    if (!mItem)
        return;
    // Style sheet selectors on a property are not evaluated again when the property changes, hence
    // the repolish right after.
    mTitle->setProperty("titlenotchanged", !mItem->titleChanged());
    GuiBase::repolish(mTitle);
}

void CartItemWidget::onItemTitleEndEdited()
{
    if (!mItem)
        return;
    // An empty title is never stored; the field goes back to the item's current one.
    if (!mTitle->displayText().isEmpty())
        mItem->setTitle(mTitle->displayText());
    else
        mTitle->setText(mItem->title());
    updateItemTitleAppearence();
}

void CartItemWidget::onQuantityChanged(int value)
{
    if (!mItem || !mItem->product())
        return;
    // An unchanged value causes no save and no signal. Zero is let through even if the stored
    // quantity is 0, so it reaches the removal question.
    if (value != 0 && quint64(value) == mItem->quantity())
        return;
    if (value == 0) {
        // Once the item is removed, nothing below may run, since it would use the item again. If
        // the user declines with quantity 10 and minimum 5, the nested call stores 5, saves and
        // refreshes, and this outer call must not go on to store 0.
        if (removeCartItem())
            return;
        // Setting the box comes back here with the minimum.
        mCopies->setValue(mItem->product()->orderQuantity().min);
        return;
    }
    // The item is updated and the cart saved before the signal goes out, so receivers already read
    // the new quantity.
    mItem->setQuantity(quint64(value));
    sharedCart()->save();
    Q_EMIT sharedCart()->quantityChanged();
    refreshPrices();
}

void CartItemWidget::onQuantityEditingFinished()
{
    const int step = mCopies->singleStep();
    const int value = mCopies->value();
    // Rounds down to a whole step: with step 5, 13 becomes 10, and 3 becomes 0, which leads to the
    // removal question if the box accepts it. Waiting for the end of editing leaves half-typed
    // numbers alone, and the test for step >= 2 also keeps 0 out of the modulo.
    if (step >= 2 && value % step != 0)
        mCopies->setValue(value - value % step);
}

bool CartItemWidget::askRemoval() const
{
    QMessageBox box(QMessageBox::Question, tr("remove position"),
                    tr("Do you want to delete the position %1 from the cart?").arg(mItem ? mItem->title() : QString()),
                    QMessageBox::Yes | QMessageBox::No);
    // Pressing Enter straight away keeps the item, and so does any answer other than Yes.
    box.setDefaultButton(QMessageBox::No);
    box.setTextFormat(Qt::PlainText);
    return box.exec() == QMessageBox::Yes;
}

void CartItemWidget::removeFromCart()
{
    if (!mItem)
        return;
    // The item leaves the cart before the signal, so a receiver that reads the list no longer
    // finds it. The item is not used after this call.
    sharedCart()->removeItem(mItem, true);
    Q_EMIT cartItemRemoved();
}

bool CartItemWidget::removeCartItem()
{
    if (!askRemoval())
        return false;
    removeFromCart();
    return true;
}

void CartItemWidget::onRemoveButtonClicked()
{
    if (!askRemoval())
        return;
    // Sent only after the user has agreed. Removal through a quantity of 0 takes removeCartItem
    // instead, which sends no event.
    GoogleAnalyticsManager::instance()->sendEvent(GoogleAnalyticsManager::Project,
                                                  QStringLiteral("RemoveFromUploadlist"), QString(), -1);
    removeFromCart();
}
