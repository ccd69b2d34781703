/*
 * Builds theme style sheets from colour and rule files, applies them to widgets and checks both
 * the text and the painted result. Slots with a _data() partner run once for each of its rows.
 * Paint checks grab a widget into an image and compare pixels, so a sheet that is set but not
 * painted still fails. The style loader and the stored style id are shared by the whole process,
 * so a test that stores another id ends by putting the loader's default back. A message box blocks
 * its caller, so its answer is queued on a timer before the call that opens it.
 */
#include "TestSupport.h"

#include "app/UserDefault.h"
#include "controller/DocumentManager.h"
#include "model/page/Sheet.h"
#include "model/project/Project.h"
#include "view/scene/GraphicsScene.h"
#include "widgets/toolkit/ApplicationStyleLoader.h"
#include "widgets/toolkit/GuiBase.h"
#include "widgets/toolkit/StyleAbleWidget.h"
#include "widgets/workspace/ProjectWidget.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStyle>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// Ends in a slash because file names are appended to it directly, as in kFixtures + expected.
const QString kFixtures = QStringLiteral(TESSARAVOND_TEST_DATA "/stylesheets/");

// A workspace whose editor scene the test sets up.
class SceneProjectWidget : public ProjectWidget
{
public:
    // The scene is borrowed, not owned: the tests keep it on the stack and declare it before this
    // widget, so it outlives the widget. Null is allowed and stands for a workspace without an
    // editor scene.
    SceneProjectWidget(Project* project, GraphicsScene* scene)
        : ProjectWidget(project)
        , mScene(scene)
    {
    }
    GraphicsScene* graphicsScene() const override { return mScene; }
    DrawingView* drawingView() const override { return nullptr; }
    void setActive(ItemClipboardWidget*) override {}

private:
    GraphicsScene* mScene;
};

// A widget subclass of its own that is no styleable widget: the toolkit paints no style-sheet
// background for it (a bare QWidget, by its meta-object, it would).
class PlainWidget : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
};

// The caller receives a raw pointer; the tests here pass it straight to Project::insertSheets()
// and do not delete it. The rectangle lies 5 inside the size on each side: 5 + 190 = 195 of 200.
Sheet* makeSheet()
{
    auto* sheet = new Sheet();
    sheet->init(Sheet::DoublePage, QSizeF(200, 200), QRectF(5, 5, 190, 190));
    return sheet;
}

// Compares red, green and blue one by one and leaves alpha out. The tolerance is inclusive: with
// the default 2, an expected red of 0x1E (30) accepts 28 to 32. Tolerance 0 asks for the exact
// colour.
bool closeToColor(const QColor& actual, const QColor& expected, int tolerance = 2)
{
    return qAbs(actual.red() - expected.red()) <= tolerance && qAbs(actual.green() - expected.green()) <= tolerance
           && qAbs(actual.blue() - expected.blue()) <= tolerance;
}

// Clicks the button of that text in the message box once it is shown; "" closes it by Escape.
void answerMessageBox(const QString& buttonText)
{
    // A zero timer fires on the next pass of an event loop, and that is the loop the blocking
    // message box runs itself. This must therefore be called before the code that opens the box.
    // If no message box is active when it fires, it does nothing and does not try again.
    QTimer::singleShot(0, [buttonText] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        // QMessageBox answers Escape through its escape button, which is why the row "closed by
        // escape" expects the same results as "cancel".
        if (buttonText.isEmpty()) {
            QTest::keyClick(box, Qt::Key_Escape);
            return;
        }
        for (QAbstractButton* button : box->buttons()) {
            // The text must match exactly: without a match nothing is clicked and the box stays
            // open.
            if (button->text() == buttonText) {
                button->click();
                return;
            }
        }
    });
}

// The centre is taken from the image and not from the widget, because a grab is measured in device
// pixels. A 300 x 200 widget at ratio 2 gives a 600 x 400 image, read at (300, 200).
QColor colorAtCentre(QWidget* widget)
{
    const QImage image = widget->grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

} // namespace

