#pragma once

#include <QList>
#include <QString>
#include <QUrl>

// One dragged photo of the photo browser.
struct ImageDragInformation {
    // A local file or the photo source's address; empty for photos a service names only by id.
    QUrl url;
    // Carried along for the photo's link; the drop side does not read it.
    QUrl secondUrl;
    double aspectRatio = 1.0;
    // The link's first name, which holds the service id of photos that have no link.
    QString name;
};
