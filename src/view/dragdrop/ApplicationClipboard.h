#pragma once

#include <QDomDocument>
#include <QObject>

class ItemStyle;

// The program's gateway to the clipboard for its own content. A copy opens a transaction with
// begin(), hands over what it copies and writes it with commit(). Text and image styles stay in
// this object (a style clipboard that later copies of other content leave in place); the
// clipboard never owns the styles it is given, it keeps their XML.
class ApplicationClipboard : public QObject
{
    Q_OBJECT

public:
    // The transaction: what the setters stored for the next commit. Owns nothing.
    struct CommitData {
        ItemStyle* textStyle = nullptr;
        ItemStyle* imageStyle = nullptr;
    };

    static ApplicationClipboard* instance();

    void begin();
    void setTextStyle(ItemStyle* style);
    void setImageStyle(ItemStyle* style);
    void commit();

    bool hasTextStyle() const;
    bool hasImageStyle() const;
    // New styles from the stored XML, owned by the caller; null when none is stored.
    ItemStyle* createTextStyle() const;
    ItemStyle* createImageStyle() const;

Q_SIGNALS:
    void clipboardChanged();

private:
    ApplicationClipboard();
    ~ApplicationClipboard() override;

    bool check(const char* caller) const;
    void clearCommitData();
    ItemStyle* createStyle(const QDomDocument& document) const;

    CommitData* mCommitData = nullptr;
    QDomDocument mTextStyleXml;
    QDomDocument mImageStyleXml;
};