// Qt Test runs the slots in the order declared here. In a full run init() has therefore been
// called by retinaSuffix() and shippedStyles() before unknownStyle() and
// appliedSheetPaintsBackground() ask the loader for styles.
class tst_StyleSheets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mainColors_data();
    void mainColors();
    void retinaSuffix();
    void styleSheetFromFolders_data();
    void styleSheetFromFolders();
    void shippedStyles();
    void unknownStyle();
    void appliedSheetPaintsBackground();
    void styleAbleWidgetPaintsRule();
    void repolishFollowsSelectedProperty();
    void askWholeProject_data();
    void askWholeProject();
    void askWholeProjectWithoutAsking();
    void nativeStyleIsShared();
};

void tst_StyleSheets::mainColors_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("name");
    // An expected QString() covers a name that is absent as well as one that is empty, since
    // QHash::value() gives an empty string for an unknown key.
    QTest::addColumn<QString>("value");

    QTest::newRow("later declaration wins") << QByteArray("$a: red;\n$a: blue;\n") << "$a" << "blue";
    QTest::newRow("colons in the value stay") << QByteArray("$mainImagePath:  :/dark;") << "$mainImagePath"
                                              << ":/dark";
    // Spaces beside an inner colon go as well as the outer ones: " a : b:c " becomes "a:b:c".
    QTest::newRow("several colons") << QByteArray("$p: a : b:c ;") << "$p" << "a:b:c";
    QTest::newRow("comment without dollar between") << QByteArray("$a: red; /* note */ $b: green;") << "$b"
                                                     << "green";
    QTest::newRow("text before the dollar dropped") << QByteArray("// colours\n$a: red;") << "$a" << "red";
    QTest::newRow("comment with a dollar garbles a name")
        << QByteArray("$a: red; /* the $ sign */ $b: green;") << "$ sign */ $b" << "green";
    QTest::newRow("piece without colon ignored") << QByteArray("$lonely; $a: red;") << "$lonely" << QString();
    QTest::newRow("names are case-sensitive") << QByteArray("$A: red; $a: blue;") << "$A" << "red";
    QTest::newRow("retina suffix from the file replaced") << QByteArray("$retinaSuffix: x;") << "$retinaSuffix"
                                                          << QString();
}

void tst_StyleSheets::mainColors()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, name);
    QFETCH(QString, value);

    // A fresh directory for each row, removed with its file when the slot returns.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("maincolors.scss"));
    QVERIFY(writeBytes(path, file));
    const QHash<QString, QString> colors = ApplicationStyleLoader::instance()->loadMainColors(77, path);
    QCOMPARE(colors.value(name), value);
    // The loader adds this name in every row, also where the colour file does not mention it.
    QVERIFY(colors.contains(QStringLiteral("$retinaSuffix")));
}

// Run twice by CTest: at the ordinary scale and with QT_SCALE_FACTOR=2.
void tst_StyleSheets::retinaSuffix()
{
    const bool highDpi = qApp->devicePixelRatio() > 1.0;
    // Ties the device ratio to the environment, so a run in which the scale factor took no effect
    // fails here and does not pass as an ordinary one. An unset variable reads as 0 and so expects
    // the ordinary scale.
    QCOMPARE(highDpi, qEnvironmentVariableIntValue("QT_SCALE_FACTOR") == 2);
    ApplicationStyleLoader* loader = ApplicationStyleLoader::instance();
    const QString expected = highDpi ? QStringLiteral("@2x") : QString();
    // No file, and a file that sets its own value: the loader's value either way.
    QCOMPARE(loader->loadMainColors(1, QString()).value(QStringLiteral("$retinaSuffix")), expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("maincolors.scss"));
    QVERIFY(writeBytes(path, "$retinaSuffix: x;"));
    QCOMPARE(loader->loadMainColors(1, path).value(QStringLiteral("$retinaSuffix")), expected);
    // The rule must also hold for the variables kept in the loaded styles, not only for a direct
    // call of loadMainColors().
    loader->init();
    for (const ApplicationStyle& style : loader->applicationStyles())
        QCOMPARE(style.variables.value(QStringLiteral("$retinaSuffix")), expected);
}

