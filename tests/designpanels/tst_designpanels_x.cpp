// The background panels in the Details column of the real main window on an X server: with
// nothing selected a preset colour chosen in the full-background picker colours the sheet in
// view and Ctrl+Z shows it as before; a dragged opacity slider is one undo step.

#include "DetailsColumnSupport.h"
#include "SliderSupport.h"
#include "TestSupport.h"

#include "app/UserDefault.h"
#include "model/page/BackgroundImageItem.h"
#include "model/persistence/DbFile.h"
#include "model/styles/BackgroundColorItemStyle.h"
#include "widgets/panels/BackgroundColorWidget.h"
#include "widgets/panels/BackgroundImageWidget.h"
#include "widgets/panels/SensitiveSideBar.h"
#include "widgets/toolkit/ColorGrid.h"
#include "widgets/toolkit/ColorPicker.h"
#include "widgets/toolkit/ColorPickerMenu.h"
#include "widgets/toolkit/Slider.h"
#include "widgets/toolkit/SliderValueWidget.h"

#include <QImage>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

const QString kDesignSection = QStringLiteral("ProjectDesignPropertyWidget");

// Stands in the column for the project design section, which holds these two panels.
class DesignSectionStandIn : public PropertyWidget
{
public:
    DesignSectionStandIn()
    {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(colours);
        layout->addWidget(images);
    }
    void init(const DrawingProjectWidgetInfo& info) override
    {
        PropertyWidget::init(info);
        colours->init(info);
        images->init(info);
    }
    void rowToMask(const DrawingProjectWidgetInfo& info) override
    {
        colours->rowToMask(info);
        images->rowToMask(info);
    }
    BackgroundColorWidget* colours = new BackgroundColorWidget(this);
    BackgroundImageWidget* images = new BackgroundImageWidget(this);
};

ColorGrid* presetGrid(ColorPickerMenu* menu)
{
    for (ColorGrid* grid : menu->findChildren<ColorGrid*>())
        if (grid->height() > 20)
            return grid;
    return nullptr;
}

} // namespace

class TestDesignPanelsX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void presetColourAndOpacityDragUndo();

private:
    SensitiveSideBar::PanelFactory mBefore;
};

void TestDesignPanelsX::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (tests/xvfb_session.sh)");
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    UserDefault::instance()->_setPreviewDrawingMode(false);
    UserDefault::setShowAutoLayoutHint(false);
    ProductManager::instance()->loadProducts();
    ColorPickerMenu::setupColors();
    mBefore = SensitiveSideBar::panelFactory(kDesignSection);
    SensitiveSideBar::registerPanelClass(kDesignSection, [] { return new DesignSectionStandIn(); });
}

void TestDesignPanelsX::cleanupTestCase()
{
    SensitiveSideBar::registerPanelClass(kDesignSection, mBefore);
}

void TestDesignPanelsX::presetColourAndOpacityDragUndo()
{
    AddWorkspace workspace(QStringLiteral("book_a4"));
    Sheet* sheet = showItemsAlone(workspace, {});
    QWidget* mainWindow = DocumentManager::instance()->mainWindow();
    QVERIFY(placeDetailsBeside(workspace));
    workspace.scene()->clearSelection();
    SensitiveSideBar* bar = workspace.widget->sensitiveSideBar();
    bar->updateSelection();
    QTRY_VERIFY(bar->cachedPanel(kDesignSection));
    auto* section = static_cast<DesignSectionStandIn*>(bar->cachedPanel(kDesignSection));
    QTRY_VERIFY(section->isVisible());
    BackgroundColorWidget* colours = section->colours;
    bar->scrollArea()->ensureWidgetVisible(colours->fullPicker());
    QApplication::processEvents();
    QWidget* viewport = workspace.view()->viewport();
    const QImage before = viewport->grab().toImage();

    // The picker clicked, a preset swatch clicked in its menu.
    ColorPicker* picker = colours->fullPicker();
    ColorPickerMenu* menu = picker->colorMenu();
    const QColor chosen = ColorPickerMenu::mDefaultColors.at(4 * 12 + 3);
    bool clicked = false;
    QTimer::singleShot(0, picker, [&] {
        if (!QTest::qWaitForWindowExposed(menu))
            return;
        if (ColorGrid* presets = presetGrid(menu)) {
            QTest::mouseClick(presets, Qt::LeftButton, Qt::NoModifier, ColorGrid::swatchRect(4, 3).center());
            clicked = true;
        }
        if (menu->isVisible())
            menu->hide();
    });
    QTest::mouseClick(picker, Qt::LeftButton);
    QVERIFY(clicked);
    QTRY_COMPARE(sheet->backgroundColor(DataTypes::FullPage), chosen);
    QCOMPARE(workspace.undo()->count(), 1);
    QCOMPARE(workspace.undo()->text(0), QStringLiteral("Full background color changed"));
    QApplication::processEvents();
    QTRY_VERIFY(viewport->grab().toImage() != before);

    AddWorkspace::handler()->updateEditMenu();
    QTest::keyClick(mainWindow, Qt::Key_Z, Qt::ControlModifier);
    QTRY_COMPARE(workspace.undo()->index(), 0);
    QApplication::processEvents();
    QTRY_COMPARE(viewport->grab().toImage(), before);

    // A whole-sheet image on the sheet; its opacity slider dragged.
    const QString imageId = workspace.project->dbFile()->addImage(pngBytes(Qt::darkCyan, QSize(40, 30)),
                                                                  DbFile::ImageTypeImage, QString());
    QVERIFY(!imageId.isEmpty());
    BackgroundImageItem* background = sheet->backgroundItem(DataTypes::FullPage);
    QVERIFY(background);
    workspace.project->lockUndoStack();
    sheet->setMode(Sheet::SingleBackgroundMode);
    background->setImageHash(imageId);
    workspace.project->unlockUndoStack();
    workspace.undo()->clear();
    DrawingProjectWidgetInfo info;
    info.widget = workspace.widget.get();
    info.refresh();
    info.selection.objects = {QPointer<QObject>(sheet)};
    info.selection.flags = SelectionInfo::SheetsSelected;
    BackgroundImageWidget* images = section->images;
    images->rowToMask(info);
    QTRY_VERIFY(images->singleRow().slider->isVisible());
    bar->scrollArea()->ensureWidgetVisible(images->singleRow().slider);
    QApplication::processEvents();
    Slider* slider = images->singleRow().slider->slider();
    const QPoint start = sliderHandleCentre(slider);
    const QPoint end(slider->width() / 3, start.y());
    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, start);
    for (int step = 1; step <= 6; ++step)
        QTest::mouseMove(slider, start + (end - start) * step / 6);
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, end);
    auto* style = qobject_cast<BackgroundColorItemStyle*>(background->itemStyle());
    QVERIFY(style && style->backgroundAlpha() < 1.0);
    QCOMPARE(workspace.undo()->count(), 1);
    QCOMPARE(workspace.undo()->text(0), QStringLiteral("full page alpha changed"));
}

QTEST_MAIN(TestDesignPanelsX)
#include "tst_designpanels_x.moc"
