/*
 * Sends option changes through the start screen's page to an open project and checks what reaches
 * the project, its sheets and its undo stack. A test opens a product with openProject(), which
 * also makes it the active project, posts the page's JSON, mostly through chooseOptions(), and
 * compares ids, sizes and undo steps with those noted beforehand. A change that applies must add
 * exactly one undo step, and undoing it must bring the earlier values back; a refused change must
 * add none. The start screen is built anew by init() and torn down by cleanup(), which also closes
 * the projects, so a test does not depend on the one before it.
 */
#include "app/DataTypes.h"
#include "app/UserDefault.h"
#include "controller/DocumentManager.h"
#include "controller/MainWindow.h"
#include "model/catalogue/AttributeName.h"
#include "model/catalogue/AttributeValue.h"
#include "model/catalogue/Product.h"
#include "model/catalogue/ProductManager.h"
#include "model/page/BackgroundImageItem.h"
#include "model/page/Sheet.h"
#include "model/project/Project.h"
#include "model/themepacks/ThemePack.h"
#include "online/GoogleAnalyticsManager.h"
#include "model/themepacks/ThemePackManager.h"
#include "startscreen/StartScreenWebviewPage.h"
#include "startscreen/StartScreenWidget.h"

#include <QFileInfo>
#include <QUndoStack>
#include <QtTest>

#include <memory>

namespace {

// Null when the manager's window is not a MainWindow; initTestCase() stops the run in that case.
MainWindow *mainWindow()
{
    return qobject_cast<MainWindow *>(DocumentManager::instance()->mainWindow());
}

// Options are compared by id throughout, since the id is also what the page's JSON carries.
QString idOf(const AttributeValue &value)
{
    return value.text(AttributeValue::kIdKey);
}

// Searches the product's values of one kind. Without a match the result is a default-constructed
// value, so a caller has to test isEmpty() or compare the id before relying on it.
AttributeValue valueOf(Product *product, const char *kind, const QString &id)
{
    for (const AttributeValue &value : product->attributeValues(kind)) {
        if (idOf(value) == id)
            return value;
    }
    return AttributeValue();
}

} // namespace

// A change of the open project's options from the start page: the orientation and the cover
// material reach the first sheet, the embossing colour follows the material, all in one step.
class TestOptionChange : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void untickedCheckBoxIsTakenOff();
    void orientationTurnsOnlyOneSheetProjects_data();
    void orientationTurnsOnlyOneSheetProjects();
    void coverMaterialAndEmbossingColour_data();
    void coverMaterialAndEmbossingColour();
    void photoPrintStyleInTheSameStep();

private:
    // Null when the product is unknown, when no project can be made from it, or when the new
    // project did not become the active one.
    Project *openProject(const QString &productId);
    // The selection as the start page sends it: every option the project has, with the changes.
    void chooseOptions(Project *project, const QHash<const char *, QString> &changes);

    // Owns the start screen, which is its child widget.
    std::unique_ptr<QWidget> mParent;
    // A guarded pointer: it turns null by itself when mParent deletes the screen.
    QPointer<StartScreenWidget> mScreen;
    // Counts the runs of the callback given to StartScreenWidget::start(); init() sets it back to
    // 0.
    int mCalls = 0;
};

void TestOptionChange::initTestCase()
{
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    ProductManager::instance()->loadProducts();
    ProductManager::instance()->createProductGroups();
    QVERIFY(mainWindow());
    // The null receiver and slot cut every connection of this signal, so closing the projects in
    // cleanup() cannot end the test program through it.
    disconnect(DocumentManager::instance(), &DocumentManager::quitApplication, nullptr, nullptr);
    // photoPrintStyleInTheSameStep() listens to recorded events, so recording has to be permitted.
    UserDefault::setGoogleAnalyticsAllowed(true);
}

// Runs before each test row, so a row never sees a screen or a call count left by another.
void TestOptionChange::init()
{
    mParent = std::make_unique<QWidget>();
    mParent->resize(800, 600);
    mScreen = new StartScreenWidget(mParent.get());
    mScreen->resize(800, 600);
    mCalls = 0;
}

