// The text panel's reading and writing of the text boxes' settings, and its saved-text-style row:
// what its list offers for the text in view, and saving and deleting styles in the user's
// settings, with the questions the user answers.

#include "edit/StyleClipboardSupport.h"

#include "app/UserDefault.h"
#include "edit/DrawingProjectWidgetInfo.h"
#include "model/page/CoverSheet.h"
#include "model/page/TextItem.h"
#include "text/ComboGrid.h"
#include "widgets/panels/DefaultItemStyleWidget.h"
#include "widgets/panels/SideBarContainerWidget.h"
#include "widgets/toolkit/LineHeightComboBox.h"
#include "widgets/panels/TextStyleWidget.h"
#include "widgets/toolkit/DoubleSpinBox.h"
#include "widgets/toolkit/FontSizeComboBox.h"
#include "model/styles/DefaultTextItemStyle.h"
#include "widgets/panels/SavedTextStyleChanger.h"
#include "widgets/toolkit/ComboBox.h"
#include "widgets/toolkit/SvgImageButton.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

namespace {

// Collects the item texts in list order, so one comparison covers the number of entries, their
// order and a leading "--" entry where there is one.
QStringList entries(const SavedTextStyleChanger& row)
{
    QStringList texts;
    for (int i = 0; i < row.styleListBox()->count(); ++i)
        texts << row.styleListBox()->itemText(i);
    return texts;
}

// Names in stored order, with the built-in "No Style" first. A position in this list is the index
// that _savedTextStyle() and the row's index() use, so the first user style is at 1.
QStringList savedNames()
{
    QStringList names;
    for (const SavedTextStyle& style : UserDefault::instance()->_savedTextStyles())
        names << style.name;
    return names;
}

// Makes a new style that differs from a default one in its point size. The format is a copy, so it
// has to be set back to take effect. The result is a bare heap pointer: callers that use it just
// to store a style wrap it in a unique_ptr.
DefaultTextItemStyle* styleOfSize(double size)
{
    auto* style = new DefaultTextItemStyle();
    QTextCharFormat format = style->format();
    format.setFontPointSize(size);
    style->setFormatNoUndo(format);
    return style;
}

// Answers the modal dialogs that open next, in turn: a name for a text input, Yes or No for a
// question. Keeps what each asked.
struct Answers {
    // Used up from the front, one entry per dialog, so the entries must stand in the order in
    // which the dialogs open.
    QStringList answers;
    QStringList asked;
    // Has to be called before the click that opens the dialog: the zero timer then fires inside
    // the dialog's own event loop, while the click has not yet returned.
    void arm()
    {
        // The lambda holds a bare this, so the object has to stay alive until the last armed timer
        // has fired.
        QTimer::singleShot(0, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) {
                // No dialog is open yet, so no answer is used up and the timer is set again for
                // the next pass of the event loop.
                arm();
                return;
            }
            const QString answer = answers.isEmpty() ? QString() : answers.takeFirst();
            if (auto* input = qobject_cast<QInputDialog*>(modal)) {
                asked << input->labelText();
                input->setTextValue(answer);
                input->accept();
            } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                asked << box->text();
                // Exactly "Yes" presses Yes; other text, an empty answer included, presses No. The
                // message box has to offer both standard buttons.
                box->button(answer == QLatin1String("Yes") ? QMessageBox::Yes : QMessageBox::No)->click();
            }
            // Goes on just while answers remain. With {"Title", "Yes"} the first pass types Title
            // and arms again, the second presses Yes and stops.
            if (!answers.isEmpty())
                arm();
        });
    }
};

using Record = TextStyleWidget::TextControlProperties;

// Text boxes without text in a shown workspace, with the text panel bound to it.
struct TextWorkspace : stylesupport::StyleWorkspace {
    std::unique_ptr<TextStyleWidget> panel = std::make_unique<TextStyleWidget>();

