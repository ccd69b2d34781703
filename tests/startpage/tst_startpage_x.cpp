/*
 * Drives the start page inside the application's real main window and compares what the web page,
 * the native widgets and the cart show. One test walks through the tile steps and holds a grab of
 * the web view against the boxes, texts and pictures its DOM reports. The other picks a product
 * and options in the page, follows them into the project and the order wizard, and compares the
 * price texts. initTestCase() must first direct requests to the local server, load the catalogue
 * and show the window; init() then returns to the start page before each run. The free functions
 * do the lookups and pixel work, the class the user's steps.
 */
#include "LocalHttpServer.h"
#include "StartPageDriver.h"

#include "app/ApplicationDirectories.h"
#include "app/UserDefault.h"
#include "controller/DocumentManager.h"
#include "controller/MainWindow.h"
#include "model/catalogue/AttributeValue.h"
#include "model/catalogue/Product.h"
#include "model/catalogue/ProductManager.h"
#include "model/project/Project.h"
#include "online/ProductUpdater.h"
#include "online/VersionCheckLoader.h"
#include "order/AdditionalOptionsNavigationPage.h"
#include "order/CartDialog.h"
#include "order/CartItemWidget.h"
#include "order/CartManager.h"
#include "order/CartOrder.h"
#include "order/CartViewNavigationPage.h"
#include "order/IssueNavigationPage.h"
#include "order/PdfCreationNavigationPage.h"
#include "order/PrestaHandler.h"
#include "order/SharedProjectOptionNavigationPage.h"
#include "order/WizardNavigationPage.h"
#include "order/WizardNavigationToolBar.h"
#include "startscreen/StartScreenWebviewPage.h"
#include "startscreen/StartScreenWidget.h"
#include "widgets/toolkit/CheckBox.h"
#include "widgets/toolkit/RedShapedProgressButton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QScopeGuard>
#include <QTimer>
#include <QtTest>

namespace {

MainWindow *mainWindow()
{
    return qobject_cast<MainWindow *>(DocumentManager::instance()->mainWindow());
}

// Null while the start screen shows a page of another class, so init() asks for it only after the
// restart.
StartScreenWebviewPage *startPage(MainWindow *window)
{
    return qobject_cast<StartScreenWebviewPage *>(window->startScreenWidget()->currentPage());
}

// The total stays the text the page displays, so later comparisons are between strings and also
// catch a difference in formatting.
QString pageTotal(StartScreenWebviewPage *page)
{
    return StartPageDriver::evaluate(page, QStringLiteral("document.getElementById('totalPrice').textContent")).toString();
}

// Each open project's workspace has its own; the shown one is the active project's.
QAbstractButton *shownOrderButton(MainWindow *window)
{
    // The search covers the whole window by object name. isVisible() is false for a button whose
    // parent is hidden, which rules out those in workspaces at the back.
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>(QStringLiteral("toolBarOrderButton"))) {
        if (button->isVisible())
            return button;
    }
    // Null lets the caller poll until a button appears.
    return nullptr;
}

bool isCheckBoxKind(const Product *product, const char *kind)
{
    // One flagged value is enough to make the kind a check box; a kind without values is none.
    const QList<AttributeValue> values = product->attributeValues(kind);
    return std::any_of(values.cbegin(), values.cend(),
                       [](const AttributeValue &value) { return value.flag(AttributeValue::kIsCheckBoxAttributeKey); });
}

// The tiles of the page's current step as its DOM lays them out, in the page's pixels.
const QString kTileScript = QStringLiteral(
    "(function () { function box(e) { if (!e) return null; var r = e.getBoundingClientRect();"
    " return [r.left, r.top, r.width, r.height]; } var tiles = [];"
    " document.querySelectorAll('#tiles .tile').forEach(function (t) { var img = t.querySelector('img.picture');"
    "  function part(name) { var e = t.querySelector('.' + name); return e ? { box: box(e), text: e.textContent } : null; }"
    "  tiles.push({ id: t.getAttribute('data-id'), box: box(t), ground: getComputedStyle(t).backgroundColor,"
    "   title: part('title'), desc: part('desc'), price: part('price'),"
    "   picture: img ? { box: box(img), src: img.getAttribute('src'), loaded: img.complete && img.naturalWidth > 0,"
    "                    natural: [img.naturalWidth, img.naturalHeight] } : null }); });"
    " return JSON.stringify({ tiles: tiles }); })()");

