/*
 * Lays two mirrored sets of radio buttons over a picture of a double page and keeps them in step,
 * so that picking a place on one page picks it on the other. A button's group id is its Qt
 * alignment value, which is also the stored position. A user's click goes through
 * onPositionClicked and is reported, while setPosition marks the same buttons through checkBoth
 * and emits nothing.
 */
#include "widgets/panels/PaginationPicker.h"

#include "app/Utilities.h"
#include "widgets/toolkit/RadioButton.h"

#include <QAbstractButton>
#include <QButtonGroup>

namespace {

struct Place {
    int left;
    int right;
};

// Right alignment stands at the outer edge of each page, left alignment at the inner edge.
Place xFor(int horizontal, int w)
{
    switch (horizontal) {
    case Qt::AlignRight:
        return {5, w - 18};
    case Qt::AlignHCenter:
        // With a picture 200 wide the centred buttons land at x 44 and 144, one around the middle
        // of each half.
        return {w / 4 - 6, ((w / 2 + 5) + (2 * (w / 2) - 5)) / 2 - 6};
    default:
        return {w / 2 - 17, w / 2 + 5};
    }
}

int yFor(int vertical, int h)
{
    switch (vertical) {
    case Qt::AlignTop:
        return 3;
    case Qt::AlignVCenter:
        return (h - 6 + 3) / 2 - 6;
    default:
        return h - 18;
    }
}

} // namespace

PaginationPicker::PaginationPicker(QWidget* parent)
    : QLabel(parent)
    , mLeftGroup(new QButtonGroup(this))
    , mRightGroup(new QButtonGroup(this))
{
    const QPixmap page = cachedPixmapFromFile(QStringLiteral(":/images/background_page_number_position.png"));
    setPixmap(page);
    setFixedSize(page.size());
    const int w = page.width();
    const int h = page.height();
    // One exclusive group per page lets each page have its own checked button at the same time.
    mLeftGroup->setExclusive(true);
    mRightGroup->setExclusive(true);
    const int positions[] = {Qt::AlignTop | Qt::AlignHCenter, Qt::AlignTop | Qt::AlignRight,
                             Qt::AlignVCenter | Qt::AlignRight, Qt::AlignBottom | Qt::AlignRight,
                             Qt::AlignBottom | Qt::AlignHCenter};
    for (const int position : positions) {
        const Place x = xFor(position & Qt::AlignHorizontal_Mask, w);
        const int y = yFor(position & Qt::AlignVertical_Mask, h);
        auto* left = new RadioButton(this);
        left->setObjectName(QStringLiteral("pagination"));
        left->move(x.left, y);
        mLeftGroup->addButton(left, position);
        auto* right = new RadioButton(this);
        right->setObjectName(QStringLiteral("pagination"));
        right->move(x.right, y);
        mRightGroup->addButton(right, position);
    }
    connect(mLeftGroup, &QButtonGroup::idClicked, this, &PaginationPicker::onPositionClicked);
    connect(mRightGroup, &QButtonGroup::idClicked, this, &PaginationPicker::onPositionClicked);
}

PaginationPicker::~PaginationPicker() = default;

void PaginationPicker::checkBoth(int id)
{
    QAbstractButton* left = mLeftGroup->button(id);
    QAbstractButton* right = mRightGroup->button(id);
    if (left && right) {
        left->setChecked(true);
        right->setChecked(true);
        return;
    }
    // A position without a place shows none.
    for (QButtonGroup* group : {mLeftGroup, mRightGroup}) {
        if (QAbstractButton* checked = group->checkedButton()) {
            // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted
            // for that one call.
            group->setExclusive(false);
            checked->setChecked(false);
            group->setExclusive(true);
        }
    }
}

void PaginationPicker::onPositionClicked(int id)
{
    if (id == mPosition)
        return;
    // Stored before the signal goes out, since a receiver reads position() from its slot.
    // checkBoth does not lead back here: idClicked follows clicks, not setChecked.
    mPosition = id;
    checkBoth(id);
    Q_EMIT positionChanged();
}

void PaginationPicker::setPosition(Qt::Alignment position)
{
    mPosition = int(position);
    checkBoth(mPosition);
}
