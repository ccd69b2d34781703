/*
 * Takes a photo box through a full round trip on an X display: synthetic mouse events choose an
 * external program from the box's menu, and a shell script acting as that program overwrites the
 * picture file it is given. The test runs once per data row, with the program either registered
 * through ExternalApplicationManager or listed from a desktop entry. An open menu may hold the
 * event loop, so the clicks come from timers, first for the menu and then for its submenu. The
 * result is checked by the hash the box reports and by the share of blue pixels in a grab of the
 * view.
 */
#include "TestSupport.h"
#include "controller/DocumentManager.h"
#include "edit/ActionHandler.h"
#include "model/catalogue/Product.h"
#include "model/page/DoublePageSheet.h"
#include "model/page/ImageItem.h"
#include "model/page/Layer.h"
#include "model/persistence/DbFile.h"
#include "model/project/Project.h"
#include "platform/ExternalApplicationManager.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/items/ItemGraphics.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"
#include "widgets/workspace/DrawingProjectWidget.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCryptographicHash>
#include <QGuiApplication>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>

// Editing a photo in another program as a user does it on a real X server: the program is
// picked from the box's context menu, and what it saves shows in the box.
class TestImageCommandsX : public QObject
{
    Q_OBJECT

    QTemporaryDir mData;

private Q_SLOTS:
    void openInProgramFromTheContextMenu_data();
    void openInProgramFromTheContextMenu();
};

namespace {

// The share of pixels in the rectangle whose strongest channel is the colour's, by a margin;
// the sheet's shading darkens the picture towards the spine.
double shareOf(const QImage& image, const QRect& area, Qt::GlobalColor color)
{
    int close = 0;
    int all = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Only red and blue are told apart: anything but Qt::red is measured as blue.
            const int main = color == Qt::red ? pixel.red() : pixel.blue();
            const int other = std::max(pixel.green(), color == Qt::red ? pixel.blue() : pixel.red());
            ++all;
            // The margin keeps grey and white out while shaded colour still counts: (120, 0, 0)
            // passes as red because 120 > 80, but (255, 255, 255) fails because 255 is not above
            // 335.
            if (main > other + 80)
                ++close;
        }
    }
    // An empty area gives 0.0 instead of a division by zero, so a check for more than 0.8 fails on
    // it.
    return all ? double(close) / all : 0.0;
}

} // namespace

void TestImageCommandsX::openInProgramFromTheContextMenu_data()
{
    QTest::addColumn<bool>("desktopEntry");
    QTest::newRow("program the user registered") << false;
    QTest::newRow("program the desktop offers for the type") << true;
}

