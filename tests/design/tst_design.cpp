/*
 * Tests a project's design style and the settings and ordering questions the project answers,
 * using Product and Project objects built from small XML fixtures. The helpers at the top turn XML
 * into a product, a product into a project, and a style into a DOM element and back, while two
 * recorders collect what the project and the analytics manager send out. Many tests share one
 * pattern: set up under lockUndoStack() so that the setup leaves no undo steps, note the step
 * count, make one change, then check values, announcements and steps. The application object has
 * to exist before the tests run.
 */
#include "TestSupport.h"

#include "app/DataTypes.h"
#include "model/catalogue/AttributeName.h"
#include "model/catalogue/AttributeValue.h"
#include "model/persistence/DbFile.h"
#include "model/styles/DefaultItemStyle.h"
#include "model/page/ImageItem.h"
#include "model/page/Layer.h"
#include "model/catalogue/Product.h"
#include "model/catalogue/ProductGroup.h"
#include "model/project/Project.h"
#include "model/project/ProjectDesignStyle.h"
#include "model/persistence/PropertyKeys.h"
#include "model/page/Sheet.h"
#include "model/themepacks/ThemePack.h"
#include "model/themepacks/ThemePackChangeElement.h"
#include "model/themepacks/ThemePackPreset.h"

#include "online/GoogleAnalyticsManager.h"

#include <QApplication>
#include <QDir>
#include <QDomDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <cmath>
#include <limits>
#include <memory>

namespace {

const QList<DataTypes::BackgroundPosition> kAllPositions = {DataTypes::FullPage, DataTypes::LeftPage,
                                                            DataTypes::RightPage, DataTypes::Spine};

// The catalogue entry of a product with a cover and an inner sheet; the rest are XML fragments.
QDomDocument productDocument(const QString& type, const QString& group, const QString& extra,
                             const QString& attributes, const QString& coverGrid, const QString& pageGrid)
{
    // Size and crop box are the same as in makeSheet(), so sheets from either source agree: 5 +
    // 290 + 5 = 300 across and 5 + 190 + 5 = 200 down.
    const QString dimensions = QStringLiteral("<dimensions><width>300</width><height>200</height><cropbox><left>5</left>"
                                              "<top>5</top><width>290</width><height>190</height></cropbox></dimensions>");
    // The seven texts go into one arg() call, which replaces the markers in a single pass. With
    // chained calls, a percent sign followed by a digit inside a fragment would be taken for a
    // marker. The dimensions (%5) appear twice, for the cover and for the inner sheet.
    const QString xml =
        QStringLiteral("<product id=\"%1_x\" type=\"%1\" productgroup=\"%2\" sort=\"1\" marketingType=\"m\">%3"
                       "<attributes><orientation id=\"portrait\" default=\"1\"/>%4</attributes><sheets>"
                       "<sheet type=\"cover\">%5%6</sheet>"
                       "<sheet type=\"page\">%5%7<page><default>1</default><min>1</min><max>99</max><step>1</step>"
                       "</page></sheet></sheets></product>")
            .arg(type, group, extra, attributes, dimensions, coverGrid, pageGrid);
    QDomDocument document;
    if (!document.setContent(xml))
        qFatal("fixture does not parse");
    return document;
}

std::unique_ptr<Product> makeProduct(const QString& type, const QString& group = QStringLiteral("g"),
                                     const QString& extra = QString(), const QString& attributes = QString(),
                                     const QString& coverGrid = QString(), const QString& pageGrid = QString())
{
    // Arguments left at their defaults leave their places in the XML blank, so a plain
    // makeProduct("book") offers no extra attributes and sets no magnetic grids.
    const QDomDocument document = productDocument(type, group, extra, attributes, coverGrid, pageGrid);
    return std::make_unique<Product>(document.documentElement(), QStringLiteral("test"));
}

std::unique_ptr<Project> makeProject(Product* product)
{
    // The result can be null, after a warning that carries the reason. The project is given a bare
    // pointer to the product, so the tests declare the product first; at the end of the scope the
    // project is then destroyed before it.
    QString error;
    std::unique_ptr<Project> project(Project::projectFromProduct(product, false, &error));
    if (!project)
        qWarning() << "project not made:" << error;
    return project;
}

Sheet* makeSheet(Sheet::Type type)
{
    // The pointer is the caller's concern: magneticGridForSheet() wraps it in a unique_ptr, while
    // the other tests hand the sheet to insertSheets() and do not delete it themselves.
    auto* sheet = new Sheet();
    sheet->init(type, QSizeF(300, 200), QRectF(5, 5, 290, 190));
    return sheet;
}

BackgroundColorMap colorMap(const QList<QPair<DataTypes::BackgroundPosition, QColor>>& entries)
{
    // Positions that are not listed stay out of the map and get no default entry;
    // missingColourIsWrittenAsShown() depends on such gaps.
    BackgroundColorMap map;
    for (const auto& entry : entries)
        map.insert(entry.first, entry.second);
    return map;
}

QDomElement savedElement(const ProjectDesignStyle* style, QDomDocument& document)
{
    // The element is created by the caller's document and appended to it, so document.toString()
    // afterwards gives the saved style as text. elementRoundTrip() compares two styles that way.
    QDomElement element = document.createElement(QStringLiteral("ProjectDesignStyle"));
    style->saveToNode(element, Storable::SaveMode());
    document.appendChild(element);
    return element;
}

// A fresh style of the project's product read from the element, as the project reads it.
ProjectDesignStyle* readStyle(Project* project, const QDomElement& element)
{
    // The style joins the project before it reads, because the page colours it accepts depend on
    // the project's product, as singlePageProductsHaveNoPageColours() shows. The lock keeps the
    // values being read from becoming undo steps. The style has been handed to the project, so
    // callers use the returned pointer without deleting it.
    auto* style = new ProjectDesignStyle();
    project->setDesignStyle(style);
    project->lockUndoStack();
    style->initFromNode(element, Storable::SaveMode());
    project->unlockUndoStack();
    return style;
}

struct Announcement
{
    // Held as a byte array, so that withKey() compares the characters of a key and not a pointer.
    QByteArray key;
    QVariant oldValue;
    QVariant newValue;
};

// Records what the project announces to its observer tree.
class AnnouncementRecorder
{
public:
    // mContext is the context of the connection, so the connection ends when the recorder is
    // destroyed and the lambda cannot run with a dangling this. Changes made before the recorder
    // exists are not seen, so it has to be created just before the change to be watched.
    explicit AnnouncementRecorder(Project* project)
    {
        QObject::connect(project, &PropertyObserver::propertyDidChange, &mContext,
                         [this](PropertyObserver*, PropertyKeyType key, QVariant oldValue, QVariant newValue) {
                             mSeen.append({QByteArray(key), oldValue, newValue});
                         });
    }
    QList<Announcement> withKey(const char* key) const
    {
        QList<Announcement> found;
        for (const Announcement& seen : mSeen) {
            if (seen.key == key)
                found.append(seen);
        }
        return found;
    }

private:
    QObject mContext;
    QList<Announcement> mSeen;
};

// Collects the analytics events reported while it lives, as "<category> <action>".
class AnalyticsRecorder
{
public:
    // The manager is not owned here and can go on sending events after the recorder is gone. As in
    // AnnouncementRecorder, destroying the context member ends the connection.
    AnalyticsRecorder()
    {
        GoogleAnalyticsManager* manager = GoogleAnalyticsManager::instance();
        QObject::connect(manager, &GoogleAnalyticsManager::eventRecorded, &mContext,
                         [this, manager](GoogleAnalyticsManager::EventCategory category, const QString& action) {
                             mEvents.append(manager->categoryString(category) + QLatin1Char(' ') + action);
                         });
    }
    QStringList events() const { return mEvents; }

private:
    QObject mContext;
    QStringList mEvents;
};

// A catalogue product placed in a group, as the catalogue links them.
class GroupedProduct : public Product
{
public:
    GroupedProduct(const QDomElement& element, ProductGroup* group)
        : Product(element, QStringLiteral("test"))
        , mGroup(group)
    {
    }
    // Products from makeProduct() just name a group in their XML. This override supplies a real
    // ProductGroup, whose title initialDocumentName() expects in a document name. The group is not
    // owned and has to outlive the product.
    ProductGroup* productGroup() const override { return mGroup; }

private:
    ProductGroup* mGroup;
};

} // namespace

