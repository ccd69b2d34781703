/*
 * Tests the title bar of a project's workspace and the selector that switches between open
 * projects. Title bar tests build a bar on a bare host around a project they own and change that
 * project directly, then read the controls. Selector tests open projects through the
 * DocumentManager and look at the selector it holds, which moves into the active project's title
 * bar. The manager is shared by all tests, so cleanup() closes its projects after each data row,
 * and the tests that count entries rely on starting from none.
 */
#include "app/ApplicationDefault.h"
#include "app/Version.h"
#include "controller/DocumentManager.h"
#include "controller/MainWindow.h"
#include "model/catalogue/Product.h"
#include "model/catalogue/ProductManager.h"
#include "model/page/Sheet.h"
#include "model/persistence/DbFile.h"
#include "model/project/Project.h"
#include "widgets/toolkit/ProjectLabel.h"
#include "widgets/workspace/DrawingProjectWidget.h"
#include "widgets/workspace/ProjectCountIndicator.h"
#include "widgets/workspace/ProjectSelector.h"
#include "widgets/workspace/ProjectWidget.h"
#include "widgets/workspace/TitleBar.h"

#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

#include <memory>

namespace {

// A bare workspace: the title bar needs only a host that knows its project.
class HostWidget : public ProjectWidget
{
public:
    // The project is passed through and not taken over; the tests keep it in a unique_ptr declared
    // before the host, so it outlives both host and bar.
    explicit HostWidget(Project *project)
        : ProjectWidget(project)
    {
    }
    // Null is enough here, as the title bar is tested without a drawing surface.
    GraphicsScene *graphicsScene() const override { return nullptr; }
    DrawingView *drawingView() const override { return nullptr; }
    void setActive(ItemClipboardWidget *) override {}
};

DocumentManager *manager()
{
    return DocumentManager::instance();
}

// first() needs a list that is not empty, which initTestCase() checks before any test runs.
Product *firstProduct()
{
    return ProductManager::instance()->products().first();
}

// Returns null when the project cannot be made. The caller owns the result until it passes it to
// addDocument(); tests that never do so hold it in a unique_ptr.
Project *newProject()
{
    QString error;
    Project *project = Project::projectFromProduct(firstProduct(), false, &error);
    if (project)
        project->setIsDirty(false);
    return project;
}

// A project saved as folder/name, so that two folders give two projects of one name.
Project *savedProject(const QString &folder, const QString &name)
{
    Project *project = newProject();
    if (!project)
        return nullptr;
    // Creates missing parent folders too and does no harm when the folder is already there.
    QDir().mkpath(folder);
    QString error;
    // Builds the path from its parts: folder ".../p1" and name "A" give ".../p1/A." followed by
    // the project extension.
    if (!project->saveAs(folder + QLatin1Char('/') + name + QLatin1Char('.') + ApplicationDefault::projectFileExtenstion(),
                         &error)) {
        qWarning() << "not saved:" << error;
        // The project has no owner yet at this point, so it is deleted here before null is
        // returned.
        delete project;
        return nullptr;
    }
    project->setIsDirty(false);
    return project;
}

QStringList boxTexts(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// Gives the captions in sheet order, the same form as boxTexts(), so that comparing the two lists
// checks number, order and text of the entries at once.
QStringList pageStrings(const Project *project)
{
    QStringList texts;
    for (Sheet *sheet : project->sheets())
        texts << sheet->pageNumberString();
    return texts;
}

// Sends the enter or leave event directly, so the real pointer stays where it is and the widget
// need not be on screen.
void hover(QWidget *widget, bool inside)
{
    if (inside) {
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(widget, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(widget, &leave);
    }
}

// Compares channel by channel and ignores alpha. The limit is inclusive: with a tolerance of 8, a
// red of 247 still matches 255 and 246 does not.
bool nearColor(const QColor &a, const QColor &b, int tolerance)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}

} // namespace

// The workspace's title bar and the one project selector of the application.
class TestTitleBarSelector : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void controls_data();
    void controls();
    void layoutOrder();
    void previewButtonSteps_data();
    void previewButtonSteps();
    void pageBoxCurrentEntry_data();
    void pageBoxCurrentEntry();
    void pageBoxReportsOnlyUserChoices();
    void pageBoxRebuiltWhenSheetsAreInserted();
    void pageBoxHoldsTheSheetsWhenSeen_data();
    void pageBoxHoldsTheSheetsWhenSeen();
    void titleBarGivesTheSelectorBack();

