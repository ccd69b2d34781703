/*
 * Carries text formatting both ways between text boxes and the controls of the panel, with
 * TextControlProperties as the common record. For reading, charFormatsForCursor() and
 * blockFormatsForCursor() list the formats at a cursor, and calculateFormat(),
 * calculateBlockFormat() and calculateOthers() take the record to fill in. For writing,
 * controlToProperty() takes a record and applyToDocument() takes a change to run on a text cursor.
 * Boxes, edited graphics and spine objects are held by QPointer, so the panel does not own them
 * and they can turn null between two calls.
 */
#pragma once

#include "widgets/panels/PropertyWidget.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QTextBlockFormat>
#include <QTextCharFormat>

#include <functional>

// Forward declarations are enough while the header only stores and returns pointers or takes
// references. Code that calls into one of these classes has to include its header.
class AlignmentToolButton;
class ColorPicker;
class ComboGrid;
class DefaultItemStyleWidget;
class DoubleSpinBox;
class FontFamilyComboBox;
class FontSizeComboBox;
class Item;
class LineHeightComboBox;
class QAbstractButton;
class QButtonGroup;
class QTextCursor;
class SpineBackgroundColorStyle;
class SavedTextStyleChanger;
class SideBarContainerWidget;
class TextItem;
class TextItemGraphics;

// The side-bar panel of text boxes. Here it holds the box appearance of the text boxes, through
// the box-style panel in its text mode; for the spine text alone that panel is hidden.
class TextStyleWidget : public PropertyWidget
{
    Q_OBJECT

public:
    // What the text in view holds (a flag where it is mixed), or, filled by a control, the
    // values to write (a flag for each one to write).
    struct TextControlProperties {
        // The meaning of a flag depends on the direction, so a record that was read from text must
        // not be written back as it stands: a boldFlag set for mixed text would then count as an
        // order to write bold. A default record has each flag false and so asks for no change.
        bool fontFamilyFlag = false;
        QString fontFamily;
        bool fontSizeFlag = false;
        // Negative, so it cannot be taken for a real font size.
        double fontSize = -1.0;
        bool textColorFlag = false;
        // Qt::transparent is a valid QColor with alpha 0, so isValid() cannot tell an untouched
        // colour from a chosen one.
        QColor textColor = Qt::transparent;
        bool boldFlag = false;
        bool bold = false;
        bool italicFlag = false;
        bool italic = false;
        bool underlineFlag = false;
        bool underline = false;
        bool strikeOutFlag = false;
        bool strikeOut = false;
        bool lineHeightFlag = false;
        double lineHeight = 1.0;
        bool alignmentFlag = false;
        // A set, because paragraphs can differ: two left-aligned paragraphs and a centred one come
        // down to two entries.
        QSet<int> alignments;
        bool vAlignmentFlag = false;
        QSet<int> vAlignments;
        bool backgroundColorFlag = false;
        QColor backgroundColor = Qt::transparent;
        QTextCharFormat charFormat;
        bool charFormatFlag = false;
        QTextBlockFormat blockFormat;
        bool blockFormatFlag = false;
        bool horizontalMarginFlag = false;
        // Zero is also a margin a user can choose, so the value alone does not show whether it was
        // set.
        double horizontalMargin = 0.0;
        bool verticalMarginFlag = false;
        double verticalMargin = 0.0;
        bool backgroundImageFlag = false;
        QString backgroundImageId;
        bool savedStyleFlag = false;
        int savedStyleIndex = 0;
        // This field and the next, like rotateSpineText, have no flag beside them, so a reader
        // cannot tell a default from a value set on purpose.
        bool boldAvailable = true;
        bool italicAvailable = true;
        bool rotateSpineText = false;
    };

    explicit TextStyleWidget(QWidget* parent = nullptr);
    ~TextStyleWidget() override;

    void init(const DrawingProjectWidgetInfo& info) override;

    SideBarContainerWidget* container() const { return mContainer; }
    DefaultItemStyleWidget* boxStylePanel() const { return mBoxStylePanel; }
    QList<TextItem*> items() const;
    // Not inline like the getters below: mEditedGraphics is a QPointer, and getting the raw
    // pointer out of it needs the full class, which is only declared here.
    TextItemGraphics* editedGraphics() const;
    FontFamilyComboBox* fontFamilyBox() const { return mFontFamilyBox; }
    FontSizeComboBox* fontSizeBox() const { return mFontSizeBox; }
    ColorPicker* textColorPicker() const { return mTextColorPicker; }
    LineHeightComboBox* lineHeightBox() const { return mLineHeightBox; }
    DoubleSpinBox* horizontalMarginBox() const { return mHorizontalMargin; }
    DoubleSpinBox* verticalMarginBox() const { return mVerticalMargin; }
    ComboGrid* backgroundImagePicker() const { return mBackgroundImagePicker; }
    ColorPicker* backgroundColorPicker() const { return mBackgroundColorPicker; }
    QButtonGroup* horizontalGroup() const { return mHorizontalGroup; }
    QButtonGroup* verticalGroup() const { return mVerticalGroup; }
    QButtonGroup* styleGroup() const { return mStyleGroup; }
    QWidget* backgroundColorRow() const { return mBackgroundColorRow; }
    QWidget* marginsRow() const { return mMarginsRow; }

