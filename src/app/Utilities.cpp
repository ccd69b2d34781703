/*
 * Collects free functions that the rest of the program calls for geometry and units, images,
 * digests, files and paths, message boxes, threads and XML. Most are independent of one another
 * and keep no state; the exceptions are the question box responder and the thread numbers, each
 * guarded by a mutex, and the pixmaps of built-in resources in the toolkit's cache. File helpers
 * report failure by false or an empty string rather than by exceptions. XML text passes a nesting
 * check before a document is built from it.
 */
#include "app/Utilities.h"

#include <QColor>
#include <QCoreApplication>
#include <QDebug>
#include <QDialogButtonBox>
#include <QDateTime>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QMessageBox>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <QPixmapCache>
#include <QPushButton>
#include <QRecursiveMutex>
#include <QRegularExpression>
#include <QSaveFile>
#include <QThread>
#include <QUuid>
#include <QXmlStreamReader>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>
#include <cmath>
#include <memory>

#include <openssl/evp.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "controller/DocumentManager.h"
#include "platform/PlatformAnswers.h"
#include "platform/PlatformPaths.h"

namespace {

constexpr double kPi = 3.141592653589793;

// Angles shown in controls are whole degrees in 0...359.
double normalisedDegrees(double value)
{
    const double r = std::fmod(value, 360.0);
    // No angle (NaN, infinity) shows as 0; converting it to int would be undefined.
    if (!std::isfinite(r))
        return 0.0;
    // Halves round away from zero, then the result is brought into range: -90.4 gives -90 and then
    // 270, while 359.6 rounds up to 360 and must become 0.
    int n = int(r + (r < 0 ? -0.5 : 0.5));
    if (n < 0)
        n += 360;
    if (n >= 360)
        n = 0;
    return n;
}

// Guards sQuestionResponder, which may be set on one thread while another is about to ask.
QMutex sResponderMutex;
QuestionMessageBoxResponder sQuestionResponder;

// Guards sThreadCounter. The number itself is thread-local and needs no lock.
QRecursiveMutex sThreadIdMutex;
int sThreadCounter = 0;
// Kept per thread rather than per thread object: a new thread may reuse the address of an
// ended one and would otherwise inherit its number.
thread_local int tThreadNumber = -1;

// MD5 through OpenSSL's digest interface, which is faster than the toolkit's on large photos.
class Md5Digest
{
public:
    Md5Digest()
        : mContext(EVP_MD_CTX_new())
    {
        // mOk carries the state of the whole digest. Once creating, initialising or adding has
        // failed it stays false, add() refuses more data and hex() gives an empty string, so
        // callers may check at the end alone.
        mOk = mContext && EVP_DigestInit_ex(mContext.get(), EVP_md5(), nullptr) == 1;
    }
    bool add(const char *data, qint64 size)
    {
        // An empty block counts as success without a call, so empty input still yields a proper
        // digest.
        mOk = mOk && (size == 0 || EVP_DigestUpdate(mContext.get(), data, size_t(size)) == 1);
        return mOk;
    }
    QString hex()
    {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        if (!mOk || EVP_DigestFinal_ex(mContext.get(), digest, &length) != 1)
            return QString();
        // A finished context can't take more data, so the object is spent: a second hex() returns
        // an empty string.
        mOk = false;
        return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(digest), int(length)).toHex());
    }

private:
    struct Free
    {
        void operator()(EVP_MD_CTX *context) const { EVP_MD_CTX_free(context); }
    };
    // Owns the context; Free hands it back to OpenSSL on every way out, early returns included.
    std::unique_ptr<EVP_MD_CTX, Free> mContext;
    bool mOk = false;
};

// An empty result means the digest failed. Empty input gives 32 hex digits like any other.
QString md5Hex(const QByteArray &bytes)
{
    Md5Digest digest;
    if (!digest.add(bytes.constData(), bytes.size()))
        return QString();
    return digest.hex();
}

} // namespace

double deg2rad(double degrees)
{
    return degrees * kPi / 180.0;
}

double rad2deg(double radians)
{
    return radians * 180.0 / kPi;
}

