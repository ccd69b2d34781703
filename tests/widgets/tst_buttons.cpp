/*
 * Paints real widgets and reads the pixels back to check how SVG-based buttons, check boxes and
 * radio buttons recolour, place, rotate and swap their images under the dark style. Small SVG
 * files are written once for the whole run, while each test row gets a fresh styled host window
 * that cleanup deletes with its children. A styled test shows its widget in the host so that the
 * style sheet takes effect, brings it to a state, then grabs its picture and compares single
 * points within a tolerance. Tests of the image code alone paint a button outside the host, so
 * only the colours they set themselves count. The application style has to be chosen before the
 * first widget is made, because the expected colours belong to it.
 */
#include "TestSupport.h"

#include "app/UserDefault.h"
#include "widgets/toolkit/AlignmentToolButton.h"
#include "widgets/toolkit/ApplicationStyleLoader.h"
#include "widgets/toolkit/CheckBox.h"
#include "widgets/toolkit/FavoriteCheckBox.h"
#include "widgets/toolkit/GuiBase.h"
#include "widgets/toolkit/HighlightArrowButton.h"
#include "widgets/toolkit/HighlightButton.h"
#include "widgets/toolkit/RadioButton.h"
#include "widgets/toolkit/SecondaryButton.h"
#include "widgets/toolkit/SvgImageButton.h"
#include "widgets/toolkit/SwitchCheckBox.h"
#include "widgets/toolkit/VisibleCheckBox.h"

#include <QApplication>
#include <QDomDocument>
#include <QHBoxLayout>
#include <QLayout>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// The dark style's image colours.
const QColor kFill("#D6D6D6");
// Expected for hovered, pressed and checked alike; the style has no separate colour for the last
// two.
const QColor kHover("#FFFFFF");
const QColor kDisabled("#484848");

// Compares red, green and blue one by one and leaves alpha out, with the tolerance included:
// against #D6D6D6, which is 214 in each channel, 211 to 217 passes and 210 does not. The slack
// takes up small rounding when an SVG is rasterised and blended.
bool closeTo(const QColor& actual, const QColor& expected, int tolerance = 3)
{
    return qAbs(actual.red() - expected.red()) <= tolerance && qAbs(actual.green() - expected.green()) <= tolerance
           && qAbs(actual.blue() - expected.blue()) <= tolerance;
}

// Wraps the body in a 24 x 24 image. An empty rootFill leaves the fill attribute out altogether
// instead of writing an empty one, because the recolouring tests depend on whether the root has
// that attribute.
QByteArray svg(const QByteArray& rootFill, const QByteArray& body)
{
    QByteArray root = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"24\" viewBox=\"0 0 24 24\"";
    if (!rootFill.isEmpty())
        root += " fill=\"" + rootFill + "\"";
    return root + ">" + body + "</svg>";
}

// Recoloured images each widget state is read from.
struct Images {
    // Deletes its folder and the files in it when destroyed, so the paths below are good only
    // while this object lives.
    QTemporaryDir dir;
    QString square;       // a full square taking the root's fill
    QString ownColours;   // a red root fill with nothing to recolour otherwise
    QString noRootFill;   // a green square and no fill on the root
    QString leftHalf;     // the left half filled: shows rotations
    bool ok = false;

    Images()
    {
        square = dir.filePath(QStringLiteral("square.svg"));
        ownColours = dir.filePath(QStringLiteral("own.svg"));
        noRootFill = dir.filePath(QStringLiteral("noroot.svg"));
        leftHalf = dir.filePath(QStringLiteral("left.svg"));
        // The chain stops at the first write that fails and leaves ok false. A rect without a fill
        // inherits the root's, which is how changing one attribute recolours the whole shape; the
        // green rect names its own fill and so does not follow the root.
        ok = writeBytes(square, svg("#000000", "<rect width=\"24\" height=\"24\"/>"))
             && writeBytes(ownColours, svg("#FF0000", "<rect width=\"24\" height=\"24\"/>"))
             && writeBytes(noRootFill, svg("", "<rect width=\"24\" height=\"24\" fill=\"#00C000\"/>"))
             && writeBytes(leftHalf, svg("#000000", "<rect width=\"12\" height=\"24\"/>"));
    }
};

// grab() paints the widget at once, shown or not, after bringing its style and layout up to date,
// so a caller need not wait for a paint event.
QImage shot(QWidget* widget)
{
    return widget->grab().toImage();
}

