/*
 * Turns encoded image bytes into a face centre. scanImage decodes the picture at a reduced size,
 * wraps it as an OpenCV matrix, runs the cascades over an equalised grey copy and maps the largest
 * hit back to fractions of the full size. Classifiers live in sets that a detection borrows and
 * hands back under mIdleLock. The path lists are filled in the constructor and only read
 * afterwards, so several threads can load further sets from them.
 */
#include "images/FaceDetector.h"

#include <QDebug>
#include <QDir>
#include <QImage>
#include <QMutexLocker>

#include <optional>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/objdetect.hpp>

#include "app/ApplicationDirectories.h"
#include "app/UserDefault.h"
#include "images/ImageHelper.h"

namespace {

constexpr qint64 kMaxScanPixels = 160000;
constexpr int kScanSide = 400;

} // namespace

FaceDetector *FaceDetector::instance()
{
    // Initialised once even when several threads arrive together, and never deleted, so late scans
    // still find it.
    static FaceDetector *detector =
        new FaceDetector(ApplicationDirectories::resourceDirectory() + QStringLiteral("/") + QStringLiteral("cascaders"));
    return detector;
}

// classifiers owns the objects; the two lists only point to them. The pointers stay valid while
// the vector grows or the set changes hands, since each classifier has its own heap allocation.
struct FaceDetector::ClassifierSet {
    std::vector<std::unique_ptr<cv::CascadeClassifier>> classifiers;
    QList<cv::CascadeClassifier *> faceCascades;
    QList<cv::CascadeClassifier *> otherCascades;
};

namespace {

std::unique_ptr<cv::CascadeClassifier> loadCascade(const QString &path)
{
    auto classifier = std::make_unique<cv::CascadeClassifier>();
    bool loaded = false;
    try {
        loaded = classifier->load(QFile::encodeName(path).toStdString()) && !classifier->empty();
    } catch (const cv::Exception &) {
        loaded = false;
    }
    return loaded ? std::move(classifier) : nullptr;
}

} // namespace