// Rounds away from zero to a multiple of step by working on the absolute value and restoring the
// sign. With step 5, 12.1 becomes ceil(2.42) = 3 steps and so 15, -12.1 becomes -15, and 10 stays
// 10. A zero step would divide by zero, so the value is returned as it is.
double upRound(double value, double step)
{
    if (value == 0.0 || step == 0.0)
        return value;
    const double sign = value > 0 ? 1.0 : -1.0;
    double steps = std::ceil(value * sign / step);
    // Reached for a NaN argument or an infinite value with an infinite step; converting NaN to int
    // would be undefined.
    if (std::isnan(steps))
        return value;
    // The step count is a 32-bit number; huge values saturate rather than wrap.
    if (steps > double(INT_MAX))
        steps = INT_MAX;
    else if (steps < double(INT_MIN))
        steps = INT_MIN;
    const int n = int(steps);
    return n * step * sign;
}

// Mirrors across the vertical line x = axisX: with the axis at 10, x = 3 goes to 17 and y is kept.
QPointF mirroredPoint(double axisX, const QPointF &point)
{
    return QPointF(2.0 * axisX - point.x(), point.y());
}

// Turns the line's direction (dx, dy) into (dy, -dx), whose dot product with it is zero. The
// result starts at the point and is as long as the given line: for one from (0, 0) to (4, 0) it
// runs 4 units towards negative y.
QLineF perpendicularThroughPoint(const QPointF &point, const QLineF &line)
{
    return QLineF(point, point + QPointF(line.dy(), -line.dx()));
}

// An inch is 25.4 mm, so 300 pixels over 25.4 mm give 300 and over 50.8 mm give 150.
double dpi(double lengthMm, double pixels)
{
    return pixels / (lengthMm / 25.4);
}

double deviceScale(QPainter *painter)
{
    if (!painter)
        return 1.0;
    const QTransform transform = painter->deviceTransform();
    // Measures how long a 10-unit horizontal stretch becomes on the device. Taking the length of
    // the mapped line rather than its x difference keeps the answer right under rotation: a
    // stretch mapped to 25 device units gives 2.5 at whatever angle.
    return QLineF(transform.map(QPointF(0, 0)), transform.map(QPointF(10, 0))).length() / 10.0;
}

double _platformFontSize(double size)
{
    return size;
}

// Turns the top pixel row of the mask into black stops of varying opacity, judged by the red
// channel: a black pixel gives an opaque stop, a white one a transparent stop. Lower rows are
// ignored, and a null image adds no stops.
QLinearGradient getGradientFromImage(const QPointF &start, const QPointF &end, const QImage &mask, int step)
{
    QLinearGradient gradient(start, end);
    // A step below 1 would never reach the end of the row.
    const int advance = qMax(1, step);
    const int width = mask.width();
    for (int x = 0; x < width && mask.height() > 0; x += advance) {
        const QColor pixel = mask.pixelColor(x, 0);
        QColor stop(Qt::black);
        stop.setAlphaF(float(1.0 - pixel.redF()));
        // Dividing by the width keeps positions within the 0 to 1 that a gradient accepts. A width
        // of 100 with a step of 25 sets stops at 0, 0.25, 0.5 and 0.75.
        gradient.setColorAt(double(x) / width, stop);
    }
    return gradient;
}

// The leading space belongs to the suffix, so it can be appended to a number directly. Unknown
// units fall back to millimetres, matching the two conversions below.
QString displayUnitSuffix(DataTypes::Unit unit)
{
    switch (unit) {
    case DataTypes::UnitCentimeter:
        return QCoreApplication::translate("QObject", " cm");
    case DataTypes::UnitMeter:
        return QCoreApplication::translate("QObject", " m");
    case DataTypes::UnitInch:
        return QCoreApplication::translate("QObject", " in");
    case DataTypes::UnitDegree:
        return QStringLiteral(" \u00B0");
    case DataTypes::UnitMillimeter:
    default:
        return QCoreApplication::translate("QObject", " mm");
    }
}

