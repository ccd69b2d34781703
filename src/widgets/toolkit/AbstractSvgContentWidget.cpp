#include "widgets/toolkit/AbstractSvgContentWidget.h"

#include "images/ImageHelper.h"
#include "widgets/toolkit/SvgImageButton.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

AbstractSvgContentWidget::AbstractSvgContentWidget(QObject* owner)
    : mOwner(owner)
{
    init();
}

AbstractSvgContentWidget::~AbstractSvgContentWidget()
{
    cleanup();
}

QColor AbstractSvgContentWidget::svgHoverColor() const
{
    return mHoverColor;
}

void AbstractSvgContentWidget::setSvgHoverColor(const QColor& color)
{
    mHoverColor = color;
}

QColor AbstractSvgContentWidget::svgFillColor() const
{
    return mFillColor;
}

void AbstractSvgContentWidget::setSvgFillColor(const QColor& color)
{
    mFillColor = color;
}

QColor AbstractSvgContentWidget::svgDisabledColor() const
{
    return mDisabledColor;
}

void AbstractSvgContentWidget::setSvgDisabledColor(const QColor& color)
{
    mDisabledColor = color;
}

QString AbstractSvgContentWidget::filePath() const
{
    return mFilePath;
}

void AbstractSvgContentWidget::setFilePath(const QString& path)
{
    mFilePath = path;
    cleanup();
    // Read when first drawn or recoloured: many buttons get a picture they never show.
    mLoadPending = true;
}

void AbstractSvgContentWidget::ensureLoaded()
{
    if (!mLoadPending)
        return;
    mLoadPending = false;
    const QString& path = mFilePath;
    QByteArray content;
    mBuiltIn = loadBuiltInPicture(path, mDocument, content);
    if (!mBuiltIn) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            if (!mDocument.setContent(&file))
                mDocument.clear();
        }
        if (!mDocument.isNull())
            content = mDocument.toByteArray(1);
    }
    mRenderer = new QSvgRenderer(mOwner);
    // The renderer reads the picture when it first has to draw it: a kept rendering often
    // spares it that.
    mRendererContent = content;
    mRendererStale = !mDocument.isNull();
}

QSvgRenderer* AbstractSvgContentWidget::loadedRenderer()
{
    ensureLoaded();
    if (mRenderer && mRendererStale) {
        mRendererStale = false;
        mRenderer->load(mRendererContent);
        mRendererContent.clear();
    }
    return mRenderer;
}

bool AbstractSvgContentWidget::loadBuiltInPicture(const QString& path, QDomDocument& document, QByteArray& content)
{
    // Built-in pictures never change, and every tool-bar and side-bar button reads one: each is
    // parsed once and handed out as a copy of its own, which recolouring may change.
    if (!path.startsWith(QLatin1String(":/")))
        return false;
    struct Parsed {
        QDomDocument document;
        QByteArray content;
    };
    static QMutex mutex;
    static QHash<QString, Parsed> parsed;
    const QMutexLocker lock(&mutex);
    auto found = parsed.find(path);
    if (found == parsed.end()) {
        Parsed entry;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || !entry.document.setContent(&file))
            return false;
        entry.content = entry.document.toByteArray(1);
        found = parsed.insert(path, entry);
    }
    document = found->document.cloneNode(true).toDocument();
    content = found->content;
    return true;
}

double AbstractSvgContentWidget::padding() const
{
    return mPadding;
}

void AbstractSvgContentWidget::setPadding(double padding)
{
    mPadding = padding;
}

double AbstractSvgContentWidget::rotation() const
{
    return mRotation;
}

void AbstractSvgContentWidget::setRotation(double rotation)
{
    mRotation = rotation;
}

void AbstractSvgContentWidget::init()
{
    cleanup();
    mRotation = 0;
    mFilePath.clear();
    mHoverColor = QColor(Qt::transparent);
    mFillColor = QColor(Qt::transparent);
    mDisabledColor = QColor(Qt::transparent);
    mPadding = 0;
    mRotateAroundContents = false;
}