FaceDetector::FaceDetector(const QString &cascadeFolder)
{
    const QDir folder(cascadeFolder);
    // Sorted by name because the order decides: search returns the hits of the first cascade that
    // has any.
    const QFileInfoList files =
        folder.entryInfoList(QStringList{QStringLiteral("*.xml")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    auto set = std::make_unique<ClassifierSet>();
    for (const QFileInfo &info : files) {
        const QString path = info.filePath();
        std::unique_ptr<cv::CascadeClassifier> classifier = loadCascade(path);
        // A failed file is left out of the path lists too, so later sets do not try it again.
        if (!classifier) {
            qWarning().noquote() << "Could not load cascade " + path;
            continue;
        }
        qInfo().noquote() << "Loaded cascade " + path;
        if (path.toLower().contains(QLatin1String("face"))) {
            set->faceCascades.append(classifier.get());
            mFacePaths.append(path);
        } else {
            set->otherCascades.append(classifier.get());
            mOtherPaths.append(path);
        }
        set->classifiers.push_back(std::move(classifier));
    }
    mIdleSets.push_back(std::move(set));
}

FaceDetector::~FaceDetector() = default;

bool FaceDetector::faceDetectionEnabled(bool force)
{
    return force || (UserDefault::useFaceDetection() && UserDefault::useFaceDetectionWithAutoFill());
}

QSize FaceDetector::scanSize(const QSize &fullSize)
{
    if (qint64(fullSize.width()) * fullSize.height() <= kMaxScanPixels)
        return fullSize;
    // Scales so that the shorter side becomes 400: 4000 x 3000 gives 533 x 400. A strip of 4000 x
    // 100 would become 16000 x 400 and is caught by the next test.
    const QSize scaled = fullSize.scaled(kScanSide, kScanSide, Qt::KeepAspectRatioByExpanding);
    // A narrow strip would be enlarged to cover the square: scanned as it is instead.
    if (scaled.width() > fullSize.width() || scaled.height() > fullSize.height())
        return fullSize;
    return scaled;
}

FaceDetector::FaceScan FaceDetector::largestFaceCentre(const QList<QRectF> &faces, const QSize &fullSize,
                                                       const QSize &scanSize)
{
    FaceScan scan;
    scan.state = 2;
    if (fullSize.width() <= 0 || fullSize.height() <= 0 || scanSize.width() <= 0)
        return scan;
    // One factor serves both axes because scanSize keeps the aspect ratio. For 1600 x 1600 scanned
    // at 400 x 400 it is 4: a face at (100, 50) of 80 x 80 maps to (400, 200) of 320 x 320, with
    // its centre at (0.35, 0.225).
    const double factor = double(fullSize.width()) / scanSize.width();
    bool found = false;
    double largestArea = 0;
    QPointF candidate;
    for (const QRectF &face : faces) {
        const QRectF mapped(face.left() * factor, face.top() * factor, face.width() * factor, face.height() * factor);
        const double area = mapped.width() * mapped.height();
        if (area > 0 && area > largestArea) {
            largestArea = area;
            candidate = QPointF((mapped.left() + mapped.width() / 2) / fullSize.width(),
                                (mapped.top() + mapped.height() / 2) / fullSize.height());
            found = true;
        }
    }
    // Only the largest face is tested. When its centre lies on or outside the border the state
    // stays 2, and no smaller face is tried.
    if (found && candidate.x() > 0 && candidate.x() < 1 && candidate.y() > 0 && candidate.y() < 1) {
        scan.state = 3;
        scan.centre = candidate;
    }
    return scan;
}

// Further sets for scans that run side by side, read from the files the first one was.
std::unique_ptr<FaceDetector::ClassifierSet> FaceDetector::loadClassifierSet() const
{
    auto set = std::make_unique<ClassifierSet>();
    for (const QStringList *paths : {&mFacePaths, &mOtherPaths}) {
        for (const QString &path : *paths) {
            std::unique_ptr<cv::CascadeClassifier> classifier = loadCascade(path);
            if (!classifier)
                continue;
            (paths == &mFacePaths ? set->faceCascades : set->otherCascades).append(classifier.get());
            set->classifiers.push_back(std::move(classifier));
        }
    }
    return set;
}

std::unique_ptr<FaceDetector::ClassifierSet> FaceDetector::borrowClassifierSet()
{
    {
        // The lock ends with this block, before any cascade file is read, so a slow load does not
        // hold up other scans.
        QMutexLocker locker(&mIdleLock);
        if (!mIdleSets.empty()) {
            std::unique_ptr<ClassifierSet> set = std::move(mIdleSets.back());
            mIdleSets.pop_back();
            return set;
        }
    }
    return loadClassifierSet();
}

void FaceDetector::returnClassifierSet(std::unique_ptr<ClassifierSet> set)
{
    QMutexLocker locker(&mIdleLock);
    mIdleSets.push_back(std::move(set));
}

FaceDetector::FaceScan FaceDetector::scanImage(const QByteArray &bytes, const QString &imageId, bool force,
                                               const char *caller, const Cancelled &cancelled, QImage *decoded)
{
    FaceScan scan;
    if (!faceDetectionEnabled(force))
        return scan;
    qDebug() << "FaceDetector::scanImage()" << caller << imageId;

    const QSize fullSize = ImageHelper::imageSize(bytes);
    const QSize size = scanSize(fullSize);
    if (fullSize.width() <= 0 || fullSize.height() <= 0 || size.width() <= 0 || size.height() <= 0) {
        scan.state = 1;
        return scan;
    }
    const QImage image = ImageHelper::scaledImageFromImageData(bytes, size, QRect());
    if (image.isNull()) {
        scan.state = 1;
        return scan;
    }
    if (decoded)
        *decoded = image;
    // The matrix may use the pixels of image without a copy, so image has to outlive the
    // detection.
    const cv::Mat matrix = toCvMat(image);
    QList<QRectF> faces;
    if (!matrix.empty())
        faces = detectInMat(matrix, cancelled);
    // A cancelled detection returns no faces, which would otherwise be reported as state 2.
    if (cancelled && cancelled())
        return FaceScan();
    return largestFaceCentre(faces, fullSize, size);
}

// The channel count of the result tells detectInMat which grey conversion to use. The 32-bit and
// indexed formats are wrapped without a copy, with bytesPerLine as the row step because Qt pads
// its rows. Such a matrix is valid only while the image keeps its pixels, and must not be written
// to.
cv::Mat FaceDetector::toCvMat(const QImage &image) const
{
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return cv::Mat(image.height(), image.width(), CV_8UC4, const_cast<uchar *>(image.constBits()),
                       size_t(image.bytesPerLine()));
    case QImage::Format_Indexed8:
        return cv::Mat(image.height(), image.width(), CV_8UC1, const_cast<uchar *>(image.constBits()),
                       size_t(image.bytesPerLine()));
    case QImage::Format_RGB888: {
        // The three-channel grey conversion expects BGR, so red and blue change places. The clone
        // is needed because swapped is gone on return.
        const QImage swapped = image.rgbSwapped();
        return cv::Mat(swapped.height(), swapped.width(), CV_8UC3, const_cast<uchar *>(swapped.constBits()),
                       size_t(swapped.bytesPerLine()))
            .clone();
    }
    default:
        break;
    }
    const QImage converted = image.convertToFormat(QImage::Format_RGB32);
    if (converted.isNull()) {
        qWarning() << "FaceDetector::toCvMat() - QImage format not handled:" << image.format();
        return cv::Mat();
    }
    return cv::Mat(converted.height(), converted.width(), CV_8UC4, const_cast<uchar *>(converted.constBits()),
                   size_t(converted.bytesPerLine()))
        .clone();
}

namespace {

QList<QRectF> toRects(const std::vector<cv::Rect> &objects)
{
    QList<QRectF> rects;
    rects.reserve(qsizetype(objects.size()));
    for (const cv::Rect &object : objects)
        rects.append(QRectF(object.x, object.y, object.width, object.height));
    return rects;
}

} // namespace

std::vector<cv::Rect> FaceDetector::candidates(cv::CascadeClassifier *classifier, const cv::Mat &grey,
                                               double scaleFactor)
{
    std::vector<cv::Rect> objects;
    std::vector<int> detections;
    // No neighbours asked for: the windows come back as found, not yet merged.
    classifier->detectMultiScale(grey, objects, detections, scaleFactor, 0, 0);

    // The classifier merges its windows before it cuts them to the picture, but hands single
    // windows out cut: one cut at the right or bottom edge gets back the size of its scale, so
    // that merging here gives what a pass with a neighbour count returns.
    const cv::Size picture = grey.size();
    const cv::Size window = classifier->getOriginalWindowSize();
    std::vector<cv::Size> windowSizes;
    // Lists the window size of each scale: a 24-pixel window at 1.4 gives 24, 34, 47, 66 and so on
    // until one no longer fits the picture. scaleFactor must be above 1, or the loop would not
    // end.
    for (double factor = 1;; factor *= scaleFactor) {
        if (cvRound(window.width * factor) > picture.width || cvRound(window.height * factor) > picture.height)
            break;
        const float scale = float(factor);
        windowSizes.emplace_back(cvRound(float(window.width) * scale), cvRound(float(window.height) * scale));
    }
    for (cv::Rect &object : objects) {
        const bool right = object.x + object.width == picture.width;
        const bool bottom = object.y + object.height == picture.height;
        if (!right && !bottom)
            continue;
        for (const cv::Size &size : windowSizes) {
            // A side cut by the edge matches the first size at least as long, an uncut side only
            // its exact size. With the sizes above and a picture 400 wide, a window of 40 x 47 at
            // x 360 becomes 47 x 47 and reaches past the edge until grouped cuts it. A window that
            // merely touches the edge keeps its size.
            if ((right ? size.width >= object.width : size.width == object.width)
                && (bottom ? size.height >= object.height : size.height == object.height)) {
                object.width = size.width;
                object.height = size.height;
                break;
            }
        }
    }
    return objects;
}

std::vector<cv::Rect> FaceDetector::grouped(std::vector<cv::Rect> candidates, int minNeighbours,
                                            const cv::Size &picture)
{
    // The merging the classifier itself applies after a pass, with its own epsilon, then its cut.
    constexpr double kClassifierGroupEps = 0.2;
    // Works in place on the by-value copy, so the caller's pass stays usable for the next count. A
    // group survives only with more windows than minNeighbours: a count of 6 needs seven.
    cv::groupRectangles(candidates, minNeighbours, kClassifierGroupEps);
    const cv::Rect whole(0, 0, picture.width, picture.height);
    std::vector<cv::Rect> cut;
    for (const cv::Rect &candidate : candidates) {
        const cv::Rect inside = candidate & whole;
        if (!inside.empty())
            cut.push_back(inside);
    }
    return cut;
}

// The first neighbour count, scale factor and cascade, in that order of precedence, that finds
// anything. Each scale factor and cascade gets one pass, made when first needed: every count
// groups the same candidates, which is what a pass with that count would return.
std::vector<cv::Rect> FaceDetector::search(const QList<cv::CascadeClassifier *> &cascades, const cv::Mat &grey,
                                           const Cancelled &cancelled, bool *wasCancelled)
{
    constexpr double kScaleFactors[] = {1.4, 1.3};
    const qsizetype count = cascades.size();
    // One slot per scale factor and cascade, addressed as f * count + c: with three cascades, the
    // second factor and the third cascade use slot 5, the last.
    std::vector<std::optional<std::vector<cv::Rect>>> passes(size_t(2 * count));
    for (int minNeighbours : {6, 4, 3}) {
        for (int f = 0; f < 2; ++f) {
            for (qsizetype c = 0; c < count; ++c) {
                std::optional<std::vector<cv::Rect>> &pass = passes[size_t(f * count + c)];
                if (!pass) {
                    // Asked only before a new pass. The round with count 6 fills every slot unless
                    // it finds something, so the rounds with 4 and 3 only regroup and no longer
                    // ask.
                    if (cancelled && cancelled()) {
                        *wasCancelled = true;
                        return {};
                    }
                    pass = candidates(cascades.at(c), grey, kScaleFactors[f]);
                }
                std::vector<cv::Rect> objects = grouped(*pass, minNeighbours, grey.size());
                if (!objects.empty())
                    return objects;
            }
        }
    }
    return {};
}

QList<QRectF> FaceDetector::detectInMat(const cv::Mat &matrix, const Cancelled &cancelled)
{
    cv::Mat grey;
    if (matrix.channels() == 4)
        cv::cvtColor(matrix, grey, cv::COLOR_BGRA2GRAY);
    else if (matrix.channels() == 3)
        cv::cvtColor(matrix, grey, cv::COLOR_BGR2GRAY);
    else
        grey = matrix;
    // The separate target matters: for a one-channel input grey shares the caller's pixels, which
    // stay unchanged this way.
    cv::Mat equalised;
    cv::equalizeHist(grey, equalised);

    std::unique_ptr<ClassifierSet> set = borrowClassifierSet();
    bool wasCancelled = false;
    std::vector<cv::Rect> found = search(set->faceCascades, equalised, cancelled, &wasCancelled);
    if (found.empty() && !wasCancelled)
        found = search(set->otherCascades, equalised, cancelled, &wasCancelled);
    returnClassifierSet(std::move(set));
    return wasCancelled ? QList<QRectF>() : toRects(found);
}

// One plain pass per cascade, stopping at the first with hits. No set is borrowed, so the caller
// must keep these classifiers out of other detections meanwhile.
QList<QRectF> FaceDetector::detectMultiScale(const cv::Mat &grey, double scaleFactor, int minNeighbours,
                                             const QList<cv::CascadeClassifier *> &cascades) const
{
    for (cv::CascadeClassifier *classifier : cascades) {
        std::vector<cv::Rect> objects;
        classifier->detectMultiScale(grey, objects, scaleFactor, minNeighbours, 0);
        if (!objects.empty())
            return toRects(objects);
    }
    return QList<QRectF>();
}
