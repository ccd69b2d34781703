#pragma once

#include "model/catalogue/AttributeValue.h"
#include "model/catalogue/Product.h"
#include "model/page/Sheet.h"
#include "model/persistence/DbFile.h"
#include "model/project/Project.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"
#include "view/scene/SheetOrbit.h"
#include "view/sheets/SheetGraphics.h"

#include <QDomDocument>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <memory>

// Shared by the book and cover view tests: a product of a type with the offered attribute
// values given as catalogue XML, a project of sheets made from it, and paint helpers.
namespace bookviews {

inline bool near(const QColor& a, const QColor& b, int tolerance = 4)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
           && qAbs(a.blue() - b.blue()) <= tolerance;
}

inline std::unique_ptr<Product> makeProduct(const QString& type, const QString& attributes = QString())
{
    QDomDocument document;
    document.setContent(QStringLiteral("<product id=\"p-%1\" type=\"%1\" productgroup=\"book\" sort=\"1\" marketingType=\"books\"><attributes>%2"
                                       "</attributes><sheets><sheet type=\"page\"><dimensions><width>216</width>"
                                       "<height>303</height><cropbox><top>3</top><left>3</left><width>210</width>"
                                       "<height>297</height></cropbox></dimensions></sheet></sheets></product>")
                            .arg(type, attributes));
    return std::make_unique<Product>(document.firstChildElement(), QStringLiteral("test"));
}

inline AttributeValue attributeValue(const char* kind, const QString& id, const char* key = nullptr,
                                     const QString& text = QString())
{
    AttributeValue value(kind);
    if (!id.isEmpty())
        value.insert(AttributeValue::kIdKey, id);
    if (key && !text.isEmpty())
        value.insert(key, text);
    return value;
}

// A view of sheet in a render scene of its own.
struct RenderScene {
    GraphicsScene scene;
    SheetGraphics* view = nullptr;

    RenderScene(Sheet* sheet, PaintContextType context)
        : scene(context)
    {
        view = sheet->sheetGraphics(&scene);
        if (view && !view->scene())
            scene.addItem(view);
    }
};

// A project of the product's type holding the given sheets, optionally in a new container (so
// that it counts as never saved) and optionally shown in an editor.
struct Book {
    QTemporaryDir folder;
    std::unique_ptr<Product> product;
    std::unique_ptr<Project> project;
    QList<Sheet*> sheets;
    std::unique_ptr<DrawingView> editor;
    std::unique_ptr<RenderScene> render;

    Book(const QString& type, const QList<Sheet*>& pages, const QString& attributes = QString(), bool newFile = false)
        : product(makeProduct(type, attributes))
        , sheets(pages)
    {
        if (newFile) {
            auto* file = new DbFile();
            QString error;
            if (!folder.isValid() || !file->create(DbFile::DocumentTypeProject, &error)
                || !file->copyOpen(folder.filePath(QStringLiteral("book.project")), &error))
                qFatal("no container: %s", qPrintable(error));
            project = std::make_unique<Project>(file);
        } else {
            project = std::make_unique<Project>();
        }
        project->setProduct(product.get());
        project->lockUndoStack();
        project->insertSheets(0, sheets);
        project->setCurrentSheet(sheets.first());
        project->unlockUndoStack();
        project->setupCustomObservations();
    }

    void setAttribute(const AttributeValue& value)
    {
        project->lockUndoStack();
        project->setAttribute(value.kind(), value);
        project->unlockUndoStack();
    }

    // The editor in the given mode, at rest, showing sheet; its view of sheet.
    SheetGraphics* editorView(Sheet* sheet, DisplayMode mode)
    {
        if (!editor)
            editor = std::make_unique<DrawingView>(project.get());
        ApplicationClipboard::instance()->setAnimationIsRunning(false);
        project->lockUndoStack();
        project->setCurrentSheet(sheet);
        project->unlockUndoStack();
        editor->graphicsScene()->setDisplayMode(mode, true);
        SheetOrbit* orbit = editor->graphicsScene()->orbit(sheet);
        return orbit ? orbit->sheetGraphics() : nullptr;
    }

    // The view of sheet in the editor in that mode, or in a render scene of that context.
    SheetGraphics* viewIn(Sheet* sheet, PaintContextType context, DisplayMode mode)
    {
        if (context == PaintContextEditor)
            return editorView(sheet, mode);
        render = std::make_unique<RenderScene>(sheet, context);
        return render->view;
    }
};

enum Step { Background = 1, CropBoxBleed = 2, LookAndFeel = 4 };

// The chosen paint steps of view, in the look-and-feel actor's order, at pixelsPerMillimetre onto ground.
inline QImage paintSteps(SheetGraphics* view, double pixelsPerMillimetre, int steps, const QColor& ground = Qt::white)
{
    const QSizeF size = view->boundingRect().size() * pixelsPerMillimetre;
    QImage image(size.toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(ground);
    QPainter painter(&image);
    painter.scale(pixelsPerMillimetre, pixelsPerMillimetre);
    if (steps & Background)
        view->paintBackground(&painter, nullptr, nullptr);
    if (steps & CropBoxBleed)
        view->paintCropBoxBleed(&painter, nullptr, nullptr);
    if (steps & LookAndFeel)
        view->paintLookAndFeel(&painter, nullptr, nullptr);
    painter.end();
    return image;
}

inline QColor colourAt(const QImage& image, const QPointF& millimetres, double pixelsPerMillimetre)
{
    return image.pixelColor((millimetres * pixelsPerMillimetre).toPoint());
}

// Pixels of rect (millimetres) that pass the test.
template<typename Test>
int countPixels(const QImage& image, const QRectF& rect, double pixelsPerMillimetre, Test test)
{
    const QRect pixels = QRectF(rect.topLeft() * pixelsPerMillimetre, rect.size() * pixelsPerMillimetre)
                             .toAlignedRect()
                             .intersected(image.rect());
    int count = 0;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            if (test(image.pixelColor(x, y)))
                ++count;
        }
    }
    return count;
}

} // namespace bookviews
