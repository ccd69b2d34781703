#pragma once

#include <QObject>
#include <QPointer>

#include "model/styles/DefaultTextItemStyle.h"
class TextItem;
class TextItemGraphics;

// The edit actions of the workspace. Holds the look copied from a text box for new text boxes.
class ActionHandler : public QObject
{
    Q_OBJECT

public:
    explicit ActionHandler(QObject* parent = nullptr);
    ~ActionHandler() override;

    // The copied text look, owned by the handler; null before anything was copied.
    DefaultTextItemStyle* copiedTextStyle() const { return mCopiedTextStyle; }

public Q_SLOTS:
    // Copies the look of a text box; a box without a text style leaves the copy as it is.
    void onCopyItemAppearance(TextItem* item);
    // While a text box is edited: its selected text to the system clipboard, as plain text and
    // HTML. An empty selection leaves the clipboard as it was.
    void onCopy();
    // The copy, then the selected text goes.
    void onCut();

private:
    // The text box being edited in the active workspace or in the focused editor view.
    static TextItemGraphics* editedTextItemGraphics();

    QPointer<DefaultTextItemStyle> mCopiedTextStyle;
};