// Qt Test runs the slots in the order declared here, not in the order of the definitions below,
// and repeats a slot for each row of its _data partner. init() and cleanup() are called around
// each of these runs, so a file saved by one row is gone before the next.
class tst_Design : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    // Design style
    void singlePageProductsHaveNoPageColours_data();
    void singlePageProductsHaveNoPageColours();
    void oneBackgroundColourIsOneUndoStep_data();
    void oneBackgroundColourIsOneUndoStep();
    void settersAreExactUndoSteps_data();
    void settersAreExactUndoSteps();
    void lockedMapSetterReportsTheMaps();
    void elementRoundTrip();
    void missingColourIsWrittenAsShown();
    void elementReadDefaultsAndLimits_data();
    void elementReadDefaultsAndLimits();

    // Settings and ordering questions
    void magneticGridForSheet_data();
    void magneticGridForSheet();
    void userGridRebuildsEverySheetWithoutUndo();
    void autoLayoutSwitch();
    void adventDisplayModeAlwaysAnnounces();
    void itemsReadOnlyForAdventCalendars_data();
    void itemsReadOnlyForAdventCalendars();
    void orderOptions_data();
    void orderOptions();
    void cartRefusesTemplatesAndDisabledProducts();
    void initialDocumentName_data();
    void initialDocumentName();
    void presetIsOneUndoStepAndKeepsItsName();
    void sheetTakesOnePositionColour_data();
    void sheetTakesOnePositionColour();
    void designStyleReachesSheetsAndItems();

private:
    std::unique_ptr<QTemporaryDir> mHomeDir;
};

void tst_Design::init()
{
    // Files saved here count as the user's: the home folder lies outside the temporary folder.
    mHomeDir = std::make_unique<QTemporaryDir>(QDir::homePath() + QStringLiteral("/design-XXXXXX"));
    QVERIFY(mHomeDir->isValid());
    // Fails early where the home folder itself lies under the temporary folder. A project saved
    // there would not count as the user's, and the saved row of initialDocumentName() could not be
    // trusted to mean anything.
    QVERIFY(!DbFile::isTempFilePath(mHomeDir->path()));
}

void tst_Design::cleanup()
{
    mHomeDir.reset();
}

// ---------------------------------------------------------------------------------------------
// Design style

void tst_Design::singlePageProductsHaveNoPageColours_data()
{
    // The photo prints row has a group of its own and the poster row the ordinary one, so the
    // missing pages do not hang on the group name alone. The pages column says whether left and
    // right page can hold colours.
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("group");
    QTest::addColumn<bool>("pages");

    QTest::newRow("book") << "book"
                          << "g" << true;
    QTest::newRow("photo prints") << "photoprint"
                                  << "photoprints" << false;
    QTest::newRow("poster") << "poster"
                            << "g" << false;
}

void tst_Design::singlePageProductsHaveNoPageColours()
{
    QFETCH(QString, type);
    QFETCH(QString, group);
    QFETCH(bool, pages);

    const auto product = makeProduct(type, group);
    auto project = makeProject(product.get());
    QVERIFY(project);
    ProjectDesignStyle* style = project->designStyle();
    QVERIFY(style);
    QCOMPARE(style->hasBackground(DataTypes::LeftPage), pages);
    QCOMPARE(style->hasBackground(DataTypes::RightPage), pages);

    // A colour for a page that the product lacks must be dropped without a trace: no undo step,
    // and the getter still answers white. Where pages exist, the call is one step and the
    // untouched right page stays transparent.
    const int steps = project->undoStack()->count();
    style->setBackgroundColor(DataTypes::LeftPage, Qt::red, true);
    QCOMPARE(project->undoStack()->count(), steps + (pages ? 1 : 0));
    QCOMPARE(style->backgroundColor(DataTypes::LeftPage), pages ? QColor(Qt::red) : QColor(Qt::white));
    QCOMPARE(style->backgroundColor(DataTypes::RightPage), pages ? QColor(Qt::transparent) : QColor(Qt::white));

    QDomDocument document;
    const QDomElement element = savedElement(style, document);
    for (DataTypes::BackgroundPosition position : kAllPositions) {
        // Whole sheet and spine are written for both kinds of product, page colours just where
        // pages exist. For the poster, LeftPage gives !true || false, so the attribute must be
        // absent, while Spine gives !false and must be present.
        const bool page = position == DataTypes::LeftPage || position == DataTypes::RightPage;
        QCOMPARE(element.hasAttribute(DataTypes::BackgroundPositionToString(position)), !page || pages);
    }

    // A page colour in the element of a single-page product is not read either.
    QDomElement withPages = element.cloneNode().toElement();
    withPages.setAttribute(QStringLiteral("LeftPage"), QStringLiteral("ff00ff00"));
    auto other = makeProject(product.get());
    ProjectDesignStyle* read = readStyle(other.get(), withPages);
    // This asks the map whether an entry exists, because the getter for a single position answers
    // white even when there is none.
    QCOMPARE(read->backgroundColor().contains(DataTypes::LeftPage), pages);
}

