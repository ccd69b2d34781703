#pragma once

#include "model/persistence/PropertyObserver.h"
#include "model/persistence/Storable.h"

// A guide line of a project: horizontal or vertical, at a position in sheet coordinates. The
// project keeps its lines outside its observer tree, so moving one is no undo step.
class ReferenceLine : public PropertyObserver, public Storable
{
    Q_OBJECT
    Q_PROPERTY(double pos READ pos WRITE setPos)
    Q_PROPERTY(bool isHorizontal READ isHorizontal)

public:
    explicit ReferenceLine(QObject* parent = nullptr);
    ~ReferenceLine() override;

    virtual double pos() const { return mPos; }
    virtual void setPos(double pos);
    virtual bool isHorizontal() const { return mIsHorizontal; }
    virtual void init(double pos, bool isHorizontal);

    void initFromNode(const QDomElement& element, Storable::SaveMode mode) override;
    void saveToNode(QDomElement& element, Storable::SaveMode mode) const override;
    // No project hears a move, so the line reports it itself to the views that show it.
    void customTrackPropertyChange(PropertyObserver* observer, PropertyKeyType key, const QVariant& oldValue,
                                   const QVariant& newValue) override;

private:
    double mPos = 0.0;
    bool mIsHorizontal = false;
};