void tst_StyleSheets::styleSheetFromFolders_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("expected");
    // Shows which palette won: the style with its own colour file yields ":/dark", the other one
    // the shared ":/common".
    QTest::addColumn<QString>("mainImagePath");

    // The folder with a colour file of its own wins over the common palette; one without
    // takes the common values. Both show the whole-name rule and the "@" of undefined names.
    QTest::newRow("own colours") << "own" << "own.expected.css" << ":/dark";
    QTest::newRow("common colours") << "plain" << "plain.expected.css" << ":/common";
}

void tst_StyleSheets::styleSheetFromFolders()
{
    QFETCH(QString, style);
    QFETCH(QString, expected);
    QFETCH(QString, mainImagePath);

    ApplicationStyleLoader* loader = ApplicationStyleLoader::instance();
    const QString wanted = QString::fromUtf8(fileBytes(kFixtures + expected));
    // An empty expected text would match a loader that produced nothing, so it is ruled out before
    // the comparison.
    QVERIFY(!wanted.isEmpty());
    // Filled by loadStyleSheet() with the values it used, so the winning palette can be checked
    // apart from the text.
    QHash<QString, QString> variables;
    QCOMPARE(loader->loadStyleSheet(5, style, kFixtures, &variables), wanted);
    QCOMPARE(variables.value(QStringLiteral("$mainImagePath")), mainImagePath);
    // Built again from the same files: the same text.
    QCOMPARE(loader->loadStyleSheet(5, style, kFixtures, nullptr), wanted);
}

void tst_StyleSheets::shippedStyles()
{
    ApplicationStyleLoader* loader = ApplicationStyleLoader::instance();
    loader->init();
    const QList<ApplicationStyle> styles = loader->applicationStyles();
    // The position in the list is part of the check: dark with id 2 comes first, bright with id 3
    // second, and only the first is the default.
    QCOMPARE(styles.size(), 2);
    QCOMPARE(styles.at(0).id, 2);
    QCOMPARE(styles.at(0).name, QStringLiteral("dark"));
    QCOMPARE(styles.at(0).title, QStringLiteral("Dark"));
    QVERIFY(styles.at(0).isDefault);
    QCOMPARE(styles.at(1).id, 3);
    QCOMPARE(styles.at(1).title, QStringLiteral("Bright"));
    QVERIFY(!styles.at(1).isDefault);
    QCOMPARE(loader->defaultStyle(), 2);

    // Both themes define the same names, so no shared rule is left without a value in either.
    QCOMPARE(QSet<QString>(styles.at(0).variables.keyBegin(), styles.at(0).variables.keyEnd()),
             QSet<QString>(styles.at(1).variables.keyBegin(), styles.at(1).variables.keyEnd()));
    for (const ApplicationStyle& style : styles) {
        // Pins the number of names in a theme. Adding or removing a variable in the theme files
        // means changing this number, and the comparison of the two name sets above means changing
        // both themes together.
        QCOMPARE(style.variables.size(), 78);
        QVERIFY(!style.styleSheet.isEmpty());
        // A "$" left in the finished sheet is a name that was not replaced, and "@" is what an
        // undefined name leaves behind.
        QVERIFY2(!style.styleSheet.contains(QLatin1Char('$')), qPrintable(style.name));
        QVERIFY2(!style.styleSheet.contains(QLatin1Char('@')), qPrintable(style.name));
    }
    QCOMPARE(styles.at(0).variables.value(QStringLiteral("$backgroundColor")), QStringLiteral("#1E1D1E"));
    QCOMPARE(styles.at(1).variables.value(QStringLiteral("$backgroundColor")), QStringLiteral("#F0F0F0"));
    QCOMPARE(styles.at(0).variables.value(QStringLiteral("$mainImagePath")), QStringLiteral(":/dark"));
    QCOMPARE(styles.at(1).variables.value(QStringLiteral("$mainImagePath")), QStringLiteral(":/bright"));

    QSettings settings;
    // The setting is a map from style id, written as text, to a colour name, so the entry "2"
    // belongs to the dark theme and "3" to the bright one.
    const QVariantMap selection = settings.value(QStringLiteral("selectionColor")).toMap();
    const QVariantMap grid = settings.value(QStringLiteral("gridForeGroundColor")).toMap();
    QCOMPARE(selection.value(QStringLiteral("2")).toString(), QStringLiteral("#ff6014"));
    QCOMPARE(selection.value(QStringLiteral("3")).toString(), QStringLiteral("#ff6014"));
    QCOMPARE(grid.value(QStringLiteral("2")).toString(), QStringLiteral("#ffffff"));
    QCOMPARE(grid.value(QStringLiteral("3")).toString(), QStringLiteral("#000000"));
}

