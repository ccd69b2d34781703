#pragma once

#include <QByteArray>
#include <QColor>
#include <QDomDocument>
#include <QPointer>
#include <QSize>
#include <QString>

class QObject;
class QPainter;
class QStyleOption;
class QSvgRenderer;

// Mix-in of the controls that draw a single-colour SVG image recoloured by state: one colour for
// the normal state, one for hovered, pressed or checked, one for disabled. Qt's transparent colour
// keeps the image's own colours. Always the second base of a widget class.
class AbstractSvgContentWidget
{
public:
    // owner: the widget itself; the renderer lives as its child, so it goes with the widget.
    explicit AbstractSvgContentWidget(QObject* owner);
    virtual ~AbstractSvgContentWidget();

    virtual QColor svgHoverColor() const;
    virtual void setSvgHoverColor(const QColor& color);
    virtual QColor svgFillColor() const;
    virtual void setSvgFillColor(const QColor& color);
    virtual QColor svgDisabledColor() const;
    virtual void setSvgDisabledColor(const QColor& color);
    virtual QString filePath() const;
    // Loads the image; a file that does not open leaves an empty image.
    virtual void setFilePath(const QString& path);
    virtual double padding() const;
    virtual void setPadding(double padding);
    virtual double rotation() const;
    virtual void setRotation(double rotation);
    // Paints the image for the option's state into the option's rectangle.
    virtual void renderSvg(QPainter* painter, QStyleOption* option);

    // Resets every field to its default.
    void init();
    // Writes the colour into the root's fill and reloads; images without a root fill keep theirs.
    void setColor(const QColor& color);
    // Sets an attribute of the root element when it has that attribute already.
    void changeAttributes(const QString& name, const QString& value);
    // Releases the renderer (deferred) and clears the document.
    void cleanup();

    // SvgImageButton only: rotate around the contents rectangle's centre instead of the button's.
    // Set directly by the code that creates the button.
    bool mRotateAroundContents = false;

private:
    // Reads the picture that setFilePath named, once; everything that reads the document or the
    // renderer calls this first.
    void ensureLoaded();
    // The renderer, having read the document as it stands if it has not yet.
    QSvgRenderer* loadedRenderer();
    void reloadRenderer();
    // The size of the picture's view box.
    QSize pictureSize();
    // A picture of the application's resources, parsed once: a copy of its document and the
    // text the renderer reads. False for other paths and for pictures that do not parse.
    static bool loadBuiltInPicture(const QString& path, QDomDocument& document, QByteArray& content);

    QDomDocument mDocument;
    QPointer<QSvgRenderer> mRenderer;
    bool mLoadPending = false;
    // What the renderer still has to read before it draws.
    QByteArray mRendererContent;
    bool mRendererStale = false;
    // A built-in picture changed in nothing but its colour.
    bool mBuiltIn = false;
    QObject* mOwner = nullptr;
    double mRotation = 0;
    QString mFilePath;
    QColor mHoverColor = QColor(Qt::transparent);
    QColor mFillColor = QColor(Qt::transparent);
    QColor mDisabledColor = QColor(Qt::transparent);
    double mPadding = 0;
};
