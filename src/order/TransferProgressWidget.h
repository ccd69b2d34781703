#pragma once

#include "order/Uploader.h"

#include <QMap>
#include <QWidget>

class CustomWebEngineView;
class HighlightButton;
class QLabel;
class QProgressBar;

// The content of the upload page: the upload news page (or the local upload page), a headline
// with a progress line, a thin progress bar, two descriptions and the start button.
class TransferProgressWidget : public QWidget
{
    Q_OBJECT

public:
    enum TextValue { StartButtonText = 0 };

    TransferProgressWidget(const QMap<TransferProgressWidget::TextValue, QString>& texts, QWidget* parent);

    void setCanStart();
    void setProcessing(const Uploader::Progress& progress, const QString& text);

    HighlightButton* startButton() const { return mStartButton; }
    QProgressBar* progressBar() const { return mProgressBar; }
    QLabel* headlineLabel() const { return mHeadlineLabel; }
    QLabel* progressLabel() const { return mProgressLabel; }
    CustomWebEngineView* webView() const { return mWebView; }

Q_SIGNALS:
    void start();

private:
    QMap<TransferProgressWidget::TextValue, QString> mTexts;
    HighlightButton* mStartButton = nullptr;
    QProgressBar* mProgressBar = nullptr;
    QLabel* mHeadlineLabel = nullptr;
    QLabel* mProgressLabel = nullptr;
    CustomWebEngineView* mWebView = nullptr;
};
