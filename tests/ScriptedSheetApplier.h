#pragma once

#include "model/Sheet.h"
#include "model/ThemePackSheetApplier.h"

#include <QList>
#include <QPointer>
#include <QString>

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
        record(QStringLiteral("exchange"), sheet, keepLayout ? QStringLiteral("first") : QStringLiteral("best"));
    }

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
