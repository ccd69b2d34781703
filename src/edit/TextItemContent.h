#pragma once

#include <QString>

class TextItem;

// The content of a text box, for moving text from one box to another.
class TextItemContent
{
public:
    TextItemContent() = default;
    explicit TextItemContent(const TextItem* item);
    explicit TextItemContent(const QString& html)
        : mHtml(html)
    {
    }

    // Empty when the box had no content.
    QString html() const { return mHtml; }

private:
    QString mHtml;
};