    void captionsAndHover_data();
    void captionsAndHover();
    void longNameElidedInTheMiddle();
    void sameNamesShowTheirPaths();
    void entryTextsAfterChanges();
    void choosingAnEntryActivatesIt();
    void centredInTheTitleBar_data();
    void centredInTheTitleBar();
    void geometryUntouchedWithoutHostOrProjects_data();
    void geometryUntouchedWithoutHostOrProjects();
    void badgePainting();

private:
    QList<Project *> openProjects(int count);
};

void TestTitleBarSelector::initTestCase()
{
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    ProductManager::instance()->loadProducts();
    QVERIFY(!ProductManager::instance()->products().isEmpty());
    QVERIFY(manager()->mainWindow());
    // The selector is created by the manager, so its existence is checked once here and the tests
    // use it without asking again.
    QVERIFY(manager()->projectSelector());
}

void TestTitleBarSelector::cleanup()
{
    for (Project *project : manager()->openProjects()) {
        // Tests may leave projects marked as changed; the mark is cleared before each is
        // destroyed.
        project->setIsDirty(false);
        manager()->destroyDocument(project, false);
    }
}

// Returns the projects in the order they were added, which the tests use as the expected order of
// the box. On failure the list is empty, so callers compare its size first; projects opened before
// the failure are left for cleanup().
QList<Project *> TestTitleBarSelector::openProjects(int count)
{
    QList<Project *> projects;
    for (int i = 0; i < count; ++i) {
        Project *project = newProject();
        if (!project || !manager()->addDocument(project, false))
            return {};
        projects << project;
    }
    return projects;
}

void TestTitleBarSelector::controls_data()
{
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("toolTip");
    // A width of 0 stands for a control without a minimum of its own, and an empty key sequence
    // for one without a shortcut.
    QTest::addColumn<int>("minimumWidth");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::newRow("apply") << "toolBarApplyEffectButton" << "apply settings to image" << 90 << false << QKeySequence();
    QTest::newRow("new project") << "NewProjectButton" << "" << 0 << false << QKeySequence();
    QTest::newRow("preview") << "previewTextButton" << "Preview Mode on/off" << 0 << false << QKeySequence(Qt::Key_V);
    QTest::newRow("next page") << "nextPageButton" << "Next page" << 0 << true
                               << QKeySequence(QKeySequence::MoveToNextPage);
    QTest::newRow("previous page") << "prevPageButton" << "Previous page" << 0 << true
                                   << QKeySequence(QKeySequence::MoveToPreviousPage);
    QTest::newRow("page box") << "pageChooseBox" << "switch to page ..." << 100 << false << QKeySequence();
}

void TestTitleBarSelector::controls()
{
    QFETCH(QString, objectName);
    QFETCH(QString, toolTip);
    QFETCH(int, minimumWidth);
    QFETCH(bool, hidden);
    QFETCH(QKeySequence, shortcut);
    std::unique_ptr<Project> project(newProject());
    // The host must be declared before the bar. The bar is its child and lies on the stack, so it
    // has to be destroyed first; in the other order the host would try to delete it.
    HostWidget host(project.get());
    TitleBar bar(&host);
    QCOMPARE(bar.height(), 35);
    auto *control = bar.findChild<QWidget *>(objectName);
    QVERIFY(control);
    QCOMPARE(control->toolTip(), toolTip);
    QCOMPARE(control->minimumWidth(), minimumWidth);
    // isHidden() tells whether the control itself was hidden. isVisible() would be false for all
    // of them, because the bar is never shown in this test.
    QCOMPARE(control->isHidden(), hidden);
    // The page box is not a button, so its row compares no shortcut.
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        QCOMPARE(button->shortcut(), shortcut);

    // Captions and the controls without object names.
    QCOMPARE(bar.overviewButton()->text(), QStringLiteral("Overview"));
    QCOMPARE(bar.overviewButton()->shortcut(), QKeySequence(Qt::Key_Return));
    QCOMPARE(bar.overviewButton()->imagePosition(), HighlightArrowButton::ArrowLeft);
    QCOMPARE(bar.cancelButton()->text(), QStringLiteral("Cancel"));
    QCOMPARE(bar.cancelButton()->minimumWidth(), 90);
    QCOMPARE(bar.applyButton()->text(), QStringLiteral("Apply Effect"));
    QCOMPARE(bar.newProjectButton()->text(), QStringLiteral("New Project..."));
    QCOMPARE(bar.pageBox()->maximumWidth(), 100);
    QVERIFY(bar.filler()->isHidden());
    auto *filler = bar.findChild<QLabel *>(QStringLiteral("fillerLabel"));
    QVERIFY(filler && filler->parent() == bar.filler());
    QCOMPARE(filler->text(), QStringLiteral("View"));
    QVERIFY(bar.findChild<QWidget *>(QStringLiteral("logoLabel")));
}