QColor centreOf(QWidget* widget)
{
    // The middle comes from the image's own size, since a grabbed picture is measured in device
    // pixels. A 40 x 40 button at a pixel ratio of 1 is read at (20, 20).
    const QImage image = shot(widget);
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// Where CheckBox and RadioButton put the image's top-left corner.
QPoint imageOrigin(QAbstractButton* box, bool movedByContents)
{
    // A radio button's image starts at the widget's corner. A check box's image starts where the
    // style places push button contents, so a border or padding from the style sheet moves it.
    if (!movedByContents)
        return QPoint(0, 0);
    QStyleOptionButton option;
    // initFrom copies what any QWidget has, such as rect, palette and state; the text has to be
    // set by hand. Passing the box to the style as well lets style sheet rules for it count.
    option.initFrom(box);
    option.text = box->text();
    return box->style()->subElementRect(QStyle::SE_PushButtonContents, &option, box).topLeft();
}

// DisabledHovered sets both at once, to show which of the two wins. The values count from 0 and
// ownColoursKept prints them in its failure message, so a 3 there means Checked.
enum class State { Normal, Hovered, Pressed, Checked, Disabled, DisabledHovered };

// Puts a button into one state and clears the others, with no real pointer or press needed. The
// hover comes first and the enabled flag last, so that the button can still react to the events
// and setters in between.
void applyState(QPushButton* button, State state)
{
    const bool hovered = state == State::Hovered || state == State::DisabledHovered;
    // Set directly, so the result does not depend on where the real pointer happens to be.
    button->setAttribute(Qt::WA_UnderMouse, hovered);
    if (hovered) {
        // A tracked button takes its hover state from the pointer's moves as well.
        const QPointF centre = button->rect().center();
        // Sent while a fresh button is still enabled, because a disabled widget does not handle
        // mouse events. For DisabledHovered the hover must therefore be in place before
        // setEnabled(false) below.
        QMouseEvent move(QEvent::MouseMove, centre, button->mapToGlobal(centre), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(button, &move);
    }
    button->setDown(state == State::Pressed);
    // setChecked(true) has no effect on a button that is not checkable, so this call has to come
    // first. For the other states both get false, which leaves the button unchecked.
    button->setCheckable(state == State::Checked);
    button->setChecked(state == State::Checked);
    button->setEnabled(state != State::Disabled && state != State::DisabledHovered);
}

} // namespace

// Lets State be a column type in the data tables and be read with QFETCH. The macro must stand at
// global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(State)

class tst_Buttons : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test finds the tests through these private slots: initTestCase runs once, then each test
    // runs once per row of its _data function, with init before and cleanup after every row. A
    // test that is not declared here is not run.
    void initTestCase();
    void init();
    void cleanup();

    void stateColours_data();
    void stateColours();
    void ownColoursKept_data();
    void ownColoursKept();
    void recolouringStaysInTheImage();
    void missingImagePaintsNothing();
    void cursorFollowsEnabled();
    void imageLeftOfText();
    void rotation_data();
    void rotation();
    void arrowButtons();
    void arrowMadeWhenShown_data();
    void arrowMadeWhenShown();
    void typeRules_data();
    void typeRules();
    void toggleImages_data();
    void toggleImages();
    void checkBoxColours_data();
    void checkBoxColours();
    void shippedImages_data();
    void shippedImages();

private:
    // The host is replaced for every row, so the pointer must not be kept beyond the test that
    // asked for it.
    QWidget* host() const { return mHost.get(); }
    // Shows the widget in the styled host, so the style sheet's rules are in place.
    void showStyled(QWidget* widget, const QSize& size);

    // Made once and shared by the tests, which read its files; missingImagePaintsNothing adds a
    // broken file of its own to the folder.
    std::unique_ptr<Images> mImages;
    std::unique_ptr<QWidget> mHost;
};

void tst_Buttons::initTestCase()
{
    mImages = std::make_unique<Images>();
    // When initTestCase fails, Qt Test skips the tests, so an unwritten image or an empty style
    // sheet is reported here and not as many wrong colours later.
    QVERIFY(mImages->ok);
    UserDefault::setApplicationStyle(2);
    QVERIFY(!ApplicationStyleLoader::instance()->currentApplicationStyle().styleSheet.isEmpty());
}

void tst_Buttons::init()
{
    mHost = std::make_unique<QWidget>();
    new QHBoxLayout(mHost.get());
    mHost->resize(400, 120);
    // Set on the host, whose rules then cascade to each widget that a test parents to it.
    GuiBase::applyStyleSheet(mHost.get());
}

void tst_Buttons::cleanup()
{
    // Runs after a failed test too, and deletes the widgets still parented to the host, which is
    // why tests may create them with a plain new.
    mHost.reset();
}

