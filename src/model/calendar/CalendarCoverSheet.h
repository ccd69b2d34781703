#pragma once

#include "model/page/Sheet.h"

// The cover sheet of a calendar: no page of its own, one background over the whole sheet.
class CalendarCoverSheet : public Sheet
{
    Q_OBJECT

public:
    explicit CalendarCoverSheet(QObject* parent = nullptr);
    ~CalendarCoverSheet() override;

    int pageCount() const override { return 0; }
    QString pageNumberString() const override;
    QRectF backgroundRect(DataTypes::BackgroundPosition position) const override;
    bool canChangeThemePack(int type) const override;
    SheetGraphics* createSheetGraphics(GraphicsScene* scene) override;

    using Sheet::init;
    // A sheet of the type CalenderCover.
    virtual void init(const QSizeF& size, const QRectF& cropBox);

    // Calendar sheets: the whole sheet for the full-page background, nothing for the others.
    static QRectF calendarBackgroundRect(const QSizeF& sheetSize, DataTypes::BackgroundPosition position);
    // Calendar sheets take only the layouts of the single-page element type.
    static bool calendarCanChangeThemePack(int type);
};