// The screen goes first, while the projects still exist, and the projects are closed after it.
void TestOptionChange::cleanup()
{
    mParent.reset();
    // Carries out pending deleteLater() calls now; otherwise such objects would live on until an
    // event loop runs, with the projects already closed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DocumentManager *manager = DocumentManager::instance();
    for (Project *project : manager->openProjects()) {
        // The tests leave changed projects behind; with the flag cleared they are closed as
        // unchanged ones.
        project->setIsDirty(false);
        manager->closeDocument(project);
    }
}

Project *TestOptionChange::openProject(const QString &productId)
{
    Product *product = ProductManager::instance()->productForId(productId);
    if (!product)
        return nullptr;
    QString error;
    Project *project = Project::projectFromProduct(product, false, &error);
    if (!project)
        return nullptr;
    DocumentManager::instance()->addDocument(project, false);
    // The page's JSON names a product but no project, so the change goes to the active project.
    // Were another one active, a test would change one project and check a different one.
    return DocumentManager::instance()->activeProject() == project ? project : nullptr;
}

// Builds the JSON from the project's present values, replaces those named in changes, and submits
// it in option-change mode. For a poster the result looks like
// {"product":"poster_a2","attributes":[{"name":...,"id":"landscape"}]}. A change whose kind is not
// among the visible attribute names is not sent.
void TestOptionChange::chooseOptions(Project *project, const QHash<const char *, QString> &changes)
{
    Product *product = project->product();
    QStringList options;
    for (const char *kind : product->attributeNamesVisibleForHumans()) {
        const AttributeValue current = project->attribute(kind);
        QString id = idOf(current);
        // The keys are char pointers, which a hash lookup would compare by address. Walking the
        // entries with strcmp matches them by their text.
        for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
            if (std::strcmp(it.key(), kind) == 0)
                id = it.value();
        }
        // An option without a value is left out rather than sent with an empty id.
        if (!id.isEmpty())
            options << QStringLiteral(R"({"name":"%1","id":"%2"})").arg(QLatin1String(kind), id);
    }
    mScreen->start([this] { ++mCalls; });
    mScreen->setCurrentMode(StartScreenWidget::ProductOptionChangeMode);
    auto *page = qobject_cast<StartScreenWebviewPage *>(mScreen->currentPage());
    QVERIFY(page);
    page->createProject(QStringLiteral(R"({"product":"%1","attributes":[%2]})")
                            .arg(product->productId(), options.join(QLatin1Char(','))));
    // The callback has run by the time createProject() returns, with no event loop in between.
    // success() is expected to be false for a change that applies as well as for a refused one.
    QCOMPARE(mCalls, 1);
    QVERIFY(!mScreen->success());
}

// Writes its JSON by hand, because chooseOptions() would send the ticked eBook option along with
// the others.
void TestOptionChange::untickedCheckBoxIsTakenOff()
{
    // The page names a check box only while it is ticked: one left out is off.
    Project *project = openProject(QStringLiteral("book_a4"));
    QVERIFY(project);
    AttributeValue eBook;
    QVERIFY(project->product()->attributeValueById(AttributeName::eBook, QStringLiteral("eBook-true"), &eBook));
    project->setAttribute(AttributeName::eBook, eBook);
    // Counted after the box was ticked, so the difference further down is the page's change alone.
    const int steps = project->undoStack()->count();
    mScreen->start([this] { ++mCalls; });
    mScreen->setCurrentMode(StartScreenWidget::ProductOptionChangeMode);
    auto *page = qobject_cast<StartScreenWebviewPage *>(mScreen->currentPage());
    QVERIFY(page);
    // contentPaper goes in with the value it already has, so the missing eBook is the only
    // difference: it must go from eBook-true to not-checked in one step.
    page->createProject(QStringLiteral(R"({"product":"book_a4","attributes":[{"name":"contentPaper","id":"%1"}]})")
                            .arg(idOf(project->attribute(AttributeName::ContentPaper))));
    QCOMPARE(mCalls, 1);
    QCOMPARE(idOf(project->attribute(AttributeName::eBook)), QStringLiteral("not-checked"));
    QCOMPARE(project->undoStack()->count(), steps + 1);
    project->undoStack()->undo();
    QCOMPARE(idOf(project->attribute(AttributeName::eBook)), QStringLiteral("eBook-true"));
}

