/*
 * Builds the hint panels and shows them as overlays on the main window. Most hints follow one
 * path: standardHintPanel() lays out the picture and texts, addButton() adds the buttons, and
 * showHint() hands the panel to the window and connects the box that turns the hint off. The
 * buttons are connected last, because showHint() deletes the panel and returns null when no
 * overlay comes up; the pointers to its buttons are then invalid. Hints with such a box first ask
 * UserDefault whether they are still wanted.
 */
#include "controller/DocumentManager.h"

#include "app/UserDefault.h"
#include "app/Utilities.h"
#include "controller/MainWindow.h"
#include "model/catalogue/Product.h"
#include "model/project/Project.h"
#include "startscreen/NoMasterThemepackOverlayWidget.h"
#include "startscreen/StartScreenOverlayContentWidget.h"
#include "widgets/toolkit/CheckBox.h"
#include "widgets/toolkit/HighlightButton.h"
#include "widgets/toolkit/SecondaryButton.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The hint panels' object names select their looks in the application style sheet.
const QString kStandardPanel = QStringLiteral("DeactiveAutoLayoutWidget");
const QString kAutoLayoutPanel = QStringLiteral("AutoLayoutHintWidget");

// After the hide animation, so the layout never switches under a visible panel.
constexpr int kManualModeSwitchDelay = 300;

// Pointers into one widget tree, passed around while a hint is being built. It owns nothing: the
// box and the layouts go with the widget. dontShow stays null in hints that cannot be turned off.
struct HintPanel
{
    QWidget *widget = nullptr;
    CheckBox *dontShow = nullptr;
    QHBoxLayout *buttons = nullptr;
};

// The row under a panel: the optional box on the left, the buttons added on the right.
void addButtonRow(HintPanel &panel, QBoxLayout *outer, bool withDontShow)
{
    panel.buttons = new QHBoxLayout;
    panel.buttons->setContentsMargins(20, 10, 20, 10);
    panel.buttons->setSpacing(10);
    if (withDontShow) {
        panel.dontShow = new CheckBox(DocumentManager::tr("Dont show this anymore"), panel.widget);
        panel.dontShow->setObjectName(QStringLiteral("HintDontShowCheckBox"));
        panel.buttons->addWidget(panel.dontShow);
    }
    // The stretch takes up the free width. Whatever addButton() appends later therefore lands at
    // the right edge, while the box stays on the left.
    panel.buttons->addStretch();
    outer->addLayout(panel.buttons);
}

// Builds the common form: picture on the left, headline and descriptions beside it, button row
// below. The parent may be null when there is no main window; showHint() then deletes the panel.
HintPanel standardHintPanel(QWidget *parent, const QString &picture, const QString &headline,
                            const QStringList &descriptions, bool withDontShow)
{
    HintPanel panel;
    panel.widget = new QWidget(parent);
    panel.widget->setObjectName(kStandardPanel);
    // Lets a plain QWidget paint the background that the style sheet gives it.
    panel.widget->setAttribute(Qt::WA_StyledBackground, true);
    auto *outer = new QVBoxLayout(panel.widget);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto *content = new QHBoxLayout;
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(0);
    auto *pixmap = new QLabel(panel.widget);
    pixmap->setObjectName(QStringLiteral("DeactiveAutoLayoutWidgetPixmap"));
    pixmap->setPixmap(cachedPixmapFromFile(picture));
    content->addWidget(pixmap, 0, Qt::AlignTop);

    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(20, 20, 20, 20);
    texts->setSpacing(10);
    auto *title = new QLabel(headline, panel.widget);
    title->setObjectName(QStringLiteral("DeactiveAutoLayoutWidgetHeadline"));
    title->setWordWrap(true);
    texts->addWidget(title);
    for (const QString &text : descriptions) {
        auto *label = new QLabel(text, panel.widget);
        label->setObjectName(QStringLiteral("DeactiveAutoLayoutWidgetDescription"));
        label->setWordWrap(true);
        // With a fixed width the wrapped text has a definite height, so the panel grows downwards
        // with long translations and not sideways.
        label->setFixedWidth(230);
        texts->addWidget(label);
    }
    texts->addStretch();
    content->addLayout(texts);
    outer->addLayout(content);

    addButtonRow(panel, outer, withDontShow);
    return panel;
}

