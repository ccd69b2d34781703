/*
 * Keeps the tags of one image's EXIF block in three ordered maps, with one overload per tag enum,
 * so the type of the tag picks the map at compile time. Loading, setValue, remove and clear form
 * the non-const side; saving, write and size are const and work from the state the others left,
 * apart from two mutable bookkeeping fields. The private helpers come in a reading set, from
 * directory headers to values, and a writing set that deals in sizes and offsets, because
 * directory entries point at data stored further on in the block.
 */
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QSysInfo>
#include <QTransform>

#include "images/QExifValue.h"

class QDataStream;
class QIODevice;
class QImage;
// A declaration is enough here, since the type appears in signatures alone; the helpers that use
// it need the full definition.
struct ExifIfdHeader;

// The EXIF block of one image: the values of the image directory, of its EXIF and GPS
// sub-directories, and the JPEG thumbnail of the second image directory. Reads the block from
// the APP1 segment of a JPEG stream (or from any device positioned at a TIFF header) and writes
// it back. Photos come from anywhere, so every offset and count read is checked against the
// block before anything is allocated or read.
class QExifImageHeader
{
public:
    // Tags are 16-bit numbers in the block, hence the fixed underlying type. A plain integer does
    // not convert to the enum, so the overloads below cannot be called with a raw number by
    // accident.
    enum ImageTag : quint16 {
        ImageWidth = 256,
        ImageLength = 257,
        BitsPerSample = 258,
        Compression = 259,
        PhotometricInterpretation = 262,
        ImageDescription = 270,
        Make = 271,
        Model = 272,
        Orientation = 274,
        SamplesPerPixel = 277,
        XResolution = 282,
        YResolution = 283,
        ResolutionUnit = 296,
        DateTime = 306,
        Software = 305,
        Artist = 315,
        JPEGInterchangeFormat = 513,
        JPEGInterchangeFormatLength = 514,
        YCbCrPositioning = 531,
        Copyright = 33432
    };

    enum ExifExtendedTag : quint16 {
        ExposureTime = 33434,
        FNumber = 33437,
        ExposureProgram = 34850,
        ISOSpeedRatings = 34855,
        ExifVersion = 36864,
        DateTimeOriginal = 36867,
        DateTimeDigitized = 36868,
        ComponentsConfiguration = 37121,
        ShutterSpeedValue = 37377,
        ApertureValue = 37378,
        ExposureBiasValue = 37380,
        MeteringMode = 37383,
        Flash = 37385,
        FocalLength = 37386,
        MakerNote = 37500,
        UserComment = 37510,
        SubSecTime = 37520,
        FlashPixVersion = 40960,
        ColorSpace = 40961,
        PixelXDimension = 40962,
        PixelYDimension = 40963,
        RelatedSoundFile = 40964,
        InteroperabilityIFDPointer = 40965,
        WhiteBalance = 41987,
        ImageUniqueId = 42016
    };

    enum GpsTag : quint16 {
        GpsVersionId = 0,
        GpsLatitudeRef = 1,
        GpsLatitude = 2,
        GpsLongitudeRef = 3,
        GpsLongitude = 4,
        GpsAltitudeRef = 5,
        GpsAltitude = 6,
        GpsTimeStamp = 7,
        GpsSatellites = 8,
        GpsStatus = 9,
        GpsMeasureMode = 10,
        GpsDop = 11,
        GpsSpeedRef = 12,
        GpsSpeed = 13,
        GpsTrackRef = 14,
        GpsTrack = 15,
        GpsImageDirectionRef = 16,
        GpsImageDirection = 17,
        GpsMapDatum = 18,
        GpsDestLatitudeRef = 19,
        GpsDestLatitude = 20,
        GpsDestLongitudeRef = 21,
        GpsDestLongitude = 22,
        GpsDestBearingRef = 23,
        GpsDestBearing = 24,
        GpsDestDistanceRef = 25,
        GpsDestDistance = 26,
        GpsProcessingMethod = 27,
        GpsAreaInformation = 28,
        GpsDateStamp = 29,
        GpsDifferential = 30
    };

    // Pointer entries of the image directory; the block's own layout writes them.
    static constexpr quint16 kExifIfdPointer = 34665;
    // Kept out of ImageTag as plain numbers, so neither pointer can be passed to setValue or
    // remove without a cast.
    static constexpr quint16 kGpsInfoIfdPointer = 34853;

    QExifImageHeader();
    // A constructor returns nothing; a caller who must know whether loading worked needs
    // loadFromJpeg and its result.
    explicit QExifImageHeader(const QString &fileName);

