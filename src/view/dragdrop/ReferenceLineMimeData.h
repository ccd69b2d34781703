#pragma once

#include <QMimeData>
#include <QPointer>

class ReferenceLine;

// In-process data of a drag that creates (no line) or moves a reference line.
class ReferenceLineMimeData : public QMimeData
{
    Q_OBJECT

public:
    ReferenceLineMimeData(bool horizontal, ReferenceLine* line);
    ~ReferenceLineMimeData() override;

    QStringList formats() const override;
    bool isHorizontal() const { return mHorizontal; }
    // The line being moved; null while a new one is made, or once the moved line is gone.
    ReferenceLine* referenceLine() const;
    // Whether an existing line is moved, even if the drop has removed it since.
    bool movesExistingLine() const { return mMovesExistingLine; }

private:
    bool mHorizontal = true;
    bool mMovesExistingLine = false;
    QPointer<ReferenceLine> mReferenceLine;
};
