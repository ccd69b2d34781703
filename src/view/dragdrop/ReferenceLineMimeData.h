#pragma once

#include <QMimeData>
#include <QPointer>

class ReferenceLine;

// In-process data of a guide-line drag: the orientation and, when an existing line is moved,
// the line itself (null while a new line is created).
class ReferenceLineMimeData : public QMimeData
{
    Q_OBJECT

public:
    ReferenceLineMimeData(bool horizontal, ReferenceLine* line);
    ~ReferenceLineMimeData() override;

    QStringList formats() const override;
    bool isHorizontal() const { return mHorizontal; }
    ReferenceLine* referenceLine() const { return mLine; }

    static const QString mimeType;

private:
    bool mHorizontal = false;
    QPointer<ReferenceLine> mLine;
};
