#pragma once

#include "widgets/toolkit/ApplicationStyle.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

// Loads the interface colour themes: for each style of the style list one complete style sheet,
// the shared style files joined with the style's own, every variable replaced by its value.
class ApplicationStyleLoader : public QObject
{
    Q_OBJECT
public:
    static ApplicationStyleLoader* instance();

    // Id of the last style marked as default; 0 when none was. A reload never resets it.
    int defaultStyle() const;

    QList<ApplicationStyle> applicationStyles() const { return mStyles; }
    // The style of that id, or the empty record.
    ApplicationStyle applicationStyle(int id) const;
    // The style chosen in the user settings.
    ApplicationStyle currentApplicationStyle() const;

    // Reads the style list and builds every style's sheet again.
    void init();

    // The finished sheet of one style; basePath is the folder holding "Common" and the style
    // folder (":/stylesheets/" for the shipped ones).
    QString loadStyleSheet(int id, const QString& name, const QString& basePath,
                           QHash<QString, QString>* variables);
    // The "*.css" files of a folder joined by name; stores the folder's "maincolors.scss" path
    // when it has one and leaves mainColorsPath alone otherwise.
    QString loadEmptyStyleSheet(const QString& folder, QString* mainColorsPath);
    // The variables of a colour file; also stores the style's grid and selection colours.
    QHash<QString, QString> loadMainColors(int id, const QString& path);

public Q_SLOTS:
    // Loads again and, with updateGui, applies the current sheet to the main window.
    void reloadStyleSheets(bool updateGui);
    void reloadStyleSheets();

private:
    ApplicationStyleLoader();

    QList<ApplicationStyle> mStyles;
    int mDefaultStyle = 0;
};
