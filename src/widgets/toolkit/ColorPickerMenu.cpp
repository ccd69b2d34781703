/*
 * Runs the colour menu: a colour comes from a swatch, the colour dialog or the screen, and each
 * way ends in emitFinished, which updates the shared recent list, stores it and sends finished.
 * The magnifier is a mode that lasts as long as mTracker exists: startMagnifier swaps the grids
 * for the enlarged sample, onDidTrackMouse refreshes it, and stopMagnifier undoes the swap. Hiding
 * or destroying the menu also ends that mode.
 */
#include "widgets/toolkit/ColorPickerMenu.h"

#include "app/UserDefault.h"
#include "controller/DocumentManager.h"
#include "controller/MainWindow.h"
#include "platform/MouseTracker.h"
#include "platform/PhotosManager.h"
#include "widgets/toolkit/ColorGrid.h"
#include "widgets/toolkit/ColorMagnifier.h"
#include "widgets/toolkit/FlatImageButton.h"
#include "widgets/toolkit/SvgImageButton.h"

#include <QApplication>
#include <QColorDialog>
#include <QCursor>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>

QList<QColor> ColorPickerMenu::mDefaultColors;
QList<QColor> ColorPickerMenu::mUserColors;

namespace {

constexpr int kMaximumUserColors = 12;

// Row 1 is transparent and the greys; rows 2 to 10 run from dark to light through twelve hues.
const char* const kPresets[] = {
    "#FFFFFF", "#EBEBEB", "#D4D4D4", "#BFBFBF", "#A8A8A8", "#919191", "#787878", "#5E5E5E", "#424242", "#212121", "#000000",
    "#033647", "#031F54", "#120538", "#2E083B", "#3B051A", "#590503", "#571A03", "#543303", "#523B05", "#63610D", "#4D540A", "#243B12",
    "#054D63", "#082E78", "#1A0D4F", "#420F57", "#520F29", "#800F05", "#782905", "#784708", "#75570A", "#8A8514", "#6E7517", "#36571C",
    "#0A6E8C", "#1245A6", "#2B1773", "#5E1A7A", "#751A3D", "#B01A0D", "#A83D0D", "#A66612", "#A37A14", "#C2BA21", "#99A321", "#4D782B",
    "#128CB3", "#1A59D1", "#381F91", "#78249C", "#96244D", "#DE2412", "#D44F14", "#D1821A", "#CF9C1C", "#F2E82E", "#C2CF2E", "#669C3B",
    "#17A3D4", "#1F63FA", "#4D26B0", "#962EBA", "#B52E5C", "#FC4024", "#FC691F", "#FAA824", "#FAC426", "#FCFA52", "#D6E847", "#78B847",
    "#1CC7FA", "#458AFA", "#6136E6", "#BD3DF0", "#E33B7A", "#FC6154", "#FC854D", "#FAB34A", "#FAC94A", "#FCF573", "#E3ED6E", "#96D163",
    "#5CD4FA", "#78A8FA", "#8752FA", "#D15CFA", "#E8709C", "#FC8A82", "#FCA380", "#FCC47A", "#FCD67D", "#FCF799", "#E8F094", "#B0DB8F",
    "#96E3FA", "#A8C4FC", "#B08CFA", "#E094FA", "#F0A3BF", "#FCB3B0", "#FCC2AB", "#FCD9AB", "#FCE3AB", "#FCFABA", "#F0F5B8", "#CCE6B5",
    "#CCF0FC", "#D4E3FC", "#D9C9FC", "#F0C9FC", "#F7D1DE", "#FCD9D6", "#FFE0D6", "#FFEBD4", "#FCF0D4", "#FCFADE", "#F5FADB", "#DEEBD4",
};

// The left (or top) edge of a sample of size points around a cursor coordinate, kept inside
// [first, last] of the available area.
int sampleEdge(int cursor, double ratio, double size, int first, int last)
{
    // At ratio 1 the sample is 9 wide and starts 4 before the cursor, so cursor 100 gives 96 and
    // the centre is pixel 100. With last = 1919, cursor 1918 gives 1914, and 1914 + 9 passes 1919,
    // so the edge becomes 1910.
    int edge = int(cursor - 4.0 / ratio);
    if (edge < first)
        edge = first;
    else if (edge + size > last)
        edge = int(last - size);
    return edge;
}

} // namespace

ColorPickerMenu::ColorPickerMenu(QWidget* parent)
    : QMenu(parent)
{
    setupColors();
    // Across: 145 for a grid and two margins of 5. Down: grids of 121 and 13, a button row of 19,
    // two gaps and two margins of 5, 173 in all.
    setFixedSize(155, 173);

    mDefaultGrid = new ColorGrid(this, ColorGrid::DefaultSource);
    mUserGrid = new ColorGrid(this, ColorGrid::UserSource);
    mMagnifier = new ColorMagnifier(this);
    // As large as both grids and the gap between them, 145 by 139, so swapping it in leaves the
    // buttons where they are.
    mMagnifier->setFixedSize(mDefaultGrid->width(), mDefaultGrid->height() + 5 + mUserGrid->height());
    mMagnifier->hide();
    mMagnifierButton = new SvgImageButton(this);
    mMagnifierButton->setObjectName(QStringLiteral("colorMagnifier"));
    mSystemColorButton = new FlatImageButton(tr("more..."), this);
    mSystemColorButton->setObjectName(QStringLiteral("colorPickerMenuSystemColorButton"));
    // The row below the grids is what the fixed menu height leaves: 19 pixels.
    mSystemColorButton->setFixedHeight(19);
    mMagnifierButton->setFixedSize(19, 19);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(5);
    layout->addWidget(mDefaultGrid, 0, Qt::AlignHCenter);
    layout->addWidget(mUserGrid, 0, Qt::AlignHCenter);
    layout->addWidget(mMagnifier, 0, Qt::AlignHCenter);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(5);
    buttons->addWidget(mSystemColorButton);
    buttons->addWidget(mMagnifierButton);
    layout->addLayout(buttons);

    connect(mDefaultGrid, &ColorGrid::colorClicked, this, &ColorPickerMenu::onColorClicked);
    connect(mUserGrid, &ColorGrid::colorClicked, this, &ColorPickerMenu::onColorClicked);
    connect(mSystemColorButton, &QAbstractButton::clicked, this, &ColorPickerMenu::onSystemColorButtonClicked);
    connect(mMagnifierButton, &QAbstractButton::clicked, this, &ColorPickerMenu::startMagnifier);
}

