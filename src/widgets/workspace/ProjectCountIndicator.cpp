/*
 * Paints a round badge with the number of open projects, asking the document manager afresh at
 * each paint.
 */
#include "widgets/workspace/ProjectCountIndicator.h"

#include "app/ApplicationDefault.h"
#include "controller/DocumentManager.h"

#include <QPainter>

ProjectCountIndicator::ProjectCountIndicator(DocumentManager* documentManager, QWidget* parent)
    : QWidget(parent)
    , mDocumentManager(documentManager)
{
}

void ProjectCountIndicator::paintEvent(QPaintEvent*)
{
    // Once the manager is gone the badge still appears, showing 0.
    const int count = mDocumentManager ? int(mDocumentManager->openProjects().size()) : 0;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ApplicationDefault::highlightColor());
    QRectF circle(0, 0, 16, 16);
    // In a 40 by 20 widget the circle spans 12 to 28 across and 2 to 18 down.
    circle.moveCenter(QRectF(rect()).center());
    painter.drawEllipse(circle);

    painter.setPen(QPen(Qt::white, 1));
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(10);
    painter.setFont(font);
    painter.drawText(rect(), Qt::AlignCenter, QString::number(count));
}