// Works for button classes that take a text and a parent. The panel must have been through
// addButtonRow() before, as that creates the layout used here. Buttons stand from left to right in
// the order of the calls.
template <typename Button>
Button *addButton(const HintPanel &panel, const QString &text, const QString &objectName)
{
    auto *button = new Button(text, panel.widget);
    button->setObjectName(objectName);
    panel.buttons->addWidget(button);
    return button;
}

// Shows the panel under the id with the flags and no callbacks; null (the panel deleted) when
// there is no window to show it on.
StartScreenOverlayContentWidget *showHint(MainWindow *window, const HintPanel &panel, const QString &id,
                                          bool closeButton, bool backdropCloses, void (*storeShow)(bool) = nullptr)
{
    StartScreenOverlayContentWidget *overlay = nullptr;
    if (window) {
        OverlayConfig config;
        config.closeButtonVisible = closeButton;
        config.backdropClickEnabled = backdropCloses;
        config.fullSize = false;
        overlay = window->showWidgetOverlay(panel.widget, id, config);
    }
    // Also covers a window that did not take the panel. Nobody would show or delete it then, so it
    // is deleted here together with its buttons, and callers must stop on null.
    if (!overlay) {
        delete panel.widget;
        return nullptr;
    }
    // Stored at once, so the choice counts however the panel goes.
    if (panel.dontShow && storeShow) {
        // The box says "don't show" while the setting says "show", so the value is turned round:
        // ticking stores false, and taking the tick away again stores true.
        QObject::connect(panel.dontShow, &QAbstractButton::toggled, panel.widget,
                         [storeShow](bool ticked) { storeShow(!ticked); });
    }
    return overlay;
}

// A button that only closes the overlay it lies on.
void closesOverlay(QAbstractButton *button, StartScreenOverlayContentWidget *overlay)
{
    // The button is also the context object, so the connection ends with it.
    QObject::connect(button, &QAbstractButton::clicked, button, [overlay] { overlay->closeOverlay(); });
}

// Shared by the hints below, apart from the restored-project hint and the one about the master
// theme pack, which pass ids of their own.
const QString &kImagePickerId = OverlayIdentifier::ImagePicker;

} // namespace

// Offers neither a close button nor a closing click beside the panel. OK is the only way on, and
// it ends the program.
void DocumentManager::showStartFromDMGHint()
{
    HintPanel panel = standardHintPanel(
        mMainWindow.data(), QStringLiteral(":/images/start_from_dmg_hint.jpg"), tr("Not correctly installed"),
        {QStringLiteral("- ")
         + tr("Um Tessaravond korrekt zu nutzen müssen sie die App in den Applications Ordner ziehen")},
        false);
    auto *ok = addButton<HighlightButton>(panel, tr("OK"), QStringLiteral("HintOkButton"));
    StartScreenOverlayContentWidget *overlay = showHint(mMainWindow.data(), panel, kImagePickerId, false, false);
    if (!overlay)
        return;
    // The manager's quit, so the clean-up and the last log lines still run.
    connect(ok, &QAbstractButton::clicked, panel.widget, [this, overlay] {
        // The overlay is closed first, then the request to quit goes out to whoever is connected
        // to quitApplication.
        overlay->closeOverlay();
        Q_EMIT quitApplication();
    });
}

