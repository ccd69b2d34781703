#pragma once

// Projects, sheets and products for the output tests, and readings of written PDF files by the
// poppler tools.

#include "model/page/CoverSheet.h"
#include "model/catalogue/Product.h"
#include "model/project/Project.h"
#include "model/page/Sheet.h"

#include <QDomDocument>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// A catalogue product of the type (catalogue type text, for example "book").
inline std::unique_ptr<Product> makeProduct(const QString& type)
{
    const QString xml =
        QStringLiteral("<product id=\"%1_x\" type=\"%1\" productgroup=\"g\" sort=\"1\" marketingType=\"m\">"
                       "<attributes><orientation id=\"portrait\" default=\"1\"/><orientation id=\"landscape\"/>"
                       "</attributes><sheets><sheet type=\"page\"><dimensions><width>200</width><height>100</height>"
                       "<cropbox><left>5</left><top>5</top><width>190</width><height>90</height></cropbox>"
                       "</dimensions><page><default>1</default><min>1</min><max>1</max><step>1</step></page>"
                       "</sheet></sheets></product>")
            .arg(type);
    QDomDocument document;
    if (!document.setContent(xml))
        qFatal("product fixture does not parse");
    return std::make_unique<Product>(document.documentElement(), QStringLiteral("test"));
}

// A sheet of one background colour with a crop box 5 units inside it.
template <class T = Sheet>
T* colouredSheet(const QColor& colour, const QSizeF& size = QSizeF(200, 100),
                 Sheet::Type type = Sheet::DoublePage)
{
    auto* sheet = new T();
    sheet->init(type, size, QRectF(QPointF(5, 5), size - QSizeF(10, 10)));
    sheet->setBackgroundColorMode(Sheet::SingleBackgroundMode);
    sheet->setBackgroundColor(BackgroundColorMap{{DataTypes::FullPage, colour}});
    return sheet;
}

// A project in a temporary container with the product and the sheets; null when it cannot be made.
inline std::unique_ptr<Project> projectWithSheets(Product* product, const QList<Sheet*>& sheets)
{
    auto made = std::make_unique<Project>();
    if (!made->createFile(nullptr))
        return nullptr;
    made->setProduct(product);
    made->appendSheets(sheets);
    return made;
}

// The output of a poppler tool, or empty text when it failed.
inline QString runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline int pdfPageCount(const QString& path)
{
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(runTool(QStringLiteral("pdfinfo"), {path}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The size of a page in points.
inline QSizeF pdfPageSize(const QString& path, int page)
{
    const QString text = runTool(QStringLiteral("pdfinfo"),
                                 {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                  QString::number(page), path});
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("Page\\s+%1 size:\\s+([\\d.]+) x ([\\d.]+) pts").arg(page)).match(text);
    return match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble()) : QSizeF();
}

// A page drawn by the independent renderer at the resolution.
inline QImage pdfPageImage(const QString& path, int page, int dpi, const QString& scratchDir)
{
    const QString prefix = scratchDir + QStringLiteral("/page%1").arg(page);
    runTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QString::number(page),
             QStringLiteral("-l"), QString::number(page), QStringLiteral("-singlefile"), QStringLiteral("-png"), path,
             prefix});
    return QImage(prefix + QStringLiteral(".png"));
}

inline bool closeColour(const QColor& a, const QColor& b, int tolerance = 12)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
           && qAbs(a.blue() - b.blue()) <= tolerance;
}

// Millimetres as PDF points.
inline double points(double millimetres)
{
    return millimetres * 72.0 / 25.4;
}
