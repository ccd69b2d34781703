/*
 * Works the controls of the frame and embossing panels and checks what a choice writes, what it
 * leaves alone and how many undo steps it takes. A typical case adds items, passes them to the
 * panel with choose(), notes the undo count as a mark, uses a control and compares ids and step
 * texts past the mark. The side bar case selects through the scene instead and waits for the
 * rebuild. Each case builds its own workspace, so none relies on the items or history of another.
 */
#include "PanelSupport.h"

#include "app/ApplicationDefault.h"
#include "model/page/CoverSheet.h"
#include "widgets/panels/SensitiveSideBar.h"
#include "widgets/panels/SideBarContainerWidget.h"
#include "widgets/panels/StyleChangePropertyWidget.h"
#include "widgets/toolkit/AlignmentToolButton.h"
#include "widgets/toolkit/ComboBox.h"
#include "widgets/toolkit/GridContainerGraphics.h"
#include "widgets/toolkit/GridGraphics.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/toolkit/ResourcePixmapGridItem.h"

#include <QApplication>
#include <QBuffer>
#include <QButtonGroup>
#include <QDir>
#include <QLabel>
#include <QStackedWidget>
#include <QTest>

using panelsupport::EmbossingWorkspace;
using panelsupport::FrameWorkspace;

namespace {

// Gives -1 for an id that is not listed, and setCurrentIndex(-1) would then clear the choice. With
// the entries "", A16, A20, T16 the id T16 gives 3.
int entryOf(QComboBox* box, const QString& id)
{
    return EmbossingWorkspace::entryIds(box).indexOf(id);
}

// A file planted for a test and removed when it ends.
struct PlantedFile {
    QString path;
    PlantedFile(const QString& where, const QByteArray& bytes)
        : path(where)
    {
        // The target folder may not exist yet on a fresh machine. A failed write ends the program,
        // since the test would otherwise compare against a picture that was never there.
        QDir().mkpath(QFileInfo(where).absolutePath());
        if (!writeBytes(where, bytes))
            qFatal("cannot write %s", qPrintable(where));
    }
    // Removes the file alone; folders made for it stay.
    ~PlantedFile() { QFile::remove(path); }
};

// Encodes a small one-coloured picture in memory. The fill is needed because a new QImage has
// undefined pixels.
QByteArray jpegBytes(const QColor& color)
{
    QImage image(24, 12, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

// Selects through the scene and waits for the Details side bar's rebuild.
QStringList shownAfterSelecting(DrawingProjectWidget* workspace, const std::function<void()>& select)
{
    // The caller's function makes the selection, updateSelection() passes it on, and the wait ends
    // once no update is pending. After five seconds the result is the single entry "no rebuild",
    // so a failed comparison names the cause instead of showing an outdated panel list.
    SensitiveSideBar* bar = workspace->sensitiveSideBar();
    select();
    bar->updateSelection();
    if (!QTest::qWaitFor([bar] { return !bar->isUpdatePending(); }, 5000))
        return {QStringLiteral("no rebuild")};
    // The panels are named by their class, in the order in which the bar shows them.
    QStringList names;
    for (const PropertyWidget* panel : bar->shownPanels())
        names << QString::fromLatin1(panel->metaObject()->className());
    return names;
}

// Trailing slashes are cut off, so that joining with one "/" gives a path that can be compared as
// a string: "a/b//" becomes "a/b".
QString updateFolder()
{
    QString folder = ApplicationDefault::productUpdateDirectory(false);
    while (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, and a slot with a _data
// partner once for each row that the partner adds. The slots before the blank line cover the
// frames, up to the side bar case that takes in both panels; the ones after it cover embossing.
class TestBorderEmbossing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void framesOfTheFirstGroupOneStepForAll_data();
    void framesOfTheFirstGroupOneStepForAll();
    void unknownFirstFrameKeepsTheGrid();
    void selectionWithoutFramesOffersNothing();
    void viewGrowsWithTheGroup();
    void detailsSideBarHostsBothPanels();

    void mixedFontsShowAnEmptyEntry();
    void fontChangeFollowsTheCover_data();
    void fontChangeFollowsTheCover();
    void fontChangeOffAMaterialCoverTouchesTheSelectionOnly();
    void spineSelectionListsSize16Only();
    void coloursFollowTheMaterial();
    void previewPicture_data();
    void previewPicture();
    void staticTextShowsColourAndPreviewOnly();
    void alignmentButtons_data();
    void alignmentButtons();
    void alignmentClickIsOneStep();
    void rotateTurnsTheSpineTextAndBack();
    void undoMovesTheControlsWithoutWriting();
};

// In the second row the first box has a frame of group 1 and the second one of group 0. The
// expected grid is then group 1, which shows that the order of the selection decides and not the
// order of the groups.
void TestBorderEmbossing::framesOfTheFirstGroupOneStepForAll_data()
{
    QTest::addColumn<int>("firstGroup");
    QTest::addColumn<int>("secondGroup");
    QTest::newRow("one group") << 0 << 0;
    QTest::newRow("two groups") << 1 << 0;
}

void TestBorderEmbossing::framesOfTheFirstGroupOneStepForAll()
{
    QFETCH(int, firstGroup);
    QFETCH(int, secondGroup);
    const QStringList first = panelsupport::frameIds(panelsupport::frameGroup(firstGroup));
    const QStringList second = panelsupport::frameIds(panelsupport::frameGroup(secondGroup));
    // Index 4 is clicked below, so both groups need at least five frames.
    QVERIFY(first.size() > 4 && second.size() > 4);
    FrameWorkspace ws;
    ImageItem* a = ws.framed(first.at(2));
    ImageItem* b = ws.framed(second.at(3));
    ImageItem* plain = ws.add<ImageItem>(0, QPointF(300.0, 20.0));
    // The unframed box leads the list on purpose: it has to be passed over, so that a still counts
    // as the first framed box.
    ws.choose({plain, a, b});

    QCOMPARE(ws.panel->editedStyles().size(), 2);
    QCOMPARE(panelsupport::frameIds(ws.panel->group()), first);
    QCOMPARE(ws.panel->gridCount(), first.size());
    // Just the first box's frame is marked, even when the second box has another frame of the same
    // group.
    QCOMPARE(ws.panel->grid()->selectedIndices(), QList<int>{2});
    const ResourceFactory::Group group = panelsupport::frameGroup(firstGroup);
    // The cell at an index must show the picture of the definition at that index, because a click
    // passes nothing but the index.
    for (int i = 0; i < first.size(); ++i) {
        auto* cell = qobject_cast<ResourcePixmapGridItem*>(ws.panel->grid()->gridItemForIndex(i));
        QVERIFY(cell);
        QCOMPARE(cell->filePath(), group.definitions.at(i)->fullThumbFileName());
    }

    const int mark = ws.undo()->count();
    // Frame 4 was on neither box before, so both must change, whichever group they came from.
    ws.panel->gridDidClickOnIndex(4);
    QCOMPARE(FrameWorkspace::frameOf(a), first.at(4));
    QCOMPARE(FrameWorkspace::frameOf(b), first.at(4));
    // Two boxes, but one step; the single undo below has to bring back two different frames.
    QCOMPARE(panelsupport::stepsSince(ws.undo(), mark), QStringList{QStringLiteral("StyleGroup changed")});
    ws.undo()->undo();
    QCOMPARE(FrameWorkspace::frameOf(a), first.at(2));
    QCOMPARE(FrameWorkspace::frameOf(b), second.at(3));
}

// The leading box has a frame id that belongs to no group. The panel then keeps the group it
// already shows and does not fall back to the group of the second box.
void TestBorderEmbossing::unknownFirstFrameKeepsTheGrid()
{
    const QStringList vintage = panelsupport::frameIds(panelsupport::frameGroup(0));
    const QStringList other = panelsupport::frameIds(panelsupport::frameGroup(1));
    FrameWorkspace ws;
    ImageItem* a = ws.framed(vintage.at(1));
    ImageItem* lost = ws.framed(QStringLiteral("no-such-frame"));
    ImageItem* b = ws.framed(other.at(0));
    ws.choose({a});
    // Kept as pointers: the later comparison holds only if the very same cells are still there, so
    // a grid rebuilt with equal content would fail it.
    const QList<GridContainerGraphics*> cells = ws.panel->grid()->containers();
    QCOMPARE(cells.size(), vintage.size());

    // b comes from group 1, while the grid must stay on group 0.
    ws.choose({lost, b});
    QCOMPARE(panelsupport::frameIds(ws.panel->group()), vintage);
    QCOMPARE(ws.panel->grid()->containers(), cells);
    // The new selection is what a click frames.
    ws.panel->gridDidClickOnIndex(5);
    QCOMPARE(FrameWorkspace::frameOf(lost), vintage.at(5));
    QCOMPARE(FrameWorkspace::frameOf(b), vintage.at(5));
    // The box of the earlier selection keeps its frame, so the click did not reach the styles
    // edited before.
    QCOMPARE(FrameWorkspace::frameOf(a), vintage.at(1));
}

// A framed box is chosen first to fill the grid; without that, the empty grid afterwards would
// prove nothing.
void TestBorderEmbossing::selectionWithoutFramesOffersNothing()
{
    const QStringList vintage = panelsupport::frameIds(panelsupport::frameGroup(0));
    FrameWorkspace ws;
    ImageItem* a = ws.framed(vintage.at(1));
    ImageItem* plain = ws.add<ImageItem>(0, QPointF(300.0, 20.0));
    ws.choose({a});
    QCOMPARE(ws.panel->gridCount(), vintage.size());
    ws.choose({plain});
    QCOMPARE(ws.panel->gridCount(), 0);
    QVERIFY(ws.panel->grid()->containers().isEmpty());
    const int mark = ws.undo()->count();
    // Index 0 was valid a moment ago. With nothing to edit, the click must neither add an undo
    // step nor change the box chosen before.
    ws.panel->gridDidClickOnIndex(0);
    QCOMPARE(ws.undo()->count(), mark);
    QCOMPARE(FrameWorkspace::frameOf(a), vintage.at(1));
}

void TestBorderEmbossing::viewGrowsWithTheGroup()
{
    const QStringList large = panelsupport::frameIds(panelsupport::frameGroup(0));
    const QStringList small = panelsupport::frameIds(panelsupport::frameGroup(1));
    // Four or more extra frames make sure of an extra row at three or four columns: at three, 9
    // frames take 3 rows and 13 take 5.
    QVERIFY(large.size() > small.size() + 3);
    FrameWorkspace ws;
    ImageItem* a = ws.framed(large.at(0));
    ImageItem* b = ws.framed(small.at(0));
    // The width stays at 300 for both groups, so the column count read for the large group also
    // holds for the small one.
    ws.panel->resize(300, 900);
    ws.panel->show();
    ws.choose({a});
    QApplication::processEvents();
    // The number of rows is known after the layout has run, so the test waits for it before it
    // reads height and columns.
    QTRY_VERIFY(ws.panel->grid()->rows() > 0);
    const int largeHeight = ws.panel->view()->height();
    const int columns = ws.panel->grid()->columns();
    QVERIFY(columns >= 3);
    // Rounds up: 10 cells in 4 columns give (10 + 3) / 4 = 3 rows.
    QCOMPARE(ws.panel->grid()->rows(), int((large.size() + columns - 1) / columns));
    // The maximum equals the present height, so the layout cannot stretch the view beyond its
    // rows.
    QCOMPARE(ws.panel->view()->maximumHeight(), largeHeight);
    // Every cell is inside the view: it does not scroll.
    const QRectF last = ws.panel->grid()->containers().constLast()->sceneBoundingRect();
    // The last cell lies in the lowest row, so its bottom edge stands for all cells.
    QVERIFY(last.bottom() <= largeHeight);

    // Going from the larger to the smaller group checks that the height is also given back.
    ws.choose({b});
    QApplication::processEvents();
    QTRY_COMPARE(ws.panel->grid()->rows(), int((small.size() + columns - 1) / columns));
    QVERIFY(ws.panel->view()->height() < largeHeight);
}

void TestBorderEmbossing::detailsSideBarHostsBothPanels()
{
    const QStringList vintage = panelsupport::frameIds(panelsupport::frameGroup(0));
    {
        // The block ends this workspace before the embossing one is built. The panel under test is
        // the one held by the side bar, not ws.panel.
        FrameWorkspace ws;
        ImageItem* a = ws.framed(vintage.at(2));
        ImageItem* b = ws.framed(vintage.at(5));
        // The whole list is compared, so an extra panel or another order fails as well.
        QCOMPARE(shownAfterSelecting(ws.widget.get(), [&] { ws.select({a, b}); }),
                 (QStringList{QStringLiteral("StyleChangePropertyWidget"), QStringLiteral("GeometryPropertyWidget"),
                              QStringLiteral("VideoTutorialsPropertyWidget")}));
        // The frame panel is a page inside the style panel: the host must exist, have that page
        // and show it as the current one.
        auto* host = qobject_cast<StyleChangePropertyWidget*>(
            ws.widget->sensitiveSideBar()->cachedPanel(QStringLiteral("StyleChangePropertyWidget")));
        QVERIFY(host && host->borderImagePanel());
        QCOMPARE(host->stack()->currentWidget(), host->borderImagePanel());
        QCOMPARE(host->borderImagePanel()->editedStyles().size(), 2);
        QCOMPARE(panelsupport::frameIds(host->borderImagePanel()->group()), vintage);
        // The scene gives no order among the selected boxes: the first edited one is marked.
        const int marked = vintage.indexOf(host->borderImagePanel()->editedStyles().constFirst()->borderId());
        QVERIFY(marked == 2 || marked == 5);
        QCOMPARE(host->borderImagePanel()->grid()->selectedIndices(), QList<int>{marked});
    }
    EmbossingWorkspace ws;
    EmbossingTextItem* text = ws.text(QStringLiteral("A20"));
    // Here it is enough that the embossing panel is among those shown; the message lists what was
    // there instead.
    const QStringList shown = shownAfterSelecting(ws.widget.get(), [&] { ws.select({text}); });
    QVERIFY2(shown.contains(QStringLiteral("EmbossingPropertyWidget")), qPrintable(shown.join(QLatin1Char(' '))));
    auto* panel = qobject_cast<EmbossingPropertyWidget*>(
        ws.widget->sensitiveSideBar()->cachedPanel(QStringLiteral("EmbossingPropertyWidget")));
    QVERIFY(panel);
    QCOMPARE(panel->selectedTexts(), QList<EmbossingTextItem*>{text});
    QCOMPARE(EmbossingWorkspace::currentId(panel->fontComboBox()), QStringLiteral("A20"));
}

void TestBorderEmbossing::mixedFontsShowAnEmptyEntry()
{
    EmbossingWorkspace ws;
    EmbossingTextItem* a = ws.text(QStringLiteral("A20"));
    EmbossingTextItem* t = ws.text(QStringLiteral("T20"));
    ws.choose({a, t});
    ComboBox* fonts = ws.panel->fontComboBox();
    // The empty entry comes before the product's fonts, which keep their catalogue order.
    QCOMPARE(EmbossingWorkspace::entryIds(fonts),
             (QStringList{QString(), QStringLiteral("A16"), QStringLiteral("A20"), QStringLiteral("T16"),
                          QStringLiteral("T20"), QStringLiteral("S24")}));
    QCOMPARE(fonts->currentIndex(), 0);
    QVERIFY(fonts->itemText(0).isEmpty());
    // The empty entry carries no value at all, which sets it apart from a font entry with a blank
    // name.
    QVERIFY(!fonts->itemData(0).isValid());
    // Index 2 is A20, since the empty entry takes index 0; the text is made of family and display
    // size.
    QCOMPARE(fonts->itemText(2), QStringLiteral("Arial 20"));

    const int mark = ws.undo()->count();
    // Changing the index from code has the same effect here as a user's choice. T16 differs from
    // both fonts in use, so each text has to change.
    fonts->setCurrentIndex(entryOf(fonts, QStringLiteral("T16")));
    QCOMPARE(EmbossingWorkspace::fontOf(a), QStringLiteral("T16"));
    QCOMPARE(EmbossingWorkspace::fontOf(t), QStringLiteral("T16"));
    // The project's font moves in the same step as the texts, and the one undo below returns all
    // three values.
    QCOMPARE(ws.projectAttribute(AttributeName::EmbossingFont), QStringLiteral("T16"));
    QCOMPARE(panelsupport::stepsSince(ws.undo(), mark), QStringList{QStringLiteral("Embossing font changed")});
    ws.undo()->undo();
    QCOMPARE(EmbossingWorkspace::fontOf(a), QStringLiteral("A20"));
    QCOMPARE(EmbossingWorkspace::fontOf(t), QStringLiteral("T20"));
    QCOMPARE(ws.projectAttribute(AttributeName::EmbossingFont), QStringLiteral("T20"));
}

// A companion is a font of the chosen family in another size. The columns give the fonts before
// the choice and those expected after it, for one selected text, one spine text and several
// unselected texts on the same cover.
void TestBorderEmbossing::fontChangeFollowsTheCover_data()
{
    QTest::addColumn<QString>("selectedFont");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("spineFont");
    QTest::addColumn<QStringList>("unselected");
    QTest::addColumn<QString>("expectedSpine");
    QTest::addColumn<QStringList>("expectedUnselected");

    // Choosing A20 turns the unselected T20 into A20. The spine and the T16 text cannot take size
    // 20 and go to A16, the Arial font in their size; the text already in A16 stays.
    QTest::newRow("large font: spine and other sizes take the companion")
        << "T20" << "A20" << "T16" << QStringList{"T20", "T16", "A16"} << "A16" << QStringList{"A20", "A16", "A16"};
    // Choosing T16 moves the spine from A16 to T16. Of the others, A16 becomes T16, A20 becomes
    // T20, and T20 stays as it is.
    QTest::newRow("spine size chosen: the spine takes it")
        << "A20" << "T16" << "A16" << QStringList{"A20", "A16", "T20"} << "T16" << QStringList{"T20", "T16", "T20"};
    // Script has size 24 alone, so there is no S16 for the spine and nothing for the texts in 16
    // or 20. Just the selected text and the project change.
    QTest::newRow("no companion: other sizes keep their font")
        << "T20" << "S24" << "T16" << QStringList{"A20", "A16"} << "T16" << QStringList{"A20", "A16"};
}

void TestBorderEmbossing::fontChangeFollowsTheCover()
{
    QFETCH(QString, selectedFont);
    QFETCH(QString, chosen);
    QFETCH(QString, spineFont);
    QFETCH(QStringList, unselected);
    QFETCH(QString, expectedSpine);
    QFETCH(QStringList, expectedUnselected);
    EmbossingWorkspace ws;
    EmbossingTextItem* selected = ws.text(selectedFont);
    EmbossingTextItem* spine = ws.text(spineFont, true);
    QList<EmbossingTextItem*> others;
    for (const QString& font : unselected)
        others << ws.text(font);
    // One text is selected; whatever happens to the spine and the others comes from the cover
    // following the choice.
    ws.choose({selected});
    ComboBox* fonts = ws.panel->fontComboBox();
    QCOMPARE(EmbossingWorkspace::currentId(fonts), selectedFont);

    const int mark = ws.undo()->count();
    fonts->setCurrentIndex(entryOf(fonts, chosen));
    QCOMPARE(EmbossingWorkspace::fontOf(selected), chosen);
    QCOMPARE(EmbossingWorkspace::fontOf(spine), expectedSpine);
    QStringList after;
    for (EmbossingTextItem* other : others)
        after << EmbossingWorkspace::fontOf(other);
    QCOMPARE(after, expectedUnselected);
    QCOMPARE(ws.projectAttribute(AttributeName::EmbossingFont), chosen);
    // However many texts follow, the choice stays one undo step.
    QCOMPARE(panelsupport::stepsSince(ws.undo(), mark), QStringList{QStringLiteral("Embossing font changed")});
}

// Both the selected text and its neighbour are added through add() and not to the layer of the
// material cover. The neighbour in T20 would turn into A20 if the cover's rule were applied here.
void TestBorderEmbossing::fontChangeOffAMaterialCoverTouchesTheSelectionOnly()
{
    EmbossingWorkspace ws;
    EmbossingTextItem* onCover = ws.text(QStringLiteral("T20"));
    auto* selected = ws.add<EmbossingTextItem>(0, QPointF(20.0, 20.0));
    auto* neighbour = ws.add<EmbossingTextItem>(0, QPointF(20.0, 120.0));
    ws.quietly([&] {
        selected->setEmbossingFontNoUndo(ws.value(AttributeName::EmbossingFont, QStringLiteral("T20")));
        neighbour->setEmbossingFontNoUndo(ws.value(AttributeName::EmbossingFont, QStringLiteral("T20")));
    });
    ws.choose({selected});
    ComboBox* fonts = ws.panel->fontComboBox();
    const int mark = ws.undo()->count();
    fonts->setCurrentIndex(entryOf(fonts, QStringLiteral("A20")));
    QCOMPARE(EmbossingWorkspace::fontOf(selected), QStringLiteral("A20"));
    QCOMPARE(EmbossingWorkspace::fontOf(neighbour), QStringLiteral("T20"));
    QCOMPARE(EmbossingWorkspace::fontOf(onCover), QStringLiteral("T20"));
    // The project still takes the new font, although no other text follows.
    QCOMPARE(ws.projectAttribute(AttributeName::EmbossingFont), QStringLiteral("A20"));
    QCOMPARE(panelsupport::stepsSince(ws.undo(), mark), QStringList{QStringLiteral("Embossing font changed")});
}

void TestBorderEmbossing::spineSelectionListsSize16Only()
{
    EmbossingWorkspace ws;
    EmbossingTextItem* spine = ws.text(QStringLiteral("T16"), true);
    EmbossingTextItem* front = ws.text(QStringLiteral("T16"));
    ws.choose({spine});
    // The three fonts above size 16 are left out: A20, T20 and S24.
    QCOMPARE(EmbossingWorkspace::entryIds(ws.panel->fontComboBox()),
             (QStringList{QStringLiteral("A16"), QStringLiteral("T16")}));
    QCOMPARE(EmbossingWorkspace::currentId(ws.panel->fontComboBox()), QStringLiteral("T16"));
    // The panel is never shown in this test, so isVisible() would be false throughout.
    // isVisibleTo() tells whether the button would appear once the panel does.
    QVERIFY(ws.panel->rotateButton()->isVisibleTo(ws.panel.get()));

    // The spine text comes second and still shortens the list: one spine text in the selection is
    // enough. Both texts are in T16, so there is no empty entry and the count is 2. The rotate
    // button goes, as it needs a spine text leading or alone.
    ws.choose({front, spine});
    QCOMPARE(EmbossingWorkspace::entryIds(ws.panel->fontComboBox()).size(), 2);
    QVERIFY(!ws.panel->rotateButton()->isVisibleTo(ws.panel.get()));
    ws.choose({front});
    // All five fonts are back, again without an empty entry.
    QCOMPARE(EmbossingWorkspace::entryIds(ws.panel->fontComboBox()).size(), 5);
    QVERIFY(!ws.panel->rotateButton()->isVisibleTo(ws.panel.get()));
}

void TestBorderEmbossing::coloursFollowTheMaterial()
{
    EmbossingWorkspace ws;
    ws.choose({ws.text(QStringLiteral("A20"))});
    ComboBox* colors = ws.panel->colorComboBox();
    // Linen allows two of the product's four colours.
    QCOMPARE(EmbossingWorkspace::entryIds(colors), (QStringList{QStringLiteral("gold"), QStringLiteral("silver")}));
    // The picture is named after the ids of material and colour, joined by an underscore.
    QCOMPARE(ws.panel->previewFile(), QStringLiteral(":/embossing/linen-grey_gold.jpg"));

    const int mark = ws.undo()->count();
    colors->setCurrentIndex(1);
    QCOMPARE(ws.projectAttribute(AttributeName::EmbossingColor), QStringLiteral("silver"));
    QCOMPARE(ws.undo()->count(), mark + 1);
    QCOMPARE(ws.panel->previewFile(), QStringLiteral(":/embossing/linen-grey_silver.jpg"));

    // Catalogue order of the colours, not the material's.
    ws.project->setAttribute(AttributeName::CoverMaterial, ws.value(AttributeName::CoverMaterial, "leather-black"));
    // There is no second choose(): the panel follows the change of the project's material by
    // itself. Leather names silver first, yet gold leads here.
    QCOMPARE(EmbossingWorkspace::entryIds(colors),
             (QStringList{QStringLiteral("gold"), QStringLiteral("silver"), QStringLiteral("blind")}));
    QCOMPARE(EmbossingWorkspace::currentId(colors), QStringLiteral("silver"));
    QCOMPARE(ws.panel->previewFile(), QStringLiteral(":/embossing/leather-black_silver.jpg"));
    QVERIFY(!ws.panel->previewLabel()->pixmap().isNull());

    // A refresh never writes: the project keeps its colour though the material lacks it.
    const int beforeCork = ws.undo()->count();
    ws.project->setAttribute(AttributeName::CoverMaterial, ws.value(AttributeName::CoverMaterial, "cork"));
    QCOMPARE(EmbossingWorkspace::entryIds(colors), QStringList{QStringLiteral("copper")});
    // The one added step is the material change made by the test. A second one would mean that the
    // panel had written a colour of its own.
    QCOMPARE(ws.undo()->count(), beforeCork + 1);
    QCOMPARE(ws.projectAttribute(AttributeName::EmbossingColor), QStringLiteral("silver"));
    // The project is now at cork with silver, a pair without a picture, so the label is hidden
    // instead of keeping the leather one.
    QVERIFY(ws.panel->previewFile().isEmpty());
    QVERIFY(ws.panel->previewLabel()->isHidden());
}

// Covers where the picture is looked for: the embedded ones first, then the product-update folder.
// An empty expectation means that no picture is shown.
void TestBorderEmbossing::previewPicture_data()
{
    QTest::addColumn<QString>("material");
    QTest::addColumn<QString>("color");
    QTest::addColumn<QString>("planted"); // relative to the product-update folder
    QTest::addColumn<bool>("validPicture");
    QTest::addColumn<QString>("expected"); // "update:" marks a file in that folder

    QTest::newRow("embedded") << "leather-black" << "blind" << QString() << true << ":/embossing/leather-black_blind.jpg";
    // Both places have this picture, and the embedded one wins.
    QTest::newRow("embedded before update") << "linen-grey" << "gold" << "embossing/linen-grey_gold.jpg" << true
                                            << ":/embossing/linen-grey_gold.jpg";
    // Cork has no embedded picture, so the planted file is the one found.
    QTest::newRow("product update") << "cork" << "copper" << "embossing/cork_copper.jpg" << true
                                    << "update:embossing/cork_copper.jpg";
    // The file exists but cannot be decoded, which has to count as no picture.
    QTest::newRow("damaged update picture") << "cork" << "copper" << "embossing/cork_copper.jpg" << false << QString();
    QTest::newRow("none at all") << "cork" << "gold" << QString() << true << QString();
    // Put into "embossing/<material>_<color>.jpg", this id would lead to
    // "embossing/../x_gold.jpg", which is the planted x_gold.jpg one folder up. The picture is
    // valid and in place, so an empty result shows that the id itself was turned down.
    QTest::newRow("id leaving the folder") << "../x" << "gold" << "x_gold.jpg" << true << QString();
}

void TestBorderEmbossing::previewPicture()
{
    QFETCH(QString, material);
    QFETCH(QString, color);
    QFETCH(QString, planted);
    QFETCH(bool, validPicture);
    QFETCH(QString, expected);
    // Declared before the workspace, so the file exists before the panel looks for it and is
    // removed after the workspace has gone.
    std::unique_ptr<PlantedFile> file;
    if (!planted.isEmpty())
        file = std::make_unique<PlantedFile>(updateFolder() + QLatin1Char('/') + planted,
                                             validPicture ? jpegBytes(Qt::darkRed) : QByteArray("no picture"));
    // The folder is known at run time, so the row carries a marker in its place; mid(7) drops the
    // seven characters of "update:".
    if (expected.startsWith(QLatin1String("update:")))
        expected = updateFolder() + QLatin1Char('/') + expected.mid(7);
    EmbossingWorkspace ws(material, color);
    ws.choose({ws.text(QStringLiteral("A20"))});
    QCOMPARE(ws.panel->previewFile(), expected);
    // Path, visibility and pixmap must agree: a label that is shown without a picture fails as
    // well.
    QCOMPARE(ws.panel->previewLabel()->isHidden(), expected.isEmpty());
    QCOMPARE(ws.panel->previewLabel()->pixmap().isNull(), expected.isEmpty());
}

void TestBorderEmbossing::staticTextShowsColourAndPreviewOnly()
{
    EmbossingWorkspace ws;
    EmbossingTextItem* fixed = ws.text(QStringLiteral("A20"));
    EmbossingTextItem* free = ws.text(QStringLiteral("A20"));
    fixed->setIsStatic(true);
    QWidget* panel = ws.panel.get();
    // The static text leads and settles it for the whole selection, although the second text could
    // be edited. The reversed order below brings font and alignment back.
    ws.choose({fixed, free});
    QVERIFY(!ws.panel->fontRow()->isVisibleTo(panel));
    QVERIFY(!ws.panel->alignmentRow()->isVisibleTo(panel));
    QVERIFY(ws.panel->colorRow()->isVisibleTo(panel));
    QVERIFY(ws.panel->previewLabel()->isVisibleTo(panel));
    QVERIFY(!ws.panel->container()->isCollapseable());
    QCOMPARE(ws.panel->container()->title(), QStringLiteral("Embossing"));
    ws.choose({free, fixed});
    QVERIFY(ws.panel->fontRow()->isVisibleTo(panel));
    QVERIFY(ws.panel->alignmentRow()->isVisibleTo(panel));
}

// The last column is the id of the button expected to be down. In the mixed row it is -1, which no
// button of the group has, so all four must be up.
void TestBorderEmbossing::alignmentButtons_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<int>("pressed");
    QTest::newRow("left") << int(Qt::AlignLeft) << int(Qt::AlignLeft) << 0;
    QTest::newRow("centre") << int(Qt::AlignHCenter) << int(Qt::AlignHCenter) << 1;
    QTest::newRow("right") << int(Qt::AlignRight) << int(Qt::AlignRight) << 2;
    QTest::newRow("justify") << int(Qt::AlignJustify) << int(Qt::AlignJustify) << 3;
    QTest::newRow("mixed") << int(Qt::AlignLeft) << int(Qt::AlignRight) << -1;
}

void TestBorderEmbossing::alignmentButtons()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(int, pressed);
    EmbossingWorkspace ws;
    EmbossingTextItem* a = ws.text(QStringLiteral("A20"));
    EmbossingTextItem* b = ws.text(QStringLiteral("A20"));
    ws.quietly([&] {
        a->textItemStyle()->setAlignment(Qt::Alignment(first));
        b->textItemStyle()->setAlignment(Qt::Alignment(second));
    });
    // A pressed button of an earlier selection is released.
    ws.choose({a});
    // In the mixed row the first choice presses "left" for a alone; adding b, which is aligned
    // right, must release it.
    ws.choose({a, b});
    const QList<QAbstractButton*> buttons = ws.panel->alignmentGroup()->buttons();
    QCOMPARE(buttons.size(), 4);
    // The state is read from isDown(), so a button counts as pressed here by its look and not by a
    // checked flag.
    for (QAbstractButton* button : buttons)
        QCOMPARE(button->isDown(), ws.panel->alignmentGroup()->id(button) == pressed);
}

// Starts from two different alignments, so that one step has to change both texts and one undo has
// to restore both.
void TestBorderEmbossing::alignmentClickIsOneStep()
{
    EmbossingWorkspace ws;
    EmbossingTextItem* a = ws.text(QStringLiteral("A20"));
    EmbossingTextItem* b = ws.text(QStringLiteral("T20"));
    ws.quietly([&] {
        a->textItemStyle()->setAlignment(Qt::AlignLeft);
        b->textItemStyle()->setAlignment(Qt::AlignRight);
    });
    ws.choose({a, b});
    QButtonGroup* group = ws.panel->alignmentGroup();
    // Ties the ids to the buttons, because the rest of the test addresses them by number.
    QCOMPARE(group->button(3)->objectName(), QStringLiteral("alignJustifyButton"));
    QCOMPARE(group->button(1)->toolTip(), QStringLiteral("centre"));
    const int mark = ws.undo()->count();
    group->button(1)->click();
    QCOMPARE(a->textItemStyle()->alignment(), Qt::Alignment(Qt::AlignHCenter));
    QCOMPARE(b->textItemStyle()->alignment(), Qt::Alignment(Qt::AlignHCenter));
    QCOMPARE(panelsupport::stepsSince(ws.undo(), mark), QStringList{QStringLiteral("alignment changed")});
    QVERIFY(group->button(1)->isDown());
    QVERIFY(!group->button(0)->isDown());
    ws.undo()->undo();
    QCOMPARE(a->textItemStyle()->alignment(), Qt::Alignment(Qt::AlignLeft));
    // After the undo the texts are mixed again, and the buttons follow without a new choose().
    QVERIFY(!group->button(1)->isDown());
}

void TestBorderEmbossing::rotateTurnsTheSpineTextAndBack()
{
    EmbossingWorkspace ws;
    EmbossingTextItem* spine = ws.text(QStringLiteral("A16"), true);
    ws.choose({spine});
    AlignmentToolButton* rotate = ws.panel->rotateButton();
    QCOMPARE(rotate->objectName(), QStringLiteral("ItemWidgetToolButtonImageRotate"));
    // Without focus on click, the keyboard focus stays where it was when the button is used.
    QCOMPARE(rotate->focusPolicy(), Qt::NoFocus);
    // The starting side is read, not assumed; the test asks only that a click turns the text and
    // the next one turns it back.
    const bool start = ws.cover->spineTextRotatedBy180();
    const int mark = ws.undo()->count();
    rotate->click();
    QCOMPARE(ws.cover->spineTextRotatedBy180(), !start);
    rotate->click();
    QCOMPARE(ws.cover->spineTextRotatedBy180(), start);
    // Each click is a step of its own; the second does not cancel or merge with the first.
    QCOMPARE(ws.undo()->count(), mark + 2);
}

void TestBorderEmbossing::undoMovesTheControlsWithoutWriting()
{
    EmbossingWorkspace ws;
    EmbossingTextItem* text = ws.text(QStringLiteral("T20"));
    ws.choose({text});
    ComboBox* fonts = ws.panel->fontComboBox();
    fonts->setCurrentIndex(entryOf(fonts, QStringLiteral("A20")));
    // A count of 1 also shows that building the workspace and adding the text left nothing in the
    // history.
    QCOMPARE(ws.undo()->count(), 1);
    ws.undo()->undo();
    QCOMPARE(EmbossingWorkspace::currentId(fonts), QStringLiteral("T20"));
    QCOMPARE(EmbossingWorkspace::fontOf(text), QStringLiteral("T20"));
    QCOMPARE(ws.undo()->count(), 1);
    // The sharper check of the two: had the combo box written while it was being moved back, the
    // push would have dropped the undone step and taken its place, leaving the count at 1 but
    // nothing to redo.
    QVERIFY(ws.undo()->canRedo());
    ws.undo()->redo();
    // Redo moves the combo box forward again, and the count stays the same because that change is
    // not recorded a second time.
    QCOMPARE(EmbossingWorkspace::currentId(fonts), QStringLiteral("A20"));
    QCOMPARE(ws.undo()->count(), 1);
}

// Sets the names by hand before a test asks for settings or folders, as Qt derives the standard
// locations from organisation and application name. The result of qExec() becomes the exit code,
// which is not zero when a check fails.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    TestBorderEmbossing test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_borderembossing.moc"
