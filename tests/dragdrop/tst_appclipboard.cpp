/*
 * Exercises ApplicationClipboard from both sides: what a commit puts on the system clipboard, and
 * what the readers return for their own and for foreign data. A write goes through begin(), the
 * setters and commit(); refresh() then captures the clipboard content that the queries answer
 * from. Tests of foreign or damaged content skip the writing part, set QMimeData directly and only
 * refresh. The clipboard object is one shared instance, so state such as a stored style passes
 * from one test to the next.
 */
#include "model/page/TextItem.h"
#include "model/styles/DefaultTextItemStyle.h"
#include "view/dragdrop/ApplicationMime.h"

#include "DropFixture.h"

#include <QClipboard>
#include <QMimeData>
#include <QSignalSpy>

namespace {

// Writes the items one after another under a single copy root, so that two lists can be compared
// as bytes. The items are only read; their parents and owners stay as they are.
QByteArray copyXml(const QList<Item*>& items)
{
    QDomDocument document;
    QDomElement root = Storable::createRootCopyElement(document);
    for (const Item* item : items)
        item->appendSaveToNode(root, Storable::SaveModeCopy);
    return document.toByteArray(1);
}

// Runs one whole write cycle and ends with refresh(), so a caller can query the clipboard straight
// away. Without screenshots the list is empty, which suits the tests that look at the items alone.
void commitItems(const QList<Item*>& items, const QList<QPixmap>& screenshots = {})
{
    ApplicationClipboard* clipboard = ApplicationClipboard::instance();
    clipboard->begin();
    clipboard->setItems(items, screenshots);
    clipboard->commit();
    clipboard->refresh();
}

// Puts foreign bytes on the system clipboard under our format names.
void offer(const QList<QPair<QString, QByteArray>>& formats, const QString& text = QString())
{
    // QClipboard::setMimeData() takes ownership of this object, so it is neither deleted here nor
    // kept as a member.
    auto* mime = new QMimeData;
    for (const auto& format : formats)
        mime->setData(format.first, format.second);
    // With the default text the mime data holds the given formats and nothing else; an empty text
    // entry would add a format that the test did not ask for.
    if (!text.isEmpty())
        mime->setText(text);
    QGuiApplication::clipboard()->setMimeData(mime);
    ApplicationClipboard::instance()->refresh();
}

// Gives the complete, well-formed bytes of a value through its own stream operator. The damaged
// inputs below are made by cutting such bytes short, so they fail at a known place.
template <typename T>
QByteArray streamed(const T& value)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << value;
    return bytes;
}

} // namespace

// The program's own clipboard formats, on the in-process clipboard of the offscreen platform.
class TestAppClipboard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void oneImageBox();
    void mixedItemsHaveNoOnlyFlag();
    void twoSheets();
    // Qt Test calls the slot ending in _data first and then runs the slot of the same name once
    // for each row, so the two names must stay in step.
    void screenshotsOnlyForEveryItem_data();
    void screenshotsOnlyForEveryItem();
    void styleAloneLeavesTheSystemClipboard();
    void commitWithoutBegin();
    void foreignText();
    void pastedItemsAreCopies();
    void forgedStreamsGiveNothing_data();
    void forgedStreamsGiveNothing();
    void readersForgetAChangedClipboard();
    void textHtmlAndApplicationHtml();
};

