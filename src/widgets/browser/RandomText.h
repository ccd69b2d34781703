#pragma once

#include <QByteArray>
#include <QRandomGenerator>

// Text of length characters drawn from alphabet by the system's secure generator: the state
// and verifier values of the logins, which nobody may guess.
inline QByteArray randomText(int length, const QByteArray &alphabet)
{
    QByteArray text;
    text.reserve(length);
    for (int i = 0; i < length; ++i)
        text.append(alphabet.at(QRandomGenerator::system()->bounded(int(alphabet.size()))));
    return text;
}