    // The base class is fully built before this body runs, so info() can already use its widget.
    TextWorkspace() { panel->init(info()); }
    // Lets the panel go while the workspace it is bound to, held by the base class, still exists.
    ~TextWorkspace() { panel.reset(); }
    // Builds a new info on each call, with the widget set before refresh(). Tests may change the
    // copy they get, as the spine test does with its selection.
    DrawingProjectWidgetInfo info() const
    {
        DrawingProjectWidgetInfo fresh;
        fresh.widget = widget.get();
        fresh.refresh();
        return fresh;
    }
    // Adds a text box and lets shape set it up. The format passed to shape is a copy that is
    // written back afterwards, so character settings belong in that copy; one made on the style's
    // own format would be overwritten. Margins and alignment go straight to the style.
    TextItem* box(const std::function<void(QTextCharFormat&, DefaultTextItemStyle*)>& shape)
    {
        // Boxes stand side by side, 90 apart: the first at x = 20, the second at 110, the third at
        // 200.
        auto* item = add<TextItem>(0, QPointF(20.0 + 90.0 * mBoxes++, 20.0));
        quietly([&] {
            DefaultTextItemStyle* style = item->textItemStyle();
            QTextCharFormat format = style->format();
            shape(format, style);
            style->setFormat(format);
        });
        return item;
    }
    // Selects first and asks for the info second, so that the panel is handed an info made after
    // the selection changed.
    void choose(const QList<Item*>& items)
    {
        select(items);
        panel->rowToMask(info());
    }
    // Texts of the undo steps from position mark to the end of the stack. Undone steps still count
    // until a new one is pushed, so after an undo the mark has to be the stack's index() and not
    // its count().
    QStringList stepsSince(int mark) const
    {
        QStringList texts;
        for (int i = mark; i < undo()->count(); ++i)
            texts << undo()->text(i);
        return texts;
    }

private:
    int mBoxes = 0;
};

} // namespace

// Qt Test runs the private slots as tests and pairs each with the slot of the same name ending in
// _data, once per row. The tests share the one UserDefault instance, so what a test stores there
// is seen by the next unless it is cleared.
class TestTextStyle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void listFollowsTheTextInView_data();
    void listFollowsTheTextInView();
    void savingAsksForAName_data();
    void savingAsksForAName();
    void savingUnderATakenName_data();
    void savingUnderATakenName();
    void deletingAfterConfirmation();
    void pickingAnnouncesTheChoice();
    void readingShowsWhatIsMixed_data();
    void readingShowsWhatIsMixed();
    void writesAreOneStepOverEveryBox();
    void ownValuesAreMarkedForFamilySizeColour_data();
    void ownValuesAreMarkedForFamilySizeColour();
    void pickedSavedStyleReachesEveryBox();
    void sizeBoxShowsMixedAndWritesBoth();
    void titleFollowsTheBoxCount();
    void marginsInTheDisplayUnit();
    void undoRefreshesTheControls();
    void formatsUnderASelection_data();
    void formatsUnderASelection();
    void plainAndBoldTextReadsBoldMixedOnly();
    void spineOfACoverShowsItsOwnRows();
};

// Runs before each test and each data row, leaving just the built-in style. Removing at index 1
// moves the later styles down, so the loop need not advance: with three styles stored, it removes
// index 1 twice.
void TestTextStyle::init()
{
    UserDefault* settings = UserDefault::instance();
    while (settings->_savedTextStyles().size() > 1)
        settings->_removeSavedTextStyle(1);
}

void TestTextStyle::listFollowsTheTextInView_data()
{
    QTest::addColumn<int>("userStyles");
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("listEnabled");
    QTest::addColumn<bool>("addEnabled");
    QTest::addColumn<bool>("removeEnabled");
    // The sole entry leaves nothing to pick, so the list is disabled, yet the text in view can
    // still be saved as a style.
    QTest::newRow("no user style") << 0 << 0 << QStringList{"No Style"} << 0 << false << true << false;
    QTest::newRow("no saved style in view") << 2 << 0 << QStringList{"No Style", "s1", "s2"} << 0 << true << true << false;
    QTest::newRow("a saved style in view") << 2 << 2 << QStringList{"No Style", "s1", "s2"} << 2 << true << false << true;
    // An index of -1 puts "--" in front and makes it current, which moves each style one entry
    // down: s2, at index 2, is entry 3. There is no single style to save or to delete, so both
    // buttons are off.
    QTest::newRow("mixed") << 2 << -1 << QStringList{"--", "No Style", "s1", "s2"} << 0 << true << false << false;
}