void AbstractSvgContentWidget::setColor(const QColor& color)
{
    ensureLoaded();
    QDomElement root = mDocument.documentElement();
    if (root.isNull() || !root.hasAttribute(QStringLiteral("fill")))
        return;
    const QString name = color.name(QColor::HexRgb).toUpper();
    // Painting recolours on every paint; parse again only when the colour really changes.
    if (root.attribute(QStringLiteral("fill")) == name && mRenderer && (mRendererStale || mRenderer->isValid()))
        return;
    root.setAttribute(QStringLiteral("fill"), name);
    reloadRenderer();
}

void AbstractSvgContentWidget::changeAttributes(const QString& name, const QString& value)
{
    // The renderer keeps drawing what it read before: a read still pending happens now, and
    // the picture no longer is the built-in one in a colour of its own.
    loadedRenderer();
    mBuiltIn = false;
    QDomElement root = mDocument.documentElement();
    if (!root.isNull() && root.hasAttribute(name))
        root.setAttribute(name, value);
}

void AbstractSvgContentWidget::cleanup()
{
    mLoadPending = false;
    mRendererStale = false;
    mBuiltIn = false;
    mRendererContent.clear();
    if (mRenderer)
        mRenderer->deleteLater();
    mRenderer = nullptr;
    mDocument.clear();
}

void AbstractSvgContentWidget::reloadRenderer()
{
    if (!mRenderer)
        return;
    mRendererContent = mDocument.toByteArray(1);
    mRendererStale = true;
}

QSize AbstractSvgContentWidget::pictureSize()
{
    // Recolouring leaves a built-in picture's size: it is read once per picture.
    static QMutex mutex;
    static QHash<QString, QSize> known;
    if (mBuiltIn) {
        const QMutexLocker lock(&mutex);
        const auto found = known.constFind(mFilePath);
        if (found != known.constEnd())
            return *found;
    }
    const QSize size = loadedRenderer()->viewBox().size();
    if (mBuiltIn) {
        const QMutexLocker lock(&mutex);
        known.insert(mFilePath, size);
    }
    return size;
}

void AbstractSvgContentWidget::renderSvg(QPainter* painter, QStyleOption* option)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    ensureLoaded();
    if (mFilePath.isEmpty() || !mRenderer) {
        painter->restore();
        return;
    }

    QColor color;
    if (!(option->state & QStyle::State_Enabled))
        color = mDisabledColor;
    else if (option->state & (QStyle::State_MouseOver | QStyle::State_Sunken | QStyle::State_On))
        color = mHoverColor;
    else
        color = mFillColor;
    if (color.isValid() && color != QColor(Qt::transparent))
        setColor(color);

    const QRect rect = option->rect;
    const QSize available(int(rect.width() - mPadding), int(rect.height() - mPadding));
    const QSize imageSize = pictureSize().scaled(available, Qt::KeepAspectRatio);

    QPoint topLeft = rect.topLeft();
    if (qobject_cast<const SvgImageButton*>(option->styleObject)) {
        // Integer centring on the inclusive edges, as the buttons' pixel layout expects.
        const int centreX = (rect.left() + rect.right()) / 2;
        const int centreY = (rect.top() + rect.bottom()) / 2;
        topLeft = QPoint(centreX - (imageSize.width() - 1) / 2, centreY - (imageSize.height() - 1) / 2);
    }

    if (!imageSize.isEmpty()) {
        if (mBuiltIn && mRotation == 0) {
            const QRectF area(QPointF(0, 0), QSizeF(imageSize));
            // Every tool bar and side bar shows the same few pictures in the same colours: each is
            // rendered once per colour, size and device, then laid down as pixels.
            const qint32 numbers[] = {imageSize.width(), imageSize.height()};
            QString key = QStringLiteral("svg/");
            key.append(reinterpret_cast<const QChar*>(numbers), int(sizeof(numbers) / sizeof(QChar)));
            key += mDocument.documentElement().attribute(QStringLiteral("fill"));
            key += QLatin1Char('/');
            key += mFilePath;
            ImageHelper::drawCachedRendering(painter, key, QPointF(topLeft), area,
                                             [this, &area](QPainter* target) { loadedRenderer()->render(target, area); });
        } else {
            loadedRenderer()->render(painter, QRectF(topLeft, imageSize));
        }
    }
    painter->restore();
}
