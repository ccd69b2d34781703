// The text panel in the Details column of the real main window on an X server: a word selected
// in an edited text box is made bold from the panel and Ctrl+Z shows it as before; the settings
// are then saved as a named text style through the name dialog.

#include "DetailsColumnSupport.h"

#include "app/UserDefault.h"
#include "model/page/TextItem.h"
#include "view/items/TextItemGraphics.h"
#include "widgets/panels/SavedTextStyleChanger.h"
#include "widgets/panels/SensitiveSideBar.h"
#include "widgets/panels/TextStyleWidget.h"
#include "widgets/toolkit/ComboBox.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/toolkit/SvgImageButton.h"

#include <QImage>
#include <QInputDialog>
#include <QLineEdit>
#include <QScrollArea>
#include <QTextDocument>
#include <QTimer>

class TestTextStyleX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void boldWordUndoesAndStyleIsSaved();
};

void TestTextStyleX::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (tests/xvfb_session.sh)");
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    UserDefault::instance()->_setPreviewDrawingMode(false);
    UserDefault::setShowAutoLayoutHint(false);
    ProductManager::instance()->loadProducts();
}

void TestTextStyleX::boldWordUndoesAndStyleIsSaved()
{
    AddWorkspace workspace(QStringLiteral("book_a4"));
    auto* text = new TextItem();
    text->init(QPointF(30.0, 40.0), QSizeF(120.0, 40.0));
    text->setHtmlStringNoUndo(QStringLiteral("<p>Hello wonderful world</p>"));
    showItemsAlone(workspace, {text});
    QWidget* mainWindow = DocumentManager::instance()->mainWindow();
    QVERIFY(placeDetailsBeside(workspace));

    QWidget* viewport = workspace.view()->viewport();
    QGraphicsItem* view = text->graphicsItem(workspace.scene());
    QVERIFY(view && view->scene());
    const QRect boxArea = workspace.view()->mapFromScene(view->sceneBoundingRect()).boundingRect().adjusted(-8, -8, 8, 8);
    const QPoint at = boxArea.center();
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
    QTRY_COMPARE(workspace.scene()->selectedItems().size(), 1);
    SensitiveSideBar* bar = workspace.widget->sensitiveSideBar();
    QTRY_VERIFY(bar->cachedPanel(QStringLiteral("TextStyleWidget")));
    auto* panel = qobject_cast<TextStyleWidget*>(bar->cachedPanel(QStringLiteral("TextStyleWidget")));
    QTRY_VERIFY(panel->isVisible());
    // The pointer away from the box, where the end of the test leaves it too (the box shows its
    // buttons under the pointer).
    const QPoint away(4, bar->height() - 4);
    QTest::mouseMove(bar, away);
    QTest::qWait(150);
    const QImage before = viewport->grab(boxArea).toImage();

    // Into editing, the last word selected from the keyboard.
    QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
    QTRY_VERIFY(workspace.scene()->editingItemGraphics());
    QTest::keyClick(viewport, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(viewport, Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier);
    QTRY_VERIFY(panel->editedGraphics());
    auto* bold = panel->findChild<QAbstractButton*>(QStringLiteral("boldButton"));
    QVERIFY(bold);
    if (!bold->isEnabled())
        QSKIP("the text's family has no bold face here");
    bar->scrollArea()->ensureWidgetVisible(bold);
    QApplication::processEvents();
    QTextDocument* document = panel->editedGraphics()->document();
    QTest::mouseClick(bold, Qt::LeftButton);
    // The selected word only.
    QTRY_VERIFY(document->toHtml().contains(QStringLiteral("font-weight:700")));
    QVERIFY(bold->isChecked());

    // A press into empty side-bar space ends the editing, as a user leaves the box.
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, away);
    QTRY_VERIFY(!workspace.scene()->editingItemGraphics());
    QTRY_VERIFY(text->htmlString().contains(QStringLiteral("font-weight:700")));
    QTest::qWait(100);
    QVERIFY(viewport->grab(boxArea).toImage() != before);

    // Every step of the change undone from the keyboard.
    QVERIFY(workspace.undo()->index() >= 1);
    for (int guard = 0; workspace.undo()->index() > 0 && guard < 4; ++guard) {
        AddWorkspace::handler()->updateEditMenu();
        QTest::keyClick(mainWindow, Qt::Key_Z, Qt::ControlModifier);
    }
    QCOMPARE(workspace.undo()->index(), 0);
    QTRY_VERIFY(!text->htmlString().contains(QStringLiteral("font-weight:700")));
    QTest::mouseMove(bar, away);
    QTRY_COMPARE(viewport->grab(boxArea).toImage(), before);

    // The settings saved as a text style, the name typed into the dialog.
    SavedTextStyleChanger* row = panel->savedStyleChanger();
    QTRY_VERIFY(row->addButton()->isEnabled());
    bar->scrollArea()->ensureWidgetVisible(row);
    QApplication::processEvents();
    QTimer::singleShot(0, this, [] {
        QTRY_VERIFY(qobject_cast<QInputDialog*>(QApplication::activeModalWidget()));
        QWidget* dialog = QApplication::activeModalWidget();
        auto* field = dialog->findChild<QLineEdit*>();
        QTest::keyClicks(field, QStringLiteral("Title"));
        QTest::keyClick(field, Qt::Key_Return);
    });
    QTest::mouseClick(row->addButton(), Qt::LeftButton);
    QTRY_COMPARE(row->styleListBox()->currentText(), QStringLiteral("Title"));
    QCOMPARE(UserDefault::instance()->_savedTextStyles().last().name, QStringLiteral("Title"));
    QVERIFY(row->removeButton()->isEnabled());
}

QTEST_MAIN(TestTextStyleX)
#include "tst_textstyle_x.moc"
