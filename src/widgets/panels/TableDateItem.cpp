/*
 * Compares table cells by stored date; a missing date sorts first.
 */
#include "widgets/panels/TableDateItem.h"

#include <QDate>

bool TableDateItem::operator<(const QTableWidgetItem& other) const
{
    return data(Qt::UserRole).toDate() < other.data(Qt::UserRole).toDate();
}