// Turns the script's [left, top, width, height] into pixels of the grab, rounded outwards so no
// edge is lost. With scale 1.5, [10.5, 20, 100, 30] spans 15.75 to 165.75 across and becomes x 15,
// width 151. A null box gives an empty rectangle.
QRect scaled(const QJsonValue &box, double scale)
{
    const QJsonArray r = box.toArray();
    return QRectF(r.at(0).toDouble() * scale, r.at(1).toDouble() * scale, r.at(2).toDouble() * scale,
                  r.at(3).toDouble() * scale)
        .toAlignedRect();
}

// Reads a computed style such as "rgb(10, 20, 30)". A fourth part, the alpha, is ignored. Text
// with fewer than three parts gives an invalid colour, which unpainted() reports as a fault.
QColor cssColour(const QString &text)
{
    const QStringList parts = QString(text).remove(QStringLiteral("rgba(")).remove(QStringLiteral("rgb(")).remove(QLatin1Char(')')).split(QLatin1Char(','));
    if (parts.size() < 3)
        return QColor();
    return QColor(parts.at(0).trimmed().toInt(), parts.at(1).trimmed().toInt(), parts.at(2).trimmed().toInt());
}

// The sum over three channels, from 0 to 765, not a mean: (250, 250, 250) against (200, 210, 240)
// gives 50 + 40 + 10 = 100. The limits compared with it are sums too.
int distance(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
}

// Pixels of the rectangle that stand out from the ground, as text does.
int inkIn(const QImage &grab, const QRect &rect, const QColor &ground)
{
    int ink = 0;
    // Clipping keeps pixelColor() inside the image; a rectangle wholly outside leaves nothing to
    // loop over and counts 0.
    const QRect area = rect.intersected(grab.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // A grey 40 levels from the ground in each channel sums to exactly 120 and does not
            // count; 41 levels make 123 and do.
            if (distance(grab.pixelColor(x, y), ground) > 120)
                ++ink;
        }
    }
    return ink;
}

// Whether the widget shows text on its window: pixels that stand out from the commonest colour
// of its place in a grab of the window, its rounded edges left out.
bool paintsText(QWidget *widget)
{
    QWidget *window = widget->window();
    const QImage grab = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The grab is in device pixels, the widget's geometry in logical ones. On a display with ratio
    // 2 a window 1400 wide gives a grab of 2800 and a scale of 2.
    const double scale = double(grab.width()) / window->width();
    // The margin shrinks with low widgets so that something is left to look at: a height of 12
    // gives 3 logical pixels, a height of 40 gives the full 5.
    const int edge = qRound(qMin(5, widget->height() / 4) * scale);
    const QRect place = QRectF(QPointF(widget->mapTo(window, QPoint(0, 0))) * scale, QSizeF(widget->size()) * scale)
                            .toAlignedRect()
                            .adjusted(edge, edge, -edge, -edge)
                            .intersected(grab.rect());
    // Counting colours finds the ground without knowing the widget's style. It relies on the text
    // covering fewer pixels than the ground does.
    QHash<QRgb, int> counts;
    for (int y = place.top(); y <= place.bottom(); ++y) {
        for (int x = place.left(); x <= place.right(); ++x)
            ++counts[grab.pixel(x, y)];
    }
    QRgb commonest = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            commonest = it.key();
        }
    }
    // An empty place has no colours and no ink, so it yields false. A handful of stray pixels
    // below ten does not pass as text either.
    return inkIn(grab, place, QColor(commonest)) >= 10;
}

// The mean per-channel difference of two pictures of one size, on a grid of samples.
double meanDifference(const QImage &a, const QImage &b)
{
    // Takes every second pixel both ways, so a 5 by 5 picture gives 9 samples. The second picture
    // is read at the first one's coordinates and must be at least as large. The result runs from 0
    // to 255, and is 0 for an empty picture.
    double sum = 0;
    int samples = 0;
    for (int y = 0; y < a.height(); y += 2) {
        for (int x = 0; x < a.width(); x += 2) {
            sum += distance(a.pixelColor(x, y), b.pixelColor(x, y)) / 3.0;
            ++samples;
        }
    }
    return samples ? sum / samples : 0;
}

