#pragma once

// A project of photos made by the test, in a container of its own and active in the document
// manager, and the answers to the folder chooser and the questions the export dialog asks.

#include "TestSupport.h"
#include "controller/DocumentManager.h"
#include "model/catalogue/Product.h"
#include "model/page/BackgroundImageItem.h"
#include "model/page/ImageItem.h"
#include "model/page/ItemGroup.h"
#include "model/page/Layer.h"
#include "model/page/MaterialCoverSheet.h"
#include "model/page/Sheet.h"
#include "model/persistence/DbFile.h"
#include "model/project/Project.h"
#include "order/WizardNavigationToolBar.h"
#include "widgets/toolkit/FlatImageButton.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/toolkit/RedShapedProgressButton.h"
#include "widgets/toolkit/SaveImagesDialog.h"
#include "widgets/toolkit/SaveImagesOptionNavigationPage.h"
#include "widgets/toolkit/SaveImagesProgressNavigationPage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QDomDocument>
#include <QFileDialog>
#include <QImage>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

inline QString md5(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

// The image as a file of the format (PNG without compression).
inline QByteArray encodedPhoto(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(95);
    writer.setCompression(0);
    writer.write(image);
    return bytes;
}

// A JPEG photo of one colour.
inline QByteArray jpegPhoto(const QColor& color, const QSize& size = QSize(64, 48))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return encodedPhoto(image, "JPG");
}

// The files of a folder: name to the MD5 of its bytes.
inline QMap<QString, QString> folderContents(const QString& folder)
{
    QMap<QString, QString> contents;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)) {
        QFile file(dir.filePath(name));
        contents.insert(name, file.open(QIODevice::ReadOnly) ? md5(file.readAll()) : QString());
    }
    return contents;
}

struct ExportProject {
    std::unique_ptr<Product> product;
    std::unique_ptr<Project> project;
    Sheet* sheet = nullptr;

    explicit ExportProject(const QString& productType = QStringLiteral("book"))
        : project(std::make_unique<Project>())
    {
        QDomDocument document;
        document.setContent(QStringLiteral("<product id=\"p\" type=\"%1\" productgroup=\"book\"/>").arg(productType));
        product = std::make_unique<Product>(document.firstChildElement(), QStringLiteral("test"));
        QString error;
        if (!project->createFile(&error))
            qFatal("no container: %s", qPrintable(error));
        project->setProduct(product.get());
        project->setupCustomObservations();
        if (productType == QLatin1String("materialcoverbook")) {
            auto* cover = new MaterialCoverSheet();
            cover->init(QSizeF(210.0, 297.0), QRectF(3.0, 3.0, 204.0, 291.0), 10.0);
            appendSheet(cover);
        }
        sheet = new Sheet();
        sheet->init(Sheet::DoublePage, QSizeF(300.0, 200.0), QRectF(3.0, 3.0, 294.0, 194.0));
        appendSheet(sheet);
        DocumentManager::instance()->setActiveProject(project.get());
    }

    ~ExportProject() { DocumentManager::instance()->setActiveProject(nullptr); }

    void appendSheet(Sheet* added)
    {
        project->lockUndoStack();
        project->appendSheets({added});
        project->unlockUndoStack();
    }

    // Stores the photo; its id is the MD5 of its bytes.
    QString store(const QByteArray& bytes) const
    {
        return project->dbFile()->addImage(bytes, DbFile::ImageTypeImage, QString());
    }

    ImageItem* addPhoto(const QString& imageId)
    {
        auto* box = new ImageItem();
        box->init(QPointF(10.0, 10.0), QSizeF(40.0, 30.0));
        project->lockUndoStack();
        sheet->currentLayer()->appendItem(box);
        box->setImageHash(imageId);
        project->unlockUndoStack();
        return box;
    }

    ItemGroup* group(const QList<Item*>& items)
    {
        project->lockUndoStack();
        ItemGroup* made = ItemGroup::createGroup(nullptr, items);
        project->unlockUndoStack();
        return made;
    }

    void setBackgroundPhoto(Sheet* on, const QString& imageId)
    {
        project->lockUndoStack();
        on->backgroundItem(DataTypes::FullPage)->setImageHash(imageId);
        project->unlockUndoStack();
    }
};

// The folder chooser picks folder; an empty folder cancels it.
inline std::unique_ptr<ModalAnswer<QFileDialog>> answerChooser(const QString& folder)
{
    return std::make_unique<ModalAnswer<QFileDialog>>([folder](QFileDialog* chooser) {
        if (folder.isEmpty()) {
            chooser->reject();
            return;
        }
        // Typed into the name field, as a user may; the folder list loads too late to click.
        if (auto* name = chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            name->setText(folder);
        // Accepted as chosen: the dialog's own checks would ask again while its folder list loads.
        static_cast<QDialog*>(chooser)->done(QDialog::Accepted);
    });
}

// What a message box said before it was answered.
struct AskedQuestion {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Answers the message boxes that open, one after the other, with the given buttons.
class MessageAnswers : public QObject
{
public:
    explicit MessageAnswers(const QList<QMessageBox::StandardButton>& buttons)
        : mButtons(buttons)
    {
        mTimer.setInterval(10);
        QObject::connect(&mTimer, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || mButtons.isEmpty())
                return;
            asked.append(AskedQuestion{box->windowTitle(), box->text(), box->icon()});
            // Clicked, as the static functions answer the button clicked.
            if (QAbstractButton* button = box->button(mButtons.takeFirst()))
                button->click();
        });
        mTimer.start();
    }

    QList<AskedQuestion> asked;

private:
    QList<QMessageBox::StandardButton> mButtons;
    QTimer mTimer;
};

struct DialogParts {
    SaveImagesOptionNavigationPage* optionPage = nullptr;
    QLineEdit* pathEdit = nullptr;
    QLabel* status = nullptr;
    FlatImageButton* chooseButton = nullptr;
    RedShapedProgressButton* next = nullptr;

    explicit DialogParts(SaveImagesDialog* dialog)
    {
        optionPage = qobject_cast<SaveImagesOptionNavigationPage*>(dialog->navigationWidget()->currentPage());
        if (!optionPage)
            return;
        pathEdit = optionPage->findChild<QLineEdit*>();
        status = optionPage->findChild<QLabel*>(QStringLiteral("saveImagesStatusLabel"));
        for (FlatImageButton* button : optionPage->findChildren<FlatImageButton*>()) {
            if (button->text() == QLatin1String("..."))
                chooseButton = button;
        }
        next = optionPage->toolBar->nextButton;
    }
};

inline SaveImagesProgressNavigationPage* progressPage(SaveImagesDialog* dialog)
{
    return qobject_cast<SaveImagesProgressNavigationPage*>(dialog->navigationWidget()->currentPage());
}