// Parenting hands the widget over to the host. The fixed size replaces any size the style sheet
// would give, so a test of those sizes has to add its widget by hand, as typeRules does.
void tst_Buttons::showStyled(QWidget* widget, const QSize& size)
{
    widget->setParent(mHost.get());
    widget->setFixedSize(size);
    mHost->layout()->addWidget(widget);
    mHost->show();
    QVERIFY(QTest::qWaitForWindowExposed(mHost.get()));
}

void tst_Buttons::stateColours_data()
{
    QTest::addColumn<State>("state");
    QTest::addColumn<QColor>("expected");

    QTest::newRow("normal") << State::Normal << kFill;
    QTest::newRow("hovered") << State::Hovered << kHover;
    QTest::newRow("pressed") << State::Pressed << kHover;
    QTest::newRow("checked, not hovered") << State::Checked << kHover;
    QTest::newRow("disabled") << State::Disabled << kDisabled;
    // Disabled wins over hovered: #484848 is expected, not #FFFFFF.
    QTest::newRow("disabled while hovered") << State::DisabledHovered << kDisabled;
}

void tst_Buttons::stateColours()
{
    QFETCH(State, state);
    QFETCH(QColor, expected);

    auto* button = new SvgImageButton();
    showStyled(button, QSize(40, 40));
    // The style sheet gives every SVG button its colours and padding.
    QCOMPARE(button->svgFillColor(), kFill);
    // The getters hold the style's values only after the style sheet has been applied to the
    // button, which is why it is shown before they are read.
    QCOMPARE(button->svgHoverColor(), kHover);
    QCOMPARE(button->svgDisabledColor(), kDisabled);
    QCOMPARE(button->padding(), 5.0);

    button->setFilePath(mImages->square);
    applyState(button, state);
    const QColor centre = centreOf(button);
    QVERIFY2(closeTo(centre, expected), qPrintable(centre.name()));
}

void tst_Buttons::ownColoursKept_data()
{
    QTest::addColumn<bool>("styled");
    QTest::addColumn<QString>("image");
    QTest::addColumn<QColor>("expected");

    // The two rows keep the image's colours for different reasons. Without the style the button's
    // colours stay transparent, so there is nothing to paint with; with the style the colours are
    // set, but the root has no fill to replace.
    QTest::newRow("every colour transparent") << false << "own" << QColor("#FF0000");
    QTest::newRow("no fill on the root") << true << "noroot" << QColor("#00C000");
}

void tst_Buttons::ownColoursKept()
{
    QFETCH(bool, styled);
    QFETCH(QString, image);
    QFETCH(QColor, expected);

    for (State state : {State::Normal, State::Hovered, State::Pressed, State::Checked, State::Disabled}) {
        // Each state gets its own button, because an image once recoloured keeps that colour and
        // would carry it into the next state. Destroying it at the end of the pass also takes it
        // out of the host.
        auto button = std::make_unique<SvgImageButton>();
        if (styled)
            showStyled(button.get(), QSize(40, 40));
        else
            button->resize(40, 40);
        button->setFilePath(image == QLatin1String("own") ? mImages->ownColours : mImages->noRootFill);
        applyState(button.get(), state);
        const QColor centre = centreOf(button.get());
        QVERIFY2(closeTo(centre, expected), qPrintable(QString::number(int(state)) + " " + centre.name()));
    }
}

void tst_Buttons::recolouringStaysInTheImage()
{
    // Shown once hovered, an image keeps that colour where the normal colour is transparent.
    SvgImageButton button;
    button.resize(40, 40);
    button.setFilePath(mImages->ownColours);
    // Only the hover colour is set; the normal one stays transparent. The reads below therefore
    // give red before the hover, blue during it, and blue after it, since going back to a
    // transparent colour writes nothing over the blue.
    button.setSvgHoverColor(QColor("#0000ff"));
    QVERIFY(closeTo(centreOf(&button), QColor("#FF0000")));
    button.setAttribute(Qt::WA_UnderMouse, true);
    QVERIFY(closeTo(centreOf(&button), QColor("#0000FF")));
    button.setAttribute(Qt::WA_UnderMouse, false);
    QVERIFY(closeTo(centreOf(&button), QColor("#0000FF")));
    // Loading the file again brings its own colours back.
    button.setFilePath(mImages->ownColours);
    QVERIFY(closeTo(centreOf(&button), QColor("#FF0000")));

    // Recolouring by hand writes the root's fill too; an image without one ignores it.
    SvgImageButton manual;
    manual.resize(40, 40);
    manual.setFilePath(mImages->ownColours);
    manual.setColor(QColor("#12ab34"));
    QVERIFY(closeTo(centreOf(&manual), QColor("#12AB34")));
    // Here the green sits on the rect and the root has no fill, so setColor finds nothing to
    // replace.
    manual.setFilePath(mImages->noRootFill);
    manual.setColor(Qt::blue);
    QVERIFY(closeTo(centreOf(&manual), QColor("#00C000")));
}

