#pragma once

#include <QGraphicsPathItem>
#include <QObject>
#include <QPointer>

class GraphicsScene;
class Sheet;

// One sheet of the overview: a selectable frame standing for the sheet in the grid.
class PreviewSheetGraphics : public QObject, public QGraphicsPathItem
{
    Q_OBJECT

public:
    PreviewSheetGraphics(Sheet* sheet, QGraphicsItem* parent);
    ~PreviewSheetGraphics() override;

    Sheet* sheet() const;
    // The sheet's place in its project's sheet list; -1 without a sheet, project or place.
    int sheetIndex(bool* isLast = nullptr) const;
    GraphicsScene* graphicsScene() const;
    void emitDisplaySheet();

Q_SIGNALS:
    void displaySheet(Sheet* s);

private:
    QPointer<Sheet> mSheet;
};
