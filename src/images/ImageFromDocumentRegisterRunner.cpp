/*
 * Swaps the payload's image id for the one registerImageFromDoc returns, then applies results
 * unless cancelled.
 */
#include "images/ImageFromDocumentRegisterRunner.h"

#include "images/ImageManager.h"

void ImageFromDocumentRegisterRunner::run()
{
    mPayload.imageId = mManager ? mManager->registerImageFromDoc(mPayload.imageId, mPayload.sourceDocument) : QString();
    if (!cancelled())
        applyResultsOnSuccess(QByteArray());
}
