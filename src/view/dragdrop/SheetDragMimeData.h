#pragma once

#include <QList>
#include <QMimeData>
#include <QPointer>

class Sheet;

// In-process data of a drag of sheets of the overview.
class SheetDragMimeData : public QMimeData
{
    Q_OBJECT

public:
    explicit SheetDragMimeData(const QList<Sheet*>& sheets);
    ~SheetDragMimeData() override;

    QStringList formats() const override;
    // The dragged sheets still alive, in the caller's order.
    QList<Sheet*> sheets() const;
    // Deep copies of the dragged sheets, in the same order, owned by the caller and in no project.
    QList<Sheet*> clonedSheetList() const;

private:
    QList<QPointer<Sheet>> mSheets;
};
