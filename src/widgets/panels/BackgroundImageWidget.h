#pragma once

#include "app/DataTypes.h"
#include "model/catalogue/Product.h"
#include "widgets/panels/DefaultItemStyleWidget.h"
#include "widgets/panels/PropertyWidget.h"

#include <QList>
#include <QPointer>

class BackgroundImageItem;
class GraphicsScene;
class NonHideAbleSideBarContainerWidget;
class ProjectDesignStyle;
class QLabel;
class Sheet;
class SliderValueWidget;
class SvgImageButton;

// The background images of the selected sheets: opacity, print optimisation, effects, removal.
// Images are not placed here; the change button explains how to drop one.
class BackgroundImageWidget : public PropertyWidget
{
    Q_OBJECT

public:
    // The controls of one background position.
    struct Row {
        QWidget* widget = nullptr;
        QLabel* title = nullptr;
        SvgImageButton* effectButton = nullptr;
        SvgImageButton* deleteButton = nullptr;
        SliderValueWidget* slider = nullptr;
        DefaultItemStyleWidget::OptimizeImageInPdfToggle optimize;
    };

    explicit BackgroundImageWidget(QWidget* parent = nullptr);
    ~BackgroundImageWidget() override;

    void rowToMask(const DrawingProjectWidgetInfo& info) override;
    void propertyToControl();
    void setAlphaValue(DataTypes::BackgroundPosition position, double percent);
    void setOptimizeImageInPdf(DataTypes::BackgroundPosition position, bool on);
    QList<BackgroundImageItem*> getBackgroundImageItemsWithContent(DataTypes::BackgroundPosition position) const;
    // The explanation of how a background is placed; "My Photos" switches to the photo tab.
    static void showBackgroundImageMessageBox(Product::ProductType productType);
    static QString backgroundImageMessage(Product::ProductType productType);
    // The position the single row acts on: the whole sheet, or the visible page of an end leaf.
    DataTypes::BackgroundPosition singleRowPosition() const;

    const Row& singleRow() const { return mSingle; }
    const Row& leftRow() const { return mLeft; }
    const Row& rightRow() const { return mRight; }
    QWidget* singleWidget() const { return mSingleWidget; }
    QWidget* multiWidget() const { return mMultiWidget; }
    SvgImageButton* changeButton() const { return mChangeButton; }
    QWidget* changeSeparator() const { return mChangeSeparator; }

protected:
    void setupConnections() override;

protected Q_SLOTS:
    void onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, const QVariant& oldValue,
                             const QVariant& newValue) override;
    void rightAlphaSliderPressed();
    void leftAlphaSliderPressed();
    void fullAlphaSliderPressed();
    void alphaSliderReleased();
    void onChangeBackgroundClicked();
    void onControlValueChanged();

private:
    Row createBackgroundImageWidget(const QString& title, bool isSingle);
    void fillRow(Row& row, const QList<BackgroundImageItem*>& items);
    void openAlphaMacro(const QString& text);
    void deleteBackground(DataTypes::BackgroundPosition position);
    bool isListedBackground(const BackgroundImageItem* item) const;

    bool mNoSheetMode = true;
    bool mAlphaMacroOpen = false;
    bool mDeleteConnected = false;
    QList<QPointer<Sheet>> mSheets;
    QPointer<ProjectDesignStyle> mDesignStyle;
    QPointer<GraphicsScene> mScene;
    QPointer<Project> mProject;
    NonHideAbleSideBarContainerWidget* mContainer = nullptr;
    SvgImageButton* mChangeButton = nullptr;
    QWidget* mChangeSeparator = nullptr;
    QWidget* mChangeRow = nullptr;
    Row mSingle;
    Row mLeft;
    Row mRight;
    QWidget* mSingleWidget = nullptr;
    QWidget* mMultiWidget = nullptr;
};