void TestTextStyle::listFollowsTheTextInView()
{
    QFETCH(int, userStyles);
    QFETCH(int, index);
    QFETCH(QStringList, shown);
    QFETCH(int, current);
    QFETCH(bool, listEnabled);
    QFETCH(bool, addEnabled);
    QFETCH(bool, removeEnabled);
    // Starts at 1 because index 0 is the built-in style. The sizes come out as 11 for s1 and 12
    // for s2, the size passed to the row below.
    for (int i = 1; i <= userStyles; ++i) {
        std::unique_ptr<DefaultTextItemStyle> style(styleOfSize(10.0 + i));
        UserDefault::instance()->_addSavedTextStyle(QStringLiteral("s%1").arg(i), style.get());
    }
    SavedTextStyleChanger row;
    const QSignalSpy changed(&row, &SavedTextStyleChanger::changed);
    // Mixed text has no one style to hand over, hence the null pointer with -1.
    row.setIndex(index, index == -1 ? nullptr : styleOfSize(12.0));
    QCOMPARE(entries(row), shown);
    QCOMPARE(row.styleListBox()->currentIndex(), current);
    QCOMPARE(row.styleListBox()->isEnabled(), listEnabled);
    QCOMPARE(row.addButton()->isEnabled(), addEnabled);
    QCOMPARE(row.removeButton()->isEnabled(), removeEnabled);
    // Taking the text in view is no choice of the user's.
    QCOMPARE(changed.count(), 0);
}

void TestTextStyle::savingAsksForAName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("stored");
    QTest::newRow("a new name") << "Title" << QStringList{"No Style", "Title"};
    QTest::newRow("empty") << "" << QStringList{"No Style"};
    QTest::newRow("the mixed mark") << "--" << QStringList{"No Style"};
    QTest::newRow("the built-in name") << "No Style" << QStringList{"No Style"};
    // The refusal goes by the exact spelling: this one is accepted, and the name then reads "No
    // Style" in the stored list, giving two entries of that name.
    QTest::newRow("the built-in name in capitals") << "NO STYLE" << QStringList{"No Style", "No Style"};
}

void TestTextStyle::savingAsksForAName()
{
    QFETCH(QString, name);
    QFETCH(QStringList, stored);
    SavedTextStyleChanger row;
    row.setIndex(0, styleOfSize(14.0));
    Answers answers{{name}, {}};
    answers.arm();
    row.addButton()->click();
    // One question only: a refused name asks nothing further.
    QCOMPARE(answers.asked, QStringList{"Name for new text style:"});
    QCOMPARE(savedNames(), stored);
    // The settings hold what the list shows, read back from the store.
    UserDefault::instance()->_loadSavedTextStyles();
    QCOMPARE(savedNames(), stored);
    // More than the built-in entry means the name was accepted. The row then points at the stored
    // style by its index and no longer holds a style itself. After a refusal it stays at index 0.
    if (stored.size() > 1) {
        QCOMPARE(row.index(), 1);
        QCOMPARE(row.styleListBox()->currentIndex(), 1);
        QVERIFY(!row.heldStyle());
        // toTextStyle() hands out a style that the test has to delete, hence the unique_ptr.
        std::unique_ptr<DefaultTextItemStyle> back(UserDefault::instance()->_savedTextStyle(1).toTextStyle());
        QCOMPARE(back->format().fontPointSize(), 14.0);
    } else {
        QCOMPARE(row.index(), 0);
    }
}

void TestTextStyle::savingUnderATakenName_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<double>("size");
    // 20 is the size of the text in view and 11 the size stored beforehand, so the size read back
    // tells which of the two styles was kept.
    QTest::newRow("overwrite") << "Yes" << 20.0;
    QTest::newRow("keep") << "No" << 11.0;
}

void TestTextStyle::savingUnderATakenName()
{
    QFETCH(QString, answer);
    QFETCH(double, size);
    // Two styles, so that the order shows too: an overwritten Title has to stay at index 1, ahead
    // of Body, and not move to the end.
    for (const char* name : {"Title", "Body"}) {
        std::unique_ptr<DefaultTextItemStyle> style(styleOfSize(11.0));
        UserDefault::instance()->_addSavedTextStyle(QLatin1String(name), style.get());
    }
    SavedTextStyleChanger row;
    row.setIndex(0, styleOfSize(20.0));
    // The first answer goes to the name input, the second to the question about overwriting.
    Answers answers{{QStringLiteral("Title"), answer}, {}};
    answers.arm();
    row.addButton()->click();
    QCOMPARE(answers.asked, (QStringList{"Name for new text style:",
                                         "A text style with this name already exists. Would you like to overwrite the style?"}));
    QCOMPARE(savedNames(), (QStringList{"No Style", "Title", "Body"}));
    std::unique_ptr<DefaultTextItemStyle> kept(UserDefault::instance()->_savedTextStyle(1).toTextStyle());
    QCOMPARE(kept->format().fontPointSize(), size);
    // After No the text in view is still unsaved, so the row stays on the built-in style although
    // a style called Title exists.
    QCOMPARE(row.index(), answer == QLatin1String("Yes") ? 1 : 0);
}