void tst_Design::oneBackgroundColourIsOneUndoStep_data()
{
    // setMode is the setter's third argument and says whether the colour mode follows the
    // position. Mode 1 shows the whole-sheet colour, mode 0 the colours of the single positions.
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("setMode");
    // In the rows that set the mode, the start value is the opposite of the expected one, so a
    // setter that left the mode alone would be noticed.
    QTest::addColumn<int>("startMode");
    QTest::addColumn<BackgroundColorMap>("expected");
    QTest::addColumn<int>("expectedMode");

    const QColor clear(Qt::transparent);
    // Every row starts from blue pages, a grey whole sheet and a yellow spine.
    QTest::newRow("spine clears the whole sheet")
        << int(DataTypes::Spine) << true << 1
        << colorMap({{DataTypes::FullPage, clear},
                     {DataTypes::LeftPage, Qt::blue},
                     {DataTypes::RightPage, Qt::blue},
                     {DataTypes::Spine, Qt::red}})
        << 0;
    QTest::newRow("left page clears the whole sheet")
        << int(DataTypes::LeftPage) << true << 1
        << colorMap({{DataTypes::FullPage, clear},
                     {DataTypes::LeftPage, Qt::red},
                     {DataTypes::RightPage, Qt::blue},
                     {DataTypes::Spine, Qt::yellow}})
        << 0;
    // Whole sheet and pages exclude each other, but the spine stands apart from the pages: it
    // stays yellow here, and setting it in the first row leaves both pages blue.
    QTest::newRow("whole sheet clears both pages")
        << int(DataTypes::FullPage) << true << 0
        << colorMap({{DataTypes::FullPage, Qt::red},
                     {DataTypes::LeftPage, clear},
                     {DataTypes::RightPage, clear},
                     {DataTypes::Spine, Qt::yellow}})
        << 1;
    // The third argument affects the mode alone. The pages are cleared as in the row above, but
    // the mode keeps its start value of 0 even though the whole sheet now has the colour.
    QTest::newRow("without the mode") << int(DataTypes::FullPage) << false << 0
                                      << colorMap({{DataTypes::FullPage, Qt::red},
                                                   {DataTypes::LeftPage, clear},
                                                   {DataTypes::RightPage, clear},
                                                   {DataTypes::Spine, Qt::yellow}})
                                      << 0;
}

void tst_Design::oneBackgroundColourIsOneUndoStep()
{
    QFETCH(int, position);
    QFETCH(bool, setMode);
    QFETCH(int, startMode);
    QFETCH(BackgroundColorMap, expected);
    QFETCH(int, expectedMode);

    const auto product = makeProduct(QStringLiteral("book"));
    auto project = makeProject(product.get());
    QVERIFY(project);
    ProjectDesignStyle* style = project->designStyle();
    const BackgroundColorMap start = colorMap({{DataTypes::FullPage, Qt::gray},
                                               {DataTypes::LeftPage, Qt::blue},
                                               {DataTypes::RightPage, Qt::blue},
                                               {DataTypes::Spine, Qt::yellow}});
    project->lockUndoStack();
    style->setBackgroundColor(start);
    style->setBackgroundColorMode(startMode);
    project->unlockUndoStack();
    const int steps = project->undoStack()->count();

    style->setBackgroundColor(DataTypes::BackgroundPosition(position), Qt::red, setMode);
    QCOMPARE(style->backgroundColor(), expected);
    QCOMPARE(style->backgroundColorMode(), expectedMode);
    // One call changes several map entries and usually the mode too, yet a single step has to
    // cover them, so that one undo() brings back the whole map and the mode together. The step has
    // the mode's text even in the row where the mode stays the same.
    QCOMPARE(project->undoStack()->count(), steps + 1);
    QCOMPARE(project->undoStack()->undoText(), QStringLiteral("BackgroundColorMode changed"));

    project->undoStack()->undo();
    QCOMPARE(style->backgroundColor(), start);
    QCOMPARE(style->backgroundColorMode(), startMode);
    project->undoStack()->redo();
    QCOMPARE(style->backgroundColor(), expected);
    QCOMPARE(style->backgroundColorMode(), expectedMode);
}

void tst_Design::settersAreExactUndoSteps_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("undoText");

    QTest::newRow("mode") << QByteArray("backgroundColorMode") << QVariant(0)
                          << "BackgroundColorMode changed";
    QTest::newRow("family") << QByteArray("fontFamily") << QVariant(QStringLiteral("Montserrat"))
                            << "FontFamily changed";
    // Against a size of 12 this differs by about 1.8e-15. A setter that compared sizes with a
    // tolerance would see no change and push no step.
    QTest::newRow("size by the smallest step")
        << QByteArray("fontSize") << QVariant(std::nextafter(12.0, 13.0)) << "FontSize changed";
    // NaN is unequal to any number and so counts as a change. It is also unequal to itself, which
    // is why the test looks for it with isnan() after the redo.
    QTest::newRow("size not a number")
        << QByteArray("fontSize") << QVariant(std::numeric_limits<double>::quiet_NaN()) << "FontSize changed";
    QTest::newRow("text colour") << QByteArray("textColor") << QVariant(QColor(Qt::darkGreen))
                                 << "TextColor changed";
    // Undo texts are compared letter by letter, and this one starts with a small letter, unlike
    // those of the other rows.
    QTest::newRow("colour map") << QByteArray("backgroundColor")
                                << QVariant::fromValue(colorMap({{DataTypes::FullPage, Qt::red}}))
                                << "backgroundColor changed";
}

