#pragma once

#include "view/scene/PaintContextType.h"

#include <QList>
#include <QRectF>
#include <QString>

class PdfRenderPayload;
struct PdfRenderInfo;
class Project;
class QPainter;
class QSaveFile;
class Sheet;

// Writes sheets, one page each and in list order, into one print file at 300 dpi. The file
// appears under its name only once it is complete; a failed or cancelled render leaves
// whatever was there before.
class PdfRender
{
public:
    PdfRender(Project* project, const QString& filePath, const QList<Sheet*>& sheets, PdfRenderPayload& payload);

    void render();

    // Paints the part source of the sheet's scene into target of the painter's device, with the
    // sheet's look; deviceScale > 0 tells the views how many device pixels one unit covers. The
    // scene carries info, the record of the print file being written (null for other output).
    static void paintSheet(QPainter* painter, Sheet* sheet, PaintContextType context, const QRectF& target,
                           const QRectF& source, double deviceScale, PdfRenderInfo* info);

    // Puts a completely written file in place; false (the file left untouched) when the device
    // failed or took fewer bytes than were written to it, as a full disk or a size limit does.
    static bool commitFile(QSaveFile& file);

private:
    Project* mProject;
    QString mFilePath;
    QList<Sheet*> mSheets;
    PdfRenderPayload& mPayload;
};