void tst_StyleSheets::unknownStyle()
{
    ApplicationStyleLoader* loader = ApplicationStyleLoader::instance();
    // An unknown id gives an empty style by value and no error; id 0 is how a caller can tell.
    const ApplicationStyle none = loader->applicationStyle(99);
    QCOMPARE(none.id, 0);
    QVERIFY(none.name.isEmpty() && none.styleSheet.isEmpty() && none.variables.isEmpty() && !none.isDefault);

    // A stored id that no style has: widgets keep the sheet they have.
    UserDefault::setApplicationStyle(99);
    QWidget widget;
    widget.setStyleSheet(QStringLiteral("QWidget { color: red; }"));
    GuiBase::applyStyleSheet(&widget);
    QCOMPARE(widget.styleSheet(), QStringLiteral("QWidget { color: red; }"));
    // Null is accepted and ignored: the test passes by getting through the call.
    GuiBase::applyStyleSheet(nullptr);
    UserDefault::setApplicationStyle(loader->defaultStyle());
}

void tst_StyleSheets::appliedSheetPaintsBackground()
{
    ApplicationStyleLoader* loader = ApplicationStyleLoader::instance();
    // The same values that shippedStyles() expects for $backgroundColor, #1E1D1E and #F0F0F0.
    const QList<std::pair<int, QColor>> styles = {{2, QColor(0x1E, 0x1D, 0x1E)}, {3, QColor(0xF0, 0xF0, 0xF0)}};
    for (const auto& [id, background] : styles) {
        UserDefault::setApplicationStyle(id);
        // A new window for each style, so nothing painted or polished for the previous theme can
        // carry over. It owns the central widget and deletes it at the end of the round.
        QMainWindow window;
        auto* central = new StyleAbleWidget(&window);
        central->setObjectName(QStringLiteral("centralWidget"));
        window.setCentralWidget(central);
        window.resize(300, 200);
        GuiBase::applyStyleSheet(window.centralWidget());
        QCOMPARE(window.centralWidget()->styleSheet(), loader->applicationStyle(id).styleSheet);
        // Grabs the whole window, whose centre lies within the central widget: for 300 x 200 that
        // is (150, 100).
        const QColor shown = colorAtCentre(&window);
        QVERIFY2(closeToColor(shown, background), qPrintable(shown.name()));
    }
    UserDefault::setApplicationStyle(loader->defaultStyle());
}