void tst_Design::settersAreExactUndoSteps()
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);
    QFETCH(QString, undoText);

    const auto product = makeProduct(QStringLiteral("book"));
    auto project = makeProject(product.get());
    QVERIFY(project);
    ProjectDesignStyle* style = project->designStyle();
    const QVariant before = style->property(property.constData());
    QUndoStack* undo = project->undoStack();

    // The value it holds changes nothing.
    style->setProperty(property.constData(), before);
    // Neither making the project nor writing back the held value may leave a step, so the counts
    // in this test start from zero.
    QCOMPARE(undo->count(), 0);

    style->setProperty(property.constData(), value);
    QCOMPARE(undo->count(), 1);
    QCOMPARE(undo->undoText(), undoText);
    undo->undo();
    QCOMPARE(style->property(property.constData()), before);
    undo->redo();
    const QVariant after = style->property(property.constData());
    if (value.typeId() == QMetaType::Double && std::isnan(value.toDouble()))
        QVERIFY(std::isnan(after.toDouble()));
    else
        QCOMPARE(after, value);
}

void tst_Design::lockedMapSetterReportsTheMaps()
{
    const auto product = makeProduct(QStringLiteral("book"));
    auto project = makeProject(product.get());
    QVERIFY(project);
    ProjectDesignStyle* style = project->designStyle();
    const BackgroundColorMap before = style->backgroundColor();
    const BackgroundColorMap after = colorMap({{DataTypes::FullPage, Qt::red}});
    // The lock holds back undo steps but not announcements. Observers still hear of the change
    // once, and they get the complete old and new maps, not just the position that differs.
    AnnouncementRecorder recorder(project.get());

    project->lockUndoStack();
    style->setBackgroundColor(after);
    project->unlockUndoStack();

    const QList<Announcement> seen = recorder.withKey(PropertyKeys::backgroundColor);
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen.first().oldValue.value<BackgroundColorMap>(), before);
    QCOMPARE(seen.first().newValue.value<BackgroundColorMap>(), after);
    QCOMPARE(project->undoStack()->count(), 0);
}

void tst_Design::elementRoundTrip()
{
    const auto product = makeProduct(QStringLiteral("book"));
    auto project = makeProject(product.get());
    QVERIFY(project);
    ProjectDesignStyle* style = project->designStyle();
    // The half-transparent colours check that alpha survives being written as text. The sizes
    // 17.25 and 3.5 used below are exact in binary, so they can be compared without a tolerance.
    const BackgroundColorMap colors = colorMap({{DataTypes::FullPage, QColor(0x10, 0x20, 0x30, 0x40)},
                                                {DataTypes::LeftPage, Qt::blue},
                                                {DataTypes::RightPage, Qt::transparent},
                                                {DataTypes::Spine, Qt::yellow}});
    project->lockUndoStack();
    style->setFontFamily(QStringLiteral("Montserrat"));
    style->setFontSize(17.25);
    style->setTextColor(QColor(0x12, 0x34, 0x56, 0x78));
    style->setBackgroundColorMode(0);
    style->setBackgroundColor(colors);
    style->setHasShadow(true);
    style->setBorderWidth(3.5);
    project->unlockUndoStack();

    QDomDocument document;
    const QDomElement element = savedElement(style, document);
    QCOMPARE(element.attribute(QStringLiteral("fontSize")), QStringLiteral("17.25"));
    // A missing mode also reads as 0, so the value read back would not prove that the mode was
    // written; the attribute text does.
    QCOMPARE(element.attribute(QStringLiteral("backgroundColorMode")), QStringLiteral("0"));

    auto other = makeProject(product.get());
    QVERIFY(other);
    const int steps = other->undoStack()->count();
    ProjectDesignStyle* read = readStyle(other.get(), element);
    QCOMPARE(read->fontFamily(), QStringLiteral("Montserrat"));
    QCOMPARE(read->fontSize(), 17.25);
    QCOMPARE(read->textColor(), QColor(0x12, 0x34, 0x56, 0x78));
    QCOMPARE(read->backgroundColorMode(), 0);
    QCOMPARE(read->backgroundColor(), colors);
    QCOMPARE(read->hasShadow(), true);
    QCOMPARE(read->borderWidth(), 3.5);
    QCOMPARE(other->undoStack()->count(), steps);

    // Written again, the element is the same.
    QDomDocument again;
    // savedElement() fills the second document as a side effect, so this line has to run before
    // the two documents are compared as text.
    QCOMPARE(savedElement(read, again).attributes().count(), element.attributes().count());
    QCOMPARE(again.toString(), document.toString());
}

void tst_Design::missingColourIsWrittenAsShown()
{
    const auto product = makeProduct(QStringLiteral("book"));
    auto project = makeProject(product.get());
    QVERIFY(project);
    ProjectDesignStyle* style = project->designStyle();
    project->lockUndoStack();
    // The map gets a single entry. The getter answers white for the other positions, and saving
    // has to write that white out: an attribute left away would come back as transparent, as
    // elementReadDefaultsAndLimits() checks.
    style->setBackgroundColor(colorMap({{DataTypes::FullPage, Qt::red}}));
    project->unlockUndoStack();
    QCOMPARE(style->backgroundColor(DataTypes::LeftPage), QColor(Qt::white));

    QDomDocument document;
    const QDomElement element = savedElement(style, document);
    auto other = makeProject(product.get());
    ProjectDesignStyle* read = readStyle(other.get(), element);
    // A page shown white stays white, not black.
    for (DataTypes::BackgroundPosition position : {DataTypes::LeftPage, DataTypes::RightPage, DataTypes::Spine})
        QCOMPARE(read->backgroundColor(position), QColor(Qt::white));
    QCOMPARE(read->backgroundColor(DataTypes::FullPage), QColor(Qt::red));
}

