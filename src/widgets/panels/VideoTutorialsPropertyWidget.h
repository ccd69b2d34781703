#pragma once

#include "widgets/panels/PropertyWidget.h"

class PixmapLabel;
class QUrl;
class SideBarContainerWidget;

// "Tutorials and FAQ", the last section of every column: two pictures that open the tutorial
// and the FAQ pages in the system browser.
class VideoTutorialsPropertyWidget : public PropertyWidget
{
    Q_OBJECT

public:
    explicit VideoTutorialsPropertyWidget(QWidget* parent = nullptr);
    ~VideoTutorialsPropertyWidget() override;

    void rowToMask(const DrawingProjectWidgetInfo& info) override;

    // Opens only absolute web addresses; anything else is logged and left alone.
    static bool openWebAddress(const QUrl& url);

    SideBarContainerWidget* section() const { return mSection; }
    PixmapLabel* tutorialsPicture() const { return mTutorials; }
    PixmapLabel* faqPicture() const { return mFaq; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool containsPoint(const QWidget* picture, const QPoint& point) const;

    SideBarContainerWidget* mSection = nullptr;
    PixmapLabel* mTutorials = nullptr;
    PixmapLabel* mFaq = nullptr;
};
