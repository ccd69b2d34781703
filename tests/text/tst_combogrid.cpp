/*
 * Drives ComboGrid through its setters, mouse clicks and key presses, and checks that the id, the
 * idChanged signal, the combo box, the switch and the grid agree afterwards. Expected ids, names
 * and counts are mostly read from ResourceFactory, so they follow the installed resources instead
 * of a fixed list. Each test builds its own picker, brings it into a starting state and, where
 * signals matter, attaches a QSignalSpy only then, so setup is not counted. The main rule checked
 * is that setId stays silent while a user's choice is told. The last test also derives the cell
 * geometry by hand.
 */
#include "text/ComboGrid.h"
#include "text/ResourceFactory.h"
#include "widgets/toolkit/AutoScrollGraphicsView.h"
#include "widgets/toolkit/ComboBox.h"
#include "widgets/toolkit/GridDelegateItem.h"
#include "widgets/toolkit/GridGraphics.h"
#include "widgets/toolkit/SwitchCheckBox.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Down and Up open the box's popup; the neighbouring entry is chosen there, as the user does.
void chooseInPopup(QComboBox* box, Qt::Key key)
{
    // The popup has to be open first, because the keys go to its list view and not to the box. The
    // key moves the highlight one row from the current entry, and Return commits it as a user's
    // choice, which setCurrentIndex would not imitate.
    box->showPopup();
    QTest::keyClick(box->view(), key);
    QTest::keyClick(box->view(), Qt::Key_Return);
}

ResourceFactory *factory()
{
    return ResourceFactory::instance();
}

// The groups a picker offers: all but the hidden one.
QList<ResourceFactory::Group> offeredGroups(ResourceFactory::Type type)
{
    // Keeps the factory's order, so first() is the group in the row below the default item, which
    // the key presses rely on.
    QList<ResourceFactory::Group> groups;
    for (const ResourceFactory::Group &group : factory()->groups(type)) {
        if (group.id != QLatin1String("stool"))
            groups.append(group);
    }
    return groups;
}

QStringList comboData(const ComboGrid &picker)
{
    // Returns one string per row, in row order. A row without data yields an empty string, so the
    // list is as long as the box.
    QStringList data;
    for (int i = 0; i < picker.comboBox()->count(); ++i)
        data.append(picker.comboBox()->itemData(i).toString());
    return data;
}

} // namespace

// Qt Test runs the private slots as test functions. A slot ending in _data fills the table for the
// test of the same name, which then runs once per row.
class TestComboGrid : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newPickerShowsTheDefault_data();
    void newPickerShowsTheDefault();
    void setIdShowsTheResourceSilently_data();
    void setIdShowsTheResourceSilently();
    void setIdWithTheCurrentIdDoesNothing();
    void mixedValues_data();
    void mixedValues();
    void idsNoOfferedGroupHolds_data();
    void idsNoOfferedGroupHolds();
    void clickOnACellEmitsEvenForTheCurrentId();
    void switchPicksTheFirstResourceOrNone();
    void comboChoiceOfAGroup();
    void gridHeightFollowsItsCells();
};

void TestComboGrid::newPickerShowsTheDefault_data()
{
    // The enum travels as an int, a type the meta-type system already knows, and is cast back
    // after QFETCH.
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("switchMode");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("shown");

    QTest::newRow("background") << int(ResourceFactory::TypeBackground) << false << QString() << "No Background";
    // Here the default is a real resource id, while the other rows expect an empty one, so a
    // default can't be recognised by emptiness alone.
    QTest::newRow("shape") << int(ResourceFactory::TypeShapePath) << false << "RectPath" << "RectPath";
    QTest::newRow("stencil switch") << int(ResourceFactory::TypeStencil) << true << QString() << "No Stencil";
    QTest::newRow("line type switch") << int(ResourceFactory::TypeLineType) << true << QString() << "No Line Type";
}