void TestTextStyle::deletingAfterConfirmation()
{
    for (const char* name : {"Title", "Body"}) {
        std::unique_ptr<DefaultTextItemStyle> style(styleOfSize(11.0));
        UserDefault::instance()->_addSavedTextStyle(QLatin1String(name), style.get());
    }
    SavedTextStyleChanger row;
    // Index 2 is Body, the last style, so after its deletion the row has to fall back to another
    // entry. The spy is made after this call and counts just what the deletions cause.
    row.setIndex(2, styleOfSize(11.0));
    const QSignalSpy changed(&row, &SavedTextStyleChanger::changed);

    // Declined: nothing goes.
    Answers declined{{QStringLiteral("No")}, {}};
    declined.arm();
    row.removeButton()->click();
    QCOMPARE(declined.asked, QStringList{"Do you really want to delete this text style?"});
    QCOMPARE(savedNames(), (QStringList{"No Style", "Title", "Body"}));

    Answers confirmed{{QStringLiteral("Yes")}, {}};
    confirmed.arm();
    row.removeButton()->click();
    QCOMPARE(savedNames(), (QStringList{"No Style", "Title"}));
    // Reads the styles back from the store, which shows that the deletion was written there and
    // not just made in memory.
    UserDefault::instance()->_loadSavedTextStyles();
    QCOMPARE(savedNames(), (QStringList{"No Style", "Title"}));
    QCOMPARE(entries(row), (QStringList{"No Style", "Title"}));
    QCOMPARE(row.styleListBox()->currentIndex(), 0);
    QCOMPARE(row.index(), 0);
    QVERIFY(!row.removeButton()->isEnabled());
    // The boxes keep their styles: no choice is announced.
    QCOMPARE(changed.count(), 0);
}

void TestTextStyle::pickingAnnouncesTheChoice()
{
    std::unique_ptr<DefaultTextItemStyle> style(styleOfSize(11.0));
    UserDefault::instance()->_addSavedTextStyle(QStringLiteral("Title"), style.get());
    SavedTextStyleChanger row;
    // The mixed state makes the list "--", "No Style", "Title", so entry and style index differ by
    // one.
    row.setIndex(-1, nullptr);
    const QSignalSpy changed(&row, &SavedTextStyleChanger::changed);
    // Behind the "--" entry: entry 2 is the user style at index 1.
    row.styleListBox()->setCurrentIndex(2);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(row.index(), 1);
    QVERIFY(row.removeButton()->isEnabled());
    QVERIFY(!row.addButton()->isEnabled());
    // The "--" entry stays in the list after a pick, so entry 1 is the built-in style: 1 - 1 =
    // index 0.
    row.styleListBox()->setCurrentIndex(1);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(row.index(), 0);
    // The "--" entry itself is no choice.
    row.styleListBox()->setCurrentIndex(0);
    QCOMPARE(changed.count(), 2);
}

void TestTextStyle::readingShowsWhatIsMixed_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("sizes 12 and 14") << "size";
    QTest::newRow("weights 700 and 600") << "weight";
    QTest::newRow("left and justified") << "alignment";
    QTest::newRow("margins") << "margin";
    QTest::newRow("all alike") << "alike";
}

