/*
 * Encodes text as a QR code, writes its dark modules as an SVG path and renders that into a square
 * one-bit image. Unusable sizes and text that does not fit give a null image. The border counts in
 * modules, the size in pixels.
 */
#include "sources/QrCodeGenerator.h"

#include <QPainter>
#include <QSvgRenderer>

#include <stdexcept>

namespace {

constexpr int kMaxBorder = 16383;
constexpr int kMaxSide = 32767;

} // namespace

QrCodeGenerator::QrCodeGenerator(QObject *parent)
    : QObject(parent)
{
}

QImage QrCodeGenerator::generateQr(const QString &text, quint16 size, quint16 border,
                                   qrcodegen::QrCode::Ecc level) const
{
    if (border > kMaxBorder || size == 0)
        return QImage();
    try {
        const QByteArray bytes = text.toUtf8();
        const qrcodegen::QrCode code = qrcodegen::QrCode::encodeText(bytes.constData(), level);
        // The smallest code is 21 modules wide, so a border of 16373 is the largest that can pass:
        // 21 + 2 * 16373 = 32767.
        if (code.getSize() + 2 * int(border) > kMaxSide)
            return QImage();
        return qrCodeToImage(code, border, size);
    } catch (const std::exception &) {
        // The text is too long for the largest version.
        return QImage();
    }
}

QImage QrCodeGenerator::qrCodeToImage(const qrcodegen::QrCode &code, quint16 border, quint16 size)
{
    // Drawn in full colour and then reduced: the painter does not draw reliably into one-bit images,
    // which left the same text with codes that differed from run to run.
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QSvgRenderer renderer(toSvgString(code, border).toUtf8());
    {
        // The block ends the painter before the image is converted.
        QPainter painter(&image);
        renderer.render(&painter, QRectF(0, 0, size, size));
    }
    // Thresholding makes the grey pixels at module edges plain black or white.
    return image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
}

QString QrCodeGenerator::toSvgString(const qrcodegen::QrCode &code, quint16 border)
{
    // One SVG unit is one module. A 21-module code with a border of 4 gives 29, so at size 290
    // each module covers 10 pixels.
    const int side = code.getSize() + 2 * int(border);
    QString svg;
    svg += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    svg += QStringLiteral("<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" "
                          "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n");
    svg += QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" viewBox=\"0 0 %1 %1\" "
                          "stroke=\"none\">\n")
               .arg(side);
    svg += QStringLiteral("\t<rect width=\"100%\" height=\"100%\" fill=\"#FFFFFF\"/>\n");
    svg += QStringLiteral("\t<path d=\"");
    for (int y = 0; y < code.getSize(); ++y) {
        for (int x = 0; x < code.getSize(); ++x) {
            if (!code.getModule(x, y))
                continue;
            if (x != 0 || y != 0)
                svg += QLatin1Char(' ');
            // A unit square per dark module, shifted by the border: (0, 0) with border 4 becomes
            // M4,4h1v1h-1z.
            svg += QStringLiteral("M%1,%2h1v1h-1z").arg(x + border).arg(y + border);
        }
    }
    svg += QStringLiteral("\" fill=\"#000000\"/>\n");
    svg += QStringLiteral("</svg>\n");
    return svg;
}