void TestComboGrid::newPickerShowsTheDefault()
{
    QFETCH(int, type);
    QFETCH(bool, switchMode);
    QFETCH(QString, id);
    QFETCH(QString, shown);

    ComboGrid picker(QStringLiteral("Pick:"), ResourceFactory::Type(type), switchMode);
    // isVisible() is false for children of a window that was never shown, so the visibility checks
    // below need this call.
    picker.show();
    QCOMPARE(picker.id(), id);
    QCOMPARE(picker.defaultId(), id);
    QCOMPARE(picker.comboBox()->currentIndex(), 0);
    QCOMPARE(picker.comboBox()->currentText(), shown);
    // One row per offered group plus the default item: three groups make four rows.
    QCOMPARE(picker.comboBox()->count(), offeredGroups(ResourceFactory::Type(type)).size() + 1);
    QVERIFY(!comboData(picker).contains(QStringLiteral("stool")));
    QVERIFY(!picker.view()->isVisible());
    QVERIFY(!picker.switchCheckBox()->isChecked());
    QCOMPARE(picker.switchCheckBox()->isVisible(), switchMode);
    QCOMPARE(picker.comboBox()->isVisible(), !switchMode);
    QCOMPARE(picker.label()->isVisible(), !switchMode);
    QCOMPARE(picker.switchCheckBox()->text(), QStringLiteral("Pick:"));
}

void TestComboGrid::setIdShowsTheResourceSilently_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("switchMode");

    QTest::newRow("line type, switch") << int(ResourceFactory::TypeLineType) << true;
    QTest::newRow("background, combo") << int(ResourceFactory::TypeBackground) << false;
    QTest::newRow("shape, combo") << int(ResourceFactory::TypeShapePath) << false;
}

void TestComboGrid::setIdShowsTheResourceSilently()
{
    QFETCH(int, type);
    QFETCH(bool, switchMode);

    const QList<ResourceFactory::Group> groups = offeredGroups(ResourceFactory::Type(type));
    QVERIFY(!groups.isEmpty());
    // The last resource of the last group is used so that a picker falling back to the first entry
    // gives a mismatch wherever there is more than one.
    const ResourceFactory::Group group = groups.last();
    QVERIFY(!group.definitions.isEmpty());
    const QString id = group.definitions.last()->id;

    ComboGrid picker(QStringLiteral("Pick:"), ResourceFactory::Type(type), switchMode);
    picker.show();
    QSignalSpy changed(&picker, &ComboGrid::idChanged);
    picker.setId(id);

    QCOMPARE(changed.size(), 0);
    // Had the switch's change reached its slot, the id would be the first resource.
    QCOMPARE(picker.id(), id);
    QCOMPARE(picker.comboBox()->currentData().toString(), group.id);
    QCOMPARE(picker.comboBox()->currentText(), group.name);
    QVERIFY(picker.view()->isVisible());
    // The switch follows the id in combo mode too, where it is hidden.
    QVERIFY(picker.switchCheckBox()->isChecked());
    QCOMPARE(picker.grid()->containers().size(), group.definitions.size());
    // Grid indices follow the order of the group's definitions: with five of them, index 4 is
    // selected.
    QCOMPARE(picker.grid()->selectedIndices(), QList<int>{int(group.definitions.size()) - 1});

    // Back to the default: nothing selected, grid hidden, switch off, still silent.
    picker.setId(picker.defaultId());
    QCOMPARE(changed.size(), 0);
    QCOMPARE(picker.comboBox()->currentIndex(), 0);
    QVERIFY(!picker.view()->isVisible());
    QVERIFY(!picker.switchCheckBox()->isChecked());
}

