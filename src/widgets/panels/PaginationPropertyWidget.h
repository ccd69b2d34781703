/*
 * Declares the page number panel and the record that carries its values between controls and
 * model. The selected sheets are the panel's starting point: the first of them leads to the
 * project's pagination, and with no sheet left there is nothing to read or write. Selection and
 * model changes end in propertyToControl, user changes in controlToProperty, and each direction
 * works with a record of its own.
 */
#pragma once

#include "widgets/panels/PropertyWidget.h"
#include "widgets/toolkit/TransparentWidget.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>

class AlignmentToolButton;
class CheckBox;
class ColorPicker;
class FontFamilyComboBox;
class FontSizeComboBox;
class Pagination;
class PaginationPicker;
class QButtonGroup;
class Sheet;
class SideBarContainerWidget;
class SpinBox;
class SwitchCheckBox;

// The values passed between the controls and the model. Built from the controls, a flag means
// "the user changed it, write it"; built from the model, the colour flags mean the selected
// sheets differ and the visibility flags mean the row is to be hidden.
struct PaginationProperties {
    // Set only when the record is filled from the model; null there means that no pagination was
    // found.
    Pagination* pagination = nullptr;
    bool active = false;
    bool hasPosition = false;
    // A Qt::Alignment as an int, which is also the button id in PaginationPicker.
    int position = 1;
    bool hasPaginationType = false;
    // The id of the format button: 0 for 1, 1 for -1- and 2 for [1].
    int paginationType = 0;
    // Raised only for a user's change; calcPaginationProperties leaves this and hasItalic false.
    bool hasBold = false;
    bool bold = false;
    bool hasItalic = false;
    bool italic = false;
    bool hasFontFamily = false;
    QString fontFamily;
    bool hasFontSize = false;
    double fontSize = 12.0;
    bool hasRightColor = false;
    QColor rightColor = QColor(Qt::black);
    bool hasLeftColor = false;
    QColor leftColor = QColor(Qt::black);
    bool hasStartOffset = false;
    // Start page minus one, so 0 starts at page 1.
    int startOffset = 0;
    bool hasEndOffset = false;
    // Page count minus end page, so 0 runs to the last page and stays right when pages are added.
    int endOffset = 0;
    bool hasLeftVisible = false;
    bool leftVisible = false;
    bool hasRightVisible = false;
    bool rightVisible = false;
    // Filled from the model side and used to enable the bold button; controlToProperty does not
    // read it.
    bool boldAvailable = true;
    bool italicAvailable = true;
};

// Page numbers of the project (on or off, place, typeface, format, numbered range) and their
// colour and visibility on the selected sheets.
class PaginationPropertyWidget : public PropertyWidget
{
    Q_OBJECT

public:
    explicit PaginationPropertyWidget(QWidget* parent = nullptr);
    ~PaginationPropertyWidget() override;

    void rowToMask(const DrawingProjectWidgetInfo& info) override;
    void propertyToControl();
    void calcPaginationProperties(PaginationProperties* record) const;
    // Does nothing while mUpdating is set or when no pagination is found.
    void controlToProperty(PaginationProperties* record);
    void updatePaginationTypeButtons(int type);

    // Read the selection through this rather than mSheets, whose pointers turn null when a sheet
    // is destroyed.
    QList<Sheet*> sheets() const { return liveObjects(mSheets); }
    SwitchCheckBox* activeSwitch() const { return mActiveSwitch; }
    PaginationPicker* picker() const { return mPicker; }
    FontFamilyComboBox* fontFamilyCombo() const { return mFontFamily; }
    FontSizeComboBox* fontSizeCombo() const { return mFontSize; }
    ColorPicker* rightColorPicker() const { return mRightColor; }
    ColorPicker* leftColorPicker() const { return mLeftColor; }
    AlignmentToolButton* boldButton() const { return mBold; }
    AlignmentToolButton* italicButton() const { return mItalic; }
    QButtonGroup* formatGroup() const { return mFormatGroup; }
    CheckBox* showRightBox() const { return mShowRight; }
    CheckBox* showLeftBox() const { return mShowLeft; }
    SpinBox* startPageBox() const { return mStartPage; }
    SpinBox* endPageBox() const { return mEndPage; }
    QWidget* contentBlock() const { return mContentBlock; }
    QWidget* leftRow() const { return mLeftRow; }
    QWidget* rightRow() const { return mRightRow; }
    QWidget* pageRangeBlock() const { return mPageRangeBlock; }

public Q_SLOTS:
    // Meant to be reached through a signal, as it identifies the changed control by sender().
    void onControlValueChanged();

protected:
    void setupConnections() override;

protected Q_SLOTS:
    void onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, const QVariant& oldValue,
                             const QVariant& newValue) override;

private:
    void setupControls();
    int pageCount() const;
    // Looked up afresh on each call, so no pointer to the pagination is kept between events.
    Pagination* currentPagination() const;

    QList<QPointer<Sheet>> mSheets;
    SideBarContainerWidget* mContainer = nullptr;
    SwitchCheckBox* mActiveSwitch = nullptr;
    PaginationPicker* mPicker = nullptr;
    FontFamilyComboBox* mFontFamily = nullptr;
    FontSizeComboBox* mFontSize = nullptr;
    ColorPicker* mRightColor = nullptr;
    ColorPicker* mLeftColor = nullptr;
    AlignmentToolButton* mBold = nullptr;
    AlignmentToolButton* mItalic = nullptr;
    QButtonGroup* mStyleGroup = nullptr;
    QButtonGroup* mFormatGroup = nullptr;
    CheckBox* mShowRight = nullptr;
    CheckBox* mShowLeft = nullptr;
    SpinBox* mStartPage = nullptr;
    SpinBox* mEndPage = nullptr;
    TransparentWidget* mContentBlock = nullptr;
    // The row widgets returned by the container, not the pickers or boxes inside them; hiding one
    // hides its whole line.
    QWidget* mLeftRow = nullptr;
    QWidget* mRightRow = nullptr;
    TransparentWidget* mPageRangeBlock = nullptr;
};
