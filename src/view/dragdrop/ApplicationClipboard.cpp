/*
 * Copies sheets, items, texts and styles out of the program and reads them back for pasting. A
 * copy is collected between begin() and commit(): the setters fill one pending record, and
 * commit() turns it into a QMimeData with several formats for the system clipboard. Styles take
 * another way and stay in this object as XML. For reading, refresh() borrows the system
 * clipboard's data and works out content flags and a summary, on which the getters and create
 * methods rely. A change of the system clipboard drops the borrowed data, so refresh() has to run
 * again before the next read.
 */
#include "view/dragdrop/ApplicationClipboard.h"

#include "model/catalogue/Product.h"
#include "model/page/ImageItem.h"
#include "model/page/Item.h"
#include "model/page/Sheet.h"
#include "model/project/Project.h"
#include "model/styles/ItemStyle.h"
#include "model/persistence/Storable.h"
#include "app/Utilities.h"
#include "view/dragdrop/ApplicationMime.h"

#include <QClipboard>
#include <QDataStream>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QIODevice>
#include <QThread>
#include <QMimeData>
#include <QDebug>

#include <utility>

namespace {

// The style is written below a copy root, and createStyle() later reads the root's first child
// element back.
QDomDocument styleDocument(const ItemStyle* style)
{
    QDomDocument document;
    QDomElement root = Storable::createRootCopyElement(document);
    style->appendSaveToNode(root, Storable::SaveModeCopy);
    return document;
}

// Lists come from any program that offers our format names: the count is checked against the
// bytes that follow before anything is reserved, and a damaged stream gives nothing at all.
template <typename T>
QList<T> readList(const QByteArray& bytes, qint64 smallestElement)
{
    // The layout is the one streamed() writes for a QList: a 32-bit count, then the elements.
    QDataStream stream(bytes);
    quint32 count = 0;
    stream >> count;
    // With 40 bytes left and a smallest element of 4 bytes, a count above 10 is refused. The
    // divisor must therefore never be zero. Empty input already fails at reading the count and
    // gives an empty list.
    if (stream.status() != QDataStream::Ok || qint64(count) > stream.device()->bytesAvailable() / smallestElement)
        return {};
    QList<T> list;
    list.reserve(qsizetype(count));
    for (quint32 i = 0; i < count; ++i) {
        T element;
        stream >> element;
        if (stream.status() != QDataStream::Ok)
            return {};
        list.append(element);
    }
    return list;
}

QString readString(const QByteArray& bytes)
{
    // A format that is absent arrives as an empty array; the read then runs past the end and the
    // result is a null string.
    QDataStream stream(bytes);
    QString text;
    stream >> text;
    return stream.status() == QDataStream::Ok ? text : QString();
}

template <typename T>
QByteArray streamed(const T& value)
{
    // Writer and readers all keep the stream's default version. Setting a version on one side only
    // could make the other misread the data.
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << value;
    return bytes;
}

QClipboard* systemClipboard()
{
    // Without a GUI application there is no system clipboard to use.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

} // namespace

// Only the mime data and the summary belong to the record. The style, sheet and item pointers are
// borrowed from the caller and have to stay valid until commit() is done.
ApplicationClipboard::CommitData::~CommitData()
{
    delete mime;
    delete summary;
}

// Mime data and summary are made together, so code that runs after this call may use both without
// a null test. Repeated calls keep what has been collected so far.
void ApplicationClipboard::CommitData::ensureMime()
{
    if (mime)
        return;
    mime = new QMimeData;
    delete summary;
    summary = new ClipboardData;
}

ApplicationClipboard* ApplicationClipboard::instance()
{
    // The initializer runs once, even when several threads ask at the same time. The application
    // object has to exist by then, or the system clipboard is not connected here.
    static ApplicationClipboard* clipboard = [] {
        auto* made = new ApplicationClipboard;
        // Image jobs may ask first, from a pool thread; the signal belongs to the GUI thread.
        if (QCoreApplication* application = QCoreApplication::instance()) {
            // The move comes before the queued call below, which is delivered in the thread the
            // object lives in. A pool thread may have no event loop to run it.
            made->moveToThread(application->thread());
            // The system clipboard may only be touched on the GUI thread.
            if (QThread::currentThread() == application->thread())
                made->connectSystemClipboard();
            else
                QMetaObject::invokeMethod(made, [made] { made->connectSystemClipboard(); }, Qt::QueuedConnection);
        }
        return made;
    }();
    return clipboard;
}

void ApplicationClipboard::setAnimationIsRunning(bool running)
{
    // Setting the same value again emits nothing.
    if (running != animationIsRunning())
        Q_EMIT animationChanged(running);
    mAnimationIsRunning.storeRelease(running ? 1 : 0);
}

ApplicationClipboard::ApplicationClipboard() = default;

void ApplicationClipboard::connectSystemClipboard()
{
    if (QClipboard* clipboard = systemClipboard())
        connect(clipboard, &QClipboard::dataChanged, this, &ApplicationClipboard::onQApplicationClipboardChanged);
}

void ApplicationClipboard::onQApplicationClipboardChanged()
{
    // The captured data belonged to the previous content and is deleted with it.
    mCurrentMime = nullptr;
    // Emitted after the pointer is dropped, so no listener can reach the deleted data through it.
    // Flags and summary still describe the previous content until refresh() runs.
    Q_EMIT clipboardChanged();
}

ApplicationClipboard::~ApplicationClipboard()
{
    clearCommitData();
}

// A record left by a begin() without a commit() is thrown away, so its values cannot mix with the
// new copy.
void ApplicationClipboard::begin()
{
    if (mCommitData) {
        qWarning() << "ApplicationClipboard clearing uncommited commit data";
        clearCommitData();
    }
    mCommitData = new CommitData;
}

// Keeps the setters and commit() from using a null record: outside begin() and commit() a call
// only leaves a warning and has no other effect.
bool ApplicationClipboard::check(const char* caller) const
{
    if (mCommitData)
        return true;
    qWarning().noquote() << "ApplicationClipboard::begin() was not called" << caller;
    return false;
}

// Only the pointer is stored here; the style is read when commit() writes its XML.
void ApplicationClipboard::setTextStyle(ItemStyle* style)
{
    if (check("void ApplicationClipboard::setTextStyle(ItemStyle *)"))
        mCommitData->textStyle = style;
}

// The format counts only together with a text style; commit() ignores it when none is set.
void ApplicationClipboard::setTextFormat(const QTextCharFormat& format)
{
    if (check("void ApplicationClipboard::setTextFormat(const QTextCharFormat &)"))
        mCommitData->textFormat = format;
}

void ApplicationClipboard::setImageStyle(ItemStyle* style)
{
    if (check("void ApplicationClipboard::setImageStyle(ItemStyle *)"))
        mCommitData->imageStyle = style;
}

// As with the text format, commit() takes the effects over only if an image style is set too.
void ApplicationClipboard::setImageEffects(const ImageEffectContainer& effects)
{
    if (check("void ApplicationClipboard::setImageEffects(const ImageEffectContainer &)"))
        mCommitData->imageEffects = effects;
}

void ApplicationClipboard::setSheets(const QList<Sheet*>& sheets)
{
    if (check("void ApplicationClipboard::setSheets(const SheetList &)"))
        mCommitData->sheets = sheets;
}

// The screenshots should be as many as the items. With any other number commit() leaves them out
// and still copies the items.
void ApplicationClipboard::setItems(const QList<Item*>& items, const QList<QPixmap>& screenshots)
{
    if (check("void ApplicationClipboard::setItems(const ItemList &, const QList<QPixmap> &)")) {
        mCommitData->items = items;
        mCommitData->screenshots = screenshots;
    }
}

void ApplicationClipboard::setText(const QString& text)
{
    if (check("void ApplicationClipboard::setText(const QString &)"))
        mCommitData->text = text;
}

void ApplicationClipboard::setHtml(const QString& html)
{
    if (check("void ApplicationClipboard::setHtml(const QString &)"))
        mCommitData->html = html;
}

void ApplicationClipboard::setApplicationHtml(const QString& html)
{
    if (check("void ApplicationClipboard::setApplicationHtml(const QString &)"))
        mCommitData->applicationHtml = html;
}

// The order of the steps matters: sheets and items supply the images, the images supply the last
// count of the summary, and only then is the summary written.
void ApplicationClipboard::commit()
{
    if (!check("void ApplicationClipboard::commit()"))
        return;
    CommitData* data = mCommitData;
    // Remembers that a style was stored, for the signal at the end. A commit without styles leaves
    // those of an earlier copy in place until clearStyles().
    bool styles = false;
    // The XML is taken now: the caller may delete its styles right after the commit.
    if (data->textStyle) {
        mTextStyleXml = styleDocument(data->textStyle);
        mTextFormat = data->textFormat;
        styles = true;
    }
    if (data->imageStyle) {
        mImageStyleXml = styleDocument(data->imageStyle);
        mImageEffects = data->imageEffects;
        styles = true;
    }

    QList<ImageItem*> images;
    if (!data->sheets.isEmpty()) {
        data->ensureMime();
        QList<Storable*> objects;
        for (Sheet* sheet : std::as_const(data->sheets)) {
            images.append(sheet->itemsOfType<ImageItem>());
            const Project* project = sheet->project();
            // The ids come from the first sheet whose project has a document id; the sheets after
            // it no longer change them. A copy of items alone does not set them.
            if (data->summary->documentId.isEmpty() && project) {
                data->summary->documentId = project->documentId();
                data->summary->productId = project->product() ? project->product()->productId() : QString();
            }
            data->summary->sheetCount += 1;
            data->summary->pageCount += sheet->pageCount();
            objects.append(sheet);
        }
        setStorableMimeData(data->mime, ApplicationMime::clipboardSheetMimeType(), objects);
    }
    if (!data->items.isEmpty()) {
        data->ensureMime();
        QList<Storable*> objects;
        // Two items named ImageItem set imageItemsOnly, while an ImageItem beside a TextItem
        // clears same and leaves all three kinds unset. The names must match exactly.
        const QString first = data->items.first()->className();
        bool same = true;
        for (Item* item : std::as_const(data->items)) {
            if (auto* image = qobject_cast<ImageItem*>(item))
                images.append(image);
            same = same && item->className() == first;
            data->summary->itemCount += 1;
            objects.append(item);
        }
        if (same) {
            data->summary->imageItemsOnly = first == QLatin1String("ImageItem");
            data->summary->textItemsOnly = first == QLatin1String("TextItem");
            data->summary->embossingTextItemsOnly = first == QLatin1String("EmbossingTextItem");
        }
        setStorableMimeData(data->mime, ApplicationMime::clipboardItemMimeType(), objects);
        if (data->screenshots.size() == data->items.size())
            data->mime->setData(ApplicationMime::clipboardItemScreenshotType(), streamed(data->screenshots));
    }
    // A non-empty list means that sheets or items were copied, so the mime data and the summary
    // exist here.
    if (!images.isEmpty()) {
        // Every image is looked up in the project of the first one, so the copied objects have to
        // come from a single project.
        const Project* project = images.first()->project();
        const QList<ImageRaw> records = project ? project->imageRawDataList(images) : QList<ImageRaw>();
        // Counts the records the project returned, not the image items. refresh() derives
        // SingleRawImage from this number.
        data->summary->imageCount = qint32(records.size());
        if (!records.isEmpty())
            data->mime->setData(ApplicationMime::clipboardImageRawMimeType(), streamed(records));
    }
    // Stands before the text steps on purpose of the test: a copy of plain text or HTML alone has
    // no summary yet and gets no summary format.
    if (data->summary)
        data->mime->setData(ApplicationMime::clipboardClipDataMimeType(), streamed(*data->summary));
    if (!data->text.isEmpty()) {
        data->ensureMime();
        data->mime->setText(data->text);
    }
    if (!data->html.isEmpty()) {
        data->ensureMime();
        data->mime->setHtml(data->html);
    }
    if (!data->applicationHtml.isEmpty()) {
        data->ensureMime();
        data->mime->setData(ApplicationMime::clipboardApplicationHtmlDataMimeType(), streamed(data->applicationHtml));
    }

    // Taken out of the record first, because clearCommitData() would delete it along with the
    // rest; data must not be used after that call. QClipboard takes ownership in setMimeData(),
    // and without a clipboard the mime data is deleted here. Clearing first also means that a
    // listener reacting to the clipboard change finds no pending record.
    QMimeData* mime = std::exchange(data->mime, nullptr);
    clearCommitData();
    if (mime) {
        if (QClipboard* clipboard = systemClipboard())
            clipboard->setMimeData(mime, QClipboard::Clipboard);
        else
            delete mime;
    } else if (styles) {
        // Styles alone do not touch the system clipboard, so no dataChanged signal would follow
        // and listeners are told directly. An empty commit emits nothing.
        Q_EMIT clipboardChanged();
    }
}

void ApplicationClipboard::clearCommitData()
{
    delete mCommitData;
    mCommitData = nullptr;
}

// All objects go into one document under a common root, in list order, and storableMimeData()
// walks the root's children in that same order. With no objects the format is not set at all.
void ApplicationClipboard::setStorableMimeData(QMimeData* mime, const QString& format,
                                               const QList<Storable*>& objects) const
{
    if (!mime || format.isEmpty() || objects.isEmpty())
        return;
    QDomDocument document;
    QDomElement root = Storable::createRootCopyElement(document);
    for (const Storable* object : objects)
        object->appendSaveToNode(root, Storable::SaveModeCopy);
    const QByteArray bytes = document.toByteArray(1);
    if (!bytes.isEmpty())
        mime->setData(format, bytes);
}

// The caller owns the returned objects. A negative limit means no limit.
QList<Storable*> ApplicationClipboard::storableMimeData(const QMimeData* mime, const QString& format, int limit,
                                                       int* refused) const
{
    // Reset before the early returns, so the caller reads 0 when nothing could be parsed.
    if (refused)
        *refused = 0;
    QList<Storable*> objects;
    if (!mime || format.isEmpty())
        return objects;
    QDomDocument document;
    QString message;
    // Another program may have put anything under our format; a deep nesting would hold the GUI
    // thread for minutes in the DOM parser.
    if (!setXmlContentWithinLimit(document, mime->data(format), &message)) {
        qWarning() << "ApplicationClipboard: the copied content does not read:" << message;
        return objects;
    }
    for (QDomElement element = document.documentElement().firstChildElement(); !element.isNull();
         element = element.nextSiblingElement()) {
        // The limit is compared with the objects built so far, so unknown tags before it use up
        // nothing. With a limit of 2 and five known elements, two are built and refused ends at 3.
        // The loop goes on past the limit only to count, and there it counts unknown tags as well.
        if (limit >= 0 && objects.size() >= limit) {
            if (refused)
                ++*refused;
            continue;
        }
        // A tag that yields no object is skipped, and the elements after it are still read.
        Storable* object = Storable::construct(element.tagName());
        if (!object)
            continue;
        object->initFromNode(element, Storable::SaveModeCopy);
        objects.append(object);
    }
    return objects;
}

QByteArray ApplicationClipboard::currentData(const QString& format) const
{
    // QMimeData gives an empty array for a format it lacks, so callers treat a missing format and
    // missing mime data alike.
    return mCurrentMime ? mCurrentMime->data(format) : QByteArray();
}

// The content flags are not touched here; they go on reporting the styles until the next
// refresh().
void ApplicationClipboard::clearStyles()
{
    mTextStyleXml = QDomDocument();
    mTextFormat = QTextCharFormat();
    mImageStyleXml = QDomDocument();
    mImageEffects = ImageEffectContainer();
}

void ApplicationClipboard::refresh()
{
    // Starting from nothing keeps flags and counts of the previous content from surviving when the
    // new one lacks those formats.
    mContentFlags = 0;
    mClipboardData.clear();
    QClipboard* clipboard = systemClipboard();
    // The mime data still belongs to QClipboard. The pointer is only borrowed and holds until the
    // clipboard changes.
    mCurrentMime = clipboard ? const_cast<QMimeData*>(clipboard->mimeData(QClipboard::Clipboard)) : nullptr;
    if (mCurrentMime) {
        if (mCurrentMime->hasText())
            mContentFlags |= HasText;
        if (mCurrentMime->hasHtml())
            mContentFlags |= HasHtml;
        if (mCurrentMime->hasUrls())
            mContentFlags |= HasUrls;
        const QByteArray summary = currentData(ApplicationMime::clipboardClipDataMimeType());
        if (!summary.isEmpty()) {
            QDataStream stream(summary);
            // Read into a local first, so that a record breaking off halfway leaves the cleared
            // summary as it is.
            ClipboardData read;
            stream >> read;
            // A cut-off or foreign record counts as no copy at all.
            if (stream.status() == QDataStream::Ok)
                mClipboardData = read;
        }
        // The string is decoded rather than testing the bytes, because even an empty string is
        // streamed with a length field and gives a non-empty array.
        if (!readString(currentData(ApplicationMime::clipboardApplicationHtmlDataMimeType())).isEmpty())
            mContentFlags |= HasApplicationHtml;
        if (mClipboardData.itemCount > 0)
            mContentFlags |= HasItems;
        if (mClipboardData.sheetCount > 0)
            mContentFlags |= HasSheets;
        // One copied image item sets HasItems and SingleImageItem; two of them set only HasItems.
        if (mClipboardData.itemCount == 1 && mClipboardData.imageItemsOnly)
            mContentFlags |= SingleImageItem;
        if (mClipboardData.itemCount == 1 && mClipboardData.textItemsOnly)
            mContentFlags |= SingleTextItem;
        // Images on sheets count too: a copied sheet with one raw image record sets HasSheets and
        // SingleRawImage, but not SingleImageItem.
        if (mClipboardData.imageCount == 1)
            mContentFlags |= SingleRawImage;
    }
    // A text format is only ever stored together with a text style.
    if (hasTextStyle())
        mContentFlags |= HasTextStyle | HasTextFormat;
    // Styles are kept in this object, so these tests stand outside the mime branch and hold even
    // without a system clipboard.
    if (hasImageStyle())
        mContentFlags |= HasImageStyle;
    if (mImageEffects.count() > 0)
        mContentFlags |= HasImageEffects;
}

// Builds new sheets on each call and hands them to the caller, who owns them. Unlike createItems()
// it sets no limit.
QList<Sheet*> ApplicationClipboard::createSheets() const
{
    QList<Sheet*> sheets;
    if (!hasSheets())
        return sheets;
    const QList<Storable*> objects = storableMimeData(mCurrentMime, ApplicationMime::clipboardSheetMimeType());
    for (Storable* object : objects) {
        if (auto* sheet = dynamic_cast<Sheet*>(object)) {
            sheets.append(sheet);
        } else {
            qDebug() << "can not cast to sheet!!";
            // Nobody else holds the rejected object, so it has to be deleted here.
            delete object;
        }
    }
    return sheets;
}

// Builds at most kMaxPastedItems new items, owned by the caller; refused tells how many further
// elements were left out.
QList<Item*> ApplicationClipboard::createItems(int* refused) const
{
    QList<Item*> items;
    // Needed besides the reset in storableMimeData(), which is not reached when there are no
    // items.
    if (refused)
        *refused = 0;
    if (!hasItems())
        return items;
    const QList<Storable*> objects =
        storableMimeData(mCurrentMime, ApplicationMime::clipboardItemMimeType(), kMaxPastedItems, refused);
    for (Storable* object : objects) {
        if (auto* item = dynamic_cast<Item*>(object)) {
            items.append(item);
        } else {
            qDebug() << "ApplicationClipboard: skipping a copied object that is no item";
            delete object;
        }
    }
    return items;
}

QString ApplicationClipboard::text() const
{
    // Both tests are needed: after a clipboard change the flag can still be set while the pointer
    // is already null.
    return hasText() && mCurrentMime ? mCurrentMime->text() : QString();
}

QString ApplicationClipboard::html() const
{
    return hasHtml() && mCurrentMime ? mCurrentMime->html() : QString();
}

QString ApplicationClipboard::applicationHtml() const
{
    // No pointer test is needed here, since currentData() answers missing mime data with an empty
    // array.
    return hasApplicationHtml() ? readString(currentData(ApplicationMime::clipboardApplicationHtmlDataMimeType()))
                                : QString();
}

// May be empty although there are items, because commit() stores screenshots only when their
// number matches.
QList<QPixmap> ApplicationClipboard::pixmaps() const
{
    // An image is written as at least its 32-bit null marker.
    return hasItems() ? readList<QPixmap>(currentData(ApplicationMime::clipboardItemScreenshotType()), 4)
                      : QList<QPixmap>();
}

// Three length fields of 4 bytes make the minimum of 12, so 120 remaining bytes allow at most 10
// records.
QList<ImageRaw> ApplicationClipboard::imageRawList() const
{
    // Each record holds three length-prefixed fields.
    return mClipboardData.imageCount != 0
        ? readList<ImageRaw>(currentData(ApplicationMime::clipboardImageRawMimeType()), 12)
        : QList<ImageRaw>();
}

bool ApplicationClipboard::hasTextStyle() const
{
    // Works before any copy too: an empty document has a null root, and the child of a null
    // element is null as well.
    return !mTextStyleXml.documentElement().firstChildElement().isNull();
}

bool ApplicationClipboard::hasImageStyle() const
{
    return !mImageStyleXml.documentElement().firstChildElement().isNull();
}

// Each call builds a new style from the stored XML, so one copy can be pasted repeatedly. The
// caller owns the result, which is null without a text style.
ItemStyle* ApplicationClipboard::createTextStyle() const
{
    return hasTextStyle() ? createStyle(mTextStyleXml) : nullptr;
}

ItemStyle* ApplicationClipboard::createImageStyle() const
{
    return hasImageStyle() ? createStyle(mImageStyleXml) : nullptr;
}

ItemStyle* ApplicationClipboard::createStyle(const QDomDocument& document) const
{
    const QDomElement element = document.documentElement().firstChildElement();
    Storable* made = Storable::construct(element.tagName());
    // An unknown tag gives null and another kind of object fails the cast. Both end in the same
    // branch, as deleting null does nothing.
    auto* style = dynamic_cast<ItemStyle*>(made);
    if (!style) {
        delete made;
        return nullptr;
    }
    style->initFromNode(element, Storable::SaveModeCopy);
    return style;
}