void tst_Buttons::missingImagePaintsNothing()
{
    SvgImageButton button;
    button.resize(40, 40);
    button.setSvgFillColor(Qt::red);
    // The button without an image is the reference. A file that cannot be loaded must leave
    // exactly these pixels, even though a red fill colour is set.
    const QImage before = shot(&button);
    button.setFilePath(mImages->dir.filePath(QStringLiteral("missing.svg")));
    QCOMPARE(shot(&button), before);
    const QString broken = mImages->dir.filePath(QStringLiteral("broken.svg"));
    // This file exists and opens but is not well-formed XML, so the parsing fails and not the
    // reading.
    QVERIFY(writeBytes(broken, "<svg"));
    button.setFilePath(broken);
    QCOMPARE(shot(&button), before);
    // The path is remembered although nothing could be drawn from it.
    QCOMPARE(button.filePath(), broken);
}

void tst_Buttons::cursorFollowsEnabled()
{
    SvgImageButton button;
    QCOMPARE(button.cursor().shape(), Qt::PointingHandCursor);
    // The hand cursor means the button can be clicked, so it has to go while the button is
    // disabled and come back afterwards.
    button.setEnabled(false);
    QCOMPARE(button.cursor().shape(), Qt::ArrowCursor);
    button.setEnabled(true);
    QCOMPARE(button.cursor().shape(), Qt::PointingHandCursor);

    FlatImageButton flat(QStringLiteral("Flat"));
    QVERIFY(flat.isFlat());
    QCOMPARE(flat.cursor().shape(), Qt::PointingHandCursor);
}

void tst_Buttons::imageLeftOfText()
{
    auto* button = new SvgImageButton(QStringLiteral("Order now"));
    showStyled(button, QSize(300, 40));
    button->setFilePath(mImages->square);

    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.features = QStyleOptionButton::Flat;
    QRect area = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    // Repeats the expected layout: the text's width and another 28 pixels are taken off the right
    // of the contents, and the rest belongs to the image.
    area.setRight(area.right() - (button->fontMetrics().horizontalAdvance(button->text()) + 28));
    // The image is the largest square that fits in the area, less 5 pixels, which equals the
    // padding the style sets.
    const int side = qMin(area.width(), area.height()) - 5;
    const QPoint centre((area.left() + area.right()) / 2, (area.top() + area.bottom()) / 2);
    // With a side of 35, left is centre.x() - 17. The probes below are then 16 pixels either side
    // of the centre, just inside the image, and 19 pixels either side, just outside. Staying off
    // the exact border keeps blended edge pixels out of the check.
    const int left = centre.x() - (side - 1) / 2;

    const QImage image = shot(button);
    QVERIFY2(closeTo(image.pixelColor(centre), kFill), qPrintable(image.pixelColor(centre).name()));
    QVERIFY(closeTo(image.pixelColor(left + 1, centre.y()), kFill));
    QVERIFY(closeTo(image.pixelColor(left + side - 2, centre.y()), kFill));
    QVERIFY(!closeTo(image.pixelColor(left - 2, centre.y()), kFill));
    QVERIFY(!closeTo(image.pixelColor(left + side + 1, centre.y()), kFill));
    // Nothing of the image right of its area: the text's side.
    QVERIFY(!closeTo(image.pixelColor(area.right() + 3, 3), kFill));
}

void tst_Buttons::rotation_data()
{
    QTest::addColumn<double>("degrees");
    QTest::addColumn<bool>("aroundContents");
    QTest::addColumn<bool>("contentsInCorner");
    QTest::addColumn<QPoint>("painted");
    QTest::addColumn<QPoint>("clear");

    // The image's left half is filled; the button is 40 x 40.
    QTest::newRow("unrotated") << 0.0 << false << false << QPoint(12, 20) << QPoint(28, 20);
    // (12, 20) lies 8 pixels left of the centre (20, 20), so half a turn takes it to (28, 20), and
    // the filled and clear points trade places.
    QTest::newRow("half turn") << 180.0 << false << false << QPoint(28, 20) << QPoint(12, 20);
    // Positive angles turn the image counter-clockwise: the point 8 pixels left of the centre goes
    // to 8 pixels below it, (20, 28).
    QTest::newRow("quarter turn: the left half at the bottom") << 90.0 << false << false << QPoint(20, 28)
                                                               << QPoint(20, 12);
    // Contents in the top-left 20 x 20: the pivot is their size's centre or the button's.
    QTest::newRow("half turn about the contents") << 180.0 << true << true << QPoint(15, 10) << QPoint(5, 10);
    // The image now fills x from 0 to 10, so (5, 10) starts out painted. Half a turn about (10,
    // 10), the contents' centre, takes it to (15, 10); about (20, 20), the button's centre, it
    // goes to (35, 30), outside the contents.
    QTest::newRow("half turn about the button") << 180.0 << false << true << QPoint(35, 30) << QPoint(5, 10);
}