// What the current step leaves unpainted: every tile in view shows its title, description and
// price as ink on its ground and its picture as the picture's own colours; empty when all are.
QStringList unpainted(StartScreenWebviewPage *page, bool withPictures, int *checked, int *telling)
{
    // The counters start afresh on each call because the caller polls. An empty list alone proves
    // little: it also results when no tile lies wholly in view, so *checked has to be looked at
    // too. *telling counts the matching pictures that clearly differ from their tile's ground.
    QStringList faults;
    *checked = 0;
    *telling = 0;
    // The script returns its layout as one JSON string. Its boxes are relative to the viewport, so
    // they fit the grab only if the page is not scrolled between the two.
    const QJsonObject layout = QJsonDocument::fromJson(StartPageDriver::evaluate(page, kTileScript).toString().toUtf8()).object();
    const QJsonArray tiles = layout.value(QStringLiteral("tiles")).toArray();
    if (tiles.isEmpty())
        return {QStringLiteral("no tiles")};
    CustomWebEngineView *view = page->webView()->webView();
    // A view 800 wide, grabbed at 1600 and zoomed by 1.25, gives a scale of 2.5, so a left edge at
    // 100 in the DOM lies at 250 in the grab.
    const QImage grab = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The page's pixels are the view's divided by its zoom.
    const double scale = double(grab.width()) / view->width() * view->zoomFactor();
    const QString folder = ApplicationDirectories::webviewStartDirectory();
    for (const QJsonValue &value : tiles) {
        const QJsonObject tile = value.toObject();
        const QString id = tile.value(QStringLiteral("id")).toString();
        const QRect tileRect = scaled(tile.value(QStringLiteral("box")), scale);
        // Only what lies wholly in view is painted.
        if (!grab.rect().contains(tileRect))
            continue;
        // Tiles cut off by the view's edge are passed over without a fault and are not counted
        // here.
        ++*checked;
        const QColor ground = cssColour(tile.value(QStringLiteral("ground")).toString());
        // The sample lies four pixels in from the corner, away from the tile's edge. A summed
        // difference of 12, for instance 4 per channel, is still accepted.
        if (!ground.isValid() || distance(grab.pixelColor(tileRect.topLeft() + QPoint(4, 4)), ground) > 12)
            faults << id + QStringLiteral(": its ground is not painted");
        QStringList parts{QStringLiteral("title")};
        if (withPictures)
            parts << QStringLiteral("desc") << QStringLiteral("price");
        for (const QString &name : parts) {
            const QJsonObject part = tile.value(name).toObject();
            // The script gives null for a missing element, which arrives as an empty object and is
            // reported like blank text.
            if (part.isEmpty() || part.value(QStringLiteral("text")).toString().trimmed().isEmpty()) {
                faults << id + QStringLiteral(": no ") + name;
                continue;
            }
            const QRect rect = scaled(part.value(QStringLiteral("box")), scale);
            if (inkIn(grab, rect, ground) < 10)
                faults << id + QStringLiteral(": its %1 \"%2\" is not painted").arg(name, part.value(QStringLiteral("text")).toString());
        }
        if (!withPictures)
            continue;
        const QJsonObject picture = tile.value(QStringLiteral("picture")).toObject();
        // An image that failed to load can be complete and yet have no natural width, so the
        // script's flag requires both.
        if (picture.isEmpty() || !picture.value(QStringLiteral("loaded")).toBool()) {
            faults << id + QStringLiteral(": no picture loaded");
            continue;
        }
        // The src attribute is appended to the folder as it stands, and the file serves as the
        // reference for what the view should show.
        const QImage source(folder + picture.value(QStringLiteral("src")).toString());
        if (source.isNull()) {
            faults << id + QStringLiteral(": the picture's file is unreadable");
            continue;
        }
        // The picture fits its box whole, centred in it.
        const QRect box = scaled(picture.value(QStringLiteral("box")), scale);
        // A source of 400 by 300 in a box of 200 by 200 is drawn at 200 by 150, starting (200 -
        // 150) / 2 = 25 below the box's top.
        const QSize drawn = source.size().scaled(box.size(), Qt::KeepAspectRatio);
        const QRect where(box.x() + (box.width() - drawn.width()) / 2, box.y() + (box.height() - drawn.height()) / 2,
                          drawn.width(), drawn.height());
        // Two pixels are left off on each side, since rounded boxes and blended edges would
        // otherwise count as differences.
        const QRect inner = where.adjusted(2, 2, -2, -2);
        // The source is scaled to the drawn size first and then cut at (2, 2), so that it lines up
        // pixel by pixel with the part taken from the grab.
        const QImage expected = source.scaled(drawn, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                    .convertToFormat(QImage::Format_RGB32)
                                    .copy(inner.translated(-where.topLeft()));
        const QImage shown = grab.copy(inner);
        // What the same place would look like with no picture painted, for judging whether the
        // comparison can tell the two apart.
        QImage plain(inner.size(), QImage::Format_RGB32);
        plain.fill(ground);
        const double offPicture = meanDifference(shown, expected);
        const double pictureOffGround = meanDifference(expected, plain);
        // The browser and Qt may scale differently, so a mean of up to 20 per channel passes. With
        // 5 measured here, the picture counts as telling only if it is more than 3 * 5 + 6 = 21
        // away from the plain ground.
        if (offPicture > 20)
            faults << id + QStringLiteral(": the picture is not what is shown (mean difference %1)").arg(offPicture);
        // A picture near the ground's colour cannot tell a painted tile from an empty one.
        else if (pictureOffGround > 3 * offPicture + 6)
            ++*telling;
    }
    return faults;
}

} // namespace

