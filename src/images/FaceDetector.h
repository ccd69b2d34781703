#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

#include <opencv2/core/types.hpp>

namespace cv {
class CascadeClassifier;
class Mat;
}
class QImage;

// Finds the largest face of a photo with the cascade classifiers of the resource folder and
// reports its centre relative to the image size. A classifier must not run two detections at
// once, so each scan borrows a set of its own: scans on several threads run side by side.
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

    // Asked between detection passes; a cancelled scan reports state 0, as if never made.
    using Cancelled = std::function<bool()>;

    // The id and the caller's name only label diagnostics. decoded receives the upright picture
    // the scan looked at.
    FaceScan scanImage(const QByteArray &bytes, const QString &imageId, bool force, const char *caller,
                       const Cancelled &cancelled = Cancelled(), QImage *decoded = nullptr);

    cv::Mat toCvMat(const QImage &image) const;
    // The neighbour counts 6, 4 and 3 at the scale factors 1.4 and 1.3, face cascades first: each
    // count groups the candidates of one detection pass per factor and cascade.
    QList<QRectF> detectInMat(const cv::Mat &matrix, const Cancelled &cancelled = Cancelled());
    QList<QRectF> detectMultiScale(const cv::Mat &grey, double scaleFactor, int minNeighbours,
                                   const QList<cv::CascadeClassifier *> &cascades) const;
    // Every candidate window of one pass, before merging.
    static std::vector<cv::Rect> candidates(cv::CascadeClassifier *classifier, const cv::Mat &grey, double scaleFactor);
    // The candidates merged as a pass with the minimum neighbour count merges them.
    static std::vector<cv::Rect> grouped(std::vector<cv::Rect> candidates, int minNeighbours, const cv::Size &picture);

    // The size a photo is decoded at for scanning: large photos cover 400 x 400.
    static QSize scanSize(const QSize &fullSize);
    // The scan result of faces found at scan size in a photo of full size.
    static FaceScan largestFaceCentre(const QList<QRectF> &faces, const QSize &fullSize, const QSize &scanSize);

    QStringList faceCascadePaths() const { return mFacePaths; }
    QStringList otherCascadePaths() const { return mOtherPaths; }

private:
    struct ClassifierSet;
    static std::vector<cv::Rect> search(const QList<cv::CascadeClassifier *> &cascades, const cv::Mat &grey,
                                        const Cancelled &cancelled, bool *wasCancelled);
    std::unique_ptr<ClassifierSet> loadClassifierSet() const;
    std::unique_ptr<ClassifierSet> borrowClassifierSet();
    void returnClassifierSet(std::unique_ptr<ClassifierSet> set);

    // Guards only the idle sets; detection itself runs unlocked.
    QMutex mIdleLock;
    std::vector<std::unique_ptr<ClassifierSet>> mIdleSets;
    QStringList mFacePaths;
    QStringList mOtherPaths;
};
