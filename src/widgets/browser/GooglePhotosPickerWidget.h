#pragma once

#include <QUrl>
#include <QWidget>

class QLabel;
class QrCodeGenerator;
class SvgImageButton;

// The page of a picker album before photos are picked: opens the picker page in the browser and
// shows its address as a QR code for a phone.
class GooglePhotosPickerWidget : public QWidget
{
    Q_OBJECT

public:
    explicit GooglePhotosPickerWidget(QWidget *parent = nullptr);
    ~GooglePhotosPickerWidget() override;

    QLabel *infoLabel() const { return mInfoLabel; }
    SvgImageButton *chooseButton() const { return mChooseButton; }
    QLabel *hintLabel() const { return mHintLabel; }
    QLabel *qrLabel() const { return mQrLabel; }

public Q_SLOTS:
    void onPickerUriAvailable(QUrl uri);
    void onNotAuthenticated();
    void onError(QString where, int httpStatus, QString message);

private:
    void setupUi();
    void connectSignals();
    void updateUiForPickerUri(const QUrl &uri);
    void setErrorState(const QString &userText, const QString &details);
    void setControlsVisible(bool visible);
    // Opens the picker page; only secure addresses go to the browser.
    static void openPickerPage(const QUrl &uri);

    QLabel *mInfoLabel = nullptr;
    SvgImageButton *mChooseButton = nullptr;
    QLabel *mHintLabel = nullptr;
    QLabel *mQrLabel = nullptr;
    QrCodeGenerator *mQrGenerator = nullptr;
};
