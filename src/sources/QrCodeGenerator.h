#pragma once

#include <QImage>
#include <QObject>
#include <QString>

#include <qrcodegen/qrcodegen.hpp>

// Draws the QR code of a text as a square black-and-white image.
class QrCodeGenerator : public QObject
{
    Q_OBJECT

public:
    explicit QrCodeGenerator(QObject *parent = nullptr);

    // The code of the text's UTF-8 bytes at size x size pixels with a white border of the given
    // modules; a null image for a text no QR version holds or a border beyond the limits.
    QImage generateQr(const QString &text, quint16 size, quint16 border,
                      qrcodegen::QrCode::Ecc level = qrcodegen::QrCode::Ecc::MEDIUM) const;
    static QImage qrCodeToImage(const qrcodegen::QrCode &code, quint16 border, quint16 size);
    static QString toSvgString(const qrcodegen::QrCode &code, quint16 border);
};
