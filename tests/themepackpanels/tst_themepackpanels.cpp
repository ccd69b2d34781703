// The theme-pack metadata panel of the designer edition: category, titles and versions written
// to the open pack without undo, each write marking the pack modified; invalid versions put back;
// the thumbnail field shows the placeholder and takes only local image files.

#include "TestSupport.h"

#include "app/ApplicationDefault.h"
#include "app/Version.h"
#include "controller/DocumentManager.h"
#include "widgets/toolkit/ColorPickerMenu.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "edit/DrawingProjectWidgetInfo.h"
#include "model/catalogue/ProductManager.h"
#include "model/themepacks/ThemePack.h"
#include "model/themepacks/ThemePackManager.h"
#include "widgets/panels/SensitiveSideBar.h"
#include "widgets/panels/ThemePackPropertyWidget.h"
#include "widgets/panels/ThumbnailLabel.h"
#include "widgets/toolkit/ComboBox.h"
#include "model/catalogue/Product.h"
#include "model/project/Project.h"
#include "model/themepacks/ThemePackChangeElement.h"
#include "model/themepacks/ThemePackPreset.h"
#include "view/dragdrop/BackgroundDragMimeData.h"
#include "view/dragdrop/StickerDragMimeData.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"
#include "widgets/panels/ChangePresetsWidget.h"
#include "widgets/panels/PresetDeleteButton.h"
#include "widgets/panels/PreviewDialog.h"
#include "widgets/panels/ThemePackPresetColorPicker.h"
#include "widgets/panels/ThemePackPresetImage.h"
#include "widgets/panels/ThemePackPresetWidget.h"
#include "widgets/toolkit/ColorPicker.h"

#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

#include <QApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

// Runs its private slots in declaration order through Qt Test, with init() and cleanup() around
// each test and each data row. The open pack is the shared state: init() hands it to the
// DocumentManager, and the tests and the widgets under test find it there.
class TestThemePackPanels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void versionsParsedOnLeaving_data();
    void versionsParsedOnLeaving();
    void titlesWrittenOnEveryKey();
    void unknownCategoryChangesNothing();
    void chosenCategoryIsWritten();
    void thumbnailPlaceholderAndDrops();
    void registeredForTheSideBar();

    void addPresetCopiesTheMain();
    void presetColourStoredAsArgb();
    void deletePresetRenumbers();
    void imagesTakeDropsOutsideTheMainOnly();
    void developerNotesAndIdentifier();
    void previewNeedsASavedPack();
    void previewPagesOnlyFromASheet();

private:
    // Asks the manager at each call, because init() replaces the pack between tests. It gives null
    // once a test has closed the pack itself, and cleanup() depends on that.
    ThemePack* pack() const { return DocumentManager::instance()->themePack(); }
    // Fills the panel from the open pack without putting it on screen. Values set on the pack must
    // be in place before this call, as the tests compare the fields with them straight afterwards.
    void show(ThemePackPropertyWidget& panel) const
    {
        panel.init(DrawingProjectWidgetInfo());
        panel.rowToMask(DrawingProjectWidgetInfo());
    }
    // Lives as long as the test object, so the files put here go away when main() ends and not
    // between the tests.
    QTemporaryDir mFolder;
};

// Runs once before the first test. The products have to be loaded here, since the later tests ask
// the catalogue for "book_a4".
void TestThemePackPanels::initTestCase()
{
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    ProductManager::instance()->loadProducts();
    ApplicationDefault::overrideThemePackEditions(1, 1);
    QVERIFY(DocumentManager::instance()->mainWindow());
}

void TestThemePackPanels::init()
{
    QString error;
    ThemePack* made = ThemePack::createEmptyThemePack(&error);
    // A failure here makes Qt Test leave out the test function that would follow, so the tests use
    // pack() without checking it for null.
    QVERIFY2(made, qPrintable(error));
    QVERIFY(DocumentManager::instance()->addDocument(made, false));
    QCOMPARE(pack(), made);
    // Comes last, so that an isDirty() seen later stems from the test and not from creating or
    // adding the pack.
    made->setIsDirty(false);
}

