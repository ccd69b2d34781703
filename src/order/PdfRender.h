#pragma once

#include "view/scene/PaintContextType.h"

#include <QList>
#include <QPair>
#include <QRectF>
#include <QSizeF>
#include <QString>

class GraphicsScene;
class PdfRenderPayload;
struct PdfRenderInfo;
class Project;
class QIODevice;
class QPainter;
class QSaveFile;
class Sheet;
class SheetGraphics;
class VekPdfWriter;

// Lays the sheets of one print file out as PDF pages at 300 dpi: the month overview of
// calendars, turned posters and canvases, a first sheet that carries the first and the last
// page, and the bleed at the binding of wire-bound books. The file appears under its name only
// once it is complete; a failed or cancelled render leaves whatever was there before.
class PdfRender
{
public:
    enum WiredForm {
        LeftPage = 0,
        RightPage = 1
    };
    using Piece = QPair<QRectF, QRectF>; // source in scene millimetres, target in page millimetres

    PdfRender(Project* project, const QString& fileName, const QList<Sheet*>& sheets, PdfRenderPayload& payload);

    void render();
    void renderPdfFile(const QString& fileName, const QList<Sheet*>& sheets, PdfRenderPayload& payload);
    // The writer of the file (owned by the caller); with output set it writes there instead of
    // opening the file itself.
    VekPdfWriter* createRenderDevice(const QString& fileName, const QSizeF& pageSize, PdfRenderPayload& payload,
                                     QIODevice* output = nullptr) const;
    bool isOrientationSwitched() const;
    bool isFirstAndLastSheetSplit() const;

    // The two pieces of a wire-bound page rectangle: the page without the strip of width bleed at
    // the binding, and a copy of the neighbouring strip laid over the binding's bleed.
    static QList<Piece> wiredPieces(const QRectF& pageRect, double bleed, WiredForm form);

    // Paints the part source of the sheet's scene into target of the painter's device, with the
    // sheet's look; deviceScale > 0 tells the views how many device pixels one unit covers. The
    // scene carries info, the record of the file being written (null for other output).
    static void paintSheet(QPainter* painter, Sheet* sheet, PaintContextType context, const QRectF& target,
                           const QRectF& source, double deviceScale, PdfRenderInfo* info);

    // Puts a completely written file in place; false (the file left untouched) when the device
    // failed or took fewer bytes than were written to it, as a full disk or a size limit does.
    static bool commitFile(QSaveFile& file);

private:
    struct FileState;

    // Error checks after a sheet, the view taken out of the scene, and the sheet's report.
    bool finishSheet(FileState& state, SheetGraphics* view, Sheet* sheet, bool report);
    bool usable(const Sheet* sheet) const;
    void drawCalendarOverview(FileState& state, const QList<Sheet*>& sheets);
    void drawRect(FileState& state, const QRectF& pageRect, bool wired, WiredForm form, double bleed);

    Project* mProject = nullptr;
    int mProductType = 0;
    QString mFileName;
    QList<Sheet*> mSheets;
    PdfRenderPayload* mPayload = nullptr;
};