void TestTextStyle::readingShowsWhatIsMixed()
{
    QFETCH(QString, kind);
    TextWorkspace space;
    // Returns the shaping function for box 0 or box 1. The two differ in the one setting named by
    // kind; in the "alike" row they match in all of them.
    const auto shape = [&kind](int which) {
        return [kind, which](QTextCharFormat& format, DefaultTextItemStyle* style) {
            format.setFontPointSize(kind == QLatin1String("size") && which == 1 ? 14.0 : 12.0);
            // 700 and 600 are Qt's Bold and DemiBold. Both are heavier than normal, and the pair
            // still has to read as mixed.
            format.setFontWeight(kind == QLatin1String("weight") ? (which == 0 ? 700 : 600) : 400);
            if (kind == QLatin1String("alignment"))
                style->setAlignment(which == 0 ? Qt::AlignLeft : Qt::AlignJustify);
            if (kind == QLatin1String("margin"))
                style->setHorizontalMargin(which == 0 ? 2.0 : 5.0);
        };
    };
    TextItem* first = space.box(shape(0));
    TextItem* second = space.box(shape(1));
    space.choose({first, second});
    // In a record that is read, a flag such as fontSizeFlag says that the boxes differ in that
    // value. In a record passed to controlToProperty() the same flag says that the value is to be
    // written.
    const Record record = space.panel->calculateProperties();
    QCOMPARE(record.fontSizeFlag, kind == QLatin1String("size"));
    // The scene gives no order among the boxes: the first read gives the values.
    QVERIFY(record.fontSize == 12.0 || (kind == QLatin1String("size") && record.fontSize == 14.0));
    QCOMPARE(record.boldFlag, kind == QLatin1String("weight"));
    // With mixed weights the value of bold depends on which box was read first, so it is checked
    // just for the other rows.
    if (kind != QLatin1String("weight"))
        QVERIFY(!record.bold);
    QCOMPARE(record.alignmentFlag, kind == QLatin1String("alignment"));
    QCOMPARE(record.horizontalMarginFlag, kind == QLatin1String("margin"));
    QVERIFY(!record.fontFamilyFlag);
    QVERIFY(!record.savedStyleFlag);
    // Index 0 stands for no saved style. Boxes with different settings still agree on that, so the
    // index is not reported as mixed.
    QCOMPARE(record.savedStyleIndex, 0);
}

void TestTextStyle::writesAreOneStepOverEveryBox()
{
    TextWorkspace space;
    const auto plain = [](QTextCharFormat& format, DefaultTextItemStyle*) { format.setFontPointSize(12.0); };
    TextItem* first = space.box(plain);
    TextItem* second = space.box(plain);
    space.choose({first, second});

    int mark = space.undo()->count();
    Record size;
    // The size is written with two flags set: this one for the character format as a whole and
    // fontSizeFlag for the one value within it.
    size.charFormatFlag = true;
    size.fontSizeFlag = true;
    size.charFormat.setFontPointSize(18.0);
    space.panel->controlToProperty(size);
    // Two boxes change but one step is recorded, so a single undo takes back the whole edit.
    QCOMPARE(space.stepsSince(mark), QStringList{"Text Format Changed"});
    for (TextItem* box : {first, second})
        QCOMPARE(box->textItemStyle()->format().fontPointSize(), 18.0);
    space.undo()->undo();
    QCOMPARE(first->textItemStyle()->format().fontPointSize(), 12.0);

    // Margins and vertical alignment: a step each; nothing flagged changes nothing.
    mark = space.undo()->index();
    Record margins;
    margins.horizontalMarginFlag = true;
    margins.horizontalMargin = 4.0;
    margins.vAlignmentFlag = true;
    margins.vAlignments = {int(Qt::AlignBottom)};
    space.panel->controlToProperty(margins);
    // The steps come in the panel's order, vertical alignment before margin, although the record
    // was filled the other way round.
    QCOMPARE(space.stepsSince(mark), (QStringList{"vAlignment changed", "Horizontal Margin changed"}));
    QCOMPARE(second->textItemStyle()->horizontalMargin(), 4.0);
    QCOMPARE(second->textItemStyle()->vAlignment(), Qt::AlignBottom);
    const int before = space.undo()->count();
    space.panel->controlToProperty(Record());
    // The same margin again, and the mixed marks, write nothing either.
    space.panel->controlToProperty(margins);
    // Here the flags ask for a write, but "--" and -1 are what the controls show for mixed boxes
    // and not values, so the boxes have to keep what they have.
    Record mixedMarks;
    mixedMarks.backgroundImageFlag = true;
    mixedMarks.backgroundImageId = QStringLiteral("--");
    mixedMarks.savedStyleFlag = true;
    mixedMarks.savedStyleIndex = -1;
    space.panel->controlToProperty(mixedMarks);
    QCOMPARE(space.undo()->count(), before);
}

void TestTextStyle::ownValuesAreMarkedForFamilySizeColour_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<quint64>("marked");
    QTest::newRow("family") << "family" << quint64(OverrideFontFamily);
    QTest::newRow("size") << "size" << quint64(OverrideFontSize);
    QTest::newRow("colour") << "colour" << quint64(OverrideFontColor);
    // Weight has no mark among the three tested, so a change to bold alone leaves them all off.
    QTest::newRow("bold alone") << "bold" << quint64(0);
}