// Puts two children with the same rule side by side over a black parent. The styleable one must
// turn green, while the plain one must let the black show through, which proves that the class and
// not the rule makes the difference.
void tst_StyleSheets::styleAbleWidgetPaintsRule()
{
    const QString rule = QStringLiteral("* { background-color: #00ff00; }");
    QWidget parent;
    parent.resize(200, 100);
    parent.setAutoFillBackground(true);
    QPalette palette = parent.palette();
    // Black differs from the rule's green, so a child that paints no background is recognised by
    // the parent's colour.
    palette.setColor(QPalette::Window, Qt::black);
    parent.setPalette(palette);
    auto* styled = new StyleAbleWidget(&parent);
    styled->setGeometry(0, 0, 100, 100);
    styled->setStyleSheet(rule);
    auto* plain = new PlainWidget(&parent);
    plain->setGeometry(100, 0, 100, 100);
    plain->setStyleSheet(rule);

    const QImage image = parent.grab().toImage();
    QVERIFY(closeToColor(image.pixelColor(50, 50), Qt::green, 0));
    QVERIFY2(closeToColor(image.pixelColor(150, 50), Qt::black, 0), qPrintable(image.pixelColor(150, 50).name()));
}

// A property the sheet selects on, changed before the widget is polished and after it.
void tst_StyleSheets::repolishFollowsSelectedProperty()
{
    QWidget parent;
    parent.resize(100, 100);
    // The rule with the attribute selector is more specific and wins while "marked" is true;
    // otherwise the plain blue rule applies.
    parent.setStyleSheet(QStringLiteral("StyleAbleWidget { background-color: #0000ff; }"
                                        "StyleAbleWidget[marked=\"true\"] { background-color: #ff0000; }"));
    auto* styled = new StyleAbleWidget(&parent);
    styled->setGeometry(0, 0, 100, 100);
    // Grabs anew on each call, so every check sees the current painting and not an earlier image.
    const auto shown = [&parent] { return parent.grab().toImage().pixelColor(50, 50); };

    styled->setProperty("marked", true);
    // The widget has not been shown, so Qt has not polished it yet; this makes sure the first
    // repolish() really meets that state.
    QVERIFY(!styled->testAttribute(Qt::WA_WState_Polished));
    GuiBase::repolish(styled);
    QVERIFY(closeToColor(shown(), Qt::red, 0));
    // Checked only after the grab: whether the polish happens in repolish() or while rendering is
    // left open.
    QVERIFY(styled->testAttribute(Qt::WA_WState_Polished));

    // Qt does not evaluate attribute selectors again when a dynamic property changes, so without
    // the repolish() that follows the widget would stay red.
    styled->setProperty("marked", false);
    GuiBase::repolish(styled);
    QVERIFY2(closeToColor(shown(), Qt::blue, 0), qPrintable(shown().name()));
    styled->setProperty("marked", true);
    GuiBase::repolish(styled);
    QVERIFY(closeToColor(shown(), Qt::red, 0));
    GuiBase::repolish(nullptr);
}

void tst_StyleSheets::askWholeProject_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("flagBefore");
    // "answer" tells the caller whether to go on at all, and "flagAfter" whether to do so for the
    // whole project.
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("flagAfter");

    QTest::newRow("this page") << "This page" << false << true << false;
    // Choosing "This page" leaves the flag as it was and does not clear it, so a caller that wants
    // a fresh choice has to start with false.
    QTest::newRow("this page keeps a set flag") << "This page" << true << true << true;
    QTest::newRow("whole project") << "Whole project" << false << true << true;
    QTest::newRow("cancel") << "Cancel" << false << false << false;
    QTest::newRow("closed by escape") << "" << false << false << false;
}

