#pragma once

#include "model/persistence/PropertyObserver.h"
#include "model/persistence/Storable.h"

#include <QList>
#include <QSet>
#include <QTextCharFormat>

class Project;

// The page numbering of a project: whether numbers are printed, where on the page, in which
// decoration and typeface, and how many pages at the start and the end go without a number.
class Pagination : public PropertyObserver, public Storable
{
    Q_OBJECT
    Q_MOC_INCLUDE("model/project/Project.h")
    Q_PROPERTY(bool active READ active WRITE setActive)
    Q_PROPERTY(Qt::Alignment position READ position WRITE setPosition)
    Q_PROPERTY(int paginationType READ paginationType WRITE setPaginationType)
    Q_PROPERTY(QTextCharFormat format READ format WRITE setFormat)
    Q_PROPERTY(bool firstPageVisible READ firstPageVisible WRITE setFirstPageVisible)
    Q_PROPERTY(bool lastPageVisible READ lastPageVisible WRITE setLastPageVisible)
    Q_PROPERTY(int startOffset READ startOffset WRITE setStartOffset)
    Q_PROPERTY(int endOffset READ endOffset WRITE setEndOffset)

public:
    explicit Pagination(QObject* parent = nullptr);
    ~Pagination() override;

    virtual bool active() const { return mActive; }
    virtual void setActive(bool active);
    // The alignment on right-hand pages; left-hand pages use its mirror image.
    virtual Qt::Alignment position() const { return mPosition; }
    virtual void setPosition(Qt::Alignment position);
    // 0 the plain number, 1 "- n -", 2 "[ n ]".
    virtual int paginationType() const { return mPaginationType; }
    virtual void setPaginationType(int type);
    virtual QTextCharFormat format() const { return mFormat; }
    virtual void setFormat(const QTextCharFormat& format);
    // Kept with the project; the numbering does not consult them.
    virtual bool firstPageVisible() const { return mFirstPageVisible; }
    virtual void setFirstPageVisible(bool visible);
    virtual bool lastPageVisible() const { return mLastPageVisible; }
    virtual void setLastPageVisible(bool visible);
    virtual int startOffset() const { return mStartOffset; }
    virtual void setStartOffset(int offset);
    virtual int endOffset() const { return mEndOffset; }
    virtual void setEndOffset(int offset);

    void init() override;
    void initFromNode(const QDomElement& element, Storable::SaveMode mode) override;
    void saveToNode(QDomElement& element, Storable::SaveMode mode) const override;

    // Each changes one property of the format, as one "format" step, and only when it differs.
    void setBold(bool bold);
    void setItalic(bool italic);
    void setTextColor(const QColor& color);
    void setFontFamily(const QString& family);
    void setFontPointSize(double size);

    // Copies every setting; no step, no announcement.
    void assignFromOther(Pagination* other);
    void setProject(Project* project);
    Project* project() const;

private:
    void setFormatHelper(const QTextCharFormat& change);

    bool mActive = false;
    Qt::Alignment mPosition;
    int mPaginationType = 0;
    QTextCharFormat mFormat;
    bool mFirstPageVisible = false;
    bool mLastPageVisible = false;
    int mStartOffset = 0;
    int mEndOffset = 0;
};

// The members of the set in ascending order.
QList<int> sortedList(const QSet<int>& values);
