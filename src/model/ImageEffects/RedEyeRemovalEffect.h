#pragma once

#include "model/ImageEffects/BlitzEffect.h"
#include "model/ImageEffects/RedEye.h"

#include <QList>

// Red-eye removal inside the areas the user places on the photo.
class RedEyeRemovalEffect : public BlitzEffect
{
    Q_OBJECT
    Q_PROPERTY(QList<RedEye*> redEyes READ redEyes WRITE setRedEyes)

public:
    Q_INVOKABLE explicit RedEyeRemovalEffect(QObject* parent = nullptr);
    ~RedEyeRemovalEffect() override;

    QString dump() const override;
    void executeBlitz(QImage& image, const double& scale) override;
    bool hasNormalizedOffsetValues() const override;

    virtual QList<RedEye*> redEyes() const;
    // Replaces the list as it stands: no comparison, no undo step, no change report.
    virtual void setRedEyes(const QList<RedEye*>& redEyes);

private:
    QList<RedEye*> mRedEyes;
};
