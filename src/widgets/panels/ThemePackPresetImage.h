#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QMimeData;
class ThemePackChangeElement;

// One image of a preset: the picture over the grid pattern and its image id below; editable
// ones take a background or a sticker dragged from the design side bar.
class ThemePackPresetImage : public QWidget
{
    Q_OBJECT

public:
    ThemePackPresetImage(bool editable, ThemePackChangeElement* element, QWidget* parent = nullptr);

    void setImage();
    bool isEditable() const { return mEditable; }
    QLabel* imageLabel() const { return mImage; }
    QLabel* nameLabel() const { return mName; }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The image id a background or sticker drag carries; empty for any other drag.
    static QString draggedImageId(const QMimeData* data);
    void setBorder(bool shown);

    bool mEditable = false;
    QPointer<ThemePackChangeElement> mElement;
    QLabel* mImage = nullptr;
    QLabel* mName = nullptr;
};
