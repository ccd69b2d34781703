/*
 * Keeps a project's text look and background colours. The setters here pass member, new value, key
 * and text to changeProperty, while initWithProduct writes the members directly. Which backgrounds
 * exist depends on the product of the project found through the parent observer, so the project
 * must be attached before initWithProduct runs.
 */
#include "model/ProjectDesignStyle.h"

#include "model/Product.h"
#include "model/Project.h"
#include "model/PropertyKeys.h"

ProjectDesignStyle::ProjectDesignStyle(QObject* parent)
    : DefaultItemStyle(parent)
{
}

ProjectDesignStyle::~ProjectDesignStyle() = default;

void ProjectDesignStyle::setBackgroundColorMode(int mode)
{
    changeProperty(mBackgroundColorMode, mode, PropertyKeys::backgroundColorMode, tr("BackgroundColorMode changed"));
}

void ProjectDesignStyle::setFontFamily(const QString& family)
{
    changeProperty(mFontFamily, family, PropertyKeys::fontFamily, tr("FontFamily changed"));
}

void ProjectDesignStyle::setFontSize(double size)
{
    changeProperty(mFontSize, size, PropertyKeys::fontSize, tr("FontSize changed"));
}

void ProjectDesignStyle::setTextColor(const QColor& color)
{
    changeProperty(mTextColor, color, PropertyKeys::textColor, tr("TextColor changed"));
}

void ProjectDesignStyle::setBackgroundColor(const BackgroundColorMap& colors)
{
    // The whole map is one value under one key, even when a single position differs.
    changeProperty(mBackgroundColor, colors, PropertyKeys::backgroundColor, tr("backgroundColor changed"));
}

QColor ProjectDesignStyle::backgroundColor(DataTypes::BackgroundPosition position) const
{
    // A position without an entry reads as white, not as the transparent colour that
    // initWithProduct stores.
    return mBackgroundColor.value(position, QColor(Qt::white));
}

bool ProjectDesignStyle::hasBackground(DataTypes::BackgroundPosition position) const
{
    if (position == DataTypes::LeftPage || position == DataTypes::RightPage)
        return !hasSinglePageSheets();
    return true;
}

void ProjectDesignStyle::initWithProduct(Product* product)
{
    DefaultItemStyle::init();
    mBackgroundColorMode = 1;
    mFontFamily = QStringLiteral("Arial");
    mFontSize = product ? product->preferedFontPointSize() : 12.0;
    mTextColor = QColor(Qt::black);
    mBackgroundColor.clear();
    // hasBackground asks the attached project's product, not the argument. With single-page sheets
    // only FullPage and Spine get an entry, so backgroundColor(LeftPage) then returns white.
    for (DataTypes::BackgroundPosition position :
         {DataTypes::FullPage, DataTypes::LeftPage, DataTypes::RightPage, DataTypes::Spine}) {
        if (hasBackground(position))
            mBackgroundColor.insert(position, QColor(Qt::transparent));
    }
}

void ProjectDesignStyle::setProject(Project* project)
{
    setParentObserver(project);
}

Project* ProjectDesignStyle::project() const
{
    return qobject_cast<Project*>(parentObserver());
}

bool ProjectDesignStyle::hasSinglePageSheets() const
{
    const Project* owner = project();
    // Without a project or product the answer is false, so all four positions count as present.
    return owner && owner->product() && owner->product()->isSinglePageSheetProduct();
}