void tst_StyleSheets::askWholeProject()
{
    QFETCH(QString, button);
    QFETCH(bool, flagBefore);
    QFETCH(bool, answer);
    QFETCH(bool, flagAfter);

    auto project = std::make_unique<Project>();
    // Two sheets are needed, since a project with one gives nothing to choose and no box.
    project->insertSheets(0, {makeSheet(), makeSheet()});
    GraphicsScene scene(PaintContextEditor);
    // Declared last and so destroyed first, while the project and the scene it points to still
    // exist.
    SceneProjectWidget widget(project.get(), &scene);

    bool whole = flagBefore;
    bool shown = false;
    // Queued before answerMessageBox(), so it inspects the box while it is still open; the second
    // timer then closes it.
    QTimer::singleShot(0, [&shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        shown = true;
        QStringList texts;
        for (QAbstractButton* b : box->buttons())
            texts << b->text();
        // A failing check here leaves only this lambda. The failure is recorded, and the box is
        // still answered by the other timer, so the test does not hang.
        QVERIFY(texts.contains(QStringLiteral("This page")));
        QVERIFY(texts.contains(QStringLiteral("Whole project")));
        QCOMPARE(box->defaultButton()->text(), QStringLiteral("Whole project"));
        QCOMPARE(box->text(), QStringLiteral("Apply to?"));
    });
    answerMessageBox(button);
    // Blocks in the box's own event loop until the queued timers have run.
    QCOMPARE(GuiBase::askWholeProject(&widget, &whole, QStringLiteral("Apply to?"), QStringLiteral("Details")), answer);
    // Without this, an answer of true given without any question could pass unnoticed.
    QVERIFY(shown);
    QCOMPARE(whole, flagAfter);
}

void tst_StyleSheets::askWholeProjectWithoutAsking()
{
    auto project = std::make_unique<Project>();
    project->insertSheets(0, {makeSheet()});
    GraphicsScene scene(PaintContextEditor);
    SceneProjectWidget widget(project.get(), &scene);
    bool whole = false;
    // A box shown now would block the test; fail it instead.
    bool asked = false;
    // Repeats every 10 ms, unlike the single shots above, because it has to watch over all the
    // calls below and not one expected box.
    QTimer timer;
    connect(&timer, &QTimer::timeout, [&asked] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            asked = true;
            box->reject();
        }
    });
    timer.start(10);

    // One sheet: nothing to choose.
    QVERIFY(GuiBase::askWholeProject(&widget, &whole, QString(), QString()));
    // Several sheets, but one sheet shown.
    project->insertSheets(1, {makeSheet()});
    scene.setDisplayMode(DisplayModeSheet);
    QVERIFY(GuiBase::askWholeProject(&widget, &whole, QString(), QString()));
    QVERIFY(!asked);
    // Going on without a question leaves the flag alone, so the operation stays with the one page.
    QVERIFY(!whole);

    // No flag to set, or no editor scene: the operation does not go on.
    QVERIFY(!GuiBase::askWholeProject(&widget, nullptr, QString(), QString()));
    SceneProjectWidget sceneless(project.get(), nullptr);
    QVERIFY(!GuiBase::askWholeProject(&sceneless, &whole, QString(), QString()));
    // The flag has not been reset since the start, so this covers the two refusals as well.
    QVERIFY(!asked);
}

void tst_StyleSheets::nativeStyleIsShared()
{
    // Keeps all fifty menus alive until the end, so the style is compared while every one of them
    // is using it.
    std::vector<std::unique_ptr<QMenu>> menus;
    QSet<QStyle*> styles;
    for (int i = 0; i < 50; ++i) {
        menus.push_back(std::make_unique<QMenu>());
        GuiBase::applyNativeStyle(menus.back().get());
        styles.insert(menus.back()->style());
    }
    // A set keeps each address once, so size 1 means that all fifty menus got the same object and
    // no style was created per menu.
    QCOMPARE(styles.size(), 1);
    QStyle* style = *styles.begin();
    QCOMPARE(style->name().toLower(), QStringLiteral("fusion"));
    // QWidget::setStyle() does not take ownership, so the shared style needs another owner. As a
    // child of the application it outlives the menus that use it.
    QCOMPARE(style->parent(), static_cast<QObject*>(qApp));
    QWidget widget;
    GuiBase::applyCustomStyle(&widget);
    // applyCustomStyle() hands out the very same object as applyNativeStyle().
    QCOMPARE(widget.style(), style);
    GuiBase::applyCustomStyle(nullptr);
}

QTEST_MAIN(tst_StyleSheets)
#include "tst_stylesheets.moc"