void TestImageCommandsX::openInProgramFromTheContextMenu()
{
    QFETCH(bool, desktopEntry);
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (tests/xvfb_session.sh)");
    QVERIFY(mData.isValid());
    // Makes the temporary folder the user's data folder, which is where the desktop entry is
    // written further down. The folder is a member, so it outlives a single data row and the
    // variable still names an existing folder in the next one.
    qputenv("XDG_DATA_HOME", QFile::encodeName(mData.path()));

    // A program that replaces the file it is given with a blue picture.
    QTemporaryDir tools;
    const QString blue = tools.filePath(QStringLiteral("blue.png"));
    QVERIFY(writeBytes(blue, pngBytes(Qt::blue, QSize(80, 60))));
    const QString script = tools.filePath(QStringLiteral("painter.sh"));
    const QString argumentCount = tools.filePath(QStringLiteral("count.txt"));
    // The script first records how many arguments it got, then waits briefly and copies the blue
    // picture over its first argument. The count is checked at the end of the test.
    QVERIFY(writeBytes(script, QByteArray("#!/bin/sh\necho $# > '") + QFile::encodeName(argumentCount)
                                   + "'\nsleep 0.2\ncp '" + QFile::encodeName(blue) + "' \"$1\"\n"));
    // Without the execute permission the script could not be started as a program of its own.
    QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ExternalApplication program;
    if (desktopEntry) {
        // Listed from its entry in the user's data folder, launched by its command line.
        const QString icon = tools.filePath(QStringLiteral("painter.png"));
        QVERIFY(writeBytes(icon, pngBytes(Qt::green, QSize(16, 16))));
        QVERIFY(QDir(mData.path()).mkpath(QStringLiteral("applications")));
        // In a desktop entry %f is replaced by a single file path, which fits the one argument the
        // script is expected to count. The type list includes image/png, the format of the photo
        // in the box.
        QVERIFY(writeBytes(mData.filePath(QStringLiteral("applications/desktop-painter.desktop")),
                           "[Desktop Entry]\nType=Application\nName=Desktop Painter\nIcon=" + QFile::encodeName(icon)
                               + "\nExec=" + QFile::encodeName(script) + " %f\nMimeType=image/png;image/jpeg;\n"));
        // Only the name is filled in here, because the menu entry is later found by its text.
        program.name = QStringLiteral("Desktop Painter");
    } else {
        program = ExternalApplicationManager::instance()->registerApplication(script);
        QVERIFY(!program.name.isEmpty());
    }

    QDomDocument document;
    document.setContent(QStringLiteral("<product id=\"p-book\" type=\"book\" productgroup=\"book\" sort=\"1\" "
                                       "marketingType=\"books\"><sheets><sheet type=\"page\"><dimensions><width>216</width>"
                                       "<height>303</height><cropbox><top>3</top><left>3</left><width>210</width>"
                                       "<height>297</height></cropbox></dimensions><page><min>4</min><max>40</max>"
                                       "<step>2</step></page></sheet></sheets></product>"));
    Product product(document.firstChildElement(), QStringLiteral("test"));
    QTemporaryDir folder;
    auto* file = new DbFile();
    QString error;
    QVERIFY2(file->create(DbFile::DocumentTypeProject, &error)
                 && file->copyOpen(folder.filePath(QStringLiteral("x.project")), &error),
             qPrintable(error));
    Project project(file);
    project.setProduct(&product);
    project.setupUndoStack();
    project.setupCustomObservations();
    project.lockUndoStack();
    auto* sheet = new DoublePageSheet();
    // Two product pages of 216 side by side give the width of 432. The inner rectangle leaves 3 on
    // each side: 3 + 426 + 3 = 432 and 3 + 297 + 3 = 303.
    sheet->init(Sheet::DoublePage, QSizeF(432.0, 303.0), QRectF(3.0, 3.0, 426.0, 297.0));
    project.appendSheets({sheet});
    project.setCurrentSheet(sheet);
    auto* box = new ImageItem();
    box->init(QPointF(60.0, 50.0), QSizeF(120.0, 90.0));
    sheet->currentLayer()->appendItem(box);
    // The photo of 80 x 60 and the box of 120 x 90 are both 4:3, so the picture can fill the box
    // without distortion or bare strips that would lower the measured share.
    box->setImageHash(file->addImage(pngBytes(Qt::red, QSize(80, 60)), DbFile::ImageTypeImage, QString()));
    box->setImageSize(QSizeF(120.0, 90.0));
    project.unlockUndoStack();

    DocumentManager* manager = DocumentManager::instance();
    QWidget* window = manager->mainWindow();
    // Declared after the project, so the workspace is destroyed before it even when a failed check
    // returns early.
    auto workspace = std::make_unique<DrawingProjectWidget>(&project, window);
    manager->setActiveProject(&project);
    ApplicationClipboard::instance()->setAnimationIsRunning(false);
    window->resize(1200, 800);
    workspace->resize(1100, 750);
    window->show();
    workspace->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    GraphicsScene* scene = workspace->graphicsScene();
    scene->setDisplayMode(DisplayModeSheet, true);
    DrawingView* view = workspace->drawingView();
    view->adjustGeometry(false);
    QCoreApplication::processEvents();

    // Looks the graphics item up on each call instead of keeping a pointer, and gives null while
    // the scene has none for the box.
    auto boxView = [&] {
        QGraphicsItem* graphics = box->graphicsItem(scene);
        return graphics ? qobject_cast<ItemGraphics*>(graphics->toGraphicsObject()) : nullptr;
    };
    QVERIFY(boxView());
    // Maps the box from item to scene to viewport pixels and trims 8 pixels from each side, so
    // that edges stay out of the colour measurement: 200 x 150 becomes 184 x 134. It dereferences
    // boxView() unchecked, hence the check just before.
    auto boxArea = [&] {
        const QRectF inScene = boxView()->mapRectToScene(boxView()->boundingRect());
        return view->mapFromScene(inScene).boundingRect().adjusted(8, 8, -8, -8);
    };
    const QPoint at = boxArea().center();
    // Red has to be on screen first; otherwise the later check for blue would not prove a change.
    QTRY_VERIFY(shareOf(view->viewport()->grab().toImage(), boxArea(), Qt::red) > 0.8);

    bool picked = false;
    // Named std::function objects rather than plain lambdas, because each one passes itself to a
    // timer again until its popup is ready.
    std::function<void()> openSubmenu;
    std::function<void()> pickProgram;
    pickProgram = [&] {
        auto* submenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QAction* choice = nullptr;
        const QList<QAction*> entries = submenu ? submenu->actions() : QList<QAction*>();
        for (QAction* entry : entries) {
            // For the desktop entry the icon must have arrived too; a matching name with a null
            // icon keeps the polling going.
            if (entry->text() == program.name && (!desktopEntry || !entry->icon().isNull()))
                choice = entry;
        }
        if (!choice) {
            QTimer::singleShot(50, pickProgram);
            return;
        }
        QTest::mouseMove(submenu, submenu->actionGeometry(choice).center());
        QTest::mouseClick(submenu, Qt::LeftButton, Qt::NoModifier, submenu->actionGeometry(choice).center());
        picked = true;
    };
    openSubmenu = [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            QTimer::singleShot(50, openSubmenu);
            return;
        }
        QAction* opener = nullptr;
        const QList<QAction*> actions = menu->actions();
        for (QAction* action : actions) {
            if (action->isVisible() && action->menu() && action->text() == QLatin1String("Open external with..."))
                opener = action;
        }
        if (!opener) {
            // Closing the menu ends the wait for popups, and picked stays false, so the test fails
            // at that check.
            menu->close();
            return;
        }
        QTest::mouseMove(menu, menu->actionGeometry(opener).center());
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(opener).center());
        // The delay gives the submenu time to become the active popup; if it is not there yet,
        // pickProgram tries again.
        QTimer::singleShot(100, pickProgram);
    };
    // Must be scheduled before the event is sent: if the menu runs its own event loop, sendEvent
    // does not return until the menu has closed.
    QTimer::singleShot(50, openSubmenu);
    QTest::mouseMove(view->viewport(), at);
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at), Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &request);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QVERIFY(picked);

    // The expected id is the MD5 of the same PNG bytes that the script copies over the file.
    const QString blueId
        = QString::fromLatin1(QCryptographicHash::hash(pngBytes(Qt::blue, QSize(80, 60)), QCryptographicHash::Md5).toHex());
    QTRY_COMPARE_WITH_TIMEOUT(box->externalImageHash(), blueId, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(shareOf(view->viewport()->grab().toImage(), boxArea(), Qt::blue) > 0.8, 10000);
    QFile count(argumentCount);
    QVERIFY(count.open(QIODevice::ReadOnly));
    QCOMPARE(count.readAll().trimmed(), QByteArray("1"));

    // The manager lets go of the project and the workspace is destroyed while the project still
    // exists.
    manager->setActiveProject(nullptr);
    workspace.reset();
    window->hide();
}

int main(int argc, char* argv[])
{
    // Set up by hand instead of by a test macro, so that the application's name and version are in
    // place before the test creates its container.
    QApplication app(argc, argv);
    // Containers record the program's name and version.
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    TestImageCommandsX test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_imagecommands_x.moc"
