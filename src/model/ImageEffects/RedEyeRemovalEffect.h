#pragma once

#include "model/ImageEffects/BlitzEffect.h"
#include "model/ImageEffects/RedEye.h"

#include <QList>
#include <QRectF>
#include <QSizeF>

// Red-eye removal inside the areas the user places on the photo.
class RedEyeRemovalEffect : public BlitzEffect
{
    Q_OBJECT
    Q_PROPERTY(QList<RedEye*> redEyes READ redEyes WRITE setRedEyes)

public:
    Q_INVOKABLE explicit RedEyeRemovalEffect(QObject* parent = nullptr);
    ~RedEyeRemovalEffect() override;

    // Enabled, on the main thread, with one eye at the image centre.
    void init() override;
    void initFromNode(const QDomElement& element, Storable::SaveMode mode) override;
    void saveToNode(QDomElement& element, Storable::SaveMode mode) const override;

    ImageEffect* clone() const override;
    bool operator==(const ImageEffect& other) const override;
    QByteArray effectHashValueData() const override;
    QString dump() const override;
    void executeBlitz(QImage& image, const double& scale) override;
    bool hasNormalizedOffsetValues() const override;

    virtual QList<RedEye*> redEyes() const;
    // Replaces the list as it stands: no comparison, no undo step, no change report.
    virtual void setRedEyes(const QList<RedEye*>& redEyes);
    // A new eye of 5 % at the image centre, owned by this effect; no undo step.
    RedEye* addEye();
    // Deletes the eye when it is one of this effect's; any other pointer is ignored.
    void removeEye(RedEye* eye);

    // A rectangle relative to the image in pixels of an image of that size.
    static QRectF scaledRect(const QRectF& rect, const QSizeF& size);

private:
    void appendEye(RedEye* eye);

    QList<RedEye*> mRedEyes;
};
