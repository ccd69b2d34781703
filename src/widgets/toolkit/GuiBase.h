#pragma once

#include <QString>

class ProjectWidget;
class QDialog;
class QWidget;

// Styles, the current style sheet, dialog parents and the this-page-or-whole-project question
// for any widget.
class GuiBase
{
public:
    GuiBase() = delete;

    // The toolkit's Fusion style; a null widget is ignored.
    static void applyCustomStyle(QWidget* widget);
    // The style menus and dialogs use; the same Fusion style on this platform.
    static void applyNativeStyle(QWidget* widget);
    // The current application style's sheet; an empty sheet leaves the widget's own.
    static void applyStyleSheet(QWidget* widget);
    // Styles a widget again after something its style sheet selects on (a property, its object
    // name) has changed. A widget not polished yet is left as it is: its polish reads them.
    static void repolish(QWidget* widget);
    // A folder the user picks, or an empty text when cancelled.
    static QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& directory);
    // Fixes a shown dialog's window at its present size, keeping its close button and giving it
    // no maximise button; nothing for a null dialog. Implemented by the platform layer.
    static void setFixedSizedModalDialog(QDialog* dialog);
    // The main window, parent of dialogs and menus; null before the document manager exists.
    static QWidget* topLevelWidget();
    // Whether the operation may go on; sets *wholeProject (never clears it) when the user
    // chose the whole project. Asks only in the overview of a project with several sheets.
    static bool askWholeProject(const ProjectWidget* projectWidget, bool* wholeProject, const QString& text,
                                const QString& informativeText);
};