void TestComboGrid::setIdWithTheCurrentIdDoesNothing()
{
    const ResourceFactory::Group group = offeredGroups(ResourceFactory::TypeLineType).first();
    ComboGrid picker(QStringLiteral("Line Type End: "), ResourceFactory::TypeLineType, false);
    picker.setId(group.definitions.first()->id);
    // Emptying the box behind the picker's back makes a refill visible: if the second setId
    // rebuilt the rows, the count would no longer be 0.
    picker.comboBox()->clear();
    picker.setId(group.definitions.first()->id);
    QCOMPARE(picker.comboBox()->count(), 0);
}

void TestComboGrid::mixedValues_data()
{
    QTest::addColumn<bool>("switchMode");
    QTest::newRow("combo mode") << false;
    QTest::newRow("switch mode") << true;
}

void TestComboGrid::mixedValues()
{
    QFETCH(bool, switchMode);

    const ResourceFactory::Group group = offeredGroups(ResourceFactory::TypeStencil).first();
    ComboGrid picker(QStringLiteral("Image Stencil:"), ResourceFactory::TypeStencil, switchMode);
    picker.show();
    // Starting from a real resource gives the mixed value something to undo: the grid is shown and
    // the switch is on before it arrives.
    picker.setId(group.definitions.first()->id);
    QSignalSpy changed(&picker, &ComboGrid::idChanged);
    picker.setId(QStringLiteral("--"));

    QCOMPARE(picker.id(), QStringLiteral("--"));
    QCOMPARE(changed.size(), 0);
    QVERIFY(!picker.view()->isVisible());
    QVERIFY(!picker.switchCheckBox()->isChecked());
    QCOMPARE(picker.comboBox()->currentIndex(), 0);
    // In combo mode "--" gets a row of its own at index 0, above the default item. In switch mode
    // no row is added and index 0 remains the default item with empty data.
    QCOMPARE(comboData(picker).contains(QStringLiteral("--")), !switchMode);
    QCOMPARE(picker.comboBox()->currentData().toString(), switchMode ? QString() : QStringLiteral("--"));

    if (!switchMode) {
        // Choosing the "--" item again keeps the mixed state and tells nobody.
        chooseInPopup(picker.comboBox(), Qt::Key_Down);
        // Down went from row 0, "--", to the default item in row 1 and emitted once. Up returns to
        // "--" without a second signal, hence the count of 1.
        chooseInPopup(picker.comboBox(), Qt::Key_Up);
        QCOMPARE(picker.id(), QStringLiteral("--"));
        QCOMPARE(changed.size(), 1); // the default item, chosen on the way
    }
}

void TestComboGrid::idsNoOfferedGroupHolds_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("id");

    QTest::newRow("resource that no longer exists") << int(ResourceFactory::TypeLineType) << "gone_01.svg";
    QTest::newRow("resource of the hidden group") << int(ResourceFactory::TypeShapePath) << "stool_side_big.svg";
}

void TestComboGrid::idsNoOfferedGroupHolds()
{
    QFETCH(int, type);
    QFETCH(QString, id);

    const ResourceFactory::Group shown = offeredGroups(ResourceFactory::Type(type)).first();
    ComboGrid picker(QStringLiteral("Pick:"), ResourceFactory::Type(type), false);
    picker.show();
    // A shown resource comes first, so the hidden grid and row 0 below are effects of the second
    // setId and not leftovers of a new picker.
    picker.setId(shown.definitions.first()->id);
    QSignalSpy changed(&picker, &ComboGrid::idChanged);
    picker.setId(id);

    // The id is kept as given although the box falls back to its default row, so the box alone
    // doesn't tell which id is set.
    QCOMPARE(picker.id(), id);
    QCOMPARE(changed.size(), 0);
    QVERIFY(!picker.view()->isVisible());
    QCOMPARE(picker.comboBox()->currentIndex(), 0);
}

