#include "widgets/toolkit/ApplicationStyleLoader.h"

#include "app/ApplicationDefault.h"
#include "app/UserDefault.h"

#include <QDebug>
#include <QDomDocument>
#include <QFile>

// The style list lives in the core library's resources, which a static library must pull in itself.
static void initApplicationStyleResources()
{
    Q_INIT_RESOURCE(application_styles);
}

ApplicationStyleLoader::ApplicationStyleLoader()
{
    initApplicationStyleResources();
    loadStyleList();
}

ApplicationStyleLoader* ApplicationStyleLoader::instance()
{
    static ApplicationStyleLoader* loader = new ApplicationStyleLoader;
    return loader;
}

void ApplicationStyleLoader::loadStyleList()
{
    const QString path =
        QStringLiteral(":/stylesheets/") + ApplicationDefault::styleSheetPath() + QStringLiteral("/applicationStyles.xml");
    QFile file(path);
    QDomDocument document;
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file)) {
        qWarning() << "ApplicationStyleLoader: cannot read the style list" << path;
        return;
    }
    const QDomElement root = document.documentElement();
    for (QDomElement element = root.firstChildElement(QStringLiteral("applicationStyle")); !element.isNull();
         element = element.nextSiblingElement(QStringLiteral("applicationStyle"))) {
        ApplicationStyle style;
        style.name = element.attribute(QStringLiteral("name"));
        style.id = element.attribute(QStringLiteral("id")).toInt();
        style.title = style.id == 2 ? QObject::tr("Dark") : QObject::tr("Bright");
        style.isDefault = element.attribute(QStringLiteral("default")).toInt() == 1;
        if (style.isDefault)
            mDefaultStyle = style.id;
        mStyles << style;
    }
}

int ApplicationStyleLoader::defaultStyle() const
{
    return mDefaultStyle;
}

ApplicationStyle ApplicationStyleLoader::applicationStyle(int id) const
{
    for (const ApplicationStyle& style : mStyles) {
        if (style.id == id)
            return style;
    }
    return ApplicationStyle();
}

ApplicationStyle ApplicationStyleLoader::currentApplicationStyle() const
{
    return applicationStyle(UserDefault::applicationStyle());
}