void TestTitleBarSelector::layoutOrder()
{
    std::unique_ptr<Project> project(newProject());
    HostWidget host(project.get());
    TitleBar bar(&host);
    // Both page buttons and the filler are hidden by default and would have no place in the
    // layout; they are shown so that the whole order can be checked.
    bar.nextPageButton()->show();
    bar.prevPageButton()->show();
    bar.filler()->show();
    bar.resize(1400, 35);
    bar.show();
    // Lets the layout take effect before positions are read.
    QApplication::processEvents();
    const QList<QWidget *> order{bar.overviewButton(), bar.cancelButton(), bar.newProjectButton(),
                                 bar.previewButton(),  bar.findChild<QWidget *>(QStringLiteral("logoLabel")),
                                 bar.pageBox(),        bar.prevPageButton(), bar.nextPageButton(),
                                 bar.applyButton(),    bar.filler()};
    for (int i = 1; i < order.size(); ++i)
        QVERIFY2(order.at(i - 1)->geometry().right() < order.at(i)->geometry().left(), qPrintable(QString::number(i)));
    QCOMPARE(bar.overviewButton()->x(), 0);
    // QRect::right() is the last pixel inside, so a filler that touches the edge of a bar 1400
    // wide ends at 1399.
    QCOMPARE(bar.filler()->geometry().right(), bar.width() - 1);
    // The stretch lies between the preview button and the right group.
    QVERIFY(bar.findChild<QWidget *>(QStringLiteral("logoLabel"))->x() - bar.previewButton()->geometry().right() > 300);
    // The extra 5 px between the page box and the page buttons.
    const int boxGap = bar.prevPageButton()->x() - bar.pageBox()->geometry().right();
    const int buttonGap = bar.nextPageButton()->x() - bar.prevPageButton()->geometry().right();
    // Both gaps are measured from right() and so are one pixel too large alike; the difference
    // cancels that and leaves just the extra space. With a spacing of 6 the gaps would be 12 and
    // 7.
    QCOMPARE(boxGap - buttonGap, 5);
}

void TestTitleBarSelector::previewButtonSteps_data()
{
    QTest::addColumn<bool>("active");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("fillerHidden");
    QTest::newRow("on") << true << "Back to Project" << false;
    QTest::newRow("off") << false << "Preview Mode" << true;
}

void TestTitleBarSelector::previewButtonSteps()
{
    QFETCH(bool, active);
    QFETCH(QString, caption);
    QFETCH(bool, fillerHidden);
    std::unique_ptr<Project> project(newProject());
    HostWidget host(project.get());
    TitleBar bar(&host);
    // Shown beforehand, so that the "off" row proves the filler is hidden by the call and not
    // merely still hidden from the start.
    bar.filler()->show();
    // Emptied so that finding V afterwards proves the call sets it. The order inside the call
    // matters too: QAbstractButton::setText() replaces the shortcut, so V has to be set after the
    // caption.
    bar.previewButton()->setShortcut(QKeySequence());
    bar.setPreviewButtonActive(active);
    QCOMPARE(bar.previewButton()->text(), caption);
    QCOMPARE(bar.previewButton()->property("previewActive").toBool(), active);
    QCOMPARE(bar.filler()->isHidden(), fillerHidden);
    QCOMPARE(bar.previewButton()->shortcut(), QKeySequence(Qt::Key_V));
}

void TestTitleBarSelector::pageBoxCurrentEntry_data()
{
    // Negative numbers are codes, because the sheet count is not known here: -2 is the last sheet,
    // -3 a sheet that is not in the project, -4 no sheet. In the expected column -2 is again the
    // last entry, and -1 is QComboBox's empty choice.
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("expected");
    QTest::newRow("first sheet") << 0 << 0;
    QTest::newRow("last sheet") << -2 << -2;
    QTest::newRow("a sheet outside the list") << -3 << -1;
    QTest::newRow("no sheet") << -4 << -1;
}