// The start page through the real window on an X server: a book chosen with its options is
// created with them and offered for the cart at the price the page showed; the overview, a
// group's and a format's tiles paint their texts, prices and pictures.
class TestStartPageX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void tilesPaintTheirTextsPricesAndPictures();
    // Qt Test pairs this slot with the test by its name and runs the test once for each row it
    // adds.
    void bookWithItsOptionsGoesToTheCartAtThePagePrice_data();
    void bookWithItsOptionsGoesToTheCartAtThePagePrice();

private:
    // Not a slot, so Qt Test does not run it as a test of its own.
    QString cartPriceThroughTheWizard(Project *project);

    // A member, so that it goes on answering for as long as the tests run.
    LocalHttpServer mShop;
};

void TestStartPageX::initTestCase()
{
    // A skip in initTestCase() skips the tests as well, so on another platform nothing runs.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (tests/xvfb_session.sh)");
    // The shop and the update service answer from here: nothing leaves the machine.
    QVERIFY(mShop.startServing());
    // Both bases are set before the catalogue is loaded and the window shown, so a request started
    // by either already goes to the local server.
    PrestaHandler::setApiBase(mShop.url(QStringLiteral("/api/")));
    ProductUpdater::setRequestBase(mShop.url(QStringLiteral("/updates/")));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    ProductManager::instance()->loadProducts();
    ProductManager::instance()->createProductGroups();
    UserDefault::setGoogleAnalyticsAllowed(true);
    UserDefault::setShowManualModeHint(false);
    UserDefault::setShowAddToFavoritesHint(false);
    UserDefault::setNoLayoutFoundHint(false);
    UserDefault::setShowAutoLayoutHint(false);
    MainWindow *window = mainWindow();
    // The size decides which tiles lie wholly in view, and the tile test needs at least two of
    // them in each step.
    window->resize(1400, 900);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The null slot cuts all of the window's connections to this signal, so quitApplication no
    // longer reaches the window during the run.
    disconnect(DocumentManager::instance(), &DocumentManager::quitApplication, window, nullptr);
}

void TestStartPageX::init()
{
    // Runs before each data row as well, so no row starts from the step in which the previous one
    // ended. A failure here keeps that run's test from starting.
    MainWindow *window = mainWindow();
    QVERIFY(StartPageDriver::restartAtTheStart(window));
    QVERIFY(StartPageDriver::waitForStartPage(startPage(window), 120000));
}

