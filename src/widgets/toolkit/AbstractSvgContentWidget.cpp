#include "widgets/toolkit/AbstractSvgContentWidget.h"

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
    if (!loadBuiltInPicture(path, mDocument, content)) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            if (!mDocument.setContent(&file))
                mDocument.clear();
        }
        if (!mDocument.isNull())
            content = mDocument.toByteArray(1);
    }
    mRenderer = new QSvgRenderer(mOwner);
    if (!mDocument.isNull())
        mRenderer->load(content);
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
    const QDomElement root = mDocument.documentElement();
    if (root.isNull() || !root.hasAttribute(QStringLiteral("fill")))
        return;
    const QString name = color.name(QColor::HexRgb).toUpper();
    // Painting recolours on every paint; parse again only when the colour really changes.
    if (root.attribute(QStringLiteral("fill")) == name && mRenderer && mRenderer->isValid())
        return;
    changeAttributes(QStringLiteral("fill"), name);
    reloadRenderer();
}

void AbstractSvgContentWidget::changeAttributes(const QString& name, const QString& value)
{
    ensureLoaded();
    QDomElement root = mDocument.documentElement();
    if (!root.isNull() && root.hasAttribute(name))
        root.setAttribute(name, value);
}

void AbstractSvgContentWidget::cleanup()
{
    mLoadPending = false;
    if (mRenderer)
        mRenderer->deleteLater();
    mRenderer = nullptr;
    mDocument.clear();
}

void AbstractSvgContentWidget::reloadRenderer()
{
    if (mRenderer)
        mRenderer->load(mDocument.toByteArray(1));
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

    const QRect rect = option->rect;
    const QSize available(int(rect.width() - mPadding), int(rect.height() - mPadding));
    const QSize imageSize = mRenderer->viewBox().size().scaled(available, Qt::KeepAspectRatio);

    QPoint topLeft = rect.topLeft();
    if (qobject_cast<const SvgImageButton*>(option->styleObject)) {
        // Integer centring on the inclusive edges, as the buttons' pixel layout expects.
        const int centreX = (rect.left() + rect.right()) / 2;
        const int centreY = (rect.top() + rect.bottom()) / 2;
        topLeft = QPoint(centreX - (imageSize.width() - 1) / 2, centreY - (imageSize.height() - 1) / 2);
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

    if (!imageSize.isEmpty())
        mRenderer->render(painter, QRectF(topLeft, imageSize));
    painter->restore();
}