void TestOptionChange::orientationTurnsOnlyOneSheetProjects_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("turns");
    // A book keeps its orientation: turning the first sheet alone would leave the others standing.
    QTest::newRow("book") << QStringLiteral("book_a4") << QStringLiteral("landscape") << false;
    QTest::newRow("poster") << QStringLiteral("poster_a2") << QStringLiteral("landscape") << true;
}

void TestOptionChange::orientationTurnsOnlyOneSheetProjects()
{
    QFETCH(QString, product);
    QFETCH(QString, chosen);
    QFETCH(bool, turns);
    Project *project = openProject(product);
    QVERIFY(project);
    const QString before = idOf(project->attribute(AttributeName::Orientation));
    // With the wanted orientation already set, neither row would prove anything.
    QVERIFY(before != chosen);
    QList<QSizeF> sizes;
    for (Sheet *sheet : project->sheets())
        sizes.append(sheet->size());
    // Ties the row to the catalogue: the product expected to turn must have exactly one sheet, the
    // other must not.
    QCOMPARE(sizes.size() == 1, turns);
    const int steps = project->undoStack()->count();
    chooseOptions(project, {{AttributeName::Orientation, chosen}});
    // A refused change leaves no trace: same option, no undo step, and the same size for every
    // sheet.
    if (!turns) {
        QCOMPARE(idOf(project->attribute(AttributeName::Orientation)), before);
        QCOMPARE(project->undoStack()->count(), steps);
        for (int i = 0; i < project->sheets().size(); ++i)
            QCOMPARE(project->sheets().at(i)->size(), sizes.at(i));
        return;
    }
    QCOMPARE(idOf(project->attribute(AttributeName::Orientation)), chosen);
    QCOMPARE(project->undoStack()->count(), steps + 1);
    // Width and height trade places: a sheet of 400 by 600 has to become 600 by 400.
    QCOMPARE(project->sheets().first()->size(), sizes.first().transposed());
    // One undo step takes the option and the sheet back.
    project->undoStack()->undo();
    QCOMPARE(idOf(project->attribute(AttributeName::Orientation)), before);
    QCOMPARE(project->sheets().first()->size(), sizes.first());
}

void TestOptionChange::coverMaterialAndEmbossingColour_data()
{
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QString>("expected");
    QTest::newRow("colour the new material allows") << QStringLiteral("silver") << QStringLiteral("silver");
    // The request still asks for blind, but the project has to end up with gold.
    QTest::newRow("colour it does not allow") << QStringLiteral("blind") << QStringLiteral("gold");
}