void TestThemePackPanels::cleanup()
{
    // The pack is already gone after developerNotesAndIdentifier(), which destroys it itself; the
    // null check keeps it from being destroyed twice.
    if (ThemePack* open = pack()) {
        open->setIsDirty(false);
        DocumentManager::instance()->destroyDocument(open, false);
    }
}

// Gives 13 rows: three inputs for each of the four fields, and one version of four parts for the
// first field.
void TestThemePackPanels::versionsParsedOnLeaving_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("stored");
    // These names do two jobs: the test picks the line edit by them and reads the pack's Qt
    // property of the same name. A renamed property must be renamed here too.
    for (const char* field : {"version", "minVersion", "versionIos", "minVersionIos"}) {
        QTest::addRow("%s 1.2.3", field) << field << "1.2.3" << true;
        QTest::addRow("%s 1.2.a", field) << field << "1.2.a" << false;
        // With nothing to type, the field is still blank when Return arrives, so this row covers a
        // version that was deleted and not replaced.
        QTest::addRow("%s empty", field) << field << "" << false;
    }
    QTest::newRow("four parts") << "version" << "2.0.1.7" << true;
}

void TestThemePackPanels::versionsParsedOnLeaving()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(bool, stored);
    ThemePack* open = pack();
    // All four versions start from one known value, so that a rejected input can be told from a
    // stored one whichever field the row names.
    open->setVersion(Version("1.0.0"));
    open->setMinVersion(Version("1.0.0"));
    open->setVersionIos(Version("1.0.0"));
    open->setMinVersionIos(Version("1.0.0"));
    ThemePackPropertyWidget panel;
    show(panel);
    // Neither the setters above nor filling the panel may mark the pack. Without this check the
    // dirty test at the end would say nothing about the edit.
    QVERIFY(!open->isDirty());
    // The last branch takes whatever name is left over, so a new field needs its own case here or
    // it would be tested on the iOS minimum version.
    QLineEdit* edit = field == QLatin1String("version")      ? panel.versionEdit()
                      : field == QLatin1String("minVersion") ? panel.minVersionEdit()
                      : field == QLatin1String("versionIos") ? panel.versionIosEdit()
                                                              : panel.minVersionIosEdit();
    const QString before = edit->text();
    QCOMPARE(before, Version("1.0.0").toString());
    // Selecting and deleting first makes the typed text the whole content; otherwise the keys
    // would be added to the old version.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, typed);
    // Return finishes the edit without a change of focus, so the panel need not be shown for this
    // test.
    QTest::keyClick(edit, Qt::Key_Return);
    // Read through the property system, as the name comes from the data row. For "version" and
    // "1.2.3" the value has to print like Version("1.2.3").
    const Version now = open->property(qPrintable(field)).value<Version>();
    if (stored) {
        QCOMPARE(now.toString(), Version(typed).toString());
        QCOMPARE(edit->text(), typed);
        QVERIFY(open->isDirty());
    } else {
        // For "1.2.a" and for the blank field three things hold together: the pack keeps 1.0.0,
        // the field shows its earlier text again, and the pack stays unmarked.
        QCOMPARE(now.toString(), Version("1.0.0").toString());
        QCOMPARE(edit->text(), before);
        QVERIFY(!open->isDirty());
    }
}

// Sends no Return and moves no focus, so a title that reached the pack was written by the key
// strokes alone.
void TestThemePackPanels::titlesWrittenOnEveryKey()
{
    ThemePack* open = pack();
    open->setTitleDE(QStringLiteral("Alt"));
    open->setTitleIT(QString());
    open->setTitleEN(QStringLiteral("Old"));
    ThemePackPropertyWidget panel;
    show(panel);
    QCOMPARE(panel.titleEdit(QStringLiteral("DE"))->text(), QStringLiteral("Alt"));
    // The cursor stands behind the text the panel has set, so "er" turns "Alt" into "Alter".
    QTest::keyClicks(panel.titleEdit(QStringLiteral("DE")), QStringLiteral("er"));
    QCOMPARE(open->titleDE(), QStringLiteral("Alter"));
    QVERIFY(open->isDirty());
    // Cleared between the two fields; the mark found at the end must then come from the Italian
    // title and not from the German one.
    open->setIsDirty(false);
    QTest::keyClicks(panel.titleEdit(QStringLiteral("IT")), QStringLiteral("V"));
    QCOMPARE(open->titleIT(), QStringLiteral("V"));
    // The English title was not typed into, so it shows that a key in one field does not write the
    // others.
    QCOMPARE(open->titleEN(), QStringLiteral("Old"));
    QVERIFY(open->isDirty());
}