void TestAppClipboard::oneImageBox()
{
    DropFixture fixture;
    ImageItem* box = fixture.addBox(QRectF(0.0, 0.0, 40.0, 30.0), true);
    commitItems({box});
    const ApplicationClipboard* clipboard = ApplicationClipboard::instance();
    QCOMPARE(clipboard->clipboardData().itemCount, 1);
    QVERIFY(clipboard->clipboardData().imageItemsOnly);
    QVERIFY(clipboard->hasItems());
    QVERIFY(clipboard->hasSingleImageItem());
    QVERIFY(!clipboard->hasSingleTextItem());
    QVERIFY(clipboard->hasSingleImage());
    // The box holds a photo, so one record travels with it. It has the hash as key and the very
    // bytes that the project's database file keeps under that hash.
    const QList<ImageRaw> records = clipboard->imageRawList();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().imageHash, box->imageHash());
    QCOMPARE(records.first().data, fixture.project->dbFile()->imageData(box->imageHash()));

    // An empty box brings no photo along.
    ImageItem* empty = fixture.addBox(QRectF(50.0, 0.0, 40.0, 30.0));
    // hasSingleImageItem() asks about the item and hasSingleImage() about a photo. An empty box
    // satisfies the first and not the second.
    commitItems({empty});
    QVERIFY(clipboard->hasSingleImageItem());
    QVERIFY(!clipboard->hasSingleImage());
    QVERIFY(clipboard->imageRawList().isEmpty());
}

// The "only" flags describe the whole selection. One image box plus one text gives itemCount 2 and
// clears each of them, while the text on its own sets textItemsOnly again.
void TestAppClipboard::mixedItemsHaveNoOnlyFlag()
{
    DropFixture fixture;
    ImageItem* box = fixture.addBox(QRectF(0.0, 0.0, 40.0, 30.0));
    auto* text = new TextItem();
    text->init(QPointF(50.0, 50.0), QSizeF(60.0, 20.0));
    fixture.sheets.first()->currentLayer()->appendItem(text);
    commitItems({box, text});
    // This summary is read only up to the next commit; after that the test asks the clipboard for
    // it again.
    const ClipboardData& summary = ApplicationClipboard::instance()->clipboardData();
    QCOMPARE(summary.itemCount, 2);
    QVERIFY(!summary.imageItemsOnly);
    QVERIFY(!summary.textItemsOnly);
    QVERIFY(!summary.embossingTextItemsOnly);
    QVERIFY(!ApplicationClipboard::instance()->hasSingleImageItem());

    commitItems({text});
    QVERIFY(ApplicationClipboard::instance()->clipboardData().textItemsOnly);
    QVERIFY(ApplicationClipboard::instance()->hasSingleTextItem());
}

void TestAppClipboard::twoSheets()
{
    DropFixture fixture(3, QStringLiteral("book"));
    ApplicationClipboard* clipboard = ApplicationClipboard::instance();
    clipboard->begin();
    // The first and third of three sheets are taken, so the page count has to be summed over the
    // sheets that were passed, not over neighbours or the whole project.
    clipboard->setSheets({fixture.sheets.at(0), fixture.sheets.at(2)});
    clipboard->commit();
    clipboard->refresh();
    const ClipboardData& summary = clipboard->clipboardData();
    QCOMPARE(summary.documentId, fixture.project->documentId());
    QVERIFY(!summary.documentId.isEmpty());
    QCOMPARE(summary.productId, QStringLiteral("p"));
    QCOMPARE(summary.sheetCount, 2);
    QCOMPARE(summary.pageCount, fixture.sheets.at(0)->pageCount() + fixture.sheets.at(2)->pageCount());
    QVERIFY(clipboard->hasSheets());
    QVERIFY(!clipboard->hasItems());

    // The sheets come back without a parent and are new objects, not those of the fixture. The
    // caller therefore owns them and deletes them at the end.
    const QList<Sheet*> pasted = clipboard->createSheets();
    QCOMPARE(pasted.size(), 2);
    for (Sheet* sheet : pasted) {
        QVERIFY(!sheet->parent());
        QVERIFY(!fixture.sheets.contains(sheet));
        QCOMPARE(sheet->type(), Sheet::DoublePage);
    }
    qDeleteAll(pasted);
}

void TestAppClipboard::screenshotsOnlyForEveryItem_data()
{
    QTest::addColumn<int>("screenshots");
    QTest::addColumn<int>("read");
    // Screenshots go all or nothing: two for two items give two back, while one for two items
    // gives none, since a partial list could not be matched to its items.
    QTest::newRow("one for each") << 2 << 2;
    QTest::newRow("fewer") << 1 << 0;
}