void TestComboGrid::clickOnACellEmitsEvenForTheCurrentId()
{
    const ResourceFactory::Group group = offeredGroups(ResourceFactory::TypeLineType).last();
    QVERIFY(group.definitions.size() >= 2);
    ComboGrid picker(QStringLiteral("Line Type Start: "), ResourceFactory::TypeLineType, false);
    picker.setId(group.definitions.first()->id);
    picker.show();
    // The click positions come from the laid-out scene, so the window must be exposed before they
    // are computed.
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    QSignalSpy changed(&picker, &ComboGrid::idChanged);

    auto clickCell = [&](int index) {
        GridDelegateItem *cell = picker.grid()->gridItemForIndex(index);
        // mapFromScene gives viewport coordinates, so the click below is sent to the viewport and
        // not to the view itself.
        const QPoint at = picker.view()->mapFromScene(cell->sceneBoundingRect().center());
        QTest::mouseClick(picker.view()->viewport(), Qt::LeftButton, {}, at);
    };
    clickCell(1);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(picker.id(), group.definitions.at(1)->id);
    QCOMPARE(picker.grid()->selectedIndices(), QList<int>{1});
    // The cell is already selected and the id stays the same, yet a second signal is expected.
    clickCell(1);
    QCOMPARE(changed.size(), 2);
    QCOMPARE(picker.id(), group.definitions.at(1)->id);
}

void TestComboGrid::switchPicksTheFirstResourceOrNone()
{
    const ResourceFactory::Group first = offeredGroups(ResourceFactory::TypeLineType).first();
    ComboGrid picker(QStringLiteral("Line Type End: "), ResourceFactory::TypeLineType, true);
    picker.show();
    QSignalSpy changed(&picker, &ComboGrid::idChanged);

    QTest::mouseClick(picker.switchCheckBox(), Qt::LeftButton);
    QVERIFY(picker.switchCheckBox()->isChecked());
    QCOMPARE(changed.size(), 1);
    QCOMPARE(picker.id(), first.definitions.first()->id);
    QVERIFY(picker.view()->isVisible());
    QCOMPARE(picker.grid()->selectedIndices(), QList<int>{0});

    // Switching off clears the id and tells it once, so the total becomes 2.
    QTest::mouseClick(picker.switchCheckBox(), Qt::LeftButton);
    QCOMPARE(changed.size(), 2);
    QCOMPARE(picker.id(), QString());
    QVERIFY(!picker.view()->isVisible());
}

void TestComboGrid::comboChoiceOfAGroup()
{
    const QList<ResourceFactory::Group> groups = offeredGroups(ResourceFactory::TypeBackground);
    QVERIFY(!groups.isEmpty());
    ComboGrid picker(QStringLiteral("Background Image:"), ResourceFactory::TypeBackground, false);
    picker.show();
    QSignalSpy changed(&picker, &ComboGrid::idChanged);

    chooseInPopup(picker.comboBox(), Qt::Key_Down);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(picker.id(), groups.first().definitions.first()->id);
    QVERIFY(picker.view()->isVisible());
    QCOMPARE(picker.grid()->containers().size(), groups.first().definitions.size());

    // A group without resources shows nothing and changes nothing.
    ResourceFactory::Group empty;
    empty.id = QStringLiteral("no-such-group");
    empty.name = QStringLiteral("Empty");
    picker.comboAddGroup(empty);
    const QString kept = picker.id();
    // Selects the row above the new last one: with six rows, index 4, from which Down reaches
    // index 5. The signal count of 1 below also requires this programmatic step to stay silent.
    picker.comboBox()->setCurrentIndex(picker.comboBox()->count() - 2);
    chooseInPopup(picker.comboBox(), Qt::Key_Down);
    QCOMPARE(picker.comboBox()->currentText(), QStringLiteral("Empty"));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(picker.id(), kept);
    QVERIFY(!picker.view()->isVisible());
    QCOMPARE(picker.gridCount(), 0);

    // Back on the default item: no resource, told.
    QTest::keyClick(picker.comboBox(), Qt::Key_Home);
    // Home selects row 0 on the closed box. The id kept through the empty group was still a real
    // resource, so dropping it is a change and brings the second signal.
    QCOMPARE(picker.id(), QString());
    QCOMPARE(changed.size(), 2);
}