// A category the box does not list must survive being shown. The danger is the box reporting its
// empty selection back and overwriting the pack's value.
void TestThemePackPanels::unknownCategoryChangesNothing()
{
    ThemePack* open = pack();
    open->setCategory(QStringLiteral("no-such-category"));
    ThemePackPropertyWidget panel;
    // Checked before show(), which means the entries come from the constructor and do not depend
    // on the pack.
    QVERIFY(panel.categoryBox()->count() > 0);
    QVERIFY(panel.categoryBox()->findData(QStringLiteral("layout")) >= 0);
    show(panel);
    // An index of -1 is QComboBox's "nothing chosen"; falling back to the first entry would
    // display a category the pack does not have.
    QCOMPARE(panel.categoryBox()->currentIndex(), -1);
    QCOMPARE(open->category(), QStringLiteral("no-such-category"));
    QVERIFY(!open->isDirty());
}

void TestThemePackPanels::chosenCategoryIsWritten()
{
    ThemePack* open = pack();
    open->setCategory(QStringLiteral("layout"));
    ThemePackPropertyWidget panel;
    show(panel);
    ComboBox* box = panel.categoryBox();
    // An entry carries two values: the key the pack stores, here "layout", as its data, and the
    // caption for the user as its text.
    QCOMPARE(box->currentData().toString(), QStringLiteral("layout"));
    QCOMPARE(box->currentText(), QStringLiteral("My Layouts"));
    QVERIFY(!open->isDirty());
    // Has to differ from the current entry, because QComboBox sends no change signal when the same
    // index is set again. From 0 it goes to 1, from any other index to 0.
    const int other = box->currentIndex() == 0 ? 1 : 0;
    // Guards the choice above: with a single entry, other would be 1 and lie outside the box.
    QVERIFY(other < box->count());
    box->setCurrentIndex(other);
    QCOMPARE(open->category(), box->itemData(other).toString());
    QVERIFY(open->isDirty());
}