void TestTextStyle::ownValuesAreMarkedForFamilySizeColour()
{
    QFETCH(QString, change);
    QFETCH(quint64, marked);
    TextWorkspace space;
    TextItem* box = space.box([](QTextCharFormat& format, DefaultTextItemStyle*) { format.setFontPointSize(12.0); });
    // Clears the marks after the box is shaped, so a mark found at the end was set later than
    // this.
    space.quietly([&] { box->textItemStyle()->setUseOwnProperty(UseOwnNothing); });
    space.choose({box});
    Record record;
    record.charFormatFlag = true;
    if (change == QLatin1String("family")) {
        record.fontFamilyFlag = true;
        record.charFormat.setFontFamilies({QStringLiteral("DejaVu Sans")});
    } else if (change == QLatin1String("size")) {
        record.fontSizeFlag = true;
        record.charFormat.setFontPointSize(20.0);
    } else if (change == QLatin1String("colour")) {
        record.textColorFlag = true;
        record.charFormat.setForeground(QColor(Qt::red));
    } else {
        record.boldFlag = true;
        record.charFormat.setFontWeight(QFont::Bold);
    }
    space.panel->controlToProperty(record);
    // Keeps just the family, size and colour bits, so the test says nothing about other marks the
    // write may set.
    const quint64 own = quint64(box->textItemStyle()->useOwnProperty())
                        & quint64(OverrideFontFamily | OverrideFontSize | OverrideFontColor);
    QCOMPARE(own, marked);
}

void TestTextStyle::pickedSavedStyleReachesEveryBox()
{
    std::unique_ptr<DefaultTextItemStyle> saved(styleOfSize(30.0));
    UserDefault::instance()->_addSavedTextStyle(QStringLiteral("Big"), saved.get());
    TextWorkspace space;
    const auto plain = [](QTextCharFormat& format, DefaultTextItemStyle*) { format.setFontPointSize(12.0); };
    TextItem* first = space.box(plain);
    TextItem* second = space.box(plain);
    space.choose({first, second});
    SavedTextStyleChanger* row = space.panel->savedStyleChanger();
    QCOMPARE(row->index(), 0);
    const int mark = space.undo()->count();
    // Both boxes are at index 0, so there is no "--" entry in front and entry 1 is the style at
    // index 1.
    row->styleListBox()->setCurrentIndex(1);
    QCOMPARE(space.stepsSince(mark), QStringList{"Text style changed"});
    for (TextItem* box : {first, second})
        QCOMPARE(box->textItemStyle()->format().fontPointSize(), 30.0);
    // The row shows the style the boxes now have.
    QCOMPARE(row->index(), 1);
    QVERIFY(row->removeButton()->isEnabled());
}

void TestTextStyle::sizeBoxShowsMixedAndWritesBoth()
{
    TextWorkspace space;
    TextItem* first = space.box([](QTextCharFormat& format, DefaultTextItemStyle*) { format.setFontPointSize(12.0); });
    TextItem* second = space.box([](QTextCharFormat& format, DefaultTextItemStyle*) { format.setFontPointSize(14.0); });
    space.choose({first, second});
    FontSizeComboBox* sizes = space.panel->fontSizeBox();
    QCOMPARE(sizes->currentText(), QStringLiteral("--"));
    const int mark = space.undo()->count();
    sizes->setFontSize(18.0);
    // The test emits the signal itself, in place of a user's pick. Setting the size and emitting
    // together may leave just one undo step.
    Q_EMIT sizes->fontSizeChanged(18);
    QCOMPARE(space.stepsSince(mark), QStringList{"Text Format Changed"});
    for (TextItem* box : {first, second})
        QCOMPARE(box->textItemStyle()->format().fontPointSize(), 18.0);
    QCOMPARE(sizes->fontSize(), 18.0);
}

void TestTextStyle::titleFollowsTheBoxCount()
{
    TextWorkspace space;
    QList<Item*> boxes;
    for (int i = 0; i < 3; ++i)
        boxes << space.box([](QTextCharFormat& format, DefaultTextItemStyle*) { format.setFontPointSize(12.0); });
    space.choose({boxes.first()});
    QCOMPARE(space.panel->container()->title(), QStringLiteral("Text box"));
    space.choose(boxes);
    // Three boxes show the same title as one: there is no plural form.
    QCOMPARE(space.panel->container()->title(), QStringLiteral("Text box"));
    space.panel->resize(298, 900);
    space.panel->show();
    // Text boxes: the spine's colour row is hidden, the margins are shown.
    QTRY_VERIFY(space.panel->marginsRow()->isVisible());
    QVERIFY(!space.panel->backgroundColorRow()->isVisible());
    QVERIFY(space.panel->savedStyleChanger()->isVisible());
}