void TestTitleBarSelector::pageBoxCurrentEntry()
{
    QFETCH(int, current);
    QFETCH(int, expected);
    std::unique_ptr<Project> project(newProject());
    // With a single sheet the first and the last row would test the same entry.
    QVERIFY(project && project->sheets().size() > 1);
    const int last = int(project->sheets().size()) - 1;
    HostWidget host(project.get());
    TitleBar bar(&host);
    // The box is filled by the constructor, without a call from outside.
    QCOMPARE(boxTexts(bar.pageBox()), pageStrings(project.get()));

    std::unique_ptr<Sheet> outside(firstProduct()->createDefaultSheet());
    // Turns the code into a sheet. With 5 sheets, -2 becomes index 4 and 0 stays 0; the two
    // special codes are caught first, so they never reach at().
    Sheet *sheet = current == -4 ? nullptr : current == -3 ? outside.get() : project->sheets().at(current == -2 ? last : current);
    // The bar is not told of the change; the box has to follow the project by itself.
    project->setCurrentSheet(sheet);
    QCOMPARE(bar.pageBox()->currentIndex(), expected == -2 ? last : expected);
}

void TestTitleBarSelector::pageBoxReportsOnlyUserChoices()
{
    std::unique_ptr<Project> project(newProject());
    HostWidget host(project.get());
    TitleBar bar(&host);
    // Starts on sheet 1 so that choosing entry 0 in the next steps is a real change, which a
    // careless connection would report.
    project->setCurrentSheet(project->sheets().at(1));
    QSignalSpy changed(&bar, &TitleBar::sheetChanged);
    // Changes the box, its content and the project from code. None of the three may count as a
    // user's choice, or the bar would answer the project's own changes with new ones.
    bar.pageBox()->setCurrentIndex(0);
    bar.updateSheetComboBoxContent();
    project->setCurrentSheet(project->sheets().at(0));
    QCOMPARE(changed.size(), 0);

    // The entry that is already current is still reported.
    Q_EMIT bar.pageBox()->activated(0);
    Q_EMIT bar.pageBox()->activated(1);
    QCOMPARE(changed.size(), 2);
    QCOMPARE(changed.at(0).at(0).value<Sheet *>(), project->sheets().at(0));
    QCOMPARE(changed.at(1).at(0).value<Sheet *>(), project->sheets().at(1));
}

namespace {

// A project of the first product that takes one more sheet at place 1.
std::unique_ptr<Project> projectTakingOneMoreSheet()
{
    std::unique_ptr<Project> project;
    // Tries the products in turn and stops at the first that fits. More than two sheets are asked
    // for, and the range of movable places must include place 1.
    for (Product *product : ProductManager::instance()->products()) {
        QString error;
        project.reset(Project::projectFromProduct(product, false, &error));
        if (project && project->sheets().size() > 2 && project->sheetMoveRange().first <= 1
            && project->sheetMoveRange().second >= 1)
            break;
        // Drops the project that did not fit. After the last product the pointer is therefore
        // empty, and callers check for that.
        project.reset();
    }
    return project;
}

} // namespace

void TestTitleBarSelector::pageBoxRebuiltWhenSheetsAreInserted()
{
    std::unique_ptr<Project> project = projectTakingOneMoreSheet();
    QVERIFY(project);
    HostWidget host(project.get());
    TitleBar bar(&host);
    // The last sheet lies behind place 1, so the insertion moves its index. A box that kept its
    // old index would now point to the wrong sheet.
    project->setCurrentSheet(project->sheets().last());
    const QStringList before = boxTexts(bar.pageBox());
    const QList<Sheet *> made = project->insertDefaultSheetsAt(1, 1);
    QCOMPARE(made.size(), 1);
    QCOMPARE(boxTexts(bar.pageBox()), pageStrings(project.get()));
    QCOMPARE(bar.pageBox()->count(), before.size() + 1);
    // The expected index is taken from the project after the insertion, not computed from the old
    // one.
    QCOMPARE(bar.pageBox()->currentIndex(), int(project->sheets().indexOf(project->currentSheet())));
    // Undo takes the sheet out again and the entries follow.
    project->undoStack()->undo();
    QCOMPARE(boxTexts(bar.pageBox()), before);
}