void tst_Buttons::rotation()
{
    QFETCH(double, degrees);
    QFETCH(bool, aroundContents);
    QFETCH(bool, contentsInCorner);
    QFETCH(QPoint, painted);
    QFETCH(QPoint, clear);

    SvgImageButton button;
    // A style sheet of its own gives the button a known contents rect: the full 40 x 40, or 40 -
    // 20 = 20 pixels each way in the top-left corner.
    button.setStyleSheet(contentsInCorner
                             ? QStringLiteral("SvgImageButton { border: none; padding: 0px 20px 20px 0px; }")
                             : QStringLiteral("SvgImageButton { border: none; padding: 0px; }"));
    button.resize(40, 40);
    button.setFilePath(mImages->leftHalf);
    button.setSvgFillColor(Qt::blue);
    button.setRotation(degrees);
    button.mRotateAroundContents = aroundContents;
    const QImage image = shot(&button);
    QVERIFY2(closeTo(image.pixelColor(painted), Qt::blue), qPrintable(image.pixelColor(painted).name()));
    // Without this check an image that filled the whole button would pass as well.
    QVERIFY2(!closeTo(image.pixelColor(clear), Qt::blue), qPrintable(image.pixelColor(clear).name()));
}

void tst_Buttons::arrowButtons()
{
    auto none = std::make_unique<HighlightArrowButton>(HighlightArrowButton::NoArrow, QStringLiteral("Next"));
    // Without an arrow the button needs no layout and no child widget at all.
    QVERIFY(!none->layout());
    QVERIFY(none->findChildren<QWidget*>().isEmpty());
    QVERIFY(none->isFlat());

    auto* left = new HighlightArrowButton(HighlightArrowButton::ArrowLeft, QStringLiteral("Back"));
    auto* right = new HighlightArrowButton(HighlightArrowButton::ArrowRight, QStringLiteral("Next"));
    showStyled(left, QSize(160, 32));
    showStyled(right, QSize(160, 32));

    QCOMPARE(left->objectName(), QStringLiteral("HighlightArrowButtonLeft"));
    QCOMPARE(left->property("orientation").toString(), QStringLiteral("left"));
    QCOMPARE(right->objectName(), QStringLiteral("HighlightArrowButtonRight"));
    QCOMPARE(right->property("orientation").toString(), QStringLiteral("right"));

    for (HighlightArrowButton* button : {left, right}) {
        const auto arrows = button->findChildren<SvgImageButton*>();
        QCOMPARE(arrows.size(), 1);
        SvgImageButton* arrow = arrows.first();
        QCOMPARE(arrow->objectName(), QStringLiteral("HighlightArrowButtonIndicator"));
        QCOMPARE(arrow->focusPolicy(), Qt::NoFocus);
        QVERIFY(arrow->testAttribute(Qt::WA_TransparentForMouseEvents));
        // The style sheet's arrow image, unpadded, in the highlight foreground colour.
        QCOMPARE(arrow->filePath(), QStringLiteral(":/images/list_widget_arrow.svg"));
        QCOMPARE(arrow->padding(), 0.0);
        QCOMPARE(arrow->svgFillColor(), QColor("white"));
        // One image serves both sides: as drawn it points right, and the left button turns it by
        // 180 degrees.
        QCOMPARE(arrow->rotation(), button == left ? 180.0 : 0.0);
        const bool atLeft = arrow->geometry().center().x() < button->width() / 2;
        QCOMPARE(atLeft, button == left);

        // The arrow's tip: the painted pixel farthest in its direction sits at mid-height.
        const QImage image = arrow->grab().toImage();
        // Both start just outside the image, on the far side from the tip, so the first light
        // pixel found replaces them. If tipY is still -1 after the loops, no arrow was painted.
        int tipX = button == left ? image.width() : -1;
        int tipY = -1;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // The arrow is white, so darker pixels are background or blended edges and are
                // passed over.
                if (image.pixelColor(x, y).lightness() < 230)
                    continue;
                if ((button == left && x < tipX) || (button == right && x > tipX)) {
                    tipX = x;
                    tipY = y;
                }
            }
        }
        QVERIFY(tipY >= 0);
        // Two pixels either way allow for an even image height and for rounding in the rotation.
        QVERIFY2(qAbs(tipY - image.height() / 2) <= 2, qPrintable(QString::number(tipY)));

        // A click on the arrow, as the window system delivers it, is a click on the button.
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        const QPoint onArrow = arrow->mapTo(host(), arrow->rect().center());
        // Sent to the window and not to the arrow, so that Qt looks up the widget under the point
        // itself. A click sent straight to the arrow would go past WA_TransparentForMouseEvents,
        // the attribute that lets the button receive it.
        QTest::mouseClick(host()->windowHandle(), Qt::LeftButton, {}, onArrow);
        QTRY_COMPARE(clicked.count(), 1);
    }
}

