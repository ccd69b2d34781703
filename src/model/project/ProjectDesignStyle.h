#pragma once

#include "app/DataTypes.h"
#include "model/styles/DefaultItemStyle.h"
#include "model/page/Sheet.h"

#include <QColor>
#include <QString>

class Product;
class Project;

// The design of a whole project: the default text font and colour and the background colour of
// each background position, with the mode telling whether the whole-sheet or the page colours apply.
class ProjectDesignStyle : public DefaultItemStyle
{
    Q_OBJECT
    Q_PROPERTY(int backgroundColorMode READ backgroundColorMode WRITE setBackgroundColorMode)
    Q_PROPERTY(QString fontFamily READ fontFamily WRITE setFontFamily)
    Q_PROPERTY(double fontSize READ fontSize WRITE setFontSize)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor)
    Q_PROPERTY(BackgroundColorMap backgroundColor READ backgroundColor WRITE setBackgroundColor)

public:
    explicit ProjectDesignStyle(QObject* parent = nullptr);
    ~ProjectDesignStyle() override;

    virtual int backgroundColorMode() const { return mBackgroundColorMode; }
    virtual void setBackgroundColorMode(int mode);
    virtual QString fontFamily() const { return mFontFamily; }
    virtual void setFontFamily(const QString& family);
    virtual double fontSize() const { return mFontSize; }
    virtual void setFontSize(double size);
    // The design style's values are always its own.
    bool getUseOwn(UseOwnPropertyEnum flags) const override { return true; }

    virtual QColor textColor() const { return mTextColor; }
    virtual void setTextColor(const QColor& color);
    BackgroundColorMap backgroundColor() const { return mBackgroundColor; }
    void setBackgroundColor(const BackgroundColorMap& colors);
    // One position's colour as the background panel sets it, in one undo step: a page or spine
    // colour clears the whole-sheet colour, a whole-sheet colour clears both page colours; with
    // setMode the matching colour mode is set too. Page positions of single-page products are ignored.
    void setBackgroundColor(DataTypes::BackgroundPosition position, const QColor& color, bool setMode);
    // White for a position without a colour.
    QColor backgroundColor(DataTypes::BackgroundPosition position) const;
    bool hasBackground(DataTypes::BackgroundPosition position) const;

    // The defaults for a new project; the style must be attached, since the page positions
    // depend on the project's product.
    void initWithProduct(Product* product);
    void setProject(Project* project);
    Project* project() const;

    void setupCustomObservations() override;
    void initFromNode(const QDomElement& element, Storable::SaveMode mode) override;
    void saveToNode(QDomElement& element, Storable::SaveMode mode) const override;

private:
    bool hasSinglePageSheets() const;

    int mBackgroundColorMode = 0;
    QString mFontFamily;
    double mFontSize = 0.0;
    QColor mTextColor;
    BackgroundColorMap mBackgroundColor;
};
