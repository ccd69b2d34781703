#pragma once

#include <QObject>

// Checks once per run whether the server has a start-screen news page; ready() follows the
// check's end, successful or not.
class NewsPageLoader : public QObject
{
    Q_OBJECT

public:
    // Made, and its check started, on first use.
    static NewsPageLoader* instance();

    // The page's answer is not read yet, so no news page is offered.
    bool newsPageAvailable() const { return false; }
    bool isReady() const { return mReady; }

Q_SIGNALS:
    void ready();

private:
    NewsPageLoader();

    bool mReady = false;
};