void tst_Buttons::arrowMadeWhenShown_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("shownLater");

    QTest::newRow("left, shown with its window") << int(HighlightArrowButton::ArrowLeft) << false;
    QTest::newRow("right, shown with its window") << int(HighlightArrowButton::ArrowRight) << false;
    QTest::newRow("left, shown in a shown window") << int(HighlightArrowButton::ArrowLeft) << true;
    QTest::newRow("right, shown in a shown window") << int(HighlightArrowButton::ArrowRight) << true;
}

// A button whose arrow waits for its first showing looks, once shown, as one made with it.
void tst_Buttons::arrowMadeWhenShown()
{
    QFETCH(int, position);
    QFETCH(bool, shownLater);
    const auto side = HighlightArrowButton::ImagePosition(position);
    auto* atOnce = new HighlightArrowButton(side, QStringLiteral("Overview"), HighlightArrowButton::ArrowAtOnce);
    auto* whenShown = new HighlightArrowButton(side, QStringLiteral("Overview"), HighlightArrowButton::ArrowWhenShown);
    QCOMPARE(whenShown->objectName(), atOnce->objectName());
    QCOMPARE(whenShown->property("orientation"), atOnce->property("orientation"));
    if (shownLater) {
        // An explicit hide survives being added to a layout and the host being shown, so both
        // buttons stay hidden until show() is called on them.
        atOnce->hide();
        whenShown->hide();
    }
    showStyled(atOnce, QSize(160, 32));
    showStyled(whenShown, QSize(160, 32));
    if (shownLater) {
        // A shown window around the button is not enough to make the arrow: the button itself must
        // be shown.
        QVERIFY(!whenShown->findChild<SvgImageButton*>());
        atOnce->show();
        whenShown->show();
    }
    // A widget added to the layout of a visible parent is shown by a queued call, so the events
    // have to run before the second button is looked at.
    QApplication::processEvents();

    auto* arrow = whenShown->findChild<SvgImageButton*>(QStringLiteral("HighlightArrowButtonIndicator"));
    auto* reference = atOnce->findChild<SvgImageButton*>(QStringLiteral("HighlightArrowButtonIndicator"));
    QVERIFY(arrow && reference);
    QVERIFY(arrow->isVisible());
    QCOMPARE(arrow->geometry(), reference->geometry());
    QCOMPARE(arrow->rotation(), reference->rotation());
    QCOMPARE(shot(whenShown), shot(atOnce));
}

void tst_Buttons::typeRules_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QColor>("background");
    // The width is compared for the alignment tool only; in the other rows just the height of 32
    // counts.
    QTest::addColumn<QSize>("size");

    QTest::newRow("highlight") << "highlight" << QColor("#FF6014") << QSize(120, 32);
    QTest::newRow("secondary") << "secondary" << QColor("#888888") << QSize(120, 32);
    QTest::newRow("back button: secondary colours") << "back" << QColor("#888888") << QSize(120, 32);
    QTest::newRow("next button") << "next" << QColor("#FF6014") << QSize(120, 32);
    QTest::newRow("alignment tool") << "alignment" << QColor("#3A3A3A") << QSize(27, 27);
}