ColorPickerMenu::~ColorPickerMenu()
{
    // The override cursor belongs to the application, not to this menu, and would outlive it.
    stopMagnifier();
}

void ColorPickerMenu::setupColors()
{
    // A filled preset list also marks the recent colours as read, so a later menu does not load
    // them over the shared list.
    if (!mDefaultColors.isEmpty())
        return;
    mDefaultColors.append(QColor(Qt::transparent));
    for (const char* name : kPresets)
        mDefaultColors.append(QColor::fromString(QLatin1String(name)));
    mUserColors = UserDefault::userColors();
}

QSize ColorPickerMenu::sizeHint() const
{
    return QSize(155, 173);
}

void ColorPickerMenu::setSelectedColor(const QColor& color)
{
    mSelectedColor = color;
    mDefaultGrid->update();
    mUserGrid->update();
}

void ColorPickerMenu::emitFinished(const QColor& color)
{
    setSelectedColor(color);
    // Removing the colour first keeps it from appearing twice: with A, B, C, choosing C gives C,
    // A, B. A new colour on a full list pushes out the oldest.
    mUserColors.removeAll(color);
    mUserColors.prepend(color);
    while (mUserColors.size() > kMaximumUserColors)
        mUserColors.removeLast();
    UserDefault::setUserColors(mUserColors);
    Q_EMIT finished(color);
}

void ColorPickerMenu::onColorClicked(QColor color)
{
    emitFinished(color);
    hide();
}

void ColorPickerMenu::onSystemColorButtonClicked()
{
    QColorDialog dialog;
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    // A cancelled dialog reports nothing and leaves the recent colours alone.
    if (dialog.exec() == QDialog::Accepted)
        emitFinished(dialog.selectedColor());
}

void ColorPickerMenu::startMagnifier()
{
    if (mTracker)
        return;
    // Without the permission the call ends before the grids, the cursor or the tracker are
    // touched.
    if (!PhotosManager::instance()->hasAccessibilityPermissions()) {
        if (auto* window = qobject_cast<MainWindow*>(DocumentManager::instance()->mainWindow()))
            window->closeOrShowSettingsPreferencesOverlay();
        return;
    }
    mDefaultGrid->hide();
    mUserGrid->hide();
    mMagnifier->show();
    // Override cursors stack, so each one set needs one restore; the checks of mTracker here and
    // in stopMagnifier keep them paired.
    QApplication::setOverrideCursor(Qt::CrossCursor);
    mTracker = new MouseTracker(this);
    connect(mTracker.data(), &MouseTracker::didTrackMouse, this, &ColorPickerMenu::onDidTrackMouse,
            Qt::QueuedConnection);
}

void ColorPickerMenu::stopMagnifier()
{
    // Deleting the tracker clears the pointer, so a second call, such as the one from hideEvent
    // after a pick, does nothing.
    if (!mTracker)
        return;
    // Reports reach this menu queued, never from inside the tracker, so it can go at once; its
    // window and pointer grab go with it.
    delete mTracker.data();
    QApplication::restoreOverrideCursor();
    mMagnifier->hide();
    mDefaultGrid->show();
    mUserGrid->show();
}

void ColorPickerMenu::onDidTrackMouse(bool isMove, QPoint)
{
    // A queued report can still arrive after the tracker is gone; without this check it could pick
    // a colour with the mode already ended.
    if (!mTracker)
        return;
    // A report that is not a move ends the mode first; the colour is then read from the sample
    // taken below.
    if (!isMove)
        stopMagnifier();

    // The pointer as it is now: queued reports may lag behind it.
    const QPoint cursor = QCursor::pos();
    const double ratio = DocumentManager::devicePixmapRatio();
    QScreen* screen = QGuiApplication::screenAt(cursor);
    if (!screen || ratio <= 0.0)
        return;
    const double size = 9.0 / ratio;
    const QRect available = screen->availableGeometry();
    const int x = sampleEdge(cursor.x(), ratio, size, available.left(), available.right());
    const int y = sampleEdge(cursor.y(), ratio, size, available.top(), available.bottom());
    // The cursor position is global but the grab counts from the screen's corner: x = 2016 on a
    // screen starting at 1920 becomes 96.
    const QPoint origin = screen->geometry().topLeft();
    mMagnifier->setMagnifierPixmap(
        screen->grabWindow(0, x - origin.x(), y - origin.y(), int(size), int(size)));

    if (!isMove) {
        emitFinished(mMagnifier->color());
        hide();
    }
}

void ColorPickerMenu::mousePressEvent(QMouseEvent* event)
{
    // Presses on the margins keep the menu open; outside it closes as any menu does.
    if (rect().contains(event->position().toPoint())) {
        event->accept();
        return;
    }
    QMenu::mousePressEvent(event);
}

void ColorPickerMenu::hideEvent(QHideEvent* event)
{
    // However the menu gets hidden, the tracker and the cross cursor must not stay behind.
    stopMagnifier();
    QMenu::hideEvent(event);
}