void TestStartPageX::tilesPaintTheirTextsPricesAndPictures()
{
    StartScreenWebviewPage *page = startPage(mainWindow());
    QTRY_COMPARE_WITH_TIMEOUT(page->currentStep(), 0, 10000);
    // The overview's types carry titles alone; the groups and formats also a text, a price and a picture.
    struct Step {
        // Empty for the step the page is already in; otherwise the tile whose click leads to the
        // step.
        QString tile;
        int step;
        bool withPictures;
    };
    // The order matters, as each click starts from the step before: "books" is clicked in step 0,
    // "premium" in step 1.
    const QList<Step> steps{{QString(), 0, false}, {QStringLiteral("books"), 1, true}, {QStringLiteral("premium"), 2, true}};
    for (const Step &step : steps) {
        if (!step.tile.isEmpty()) {
            QVERIFY(StartPageDriver::clickTile(page, step.tile));
            QTRY_COMPARE_WITH_TIMEOUT(page->currentStep(), step.step, 10000);
        }
        // Brings the first tiles into view, since a step may be left scrolled and tiles outside
        // the view are not checked.
        StartPageDriver::evaluate(page, QStringLiteral("window.scrollTo(0, 0)"));
        // The pictures load and the view paints them after the step is shown.
        QStringList faults;
        int checked = 0;
        int telling = 0;
        (void)QTest::qWaitFor([&] {
            // The wait's own result is dropped: the variables keep the last pass, so the checks
            // below can name the faults that remained.
            faults = unpainted(page, step.withPictures, &checked, &telling);
            // Without the count, a moment with no tile wholly in view would end the wait as a
            // success.
            return faults.isEmpty() && checked > 0;
        }, 60000);
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("step %1: ").arg(step.step) + faults.join(QStringLiteral("; "))));
        QVERIFY2(checked >= 2, qPrintable(QString::number(checked)));
        if (step.withPictures)
            QVERIFY2(telling > 0, "no picture in view stands out from its tile");
    }
}

void TestStartPageX::bookWithItsOptionsGoesToTheCartAtThePagePrice_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("product");
    // Ticks hold the data-id of check boxes; choices hold "kind=id" pairs for the list options.
    QTest::addColumn<QStringList>("ticks");
    QTest::addColumn<QStringList>("choices");
    // A check box with a list option of a per-page surcharge, a list option of a per-product
    // surcharge with the check box left alone, and a cover of another material.
    const QString premium = QStringLiteral("premium");
    const QString book = QStringLiteral("book_a4");
    QTest::newRow("e-book, gloss paper") << premium << book << QStringList{QStringLiteral("eBook-true")}
                                         << QStringList{QStringLiteral("contentPaper=contentpaper-gloss")};
    QTest::newRow("gift box, no e-book") << premium << book << QStringList{} << QStringList{QStringLiteral("giftBox=giftbox")};
    QTest::newRow("leather cover") << QStringLiteral("professional") << QStringLiteral("materialcover_a4") << QStringList{}
                                   << QStringList{QStringLiteral("coverMaterial=leather-black")};
}

