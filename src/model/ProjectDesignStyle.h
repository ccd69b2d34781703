/*
 * Gives a project one font family, font size and text colour, readable and writable by name
 * through Qt's property system. It answers getUseOwn with true whatever flags are asked.
 */
#pragma once

#include "model/DefaultItemStyle.h"

#include <QColor>
#include <QString>

// The design style of a whole project.
class ProjectDesignStyle : public DefaultItemStyle
{
    Q_OBJECT
    Q_PROPERTY(QString fontFamily READ fontFamily WRITE setFontFamily)
    Q_PROPERTY(double fontSize READ fontSize WRITE setFontSize)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor)

public:
    explicit ProjectDesignStyle(QObject* parent = nullptr);
    ~ProjectDesignStyle() override;

    // The design style's values are always its own.
    bool getUseOwn(UseOwnPropertyEnum flags) const override { return true; }

    // The project-wide text look.
    QString fontFamily() const { return mFontFamily; }
    void setFontFamily(const QString& family) { mFontFamily = family; }
    double fontSize() const { return mFontSize; }
    void setFontSize(double size) { mFontSize = size; }
    QColor textColor() const { return mTextColor; }
    void setTextColor(const QColor& color) { mTextColor = color; }

private:
    // Empty until a setter or initWithProduct fills it.
    QString mFontFamily;
    // The same size that initWithProduct falls back to when it gets no product.
    double mFontSize = 12.0;
    QColor mTextColor = Qt::black;
};
