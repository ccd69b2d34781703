#include "images/FaceDetector.h"

#include <QDebug>
#include <QDir>
#include <QImage>
#include <QMutexLocker>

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
    static FaceDetector *detector =
        new FaceDetector(ApplicationDirectories::resourceDirectory() + QStringLiteral("/") + QStringLiteral("cascaders"));
    return detector;
}

FaceDetector::FaceDetector(const QString &cascadeFolder)
{
    const QDir folder(cascadeFolder);
    const QFileInfoList files =
        folder.entryInfoList(QStringList{QStringLiteral("*.xml")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &info : files) {
        const QString path = info.filePath();
        auto classifier = std::make_unique<cv::CascadeClassifier>();
        bool loaded = false;
        try {
            loaded = classifier->load(QFile::encodeName(path).toStdString()) && !classifier->empty();
        } catch (const cv::Exception &) {
            loaded = false;
        }
        if (!loaded) {
            qWarning().noquote() << "Could not load cascade " + path;
            continue;
        }
        qInfo().noquote() << "Loaded cascade " + path;
        if (path.toLower().contains(QLatin1String("face"))) {
            mFaceCascades.append(classifier.get());
            mFacePaths.append(path);
        } else {
            mOtherCascades.append(classifier.get());
            mOtherPaths.append(path);
        }
        mClassifiers.push_back(std::move(classifier));
    }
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
    if (found && candidate.x() > 0 && candidate.x() < 1 && candidate.y() > 0 && candidate.y() < 1) {
        scan.state = 3;
        scan.centre = candidate;
    }
    return scan;
}

FaceDetector::FaceScan FaceDetector::scanImage(const QByteArray &bytes, const QString &imageId, bool force,
                                               const char *caller)
{
    Q_UNUSED(imageId)
    Q_UNUSED(caller)
    FaceScan scan;
    if (!faceDetectionEnabled(force))
        return scan;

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
    const cv::Mat matrix = toCvMat(image);
    QList<QRectF> faces;
    if (!matrix.empty())
        faces = detectInMat(matrix);
    return largestFaceCentre(faces, fullSize, size);
}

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

QList<QRectF> FaceDetector::detectInMat(const cv::Mat &matrix)
{
    cv::Mat grey;
    if (matrix.channels() == 4)
        cv::cvtColor(matrix, grey, cv::COLOR_BGRA2GRAY);
    else if (matrix.channels() == 3)
        cv::cvtColor(matrix, grey, cv::COLOR_BGR2GRAY);
    else
        grey = matrix;
    cv::Mat equalised;
    cv::equalizeHist(grey, equalised);

    QMutexLocker locker(&mDetectionLock);
    for (const QList<cv::CascadeClassifier *> *cascades : {&mFaceCascades, &mOtherCascades}) {
        for (int minNeighbours : {6, 4, 3}) {
            for (double scaleFactor = 1.4; scaleFactor > 1.2 + 1e-9; scaleFactor -= 0.1) {
                const QList<QRectF> found = detectMultiScale(equalised, scaleFactor, minNeighbours, *cascades);
                if (!found.isEmpty())
                    return found;
            }
        }
    }
    return QList<QRectF>();
}

QList<QRectF> FaceDetector::detectMultiScale(const cv::Mat &grey, double scaleFactor, int minNeighbours,
                                             const QList<cv::CascadeClassifier *> &cascades) const
{
    for (cv::CascadeClassifier *classifier : cascades) {
        std::vector<cv::Rect> objects;
        classifier->detectMultiScale(grey, objects, scaleFactor, minNeighbours, 0);
        if (objects.empty())
            continue;
        QList<QRectF> rects;
        for (const cv::Rect &object : objects)
            rects.append(QRectF(object.x, object.y, object.width, object.height));
        return rects;
    }
    return QList<QRectF>();
}
