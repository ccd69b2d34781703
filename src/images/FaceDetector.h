#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace cv {
class CascadeClassifier;
class Mat;
}
class QImage;

// Finds the largest face of a photo with the cascade classifiers of the resource folder and
// reports its centre relative to the image size. Classifiers are shared, so detection proper runs
// one scan at a time; decoding and grey conversion run on the calling threads.
class FaceDetector
{
public:
    struct FaceScan {
        // 0 not scanned, 1 not decodable, 2 no usable face, 3 centre found.
        int state = 0;
        QPointF centre;
    };

    static FaceDetector *instance();

    // Loads every "*.xml" of the folder; the process-wide detector uses the resource folder's
    // "cascaders".
    explicit FaceDetector(const QString &cascadeFolder);
    ~FaceDetector();
    FaceDetector(const FaceDetector &) = delete;
    FaceDetector &operator=(const FaceDetector &) = delete;

    static bool faceDetectionEnabled(bool force);

    // The id and the caller's name only label diagnostics.
    FaceScan scanImage(const QByteArray &bytes, const QString &imageId, bool force, const char *caller);

    cv::Mat toCvMat(const QImage &image) const;
    QList<QRectF> detectInMat(const cv::Mat &matrix);
    QList<QRectF> detectMultiScale(const cv::Mat &grey, double scaleFactor, int minNeighbours,
                                   const QList<cv::CascadeClassifier *> &cascades) const;

    // The size a photo is decoded at for scanning: large photos cover 400 x 400.
    static QSize scanSize(const QSize &fullSize);
    // The scan result of faces found at scan size in a photo of full size.
    static FaceScan largestFaceCentre(const QList<QRectF> &faces, const QSize &fullSize, const QSize &scanSize);

    QStringList faceCascadePaths() const { return mFacePaths; }
    QStringList otherCascadePaths() const { return mOtherPaths; }

private:
    QMutex mDetectionLock;
    std::vector<std::unique_ptr<cv::CascadeClassifier>> mClassifiers;
    QList<cv::CascadeClassifier *> mFaceCascades;
    QList<cv::CascadeClassifier *> mOtherCascades;
    QStringList mFacePaths;
    QStringList mOtherPaths;
};