// Shown when automatic layout finds nothing for the images, until the user turns it off. It offers
// the way into manual mode directly.
void DocumentManager::showNoLayoutFoundHint()
{
    if (!UserDefault::showNoLayoutFoundHint())
        return;
    const Project *project = activeProject();
    // Every link of the chain may be missing. Without a project or product the general text is
    // used instead of the one for calendars.
    const bool calendar = project && project->product() && project->product()->isCalendar();
    const QString first = calendar
        ? tr("Maximale Anzahl an Bilder erreicht. Für mehr Bilder wechseln sie bitte in den manuellen Modus.")
        : tr("For your new image no layout was found. Please note that automatic layouting is only for max 6 Images.");
    HintPanel panel = standardHintPanel(mMainWindow.data(), QStringLiteral(":/images/no_layout_hint.png"),
                                        tr("No Layout found"),
                                        {first, tr("Please change to manual mode if you would like to add more images..")},
                                        true);
    auto *manual = addButton<SecondaryButton>(panel, tr("Change to Manual Mode"), QStringLiteral("HintManualModeButton"));
    auto *ok = addButton<HighlightButton>(panel, tr("OK"), QStringLiteral("HintOkButton"));
    StartScreenOverlayContentWidget *overlay =
        showHint(mMainWindow.data(), panel, kImagePickerId, true, true, &UserDefault::setNoLayoutFoundHint);
    if (!overlay)
        return;
    // The switch runs in two stages: the callback given to closeOverlay() starts a timer, and
    // after 300 ms the timer calls onAutoLayoutChange(). Closing the panel in any other way leaves
    // the mode alone.
    connect(manual, &QAbstractButton::clicked, panel.widget, [this, overlay] {
        overlay->closeOverlay([this] {
            // The manager is the timer's context, so the call is dropped if the manager is
            // destroyed during the delay.
            QTimer::singleShot(kManualModeSwitchDelay, this, &DocumentManager::onAutoLayoutChange);
        });
    });
    closesOverlay(ok, overlay);
}

void DocumentManager::showAutoLayoutHint()
{
    if (!UserDefault::showAutoLayoutHint())
        return;
    // Built by hand because the picture stands above the texts here, not beside them. Only the
    // button row and the showing are shared with the other hints.
    HintPanel panel;
    panel.widget = new QWidget(mMainWindow.data());
    panel.widget->setObjectName(kAutoLayoutPanel);
    panel.widget->setAttribute(Qt::WA_StyledBackground, true);
    panel.widget->setMinimumSize(750, 225);
    auto *outer = new QVBoxLayout(panel.widget);
    outer->setContentsMargins(0, 20, 0, 0);
    outer->setSpacing(10);

    auto *pixmap = new QLabel(panel.widget);
    pixmap->setObjectName(QStringLiteral("AutoLayoutHintWidgetPixmap"));
    pixmap->setPixmap(cachedPixmapFromFile(QStringLiteral(":/images/autolayout_hint.jpg")));
    outer->addWidget(pixmap, 0, Qt::AlignTop | Qt::AlignHCenter);

    auto *steps = new QHBoxLayout;
    steps->setContentsMargins(0, 0, 0, 0);
    steps->setSpacing(0);
    const QStringList texts{tr("Drop Images on page"), tr("Switch layout"), tr("Already done")};
    for (int i = 0; i < texts.size(); ++i) {
        // The number is put in front at run time, so the translations hold the bare text. The
        // first label reads "1. Drop Images on page".
        auto *step = new QLabel(QString::number(i + 1) + QStringLiteral(". ") + texts.at(i), panel.widget);
        step->setObjectName(QStringLiteral("AutoLayoutHintWidgetDescription"));
        step->setAlignment(Qt::AlignCenter);
        step->setWordWrap(true);
        // Equal stretch gives the three steps the same share of the width, however long their
        // texts are.
        steps->addWidget(step, 1);
    }
    outer->addLayout(steps);

    addButtonRow(panel, outer, true);
    auto *ok = addButton<HighlightButton>(panel, tr("OK"), QStringLiteral("HintOkButton"));
    ok->setMinimumWidth(100);
    StartScreenOverlayContentWidget *overlay =
        showHint(mMainWindow.data(), panel, kImagePickerId, true, true, &UserDefault::setShowAutoLayoutHint);
    if (overlay)
        closesOverlay(ok, overlay);
}