// The rows differ in when the sheet is added: while the box is on screen, while it is hidden by
// the bar, and before its window was shown for the first time.
void TestTitleBarSelector::pageBoxHoldsTheSheetsWhenSeen_data()
{
    QTest::addColumn<QString>("box");
    QTest::newRow("shown throughout") << QStringLiteral("shown");
    QTest::newRow("hidden, then shown") << QStringLiteral("hidden");
    QTest::newRow("never hidden, window shown later") << QStringLiteral("later");
}

// Read past the title bar, as a screen reader or the box's own drawing reads it: whenever the
// box can be seen it lists the sheets as they are, the current one chosen.
void TestTitleBarSelector::pageBoxHoldsTheSheetsWhenSeen()
{
    QFETCH(QString, box);
    std::unique_ptr<Project> project = projectTakingOneMoreSheet();
    QVERIFY(project);
    HostWidget host(project.get());
    // Created with new, as the host deletes its child; the bar is declared after the host only to
    // be used here.
    auto *bar = new TitleBar(&host);
    host.resize(900, 80);
    if (box == QLatin1String("hidden"))
        bar->setPageBoxVisible(false);
    if (box != QLatin1String("later")) {
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
    }
    // Found through the host by object name and not by pageBox(), so no accessor of the bar gets a
    // chance to refresh the entries before they are read.
    QComboBox *seen = host.findChild<QComboBox *>(QStringLiteral("pageChooseBox"));
    QVERIFY(seen);

    // Done while the box is out of sight in two of the three rows. The box may put its update off,
    // but it must have caught up by the time it can be seen.
    QCOMPARE(project->insertDefaultSheetsAt(1, 1).size(), 1);
    project->setCurrentSheet(project->sheets().at(2));
    if (box == QLatin1String("hidden"))
        bar->setPageBoxVisible(true);
    if (box == QLatin1String("later")) {
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
    }
    QVERIFY(seen->isVisible());
    QCOMPARE(boxTexts(seen), pageStrings(project.get()));
    // Sheet 2 was chosen after the insertion, so a box still holding the old list would show
    // another caption at this index.
    QCOMPARE(seen->currentIndex(), 2);
    QCOMPARE(seen->currentText(), project->sheets().at(2)->pageNumberString());
}

void TestTitleBarSelector::titleBarGivesTheSelectorBack()
{
    // A selector of its own on the stack, not the manager's. A title bar that deleted it as a
    // child would destroy an object it does not own; the QPointer would then turn null.
    ProjectSelector selector(manager());
    QPointer<ProjectSelector> guard(&selector);
    {
        std::unique_ptr<Project> project(newProject());
        auto *host = new DrawingProjectWidget(project.get(), nullptr);
        selector.setParentWidget(host->titleBar());
        selector.show();
        // Deletes the title bar along with the workspace. By then the selector must have been
        // released, since QWidget deletes its remaining children.
        delete host;
        QVERIFY(guard);
        // No parent at all is expected, so the selector is not handed on to another widget but
        // waits for the next setParentWidget().
        QCOMPARE(selector.parentWidget(), nullptr);
        // A title bar deleted on its own gives it back as well.
        HostWidget widget(project.get());
        auto *bar = new TitleBar(&widget);
        selector.setParentWidget(bar);
        delete bar;
        QVERIFY(guard);
        QCOMPARE(selector.parentWidget(), nullptr);
    }
}

void TestTitleBarSelector::captionsAndHover_data()
{
    QTest::addColumn<int>("open");
    QTest::newRow("one project") << 1;
    QTest::newRow("two projects") << 2;
    QTest::newRow("three projects") << 3;
}