void tst_Design::elementReadDefaultsAndLimits_data()
{
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QString>("text"); // a null text: the attribute is missing
    QTest::addColumn<QVariant>("expected");

    // Font sizes have a lower limit of 1, which also catches text that parses as not-a-number. A
    // missing attribute gives the default of 12 and not the limit.
    QTest::newRow("size below one") << "fontSize"
                                    << "0.5" << QVariant(1.0);
    QTest::newRow("negative size") << "fontSize"
                                   << "-3" << QVariant(1.0);
    QTest::newRow("size not a number") << "fontSize"
                                       << "nan" << QVariant(1.0);
    QTest::newRow("size missing") << "fontSize" << QString() << QVariant(12.0);
    QTest::newRow("size kept") << "fontSize"
                               << "9.5" << QVariant(9.5);
    // A missing mode reads as 0, although a newly made style starts with 1, so the two defaults
    // cannot be merged into one.
    QTest::newRow("mode missing") << "backgroundColorMode" << QString() << QVariant(0);
    QTest::newRow("mode not an integer") << "backgroundColorMode"
                                         << "single" << QVariant(0);
    QTest::newRow("family missing") << "fontFamily" << QString() << QVariant(QStringLiteral("Arial"));
    QTest::newRow("text colour missing") << "textColor" << QString() << QVariant(QColor(Qt::black));
}

void tst_Design::elementReadDefaultsAndLimits()
{
    QFETCH(QString, attribute);
    QFETCH(QString, text);
    QFETCH(QVariant, expected);

    const auto product = makeProduct(QStringLiteral("book"));
    auto project = makeProject(product.get());
    QVERIFY(project);
    // A newly made style uses the whole-sheet colour.
    QCOMPARE(project->designStyle()->backgroundColorMode(), 1);

    QDomDocument document;
    QDomElement element = savedElement(project->designStyle(), document);
    // The attribute is removed first, so a null text leaves it missing while any other text puts
    // it back. The spine colour is removed in each row for the last check.
    element.removeAttribute(attribute);
    element.removeAttribute(QStringLiteral("Spine"));
    if (!text.isNull())
        element.setAttribute(attribute, text);

    auto other = makeProject(product.get());
    ProjectDesignStyle* read = readStyle(other.get(), element);
    QCOMPARE(read->property(attribute.toLatin1().constData()), expected);
    // A missing colour reads as transparent.
    QCOMPARE(read->backgroundColor(DataTypes::Spine), QColor(Qt::transparent));
}

// ---------------------------------------------------------------------------------------------
// Settings and ordering questions

void tst_Design::magneticGridForSheet_data()
{
    QTest::addColumn<int>("sheetType");
    QTest::addColumn<bool>("userCover");
    QTest::addColumn<int>("userColumns");
    QTest::addColumn<QColor>("userColor");
    QTest::addColumn<int>("expectedColumns");
    QTest::addColumn<QColor>("expectedColor");

    // A grid has this colour when none is set, so in the rows it stands for a user grid that says
    // nothing about colour.
    const QColor grey(0x91, 0x91, 0x91);
    // The product's inner grid has 4 columns, its cover grid 2.
    QTest::newRow("inner sheet, empty grid") << int(Sheet::DoublePage) << false << 0 << grey << 4 << grey;
    QTest::newRow("inner sheet, three columns") << int(Sheet::DoublePage) << false << 3 << grey << 3 << grey;
    // Zero columns with another colour is not an empty grid. The user's grid wins and brings its 0
    // columns along, whereas the wholly empty grid in the first row gives way to the product's 4.
    QTest::newRow("inner sheet, colour only") << int(Sheet::DoublePage) << false << 0 << QColor(Qt::red) << 0
                                              << QColor(Qt::red);
    QTest::newRow("first page uses the sheet grid") << int(Sheet::FirstPage) << false << 5 << grey << 5 << grey;
    // A first page counts as an inner sheet: the user grid stored for covers is passed over, and
    // the product's inner grid answers with its 4 columns.
    QTest::newRow("first page ignores the cover grid") << int(Sheet::FirstPage) << true << 5 << grey << 4 << grey;
    QTest::newRow("back cover, empty grid") << int(Sheet::BackCoverSheet) << true << 0 << grey << 2 << grey;
    QTest::newRow("back cover, user grid") << int(Sheet::BackCoverSheet) << true << 6 << grey << 6 << grey;
    QTest::newRow("back cover ignores the sheet grid") << int(Sheet::BackCoverSheet) << false << 6 << grey << 2
                                                       << grey;
    QTest::newRow("cover") << int(Sheet::CoverSheet) << true << 7 << grey << 7 << grey;
    QTest::newRow("single cover") << int(Sheet::SingleCoverSheet) << true << 8 << grey << 8 << grey;
}

void tst_Design::magneticGridForSheet()
{
    QFETCH(int, sheetType);
    QFETCH(bool, userCover);
    QFETCH(int, userColumns);
    QFETCH(QColor, userColor);
    QFETCH(int, expectedColumns);
    QFETCH(QColor, expectedColor);

    const auto product = makeProduct(QStringLiteral("book"), QStringLiteral("g"), QString(), QString(),
                                     QStringLiteral("<magneticGrid><top>1</top><cols>2</cols></magneticGrid>"),
                                     QStringLiteral("<magneticGrid><gap>3</gap><cols>4</cols></magneticGrid>"));
    auto project = makeProject(product.get());
    QVERIFY(project);
    MagneticGridDefinition user;
    user.columns = userColumns;
    user.color = userColor;
    project->updateUserMagneticGridDefinition(user, userCover);

    std::unique_ptr<Sheet> sheet(makeSheet(Sheet::Type(sheetType)));
    const MagneticGridDefinition grid = project->magneticGridForSheet(sheet.get());
    QCOMPARE(grid.columns, expectedColumns);
    QCOMPARE(grid.color, expectedColor);
    if (grid == user)
        return;
    // The product's grid comes as the catalogue holds it.
    const bool cover = expectedColumns == 2;
    QCOMPARE(grid, cover ? product->coverMagneticGridDefinition() : product->pageMagneticGridDefinition());
}