void TestTextStyle::marginsInTheDisplayUnit()
{
    // Set before the workspace is made, so the panel is built with centimetres as the unit.
    UserDefault::setDisplayUnit(DataTypes::UnitCentimeter);
    TextWorkspace space;
    TextItem* box = space.box([](QTextCharFormat& format, DefaultTextItemStyle* style) {
        format.setFontPointSize(12.0);
        style->setHorizontalMargin(5.0);
    });
    space.choose({box});
    DoubleSpinBox* margin = space.panel->horizontalMarginBox();
    // The style keeps millimetres and the spin box shows the display unit: 5.0 mm reads 0.5 cm,
    // and setting 1.0 below stores 10.0.
    QCOMPARE(margin->value(), 0.5);
    QCOMPARE(margin->maximum(), 20.0);
    QCOMPARE(margin->suffix(), QStringLiteral(" cm"));
    const int mark = space.undo()->count();
    margin->setValue(1.0);
    QCOMPARE(box->textItemStyle()->horizontalMargin(), 10.0);
    QCOMPARE(space.stepsSince(mark), QStringList{"Horizontal Margin changed"});
    // The unit is held in the shared settings and init() does not reset it, so it is set to
    // millimetres again for the tests that follow.
    UserDefault::setDisplayUnit(DataTypes::UnitMillimeter);
}

void TestTextStyle::undoRefreshesTheControls()
{
    TextWorkspace space;
    TextItem* box = space.box([](QTextCharFormat& format, DefaultTextItemStyle*) { format.setFontPointSize(12.0); });
    space.choose({box});
    QAbstractButton* bold = space.panel->findChild<QAbstractButton*>(QStringLiteral("boldButton"));
    QVERIFY(bold && bold->isCheckable());
    if (!bold->isEnabled())
        QSKIP("the default family has no bold face here");
    bold->click();
    QCOMPARE(box->textItemStyle()->format().fontWeight(), int(QFont::Bold));
    QVERIFY(bold->isChecked());
    // The undo goes to the stack directly and not through the panel, so the button can only change
    // if the panel follows the undo itself.
    space.undo()->undo();
    QCOMPARE(box->textItemStyle()->format().fontWeight(), int(QFont::Normal));
    QVERIFY(!bold->isChecked());
}

void TestTextStyle::formatsUnderASelection_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::newRow("one run") << "<p>plain text</p>" << 0 << 10;
    QTest::newRow("plain and bold") << "<p>plain <b>bold</b> plain</p>" << 0 << 16;
    QTest::newRow("inside the bold run") << "<p>plain <b>bold</b> plain</p>" << 7 << 9;
    // "one two" has 7 characters, the block break 1 and "three four" 10, so position 18 is the end
    // of the text.
    QTest::newRow("over blocks") << "<p>one <i>two</i></p><p><u>three</u> four</p>" << 2 << 18;
    QTest::newRow("an empty block between") << "<p>one</p><p></p><p><b>three</b></p>" << 0 << 10;
    // "one" ends at 3 and the second block starts at 4. A cursor at the start of a block that has
    // text shows the format of the character after it, so the bold run and the second block's
    // format count here.
    QTest::newRow("ending at a block start") << "<p>one</p><p><b>two</b></p>" << 0 << 4;
    QTest::newRow("no selection") << "<p>plain <b>bold</b></p>" << 8 << 8;
}

// What the panel reads under a selection is what a cursor shows at each of its positions.
void TestTextStyle::formatsUnderASelection()
{
    QFETCH(QString, html);
    QFETCH(int, start);
    QFETCH(int, end);
    QTextDocument document;
    document.setHtml(html);
    QTextCursor cursor(&document);
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    QList<QTextCharFormat> chars;
    QList<QTextBlockFormat> blocks;
    // Without a selection the expected result is the one format at the cursor, and the walk below
    // is skipped by its loop condition.
    if (!cursor.hasSelection()) {
        chars << cursor.charFormat();
        blocks << cursor.blockFormat();
    }
    QTextCursor walker(cursor);
    // A cursor shows the format of the character before it, so the walk starts one past the
    // selection's start: for 0 to 10 it visits positions 1 to 10, which cover characters 0 to 9.
    for (int position = cursor.selectionStart() + 1; cursor.hasSelection() && position <= cursor.selectionEnd(); ++position) {
        walker.setPosition(position);
        // Each format is kept once, in order of first appearance. The comparison below is between
        // lists, so the panel has to return that same order.
        if (!chars.contains(walker.charFormat()))
            chars << walker.charFormat();
        if (!blocks.contains(walker.blockFormat()))
            blocks << walker.blockFormat();
    }
    // The two functions are called on a panel without init(), as they are given all they need in
    // the cursor.
    TextStyleWidget panel;
    QCOMPARE(panel.charFormatsForCursor(cursor), chars);
    QCOMPARE(panel.blockFormatsForCursor(cursor), blocks);
}

