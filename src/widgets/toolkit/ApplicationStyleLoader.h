#pragma once

#include "widgets/toolkit/ApplicationStyle.h"

#include <QList>
#include <QObject>

// Loads the interface colour themes and applies the chosen one.
class ApplicationStyleLoader : public QObject
{
    Q_OBJECT
public:
    static ApplicationStyleLoader* instance();

    // Id of the style marked as default; 0 when none is.
    int defaultStyle() const;

    QList<ApplicationStyle> applicationStyles() const { return mStyles; }
    // The style of that id, or the empty record.
    ApplicationStyle applicationStyle(int id) const;
    // The style chosen in the user settings.
    ApplicationStyle currentApplicationStyle() const;

private:
    ApplicationStyleLoader();
    void loadStyleList();

    QList<ApplicationStyle> mStyles;
    int mDefaultStyle = 0;
};
