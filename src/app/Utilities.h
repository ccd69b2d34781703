#pragma once

#include <QFileInfoList>
#include <QHash>
#include <QIODevice>
#include <QLineF>
#include <QLinearGradient>
#include <QMutex>
#include <QPixmap>
#include <QPointF>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

#include "app/DataTypes.h"

class QDomDocument;
class QColor;
class QFile;
class QSaveFile;
class QImage;
class QMessageBox;
class QPainter;
class QUrl;
class QWidget;

// Shared free functions: units and geometry, pixmaps, ids and digests, folders and paths,
// label texts, the question box and thread numbers for log lines.

// Geometry and units. Model lengths are millimetres, model angles degrees.
double deg2rad(double degrees);
double rad2deg(double radians);
// Rounds the magnitude of value up to a whole number of steps, away from zero.
double upRound(double value, double step);
QPointF mirroredPoint(double axisX, const QPointF &point);
QLineF perpendicularThroughPoint(const QPointF &point, const QLineF &line);
double dpi(double lengthMm, double pixels);
double deviceScale(QPainter *painter);
double _platformFontSize(double size);
QLinearGradient getGradientFromImage(const QPointF &start, const QPointF &end, const QImage &mask, int step);
QString displayUnitSuffix(DataTypes::Unit unit);
double toDisplayUnit(DataTypes::Unit unit, double value);
double fromDisplayUnit(DataTypes::Unit unit, double value);

// Images, ids and digests.
// Pixmaps exist on the GUI thread only: any other thread gets a null pixmap.
QPixmap cachedPixmapFromFile(const QString &path);
QStringList supportedImageFormats(bool asFilters);
QFileInfoList imageFilesFromPath(const QString &folder);
QString createGuid(bool readable);
// The image id: MD5 of exactly these bytes, 32 lower-case hexadecimal digits.
QString createHash(const QByteArray &bytes);
QString md5hashForData(const QByteArray &bytes);
// Empty when the file cannot be read.
QString md5hashForFile(const QString &path);
QString thempackPresetColorKey(const QColor &color);

// Whether the caller runs on the GUI thread of a running application.
bool isOnGuiThread();

// Runs the action whenever the fonts on offer change (an application font added or removed),
// for caches of text measures and outlines; false without a GUI application to tell it.
bool callWhenFontsChange(const std::function<void()> &action);

// The value that compute() gives for a text, computed once and kept until the fonts on offer
// change: for measures and outlines of texts many items show alike. Tag keeps the caches of
// different callers apart.
template <class Tag, class Value, class Compute>
Value cachedForFonts(const QString &text, Compute compute)
{
    static QMutex mutex;
    static QHash<QString, Value> known;
    static const bool watched = callWhenFontsChange([] {
        const QMutexLocker lock(&mutex);
        known.clear();
    });
    Q_UNUSED(watched);
    const QMutexLocker lock(&mutex);
    const auto found = known.constFind(text);
    if (found != known.constEnd())
        return *found;
    const Value value = compute();
    known.insert(text, value);
    return value;
}

// Files and folders.
bool removeDirRecursive(const QString &path);
void ensureDir(const QString &path);
// The folder (created when missing, its parents as usual) is made its owner's alone (0700).
bool ensurePrivateDir(const QString &path);
// Opens the file; one it creates is its owner's alone (0600), and an older one is made so.
bool openPrivateFile(QFile &file, QIODevice::OpenMode mode);
// Opens the save file for writing; what it commits is its owner's alone (0600).
bool openPrivateSaveFile(QSaveFile &file);
// Renames a file that cannot be read to a free name beside it ("<name>.unreadable-<time>"), so
// nothing overwrites or deletes it; returns the new path, empty when the rename failed.
QString setAsideUnreadableFile(const QString &path);
QString applicationDirBundlePath();
QString resolveLongFileName(const QString &fileName);
QString filePathKey(const QString &path);
// A name that stays inside the folder it is appended to: not empty, no separator, no "..".
bool isPlainFileName(const QString &name);
// An absolute http or https address with a host: the only kind the program hands to the browser.
bool isWebAddress(const QUrl &url);
// A plain file name made from a title: separators, characters file systems refuse and control
// characters become "_", leading dots and outer spaces go; fallback when nothing is left.
QString plainFileNameFrom(const QString &title, const QString &fallback);
bool isSameFilePath(const QString &a, const QString &b);

// Texts and dialogs.
QString addDoubleDotIfNeeded(const QString &label);
QString removeDoubleDotIfNeeded(const QString &label);
QString calculateUniqueName(const QString &name, const QSet<QString> &taken);
QString textFontFamily(const QVariant &fontFamilies);
QString sizeToString(const QSize &size);
// 0 when the first button closed the box, 1 for the second, -1 otherwise.
int questionMessageBox(QWidget *parent, const QString &title, const QString &text,
                       const QString &firstButton, const QString &secondButton);

// Answers question boxes instead of running them modally (tests, scripted runs): the responder
// gets the prepared box and clicks one of its buttons, or none. An empty function restores the
// modal box.
using QuestionMessageBoxResponder = std::function<void(QMessageBox *box)>;
void setQuestionMessageBoxResponder(const QuestionMessageBoxResponder &responder);

// Threads: 0 for the main thread, 1, 2, ... for other threads in the order of their first call.
int _threadId();

// Numbers and flags read from saved attributes. textToDouble gives what QStringView::toDouble
// gives, without its locale machinery for the plain decimal numbers a saved file holds;
// textToBool gives what a QVariant holding the text gives: false for empty text, "0" and
// "false" in any case, true for anything else.
double textToDouble(QStringView text, bool *ok = nullptr);
bool textToBool(QStringView text);

// XML read from files and downloads: an element nested deeper than this is refused before the
// document is built (building a deeply nested document takes time growing with the square of
// the depth). Far above any real project.
constexpr int kMaxXmlNestingDepth = 512;
// True when no element of the text is nested deeper than maxDepth (the root is at depth 1). Text
// that is not well-formed XML passes: its parser refuses it on its own.
bool isXmlNestingWithinLimit(const QString &xml, int maxDepth = kMaxXmlNestingDepth);
bool isXmlNestingWithinLimit(const QByteArray &xml, int maxDepth = kMaxXmlNestingDepth);
// Builds the document from XML read from outside, after the nesting check: a text nested too
// deep is refused like one that does not parse, with its own message, so each reader reports it
// in its usual way. The arguments after the text are those of QDomDocument::setContent.
bool setXmlContentWithinLimit(QDomDocument &document, const QByteArray &xml, QString *message = nullptr,
                              int *line = nullptr, int *column = nullptr);
bool setXmlContentWithinLimit(QDomDocument &document, const QString &xml, QString *message = nullptr,
                              int *line = nullptr, int *column = nullptr);