void TestTextStyle::plainAndBoldTextReadsBoldMixedOnly()
{
    TextWorkspace space;
    TextItem* box = space.box([](QTextCharFormat& format, DefaultTextItemStyle*) { format.setFontPointSize(12.0); });
    space.quietly([&] {
        // Both runs carry the same size of 12pt, so the weight is the one thing that differs
        // within the text.
        box->setHtmlStringNoUndo(QStringLiteral("<p><span style=\"font-size:12pt\">plain </span>"
                                                "<span style=\"font-size:12pt; font-weight:700\">bold</span></p>"));
    });
    space.choose({box});
    QVERIFY(box->hasContent());
    const Record record = space.panel->calculateProperties();
    QVERIFY(record.boldFlag);
    QVERIFY(!record.fontSizeFlag);
    QVERIFY(!record.fontFamilyFlag);
    QAbstractButton* bold = space.panel->findChild<QAbstractButton*>(QStringLiteral("boldButton"));
    // The button has no third state for mixed text: it shows unchecked although part of the text
    // is bold.
    QVERIFY(!bold->isChecked());
}

void TestTextStyle::spineOfACoverShowsItsOwnRows()
{
    TextWorkspace space;
    std::unique_ptr<CoverSheet> cover = std::make_unique<CoverSheet>();
    // The rectangle leaves 3.0 free on each side: 3 + 426 + 3 = 432 and 3 + 297 + 3 = 303.
    cover->init(QSizeF(432.0, 303.0), QRectF(3.0, 3.0, 426.0, 297.0), 10.0);
    QVERIFY(cover->spineTextItem());
    DrawingProjectWidgetInfo info = space.info();
    // The cover is not selected in the workspace, so the selection is written into the info by
    // hand. The flags have to match the object list: one object, and it is a sheet.
    info.selection.flags = SelectionInfo::SheetsSelected | SelectionInfo::SingleSelection | SelectionInfo::SameClass;
    info.selection.objects = {cover.get()};
    TextStyleWidget* panel = space.panel.get();
    panel->resize(298, 900);
    panel->show();
    panel->rowToMask(info);
    QCOMPARE(panel->container()->title(), QStringLiteral("Spine box"));
    // Waits for a row that belongs to the spine; once it is on screen, the checks for hidden rows
    // below speak for the rows themselves and not for a panel still unshown.
    QTRY_VERIFY(panel->backgroundColorRow()->isVisible());
    auto* rotate = panel->findChild<QAbstractButton*>(QStringLiteral("ItemWidgetToolButtonImageRotate"));
    QVERIFY(rotate && rotate->isVisible());
    QVERIFY(!panel->boxStylePanel()->isVisible());
    QVERIFY(!panel->marginsRow()->isVisible());
    QVERIFY(!panel->savedStyleChanger()->isVisible());
    QVERIFY(!panel->lineHeightBox()->isVisible());
    QVERIFY(!panel->backgroundImagePicker()->isVisible());

    // The rotate button turns the spine text and stays pressed until the next refresh.
    QVERIFY(!cover->spineTextRotatedBy180());
    rotate->click();
    QVERIFY(cover->spineTextRotatedBy180());
    QVERIFY(rotate->isDown());
    // The button is still down from the first click, and a second click nevertheless turns the
    // text back.
    rotate->click();
    QVERIFY(!cover->spineTextRotatedBy180());
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Set before the test object exists and any slot runs, because a QSettings made without names
    // of its own takes these to find its store.
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    TestTextStyle test;
    // qExec() returns the number of failed tests, so the exit code is zero just when none failed.
    return QTest::qExec(&test, argc, argv);
}
#include "tst_textstyle.moc"
