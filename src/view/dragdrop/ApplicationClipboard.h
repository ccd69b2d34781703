#pragma once

#include <QAtomicInt>
#include <QDomDocument>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QTextCharFormat>

#include "app/ImageRaw.h"
#include "model/ImageEffects/ImageEffectContainer.h"
#include "view/dragdrop/ClipboardData.h"

class Item;
class ItemStyle;
class QMimeData;
class Sheet;
class Storable;

// The program's gateway to the clipboard for its own content. A copy opens a transaction with
// begin(), hands over what it copies and writes it with commit(). Text and image styles stay in
// this object (a style clipboard that later copies of other content leave in place); the
// clipboard never owns the styles it is given, it keeps their XML. It also holds the one
// process-wide flag that an editor animation runs, read by views and image jobs on any thread.
class ApplicationClipboard : public QObject
{
    Q_OBJECT

public:
    // The transaction: what the setters stored for the next commit. It owns only the summary
    // and, until the commit hands it over, the mime data it builds.
    struct CommitData {
        ItemStyle* textStyle = nullptr;
        QTextCharFormat textFormat;
        ItemStyle* imageStyle = nullptr;
        ImageEffectContainer imageEffects;
        QList<Sheet*> sheets;
        QList<Item*> items;
        QList<QPixmap> screenshots;
        QString text;
        QString html;
        QString applicationHtml;
        QMimeData* mime = nullptr;
        ClipboardData* summary = nullptr;

        ~CommitData();
        // Makes the mime data and an all-zero summary when there is none yet.
        void ensureMime();
    };

    // What refresh() found; the bits stay fixed, menus decide from them.
    enum ContentFlag : unsigned {
        HasText = 0x1,
        HasHtml = 0x2,
        HasUrls = 0x4,
        HasItems = 0x8,
        HasSheets = 0x10,
        SingleImageItem = 0x20,
        SingleTextItem = 0x40,
        SingleRawImage = 0x80,
        HasTextStyle = 0x100,
        HasTextFormat = 0x200,
        HasImageStyle = 0x400,
        HasImageEffects = 0x800,
        HasApplicationHtml = 0x1000
    };

    // Made on first use and kept for the whole run; it belongs to the GUI thread.
    static ApplicationClipboard* instance();

    // Announces a change first; receivers still read the old value while they run.
    void setAnimationIsRunning(bool running);
    bool animationIsRunning() const { return mAnimationIsRunning.loadAcquire() != 0; }

    void begin();
    void setTextStyle(ItemStyle* style);
    void setTextFormat(const QTextCharFormat& format);
    void setImageStyle(ItemStyle* style);
    void setImageEffects(const ImageEffectContainer& effects);
    void setSheets(const QList<Sheet*>& sheets);
    // Screenshots are written only when there is one for every item.
    void setItems(const QList<Item*>& items, const QList<QPixmap>& screenshots);
    void setText(const QString& text);
    void setHtml(const QString& html);
    void setApplicationHtml(const QString& html);
    void commit();
    // Forgets the copied text and image styles, format and effects; announces nothing, as the
    // commit of the copy that replaces them follows.
    void clearStyles();

    // Reads the system clipboard again and sets contentFlags() from it and the held styles.
    // The readers below read what this found, until the system clipboard changes.
    void refresh();
    unsigned contentFlags() const { return mContentFlags; }
    // The summary of copied sheets and items read by the last refresh(); all zero without one.
    const ClipboardData& clipboardData() const { return mClipboardData; }

    bool hasText() const { return mContentFlags & HasText; }
    bool hasHtml() const { return mContentFlags & HasHtml; }
    bool hasUrls() const { return mContentFlags & HasUrls; }
    bool hasItems() const { return mContentFlags & HasItems; }
    bool hasSheets() const { return mContentFlags & HasSheets; }
    bool hasSingleImageItem() const { return mContentFlags & SingleImageItem; }
    bool hasSingleTextItem() const { return mContentFlags & SingleTextItem; }
    bool hasSingleImage() const { return mContentFlags & SingleRawImage; }
    bool hasTextFormat() const { return mContentFlags & HasTextFormat; }
    bool hasImageEffects() const { return mContentFlags & HasImageEffects; }
    bool hasApplicationHtml() const { return mContentFlags & HasApplicationHtml; }
    bool hasTextStyle() const;
    bool hasImageStyle() const;
    // New styles from the stored XML, owned by the caller; null when none is stored.
    ItemStyle* createTextStyle() const;
    ItemStyle* createImageStyle() const;
    QTextCharFormat textFormat() const { return mTextFormat; }
    const ImageEffectContainer& imageEffects() const { return mImageEffects; }

    // The most boxes one paste makes: what a sheet may hold.
    static constexpr int kMaxPastedItems = 1000;

    // New, parentless objects owned by the caller; empty when the clipboard holds none. Items
    // beyond kMaxPastedItems are not made; refused tells how many.
    QList<Sheet*> createSheets() const;
    QList<Item*> createItems(int* refused = nullptr) const;
    QString text() const;
    QString html() const;
    QString applicationHtml() const;
    QList<QPixmap> pixmaps() const;
    QList<ImageRaw> imageRawList() const;

Q_SIGNALS:
    void clipboardChanged();
    void animationChanged(bool running);

private:
    ApplicationClipboard();
    ~ApplicationClipboard() override;

private Q_SLOTS:
    void onQApplicationClipboardChanged();

private:
    void connectSystemClipboard();
    bool check(const char* caller) const;
    void clearCommitData();
    void setStorableMimeData(QMimeData* mime, const QString& format, const QList<Storable*>& objects) const;
    QList<Storable*> storableMimeData(const QMimeData* mime, const QString& format, int limit = -1,
                                      int* refused = nullptr) const;
    ItemStyle* createStyle(const QDomDocument& document) const;
    // The bytes of a format of the mime data captured by refresh(); empty when gone.
    QByteArray currentData(const QString& format) const;

    CommitData* mCommitData = nullptr;
    QDomDocument mTextStyleXml;
    QTextCharFormat mTextFormat;
    QDomDocument mImageStyleXml;
    ImageEffectContainer mImageEffects;
    // Owned by the system clipboard and forgotten at its next change.
    QPointer<QMimeData> mCurrentMime;
    QAtomicInt mAnimationIsRunning{0};
    unsigned mContentFlags = 0;
    ClipboardData mClipboardData;
};