    bool loadFromJpeg(const QString &fileName);
    bool loadFromJpeg(QIODevice *device);
    bool read(QIODevice *device);

    bool saveToJpeg(const QString &fileName) const;
    bool saveToJpeg(QIODevice *device) const;
    qint64 write(QIODevice *device) const;
    qint64 size() const;

    void clear();
    QSysInfo::Endian byteOrder() const { return mByteOrder; }

    QList<ImageTag> imageTags() const { return mImageIfdValues.keys(); }
    QList<ExifExtendedTag> extendedTags() const { return mExifIfdValues.keys(); }
    QList<GpsTag> gpsTags() const { return mGpsIfdValues.keys(); }

    bool contains(ImageTag tag) const { return mImageIfdValues.contains(tag); }
    bool contains(ExifExtendedTag tag) const { return mExifIfdValues.contains(tag); }
    bool contains(GpsTag tag) const { return mGpsIfdValues.contains(tag); }

    // A missing tag gives a default-constructed value, for which isNull() is true and the number
    // getters return 0. Use contains() to tell a missing tag from a stored 0.
    QExifValue value(ImageTag tag) const { return mImageIfdValues.value(tag); }
    QExifValue value(ExifExtendedTag tag) const { return mExifIfdValues.value(tag); }
    QExifValue value(GpsTag tag) const { return mGpsIfdValues.value(tag); }

    void setValue(ImageTag tag, const QExifValue &value);
    void setValue(ExifExtendedTag tag, const QExifValue &value);
    void setValue(GpsTag tag, const QExifValue &value);

    void remove(ImageTag tag);
    void remove(ExifExtendedTag tag);
    void remove(GpsTag tag);

    QImage thumbnail() const;
    void setThumbnail(const QImage &image);
    // The caller passes the number, for instance value(Orientation).toShort(), which is 0 when the
    // tag is missing or does not hold a single Short or Byte.
    QTransform transformFromOrientation(quint16 orientation) const;

private:
    QByteArray extractExif(QIODevice *device) const;
    QList<ExifIfdHeader> readIfdHeaders(QDataStream &stream) const;
    // Offsets in a TIFF directory count from the TIFF header, not from the start of the stream,
    // hence startPos.
    bool readIfdValue(QDataStream &stream, int startPos, const ExifIfdHeader &header,
                      QExifValue *value) const;
    template <typename Tag>
    void readDirectoryValues(QDataStream &stream, int startPos, const QList<ExifIfdHeader> &headers,
                             QMap<Tag, QExifValue> *values) const;
    // A directory entry has room for four value bytes. One Short (2 bytes) fits in it; one
    // Rational (8 bytes) has to lie elsewhere, with its offset in the entry.
    quint32 writeExifHeader(QDataStream &stream, quint16 tag, const QExifValue &value,
                            quint32 offset) const;
    void writeExifValue(QDataStream &stream, const QExifValue &value) const;
    // Bytes, not elements: three Rationals have a count of 3 but take 24 bytes.
    quint32 sizeOf(const QExifValue &value) const;
    template <typename Tag>
    quint32 directorySize(const QMap<Tag, QExifValue> &values) const;
    template <typename Tag>
    quint32 writeDirectory(QDataStream &stream, quint32 start, const QMap<Tag, QExifValue> &values,
                           quint32 nextDirectory) const;
    // Needs its start position because the JPEGInterchangeFormat entry is itself an offset into
    // the block.
    QMap<quint16, QExifValue> thumbnailDirectory(quint32 start) const;
    QMap<ImageTag, QExifValue> writtenImageValues() const;

    QSysInfo::Endian mByteOrder = QSysInfo::LittleEndian;
    // Starts at -1, which no byte count can be; mutable so that const methods can set it.
    mutable qint64 mSize = -1;
    // Values may point at shared bytes; together they may not hold more than the block has.
    mutable qint64 mValueBudget = 0;
    // QMap keeps its keys ascending, the order TIFF requires of directory entries: Software (305)
    // comes before DateTime (306), although the enum lists them the other way round.
    QMap<ImageTag, QExifValue> mImageIfdValues;
    QMap<ExifExtendedTag, QExifValue> mExifIfdValues;
    QMap<GpsTag, QExifValue> mGpsIfdValues;
    QByteArray mThumbnailData;
    // Held apart from mImageIfdValues because the second directory uses the same tag numbers, such
    // as 282 for XResolution; in one map the thumbnail's values would replace those of the main
    // image.
    QExifValue mThumbnailXResolution;
    QExifValue mThumbnailYResolution;
    QExifValue mThumbnailResolutionUnit;
    QExifValue mThumbnailOrientation;
};
