#pragma once

#include <QTextDocument>

// A text document for stored HTML: it serves only the application's own "qrc:" resources, so
// a text from a shared project cannot pull local files or network addresses into its layout.
class LocalResourceTextDocument : public QTextDocument
{
    Q_OBJECT

public:
    explicit LocalResourceTextDocument(QObject* parent = nullptr);
    ~LocalResourceTextDocument() override;

protected:
    QVariant loadResource(int type, const QUrl& name) override;
};
