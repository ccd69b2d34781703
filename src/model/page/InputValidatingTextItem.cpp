/*
 * Supplies the default input rules of a text box and the one check that applies them. The check is
 * not virtual and asks the virtual rule methods each time, so a kind changes the outcome by
 * overriding an answer.
 */
#include "model/page/InputValidatingTextItem.h"

#include <QRegularExpression>

InputValidatingTextItem::InputValidatingTextItem(QObject* parent)
    : TextItem(parent)
{
}

InputValidatingTextItem::~InputValidatingTextItem() = default;

int InputValidatingTextItem::maxTextLength() const
{
    return -1;
}

bool InputValidatingTextItem::isNewLineAllowed() const
{
    return false;
}

bool InputValidatingTextItem::isTabAllowed() const
{
    return true;
}

QString InputValidatingTextItem::validationRegularExpressionPattern() const
{
    return QString();
}

bool InputValidatingTextItem::allowTextWrap() const
{
    return false;
}

bool InputValidatingTextItem::checkTextAllowedToAdd(const QString& current, const QString& added) const
{
    const int limit = maxTextLength();
    // Summed in 64 bits so that two long texts cannot overflow. With a limit of 10, a text of 8
    // takes 2 more characters and refuses 3.
    if (limit != -1 && qint64(current.length()) + qint64(added.length()) > qint64(limit))
        return false;
    const bool newLines = isNewLineAllowed();
    const bool tabs = isTabAllowed();
    const QString pattern = validationRegularExpressionPattern();
    const QRegularExpression expression(pattern);
    for (const QChar character : added) {
        // A space passes before the pattern is asked, so a pattern need not list it, but it has
        // already counted towards the limit.
        if (character == QLatin1Char(' '))
            continue;
        if (!newLines && (character == QLatin1Char('\n') || character == QLatin1Char('\r')))
            return false;
        if (!tabs && character == QLatin1Char('\t'))
            return false;
        if (!pattern.isNull() && !expression.match(QString(character)).hasMatch())
            return false;
    }
    return true;
}
