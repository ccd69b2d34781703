#pragma once

#include "images/FileHashInfo.h"

#include <QByteArray>
#include <QMap>
#include <QMetaType>
#include <QRectF>
#include <QSizeF>
#include <QString>

class Project;

// The record of one PDF creation: what to render and where, and what came out of it.
struct PdfRenderInfo {
    enum RenderType {
        Print = 0,
        Preview = 1
    };

    enum Flag {
        AutoEnhancement = 0x01,
        CreateThumbnail = 0x02,
        EncryptFiles = 0x04,
        ImageRenderFailed = 0x08,
        AutoBrightness = 0x10,
        GiftBox = 0x20,
        SharedProject = 0x40
    };

    enum PdfRenderError {
        NoError = 0,
        RenderCanceled = 1,
        FileWriteError = 2,
        ImageRenderError = 3,
        GeneralError = 4
    };

    Project* project = nullptr;
    int renderType = Print;
    int error = NoError;
    int flags = 0;
    QString guid;
    QString outputDirectory;
    QSizeF thumbnailSize = QSizeF(-1.0, -1.0);
    QString previewFilePath;
    FileHashInfo coverFile;
    FileHashInfo contentFile;
    FileHashInfo thumbnailFile;
    int currentPage = 0;
    // The part of the sheet the page being painted shows, in scene millimetres; item views
    // outside it skip their painting. A null rectangle paints everything.
    QRectF pageRect;
    // page number -> (PDF image object number -> may be optimised)
    QMap<int, QMap<int, bool>> imageOptimizationInfo;

    bool hasFlag(Flag flag) const { return (flags & flag) != 0; }
    // The state every file render starts from.
    void resetForFile();
    // Notes a picture object of the page being drawn; numbers below 1 are not recorded.
    void setImageOptimizationInfo(int imageObjectId, bool include);
    // The attached list "optimize.json" of the pictures the print service may optimise.
    QByteArray imageOptimizationInfoJson(bool optimizationEnabled) const;
};

Q_DECLARE_METATYPE(PdfRenderInfo)