void TestThemePackPanels::thumbnailPlaceholderAndDrops()
{
    ThemePack* open = pack();
    ThemePackPropertyWidget panel;
    show(panel);
    ThumbnailLabel* label = panel.thumbnailLabel();
    QCOMPARE(label->size(), QSize(100, 100));
    QVERIFY(label->acceptDrops());
    const QImage placeholder = QImage(QStringLiteral(":/images/drop_thumbnail.png"));
    QVERIFY(!placeholder.isNull());
    // Both sides are brought to one format first, since QImage does not compare the pixels alone:
    // images of different formats can count as unequal.
    QCOMPARE(label->pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
             placeholder.convertToFormat(QImage::Format_ARGB32));

    const QString picture = mFolder.filePath(QStringLiteral("thumb.png"));
    QVERIFY(QImage::fromData(pngBytes(Qt::darkRed, QSize(60, 40))).save(picture));
    const QString text = mFolder.filePath(QStringLiteral("notes.txt"));
    {
        // The inner block closes the file, which also flushes it, before its address is used as a
        // drop.
        QFile file(text);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
    }
    struct Case {
        QList<QUrl> urls;
        bool accepted;
    };
    // The last two cases hold the same two files in opposite order. Picture first is accepted and
    // text first is not, so the first address alone decides. An empty list is refused as well.
    const QList<Case> cases{
        {{QUrl(QStringLiteral("http://127.0.0.1/thumb.png"))}, false},
        {{QUrl::fromLocalFile(text)}, false},
        {{}, false},
        {{QUrl::fromLocalFile(picture), QUrl::fromLocalFile(text)}, true},
        {{QUrl::fromLocalFile(text), QUrl::fromLocalFile(picture)}, false},
    };
    for (const Case& each : cases) {
        QMimeData data;
        data.setUrls(each.urls);
        QUrl first;
        // The address is handed back through the second argument and is looked at only after an
        // accepted drop.
        QCOMPARE(ThumbnailLabel::droppedImage(&data, &first), each.accepted);
        if (each.accepted)
            QCOMPARE(first, QUrl::fromLocalFile(picture));
    }

    // A real drop of the picture: the pack's thumbnail and the field show it.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(picture)});
    // The drag is made by sending its events straight to the label, with no mouse or window system
    // involved. The point (50, 50) is the middle of the 100 by 100 field.
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(label, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(label, &drop);
    QVERIFY(drop.isAccepted());
    // The drop has to reach both places: the pack must now give a thumbnail, and the label's
    // picture must differ from the placeholder.
    QVERIFY(!open->thumbnail(100).isNull());
    QVERIFY(label->pixmap().toImage().convertToFormat(QImage::Format_ARGB32)
            != placeholder.convertToFormat(QImage::Format_ARGB32));

    QMimeData web;
    // The same refusal as in the table above, this time through the event, so that the label's
    // handler is known to apply the check.
    web.setUrls({QUrl(QStringLiteral("https://127.0.0.1/other.png"))});
    QDragEnterEvent refused(QPoint(50, 50), Qt::CopyAction, &web, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(label, &refused);
    QVERIFY(!refused.isAccepted());
}

void TestThemePackPanels::registeredForTheSideBar()
{
    // The side bar finds its panels by a string, so the name given at registration and the one
    // asked for must match exactly. An unknown name is expected to fail the check on the next
    // line.
    const SensitiveSideBar::PanelFactory factory = SensitiveSideBar::panelFactory(QStringLiteral("ThemePackPropertyWidget"));
    QVERIFY(factory);
    // The factory returns a new panel that nobody else owns, hence the unique_ptr.
    std::unique_ptr<PropertyWidget> panel(factory());
    QVERIFY(qobject_cast<ThemePackPropertyWidget*>(panel.get()));
}

namespace {

// The pack with one template project of the book, so that its main preset has elements.
void addTemplate(ThemePack* pack)
{
    QString error;
    std::unique_ptr<Project> source(
        Project::projectFromProduct(ProductManager::instance()->productForId(QStringLiteral("book_a4")), false, &error));
    QVERIFY2(source, qPrintable(error));
    // The project ends with this function, so whatever the pack keeps must not depend on this
    // pointer.
    QVERIFY(pack->appendProject(source.get()));
}

// Searches all levels below root and returns the first button with exactly this text, or null. The
// choice of root matters: every preset box can have its own "Clone Preset", so the tests pass the
// box and not the window for such buttons.
QPushButton* buttonNamed(QWidget* root, const QString& text)
{
    for (QPushButton* button : root->findChildren<QPushButton*>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// Follows the order of the boxes on the window, in which the main preset comes first.
QStringList titles(const ChangePresetsWidget& window)
{
    QStringList texts;
    for (ThemePackPresetWidget* widget : window.presetWidgets())
        texts << widget->groupBox()->title();
    return texts;
}

// Turns each element into "type:value", for example "1:before", so that two presets can be
// compared by content although their elements are different objects.
QStringList values(const ThemePackPreset* preset)
{
    QStringList texts;
    for (const ThemePackChangeElement* element : preset->elements())
        texts << QString::number(element->type()) + QLatin1Char(':') + element->value();
    return texts;
}

} // namespace

void TestThemePackPanels::addPresetCopiesTheMain()
{
    ThemePack* open = pack();
    addTemplate(open);
    // Adding the template may have marked the pack; the mark checked after the click must come
    // from the button.
    open->setIsDirty(false);
    ChangePresetsWidget window;
    window.reload();
    QVERIFY(open->mainPreset());
    QVERIFY(!open->mainPreset()->elements().isEmpty());
    QCOMPARE(titles(window), QStringList{QStringLiteral("Main Preset")});
    // The main preset's controls are shown, but cannot be changed.
    QVERIFY(!window.presetWidgets().constFirst()->findChildren<ThemePackPresetColorPicker*>().isEmpty());
    for (auto* picker : window.presetWidgets().constFirst()->findChildren<ThemePackPresetColorPicker*>())
        QVERIFY(!picker->isEnabled());

    buttonNamed(&window, QStringLiteral("Add Preset"))->click();
    // The main preset is not part of presets(). After one click the list holds 1 entry while the
    // window shows 2 boxes.
    QCOMPARE(open->presets().size(), 1);
    ThemePackPreset* added = open->presets().constFirst();
    QVERIFY(!added->isMainPreset());
    QCOMPARE(values(added), values(open->mainPreset()));
    // Equal values but another object: the copy has its own elements, so editing the new preset
    // cannot alter the main one.
    QVERIFY(added->elements().constFirst() != open->mainPreset()->elements().constFirst());
    QVERIFY(open->isDirty());
    // Numbers count from 0 and leave out the main preset, so the box at index 1 is called "Preset
    // 0". Here the boxes are expected at once, without waiting.
    QCOMPARE(titles(window), (QStringList{QStringLiteral("Main Preset"), QStringLiteral("Preset 0")}));

    // Clone Preset: a copy of that preset at the end, after the queued rebuild.
    ThemePackPresetWidget* second = window.presetWidgets().at(1);
    buttonNamed(second, QStringLiteral("Clone Preset"))->click();
    // The pack has the clone as soon as click() returns, whereas the window needs a turn of the
    // event loop; that is why the titles below are polled.
    QCOMPARE(open->presets().size(), 2);
    QTRY_COMPARE(titles(window), (QStringList{QStringLiteral("Main Preset"), QStringLiteral("Preset 0"),
                                              QStringLiteral("Preset 1")}));
}

void TestThemePackPanels::presetColourStoredAsArgb()
{
    ThemePack* open = pack();
    // This preset belongs to no pack. The mark checked at the end therefore lands on the pack that
    // is open in the DocumentManager.
    ThemePackPreset preset;
    auto* element = new ThemePackChangeElement(&preset);
    element->setType(ThemePackChangeElement::ColorElement);
    element->setColor(QColor(Qt::blue));
    preset.setElements({element});
    ThemePackPresetColorPicker picker;
    picker.setElement(&preset, element);
    picker.setColor(element->color());
    QCOMPARE(picker.nameLabel()->text(), QStringLiteral("#0000ff"));
    QCOMPARE(picker.picker()->size(), QSize(75, 75));
    // Placed after setElement() and setColor(), so that showing the start colour cannot account
    // for the mark.
    open->setIsDirty(false);
    // Emitting the inner picker's signal stands in for a user's choice and avoids opening a colour
    // dialog.
    Q_EMIT picker.picker()->colorChanged(QColor(255, 0, 0));
    // The stored form puts alpha first: opaque red becomes ff for alpha, then ff0000. The label
    // shows the same colour as "#ff0000", without alpha.
    QCOMPARE(element->value(), QStringLiteral("ffff0000"));
    QCOMPARE(picker.nameLabel()->text(), QStringLiteral("#ff0000"));
    QVERIFY(open->isDirty());
}

void TestThemePackPanels::deletePresetRenumbers()
{
    ThemePack* open = pack();
    addTemplate(open);
    ChangePresetsWidget window;
    window.reload();
    QPushButton* add = buttonNamed(&window, QStringLiteral("Add Preset"));
    add->click();
    // Looks the button up again, so the second click does not rely on the first pointer having
    // outlived the window's update.
    buttonNamed(&window, QStringLiteral("Add Preset"))->click();
    QCOMPARE(open->presets().size(), 2);
    // QPointer becomes null when its object is deleted, so the test can tell the deleted preset
    // from the one that stays without touching freed memory.
    QPointer<ThemePackPreset> kept = open->presets().at(1);
    QPointer<ThemePackPreset> gone = open->presets().at(0);
    open->setIsDirty(false);
    // Index 0 is the main preset's box, so index 1 belongs to presets().at(0).
    ThemePackPresetWidget* first = window.presetWidgets().at(1);
    QCOMPARE(first->preset(), gone.data());
    first->deleteButton()->click();
    // Checked without waiting: the preset is deleted within the click, and only the window's boxes
    // may follow later.
    QVERIFY(!gone);
    QCOMPARE(open->presets(), (ThemePackPresetList{kept.data()}));
    QVERIFY(open->isDirty());
    // The survivor was "Preset 1" and is now "Preset 0", because the title comes from the position
    // and is not kept with the preset.
    QTRY_COMPARE(titles(window), (QStringList{QStringLiteral("Main Preset"), QStringLiteral("Preset 0")}));
    QCOMPARE(window.presetWidgets().at(1)->preset(), kept.data());
}

void TestThemePackPanels::imagesTakeDropsOutsideTheMainOnly()
{
    ThemePack* open = pack();
    ThemePackChangeElement element;
    element.setType(ThemePackChangeElement::ThemePackChangeElementType(1));
    element.setValue(QStringLiteral("before"));
    // The flag decides about drops: the image made with false refuses what the one made with true
    // accepts. Both share one element, which is declared earlier and so outlives them.
    ThemePackPresetImage main(false, &element);
    ThemePackPresetImage other(true, &element);
    QCOMPARE(other.nameLabel()->text(), QStringLiteral("before"));
    QCOMPARE(other.imageLabel()->size(), QSize(75, 75));
    BackgroundDragMimeData background(QStringLiteral("abc123"), open);
    StickerDragMimeData sticker(QStringLiteral("def456"), open);
    QMimeData plain;
    plain.setText(QStringLiteral("abc"));

    QDragEnterEvent onMain(QPoint(5, 5), Qt::CopyAction, &background, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&main, &onMain);
    QVERIFY(!onMain.isAccepted());
    // Plain text is refused by the image that does take drops, so the kind of the data is checked
    // and not just the flag.
    QDragEnterEvent wrongKind(QPoint(5, 5), Qt::CopyAction, &plain, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&other, &wrongKind);
    QVERIFY(!wrongKind.isAccepted());
    QDragEnterEvent accepted(QPoint(5, 5), Qt::CopyAction, &background, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&other, &accepted);
    QVERIFY(accepted.isAccepted());
    // The red in the style sheet marks the image as a drop target while the drag is over it; the
    // drop has to take it away again.
    QVERIFY(other.styleSheet().contains(QStringLiteral("red")));

    open->setIsDirty(false);
    // The drag that entered carried a background, the one dropped carries a sticker. Both kinds
    // are thereby covered, and the value has to come from the drop, "def456" and not "abc123".
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &sticker, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&other, &drop);
    QCOMPARE(element.value(), QStringLiteral("def456"));
    QCOMPARE(other.nameLabel()->text(), QStringLiteral("def456"));
    QVERIFY(!other.styleSheet().contains(QStringLiteral("red")));
    QVERIFY(open->isDirty());
}

void TestThemePackPanels::developerNotesAndIdentifier()
{
    ThemePack* open = pack();
    addTemplate(open);
    ChangePresetsWidget window;
    window.reload();
    buttonNamed(&window, QStringLiteral("Add Preset"))->click();
    open->setIsDirty(false);
    window.developerNotesEdit()->setPlainText(QStringLiteral("check the spine"));
    // Uses contains() and not equality, so the notes may be stored with more around them than the
    // typed text.
    QVERIFY(open->developerNotes().contains(QStringLiteral("check the spine")));
    QVERIFY(open->isDirty());
    open->setIsDirty(false);
    ThemePackPresetWidget* preset = window.presetWidgets().at(1);
    // The box at index 1 edits presets().at(0), as the main preset takes the first box.
    QTest::keyClicks(preset->identifierEdit(), QStringLiteral("winter"));
    QCOMPARE(open->presets().constFirst()->identifier(), QStringLiteral("winter"));
    QVERIFY(open->isDirty());

    // Without an open pack the window keeps what it shows.
    open->setIsDirty(false);
    // Destroys the pack while the window still exists. reload() then finds no pack and must leave
    // both boxes standing instead of emptying the window.
    DocumentManager::instance()->destroyDocument(open, false);
    window.reload();
    QCOMPARE(window.presetWidgets().size(), 2);
}

void TestThemePackPanels::previewNeedsASavedPack()
{
    ThemePack* open = pack();
    addTemplate(open);
    ChangePresetsWidget window;
    window.reload();
    buttonNamed(&window, QStringLiteral("Add Preset"))->click();
    // No template project active: nothing to show, nothing asked.
    ThemePackPresetWidget* preset = window.presetWidgets().at(1);
    QPushButton* preview = buttonNamed(preset, QStringLiteral("Preview"));
    QVERIFY(preview);
    // Without an active project the click must return by itself; a message box here would block
    // the test, since no timer is waiting to close it.
    preview->click();
    QVERIFY(!QApplication::activeModalWidget());

    // A project active that the unsaved pack cannot load again: the message.
    QString error;
    std::unique_ptr<Project> active(
        Project::projectFromProduct(ProductManager::instance()->productForId(QStringLiteral("book_a4")), false, &error));
    QVERIFY(active);
    DocumentManager::instance()->setActiveProject(active.get());
    QString title;
    QString text;
    QTimer::singleShot(0, [&] {
        std::function<void()> answer = [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                QTimer::singleShot(10, answer);
                return;
            }
            title = box->windowTitle();
            text = box->text();
            box->accept();
        };
        answer();
    });
    // The message box runs its own event loop inside click(). The timer had to be started before,
    // and the next line is reached only after the box has been closed.
    preview->click();
    // Reset before the comparisons, which can leave the function early, and before the unique_ptr
    // deletes the project; the manager would otherwise keep a pointer to a deleted one.
    DocumentManager::instance()->setActiveProject(nullptr);
    QCOMPARE(title, QStringLiteral("Error"));
    QCOMPARE(text, QStringLiteral("Please save your themepack first!"));
}

void TestThemePackPanels::previewPagesOnlyFromASheet()
{
    QString error;
    Project* project =
        Project::projectFromProduct(ProductManager::instance()->productForId(QStringLiteral("book_a4")), false, &error);
    QVERIFY(project);
    // Watches the project without owning it. No delete follows in this test, because the dialog
    // takes care of the project it was given.
    QPointer<Project> watched = project;
    {
        PreviewDialog dialog(project, nullptr);
        GraphicsScene* scene = dialog.view()->graphicsScene();
        QVERIFY(scene);
        QCOMPARE(dialog.backButton()->shortcut(), QKeySequence(Qt::Key_Backspace));
        QCOMPARE(dialog.previousButton()->shortcut(), QKeySequence(Qt::Key_Left));
        QCOMPARE(dialog.nextButton()->shortcut(), QKeySequence(Qt::Key_Right));
        // Both paging buttons start disabled, as the dialog opens without a sheet chosen for
        // display.
        QVERIFY(!dialog.previousButton()->isEnabled());
        QVERIFY(!dialog.nextButton()->isEnabled());
        const SheetList sheets = project->sheets();
        // The steps below reach index 2, so a shorter book could not show a move in both
        // directions.
        QVERIFY(sheets.size() >= 3);
        project->lockUndoStack();
        project->setCurrentSheet(sheets.at(0));
        project->unlockUndoStack();
        // Paging before a sheet was opened does nothing.
        dialog.onNext();
        QCOMPARE(project->currentSheet(), sheets.at(0));

        // Opening a sheet is what switches from the overview to the sheet view and enables paging.
        dialog.onDisplaySheet(sheets.at(1));
        QCOMPARE(int(scene->displayMode()), int(DisplayModeSheet));
        QVERIFY(dialog.nextButton()->isEnabled());
        // From sheet 1 forward to 2, then twice back over 1 to 0. The third click on the previous
        // button finds no sheet before 0 and must leave the position alone, without wrapping round
        // to the end.
        dialog.nextButton()->click();
        QCOMPARE(project->currentSheet(), sheets.at(2));
        dialog.previousButton()->click();
        dialog.previousButton()->click();
        QCOMPARE(project->currentSheet(), sheets.at(0));
        dialog.previousButton()->click();
        QCOMPARE(project->currentSheet(), sheets.at(0));
        dialog.backButton()->click();
        QCOMPARE(int(scene->displayMode()), int(DisplayModeOverview));
        // Going back ends paging again, so the button's state follows the view and not merely the
        // presence of further sheets.
        QVERIFY(!dialog.nextButton()->isEnabled());
    }
    // The dialog lets its project go.
    QTRY_VERIFY(!watched);
}

// Names the application before the tests start, so that whatever depends on these names sees them
// from initTestCase() on. The result of qExec() is the number of failed tests and becomes the exit
// code.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    TestThemePackPanels test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_themepackpanels.moc"
