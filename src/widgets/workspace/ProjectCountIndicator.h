#pragma once

#include <QPointer>
#include <QWidget>

class DocumentManager;

// The round badge with the number of open projects beside the project selector.
class ProjectCountIndicator : public QWidget
{
    Q_OBJECT

public:
    explicit ProjectCountIndicator(DocumentManager* documentManager, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<DocumentManager> mDocumentManager;
};
