#include "model/ImageEffects/ImageEffectFactory.h"

#include "model/ImageEffects/ImageEffect.h"
#include "model/Storable.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QDomNodeList>
#include <QtDebug>

namespace {

const char kLoadFunction[] =
    "static ImageEffectContainerList ImageEffectFactory::loadEffectContainerList(const QByteArray &, bool, bool)";
const char kSaveFunction[] =
    "static QByteArray ImageEffectFactory::saveEffectContainerList(const ImageEffectContainerList &)";

} // namespace

ImageEffectContainerList ImageEffectFactory::loadEffectContainerList(const QByteArray& data, bool isGlobal,
                                                                     bool wantAll)
{
    QDomDocument document;
    if (!document.setContent(data, false)) {
        qDebug() << kLoadFunction << "can not initialize DomDocument from data!";
        return {};
    }
    const QDomElement root = document.firstChild().toElement();
    if (root.isNull()) {
        qDebug() << kLoadFunction << "no root node!";
        return {};
    }

    ImageEffectContainerList result;
    int unnamedCounter = 1;
    const QDomNodeList containers = root.elementsByTagName(QStringLiteral("ImageEffectContainer"));
    for (int i = 0; i < containers.size(); ++i) {
        const QDomElement containerElement = containers.at(i).toElement();
        if (containerElement.isNull())
            qDebug() << "nodeIsNull";

        QString name = containerElement.attribute(QStringLiteral("name"));
        if (!isGlobal && name.isEmpty())
            name = QCoreApplication::translate("ImageEffectFactory", "User %1").arg(unnamedCounter++);

        ImageEffectContainer container(isGlobal, name);
        for (QDomNode node = containerElement.firstChild(); !node.isNull(); node = node.nextSibling()) {
            const QDomElement effectElement = node.toElement();
            if (effectElement.isNull())
                continue;
            Storable* made = Storable::construct(effectElement.tagName());
            ImageEffect* effect = dynamic_cast<ImageEffect*>(made);
            if (!effect) {
                delete made;
                qDebug() << kLoadFunction << "can not create effect!" << effectElement.tagName();
                return {};
            }
            effect->initFromNode(effectElement, Storable::SaveModeDocument);
            container.appendWithoutUndo(effect);
        }
        if ((name == QLatin1String("All")) == wantAll)
            result.append(container);
    }
    return result;
}

QByteArray ImageEffectFactory::saveEffectContainerList(const ImageEffectContainerList& list)
{
    if (list.isEmpty()) {
        qDebug() << kSaveFunction << "no EffectContainers to save!";
        return {};
    }
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("Presets"));
    document.appendChild(root);
    for (const ImageEffectContainer& container : list) {
        QDomElement containerElement = document.createElement(QStringLiteral("ImageEffectContainer"));
        containerElement.setAttribute(QStringLiteral("name"), container.name());
        root.appendChild(containerElement);
        for (const ImageEffect* effect : container.effects())
            effect->appendSaveToNode(containerElement, Storable::SaveModeDocument);
    }
    const QByteArray data = document.toByteArray(4);
    if (data.isEmpty())
        qDebug() << kSaveFunction << "error converting DomDocument to data!";
    return data;
}
