/*
 * Defines the texts of the catalogue's attribute kinds and turns a name back into its kind. The
 * lookup walks a table of the statics' addresses and returns the static's own pointer, never one
 * into the argument, so the result can be compared by address and stays valid for the whole run.
 */
#include "model/catalogue/AttributeName.h"

#include <QtDebug>

// Literals make this constant initialisation, so the pointers are set before a dynamic initialiser
// in another file can use them.
const char* const AttributeName::Endleaf = "endleaf";
const char* const AttributeName::Coating = "coating";
const char* const AttributeName::CoverMaterial = "coverMaterial";
const char* const AttributeName::EmbossingColor = "embossingColor";
const char* const AttributeName::EmbossingFont = "embossingFont";
const char* const AttributeName::ContentPaper = "contentPaper";
const char* const AttributeName::CoverPaper = "coverPaper";
const char* const AttributeName::FrameThickness = "framethickness";
const char* const AttributeName::Binding = "binding";
const char* const AttributeName::EmbossingBox = "embossingBox";
const char* const AttributeName::OrderQuantity = "orderQuantity";
const char* const AttributeName::Orientation = "orientation";
const char* const AttributeName::CalendarStyle = "calendarStyle";
const char* const AttributeName::CalendarModel = "calendarModel";
const char* const AttributeName::PosterShape = "posterShape";
const char* const AttributeName::AcrylSuspension = "acrylSuspension";
const char* const AttributeName::Barcode = "barcode";
// The text can differ from the identifier, and only the text is matched: "BackSide" is found,
// "CanvasBackSide" is not.
const char* const AttributeName::CanvasBackSide = "backside";
const char* const AttributeName::GiftBox = "giftBox";
const char* const AttributeName::SharedProject = "sharedProject";
const char* const AttributeName::eBook = "eBook";
const char* const AttributeName::ServerImageEnhancement = "serverImageEnhancement";
const char* const AttributeName::Size = "size";
const char* const AttributeName::BrassCount = "brassCount";
const char* const AttributeName::AdventCalendarStyle = "adventCalendarStyle";
const char* const AttributeName::Envelopes = "envelopes";
const char* const AttributeName::PhotoPrintStyle = "photoPrintStyle";
const char* const AttributeName::PhotoStripStyle = "photoStripStyle";

const char* AttributeName::attributeNameFromString(const QString& name)
{
    // In this order: the first kind that matches wins.
    static const char* const* const kinds[] = {
        &Endleaf, &Coating, &CoverMaterial, &EmbossingColor, &EmbossingFont, &ContentPaper, &CoverPaper,
        &FrameThickness, &Binding, &EmbossingBox, &OrderQuantity, &Orientation, &CalendarStyle,
        &CalendarModel, &PosterShape, &AcrylSuspension, &Barcode, &CanvasBackSide, &GiftBox,
        &SharedProject, &eBook, &ServerImageEnhancement, &Size, &BrassCount, &AdventCalendarStyle,
        &Envelopes, &PhotoPrintStyle, &PhotoStripStyle,
    };
    // A new kind must also be added to the table, or its name is never found.
    for (const char* const* kind : kinds) {
        // The whole string must match; surrounding spaces are not trimmed.
        if (name.compare(QLatin1String(*kind), Qt::CaseInsensitive) == 0)
            return *kind;
    }
    // A null or empty name ends here too, as no kind has an empty text.
    qDebug().noquote() << "attribute from XML could not be mapped:" << name;
    return nullptr;
}
