#pragma once

// Small template and target projects built in code: sheets of a chosen class and type with
// image and text boxes where a layout would put them.

#include "model/page/ImageItem.h"
#include "model/page/ItemGroup.h"
#include "model/page/Layer.h"
#include "model/catalogue/Product.h"
#include "model/catalogue/ProductManager.h"
#include "model/project/Project.h"
#include "model/page/Sheet.h"
#include "model/persistence/Storable.h"
#include "model/page/TextItem.h"
#include "sources/AssetInformationList.h"

#include <QRectF>
#include <QStringList>
#include <QSizeF>

#include <memory>

namespace layout {

// Gathers every log line while it lives (debug lines included).
class MessageCatcher
{
public:
    MessageCatcher() { sPrevious = qInstallMessageHandler(&MessageCatcher::handle); lines().clear(); }
    ~MessageCatcher() { stop(); }

    QStringList stop()
    {
        if (mActive) {
            qInstallMessageHandler(sPrevious);
            mActive = false;
        }
        return lines();
    }

private:
    static QStringList& lines()
    {
        static QStringList gathered;
        return gathered;
    }
    static void handle(QtMsgType, const QMessageLogContext&, const QString& message) { lines().append(message); }

    bool mActive = true;
    static inline QtMessageHandler sPrevious = nullptr;
};

inline Product* product(const QString& id)
{
    ProductManager::instance()->loadProducts();
    Product* found = ProductManager::instance()->productForId(id);
    if (!found)
        qFatal("catalogue product %s missing", qPrintable(id));
    return found;
}

// A project without sheets; with a product id, of that product.
inline std::unique_ptr<Project> project(const QString& productId = QString())
{
    auto made = std::make_unique<Project>();
    if (!productId.isEmpty())
        made->setProduct(product(productId));
    made->setupCustomObservations();
    return made;
}

// A sheet of that class and type, not yet in a project.
inline Sheet* sheet(const QString& className, Sheet::Type type, const QSizeF& size = QSizeF(600.0, 300.0))
{
    auto* made = dynamic_cast<Sheet*>(Storable::construct(className));
    if (!made)
        qFatal("no sheet class %s", qPrintable(className));
    made->init(type, size, QRectF(QPointF(0.0, 0.0), size));
    return made;
}

inline Sheet* appendSheet(Project* project, const QString& className, Sheet::Type type,
                          const QSizeF& size = QSizeF(600.0, 300.0))
{
    Sheet* made = sheet(className, type, size);
    project->lockUndoStack();
    project->appendSheets({made});
    project->unlockUndoStack();
    return made;
}

template <class T>
T* addBox(Sheet* sheet, const QRectF& rect, Item* parent = nullptr)
{
    T* item = new T();
    item->init(rect.topLeft(), rect.size());
    Project* owner = sheet->project();
    if (owner)
        owner->lockUndoStack();
    (parent ? parent : static_cast<Item*>(sheet->currentLayer()))->appendItem(item);
    if (owner)
        owner->unlockUndoStack();
    return item;
}

// Boxes of the given sizes side by side from the top left.
inline void addImageBoxes(Sheet* sheet, const QList<QSizeF>& sizes)
{
    double x = 5.0;
    for (const QSizeF& size : sizes) {
        addBox<ImageItem>(sheet, QRectF(QPointF(x, 5.0), size));
        x += size.width() + 5.0;
    }
}

inline void addTextBoxes(Sheet* sheet, int count)
{
    for (int i = 0; i < count; ++i)
        addBox<TextItem>(sheet, QRectF(5.0 + 60.0 * i, 250.0, 50.0, 20.0));
}

const QSizeF portraitBox(60.0, 100.0);
const QSizeF landscapeBox(100.0, 60.0);
const QSizeF squareBox(80.0, 80.0);

// Boxes from letters: L landscape, P portrait, S square image boxes, T a text box.
inline void addBoxes(Sheet* sheet, const QString& letters)
{
    QList<QSizeF> images;
    int texts = 0;
    for (QChar letter : letters) {
        if (letter == QLatin1Char('L'))
            images.append(landscapeBox);
        else if (letter == QLatin1Char('P'))
            images.append(portraitBox);
        else if (letter == QLatin1Char('S'))
            images.append(squareBox);
        else if (letter == QLatin1Char('T'))
            ++texts;
    }
    addImageBoxes(sheet, images);
    addTextBoxes(sheet, texts);
}

// A template sheet in the project holding the boxes the letters name.
inline Sheet* layoutSheet(Project* project, const QString& className, Sheet::Type type, const QString& letters)
{
    Sheet* made = appendSheet(project, className, type);
    addBoxes(made, letters);
    return made;
}

// A photo of that width / height ratio.
inline AssetInformation photo(double ratio)
{
    ImageItemContent content;
    content.pixelSize = QSize(qRound(1000.0 * ratio), 1000);
    return AssetInformation(content);
}

inline AssetInformationList photos(const QList<double>& ratios)
{
    AssetInformationList list;
    for (double ratio : ratios)
        list.appendAsset(photo(ratio));
    return list;
}

} // namespace layout