void TestTitleBarSelector::captionsAndHover()
{
    QFETCH(int, open);
    const QList<Project *> projects = openProjects(open);
    QCOMPARE(projects.size(), open);
    ProjectSelector *selector = manager()->projectSelector();
    Project *active = manager()->activeProject();
    QVERIFY(active);
    // There is one selector for all projects, and it sits in the bar of the active one.
    QCOMPARE(selector->parentWidget(), manager()->projectWidget(active)->titleBar());
    // isVisibleTo() asks whether a child would show if the selector did, so the check works
    // without a window. One project gives the plain label; two or more give the box and the badge.
    QCOMPARE(selector->projectBox()->isVisibleTo(selector), open > 1);
    QCOMPARE(selector->projectLabel()->isVisibleTo(selector), open == 1);
    QVERIFY(!selector->closeButton()->isVisibleTo(selector));
    QCOMPARE(selector->countIndicator()->isVisibleTo(selector), open > 1);
    ProjectLabel *label = selector->projectLabel();
    // The label shortens the name to its width less 30 pixels, so the expected text is computed
    // the same way from the current font.
    QCOMPARE(label->text(), label->fontMetrics().elidedText(active->documentNameWithSaveFlags(), Qt::ElideMiddle,
                                                            label->width() - 30));
    QCOMPARE(selector->projectBox()->count(), open);
    // Entries stand in the order of opening, so the position in the list is the expected index.
    QCOMPARE(selector->projectBox()->currentIndex(), int(projects.indexOf(active)));

    // While the pointer is inside, the close button takes the place of the badge; on leaving, the
    // badge comes back if more than one project is open.
    hover(selector, true);
    QVERIFY(selector->closeButton()->isVisibleTo(selector));
    QVERIFY(!selector->countIndicator()->isVisibleTo(selector));
    hover(selector, false);
    QVERIFY(!selector->closeButton()->isVisibleTo(selector));
    QCOMPARE(selector->countIndicator()->isVisibleTo(selector), open > 1);

    // The close button and the badge share one place.
    if (open > 1)
        QCOMPARE(selector->closeButton()->x(), selector->countIndicator()->x());
}

void TestTitleBarSelector::longNameElidedInTheMiddle()
{
    const QList<Project *> projects = openProjects(1);
    QCOMPARE(projects.size(), 1);
    Project *project = projects.first();
    // The 200 letters between two recognisable ends make the name far too long for the label and
    // show which part was cut.
    const QString name = QStringLiteral("Holiday") + QString(200, QLatin1Char('x')) + QStringLiteral("Seaside");
    project->setDocumentName(name);
    // A change of the save state announces the name.
    project->setIsDirty(true);
    ProjectLabel *label = manager()->projectSelector()->projectLabel();
    const QString shown = label->text();
    // U+2026 is the ellipsis that QFontMetrics::elidedText() puts in for the part it leaves out.
    QVERIFY(shown.contains(QChar(0x2026)));
    QVERIFY(shown.startsWith(QStringLiteral("Holiday")));
    // The end is taken from the name with its save flags, as the dirty project may carry a mark
    // behind "Seaside".
    QVERIFY(shown.endsWith(project->documentNameWithSaveFlags().right(3)));
    // The limit holds for the drawn width in pixels, so it does not depend on the font in use.
    QVERIFY(label->fontMetrics().horizontalAdvance(shown) <= label->width() - 30);
    project->setIsDirty(false);
}

void TestTitleBarSelector::sameNamesShowTheirPaths()
{
    // Under the home folder: projects in the temporary folder count as unsaved and get numbers.
    const QString home = QDir::homePath();
    // Two projects named "A" in different folders and one "B": the first two need their paths to
    // be told apart, the third does not.
    Project *first = savedProject(home + QStringLiteral("/p1"), QStringLiteral("A"));
    Project *second = savedProject(home + QStringLiteral("/p2"), QStringLiteral("A"));
    Project *other = savedProject(home + QStringLiteral("/p3"), QStringLiteral("B"));
    QVERIFY(first && second && other);
    QVERIFY(manager()->addDocument(first, false));
    QVERIFY(manager()->addDocument(second, false));
    QVERIFY(manager()->addDocument(other, false));
    QCOMPARE(first->documentName(), second->documentName());
    ProjectSelector *selector = manager()->projectSelector();
    const QString firstText = selector->projectText(first);
    // The full form is the name with its flags, a space and the file path in brackets.
    QCOMPARE(firstText, first->documentNameWithSaveFlags() + QStringLiteral(" (") + first->dbFile()->filePath() + ')');
    QCOMPARE(selector->projectText(second),
             second->documentNameWithSaveFlags() + QStringLiteral(" (") + second->dbFile()->filePath() + ')');
    QVERIFY(firstText != selector->projectText(second));
    QCOMPARE(selector->projectText(other), other->documentNameWithSaveFlags());
    // Once the namesake is gone, the path goes too.
    manager()->destroyDocument(second, false);
    // The text is worked out from the projects open at the moment, so closing one project can
    // change the text of another.
    QCOMPARE(selector->projectText(first), first->documentNameWithSaveFlags());
}