void TestOptionChange::coverMaterialAndEmbossingColour()
{
    QFETCH(QString, colour);
    QFETCH(QString, expected);
    Project *project = openProject(QStringLiteral("materialcover_a4"));
    if (!project)
        QSKIP("the catalogue has no material-cover book");
    Product *product = project->product();
    const AttributeValue leather = valueOf(product, AttributeName::CoverMaterial, QStringLiteral("leather-black"));
    const AttributeValue linen = valueOf(product, AttributeName::CoverMaterial, QStringLiteral("linen-grey"));
    QVERIFY(!leather.isEmpty() && !linen.isEmpty());
    // Both rows rest on these two facts of the catalogue; if it changes, the test stops here
    // instead of failing later with a puzzling colour.
    QVERIFY(linen.embossingColors().contains(QStringLiteral("silver")));
    QVERIFY(!linen.embossingColors().contains(QStringLiteral("blind")));
    // Start from leather with the colour, outside the step under test.
    project->setAttribute(AttributeName::CoverMaterial, leather);
    project->setAttribute(AttributeName::EmbossingColor, valueOf(product, AttributeName::EmbossingColor, colour));
    // Also catches a colour missing from the catalogue, for which valueOf() returns an empty
    // value.
    QCOMPARE(idOf(project->attribute(AttributeName::EmbossingColor)), colour);
    Sheet *first = project->sheets().first();
    BackgroundImageItem *background = first->backgroundItem(DataTypes::FullPage);
    // Without a background item the hash stays empty and the picture check below is skipped.
    const QString hashBefore = background ? background->imageHash() : QString();
    const int steps = project->undoStack()->count();

    // The colour is sent together with the new material, so it is the project's side that has to
    // correct a combination the material does not allow.
    chooseOptions(project, {{AttributeName::CoverMaterial, QStringLiteral("linen-grey")},
                            {AttributeName::EmbossingColor, colour}});
    QCOMPARE(idOf(project->attribute(AttributeName::CoverMaterial)), QStringLiteral("linen-grey"));
    QCOMPARE(idOf(project->attribute(AttributeName::EmbossingColor)), expected);
    QCOMPARE(project->undoStack()->count(), steps + 1);
    QCOMPARE(project->undoStack()->undoText(), QStringLiteral("Change Attributes"));
    // The material's picture on the first sheet's background, when the material has one.
    if (background && QFileInfo::exists(linen.texture()))
        QVERIFY(background->imageHash() != hashBefore);
    // A single undo must restore material and colour together, including a colour that was
    // replaced on the way.
    project->undoStack()->undo();
    QCOMPARE(idOf(project->attribute(AttributeName::CoverMaterial)), QStringLiteral("leather-black"));
    QCOMPARE(idOf(project->attribute(AttributeName::EmbossingColor)), colour);
}

void TestOptionChange::photoPrintStyleInTheSameStep()
{
    Project *project = openProject(QStringLiteral("photoprint_10x15"));
    if (!project)
        QSKIP("the catalogue has no photo print");
    ThemePack *master = ThemePackManager::instance()->masterThemePack();
    // Null both without a master pack and when the pack has no project for this product, as
    // value(0) of an empty list gives null.
    Project *themePackProject = master ? master->projectsForProduct(project->product()).value(0) : nullptr;
    const QString before = idOf(project->attribute(AttributeName::PhotoPrintStyle));
    QVERIFY(!before.isEmpty() && before != QLatin1String("photoPrintStylePolaroid"));
    const int steps = project->undoStack()->count();
    QStringList actions;
    // The lambda refers to the local list, so the connection must be cut before the function can
    // return. The disconnect below therefore comes ahead of the next check.
    auto recorder = connect(GoogleAnalyticsManager::instance(), &GoogleAnalyticsManager::eventRecorded, this,
                            [&actions](GoogleAnalyticsManager::EventCategory, const QString &action) {
                                actions.append(action);
                            });
    chooseOptions(project, {{AttributeName::PhotoPrintStyle, QStringLiteral("photoPrintStylePolaroid")}});
    disconnect(recorder);
    // The master pack's template is taken over exactly when there is one.
    QCOMPARE(actions.contains(QStringLiteral("ChangeThemepack")), themePackProject != nullptr);
    // The master template's sheets come in slices; the step closes once they are in.
    QTRY_VERIFY_WITH_TIMEOUT(project->undoStack()->canUndo()
                                 && idOf(project->attribute(AttributeName::PhotoPrintStyle))
                                     == QLatin1String("photoPrintStylePolaroid"),
                             15000);
    // QUndoStack reports canUndo() as false while a macro is open, so after the wait above the
    // step is closed and the count can be trusted to be final.
    QCOMPARE(project->undoStack()->count(), steps + 1);
    QCOMPARE(project->undoStack()->undoText(), QStringLiteral("Change Attributes"));
    project->undoStack()->undo();
    QCOMPARE(idOf(project->attribute(AttributeName::PhotoPrintStyle)), before);
}

QTEST_MAIN(TestOptionChange)
#include "tst_optionchange.moc"
