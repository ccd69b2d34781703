#pragma once

#include <QAtomicInt>
#include <QDomDocument>
#include <QObject>

#include "view/dragdrop/ClipboardData.h"

class ItemStyle;

// The program's gateway to the clipboard for its own content. A copy opens a transaction with
// begin(), hands over what it copies and writes it with commit(). Text and image styles stay in
// this object (a style clipboard that later copies of other content leave in place); the
// clipboard never owns the styles it is given, it keeps their XML. It also holds the one
// process-wide flag that an editor animation runs, read by views and image jobs on any thread.
class ApplicationClipboard : public QObject
{
    Q_OBJECT

public:
    // The transaction: what the setters stored for the next commit. Owns nothing.
    struct CommitData {
        ItemStyle* textStyle = nullptr;
        ItemStyle* imageStyle = nullptr;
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
    void setImageStyle(ItemStyle* style);
    void commit();

    // Reads the system clipboard again and sets contentFlags() from it and the held styles.
    void refresh();
    unsigned contentFlags() const { return mContentFlags; }
    // The summary of copied sheets and items read by the last refresh(); all zero without one.
    const ClipboardData& clipboardData() const { return mClipboardData; }

    bool hasTextStyle() const;
    bool hasImageStyle() const;
    // New styles from the stored XML, owned by the caller; null when none is stored.
    ItemStyle* createTextStyle() const;
    ItemStyle* createImageStyle() const;

Q_SIGNALS:
    void clipboardChanged();
    void animationChanged(bool running);

private:
    ApplicationClipboard();
    ~ApplicationClipboard() override;

    bool check(const char* caller) const;
    void clearCommitData();
    ItemStyle* createStyle(const QDomDocument& document) const;

    CommitData* mCommitData = nullptr;
    QDomDocument mTextStyleXml;
    QDomDocument mImageStyleXml;
    QAtomicInt mAnimationIsRunning{0};
    unsigned mContentFlags = 0;
    ClipboardData mClipboardData;
};
