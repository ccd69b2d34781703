// The theme-pack designer's tools on a real X server: the "Change Presets" command opens the
// preset window, whose "Add Preset" button adds a preset box to the list; in the metadata panel a
// version typed and confirmed with Return is stored, a bad one put back.

#include "TestSupport.h"

#include "app/ApplicationDefault.h"
#include "app/Version.h"
#include "controller/DocumentManager.h"
#include "widgets/toolkit/ColorPickerMenu.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "edit/DrawingProjectWidgetInfo.h"
#include "model/catalogue/ProductManager.h"
#include "model/project/Project.h"
#include "model/themepacks/ThemePack.h"
#include "widgets/panels/ChangePresetsWidget.h"
#include "widgets/panels/ThemePackPresetWidget.h"
#include "widgets/panels/ThemePackPropertyWidget.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Uses real mouse clicks, focus and exposed windows, which the offscreen style of sending events
// to hidden widgets does not cover.
class TestThemePackPanelsX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void presetWindowAddsAPreset();
    void versionTypedAndLeft();
};

void TestThemePackPanelsX::initTestCase()
{
    // A skip in initTestCase() skips every test of the class, so on another platform none of them
    // runs and nothing below is set up.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (tests/xvfb_session.sh)");
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    ProductManager::instance()->loadProducts();
    ApplicationDefault::overrideThemePackEditions(1, 1);
    QVERIFY(DocumentManager::instance()->mainWindow());
}

// Unlike a bare pack, this one starts with a template project, so its main preset has elements to
// copy. The mark is cleared after appendProject(), or the later dirty checks would be pointless.
void TestThemePackPanelsX::init()
{
    QString error;
    ThemePack* pack = ThemePack::createEmptyThemePack(&error);
    QVERIFY2(pack, qPrintable(error));
    QVERIFY(DocumentManager::instance()->addDocument(pack, false));
    std::unique_ptr<Project> source(
        Project::projectFromProduct(ProductManager::instance()->productForId(QStringLiteral("book_a4")), false, &error));
    QVERIFY(source && pack->appendProject(source.get()));
    pack->setIsDirty(false);
}

void TestThemePackPanelsX::cleanup()
{
    if (ThemePack* pack = DocumentManager::instance()->themePack()) {
        pack->setIsDirty(false);
        DocumentManager::instance()->destroyDocument(pack, false);
    }
}

void TestThemePackPanelsX::presetWindowAddsAPreset()
{
    DocumentManager::instance()->onChangePresets();
    ChangePresetsWidget* window = nullptr;
    // The command returns no window, so it is looked for among the top-level widgets. The
    // visibility check passes over one that exists but is not shown.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<ChangePresetsWidget*>(top); found && found->isVisible())
            window = found;
    }
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->size(), QSize(800, 600));
    QCOMPARE(window->presetWidgets().size(), 1);
    // Taken after the window is exposed and before the click, as the reference for the comparison
    // at the end.
    const QImage before = window->grab().toImage();

    QPushButton* add = nullptr;
    for (QPushButton* button : window->findChildren<QPushButton*>())
        if (button->text() == QLatin1String("Add Preset"))
            add = button;
    QVERIFY(add && add->isVisible());
    QTest::mouseClick(add, Qt::LeftButton, Qt::NoModifier, add->rect().center());
    // The pack is checked at once, the boxes with a wait: the list may be rebuilt only when events
    // are handled.
    QCOMPARE(DocumentManager::instance()->themePack()->presets().size(), 1);
    QVERIFY(DocumentManager::instance()->themePack()->isDirty());
    QTRY_COMPARE(window->presetWidgets().size(), 2);
    ThemePackPresetWidget* added = window->presetWidgets().at(1);
    QCOMPARE(added->groupBox()->title(), QStringLiteral("Preset 0"));
    // A box can be in the list before the layout has given it room, so its height is waited for
    // before the picture is compared.
    QTRY_VERIFY(added->isVisible() && added->groupBox()->height() > 0);
    QVERIFY(window->grab().toImage() != before);
    // Keeps this window from lying over the one the next test clicks into.
    window->hide();
}

void TestThemePackPanelsX::versionTypedAndLeft()
{
    ThemePack* pack = DocumentManager::instance()->themePack();
    pack->setVersion(Version("1.0.0"));
    ThemePackPropertyWidget panel;
    panel.init(DrawingProjectWidgetInfo());
    panel.rowToMask(DrawingProjectWidgetInfo());
    // Gives the panel a fixed size before it appears, so that the version field has a real area
    // for the click at its centre.
    panel.resize(310, 600);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QLineEdit* version = panel.versionEdit();
    QTest::mouseClick(version, Qt::LeftButton, Qt::NoModifier, version->rect().center());
    // The click gives the field the focus, and Ctrl+A selects the old version, so the typed keys
    // replace it.
    QTest::keyClick(version, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(version, QStringLiteral("1.2.a"));
    QTest::keyClick(version, Qt::Key_Return);
    // "1.2.a" is not a version, so the field has to return to the text of 1.0.0 and the pack must
    // stay unmarked.
    QTRY_COMPARE(version->text(), Version("1.0.0").toString());
    QVERIFY(!pack->isDirty());

    // Starts over in the same field, which shows that a rejected input does not stop the next
    // valid one, 1.2.3, from being stored.
    QTest::mouseClick(version, Qt::LeftButton, Qt::NoModifier, version->rect().center());
    QTest::keyClick(version, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(version, QStringLiteral("1.2.3"));
    QTest::keyClick(version, Qt::Key_Return);
    QTRY_COMPARE(pack->version().toString(), Version("1.2.3").toString());
    QVERIFY(pack->isDirty());
    QCOMPARE(version->text(), QStringLiteral("1.2.3"));
    QVERIFY(!panel.grab().toImage().isNull());
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    TestThemePackPanelsX test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_themepackpanels_x.moc"
