#pragma once

#include "widgets/panels/PropertyWidget.h"

#include <QPointer>
#include <QUrl>

class ComboBox;
class QLineEdit;
class SideBarContainerWidget;
class ThemePack;
class ThumbnailLabel;

// The descriptive settings of the theme pack open for editing: category, titles in four
// languages, the four version numbers and the thumbnail. The pack's settings change without undo
// steps; each write marks the pack modified.
class ThemePackPropertyWidget : public PropertyWidget
{
    Q_OBJECT

public:
    explicit ThemePackPropertyWidget(QWidget* parent = nullptr);
    ~ThemePackPropertyWidget() override;

    void rowToMask(const DrawingProjectWidgetInfo& info) override;

    ComboBox* categoryBox() const { return mCategory; }
    QLineEdit* titleEdit(const QString& language) const;
    QLineEdit* versionEdit() const { return mVersion; }
    QLineEdit* minVersionEdit() const { return mMinVersion; }
    QLineEdit* versionIosEdit() const { return mVersionIos; }
    QLineEdit* minVersionIosEdit() const { return mMinVersionIos; }
    ThumbnailLabel* thumbnailLabel() const { return mThumbnail; }

protected:
    void setupConnections() override;

private Q_SLOTS:
    void onTitleEditingFinished();
    void onVersionEditingFinished();
    void onCurrentIndexChanged();
    void onPixmapUrlDropped(QUrl pixmapUrl);

private:
    QLineEdit* addEdit(const QString& caption);
    // The pack's value for a version edit, as text.
    QString versionText(const QLineEdit* edit) const;

    QPointer<ThemePack> mThemePack;
    SideBarContainerWidget* mContainer = nullptr;
    ComboBox* mCategory = nullptr;
    QLineEdit* mTitleEN = nullptr;
    QLineEdit* mTitleDE = nullptr;
    QLineEdit* mTitleFR = nullptr;
    QLineEdit* mTitleIT = nullptr;
    QLineEdit* mVersion = nullptr;
    QLineEdit* mMinVersion = nullptr;
    QLineEdit* mVersionIos = nullptr;
    QLineEdit* mMinVersionIos = nullptr;
    ThumbnailLabel* mThumbnail = nullptr;
};
