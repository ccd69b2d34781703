#pragma once

#include <QByteArray>
#include <QString>

class QDomDocument;
class QDomNode;

// Serialises a DOM tree as the toolkit's writer does (indentation, escaping, element forms), but
// with every element's attributes sorted by name, so that the same tree always gives the same bytes,
// and without the characters XML cannot carry, so that what is written can always be read back.
class XmlDocumentWriter
{
public:
    static QString toString(const QDomDocument& document, int indent = 4);
    static QByteArray toByteArray(const QDomDocument& document, int indent = 4);

    // A single node and its subtree, as the toolkit writes a node that is not a document.
    static QString nodeToString(const QDomNode& node, int indent = 4);

private:
    static void writeNode(QString& out, const QDomNode& node, int depth, int indent);
};
