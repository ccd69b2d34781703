#include "model/persistence/XmlDocumentWriter.h"

#include <QDomDocument>
#include <QDomDocumentType>
#include <QDomNamedNodeMap>
#include <QList>

#include <algorithm>

namespace {

// Characters that XML 1.0 cannot carry, not even as references. The toolkit writes them as they
// are, and the whole document then no longer parses (text pasted with a vertical tab is enough),
// so they are left out.
bool isForbiddenInXml(QChar c)
{
    const char16_t u = c.unicode();
    return (u < 0x20 && u != '\t' && u != '\n' && u != '\r') || u == 0xfffe || u == 0xffff;
}

QString withoutForbiddenCharacters(QString text)
{
    text.removeIf(isForbiddenInXml);
    return text;
}

QString escaped(const QString& rawText, bool encodeQuotes, bool normaliseWhitespace, bool encodeCarriageReturns)
{
    const QString text = withoutForbiddenCharacters(rawText);
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        switch (c.unicode()) {
        case '<':
            result += QLatin1String("&lt;");
            break;
        case '"':
            result += encodeQuotes ? QLatin1String("&quot;") : QLatin1String("\"");
            break;
        case '&':
            result += QLatin1String("&amp;");
            break;
        case '>':
            // Only "]]>" must be escaped; a lone ">" is valid XML.
            if (i >= 2 && text.at(i - 1) == QLatin1Char(']') && text.at(i - 2) == QLatin1Char(']'))
                result += QLatin1String("&gt;");
            else
                result += c;
            break;
        case '\t':
            result += normaliseWhitespace ? QLatin1String("&#x9;") : QLatin1String("\t");
            break;
        case '\n':
            result += normaliseWhitespace ? QLatin1String("&#xa;") : QLatin1String("\n");
            break;
        case '\r':
            result += (normaliseWhitespace || encodeCarriageReturns) ? QLatin1String("&#xd;") : QLatin1String("\r");
            break;
        default:
            result += c;
            break;
        }
    }
    return result;
}

QString quoted(const QString& value)
{
    const QChar quote = value.contains(QLatin1Char('"')) ? QLatin1Char('\'') : QLatin1Char('"');
    return quote + value + quote;
}

QString indentation(int depth, int indent)
{
    return QString(indent < 1 ? 0 : depth * indent, QLatin1Char(' '));
}

void newLine(QString& out, int indent)
{
    if (indent != -1)
        out += QLatin1Char('\n');
}

} // namespace

QString XmlDocumentWriter::toString(const QDomDocument& document, int indent)
{
    QString out;
    bool doctypeWritten = false;
    for (QDomNode node = document.firstChild(); !node.isNull(); node = node.nextSibling()) {
        const bool isDeclaration = node.isProcessingInstruction() && node.nodeName() == QLatin1String("xml");
        if (!doctypeWritten && !isDeclaration) {
            // The document type follows the XML declaration, wherever the DOM keeps it.
            writeNode(out, document.doctype(), 0, indent);
            doctypeWritten = true;
        }
        if (node.isDocumentType())
            continue;
        writeNode(out, node, 0, indent);
    }
    return out;
}

QByteArray XmlDocumentWriter::toByteArray(const QDomDocument& document, int indent)
{
    return toString(document, indent).toUtf8();
}

QString XmlDocumentWriter::nodeToString(const QDomNode& node, int indent)
{
    QString out;
    writeNode(out, node, 1, indent);
    return out;
}

void XmlDocumentWriter::writeNode(QString& out, const QDomNode& node, int depth, int indent)
{
    if (node.isNull())
        return;

    const bool previousIsText = node.previousSibling().isText();
    const bool nextIsText = node.nextSibling().isText();

    switch (node.nodeType()) {
    case QDomNode::ElementNode: {
        const QDomElement element = node.toElement();
        if (!previousIsText)
            out += indentation(depth, indent);
        out += QLatin1Char('<') + element.tagName();

        const QDomNamedNodeMap attributes = element.attributes();
        QList<QDomAttr> sorted;
        sorted.reserve(attributes.count());
        for (int i = 0; i < attributes.count(); ++i)
            sorted.append(attributes.item(i).toAttr());
        std::sort(sorted.begin(), sorted.end(),
                  [](const QDomAttr& a, const QDomAttr& b) { return a.name() < b.name(); });
        for (const QDomAttr& attribute : std::as_const(sorted)) {
            out += QLatin1Char(' ') + attribute.name() + QLatin1String("=\"")
                 + escaped(attribute.value(), true, true, false) + QLatin1Char('"');
        }

        const QDomNode first = element.firstChild();
        if (!first.isNull()) {
            out += QLatin1Char('>');
            if (!first.isText())
                newLine(out, indent);
            for (QDomNode child = first; !child.isNull(); child = child.nextSibling())
                writeNode(out, child, depth + 1, indent);
            if (!element.lastChild().isText())
                out += indentation(depth, indent);
            out += QLatin1String("</") + element.tagName() + QLatin1Char('>');
        } else {
            out += QLatin1String("/>");
        }
        if (!nextIsText)
            newLine(out, indent);
        break;
    }
    case QDomNode::TextNode: {
        const bool insideElement = node.parentNode().isElement();
        out += escaped(node.nodeValue(), !insideElement, false, true);
        break;
    }
    case QDomNode::CDATASectionNode: {
        QString value = withoutForbiddenCharacters(node.nodeValue());
        value.replace(QLatin1String("]]>"), QLatin1String("]]]]><![CDATA[>"));
        out += QLatin1String("<![CDATA[") + value + QLatin1String("]]>");
        break;
    }
    case QDomNode::CommentNode: {
        if (!previousIsText)
            out += indentation(depth, indent);
        const QString value = node.nodeValue();
        out += QLatin1String("<!--") + value;
        if (value.endsWith(QLatin1Char('-')))
            out += QLatin1Char(' ');
        out += QLatin1String("-->");
        if (!nextIsText)
            out += QLatin1Char('\n');
        break;
    }
    case QDomNode::ProcessingInstructionNode: {
        const QDomProcessingInstruction instruction = node.toProcessingInstruction();
        out += QLatin1String("<?") + instruction.target() + QLatin1Char(' ') + instruction.data()
             + QLatin1String("?>\n");
        break;
    }
    case QDomNode::EntityReferenceNode:
        out += QLatin1Char('&') + node.nodeName() + QLatin1Char(';');
        break;
    case QDomNode::DocumentTypeNode: {
        const QDomDocumentType type = node.toDocumentType();
        if (type.name().isEmpty())
            break;
        out += QLatin1String("<!DOCTYPE ") + type.name();
        if (!type.publicId().isNull()) {
            out += QLatin1String(" PUBLIC ") + quoted(type.publicId());
            if (!type.systemId().isNull())
                out += QLatin1Char(' ') + quoted(type.systemId());
        } else if (!type.systemId().isNull()) {
            out += QLatin1String(" SYSTEM ") + quoted(type.systemId());
        }
        // Entity and notation declarations are never written: our documents declare none.
        out += QLatin1String(">\n");
        break;
    }
    case QDomNode::DocumentNode:
    case QDomNode::DocumentFragmentNode:
        for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling())
            writeNode(out, child, depth, indent);
        break;
    default:
        break;
    }
}