// One hint for two cases: the flag picks the picture, the headline and the text after the first
// sentence. It has no box to turn it off, so each call shows it.
void DocumentManager::showOutstandingHint(bool embossing)
{
    QStringList descriptions{tr("Please change the position of the object. ")};
    if (embossing) {
        descriptions << tr("Place the embossing boxes in the designated areas.");
    } else {
        descriptions << tr("Move it further into the trimming area (dark gray area) or increase the distance to the edge. ")
                     << tr("Otherwise, when cropping a project with narrow margins, it can lead to undesirable results.");
    }
    HintPanel panel = standardHintPanel(
        mMainWindow.data(),
        embossing ? QStringLiteral(":/images/embossing_outstanding_hint.jpg") : QStringLiteral(":/images/outstanding_hint.jpg"),
        embossing ? tr("Object at invalid position") : tr("Object too close to the final format"), descriptions, false);
    auto *ok = addButton<HighlightButton>(panel, tr("OK"), QStringLiteral("HintOkButton"));
    if (StartScreenOverlayContentWidget *overlay = showHint(mMainWindow.data(), panel, kImagePickerId, true, true))
        closesOverlay(ok, overlay);
}

// Closing the panel by its button or by a click beside it leaves the project's restored mark as it
// was.
void DocumentManager::showWasRestoredHint()
{
    HintPanel panel = standardHintPanel(
        mMainWindow.data(), QStringLiteral(":/images/restored_project.png"), tr("Project was restored"),
        {tr("Beacuse of an error during the last save we have restored your Project."),
         tr("Please check your Project for correctness. Especially the last changes.")},
        false);
    auto *ok = addButton<HighlightButton>(panel, tr("OK"), QStringLiteral("HintOkButton"));
    StartScreenOverlayContentWidget *overlay =
        showHint(mMainWindow.data(), panel, OverlayIdentifier::WasRestoredHint, true, true);
    if (!overlay)
        return;
    // Only the acknowledgement clears the flag; the restored state counts as a change to save.
    connect(ok, &QAbstractButton::clicked, panel.widget, [this, overlay] {
        // Asked for at the time of the click. If no project is active by then, the hint just
        // closes.
        if (Project *project = activeProject()) {
            project->setWasRestored(false);
            project->setIsDirty(true);
        }
        overlay->closeOverlay();
    });
}

// Explains favourites when one is added. Without an active project it only logs, and once the user
// has turned the hint off it returns before anything is built.
void DocumentManager::onAddToFavoriteClicked()
{
    if (!activeProject()) {
        qDebug() << "void DocumentManager::onAddToFavoriteClicked()" << "No Active Project!";
        return;
    }
    if (!UserDefault::showAddToFavoritesHint())
        return;
    const QString dash = QStringLiteral("- ");
    HintPanel panel = standardHintPanel(mMainWindow.data(), QStringLiteral(":/images/add_to_favorites_hint.jpg"),
                                        tr("Favorites"),
                                        {dash + tr("Markieren Sie Ihre Lieblingsbilder als Favoriten"),
                                         dash + tr("Bessere Bildübersicht durch Filterung nach Favoriten-Bilder"),
                                         dash + tr("Ihre Favoriten-Bilder landen automatisch im Favoriten-Ordner")},
                                        true);
    auto *ok = addButton<HighlightButton>(panel, tr("OK"), QStringLiteral("HintOkButton"));
    // Neither a close button nor a click beside the panel ends this hint, so the user leaves it
    // through OK. A tick in the box is stored before that.
    if (StartScreenOverlayContentWidget *overlay = showHint(mMainWindow.data(), panel, kImagePickerId, false, false,
                                                            &UserDefault::setShowAddToFavoritesHint))
        closesOverlay(ok, overlay);
}

void DocumentManager::showNoMasterThemepackHint()
{
    // This hint brings its own finished widget and does not go through showHint(), so it has to
    // test for the window itself.
    if (!mMainWindow)
        return;
    OverlayConfig config;
    config.closeButtonVisible = true;
    config.backdropClickEnabled = false;
    config.fullSize = false;
    auto *panel = new NoMasterThemepackOverlayWidget(mMainWindow.data());
    // The window returns null when it does not show the panel. The panel is then deleted at once
    // and does not linger as a child of the window.
    if (!mMainWindow->showWidgetOverlay(panel, OverlayIdentifier::GoogleAnalytics, config))
        delete panel;
}
