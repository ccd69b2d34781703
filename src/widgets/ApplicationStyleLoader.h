#pragma once

#include <QObject>

// Loads the interface colour themes and applies the chosen one.
class ApplicationStyleLoader : public QObject
{
    Q_OBJECT
public:
    static ApplicationStyleLoader* instance();

    // Id of the style marked as default; 0 when none is.
    int defaultStyle() const;

private:
    ApplicationStyleLoader();

    int mDefaultStyle = 0;
};
