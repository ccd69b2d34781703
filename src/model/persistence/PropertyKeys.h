#pragma once

// The one table of property keys. A key is the address of its name constant, so every setter,
// handler and announcement of a property must use the constant declared here, never a literal.
// Add a key once, here and in PropertyKeys.cpp, and share it.
namespace PropertyKeys {

// Announcements of structural changes, sent with emitFakePropertyChange (never recorded).
extern const char insertItem[];
extern const char beforeRemoveItem[];
extern const char removeItem[];
extern const char reorderItem[];
extern const char reloadHolidaySetWidget[];
extern const char isEditing[];
extern const char autoLayoutActive[];
extern const char adventDisplayModeChanged[];
extern const char attribute[];

// Properties of items and layers.
extern const char pos[];
extern const char size[];
extern const char rotation[];
extern const char rotationOrigin[];
extern const char geometryLock[];
extern const char isVisible[];
extern const char itemStyle[];
extern const char zValue[];
extern const char imageHash[];
extern const char externalImageHash[];
extern const char imageUniqueId[];
extern const char imagePos[];
extern const char imageSize[];
extern const char optimizeImageInPdf[];
extern const char imageFlipHorizontal[];
extern const char imageFlipVertical[];
extern const char imageRotation[];
extern const char imageRotationDirect[];
extern const char typeNumber[];
extern const char htmlString[];
extern const char imageLabel[];
extern const char imageScale[];
extern const char imageScaleDirect[];
extern const char imageCorrectionEffect[];
extern const char imageEffects[];
extern const char correctionEffectPreview[];
extern const char embossingFont[];
extern const char isOnSpine[];
// Properties of the sheet kinds.
extern const char spineWidth[];
extern const char spineTextRotatedBy180[];
extern const char frameWidth[];

// Properties of item styles.
extern const char shadowColor[];
extern const char fillColor[];
extern const char borderColor[];
extern const char color[];
extern const char hasShadow[];
extern const char shadowOffsetX[];
extern const char shadowOffsetY[];
extern const char shadowBlurRadius[];
extern const char shadowOpacity[];
extern const char borderLineType[];
extern const char borderWidth[];
extern const char backgroundOpacity[];
extern const char stencilId[];
extern const char imageStyleEffects[];
extern const char alignment[];
extern const char vAlignment[];
extern const char format[];
extern const char blockFormat[];
extern const char horizontalMargin[];
extern const char verticalMargin[];
extern const char backgroundImageId[];
extern const char backgroundAlpha[];
extern const char borderId[];

// Properties of lines.
extern const char penStyle[];
extern const char lineHeight[];
extern const char lineColor[];
extern const char horizontalCount[];
extern const char verticalCount[];
extern const char lineOpacity[];
extern const char lineTypeStart[];
extern const char lineTypeEnd[];
extern const char capStyle[];

// Properties of sheets.
extern const char mode[];
extern const char backgroundColorMode[];
extern const char rightPaginationVisible[];
extern const char leftPaginationVisible[];
extern const char leftPaginationColor[];
extern const char rightPaginationColor[];
// Page-number settings of a project.
extern const char active[];
extern const char paginationType[];
extern const char firstPageVisible[];
extern const char lastPageVisible[];
extern const char startOffset[];
extern const char endOffset[];
extern const char themepackSheetHash[];
extern const char useOwnProperty[];
extern const char backgroundColor[];

// Parameters of image effects and of their red-eye records.
extern const char enabled[];
extern const char radius[];
extern const char sigma[];
extern const char width[];
extern const char red[];
extern const char green[];
extern const char blue[];
extern const char gamma[];
extern const char autoCorrect[];
extern const char brightness[];
extern const char contrast[];
extern const char saturation[];
extern const char treshhold[];
extern const char opacity[];
extern const char position[];
extern const char transition[];
extern const char sunlight[];
extern const char strength[];
extern const char redEyes[];
extern const char eyeRect[];
extern const char threshold[];
// Properties.
extern const char shapePath[];
extern const char redoSelection[];
extern const char controlPoints[];

// Properties.
// Keys the project reacts to or reports itself.
extern const char usedThemePackProjectId[];
extern const char isDrawingViewScaling[];
extern const char animationStateChanged[];
extern const char startYear[];
extern const char startMonth[];
extern const char language[];
extern const char calendarStyle[];
extern const char fontFamily[];
extern const char fontSize[];
extern const char textColor[];
extern const char referenceLines[];

// Calendar settings and text kinds.
extern const char countFamilyMember[];
extern const char familyMembers[];
extern const char familyMemberColor[];
extern const char headerColor[];
extern const char weekdayColor[];
extern const char saturdayColor[];
extern const char sundayColor[];
extern const char holidayColor[];
extern const char gridColor[];
extern const char yearColor[];
extern const char weekNumberColor[];
extern const char showWeekNumber[];
extern const char holidayListKey[];
extern const char showHolidays[];
extern const char holidaySetKey[];
extern const char marginLeft[];
extern const char marginRight[];

} // namespace PropertyKeys