void tst_Design::userGridRebuildsEverySheetWithoutUndo()
{
    const auto product = makeProduct(QStringLiteral("book"));
    auto project = makeProject(product.get());
    QVERIFY(project);
    project->lockUndoStack();
    project->insertSheets(0, {makeSheet(Sheet::CoverSheet), makeSheet(Sheet::DoublePage)});
    project->unlockUndoStack();
    project->setIsDirty(false);
    QList<std::shared_ptr<QSignalSpy>> spies;
    for (Sheet* sheet : project->sheets())
        spies.append(std::make_shared<QSignalSpy>(sheet, &Sheet::magneticGridDefinitionChanged));
    QVERIFY(spies.size() >= 2);
    const int steps = project->undoStack()->count();

    MagneticGridDefinition definition;
    definition.top = 1.5;
    definition.left = 2;
    definition.right = 3;
    definition.bottom = 4;
    definition.gap = 0.5;
    definition.columns = 3;
    definition.rows = 2;
    definition.color = Qt::blue;
    project->updateUserMagneticGridDefinition(definition, true);

    QCOMPARE(project->coverGrid(), definition);
    QVERIFY(project->sheetGrid().isEmpty());
    // Just the cover grid was stored, yet inner sheets have to be told as well. The spies cover
    // each sheet of the project and must have seen the signal once, not twice.
    for (const auto& spy : spies)
        QCOMPARE(spy->count(), 1);
    // Changing the user's grid can't be undone and does not mark the project dirty.
    QCOMPARE(project->undoStack()->count(), steps);
    QVERIFY(!project->isDirty());
}

void tst_Design::autoLayoutSwitch()
{
    const auto product = makeProduct(QStringLiteral("book"));
    auto project = makeProject(product.get());
    QVERIFY(project);
    // Products that can lay out automatically start with it on.
    QVERIFY(project->autoLayoutActive());
    // Products start with the layout switched on, so it is switched off first to make the later
    // call a real change. Clearing the dirty flag and creating the recorders afterwards keeps this
    // setup out of the results.
    project->lockUndoStack();
    project->setAutoLayoutActive(false);
    project->unlockUndoStack();
    project->setIsDirty(false);
    const int steps = project->undoStack()->count();
    AnnouncementRecorder recorder(project.get());
    AnalyticsRecorder analytics;

    project->setAutoLayoutActive(true);
    // The second call sets the value already held and has to pass silently, leaving one event and
    // one announcement.
    project->setAutoLayoutActive(true);
    QVERIFY(project->autoLayoutActive());
    QCOMPARE(analytics.events(), QStringList{QStringLiteral("App ActivateSmartLayout")});
    QList<Announcement> seen = recorder.withKey(PropertyKeys::autoLayoutActive);
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen.first().oldValue, QVariant(false));
    QCOMPARE(seen.first().newValue, QVariant(true));
    // The switch marks the project dirty but adds no undo step, so undo() does not bring the old
    // setting back.
    QVERIFY(project->isDirty());
    QCOMPARE(project->undoStack()->count(), steps);

    // Writing through the property system has to take the same path as the setter, with
    // announcement and event.
    project->setProperty("autoLayoutActive", false);
    QVERIFY(!project->autoLayoutActive());
    QCOMPARE(analytics.events().size(), 2);
    QCOMPARE(analytics.events().last(), QStringLiteral("App DeactivateSmartLayout"));
    QCOMPARE(recorder.withKey(PropertyKeys::autoLayoutActive).size(), 2);
    QCOMPARE(project->undoStack()->count(), steps);
}

void tst_Design::adventDisplayModeAlwaysAnnounces()
{
    const auto product = makeProduct(QStringLiteral("adventcalendar"));
    auto project = makeProject(product.get());
    QVERIFY(project);
    QCOMPARE(project->adventCalendarDisplayMode(), DataTypes::AdventNormal);
    AnnouncementRecorder recorder(project.get());
    const int steps = project->undoStack()->count();

    // The mode is already AdventNormal, so nothing changes, and the announcement must come all the
    // same. Both of its values are invalid variants, so an observer has to ask the project for the
    // current mode.
    project->setAdventCalendarDisplayMode(DataTypes::AdventNormal);
    QList<Announcement> seen = recorder.withKey(PropertyKeys::adventDisplayModeChanged);
    QCOMPARE(seen.size(), 1);
    QVERIFY(!seen.first().oldValue.isValid());
    QVERIFY(!seen.first().newValue.isValid());

    project->setAdventCalendarDisplayMode(DataTypes::AdventNumbers);
    QCOMPARE(project->adventCalendarDisplayMode(), DataTypes::AdventNumbers);
    QCOMPARE(recorder.withKey(PropertyKeys::adventDisplayModeChanged).size(), 2);
    QCOMPARE(project->undoStack()->count(), steps);
}

void tst_Design::itemsReadOnlyForAdventCalendars_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("readOnly");

    QTest::newRow("advent calendar") << "adventcalendar" << true;
    QTest::newRow("wall calendar") << "calendar" << false;
    QTest::newRow("book") << "book" << false;
}

void tst_Design::itemsReadOnlyForAdventCalendars()
{
    QFETCH(QString, type);
    QFETCH(bool, readOnly);

    const auto product = makeProduct(type);
    // The product's type decides the answer here. The last line asks a project without a product,
    // which has to answer false.
    Project project;
    project.setProduct(product.get());
    QCOMPARE(project.isItemReadOnly(), readOnly);
    QVERIFY(!Project().isItemReadOnly());
}

void tst_Design::orderOptions_data()
{
    QTest::addColumn<QString>("offered"); // the product's attribute values
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("chosen"); // the project's value id; null: no value
    QTest::addColumn<bool>("giftBox");
    QTest::addColumn<bool>("shared");
    QTest::addColumn<bool>("enhancement");

    const QString gifts = QStringLiteral("<giftBox id=\"no-giftbox\" default=\"1\"/><giftBox id=\"giftbox-red\"/>");
    const QString sharing =
        QStringLiteral("<sharedProject id=\"sharedProject-false\" default=\"1\"/><sharedProject id=\"sharedProject-true\"/>");
    const QString enhancement = QStringLiteral("<serverImageEnhancement id=\"serverImageEnhancement-false\" "
                                               "default=\"1\"/><serverImageEnhancement id=\"serverImageEnhancement-true\"/>");

    // An option can be added while the product offers it and the project holds the id that stands
    // for none, which is no-giftbox or sharedProject-false. Having no value at all does not count
    // as none, and the id has to match in letter case.
    QTest::newRow("no gift box yet") << gifts << "giftBox"
                                     << "no-giftbox" << true << false << false;
    QTest::newRow("red gift box") << gifts << "giftBox"
                                  << "giftbox-red" << false << false << false;
    QTest::newRow("id in other letter case") << gifts << "giftBox"
                                             << "No-Giftbox" << false << false << false;
    QTest::newRow("gift boxes not offered") << QString() << "giftBox"
                                            << "no-giftbox" << false << false << false;
    QTest::newRow("gift box without a value") << gifts << "giftBox" << QString() << false << false << false;
    QTest::newRow("not shared yet") << sharing << "sharedProject"
                                    << "sharedProject-false" << false << true << false;
    QTest::newRow("shared already") << sharing << "sharedProject"
                                    << "sharedProject-true" << false << false << false;
    // The enhancement question runs the other way: it asks whether the option is on, so the id
    // ending in -true gives true, and a missing value gives false.
    QTest::newRow("enhancement on") << enhancement << "serverImageEnhancement"
                                    << "serverImageEnhancement-true" << false << false << true;
    QTest::newRow("enhancement off") << enhancement << "serverImageEnhancement"
                                     << "serverImageEnhancement-false" << false << false << false;
    QTest::newRow("enhancement without a value") << enhancement << "serverImageEnhancement" << QString() << false
                                                 << false << false;
}