void TestAppClipboard::screenshotsOnlyForEveryItem()
{
    QFETCH(int, screenshots);
    QFETCH(int, read);
    DropFixture fixture;
    ImageItem* first = fixture.addBox(QRectF(0.0, 0.0, 40.0, 30.0));
    ImageItem* second = fixture.addBox(QRectF(50.0, 0.0, 40.0, 30.0));
    QList<QPixmap> shots;
    for (int i = 0; i < screenshots; ++i) {
        // The sizes differ, 8 by 6 and 9 by 6, so the comparison below also notices pictures that
        // come back in the wrong order.
        QPixmap shot(8 + i, 6);
        shot.fill(Qt::blue);
        shots.append(shot);
    }
    commitItems({first, second}, shots);
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    // With too few screenshots the format itself must be absent, not present with an empty list.
    QCOMPARE(mime->hasFormat(ApplicationMime::clipboardItemScreenshotType()), read > 0);
    const QList<QPixmap> pixmaps = ApplicationClipboard::instance()->pixmaps();
    QCOMPARE(pixmaps.size(), read);
    for (int i = 0; i < read; ++i)
        QCOMPARE(pixmaps.at(i).size(), shots.at(i).size());
}

void TestAppClipboard::styleAloneLeavesTheSystemClipboard()
{
    DropFixture fixture;
    // The text is set before the spy exists, so the single signal counted below belongs to the
    // commit and not to this change.
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    ApplicationClipboard* clipboard = ApplicationClipboard::instance();
    QSignalSpy changed(clipboard, &ApplicationClipboard::clipboardChanged);
    auto style = std::make_unique<DefaultTextItemStyle>();
    clipboard->begin();
    clipboard->setTextStyle(style.get());
    QTextCharFormat format;
    format.setFontPointSize(17.0);
    clipboard->setTextFormat(format);
    clipboard->commit();
    // A style or text format is held inside the program. The commit still reports one change,
    // although the system clipboard keeps its text.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
    // Never owned: the caller's style is gone, the stored copy is not.
    style.reset();
    clipboard->refresh();
    QVERIFY(clipboard->hasTextStyle());
    QVERIFY(clipboard->hasTextFormat());
    QCOMPARE(clipboard->textFormat().fontPointSize(), 17.0);
    // createTextStyle() hands ownership to the caller. Both results are kept alive together,
    // because comparing addresses would prove nothing once the first object had been freed.
    std::unique_ptr<ItemStyle> made(clipboard->createTextStyle());
    QVERIFY(made);
    QCOMPARE(made->className(), QStringLiteral("DefaultTextItemStyle"));
    std::unique_ptr<ItemStyle> again(clipboard->createTextStyle());
    QVERIFY(again.get() != made.get());

    // A later copy of items keeps the style.
    commitItems({fixture.addBox(QRectF(0.0, 0.0, 40.0, 30.0))});
    QVERIFY(clipboard->hasItems());
    QVERIFY(clipboard->hasTextStyle());
}

// Calls outside a begin() must warn and do nothing: no signal is sent and the system clipboard
// keeps its earlier text.
void TestAppClipboard::commitWithoutBegin()
{
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    ApplicationClipboard* clipboard = ApplicationClipboard::instance();
    QSignalSpy changed(clipboard, &ApplicationClipboard::clipboardChanged);
    // The expected warning is matched on its whole text, signature included, and the test fails if
    // it does not appear. A changed signature or wording has to be followed here.
    QTest::ignoreMessage(QtWarningMsg,
                         "ApplicationClipboard::begin() was not called void ApplicationClipboard::commit()");
    clipboard->commit();
    QTest::ignoreMessage(QtWarningMsg,
                         "ApplicationClipboard::begin() was not called void ApplicationClipboard::setText(const QString &)");
    clipboard->setText(QStringLiteral("lost"));
    QCOMPARE(changed.size(), 0);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
}

