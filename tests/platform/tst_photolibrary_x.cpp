/*
 * Runs the real main window on an xcb display against a scripted photo backend and checks what the
 * user sees when access is refused. One picture of the bare window, taken after exposure and
 * before the permission request, serves both later checks: the notice must change the button's
 * area of the window, and the click must bring that area back. Style sheet and geometry are set
 * before that picture, so that they do not count as a difference.
 */
#include "TestPhotosBackend.h"

#include "controller/DocumentManager.h"
#include "controller/MainWindow.h"
#include "platform/PhotosManager.h"
#include "startscreen/StartScreenOverlayContentWidget.h"
#include "startscreen/SystemPreferencesOverlayWidget.h"
#include "widgets/toolkit/ApplicationStyleLoader.h"
#include "widgets/toolkit/GuiBase.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

class tst_PhotoLibraryX : public QObject
{
    Q_OBJECT

private slots:
    void refusedAuthorisationShowsSettingsNotice();
};

// A refused library answer brings up the settings notice over the main window, as the photo
// browser does; the user closes it with its button and the window shows no panel any more.
void tst_PhotoLibraryX::refusedAuthorisationShowsSettingsNotice()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    auto *window = qobject_cast<MainWindow *>(DocumentManager::instance()->mainWindow());
    QVERIFY(window);
    ApplicationStyleLoader::instance()->reloadStyleSheets();
    GuiBase::applyStyleSheet(window->centralWidget());
    window->setGeometry(100, 100, 900, 650);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QImage before = window->grab().toImage();

    auto backend = std::make_unique<TestPhotosBackend>();
    backend->authorizationStatus = 2;
    // The status has to be set before this line, because the move leaves backend null.
    PhotosManager manager(std::move(backend));
    // QtTest fails a test whose announced message never arrives, so this also proves that status 2
    // was reported.
    QTest::ignoreMessage(QtInfoMsg, "auth status is 2");
    bool answered = false;
    manager.hasPhotosPermissions([&](bool granted) {
        answered = true;
        if (!granted)
            window->closeOrShowSettingsPreferencesOverlay();
    });
    QTRY_VERIFY(answered);

    // Closing the overlay may delete the content. The QPointer then reads null instead of
    // dangling, and the check after the click accepts a deleted content as well as a hidden one.
    QPointer<StartScreenOverlayContentWidget> content =
        qobject_cast<StartScreenOverlayContentWidget *>(window->currentOverlayContent());
    QVERIFY(content);
    QCOMPARE(content->overlayID(), QStringLiteral("system-preferences"));
    auto *notice = content->findChild<SystemPreferencesOverlayWidget *>();
    QVERIFY(notice);
    QPushButton *button = notice->button();
    QTRY_VERIFY(button->isVisible());
    // Drawn once the overlay's show has got far enough, however long a busy machine takes.
    QRect buttonArea;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            const QImage shown = window->grab().toImage();
            buttonArea = QRect(button->mapTo(window, QPoint(0, 0)), button->size());
            return shown != before && shown.copy(buttonArea) != before.copy(buttonArea);
        }(),
        10000);

    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY(content.isNull() || !content->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(window->grab().toImage().copy(buttonArea) == before.copy(buttonArea), 10000);
}

QTEST_MAIN(tst_PhotoLibraryX)
#include "tst_photolibrary_x.moc"
