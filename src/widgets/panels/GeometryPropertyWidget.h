#pragma once

#include "widgets/panels/PropertyWidget.h"

#include <QList>
#include <QPointer>
#include <QRectF>
#include <QSet>

class AlignmentToolButton;
class DoubleSpinBox;
class Item;
class QAbstractButton;
class QButtonGroup;
class QLabel;
class SideBarContainerWidget;
class SliderValueWidget;
class SvgImageButton;
class TransparentWidget;

// "Position & Size": position, size and rotation of the selected items in the display unit,
// quarter turns, alignment to each other and even distribution; each action one undo step.
class GeometryPropertyWidget : public PropertyWidget
{
    Q_OBJECT

public:
    // One item along one axis: its edge and extent in sheet millimetres and where an even
    // distribution puts the edge.
    struct ItemDistribution {
        Item* item = nullptr;
        double position = 0.0;
        double extent = 0.0;
        double target = 0.0;
        bool possible = true;
    };

    // What the panel shows of a list of items, or, filled by a control, the one change to write.
    struct GeometryControlProperties {
        bool xFlag = false;
        double x = 0.0;
        bool yFlag = false;
        double y = 0.0;
        bool widthFlag = false;
        double width = 0.0;
        bool heightFlag = false;
        double height = 0.0;
        bool rotationFlag = false;
        double rotation = 0.0;
        bool turnFlag = false;
        double turnStep = 0.0;
        bool allResizable = false;
        bool allEmbossed = false;
        bool horizontalRequest = false;
        QSet<int> horizontalAlignments;
        bool verticalRequest = false;
        QSet<int> verticalAlignments;
        QRectF bounds;
        QList<ItemDistribution> horizontalDistribution;
        QList<ItemDistribution> verticalDistribution;

        void calculateControlValues(const QList<Item*>& items);
        void distributeEqually(QList<ItemDistribution>& list) const;
        bool isSameDistribution(const QList<ItemDistribution>& list) const;
        // Minimum x, maximum x, minimum y, maximum y of the item's position.
        QRectF extents(Item* item) const;
        void _setPos(Item* item, const QPointF& position) const;
        void _setSize(Item* item, const QSizeF& size) const;
        void setItemX(Item* item, double x) const;
        void setItemY(Item* item, double y) const;
        void setItemWidth(Item* item, double width) const;
        void setItemHeight(Item* item, double height) const;
        void setItemRotation(Item* item, double angle) const;
    };

    explicit GeometryPropertyWidget(QWidget* parent = nullptr);
    ~GeometryPropertyWidget() override;

    void rowToMask(const DrawingProjectWidgetInfo& info) override;
    void propertyToControl();
    void controlToProperty(const GeometryControlProperties& record);
    void alignItems(const GeometryControlProperties& record);
    void beginChanges(const QString& text);
    void endChanges();

    QList<Item*> items() const { return liveObjects(mItems); }
    DoubleSpinBox* xBox() const { return mXBox; }
    DoubleSpinBox* yBox() const { return mYBox; }
    DoubleSpinBox* widthBox() const { return mWidthBox; }
    DoubleSpinBox* heightBox() const { return mHeightBox; }
    SliderValueWidget* rotationSlider() const { return mRotationSlider; }
    SvgImageButton* turnLeftButton() const { return mTurnLeftButton; }
    SvgImageButton* turnRightButton() const { return mTurnRightButton; }
    QButtonGroup* horizontalGroup() const { return mHorizontalGroup; }
    QButtonGroup* verticalGroup() const { return mVerticalGroup; }
    SideBarContainerWidget* container() const { return mContainer; }
    QWidget* turnWidget() const;
    QLabel* sliderRotationLabel() const { return mSliderRotationLabel; }
    QLabel* turnRotationLabel() const { return mTurnRotationLabel; }

protected:
    void setupConnections() override;

private Q_SLOTS:
    void onControlValueChanged();
    void onAlignmentButtonsChanged(QAbstractButton* button);
    void onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, const QVariant& oldValue,
                             const QVariant& newValue) override;

private:
    void setupControls();
    DoubleSpinBox* createSpinBox();
    AlignmentToolButton* createAlignmentButton(const char* objectName, const QString& toolTip, QButtonGroup* group,
                                               int id);
    // The undo text of an alignment flag: the tool tip of its button.
    QString alignmentText(bool horizontal, int flag) const;

    QList<QPointer<Item>> mItems;
    SideBarContainerWidget* mContainer = nullptr;
    DoubleSpinBox* mXBox = nullptr;
    DoubleSpinBox* mYBox = nullptr;
    DoubleSpinBox* mWidthBox = nullptr;
    DoubleSpinBox* mHeightBox = nullptr;
    SliderValueWidget* mRotationSlider = nullptr;
    SvgImageButton* mTurnLeftButton = nullptr;
    SvgImageButton* mTurnRightButton = nullptr;
    TransparentWidget* mTurnWidget = nullptr;
    QLabel* mSliderRotationLabel = nullptr;
    QLabel* mTurnRotationLabel = nullptr;
    QWidget* mTurnRow = nullptr;
    QWidget* mSliderRow = nullptr;
    QButtonGroup* mHorizontalGroup = nullptr;
    QButtonGroup* mVerticalGroup = nullptr;
    bool mDragMacroOpen = false;
};