    void propertyToControl();
    void switchEditing(TextItem* item);
    SavedTextStyleChanger* savedStyleChanger() const { return mSavedStyleChanger; }

    // Returned by value, so the record is a snapshot and does not follow later edits of the text.
    TextControlProperties calculateProperties() const;
    QList<QTextCharFormat> charFormatsForCursor(const QTextCursor& cursor) const;
    QList<QTextBlockFormat> blockFormatsForCursor(const QTextCursor& cursor) const;
    void calculateFormat(TextControlProperties* record, const QList<QTextCharFormat>& formats) const;
    void calculateBlockFormat(TextControlProperties* record, const QList<QTextBlockFormat>& formats) const;
    void calculateOthers(TextControlProperties* record) const;
    void controlToProperty(const TextControlProperties& record);
    void savedStyleToControl();

public Q_SLOTS:
    void rowToMask(const DrawingProjectWidgetInfo& info) override;

protected:
    void setupConnections() override;

private Q_SLOTS:
    void onAlignmentButtonsChanged(QAbstractButton* button);
    // Takes no argument, so signals with different value types can share this slot; the new value
    // has to be read from the control.
    void onControlValueChanged();
    void onEditCursorPosChanged();
    void onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, const QVariant& oldValue,
                             const QVariant& newValue) override;

private:
    void setupControls();
    // The document of the box in the workspace scene; null when its view is not there.
    QTextDocument* documentOf(TextItem* item) const;
    // The edit comes in as a function, which keeps the choice of document apart from the change
    // itself. The cursor is passed by reference, so the function can also move it or alter its
    // selection.
    void applyToDocument(TextItem* item, const std::function<void(QTextCursor&)>& change);

    // A deleted box leaves a null entry and does not shorten the list: three boxes with one
    // deleted still give a size of 3. Check each entry before use.
    QList<QPointer<TextItem>> mItems;
    QPointer<TextItemGraphics> mEditedGraphics;
    // Keeping the handle allows exactly this connection to be cut. Disconnecting a handle that was
    // never set does no harm and just returns false.
    QMetaObject::Connection mCursorConnection;
    QPointer<SpineBackgroundColorStyle> mSpineBackgroundStyle;
    QPointer<Item> mSpineTextItem;
    // From here on the members are plain pointers: null until assigned, and not cleared when the
    // object is deleted.
    SavedTextStyleChanger* mSavedStyleChanger = nullptr;
    QWidget* mSavedStyleRow = nullptr;
    FontFamilyComboBox* mFontFamilyBox = nullptr;
    FontSizeComboBox* mFontSizeBox = nullptr;
    ColorPicker* mTextColorPicker = nullptr;
    ColorPicker* mBackgroundColorPicker = nullptr;
    LineHeightComboBox* mLineHeightBox = nullptr;
    QWidget* mLineHeightBlock = nullptr;
    AlignmentToolButton* mLeftButton = nullptr;
    AlignmentToolButton* mRightButton = nullptr;
    AlignmentToolButton* mCenterButton = nullptr;
    AlignmentToolButton* mJustifyButton = nullptr;
    AlignmentToolButton* mTopButton = nullptr;
    AlignmentToolButton* mBottomButton = nullptr;
    AlignmentToolButton* mVCenterButton = nullptr;
    AlignmentToolButton* mRotateButton = nullptr;
    AlignmentToolButton* mBoldButton = nullptr;
    AlignmentToolButton* mItalicButton = nullptr;
    AlignmentToolButton* mUnderlineButton = nullptr;
    AlignmentToolButton* mStrikeOutButton = nullptr;
    // A QButtonGroup is no widget and does not own its buttons, so hiding or deleting them has to
    // be done on the buttons themselves.
    QButtonGroup* mHorizontalGroup = nullptr;
    QButtonGroup* mVerticalGroup = nullptr;
    QButtonGroup* mStyleGroup = nullptr;
    DoubleSpinBox* mHorizontalMargin = nullptr;
    DoubleSpinBox* mVerticalMargin = nullptr;
    ComboGrid* mBackgroundImagePicker = nullptr;
    QWidget* mBackgroundColorRow = nullptr;
    QWidget* mMarginsRow = nullptr;
    QWidget* mBackgroundImageRow = nullptr;
    QWidget* mSeparator = nullptr;
    SideBarContainerWidget* mContainer = nullptr;
    DefaultItemStyleWidget* mBoxStylePanel = nullptr;
};