void tst_Design::orderOptions()
{
    QFETCH(QString, offered);
    QFETCH(QString, kind);
    QFETCH(QString, chosen);
    QFETCH(bool, giftBox);
    QFETCH(bool, shared);
    QFETCH(bool, enhancement);

    const auto product = makeProduct(QStringLiteral("book"), QStringLiteral("g"), QString(), offered);
    Project project;
    project.setProduct(product.get());
    // The kind is exchanged for the name constant that AttributeName holds, and a null result,
    // caught by QVERIFY, would mean that the row names an unknown kind.
    const char* key = AttributeName::attributeNameFromString(kind);
    QVERIFY(key);
    if (!chosen.isNull()) {
        AttributeValue value;
        value.setKind(key);
        value.insert(AttributeValue::kIdKey, chosen);
        project.setAttribute(key, value);
    }
    QCOMPARE(project.canAddGiftBox(), giftBox);
    QCOMPARE(project.canAddSharedProjectOption(), shared);
    QCOMPARE(project.isServerImageEnhancementEnabled(), enhancement);
}

void tst_Design::cartRefusesTemplatesAndDisabledProducts()
{
    const auto product = makeProduct(QStringLiteral("book"));
    const auto disabled = makeProduct(QStringLiteral("book"), QStringLiteral("g"),
                                      QStringLiteral("<productDisabled>true</productDisabled>"));
    QVERIFY(disabled->productDisabled());

    Project ordinary;
    ordinary.setProduct(product.get());
    QVERIFY(ordinary.canAddToCart());
    // The same project gets another product, so the answer has to follow the product it holds now
    // and not one remembered from before.
    ordinary.setProduct(disabled.get());
    QVERIFY(!ordinary.canAddToCart());
    QVERIFY(!Project().canAddToCart());

    // A project made with a theme pack is a template. It gets the same enabled product that the
    // ordinary project could order, so the refusal must come from being a template. The pack is
    // declared first and so outlives the project that points to it.
    ThemePack pack;
    Project templateProject(&pack);
    templateProject.setProduct(product.get());
    QVERIFY(!templateProject.canAddToCart());
    QVERIFY(templateProject.hasProductTitleName());
}

void tst_Design::initialDocumentName_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("savedAs"); // null: not saved
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("titleName");

    // An unsaved project is named after title and description. When the two are equal, the group
    // title replaces the first, giving "Books Same" and not "Same Same". A saved project takes its
    // file name up to the first dot, so my.album.tessaravond gives "my".
    QTest::newRow("title and description") << "Album"
                                           << "A4 landscape" << QString() << "Album A4 landscape" << true;
    QTest::newRow("title equals description") << "Same"
                                              << "Same" << QString() << "Books Same" << true;
    QTest::newRow("saved with two dots") << "Same"
                                         << "Same"
                                         << "my.album.tessaravond"
                                         << "my" << false;
}

void tst_Design::initialDocumentName()
{
    QFETCH(QString, title);
    QFETCH(QString, description);
    QFETCH(QString, savedAs);
    QFETCH(QString, expected);
    QFETCH(bool, titleName);

    ProductGroup group(QStringLiteral("Books"), {});
    QCOMPARE(group.title(), QStringLiteral("Books"));
    // Title and description are filled into the fragment before it is passed on, so
    // productDocument() receives finished XML. They go in unescaped, so a new row must not use
    // characters such as & or < in them.
    const QDomDocument document = productDocument(
        QStringLiteral("book"), QStringLiteral("Books"),
        QStringLiteral("<title><en>%1</en></title><description><en>%2</en></description>").arg(title, description),
        QString(), QString(), QString());
    auto product = std::make_unique<GroupedProduct>(document.documentElement(), &group);
    QCOMPARE(product->title(), title);

    auto project = makeProject(product.get());
    QVERIFY(project);
    if (!savedAs.isNull()) {
        QString error;
        QVERIFY2(project->saveAs(mHomeDir->filePath(savedAs), &error), qPrintable(error));
    }
    QCOMPARE(project->hasProductTitleName(), titleName);
    QCOMPARE(project->initialDocumentName(), expected);
}