// Lengths come in as millimetres: 50.8 is shown as 2 in inches and 5.08 in centimetres. Angles are
// rounded to whole degrees, so their fraction is lost here.
double toDisplayUnit(DataTypes::Unit unit, double value)
{
    switch (unit) {
    case DataTypes::UnitCentimeter:
        return value / 10.0;
    case DataTypes::UnitMeter:
        return value / 1000.0;
    case DataTypes::UnitInch:
        return value / 25.4;
    case DataTypes::UnitDegree:
        return normalisedDegrees(value);
    case DataTypes::UnitMillimeter:
    default:
        return value;
    }
}

// Undoes toDisplayUnit() for lengths. Angles are normalised in both directions instead, so an
// entered 370 becomes 10.
double fromDisplayUnit(DataTypes::Unit unit, double value)
{
    switch (unit) {
    case DataTypes::UnitCentimeter:
        return value * 10.0;
    case DataTypes::UnitMeter:
        return value * 1000.0;
    case DataTypes::UnitInch:
        return value * 25.4;
    case DataTypes::UnitDegree:
        return normalisedDegrees(value);
    case DataTypes::UnitMillimeter:
    default:
        return value;
    }
}

QPixmap cachedPixmapFromFile(const QString &path)
{
    const QCoreApplication *application = QCoreApplication::instance();
    // Pixmaps belong to the GUI thread, so a call from elsewhere, or before the application object
    // exists, gets a null pixmap and a warning.
    if (!application || QThread::currentThread() != application->thread()) {
        qWarning() << "cachedPixmapFromFile: not on the GUI thread, not loaded:" << path;
        return QPixmap();
    }
    const bool highDpi = DocumentManager::useHighDpiPixmaps();
    // Built-in resources never change, so their pixmaps are found again without a look at the
    // files; the cache still limits what stays in memory.
    const bool resource = path.startsWith(QLatin1String(":/"));
    // The density is part of the key; otherwise a pixmap cached at one setting would be returned
    // after a change to the other. Paths outside the resources get no key and skip this cache.
    const QString key = resource ? (highDpi ? QLatin1String("resource@2x:") : QLatin1String("resource:")) + path
                                 : QString();
    QPixmap found;
    if (resource && QPixmapCache::find(key, &found))
        return found;
    QString candidate = path;
    if (highDpi && !path.contains(QLatin1String("@2x"))) {
        const int dot = path.lastIndexOf(QLatin1Char('.'));
        if (dot >= 0) {
            candidate = path.left(dot) + QLatin1String("@2x") + path.mid(dot);
            if (!QFile::exists(candidate))
                candidate = path;
        }
    }
    QPixmap pixmap;
    if (!pixmap.load(candidate) && candidate != path)
        pixmap.load(path); // a damaged "@2x" file falls back to the plain one
    // A failed load is not cached, so the next call tries again.
    if (resource && !pixmap.isNull())
        QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QStringList supportedImageFormats(bool asFilters)
{
    QStringList formats;
    const QList<QByteArray> readable = QImageReader::supportedImageFormats();
    for (const QByteArray &format : readable) {
        const QString name = QString::fromLatin1(format).toLower();
        // PDF is left out even where an image plugin can read it, which also keeps PDF files out
        // of imageFilesFromPath().
        if (name == QLatin1String("pdf"))
            continue;
        formats.append(asFilters ? QStringLiteral("*.") + name : name);
    }
    return formats;
}

QFileInfoList imageFilesFromPath(const QString &folder)
{
    QDir dir(folder);
    // An empty path has to be refused by itself, because QDir takes it for the current directory.
    if (folder.isEmpty() || !dir.exists())
        return {};
    // Name filters of QDir match without regard to case unless asked otherwise.
    return dir.entryInfoList(supportedImageFormats(true), QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
}

// The readable form keeps the hyphens and is in capitals without braces. The other strips
// everything but word characters, which leaves 32 lower-case hex digits.
QString createGuid(bool readable)
{
    QString text = QUuid::createUuid().toString(QUuid::WithBraces);
    if (readable) {
        text.remove(QLatin1Char('{'));
        text.remove(QLatin1Char('}'));
        return text.toUpper();
    }
    static const QRegularExpression nonWord(QStringLiteral("\\W"));
    return text.remove(nonWord);
}

// Gives the same text as md5hashForData() for the same bytes.
QString createHash(const QByteArray &bytes)
{
    return md5Hex(bytes);
}

QString md5hashForData(const QByteArray &bytes)
{
    return md5Hex(bytes);
}

QString md5hashForFile(const QString &path)
{
    if (path.isEmpty())
        return QString();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    Md5Digest hash;
    // One buffer for the whole file, in blocks large enough that the reads cost little next
    // to the digest.
    constexpr qint64 kBlockSize = 1024 * 1024;
    // The buffer is as large as the file, but at least 1 byte and at most 1 MiB. The minimum
    // matters for a file that reports size 0: a read into an empty buffer would return 0 and look
    // like the end. The loop runs until a read returns nothing, not until the reported size, so a
    // file that grows meanwhile is still read to its end.
    QByteArray block(qsizetype(qMin(kBlockSize, qMax(file.size(), qint64(1)))), Qt::Uninitialized);
    for (;;) {
        const qint64 got = file.read(block.data(), block.size());
        // A failed read gives no digest rather than one of a partial file.
        if (got < 0)
            return QString();
        if (got == 0)
            break;
        if (!hash.add(block.constData(), got))
            return QString();
    }
    return hash.hex();
}

// The number is alpha, red, green, blue in hex without leading zeros: opaque red gives "ffff0000",
// fully transparent black just "0". Don't count on eight digits.
QString thempackPresetColorKey(const QColor &color)
{
    return QString::number(color.rgba(), 16);
}

// Succeeds when nothing is left at the path, so an empty or missing path counts as success. The
// first entry that can't be removed ends the work with false, and whatever was deleted by then
// stays deleted.
bool removeDirRecursive(const QString &path)
{
    if (path.isEmpty())
        return true;
    const QFileInfo target(path);
    // A link to a folder is removed itself; what it points to is not ours to delete.
    if (target.isSymLink())
        return QFile::remove(path);
    QDir dir(path);
    if (!dir.exists())
        return true;
    // Hidden and system entries must be listed too, broken links among them, or they would stay
    // behind and make the final rmdir() fail.
    const QFileInfoList entries = dir.entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::DirsFirst);
    for (const QFileInfo &entry : entries) {
        bool removed;
        // isDir() follows links, so a link to a folder needs the second test to be unlinked as a
        // file instead of entered.
        if (entry.isDir() && !entry.isSymLink())
            removed = removeDirRecursive(entry.absoluteFilePath());
        else
            removed = QFile::remove(entry.absoluteFilePath());
        if (!removed)
            return false;
    }
    return dir.rmdir(dir.absolutePath());
}

// Refuses separators of both kinds and two dots in a row anywhere, so "a..b" fails as well as
// "../b".
bool isPlainFileName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && !name.contains(QLatin1String(".."));
}