void tst_Buttons::typeRules()
{
    QFETCH(QString, kind);
    QFETCH(QColor, background);
    QFETCH(QSize, size);

    SvgImageButton* button = nullptr;
    if (kind == QLatin1String("highlight"))
        button = new HighlightButton(QStringLiteral("Order"));
    else if (kind == QLatin1String("secondary"))
        button = new SecondaryButton(QStringLiteral("Cancel"));
    else if (kind == QLatin1String("back"))
        button = new HighlightArrowButton(HighlightArrowButton::ArrowLeft, QStringLiteral("Back"));
    else if (kind == QLatin1String("next"))
        button = new HighlightArrowButton(HighlightArrowButton::ArrowRight, QStringLiteral("Next"));
    else
        button = new AlignmentToolButton();
    // Added without showStyled, whose setFixedSize would overrule the heights being tested.
    button->setParent(host());
    host()->layout()->addWidget(button);
    host()->show();
    QVERIFY(QTest::qWaitForWindowExposed(host()));
    // Heights and sizes from the type rules.
    QCOMPARE(button->size().height(), size.height());
    if (kind == QLatin1String("alignment"))
        QCOMPARE(button->size(), size);

    const QImage image = shot(button);
    // A point away from the text, the arrow and the alignment tool's left border.
    const QPoint probe = kind == QLatin1String("back") ? QPoint(image.width() - 4, 4) : QPoint(4, 4);
    QVERIFY2(closeTo(image.pixelColor(probe), background), qPrintable(image.pixelColor(probe).name()));
}

void tst_Buttons::toggleImages_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QString>("image");
    // Differs from the image column only in the two disabled switch rows. A disabled check box
    // keeps its normal image, while a disabled switch has an image of its own that must be given
    // up again.
    QTest::addColumn<QString>("enabledAgain");

    const QString box = QStringLiteral(":/images/ic_check_box_outline_blank_white_24px.svg");
    const QString boxChecked = QStringLiteral(":/images/ic_check_box_white_24px.svg");
    const QString eye = QStringLiteral(":/images/ic_remove_red_eye_blank_white_24px.svg");
    const QString eyeChecked = QStringLiteral(":/images/ic_remove_red_eye_white_24px.svg");
    const QString off = QStringLiteral(":/images/ic_check_box_switch_blank_white_24px.svg");
    const QString on = QStringLiteral(":/images/ic_check_box_switch_white_24px.svg");
    const QString radio = QStringLiteral(":/images/ic_radio_button_unchecked_white_24px.svg");
    const QString radioChecked = QStringLiteral(":/images/ic_radio_button_checked_white_24px.svg");

    QTest::newRow("check box") << "check" << true << false << box << box;
    QTest::newRow("check box, checked") << "check" << true << true << boxChecked << boxChecked;
    QTest::newRow("check box, disabled") << "check" << false << true << boxChecked << boxChecked;
    QTest::newRow("eye") << "visible" << true << false << eye << eye;
    QTest::newRow("eye, checked") << "visible" << true << true << eyeChecked << eyeChecked;
    QTest::newRow("switch") << "switch" << true << false << off << off;
    QTest::newRow("switch, checked") << "switch" << true << true << on << on;
    QTest::newRow("switch, disabled") << "switch" << false << false
                                      << ":/images/ic_check_box_switch_inactive_disabled.svg" << off;
    QTest::newRow("switch, disabled while checked") << "switch" << false << true
                                                    << ":/images/ic_check_box_switch_active_disabled.svg" << on;
    QTest::newRow("radio") << "radio" << true << false << radio << radio;
    QTest::newRow("radio, checked") << "radio" << true << true << radioChecked << radioChecked;
}

void tst_Buttons::toggleImages()
{
    QFETCH(QString, kind);
    QFETCH(bool, enabled);
    QFETCH(bool, checked);
    QFETCH(QString, image);
    QFETCH(QString, enabledAgain);

    QAbstractButton* toggle = nullptr;
    // The same object as toggle, seen through its other base class. Both pointers are set where
    // the concrete type is known, so no cast is needed.
    AbstractSvgContentWidget* svg = nullptr;
    if (kind == QLatin1String("radio")) {
        auto* radio = new RadioButton(QStringLiteral("Option"));
        toggle = radio;
        svg = radio;
    } else {
        CheckBox* box = kind == QLatin1String("visible")  ? new VisibleCheckBox(QStringLiteral("Shown"))
                        : kind == QLatin1String("switch") ? new SwitchCheckBox(QStringLiteral("On"))
                                                          : new CheckBox(QStringLiteral("Option"));
        toggle = box;
        svg = box;
    }
    showStyled(toggle, QSize(160, 24));
    toggle->setChecked(checked);
    toggle->setEnabled(enabled);
    // Forces a paint, since the image for the current state is picked while painting; without it
    // filePath() could still name the earlier one.
    toggle->grab();
    QCOMPARE(svg->filePath(), image);
    QVERIFY(QFile::exists(image));

    // Enabled again: the next paint takes the normal image of the same state.
    toggle->setEnabled(true);
    toggle->grab();
    QCOMPARE(svg->filePath(), enabledAgain);
}