void tst_Design::presetIsOneUndoStepAndKeepsItsName()
{
    const auto product = makeProduct(QStringLiteral("book"));
    auto project = makeProject(product.get());
    QVERIFY(project);
    project->lockUndoStack();
    Sheet* sheet = makeSheet(Sheet::DoublePage);
    project->insertSheets(0, {sheet});
    // Current and original background are both set to the grey that the preset element below names
    // as its original value, so the preset has a colour to replace with dark red.
    sheet->setBackgroundColorMode(1);
    sheet->setBackgroundColor(colorMap({{DataTypes::FullPage, Qt::gray}}));
    sheet->setOriginalBackgroundColor(colorMap({{DataTypes::FullPage, Qt::gray}}));
    project->unlockUndoStack();
    const int steps = project->undoStack()->count();

    ThemePackPreset preset;
    preset.setIdentifier(QStringLiteral("autumn"));
    auto* element = new ThemePackChangeElement(&preset);
    element->setType(ThemePackChangeElement::ColorElement);
    // Colours are given to the element as the hex text of their ARGB value, without a leading #:
    // Qt::gray becomes ffa0a0a4.
    element->setOriginalValue(QString::number(QColor(Qt::gray).rgba(), 16));
    element->setValue(QString::number(QColor(Qt::darkRed).rgba(), 16));
    preset.setElements({element});

    project->applyThemePackPreset(&preset);
    QCOMPARE(sheet->backgroundColor(DataTypes::FullPage), QColor(Qt::darkRed));
    QCOMPARE(project->usedThemePackPreset(), QStringLiteral("autumn"));
    QCOMPARE(project->undoStack()->count(), steps + 1);
    QCOMPARE(project->undoStack()->undoText(), QStringLiteral("Change Preset"));

    project->undoStack()->undo();
    QCOMPARE(sheet->backgroundColor(DataTypes::FullPage), QColor(Qt::gray));
    // The preset's name is no part of the step.
    QCOMPARE(project->usedThemePackPreset(), QStringLiteral("autumn"));
}

void tst_Design::designStyleReachesSheetsAndItems()
{
    const auto product = makeProduct(QStringLiteral("book"));
    auto project = makeProject(product.get());
    QVERIFY(project);
    ProjectDesignStyle* style = project->designStyle();
    const BackgroundColorMap colors = colorMap({{DataTypes::FullPage, Qt::transparent},
                                                {DataTypes::LeftPage, Qt::cyan},
                                                {DataTypes::RightPage, Qt::magenta},
                                                {DataTypes::Spine, Qt::transparent}});
    project->lockUndoStack();
    style->setBackgroundColor(colors);
    style->setBackgroundColorMode(0);
    Sheet* sheet = makeSheet(Sheet::DoublePage);
    project->insertSheets(0, {sheet});
    // The sheet and, further down, the item each claim one property as their own, so that the
    // update has something to clear. The checks expect an empty set of own properties afterwards.
    sheet->setUseOwnProperty(OverrideBackgroundColorLeftPage);
    auto* box = new ImageItem();
    box->init(QPointF(10, 10), QSizeF(40, 30));
    sheet->currentLayer()->appendItem(box);
    QVERIFY(box->itemStyle());
    box->itemStyle()->setUseOwnProperty(OverrideHasShadow);
    project->unlockUndoStack();

    project->updateProjectDesignStyle();
    for (Sheet* each : project->sheets()) {
        QCOMPARE(each->backgroundColor(), colors);
        QCOMPARE(each->backgroundColorMode(), 0);
        QCOMPARE(each->useOwnProperty(), UseOwnPropertyEnum());
    }
    QCOMPARE(box->itemStyle()->useOwnProperty(), UseOwnPropertyEnum());

    // Without a design style nothing changes.
    Project bare;
    bare.updateProjectDesignStyle();
}

void tst_Design::sheetTakesOnePositionColour_data()
{
    QTest::addColumn<int>("sheetType");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("changed"); // the position that takes the colour; -1: none
    QTest::addColumn<int>("mode");

    // A first or last page shows a single page, so a colour for that page is stored as the
    // whole-sheet colour with mode 1: RightPage on the first, LeftPage on the last. A position
    // that the sheet does not have changes neither the map nor the mode.
    QTest::newRow("double page, left") << int(Sheet::DoublePage) << int(DataTypes::LeftPage)
                                       << int(DataTypes::LeftPage) << 0;
    QTest::newRow("double page, whole") << int(Sheet::DoublePage) << int(DataTypes::FullPage)
                                        << int(DataTypes::FullPage) << 1;
    QTest::newRow("first page shows its right page whole") << int(Sheet::FirstPage) << int(DataTypes::RightPage)
                                                           << int(DataTypes::FullPage) << 1;
    QTest::newRow("last page shows its left page whole") << int(Sheet::LastPage) << int(DataTypes::LeftPage)
                                                         << int(DataTypes::FullPage) << 1;
    QTest::newRow("first page has no left page") << int(Sheet::FirstPage) << int(DataTypes::LeftPage) << -1 << 1;
    QTest::newRow("inner sheet has no spine") << int(Sheet::DoublePage) << int(DataTypes::Spine) << -1 << 1;
}

void tst_Design::sheetTakesOnePositionColour()
{
    QFETCH(int, sheetType);
    QFETCH(int, position);
    QFETCH(int, changed);
    QFETCH(int, mode);

    const auto product = makeProduct(QStringLiteral("book"));
    auto project = makeProject(product.get());
    QVERIFY(project);
    Sheet* sheet = makeSheet(Sheet::Type(sheetType));
    project->lockUndoStack();
    project->insertSheets(0, {sheet});
    sheet->setBackgroundColorMode(1);
    const BackgroundColorMap start = colorMap({{DataTypes::FullPage, Qt::gray},
                                               {DataTypes::LeftPage, Qt::blue},
                                               {DataTypes::RightPage, Qt::blue}});
    sheet->setBackgroundColor(start);
    project->unlockUndoStack();
    const int steps = project->undoStack()->count();

    // The setter can change both map and mode. The macro binds the steps it pushes into one, so
    // that a single undo() restores the two together.
    project->beginMacro(QStringLiteral("one colour"));
    sheet->setBackgroundColor(DataTypes::BackgroundPosition(position), Qt::red, true);
    project->endMacro();
    QCOMPARE(sheet->backgroundColorMode(), mode);
    // For a position that the sheet lacks, the map must be as before. The number of undo steps is
    // not checked for these rows.
    if (changed < 0) {
        QCOMPARE(sheet->backgroundColor(), start);
        return;
    }
    QCOMPARE(sheet->backgroundColor(DataTypes::BackgroundPosition(changed)), QColor(Qt::red));
    QCOMPARE(project->undoStack()->count(), steps + 1);
    project->undoStack()->undo();
    QCOMPARE(sheet->backgroundColor(), start);
    QCOMPARE(sheet->backgroundColorMode(), 1);
}

// The application is made by hand so that names and version are set before the test object exists;
// Qt builds its standard settings and data paths from the two names. The version macro has to
// expand to a string literal, as QStringLiteral accepts nothing else. The result of qExec()
// becomes the exit code, which is not zero when a test fails.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    tst_Design test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_design.moc"