bool isWebAddress(const QUrl &url)
{
    return url.isValid() && !url.isRelative() && !url.host().isEmpty()
           && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"));
}

QString plainFileNameFrom(const QString &title, const QString &fallback)
{
    QString name;
    name.reserve(title.size());
    for (const QChar c : title) {
        // Control characters and the characters that common file systems reserve become
        // underscores: "a/b: c" turns into "a_b_ c".
        const bool refused = c.category() == QChar::Other_Control || QStringLiteral("/\\:*?\"<>|").contains(c);
        name += refused ? QLatin1Char('_') : c;
    }
    name = name.trimmed();
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    // Dropping leading dots can expose a space, as in ". name", so the text is trimmed once more.
    // If nothing is left, or two dots in a row remain, the fallback is returned as given.
    name = name.trimmed();
    return isPlainFileName(name) ? name : fallback;
}

// Failure is only logged; a caller that must know uses the directory or checks for it afterwards.
void ensureDir(const QString &path)
{
    if (QDir(path).exists())
        return;
    if (!QDir().mkpath(path))
        qDebug() << "void ensureDir(const QString &)" << "can not create directory:" << path;
}

bool ensurePrivateDir(const QString &path)
{
    if (path.isEmpty())
        return false;
    // Cleaning drops a trailing slash. With it, absolutePath() below would name the folder itself
    // rather than its parent, and mkpath() would create it with ordinary permissions.
    const QString clean = QDir::cleanPath(path);
    const QByteArray native = QFile::encodeName(clean);
    if (!QFileInfo(clean).isDir()) {
        const QString parent = QFileInfo(clean).absolutePath();
        // Parents get the usual mode; the last folder alone is made with 0700, from the moment it
        // exists. EEXIST is no failure, since another process may have created it in between; the
        // stat() below decides whether it really is a folder.
        if (!QDir().mkpath(parent) || (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)) {
            qDebug() << "bool ensurePrivateDir(const QString &)" << "can not create directory:" << path;
            return false;
        }
    }
    struct stat info;
    if (::stat(native.constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    // This also narrows a folder that existed before. The mask drops the file type but keeps the
    // set-id and sticky bits, so those count as a difference too.
    if ((info.st_mode & 07777) != 0700 && ::chmod(native.constData(), 0700) != 0) {
        qDebug() << "bool ensurePrivateDir(const QString &)" << "can not restrict directory:" << path;
        return false;
    }
    return true;
}

bool openPrivateFile(QFile &file, QIODevice::OpenMode mode)
{
    if (!file.open(mode, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    struct stat info;
    // The permissions passed to open() apply when the file is created. One that already existed
    // keeps its old mode, so it is narrowed through the open handle, which refers to this very
    // file even if its name is moved.
    if (::fstat(file.handle(), &info) == 0 && (info.st_mode & 07777) != 0600)
        ::fchmod(file.handle(), 0600);
    return true;
}

bool openPrivateSaveFile(QSaveFile &file)
{
    // The save file takes the mode of the file it replaces or the umask's; the rename keeps
    // the mode of the written copy, so that copy is narrowed.
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.handle() >= 0)
        ::fchmod(file.handle(), 0600);
    return true;
}

QString setAsideUnreadableFile(const QString &path)
{
    const QString aside = path + QStringLiteral(".unreadable-")
                          + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = aside;
    // exists() follows links and reports false for a broken one, hence the separate link test. If
    // the name is taken, "-2", "-3" and so on are appended. An empty result tells the caller that
    // the file is still at its old path.
    for (int n = 2; QFileInfo::exists(target) || QFileInfo(target).isSymLink(); ++n)
        target = aside + QLatin1Char('-') + QString::number(n);
    return QFile::rename(path, target) ? target : QString();
}

QString applicationDirBundlePath()
{
    // The installed tree holds bin/ with the executable and Resources/ beside it.
    if (PlatformAnswers::current().bundlePath)
        return *PlatformAnswers::current().bundlePath;
    // For an executable in /opt/app/bin this gives /opt/app. A bundle path set in PlatformAnswers
    // takes precedence.
    return QDir::cleanPath(PlatformPaths::executableDirectory() + QStringLiteral("/.."));
}

QString resolveLongFileName(const QString &fileName)
{
    return fileName;
}

// Produces text for comparing paths without touching the disk. Composed normalisation makes an
// accented letter written as one character equal to the same letter written as base plus accent.
// Relative paths stay relative and links are not resolved.
QString filePathKey(const QString &path)
{
    if (path.isEmpty())
        return path;
    return QDir::cleanPath(path).normalized(QString::NormalizationForm_C);
}

// Compares the text first, which also works for files that don't exist, and then the canonical
// paths, which see through links and relative parts. Empty paths match nothing, not even each
// other.
bool isSameFilePath(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    if (filePathKey(a) == filePathKey(b))
        return true;
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    // A missing file has an empty canonical path; without this test two different missing files
    // would count as the same.
    if (canonicalA.isEmpty())
        return false;
    return canonicalA == QFileInfo(b).canonicalFilePath();
}

QString addDoubleDotIfNeeded(const QString &label)
{
    if (label.endsWith(QLatin1Char(':')))
        return label;
    return label + QLatin1Char(':');
}

// Takes off a single colon, so "Size::" becomes "Size:".
QString removeDoubleDotIfNeeded(const QString &label)
{
    if (label.endsWith(QLatin1Char(':')))
        return label.left(label.size() - 1);
    return label;
}

// Returns the name itself if it is free, otherwise the first free number from 1: with "Page" and
// "Page 1" taken, the result is "Page 2". The caller must add the result to the set before asking
// for another name.
QString calculateUniqueName(const QString &name, const QSet<QString> &taken)
{
    QString candidate = name;
    int counter = 1;
    while (taken.contains(candidate)) {
        candidate = QStringLiteral("%1 %2").arg(name).arg(counter);
        ++counter;
    }
    return candidate;
}

// A variant holding a single string converts to a list of one, so both forms work; without any
// family the result is empty.
QString textFontFamily(const QVariant &fontFamilies)
{
    const QStringList families = fontFamilies.toStringList();
    return families.isEmpty() ? QString() : families.first();
}

QString sizeToString(const QSize &size)
{
    return QStringLiteral("QSize(%1, %2)").arg(size.width()).arg(size.height());
}

// An empty responder brings back the real dialog.
void setQuestionMessageBoxResponder(const QuestionMessageBoxResponder &responder)
{
    QMutexLocker locker(&sResponderMutex);
    sQuestionResponder = responder;
}

// Returns 0 for the first button, 1 for the second and -1 if neither was clicked. An empty first
// text is replaced by that of the standard OK button, and an empty second text leaves the second
// button out.
int questionMessageBox(QWidget *parent, const QString &title, const QString &text,
                       const QString &firstButton, const QString &secondButton)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent,
                    Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    QString firstText = firstButton;
    if (firstText.isEmpty()) {
        // The standard button's text, translated as the button box shows it.
        QDialogButtonBox standard(QDialogButtonBox::Ok);
        firstText = standard.button(QDialogButtonBox::Ok)->text();
    }
    QPushButton *first = box.addButton(firstText, QMessageBox::AcceptRole);
    QPushButton *second = nullptr;
    if (!secondButton.isEmpty())
        second = box.addButton(secondButton, QMessageBox::ActionRole);

    // The responder is copied under the lock and called after its release. Holding the mutex
    // during the call would deadlock a responder that sets another one, and would block other
    // threads for as long as it runs.
    QuestionMessageBoxResponder responder;
    {
        QMutexLocker locker(&sResponderMutex);
        responder = sQuestionResponder;
    }
    if (responder)
        responder(&box);
    else
        box.exec();

    QAbstractButton *clicked = box.clickedButton();
    if (clicked && clicked == first)
        return 0;
    if (clicked && second && clicked == second)
        return 1;
    return -1;
}

// Numbers a thread on its first call and returns the same number from then on. The application's
// thread gets 0, others 1, 2 and so on. A thread that asks before the application object exists
// gets a counted number and keeps it, even if it later turns out to be the application's.
int _threadId()
{
    QMutexLocker locker(&sThreadIdMutex);
    if (tThreadNumber >= 0)
        return tThreadNumber;
    const QCoreApplication *app = QCoreApplication::instance();
    tThreadNumber = (app && app->thread() == QThread::currentThread()) ? 0 : ++sThreadCounter;
    return tThreadNumber;
}

namespace {

// Tracks the open elements with the real parser and stops at the first one beyond the limit. A
// syntax error also ends the loop and gives true: this judges depth alone, and the later parse
// reports the error.
bool nestingWithinLimit(QXmlStreamReader &reader, int maxDepth)
{
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (++depth > maxDepth)
                return false;
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    return true;
}

// The deepest element nesting as the markup alone shows it, found in one pass over the text
// without building tokens: exact for well-formed text, and never below the depth the parser
// reaches before an error stops it. -1 for text whose document type may declare entities, which
// only the parser can expand.
template <typename Char>
int markupDepthBound(const Char *p, const Char *end)
{
    // The end is checked before each character, so a mark cut off by the end of the text is no
    // match and nothing beyond it is read.
    const auto startsWith = [&end](const Char *at, const char *what) {
        for (; *what; ++what, ++at) {
            if (at == end || *at != Char(*what))
                return false;
        }
        return true;
    };
    // Returns the position after the mark, or the end if it never comes, which then finishes the
    // outer loop.
    const auto skipPast = [&end, &startsWith](const Char *at, const char *what) {
        while (at != end && !startsWith(at, what))
            ++at;
        return at == end ? end : at + std::strlen(what);
    };
    int depth = 0;
    int deepest = 0;
    while (p != end) {
        while (p != end && *p != Char('<'))
            ++p;
        if (p == end || ++p == end)
            break;
        if (*p == Char('/')) {
            --depth;
            p = skipPast(p, ">");
        } else if (*p == Char('?')) {
            p = skipPast(p, "?>");
        } else if (startsWith(p, "!--")) {
            // Scanning resumes after the opening mark, so its own hyphens can't serve as part of
            // the closing one. The 8 below does the same for CDATA.
            p = skipPast(p + 3, "-->");
        } else if (startsWith(p, "![CDATA[")) {
            p = skipPast(p + 8, "]]>");
        } else if (startsWith(p, "!DOCTYPE")) {
            // Only a document type with an internal subset can declare entities. Should a '>' in
            // a quoted name end the scan early, the subset's declarations still lead to -1 below.
            for (; p != end && *p != Char('>'); ++p) {
                if (*p == Char('['))
                    return -1;
            }
        } else if (*p == Char('!')) {
            // Any other declaration is left to the parser, as for a document type with a subset.
            return -1;
        } else {
            // For "<a><b/></a>" the depth goes 1, 2, back to 1 at "/>", then 0, and deepest stays
            // 2. An empty element therefore counts as a level of its own.
            deepest = std::max(deepest, ++depth);
            // To the end of the start tag: a '>' or "/>" inside a quoted value does not end it.
            Char quote = 0;
            // Remembers the last character, quoted ones included. In <a b="/"> it is the quote
            // when '>' arrives, so the slash in the value is not taken for an empty element.
            Char previous = 0;
            for (; p != end; ++p) {
                const Char c = *p;
                if (quote) {
                    if (c == quote)
                        quote = 0;
                } else if (c == Char('"') || c == Char('\'')) {
                    quote = c;
                } else if (c == Char('>')) {
                    if (previous == Char('/'))
                        --depth;
                    ++p;
                    break;
                }
                previous = c;
            }
        }
    }
    return deepest;
}

// Bytes whose markup characters are the bytes themselves: no UTF-16 or UTF-32 (a zero byte among
// the first four) and no declared encoding other than UTF-8 or one of its single-byte subsets.
bool isAsciiCompatibleXml(const QByteArray &xml)
{
    // A false answer costs time, not correctness: the caller then asks the parser, which knows the
    // encodings.
    if (xml.left(4).contains('\0'))
        return false;
    QByteArrayView text(xml);
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);
    // XML without a declaration is UTF-8 unless a byte order mark says otherwise.
    if (!text.startsWith("<?xml"))
        return true;
    const qsizetype close = text.indexOf("?>");
    if (close < 0)
        return false;
    const QByteArray declaration = text.first(close).toByteArray().toLower();
    const qsizetype key = declaration.indexOf("encoding");
    if (key < 0)
        return true;
    static const QRegularExpression value(QStringLiteral("^\\s*=\\s*[\"']([^\"']*)[\"']"));
    // The 8 skips the word "encoding" itself, leaving for instance ="utf-8" for the pattern. The
    // declaration was lowered before, so "UTF-8" matches the names below.
    const QRegularExpressionMatch match = value.match(QString::fromLatin1(declaration.mid(key + 8)));
    if (!match.hasMatch())
        return false;
    const QString name = match.captured(1);
    return name == QLatin1String("utf-8") || name == QLatin1String("us-ascii") || name == QLatin1String("iso-8859-1");
}

} // namespace

double textToDouble(QStringView text, bool *ok)
{
    // Digits with at most a leading minus, a point and an exponent, in ASCII: read in place. Any
    // other text, and numbers out of range, take the full conversion.
    constexpr int kLongest = 64;
    const qsizetype size = text.size();
    if (size > 0 && size <= kLongest) {
        char ascii[kLongest];
        bool plain = true;
        for (qsizetype i = 0; i < size && plain; ++i) {
            const char16_t c = text[i].unicode();
            plain = (c >= u'0' && c <= u'9') || c == u'.' || c == u'-' || c == u'+' || c == u'e' || c == u'E';
            // The narrowing may garble a non-ASCII character, but then plain is false and the
            // buffer is not used as a number.
            ascii[i] = char(c);
        }
        const qsizetype digit = ascii[0] == '-' ? 1 : 0;
        // Asking for a digit first sends ".5" and "+5" to the toolkit's conversion, so its rules
        // decide about them.
        if (plain && digit < size && ascii[digit] >= '0' && ascii[digit] <= '9') {
            double value = 0.0;
            const std::from_chars_result read = std::from_chars(ascii, ascii + size, value);
            // from_chars() stops quietly at the first character that doesn't fit: "1-2" reads as 1
            // with the rest left over. Only a complete read is accepted.
            if (read.ec == std::errc() && read.ptr == ascii + size) {
                if (ok)
                    *ok = true;
                return value;
            }
        }
    }
    return text.toDouble(ok);
}

// Everything except empty text, "0" and "false" in any case is true, so "no" and " 0" are true as
// well.
bool textToBool(QStringView text)
{
    return !(text.isEmpty() || text == u"0" || text.compare(u"false", Qt::CaseInsensitive) == 0);
}

bool isXmlNestingWithinLimit(const QString &xml, int maxDepth)
{
    const auto *text = reinterpret_cast<const char16_t *>(xml.utf16());
    const int bound = markupDepthBound(text, text + xml.size());
    // A bound within the limit settles the matter cheaply. A larger one may be too high for
    // malformed text, and -1 says nothing, so both go on to the parser for the exact answer.
    if (bound >= 0 && bound <= maxDepth)
        return true;
    QXmlStreamReader reader(xml);
    return nestingWithinLimit(reader, maxDepth);
}

bool isXmlNestingWithinLimit(const QByteArray &xml, int maxDepth)
{
    // The quick pass compares single bytes and would misread markup in UTF-16, so other encodings
    // go straight to the parser.
    if (isAsciiCompatibleXml(xml)) {
        const int bound = markupDepthBound(xml.constData(), xml.constData() + xml.size());
        if (bound >= 0 && bound <= maxDepth)
            return true;
    }
    QXmlStreamReader reader(xml);
    return nestingWithinLimit(reader, maxDepth);
}

namespace {

template <typename Text>
bool setContentWithinLimit(QDomDocument &document, const Text &xml, QString *message, int *line, int *column)
{
    // The check comes before setContent(), so text nested too deeply never becomes a tree. The
    // overload for the text type is picked here, strings and bytes each having their own scan.
    if (!isXmlNestingWithinLimit(xml)) {
        // A refusal looks like a parse error to the caller: false, an empty document and a
        // message, with line and column 0 because no position is known. Each output pointer may be
        // null.
        document.clear();
        if (message)
            *message = QStringLiteral("elements nested deeper than %1").arg(kMaxXmlNestingDepth);
        if (line)
            *line = 0;
        if (column)
            *column = 0;
        return false;
    }
    return document.setContent(xml, message, line, column);
}

} // namespace

bool setXmlContentWithinLimit(QDomDocument &document, const QByteArray &xml, QString *message, int *line,
                              int *column)
{
    return setContentWithinLimit(document, xml, message, line, column);
}

bool setXmlContentWithinLimit(QDomDocument &document, const QString &xml, QString *message, int *line, int *column)
{
    return setContentWithinLimit(document, xml, message, line, column);
}

// Without an application object there is no GUI thread yet, and the answer is false.
bool isOnGuiThread()
{
    const QCoreApplication *application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

bool callWhenFontsChange(const std::function<void()> &action)
{
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!app)
        return false;
    // Using the application as context ends the connection when it is destroyed, but not before,
    // so whatever the action captures must live that long. Each call adds another connection.
    QObject::connect(app, &QGuiApplication::fontDatabaseChanged, app, action);
    return true;
}
