/*
 * Drives one whole user journey with real mouse and context-menu events and checks it by pixels,
 * by saved XML and by the undo count. Two equal image boxes are set up and only the source gets a
 * blue border, so any blue later seen around the target must come from the paste. Geometry is
 * asked from the view each time it is needed, and the window has to be exposed before anything is
 * grabbed or clicked. Results that arrive through the event loop are polled with QTRY_VERIFY.
 */
#include "PopupMenuSupport.h"
#include "StyleClipboardSupport.h"

#include "view/scene/DrawingView.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace stylesupport;

// Copying the look of a box as a user does it on a real X server: the look is taken through
// the box's context menu and given to another box through the Edit menu.
class TestStyleClipboardX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void copyThroughContextMenuPasteThroughEditMenu();
};

namespace {

// The share of pixels in the ring between the two rectangles that are clearly blue.
double blueShare(const QImage& image, const QRect& outer, const QRect& inner)
{
    int blue = 0;
    int all = 0;
    for (int y = outer.top(); y <= outer.bottom(); ++y) {
        for (int x = outer.left(); x <= outer.right(); ++x) {
            if (inner.contains(x, y) || !image.rect().contains(x, y))
                continue;
            const QColor pixel = image.pixelColor(x, y);
            ++all;
            if (pixel.blue() > 150 && pixel.red() < 90 && pixel.green() < 90)
                ++blue;
        }
    }
    return all ? double(blue) / all : 0.0;
}

} // namespace

void TestStyleClipboardX::copyThroughContextMenuPasteThroughEditMenu()
{
    // QSKIP returns from the test here, before any window or workspace is built.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (tests/xvfb_session.sh)");

    StyleWorkspace workspace;
    auto* source = workspace.add<ImageItem>(0, QPointF(40.0, 50.0));
    auto* target = workspace.add<ImageItem>(0, QPointF(240.0, 50.0));
    workspace.quietly([source, target] {
        source->setSize(QSizeF(120.0, 90.0));
        target->setSize(QSizeF(120.0, 90.0));
        auto* style = qobject_cast<DefaultItemStyle*>(source->itemStyle());
        style->setBorderColor(QColor(20, 40, 230));
        style->setBorderLineType(Qt::SolidLine);
        style->setBorderWidth(6.0);
    });

    DocumentManager* manager = DocumentManager::instance();
    QWidget* window = manager->mainWindow();
    auto* bar = window ? window->findChild<QMenuBar*>() : nullptr;
    QVERIFY(bar);
    window->resize(1200, 800);
    window->show();
    // Below the menu bar, which stays reachable for the Edit menu.
    workspace.widget->setGeometry(0, bar->height(), 1100, 700);
    workspace.widget->raise();
    workspace.widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    DrawingView* view = workspace.widget->drawingView();
    view->adjustGeometry(false);
    QCoreApplication::processEvents();

    // Scene coordinates become viewport pixels, the unit that both the grabbed image and the mouse
    // events use.
    auto areaOf = [&](Item* item) {
        ItemGraphics* graphics = workspace.viewOf(item);
        const QRectF inScene = graphics->mapRectToScene(graphics->boundingRect());
        return view->mapFromScene(inScene).boundingRect();
    };
    auto ring = [&](Item* item) {
        const QImage shot = view->viewport()->grab().toImage();
        const QRect area = areaOf(item);
        // The ring reaches 3 pixels outside the area and 5 inside. An area of 100 by 80 gives 106
        // * 86 - 90 * 70 = 2816 pixels, so a share above 0.3 needs at least 845 blue ones.
        return blueShare(shot, area.adjusted(-3, -3, 3, 3), area.adjusted(5, 5, -5, -5));
    };
    QTRY_VERIFY(ring(source) > 0.3);
    QVERIFY(ring(target) < 0.02);

    // The source's context menu: its look onto the clipboard.
    bool copied = false;
    // Armed before the event is sent, so that the click can still happen if the menu runs an event
    // loop of its own inside sendEvent().
    QTimer::singleShot(50, [&] { clickWhenShown(QStringLiteral("Copy Image style / effect"), [&] { copied = true; }); });
    const QPoint onSource = areaOf(source).center();
    QTest::mouseMove(view->viewport(), onSource);
    QContextMenuEvent request(QContextMenuEvent::Mouse, onSource, view->viewport()->mapToGlobal(onSource));
    QApplication::sendEvent(view->viewport(), &request);
    QTRY_VERIFY(copied);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    ApplicationClipboard::instance()->refresh();
    QVERIFY(ApplicationClipboard::instance()->hasImageStyle());

    // The target selected by a click, then the Edit menu's "Paste Image style" on it.
    const QPoint onTarget = areaOf(target).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, onTarget);
    QTRY_VERIFY(workspace.viewOf(target)->isSelected());
    // A source still selected would be part of the selection the style is applied to.
    QVERIFY(!workspace.viewOf(source)->isSelected());
    bool pasted = false;
    // The second entry is looked for only after the first was clicked, and the flag is set by the
    // inner callback, so it stands for both clicks.
    QTimer::singleShot(50, [&] {
        clickWhenShown(QStringLiteral("Paste Image style"), [&] {
            clickWhenShown(QStringLiteral("Apply to selection"), [&] { pasted = true; });
        });
    });
    QMenu* edit = handler()->editMenu();
    const QPoint onEdit = bar->actionGeometry(edit->menuAction()).center();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, onEdit);
    QTRY_VERIFY(pasted);
    QTRY_VERIFY(!QApplication::activePopupWidget());

    QCOMPARE(savedXml(target->itemStyle()), savedXml(source->itemStyle()));
    // Exactly one step: the paste is undone as a whole, and neither the setup nor the copying left
    // a step.
    QCOMPARE(workspace.undo()->count(), 1);
    QTRY_VERIFY(ring(target) > 0.3);
    window->hide();
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Containers record the program's name and version.
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    TestStyleClipboardX test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_styleclipboard_x.moc"
