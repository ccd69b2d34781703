#pragma once

#include "widgets/toolkit/TransparentWidget.h"

#include <QPointer>

class ComboBox;
class Document;
class DocumentManager;
class Project;
class ProjectCountIndicator;
class ProjectLabel;
class SvgImageButton;

// Names the active project in the middle of the active title bar and lets the user switch to
// another open project or close the active one. There is one for the whole application: the
// document manager makes it without a parent and moves it into the active workspace's title bar.
class ProjectSelector : public TransparentWidget
{
    Q_OBJECT

public:
    explicit ProjectSelector(DocumentManager* documentManager, QWidget* parent = nullptr);

    // Moves the selector into another host (the active title bar or the main window) and watches
    // the host's size; keeps whether it is shown.
    void setParentWidget(QWidget* parent);
    void updateCaptions();
    // Centres the name (label or box) in the host with the button column to its right.
    void adjustGeometry();
    // The document's name with its save marks, and its file path when another open project has
    // the same name.
    QString projectText(Document* document) const;

    ComboBox* projectBox() const { return mProjectBox; }
    ProjectLabel* projectLabel() const { return mProjectLabel; }
    SvgImageButton* closeButton() const { return mCloseButton; }
    ProjectCountIndicator* countIndicator() const { return mCountIndicator; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private Q_SLOTS:
    void onDocumentManagerProjectAdded(Project* project);
    void onDocumentManagerWillRemoveProject(Project* project);
    void onDocumentManagerProjectNameChanged(Project* project);
    void onDocumentManagerActiveProjectChanged(Project* project);

private:
    int projectCount() const;
    int projectIndex(Project* project) const;
    // Middle-elided to the widget's width less 30 pixels, measured with its font.
    static QString elided(const QString& text, const QWidget* widget);

    ComboBox* mProjectBox = nullptr;
    ProjectLabel* mProjectLabel = nullptr;
    SvgImageButton* mCloseButton = nullptr;
    ProjectCountIndicator* mCountIndicator = nullptr;
    QPointer<DocumentManager> mDocumentManager;
};