void TestStartPageX::bookWithItsOptionsGoesToTheCartAtThePagePrice()
{
    QFETCH(QString, group);
    QFETCH(QString, product);
    QFETCH(QStringList, ticks);
    QFETCH(QStringList, choices);
    MainWindow *window = mainWindow();
    DocumentManager *manager = DocumentManager::instance();
    // The cart is shared between the rows, and the wizard walk expects to find exactly one item in
    // it.
    CartManager::sharedCartManager()->cartOrder()->removeAllItems();
    Product *book = ProductManager::instance()->productForId(product);
    QVERIFY(book);
    StartScreenWebviewPage *page = startPage(window);
    QTRY_COMPARE_WITH_TIMEOUT(page->currentStep(), 0, 10000);
    QVERIFY(StartPageDriver::walkToProduct(page, QStringLiteral("books"), group, product));

    // The total before any choice, the baseline for seeing that the choices have reached the
    // price.
    const QString untouched = pageTotal(page);
    QVERIFY(!untouched.isEmpty());
    QHash<QString, QString> chosen;
    for (const QString &id : std::as_const(ticks)) {
        const QString box = QStringLiteral("input[data-id='%1']").arg(id);
        QVERIFY(StartPageDriver::clickElement(page, box));
        // The page handles the click in its own time, so its state is polled rather than read
        // once.
        QTRY_VERIFY_WITH_TIMEOUT(
            StartPageDriver::evaluate(page, QStringLiteral("document.querySelector(\"%1\").checked").arg(box)).toBool(), 10000);
        // The element's data-name is the attribute kind, so ticks and list choices end up under
        // the same sort of key for the check of the project.
        chosen.insert(StartPageDriver::evaluate(page, QStringLiteral("document.querySelector(\"%1\").getAttribute('data-name')").arg(box))
                          .toString(),
                      id);
    }
    for (const QString &choice : std::as_const(choices)) {
        // "giftBox=giftbox" splits into the kind "giftBox" and the id "giftbox"; a further equals
        // sign would stay in the id.
        const QString kind = choice.section(QLatin1Char('='), 0, 0);
        const QString id = choice.section(QLatin1Char('='), 1);
        QVERIFY2(StartPageDriver::chooseListValue(page, kind, id), qPrintable(choice));
        chosen.insert(kind, id);
    }
    // Every choice here costs more.
    QTRY_VERIFY_WITH_TIMEOUT(pageTotal(page) != untouched, 10000);
    const QString shownPrice = pageTotal(page);

    QTRY_VERIFY_WITH_TIMEOUT(page->rightButton()->isVisible() && page->rightButton()->isEnabled(), 10000);
    QCOMPARE(page->rightButton()->text(), QCoreApplication::translate("StartScreenWebviewPage", "Jetzt gestalten"));
    QTest::mouseClick(page->rightButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(page->currentStep(), 4, 20000);
    QVERIFY(StartPageDriver::clickElement(page, QStringLiteral("#ownLayoutButton")));
    // The hidden start screen marks the change to the project, so the active project is asked for
    // only after it.
    QTRY_VERIFY_WITH_TIMEOUT(!window->isStartScreenVisible(), 30000);
    Project *project = manager->activeProject();
    QVERIFY(project);
    // Compares pointers: the project must refer to the very object the product manager returned.
    QCOMPARE(project->product(), book);

    // The project holds what was chosen, no check box left unticked, and the catalogue's default
    // of every list left alone.
    for (const char *kind : book->attributeNames()) {
        const QString name = QLatin1String(kind);
        // The chosen kinds are tested first, as a ticked box would otherwise fail the test for
        // unticked ones. A list kind without a default id is not checked.
        const QString id = project->attribute(kind).text(AttributeValue::kIdKey);
        if (chosen.contains(name))
            QVERIFY2(id == chosen.value(name), qPrintable(name + QStringLiteral(": ") + id));
        else if (isCheckBoxKind(book, kind))
            QVERIFY2(id.isEmpty() || id == QLatin1String(AttributeValue::kCheckBoxNotCheckedKey),
                     qPrintable(name + QStringLiteral(": ") + id));
        else if (const QString standard = book->defaultAttributeValue(kind).text(AttributeValue::kIdKey); !standard.isEmpty())
            QVERIFY2(id == standard, qPrintable(name + QStringLiteral(": ") + id + QStringLiteral(" instead of ") + standard));
    }

    // The tool bar's order button, the way to the cart, names the page's price ...
    QAbstractButton *order = nullptr;
    // The assignment inside the condition repeats with each poll, so the button is the one found
    // last.
    QTRY_VERIFY_WITH_TIMEOUT((order = shownOrderButton(window)) != nullptr, 20000);
    // The price is put into the suffix before the two strings are joined, so a page total of "50"
    // gives "Order (50)" when the word is untranslated.
    const QString caption = QCoreApplication::translate("ToolbarCartWidget", "Order") + QStringLiteral(" (%1)").arg(shownPrice);
    QTRY_COMPARE_WITH_TIMEOUT(order->text(), caption, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(paintsText(order), 10000);
    // ... and so does the project's row in the cart once "Add to cart" has put it there.
    VersionCheckLoader::instance()->setOrderingAllowed(true);
    QString cartPrice;
    // Queued before the click because the click blocks in the wizard's event loop, which then runs
    // this call. For the same reason the captured local is still alive when the price is written
    // to it.
    QTimer::singleShot(0, this, [this, project, &cartPrice] { cartPrice = cartPriceThroughTheWizard(project); });
    // The wizard is modal: the click returns once it has closed.
    QTest::mouseClick(order, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), 20000);
    // A check that fails inside the queued call ends only that call, so this function has to ask
    // for itself.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(cartPrice, shownPrice);
}

// Walks the order wizard from its issue list through "Add to cart" and the print files to the
// cart, reads the project's row there and closes the wizard, whatever happens on the way.
QString TestStartPageX::cartPriceThroughTheWizard(Project *project)
{
    CartDialog *dialog = nullptr;
    // Runs on each way out and reads the dialog's value at that moment. If no cart dialog was
    // found, another modal dialog is rejected instead, since the click in the test would otherwise
    // stay blocked.
    auto closing = qScopeGuard([&dialog] {
        if (dialog)
            dialog->reject();
        else if (auto *other = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            other->reject();
    });
    // The argument only carries the page's type; its value is not used, so callers pass a typed
    // null pointer.
    auto shown = [&dialog](auto *kind) {
        using Page = std::remove_pointer_t<decltype(kind)>;
        // The dialog also holds pages that are not on display; the visible one of the type is the
        // current one.
        for (Page *page : dialog->findChildren<Page *>()) {
            if (page->isVisible())
                return page;
        }
        return static_cast<Page *>(nullptr);
    };
    // Presses the page's own next button once it can be used. False after 20 seconds without a
    // click, which leaves the caller free to try again.
    auto next = [](WizardNavigationPage *page) {
        QAbstractButton *button = page->toolBar->nextButton;
        if (!QTest::qWaitFor([button] { return button->isVisible() && button->isEnabled(); }, 20000))
            return false;
        QTest::mouseClick(button, Qt::LeftButton);
        return true;
    };
    // The test macros leave a function with a plain return, which does not fit one that returns a
    // string. Inside this lambda they end only the walk, and the code after it still runs.
    [&] {
        QTRY_VERIFY_WITH_TIMEOUT((dialog = qobject_cast<CartDialog *>(QApplication::activeModalWidget())) != nullptr, 20000);
        QCOMPARE(dialog->project(), project);
        IssueNavigationPage *issues = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((issues = shown(static_cast<IssueNavigationPage *>(nullptr))) != nullptr, 20000);
        QVERIFY2(issues->confirmationBox(), "the project has errors");
        QCOMPARE(issues->toolBar->nextButton->text(), QCoreApplication::translate("IssueNavigationPage", "Add to cart"));
        CheckBox *confirm = issues->confirmationBox();
        // Clicks near the left edge, where the box is drawn, rather than at the centre of a widget
        // that may be much wider.
        QTest::mouseClick(confirm, Qt::LeftButton, Qt::NoModifier, QPoint(8, confirm->height() / 2));
        QVERIFY(next(issues));
        // The gift box and sharing offers are left as they are.
        CartViewNavigationPage *cart = nullptr;
        // Offers already sent on, so that one still visible while the wizard moves along is not
        // clicked a second time.
        QList<WizardNavigationPage *> answered;
        const bool reached = QTest::qWaitFor(
            [&] {
                // The page can be up before its list, so the cart counts as reached only when both
                // are visible.
                if ((cart = shown(static_cast<CartViewNavigationPage *>(nullptr))) && cart->listWidget()->isVisible())
                    return true;
                WizardNavigationPage *offer = shown(static_cast<AdditionalOptionsNavigationPage *>(nullptr));
                if (!offer)
                    offer = shown(static_cast<SharedProjectOptionNavigationPage *>(nullptr));
                // An offer is noted only after a click on its button; if the button was not ready,
                // the next pass tries it again.
                if (offer && !answered.contains(offer) && next(offer))
                    answered << offer;
                return false;
            },
            600000);
        QVERIFY2(reached, "the wizard did not reach the cart");
        // The order's data is awaited first, then the row widget, its text and finally its
        // painting, so a failure shows which stage was not reached.
        QTRY_COMPARE_WITH_TIMEOUT(CartManager::sharedCartManager()->cartOrder()->items().size(), 1, 20000);
        QList<CartItemWidget *> rows;
        QTRY_VERIFY_WITH_TIMEOUT((rows = cart->findChildren<CartItemWidget *>()).size() == 1, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!rows.first()->subtotalLabel()->text().isEmpty(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(paintsText(rows.first()->subtotalLabel()), 10000);
    }();
    // An empty string stands for a failed walk; the test sees the recorded failure and returns
    // before comparing prices.
    if (QTest::currentTestFailed() || !dialog)
        return QString();
    const QList<CartItemWidget *> rows = dialog->findChildren<CartItemWidget *>();
    // The text is taken into the return value before the guard rejects the dialog, so the label
    // still exists when it is read.
    return rows.size() == 1 ? rows.first()->subtotalLabel()->text() : QString();
}

// The class with Q_OBJECT is defined in this source file, so moc's output for it has to be
// included here, after the definition.
QTEST_MAIN(TestStartPageX)
#include "tst_startpage_x.moc"
