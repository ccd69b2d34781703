/*
 * Defines the storage behind the property keys. Each key is a character array, so its name stands
 * for the address of one fixed object, and handlers can compare addresses instead of text. The
 * arrays are initialised from literals at compile time and are therefore ready before any
 * constructor of a global object runs. A const object at namespace scope is local to its file by
 * default, so the extern declaration from the header must be seen before the definition.
 */
#include "model/PropertyKeys.h"

namespace PropertyKeys {

const char insertItem[] = "insertItem";
// Removal has two keys, and a handler for one is not reached by the other.
const char beforeRemoveItem[] = "beforeRemoveItem";
const char removeItem[] = "removeItem";
const char reorderItem[] = "reorderItem";
const char reloadHolidaySetWidget[] = "reloadHolidaySetWidget";
const char isEditing[] = "isEditing";
// Project::setAutoLayoutActive announces this with the old and new flag, and only when the flag
// really changes.
const char autoLayoutActive[] = "autoLayoutActive";
const char adventDisplayModeChanged[] = "adventDisplayModeChanged";

const char pos[] = "pos";
// A key names a property, not its owner. Sheet::setSize uses this one for the sheet's size, so a
// handler that cares whose size changed must look at the observer as well.
const char size[] = "size";
const char rotation[] = "rotation";
const char rotationOrigin[] = "rotationOrigin";
const char geometryLock[] = "geometryLock";
const char isVisible[] = "isVisible";
const char itemStyle[] = "itemStyle";
const char zValue[] = "zValue";
// The image hash, external hash and unique id are separate keys, so a change of one says nothing
// about the others.
const char imageHash[] = "imageHash";
const char externalImageHash[] = "externalImageHash";
const char imageUniqueId[] = "imageUniqueId";
const char imagePos[] = "imagePos";
const char imageSize[] = "imageSize";
const char optimizeImageInPdf[] = "optimizeImageInPdf";
const char imageFlipHorizontal[] = "imageFlipHorizontal";
const char imageFlipVertical[] = "imageFlipVertical";
const char imageRotation[] = "imageRotation";
// Distinct from imageRotation, as imageScaleDirect is from imageScale: code that must react to
// both forms has to compare with both keys.
const char imageRotationDirect[] = "imageRotationDirect";
const char typeNumber[] = "typeNumber";
const char imageLabel[] = "imageLabel";
const char imageScale[] = "imageScale";
const char imageScaleDirect[] = "imageScaleDirect";
const char imageCorrectionEffect[] = "imageCorrectionEffect";
const char imageEffects[] = "imageEffects";
const char correctionEffectPreview[] = "correctionEffectPreview";
const char embossingFont[] = "embossingFont";
const char isOnSpine[] = "isOnSpine";
// Properties of the sheet kinds.
const char spineWidth[] = "spineWidth";
const char htmlString[] = "htmlString";
const char attribute[] = "attribute";
const char spineTextRotatedBy180[] = "spineTextRotatedBy180";
const char frameWidth[] = "frameWidth";

const char shadowColor[] = "shadowColor";
const char fillColor[] = "fillColor";
const char borderColor[] = "borderColor";
// Shares its ending with shadowColor, fillColor and borderColor but is a key of its own; keys
// match whole or not at all.
const char color[] = "color";
const char hasShadow[] = "hasShadow";
const char shadowOffsetX[] = "shadowOffsetX";
const char shadowOffsetY[] = "shadowOffsetY";
const char shadowBlurRadius[] = "shadowBlurRadius";
const char shadowOpacity[] = "shadowOpacity";
const char borderLineType[] = "borderLineType";
const char borderWidth[] = "borderWidth";
const char backgroundOpacity[] = "backgroundOpacity";
const char stencilId[] = "stencilId";
const char imageStyleEffects[] = "imageStyleEffects";
const char alignment[] = "alignment";
const char vAlignment[] = "vAlignment";
const char format[] = "format";
const char blockFormat[] = "blockFormat";
const char horizontalMargin[] = "horizontalMargin";
const char verticalMargin[] = "verticalMargin";
const char backgroundImageId[] = "backgroundImageId";
const char backgroundAlpha[] = "backgroundAlpha";
const char borderId[] = "borderId";

const char penStyle[] = "penStyle";
const char lineHeight[] = "lineHeight";
const char lineColor[] = "lineColor";
const char horizontalCount[] = "horizontalCount";
const char verticalCount[] = "verticalCount";
const char lineOpacity[] = "lineOpacity";
const char lineTypeStart[] = "lineTypeStart";
const char lineTypeEnd[] = "lineTypeEnd";
const char capStyle[] = "capStyle";

const char mode[] = "mode";
// Used by ProjectDesignStyle::setBackgroundColorMode, and not interchangeable with the plain mode
// key above.
const char backgroundColorMode[] = "backgroundColorMode";
const char rightPaginationVisible[] = "rightPaginationVisible";
const char leftPaginationVisible[] = "leftPaginationVisible";
const char leftPaginationColor[] = "leftPaginationColor";
const char rightPaginationColor[] = "rightPaginationColor";
const char themepackSheetHash[] = "themepackSheetHash";
const char useOwnProperty[] = "useOwnProperty";
// In ProjectDesignStyle the value under this key is the map of all positions, not a single colour.
const char backgroundColor[] = "backgroundColor";

const char enabled[] = "enabled";
const char radius[] = "radius";
const char sigma[] = "sigma";
const char width[] = "width";
const char red[] = "red";
const char green[] = "green";
const char blue[] = "blue";
const char gamma[] = "gamma";
const char autoCorrect[] = "autoCorrect";
const char brightness[] = "brightness";
const char contrast[] = "contrast";
const char saturation[] = "saturation";
// This key and threshold further down are two objects with different addresses and texts. A
// handler comparing with one never sees a change sent under the other, so keep the spelling the
// setter uses.
const char treshhold[] = "treshhold";
const char opacity[] = "opacity";
const char position[] = "position";
const char transition[] = "transition";
const char sunlight[] = "sunlight";
const char strength[] = "strength";
const char redEyes[] = "redEyes";
const char eyeRect[] = "eyeRect";
const char threshold[] = "threshold";
const char shapePath[] = "shapePath";
const char controlPoints[] = "controlPoints";

const char usedThemePackProjectId[] = "usedThemePackProjectId";
const char isDrawingViewScaling[] = "isDrawingViewScaling";
const char animationStateChanged[] = "animationStateChanged";
const char startYear[] = "startYear";
const char startMonth[] = "startMonth";
const char language[] = "language";
const char calendarStyle[] = "calendarStyle";
// ProjectDesignStyle passes this key and the next two to changeProperty; their texts equal the
// names in its Q_PROPERTY lines.
const char fontFamily[] = "fontFamily";
const char fontSize[] = "fontSize";
const char textColor[] = "textColor";
const char referenceLines[] = "referenceLines";

const char countFamilyMember[] = "countFamilyMember";
const char familyMembers[] = "familyMembers";
const char familyMemberColor[] = "familyMemberColor";
const char headerColor[] = "headerColor";
const char weekdayColor[] = "weekdayColor";
const char saturdayColor[] = "saturdayColor";
const char sundayColor[] = "sundayColor";
const char holidayColor[] = "holidayColor";
const char gridColor[] = "gridColor";
const char yearColor[] = "yearColor";
const char weekNumberColor[] = "weekNumberColor";
const char showWeekNumber[] = "showWeekNumber";
// Here and in holidaySetKey the ending Key belongs to the property's own name.
const char holidayListKey[] = "holidayListKey";
const char showHolidays[] = "showHolidays";
const char holidaySetKey[] = "holidaySetKey";
const char marginLeft[] = "marginLeft";
const char marginRight[] = "marginRight";

} // namespace PropertyKeys
