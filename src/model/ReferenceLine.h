/*
 * Combines an observer with the node interface of Storable. PropertyObserver stands first because
 * moc needs the QObject base first.
 */
#pragma once

#include "model/PropertyObserver.h"
#include "model/Storable.h"

// A reference line of a project.
class ReferenceLine : public PropertyObserver, public Storable
{
    Q_OBJECT

public:
    explicit ReferenceLine(QObject* parent = nullptr);
    ~ReferenceLine() override;

    void initFromNode(const QDomElement& element, Storable::SaveMode mode) override;
    void saveToNode(QDomElement& element, Storable::SaveMode mode) const override;
};