void TestTitleBarSelector::entryTextsAfterChanges()
{
    const QList<Project *> projects = openProjects(2);
    QCOMPARE(projects.size(), 2);
    ProjectSelector *selector = manager()->projectSelector();
    ComboBox *box = selector->projectBox();
    const QString longName = QString(300, QLatin1Char('n'));

    // An addition is elided to the box.
    Project *third = newProject();
    third->setDocumentName(longName);
    QVERIFY(manager()->addDocument(third, false));
    manager()->setActiveProject(projects.first());
    QCOMPARE(box->itemText(2), selector->projectText(third));

    // A rename of a project that is not active is elided; the others keep their texts.
    projects.at(1)->setDocumentName(longName + QStringLiteral("m"));
    projects.at(1)->setIsDirty(true);
    const QString renamed = box->itemText(1);
    // Entry 1 is shortened because its project is not active; the limit is the width of the box
    // less 30 pixels.
    QVERIFY(renamed.contains(QChar(0x2026)));
    QVERIFY(box->fontMetrics().horizontalAdvance(renamed) <= box->width() - 30);
    QCOMPARE(box->itemText(0), selector->projectText(projects.first()));

    // A change of the active project shows every entry in full.
    manager()->setActiveProject(projects.at(1));
    // Built after the switch from the manager's own order, so the comparison covers order and full
    // texts of all three entries.
    QStringList full;
    for (Project *project : manager()->openProjects())
        full << selector->projectText(project);
    QCOMPARE(boxTexts(box), full);
    QCOMPARE(box->currentIndex(), 1);
    // The tool tip follows the active project and gives its file path, also for a project whose
    // entry shows only the name.
    QCOMPARE(box->toolTip(), projects.at(1)->dbFile()->filePath());
    projects.at(1)->setIsDirty(false);

    // A removal takes out the project's own entry.
    manager()->destroyDocument(projects.first(), false);
    // Three entries become two, and the former entry 1 moves up to 0. Comparing its text shows
    // that the right entry was removed and not simply the last one.
    QCOMPARE(box->count(), 2);
    QCOMPARE(box->itemText(0), selector->projectText(projects.at(1)));
}

void TestTitleBarSelector::choosingAnEntryActivatesIt()
{
    const QList<Project *> projects = openProjects(3);
    QCOMPARE(projects.size(), 3);
    ComboBox *box = manager()->projectSelector()->projectBox();
    // Stands for a user's choice. The project at this index must become active, and the selector
    // has to move from the old title bar to that project's.
    Q_EMIT box->activated(1);
    QCOMPARE(manager()->activeProject(), projects.at(1));
    QCOMPARE(manager()->projectSelector()->parentWidget(), manager()->projectWidget(projects.at(1))->titleBar());
    QCOMPARE(box->currentIndex(), 1);
}

void TestTitleBarSelector::centredInTheTitleBar_data()
{
    QTest::addColumn<int>("open");
    QTest::addColumn<int>("width");
    QTest::newRow("one project, 800") << 1 << 800;
    QTest::newRow("one project, 1200") << 1 << 1200;
    QTest::newRow("two projects, 800") << 2 << 800;
    QTest::newRow("two projects, 1200") << 2 << 1200;
}

void TestTitleBarSelector::centredInTheTitleBar()
{
    QFETCH(int, open);
    QFETCH(int, width);
    QCOMPARE(openProjects(open).size(), open);
    ProjectSelector *selector = manager()->projectSelector();
    TitleBar *bar = manager()->projectWidget(manager()->activeProject())->titleBar();
    QCOMPARE(selector->parentWidget(), bar);
    // Only the host's resize places the selector.
    QWidget *window = manager()->mainWindow();
    window->show();
    window->resize(width, 800);
    // The bar gets its size only after the window is laid out. It is waited for until it is wider
    // than half the window, 400 for a window of 800, before any position is computed.
    QTRY_VERIFY(bar->isVisible() && bar->width() > width / 2);
    const int hostWidth = bar->width();
    // The cast gives both branches one type, since label and box are different classes. Whichever
    // is in use sets the measure for everything below.
    QWidget *main = open == 1 ? static_cast<QWidget *>(selector->projectLabel()) : selector->projectBox();
    const int w = main->width();
    const int h = main->height();
    // The control is as wide as its size hint, but never narrower than its minimum.
    QCOMPARE(main->width(), main->sizeHint().width() > main->minimumWidth() ? main->sizeHint().width() : main->minimumWidth());
    QCOMPARE(main->pos(), QPoint(0, (35 - h) / 2));
    // The label or box is centred, not the selector as a whole; the 4 pixels of space and the 18
    // for the button hang over to the right. With a bar of 800 and w of 200 the selector starts at
    // 300 and is 222 wide.
    QCOMPARE(selector->geometry(), QRect((hostWidth - w) / 2, 0, w + 18 + 4, 35));
    // With h at 25 this gives (25 + 4) / 2 - 9 = 5 in whole numbers, directly to the right of the
    // box.
    QCOMPARE(selector->countIndicator()->pos(), QPoint(w + 4, (h + 4) / 2 - 9));
    // With several projects the close button lies exactly on the badge. With one project it is
    // centred in the bar's height instead: 35 / 2 - 9 = 8.
    const int closeY = open > 1 ? (h + 4) / 2 - 9 : 35 / 2 - 9;
    QCOMPARE(selector->closeButton()->pos(), QPoint(w + 4, closeY));
}

