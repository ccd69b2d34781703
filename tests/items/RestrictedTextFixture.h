/*
 * Builds a project with one sheet and one validated text box, shows it in a drawing view and puts
 * the box into edit mode. Constructing ShownValidatedBox only prepares model and view;
 * startEditing() then shows the window, looks up the box's graphics and reports whether the
 * keyboard focus arrived. Its result has to be checked before the box is used.
 */
#pragma once

#include "app/UserDefault.h"
#include "model/page/InputValidatingTextItem.h"
#include "model/page/Layer.h"
#include "model/page/Sheet.h"
#include "model/project/Project.h"
#include "model/styles/DefaultTextItemStyle.h"
#include "text/SpellChecker.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/items/InputValidatingTextItemGraphics.h"
#include "view/items/TextItemContentGraphics.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"

#include <QApplication>
#include <QTest>

#include <memory>

// A validated text that forbids line breaks (the kind's default) and shows as a validated box.
class NoBreakText : public InputValidatingTextItem
{
public:
    QGraphicsItem* createGraphicsItemForScene(GraphicsScene* scene) override
    {
        return new InputValidatingTextItemGraphics(this, scene, nullptr);
    }
};

// Shows the drawing view and waits for it; the scene then shows mode.
inline bool showAndWait(DrawingView& view, DisplayMode mode)
{
    // The flag is shared by the whole application and is switched on when a view is made, so it is
    // cleared before showing.
    ApplicationClipboard::instance()->setAnimationIsRunning(false);
    view.resize(1100, 900);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view))
        return false;
    view.graphicsScene()->setDisplayMode(mode, true);
    // Cleared once more after the mode change, so that the events handled next run with the flag
    // off.
    ApplicationClipboard::instance()->setAnimationIsRunning(false);
    QApplication::processEvents();
    return true;
}

// One sheet with a validated box, shown in a drawing view on a single sheet.
struct ShownValidatedBox {
    // Declared before the view, so the view is destroyed first and never outlives its project.
    std::unique_ptr<Project> project = std::make_unique<Project>();
    // Sheet and text are handed to the project's tree by the constructor; this struct does not
    // delete them.
    Sheet* sheet = new Sheet();
    NoBreakText* text = new NoBreakText();
    std::unique_ptr<DrawingView> view;
    // Null until startEditing() has found the graphics, and so is not to be used before that.
    InputValidatingTextItemGraphics* box = nullptr;

    ShownValidatedBox()
    {
        UserDefault::instance()->_setSpellCheckLanguage(SpellChecker::None);
        project->setupCustomObservations();
        // The set-up up to unlockUndoStack() runs with the undo stack locked; further set-up steps
        // belong between the two calls.
        project->lockUndoStack();
        sheet->init(Sheet::DoublePage, QSizeF(600.0, 300.0), QRectF(3.0, 3.0, 594.0, 294.0));
        project->appendSheets({sheet});
        project->setCurrentSheet(sheet);
        text->init(QPointF(100.0, 100.0), QSizeF(160.0, 60.0));
        auto* style = new DefaultTextItemStyle();
        style->init();
        text->setItemStyle(style);
        // format() is changed as a copy and has to be set back to take effect.
        QTextCharFormat look = text->textItemStyle()->format();
        look.setFontPointSize(60.0);
        look.setForeground(QColor(Qt::black));
        text->textItemStyle()->setFormat(look);
        text->setHtmlString(Qt::convertFromPlainText(QStringLiteral("ab")));
        sheet->currentLayer()->appendItem(text);
        project->unlockUndoStack();

        view = std::make_unique<DrawingView>(project.get());
    }

    // Shows the sheet and puts the box in edit mode with the keyboard focus.
    bool startEditing()
    {
        if (!showAndWait(*view, DisplayModeSheet))
            return false;
        GraphicsScene* scene = view->graphicsScene();
        QGraphicsItem* graphics = text->graphicsItem(scene);
        // A QGraphicsItem is no QObject, so the cast goes through toGraphicsObject(); it gives
        // null for any other kind of view.
        box = graphics ? qobject_cast<InputValidatingTextItemGraphics*>(graphics->toGraphicsObject()) : nullptr;
        if (!box)
            return false;
        view->activateWindow();
        view->setFocus();
        // The position is passed in scene coordinates, hence the mapping of the content's centre.
        box->setEditing(true, box->mapToScene(text->contentRect().center()));
        QApplication::processEvents();
        // The focus belongs to the content item inside the box, not to the box itself.
        return scene->focusItem() == box->contentGraphics();
    }

    // Reads the document of the shown box, so it needs a startEditing() that found the box.
    QString shownText() const { return box->document()->toPlainText(); }
};
