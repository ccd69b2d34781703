#include "view/dragdrop/ApplicationClipboard.h"

#include "model/styles/ItemStyle.h"
#include "model/persistence/Storable.h"

#include <QClipboard>
#include <QDataStream>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>
#include <QDebug>

namespace {

QDomDocument styleDocument(const ItemStyle* style)
{
    QDomDocument document;
    QDomElement root = Storable::createRootCopyElement(document);
    style->appendSaveToNode(root, Storable::SaveModeCopy);
    return document;
}

} // namespace

ApplicationClipboard* ApplicationClipboard::instance()
{
    static ApplicationClipboard* clipboard = [] {
        auto* made = new ApplicationClipboard;
        // Image jobs may ask first, from a pool thread; the signal belongs to the GUI thread.
        if (QCoreApplication* application = QCoreApplication::instance())
            made->moveToThread(application->thread());
        return made;
    }();
    return clipboard;
}

void ApplicationClipboard::setAnimationIsRunning(bool running)
{
    if (running != animationIsRunning())
        Q_EMIT animationChanged(running);
    mAnimationIsRunning.storeRelease(running ? 1 : 0);
}

ApplicationClipboard::ApplicationClipboard() = default;

ApplicationClipboard::~ApplicationClipboard()
{
    clearCommitData();
}

void ApplicationClipboard::begin()
{
    if (mCommitData) {
        qWarning() << "ApplicationClipboard clearing uncommited commit data";
        clearCommitData();
    }
    mCommitData = new CommitData;
}

bool ApplicationClipboard::check(const char* caller) const
{
    if (mCommitData)
        return true;
    qWarning().noquote() << "ApplicationClipboard::begin() was not called" << caller;
    return false;
}

void ApplicationClipboard::setTextStyle(ItemStyle* style)
{
    if (check("void ApplicationClipboard::setTextStyle(ItemStyle *)"))
        mCommitData->textStyle = style;
}

void ApplicationClipboard::setImageStyle(ItemStyle* style)
{
    if (check("void ApplicationClipboard::setImageStyle(ItemStyle *)"))
        mCommitData->imageStyle = style;
}

void ApplicationClipboard::commit()
{
    if (!check("void ApplicationClipboard::commit()"))
        return;
    bool styles = false;
    // The XML is taken now: the caller may delete its styles right after the commit.
    if (mCommitData->textStyle) {
        mTextStyleXml = styleDocument(mCommitData->textStyle);
        styles = true;
    }
    if (mCommitData->imageStyle) {
        mImageStyleXml = styleDocument(mCommitData->imageStyle);
        styles = true;
    }
    clearCommitData();
    if (styles)
        Q_EMIT clipboardChanged();
}

void ApplicationClipboard::clearCommitData()
{
    delete mCommitData;
    mCommitData = nullptr;
}

void ApplicationClipboard::refresh()
{
    mContentFlags = 0;
    mClipboardData.clear();
    const QMimeData* data = nullptr;
    // Without a GUI application there is no system clipboard to read.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        data = QGuiApplication::clipboard()->mimeData();
    if (data) {
        if (data->hasText())
            mContentFlags |= HasText;
        if (data->hasHtml())
            mContentFlags |= HasHtml;
        if (data->hasUrls())
            mContentFlags |= HasUrls;
        if (data->hasImage())
            mContentFlags |= SingleRawImage;
        const QByteArray summary = data->data(ClipboardData::mimeType());
        if (!summary.isEmpty()) {
            QDataStream stream(summary);
            ClipboardData read;
            stream >> read;
            // A cut-off or foreign record counts as no copy at all.
            if (stream.status() == QDataStream::Ok)
                mClipboardData = read;
        }
        if (mClipboardData.itemCount > 0)
            mContentFlags |= HasItems;
        if (mClipboardData.sheetCount > 0)
            mContentFlags |= HasSheets;
        if (mClipboardData.itemCount == 1 && mClipboardData.imageItemsOnly)
            mContentFlags |= SingleImageItem;
        if (mClipboardData.itemCount == 1 && mClipboardData.textItemsOnly)
            mContentFlags |= SingleTextItem;
    }
    if (hasTextStyle())
        mContentFlags |= HasTextStyle | HasTextFormat;
    if (hasImageStyle())
        mContentFlags |= HasImageStyle;
}

bool ApplicationClipboard::hasTextStyle() const
{
    return !mTextStyleXml.documentElement().firstChildElement().isNull();
}

bool ApplicationClipboard::hasImageStyle() const
{
    return !mImageStyleXml.documentElement().firstChildElement().isNull();
}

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
    auto* style = dynamic_cast<ItemStyle*>(made);
    if (!style) {
        delete made;
        return nullptr;
    }
    style->initFromNode(element, Storable::SaveModeCopy);
    return style;
}