void TestAppClipboard::foreignText()
{
    auto* mime = new QMimeData;
    mime->setText(QStringLiteral("plain"));
    mime->setHtml(QStringLiteral("<b>bold</b>"));
    mime->setUrls({QUrl(QStringLiteral("https://example.invalid/a.jpg"))});
    QGuiApplication::clipboard()->setMimeData(mime);
    ApplicationClipboard* clipboard = ApplicationClipboard::instance();
    clipboard->refresh();
    // The style flags are masked out because an earlier test leaves a style and a text format in
    // the shared instance. All other flags still count, so a wrongly reported item or sheet would
    // fail the comparison.
    const unsigned styles = ApplicationClipboard::HasTextStyle | ApplicationClipboard::HasTextFormat
        | ApplicationClipboard::HasImageStyle | ApplicationClipboard::HasImageEffects;
    QCOMPARE(clipboard->contentFlags() & ~styles,
             unsigned(ApplicationClipboard::HasText | ApplicationClipboard::HasHtml | ApplicationClipboard::HasUrls));
    // Text, HTML and links from elsewhere carry none of the program's own formats, so there is
    // nothing to build items or sheets from.
    QVERIFY(clipboard->createItems().isEmpty());
    QVERIFY(clipboard->createSheets().isEmpty());
}

void TestAppClipboard::pastedItemsAreCopies()
{
    DropFixture fixture;
    ImageItem* box = fixture.addBox(QRectF(5.0, 6.0, 40.0, 30.0), true);
    auto* text = new TextItem();
    text->init(QPointF(50.0, 50.0), QSizeF(60.0, 20.0));
    fixture.sheets.first()->currentLayer()->appendItem(text);
    commitItems({box, text});
    const QList<Item*> pasted = ApplicationClipboard::instance()->createItems();
    QCOMPARE(pasted.size(), 2);
    // Pasted items belong to no layer yet. Whoever called createItems() must insert or delete
    // them, as the end of this test does.
    for (Item* item : pasted)
        QVERIFY(!item->parent());
    // Both lists are written as one document each, so the order of the items is compared along
    // with their content.
    QCOMPARE(copyXml(pasted), copyXml({box, text}));
    qDeleteAll(pasted);
}

void TestAppClipboard::forgedStreamsGiveNothing_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("truncated summary") << QStringLiteral("summary");
    QTest::newRow("record count beyond the bytes") << QStringLiteral("records");
    QTest::newRow("screenshot count beyond the bytes") << QStringLiteral("screenshots");
    QTest::newRow("records cut off") << QStringLiteral("cut");
}

