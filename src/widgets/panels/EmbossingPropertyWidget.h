#pragma once

#include "model/catalogue/AttributeValue.h"
#include "widgets/panels/PropertyWidget.h"

#include <QList>
#include <QPointer>

class AlignmentToolButton;
class ComboBox;
class EmbossingTextItem;
class Project;
class QAbstractButton;
class QButtonGroup;
class QLabel;
class SideBarContainerWidget;

// Font, colour and alignment of the embossed texts of a material cover, the turn of the spine
// text, and a picture of the cover material in the embossing colour.
class EmbossingPropertyWidget : public PropertyWidget
{
    Q_OBJECT

public:
    explicit EmbossingPropertyWidget(QWidget* parent = nullptr);
    ~EmbossingPropertyWidget() override;

    void propertyToControl();
    static QString displayStringForValue(const AttributeValue& value);
    void updateEmbossingPreview();
    // The picture for a cover material and an embossing colour: the embedded one, else the
    // product update's; empty when an id could lead outside those folders or nothing exists.
    static QString previewPath(const QString& materialId, const QString& colorId);

    QList<EmbossingTextItem*> selectedTexts() const;

    // The controls, for the hosts and the tests that drive them.
    ComboBox* fontComboBox() const { return mFontComboBox; }
    ComboBox* colorComboBox() const { return mColorComboBox; }
    QButtonGroup* alignmentGroup() const { return mAlignmentGroup; }
    AlignmentToolButton* rotateButton() const { return mRotateButton; }
    QLabel* previewLabel() const { return mPreviewLabel; }
    QString previewFile() const { return mPreviewFile; }
    QWidget* fontRow() const { return mFontRow; }
    QWidget* alignmentRow() const { return mAlignmentRow; }
    QWidget* colorRow() const { return mColorRow; }
    SideBarContainerWidget* container() const { return mContainer; }

public Q_SLOTS:
    void rowToMask(const DrawingProjectWidgetInfo& info) override;

protected:
    void setupConnections() override;

protected Q_SLOTS:
    void onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, const QVariant& oldValue,
                             const QVariant& newValue) override;

private Q_SLOTS:
    void onColorChanged();
    void onFontChanged();
    void onAlignmentClicked(QAbstractButton* button);
    void onVerticalAlignmentClicked(QAbstractButton* button);

private:
    Project* project() const;
    AlignmentToolButton* createButton(const char* objectName, const QString& toolTip);
    bool isSelected(const QObject* object) const;

    QList<QPointer<EmbossingTextItem>> mTexts;

    SideBarContainerWidget* mContainer = nullptr;
    ComboBox* mFontComboBox = nullptr;
    ComboBox* mColorComboBox = nullptr;
    QButtonGroup* mAlignmentGroup = nullptr;
    QButtonGroup* mRotateGroup = nullptr;
    AlignmentToolButton* mRotateButton = nullptr;
    QLabel* mFontLabel = nullptr;
    QLabel* mAlignmentLabel = nullptr;
    QLabel* mPreviewLabel = nullptr;
    QWidget* mFontRow = nullptr;
    QWidget* mAlignmentRow = nullptr;
    QWidget* mColorRow = nullptr;
    QString mPreviewFile;
};
