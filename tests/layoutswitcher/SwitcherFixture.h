#pragma once

// A master pack of our own in a folder, whose book template holds double-page layouts with
// chosen boxes, and a book project of one double page to lay out after them.

#include "app/ApplicationDefault.h"
#include "app/ApplicationDirectories.h"
#include "model/page/DoublePageSheet.h"
#include "model/page/LineItem.h"
#include "model/themepacks/ThemePack.h"
#include "model/themepacks/ThemePackManager.h"

#include "layout/LayoutFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

namespace switcher {

inline const QString kBook = QStringLiteral("book_a4");

// Writes the pack with one template sheet per letter set (see layout::addBoxes), double pages
// and then single-page layouts (end leaves), and makes the manager load it as the master pack.
// Returns false when the pack cannot be written.
inline bool installMasterPack(const QString& folder, const QStringList& layouts, const QString& productId = kBook,
                              const QStringList& pageLayouts = QStringList())
{
    Product* product = layout::product(productId);
    QString error;
    std::unique_ptr<ThemePack> pack(ThemePack::createEmptyThemePack(&error));
    std::unique_ptr<Project> source(Project::projectFromProduct(product, true, &error));
    Project* templ = pack && source ? pack->appendProject(source.get()) : nullptr;
    if (!templ)
        return false;
    templ->setProduct(product);
    pack->projectInfos().last()->themePackKey = product->themePackKey();
    for (const QString& letters : layouts)
        layout::layoutSheet(templ, QStringLiteral("DoublePageSheet"), Sheet::DoublePage, letters);
    for (const QString& letters : pageLayouts)
        layout::layoutSheet(templ, QStringLiteral("BookEndLeafSheet"), Sheet::LastPage, letters);
    if (!pack->saveAs(folder + QLatin1Char('/') + ApplicationDefault::masterThemePackFileName(), &error))
        return false;
    ThemePackManager::resetInstanceForTesting();
    ApplicationDirectories::overrideThemePackDirectoryResource(folder);
    return ThemePackManager::instance()->masterThemePackProjectForProduct(product) != nullptr;
}

// A book with one double page, current, holding the boxes the letters name and lines lines.
inline std::unique_ptr<Project> book(const QString& letters, int lines = 0, const QString& productId = kBook)
{
    std::unique_ptr<Project> made = layout::project(productId);
    Sheet* page = layout::appendSheet(made.get(), QStringLiteral("DoublePageSheet"), Sheet::DoublePage);
    layout::addBoxes(page, letters);
    for (int i = 0; i < lines; ++i)
        layout::addBox<LineItem>(page, QRectF(20.0 + 40.0 * i, 150.0, 30.0, 2.0));
    made->lockUndoStack();
    made->setCurrentSheet(page);
    made->unlockUndoStack();
    return made;
}

// How many pixels of the area differ from its top left pixel.
inline int differentPixels(const QImage& image, const QRect& area)
{
    const QRect clipped = area.intersected(image.rect());
    if (clipped.isEmpty())
        return 0;
    const QRgb first = image.pixel(clipped.topLeft());
    int count = 0;
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            count += image.pixel(x, y) != first;
    }
    return count;
}

inline int imageCount(const Sheet* sheet)
{
    return int(sheet->itemsOfType<ImageItem>(QStringLiteral("ImageItem")).size());
}

// Answers every modal box that comes up while it lives: records its text and presses the
// button; a text input gets the text given first.
class ModalAnswerer : public QObject
{
public:
    explicit ModalAnswerer(QMessageBox::StandardButton answer, const QString& inputText = QString(),
                           bool acceptInput = true)
        : mAnswer(answer)
        , mInputText(inputText)
        , mAcceptInput(acceptInput)
    {
        connect(&mTimer, &QTimer::timeout, this, &ModalAnswerer::poll);
        mTimer.start(20);
    }

    QStringList texts;
    QStringList titles;

private:
    void poll();

    QMessageBox::StandardButton mAnswer;
    QString mInputText;
    bool mAcceptInput;
    QTimer mTimer;
};

inline void ModalAnswerer::poll()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        titles.append(box->windowTitle());
        texts.append(box->text());
        QAbstractButton* button = box->button(mAnswer);
        if (button)
            button->click();
        else
            box->reject();
    } else if (auto* input = qobject_cast<QInputDialog*>(modal)) {
        titles.append(input->windowTitle());
        texts.append(input->labelText());
        input->setTextValue(mInputText);
        if (mAcceptInput)
            input->accept();
        else
            input->reject();
    }
}

} // namespace switcher
