#pragma once

#include "model/themepacks/AutoFillSettings.h"
#include "model/page/Sheet.h"
#include "model/themepacks/ThemePackSheetApplier.h"
#include "sources/AssetInformationList.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

// Stands in for the theme-pack layouts: records what the project asks of it.
class ScriptedSheetApplier : public ThemePackSheetApplier
{
public:
    struct Call
    {
        QString what;
        QPointer<Sheet> sheet;
        QString detail;
    };

    // Every call of every applier made while it is installed.
    struct Log
    {
        QList<Call> calls;
        QList<Project*> templateProjects;
        // Photos a sheet takes when it is filled with assets, and the largest layout's boxes.
        int photosPerSheet = 2;
        int largestLayout = 4;
        // Exchanged sheets take this mode, so that undo shows in the sheets.
        int exchangedMode = 7;
        QList<Call> callsOf(const QString& what) const
        {
            QList<Call> found;
            for (const Call& call : calls) {
                if (call.what == what)
                    found.append(call);
            }
            return found;
        }
        int count(const QString& what) const
        {
            int found = 0;
            for (const Call& call : calls)
                found += call.what == what ? 1 : 0;
            return found;
        }
    };

    ScriptedSheetApplier(Project* templateProject, Project* project, Log* log)
        : ThemePackSheetApplier(templateProject, project)
        , mLog(log)
    {
        mLog->templateProjects.append(templateProject);
    }

    void filterSheetsByThemePackElementId(const QString& id) override { record(QStringLiteral("filter"), nullptr, id); }
    bool fill(Sheet* sheet) override
    {
        record(QStringLiteral("fill"), sheet);
        return true;
    }
    void exchange(Sheet* sheet, bool keepLayout) override
    {
        sheet->setMode(mLog->exchangedMode);
        record(QStringLiteral("exchange"), sheet, keepLayout ? QStringLiteral("first") : QStringLiteral("best"));
    }

    // Takes photos in list order; the detail names them, and the last-sheet flag with "last".
    bool fill(Sheet* sheet, AssetInformationList& assets, const AutoFillSettings& settings) override
    {
        QStringList placed;
        const int take = settings.useAssetCount ? int(assets.size()) : mLog->photosPerSheet;
        for (int i = 0; i < take && !assets.isEmpty(); ++i)
            placed.append(assets.takeFirst().linkInfo().highRes.fileName());
        if (settings.useAssetCount)
            placed.prepend(QStringLiteral("last"));
        record(QStringLiteral("fillAssets"), sheet, placed.join(QLatin1Char(',')));
        return true;
    }
    void clone(Sheet* source, Sheet* target, Project*) override
    {
        record(QStringLiteral("clone"), target, source ? source->sheetId() : QString());
    }
    void copySpineStyleFormatChange(Sheet* source, Sheet* target, Project*) override
    {
        record(QStringLiteral("spine"), target, source ? source->sheetId() : QString());
    }
    int maxImagesPerPage() const override { return mLog->largestLayout; }
    int largestLayout(Sheet::Type, const AutoFillSettings&) const override { return mLog->largestLayout; }

protected:
    void record(const QString& what, Sheet* sheet, const QString& detail = QString())
    {
        mLog->calls.append(Call{what, sheet, detail});
    }

    Log* mLog;
};

// Installs scripted appliers for its lifetime.
class ScriptedApplierScope
{
public:
    ScriptedApplierScope()
    {
        ThemePackSheetApplier::setFactory([this](Project* templateProject, Project* project) {
            return new ScriptedSheetApplier(templateProject, project, &log);
        });
    }
    ~ScriptedApplierScope() { ThemePackSheetApplier::setFactory({}); }

    ScriptedSheetApplier::Log log;
};