void tst_Buttons::checkBoxColours_data()
{
    QTest::addColumn<bool>("radio");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("enabled");
    // Counted from the image's top-left corner, not the widget's, so imageOrigin has to be added
    // before the pixel is read.
    QTest::addColumn<QPoint>("probe");
    QTest::addColumn<QColor>("expected");

    // Image points: the box's left edge and a point inside it; the ring and the radio's dot.
    QTest::newRow("unchecked: outline in the fill colour") << false << false << true << QPoint(4, 12) << kFill;
    QTest::newRow("checked: filled in the hover colour") << false << true << true << QPoint(7, 7) << kHover;
    QTest::newRow("disabled") << false << true << false << QPoint(4, 12) << kDisabled;
    QTest::newRow("radio ring") << true << false << true << QPoint(3, 12) << kFill;
    QTest::newRow("radio dot, checked") << true << true << true << QPoint(12, 12) << kHover;
}

void tst_Buttons::checkBoxColours()
{
    QFETCH(bool, radio);
    QFETCH(bool, checked);
    QFETCH(bool, enabled);
    QFETCH(QPoint, probe);
    QFETCH(QColor, expected);

    // The cast gives the conditional a common type, as pointers to RadioButton and CheckBox do not
    // convert to each other.
    QAbstractButton* toggle = radio ? static_cast<QAbstractButton*>(new RadioButton(QStringLiteral("Option")))
                                    : new CheckBox(QStringLiteral("Option"));
    showStyled(toggle, QSize(160, 24));
    // The probes are points of a 24 x 24 image, so they only fit while the toggle is exactly as
    // high as the image.
    QCOMPARE(toggle->height(), 24);
    // A cast across to the other base class; it works through the object's dynamic type and gives
    // null if the toggle has no such base.
    auto* svg = dynamic_cast<AbstractSvgContentWidget*>(toggle);
    QVERIFY(svg);
    QCOMPARE(svg->svgFillColor(), kFill);
    toggle->setChecked(checked);
    toggle->setEnabled(enabled);

    const QImage image = shot(toggle);
    const QPoint at = imageOrigin(toggle, !radio) + probe;
    QVERIFY2(closeTo(image.pixelColor(at), expected), qPrintable(image.pixelColor(at).name()));
    // A box filled by mistake would still pass the outline check, so its middle at (12, 12) is
    // read too.
    if (!radio && !checked) {
        // The inside of an unchecked box shows no image colour.
        const QColor inside = image.pixelColor(imageOrigin(toggle, true) + QPoint(12, 12));
        QVERIFY2(!closeTo(inside, kFill) && !closeTo(inside, kHover), qPrintable(inside.name()));
    }
}

void tst_Buttons::shippedImages_data()
{
    QTest::addColumn<QString>("path");
    for (const char* name :
         {"ic_check_box_outline_blank_white_24px", "ic_check_box_white_24px", "ic_remove_red_eye_blank_white_24px",
          "ic_remove_red_eye_white_24px", "ic_check_box_switch_blank_white_24px", "ic_check_box_switch_white_24px",
          "ic_check_box_switch_inactive_disabled", "ic_check_box_switch_active_disabled",
          "ic_radio_button_unchecked_white_24px", "ic_radio_button_checked_white_24px", "list_widget_arrow",
          "ic_keyboard_arrow_down_white_24px", "slider_knob"})
        QTest::newRow(name) << QStringLiteral(":/images/%1.svg").arg(QLatin1String(name));
}

void tst_Buttons::shippedImages()
{
    QFETCH(QString, path);

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QDomDocument document;
    QVERIFY(document.setContent(&file));
    const QDomElement root = document.documentElement();
    // The attributes are compared as text, so "24px" would fail although it means the same size.
    QCOMPARE(root.attribute(QStringLiteral("width")), QStringLiteral("24"));
    QCOMPARE(root.attribute(QStringLiteral("height")), QStringLiteral("24"));
    // Recolourable: the root carries the fill the recolouring replaces.
    QVERIFY(root.hasAttribute(QStringLiteral("fill")));

    // Drawn in the colour given, whatever it is.
    SvgImageButton button;
    button.resize(48, 48);
    button.setFilePath(path);
    button.setSvgFillColor(QColor("#00FFFF"));
    const QImage image = shot(&button);
    // closeTo's bool adds 1 for each matching pixel. Asking for more than 10 shows that the colour
    // reached the drawing without tying the test to the shape of any one image.
    int recoloured = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            recoloured += closeTo(image.pixelColor(x, y), QColor("#00FFFF"), 8);
    QVERIFY2(recoloured > 10, qPrintable(QString::number(recoloured)));
}

// Supplies main() with a QApplication. The moc output is included after it because the Q_OBJECT
// class is declared in a source file and not in a header.
QTEST_MAIN(tst_Buttons)
#include "tst_buttons.moc"