// Placing the selector needs both a host and a project; each row takes one of them away.
void TestTitleBarSelector::geometryUntouchedWithoutHostOrProjects_data()
{
    QTest::addColumn<bool>("withManager");
    QTest::addColumn<bool>("withHost");
    QTest::newRow("projects, no host") << true << false;
    QTest::newRow("host, no projects") << false << true;
}

void TestTitleBarSelector::geometryUntouchedWithoutHostOrProjects()
{
    QFETCH(bool, withManager);
    QFETCH(bool, withHost);
    if (withManager)
        QCOMPARE(openProjects(2).size(), 2);
    QWidget host;
    host.resize(900, 35);
    // Null is a permitted manager and leaves the selector without projects. It is declared after
    // the host and so is destroyed before it.
    ProjectSelector selector(withManager ? manager() : nullptr);
    if (withHost)
        selector.setParentWidget(&host);
    // An arbitrary rectangle that no centring would produce, so any adjustment would be noticed.
    const QRect geometry(3, 4, 50, 20);
    selector.setGeometry(geometry);
    const QPoint boxPos = selector.projectBox()->pos();
    // Both ways to an adjustment are tried, the direct call and the resize of the host, and
    // neither may move anything.
    selector.adjustGeometry();
    host.resize(1000, 35);
    QCOMPARE(selector.geometry(), geometry);
    QCOMPARE(selector.projectBox()->pos(), boxPos);
}

void TestTitleBarSelector::badgePainting()
{
    QCOMPARE(openProjects(2).size(), 2);
    ProjectCountIndicator badge(manager());
    badge.setFixedSize(16, 16);
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    // Starts fully transparent, so a pixel the badge does not paint keeps alpha 0, as the corner
    // check expects.
    image.fill(Qt::transparent);
    // Without the flag for the window background, render() leaves the badge's background out,
    // which would otherwise fill the corners.
    badge.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    const QColor orange(QStringLiteral("#FF6014"));
    // Inside the circle but off the digit, and outside it in the corner.
    QVERIFY(nearColor(image.pixelColor(2, 8), orange, 8));
    // This point is close to the upper rim, where the circle may blend with the background, hence
    // the wider tolerance of 40 against 8.
    QVERIFY(nearColor(image.pixelColor(8, 1), orange, 40));
    QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
    // Counts nearly white pixels in the middle 8 by 8 field. The orange is (255, 96, 20) and fails
    // on green and blue, so only the digit can count; three pixels are enough for a thin one in
    // any font.
    int white = 0;
    for (int y = 4; y < 12; ++y) {
        for (int x = 4; x < 12; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 230 && c.green() > 220 && c.blue() > 210)
                ++white;
        }
    }
    QVERIFY2(white >= 3, qPrintable(QString::number(white)));
    // No white outside the middle: the digit is centred.
    for (int y = 0; y < 16; ++y) {
        // The three outer columns on both sides. Alpha is checked as well, so that faint pixels do
        // not count as part of the digit.
        for (int x : {0, 1, 2, 13, 14, 15}) {
            const QColor c = image.pixelColor(x, y);
            QVERIFY(!(c.alpha() > 200 && c.green() > 200 && c.blue() > 200));
        }
    }
}

// Supplies main() with a QApplication, since the widgets need one; the application version is
// therefore set in initTestCase().
QTEST_MAIN(TestTitleBarSelector)
#include "tst_titlebar_selector.moc"
