/*
 * Keeps the state that decides where a picked colour goes: the mode, the design style and the
 * listed sheets, which rowToMask() sets and the refresh and write paths read. These model objects
 * are held through QPointer, as they can be deleted while the panel lives; the child widgets are
 * plain pointers owned by the Qt widget tree.
 */
#pragma once

#include "app/DataTypes.h"
#include "widgets/panels/PropertyWidget.h"

#include <QColor>
#include <QList>
#include <QPointer>

class ColorPicker;
class FlatImageButton;
class NonHideAbleSideBarContainerWidget;
class ProjectDesignStyle;
class QLabel;
class Sheet;

// Background colours of the selected sheets, or with nothing selected of the project's design
// style and every sheet that follows it.
class BackgroundColorWidget : public PropertyWidget
{
    Q_OBJECT

public:
    explicit BackgroundColorWidget(QWidget* parent = nullptr);
    ~BackgroundColorWidget() override;

    void rowToMask(const DrawingProjectWidgetInfo& info) override;
    void propertyToControl();
    void changeColor(DataTypes::BackgroundPosition position, const QColor& color);
    // True for an empty list or when every listed sheet has the first one's colour there.
    bool backgroundColorIsEqual(DataTypes::BackgroundPosition position) const;

    bool isProjectMode() const { return mProjectMode; }
    QList<Sheet*> sheets() const { return liveObjects(mSheets); }
    ColorPicker* fullPicker() const { return mFullPicker; }
    ColorPicker* leftPicker() const { return mLeftPicker; }
    ColorPicker* rightPicker() const { return mRightPicker; }
    QLabel* connectionLabel() const { return mConnectionLabel; }
    FlatImageButton* useProjectDesignStyleButton() const { return mDesignStyleButton; }

protected:
    void setupConnections() override;

protected Q_SLOTS:
    void onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, const QVariant& oldValue,
                             const QVariant& newValue) override;
    void onFullColorChanged(const QColor& color);
    void onLeftColorChanged(const QColor& color);
    void onRightColorChanged(const QColor& color);
    void onUseProjectDesignStyleClicked();

private:
    void setPagePickersVisible(bool visible);

    // Set when rowToMask() finds no live selected sheet.
    bool mProjectMode = false;
    // Null when the project has no style or the style was deleted, so test it before use.
    QPointer<ProjectDesignStyle> mDesignStyle;
    // The selected sheets, or in project mode those of the whole project. Entries go null when a
    // sheet is deleted, hence the reads through liveObjects().
    QList<QPointer<Sheet>> mSheets;
    ColorPicker* mFullPicker = nullptr;
    ColorPicker* mLeftPicker = nullptr;
    ColorPicker* mRightPicker = nullptr;
    QLabel* mConnectionLabel = nullptr;
    FlatImageButton* mDesignStyleButton = nullptr;
    NonHideAbleSideBarContainerWidget* mContainer = nullptr;
};
