#pragma once

#include <QString>

// The attribute kinds of the catalogue. A kind is identified by its pointer: tables of kinds are
// keyed by these statics and compared by address; the texts are the XML element names.
class AttributeName
{
public:
    AttributeName() = delete;

    static const char* const Endleaf;
    static const char* const Coating;
    static const char* const CoverMaterial;
    static const char* const EmbossingColor;
    static const char* const EmbossingFont;
    static const char* const ContentPaper;
    static const char* const CoverPaper;
    static const char* const FrameThickness;
    static const char* const Binding;
    static const char* const EmbossingBox;
    static const char* const OrderQuantity;
    static const char* const Orientation;
    static const char* const CalendarStyle;
    static const char* const CalendarModel;
    static const char* const PosterShape;
    static const char* const AcrylSuspension;
    static const char* const Barcode;
    static const char* const CanvasBackSide;
    static const char* const GiftBox;
    static const char* const SharedProject;
    static const char* const eBook;
    static const char* const ServerImageEnhancement;
    static const char* const Size;
    static const char* const BrassCount;
    static const char* const AdventCalendarStyle;
    static const char* const Envelopes;
    static const char* const PhotoPrintStyle;
    static const char* const PhotoStripStyle;

    // The kind whose text equals name in any letter case; null (and a debug line) otherwise.
    static const char* attributeNameFromString(const QString& name);
};
