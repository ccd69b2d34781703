/*
 * Keeps a project's text and background settings, decides which background positions exist for it,
 * and reads and writes them as XML attributes. The setters hand each change to changeProperty with
 * its persistence key, while initWithProduct and most of the loading write the fields directly.
 * Which positions are filled, loaded or saved depends on the product of the project attached
 * through setProject, so the style has to be attached before those steps run.
 */
#include "model/project/ProjectDesignStyle.h"

#include "model/catalogue/Product.h"
#include "model/project/Project.h"
#include "model/persistence/PropertyKeys.h"

#include <QDomElement>

#include <algorithm>

namespace {

// Initialising, loading and saving all walk this list, so a position left out here would get no
// default and would not be kept in the file.
const DataTypes::BackgroundPosition kPositions[] = {DataTypes::FullPage, DataTypes::LeftPage, DataTypes::RightPage,
                                                    DataTypes::Spine};

} // namespace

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
    changeProperty(mBackgroundColor, colors, PropertyKeys::backgroundColor, tr("backgroundColor changed"));
}

void ProjectDesignStyle::setBackgroundColor(DataTypes::BackgroundPosition position, const QColor& color, bool setMode)
{
    if (!hasBackground(position))
        return;
    int mode = 0;
    // The helper returns a new map and writes the matching mode through the last argument; that
    // mode is dropped unless setMode is true.
    const BackgroundColorMap colors =
        Sheet::withBackgroundColor(mBackgroundColor, position, color, hasBackground(DataTypes::LeftPage),
                                   hasBackground(DataTypes::RightPage), &mode);

    // Without a project there is no macro to group the two changes, but both are still made. The
    // same pointer guards begin and end, so the calls stay paired.
    Project* owner = project();
    if (owner)
        owner->beginMacro(tr("BackgroundColorMode changed"));
    setBackgroundColor(colors);
    if (setMode)
        setBackgroundColorMode(mode);
    if (owner)
        owner->endMacro();
}

// A missing entry and a transparent one differ: the first reads as white, the second stays
// transparent. Reading does not insert the fallback into the map.
QColor ProjectDesignStyle::backgroundColor(DataTypes::BackgroundPosition position) const
{
    return mBackgroundColor.value(position, QColor(Qt::white));
}

// Without a project or product the page positions count as present, because hasSinglePageSheets is
// then false.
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
    // Emptied first so that no page colours remain from an earlier state. A single-page product
    // ends with two entries, full page and spine; others get four.
    mBackgroundColor.clear();
    for (DataTypes::BackgroundPosition position : kPositions) {
        if (hasBackground(position))
            mBackgroundColor.insert(position, QColor(Qt::transparent));
    }
}

void ProjectDesignStyle::setProject(Project* project)
{
    setParentObserver(project);
}

// The project is not stored separately; the result is null when the parent observer is unset or is
// not a Project.
Project* ProjectDesignStyle::project() const
{
    return qobject_cast<Project*>(parentObserver());
}

void ProjectDesignStyle::setupCustomObservations()
{
    DefaultItemStyle::setupCustomObservations();
}

// Missing attributes fall back to Arial, 12 points, black text, mode 0 and transparent
// backgrounds. A stored size of 0.5 is raised to 1.0.
void ProjectDesignStyle::initFromNode(const QDomElement& element, Storable::SaveMode mode)
{
    DefaultItemStyle::initFromNode(element, mode);
    mFontFamily = element.attribute(QStringLiteral("fontFamily"), QStringLiteral("Arial"));
    // Sizes below one point (or no number at all) come only from damaged files.
    mFontSize = std::max(1.0, doubleAttribute(element, QStringLiteral("fontSize"), QStringLiteral("12")));
    mTextColor = loadColorFromElement(element, QStringLiteral("textColor"), QColor(Qt::black));
    setBackgroundColorMode(intAttribute(element, QStringLiteral("backgroundColorMode"), QStringLiteral("0")));
    for (DataTypes::BackgroundPosition position : kPositions) {
        if (!hasBackground(position))
            continue;
        mBackgroundColor.insert(position, loadColorFromElement(element, DataTypes::BackgroundPositionToString(position),
                                                               QColor(Qt::transparent)));
    }
}

void ProjectDesignStyle::saveToNode(QDomElement& element, Storable::SaveMode mode) const
{
    DefaultItemStyle::saveToNode(element, mode);
    element.setAttribute(QStringLiteral("fontFamily"), mFontFamily);
    element.setAttribute(QStringLiteral("fontSize"), mFontSize);
    saveColorToElement(element, mTextColor, QStringLiteral("textColor"));
    element.setAttribute(QStringLiteral("backgroundColorMode"), backgroundColorMode());
    for (DataTypes::BackgroundPosition position : kPositions) {
        if (!hasBackground(position))
            continue;
        // A position without a colour shows white; writing it so keeps it white when read back.
        saveColorToElement(element, backgroundColor(position), DataTypes::BackgroundPositionToString(position));
    }
}

bool ProjectDesignStyle::hasSinglePageSheets() const
{
    const Project* owner = project();
    return owner && owner->product() && owner->product()->isSinglePageSheetProduct();
}
