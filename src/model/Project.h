#pragma once

#include "model/Document.h"
#include "model/RootPropertyObserver.h"

#include <QList>

class DbFile;
class Product;
class ProjectDesignStyle;
class Sheet;
class ThemePack;

// The central document: a product made of sheets; the root of its model tree.
class Project : public RootPropertyObserver, public Document
{
    Q_OBJECT
    Q_PROPERTY(bool autoLayoutActive READ autoLayoutActive WRITE setAutoLayoutActive)

public:
    // A new, empty project; with a theme pack, a template project of that pack, without a container.
    explicit Project(ThemePack* pack = nullptr);
    // A project over an open container, which it takes over.
    explicit Project(DbFile* dbFile);
    ~Project() override;

    void initFromNode(const QDomElement& element, Storable::SaveMode mode) override;
    void saveToNode(QDomElement& element, Storable::SaveMode mode) const override;

    QList<ImageItem*> imageItemsForHashes(const QList<QString>& imageIds) const override;
    QString initialDocumentName() const override;

    // Creates the undo stack, then lets every sheet set up its observations.
    void setupCustomObservations() override;

    Product* product() const { return mProduct; }
    void setProduct(Product* product) { mProduct = product; }
    bool autoLayoutActive() const { return mAutoLayoutActive; }
    // Every box showing that image; used when an image from a theme pack must stay unoptimised.
    void updateOptimizeImageInPdf(const QString& imageId, bool optimize);
    // Set by the editor view while it zooms; boxes then draw from cached pixmaps.
    bool isDrawingViewScaling() const { return mIsDrawingViewScaling; }
    void setIsDrawingViewScaling(bool scaling) { mIsDrawingViewScaling = scaling; }
    bool isItemReadOnly() const;
    // The design style the project owns (a direct child), or null.
    ProjectDesignStyle* projectDesignStyle() const;
    // The pack whose template project this project uses, or null.
    ThemePack* usedThemePack() const;
    // The pack this project is a template project of, or null for ordinary projects.
    ThemePack* owningThemePack() const { return mOwningThemePack; }

    int countImagesWithAutoLayout() const { return mCountImagesWithAutoLayout; }
    void setCountImagesWithAutoLayout(int count) { mCountImagesWithAutoLayout = count; }
    int countImagesWithoutAutoLayout() const { return mCountImagesWithoutAutoLayout; }
    void setCountImagesWithoutAutoLayout(int count) { mCountImagesWithoutAutoLayout = count; }

public Q_SLOTS:
    void setAutoLayoutActive(bool active);

Q_SIGNALS:
    void albumsChanged() override;
    void longRunningProcessFinished();

private:
    ThemePack* mOwningThemePack = nullptr;
    Product* mProduct = nullptr;
    bool mIsDrawingViewScaling = false;
    bool mAutoLayoutActive = false;
    int mCountImagesWithAutoLayout = 0;
    int mCountImagesWithoutAutoLayout = 0;
};