// Each row offers bytes that break off or claim too much. The readers must then return an empty
// result, never a partly filled one.
void TestAppClipboard::forgedStreamsGiveNothing()
{
    QFETCH(QString, what);
    ClipboardData summary;
    summary.itemCount = 1;
    summary.imageCount = 1;
    summary.imageItemsOnly = true;
    const QByteArray record = streamed(summary);
    QByteArray huge;
    {
        QDataStream stream(&huge, QIODevice::WriteOnly);
        // The leading count claims 2147483632 entries, but the data of just one follows. A reader
        // must notice that the bytes run out and not rely on the count.
        stream << quint32(0x7ffffff0) << QString(QStringLiteral("a")) << QString() << QByteArray("x");
    }
    ImageRaw raw{QStringLiteral("hash"), QString(), QByteArray(300, 'z')};
    // The list announces two records, yet the 200 bytes kept are fewer than the 300 data bytes of
    // one record, so not even the first is complete.
    const QByteArray cut = streamed(QList<ImageRaw>{raw, raw}).left(200);

    const ApplicationClipboard* clipboard = ApplicationClipboard::instance();
    if (what == QLatin1String("summary")) {
        // Losing only the last two bytes is enough to reject the summary: itemCount reads 0 and
        // not the 1 that was streamed.
        offer({{ApplicationMime::clipboardClipDataMimeType(), record.left(record.size() - 2)}});
        QCOMPARE(clipboard->clipboardData().itemCount, 0);
        QVERIFY(!clipboard->hasItems());
        QVERIFY(!clipboard->hasSingleImage());
    } else if (what == QLatin1String("records")) {
        offer({{ApplicationMime::clipboardClipDataMimeType(), record},
               {ApplicationMime::clipboardImageRawMimeType(), huge}});
        // The summary is intact here, so hasSingleImage() still says yes. A true answer is thus no
        // promise that imageRawList() has an entry, and callers must handle an empty list.
        QVERIFY(clipboard->hasSingleImage());
        QVERIFY(clipboard->imageRawList().isEmpty());
    } else if (what == QLatin1String("screenshots")) {
        offer({{ApplicationMime::clipboardClipDataMimeType(), record},
               {ApplicationMime::clipboardItemScreenshotType(), huge}});
        // As with the records, the summary alone decides hasItems(); damaged screenshots take away
        // the pictures and not the items.
        QVERIFY(clipboard->hasItems());
        QVERIFY(clipboard->pixmaps().isEmpty());
    } else {
        offer({{ApplicationMime::clipboardClipDataMimeType(), record},
               {ApplicationMime::clipboardImageRawMimeType(), cut}});
        QVERIFY(clipboard->imageRawList().isEmpty());
    }
}

void TestAppClipboard::readersForgetAChangedClipboard()
{
    DropFixture fixture;
    ImageItem* box = fixture.addBox(QRectF(0.0, 0.0, 40.0, 30.0), true);
    commitItems({box});
    ApplicationClipboard* clipboard = ApplicationClipboard::instance();
    QCOMPARE(clipboard->imageRawList().size(), 1);
    // Another owner's change replaces the mime data that the last refresh captured, so the readers
    // have to let go of it without being told by a call.
    QGuiApplication::clipboard()->setText(QStringLiteral("something else"));
    // The captured data died with the change; nothing is read from it until the next refresh.
    QVERIFY(clipboard->imageRawList().isEmpty());
    QVERIFY(clipboard->createItems().isEmpty());
    clipboard->refresh();
    QVERIFY(!clipboard->hasItems());
    QCOMPARE(clipboard->text(), QStringLiteral("something else"));
}

void TestAppClipboard::textHtmlAndApplicationHtml()
{
    ApplicationClipboard* clipboard = ApplicationClipboard::instance();
    clipboard->begin();
    clipboard->setText(QStringLiteral("words"));
    clipboard->setHtml(QStringLiteral("<i>words</i>"));
    clipboard->setApplicationHtml(QStringLiteral("<p class=\"own\">words</p>"));
    clipboard->commit();
    clipboard->refresh();
    QVERIFY(clipboard->hasText());
    QVERIFY(clipboard->hasHtml());
    QVERIFY(clipboard->hasApplicationHtml());
    QVERIFY(!clipboard->hasItems());
    QCOMPARE(clipboard->text(), QStringLiteral("words"));
    // The standard HTML is only searched for its fragment, which allows markup around it. The
    // program's own HTML format must come back unchanged, hence the exact comparison after it.
    QVERIFY(clipboard->html().contains(QStringLiteral("<i>words</i>")));
    QCOMPARE(clipboard->applicationHtml(), QStringLiteral("<p class=\"own\">words</p>"));
    // No summary is written for text alone.
    QVERIFY(!QGuiApplication::clipboard()->mimeData()->hasFormat(ApplicationMime::clipboardClipDataMimeType()));
}

// The include below brings in the moc code, which is needed because the Q_OBJECT class is declared
// in this source file and not in a header.
DROP_TEST_MAIN(TestAppClipboard)
#include "tst_appclipboard.moc"