void TestComboGrid::gridHeightFollowsItsCells()
{
    const QList<ResourceFactory::Group> groups = offeredGroups(ResourceFactory::TypeLineType);
    const ResourceFactory::Group group = groups.last();
    ComboGrid picker(QStringLiteral("Line Type Start: "), ResourceFactory::TypeLineType, false);
    // As the application style draws grid views: without a border.
    picker.view()->setFrameShape(QFrame::NoFrame);
    picker.resize(200, 400);
    picker.setId(group.definitions.first()->id);
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));

    // Square cells of at most 41 pixels in three columns, each in its 8-pixel frame; the
    // side margin is 15 and the rows have a spacing of 1.
    const int count = int(group.definitions.size());
    // The 30 is the side margin of 15 taken twice.
    const double available = picker.view()->width() - 30;
    // Three 49-pixel frames and two 1-pixel gaps need 149. At that width (149 - 2 - 24) / 3 is
    // exactly 41, so the cells reach their full size from here on.
    QVERIFY(available >= 3 * 49 + 2);
    const double thumb = qMin(41.0, (available - 2 - 24) / 3);
    const int columns = 3;
    // Rounds up, so a partly filled row counts: seven cells give (7 + 2) / 3 = 3 rows.
    const int rows = (count + columns - 1) / columns;
    const double column = available / columns;
    const double frame = thumb + 8;
    QCOMPARE(picker.grid()->columns(), columns);
    for (int i = 0; i < count; ++i) {
        GridDelegateItem *cell = picker.grid()->gridItemForIndex(i);
        QVERIFY(cell);
        const int row = i / columns;
        // The row spacing is split in halves between neighbours. With a frame of 49, the rows
        // start at 0, 49.5 and 99.5.
        const double top = row == 0 ? 0 : frame + 0.5 + (row - 1) * (frame + 1);
        // From the second row on, the upper half of the gap lies above the frame. The cells thus
        // start at y = 4, 54 and 104, the 4 being the frame's border on one side.
        const double anchor = row == 0 ? frame : frame + 0.5;
        QCOMPARE(cell->rect().size(), QSizeF(thumb, thumb));
        // Horizontally the frame is centred in its column: for a column of 60, the first cell is
        // at 30 - 24.5 + 4 = 9.5.
        QCOMPARE(cell->scenePos(), QPointF((i % columns) * column + column / 2 - frame / 2 + 4, top + anchor - frame + 4));
    }
    // The outer rows carry half a gap each and the inner ones a whole one: 49.5 for one row, 99
    // for two, 149 for three. The view is then 50, 100 or 150 pixels high, as int() cuts the
    // fraction.
    const double height = rows == 1 ? frame + 0.5 : 2 * (frame + 0.5) + (rows - 2) * (frame + 1);
    QCOMPARE(picker.view()->height(), int(height + 1));
    QVERIFY(!picker.view()->verticalScrollBar()->isVisible());

    // The selected cell shows its thumbnail, not the empty placeholder.
    const QImage shot = picker.view()->viewport()->grab().toImage();
    const QPoint centre = picker.view()->mapFromScene(picker.grid()->gridItemForIndex(0)->sceneBoundingRect().center());
    // Counts the pixels that differ from the placeholder grey in a 21 by 21 square, 441 in all,
    // around the cell's centre. More than 20 must differ, so a few stray pixels don't pass for a
    // thumbnail.
    int differing = 0;
    for (int dy = -10; dy <= 10; ++dy)
        for (int dx = -10; dx <= 10; ++dx)
            differing += shot.pixelColor(centre + QPoint(dx, dy)) != QColor(0xe6, 0xe6, 0xe6) ? 1 : 0;
    QVERIFY2(differing > 20, qPrintable(QString::number(differing)));
}

// Supplies main() with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestComboGrid)
#include "tst_combogrid.moc"
