/*
 * Checks three widgets on their own, without the main window: the dialog that lists replaced
 * product attributes, the overlay that shows a book's covers with a simulated spine, and the
 * privacy notice. The dialog tests build a fresh ChangedBook, mark some attributes as replaced,
 * pass its table to the dialog and compare rows, signals and project state. The cover tests climb
 * from the static arithmetic for spine width and line positions to the composed picture and then
 * to the live overlay, whose pixmap must equal composeSpread() for the same thumbnails. A function
 * ending in _data fills a table, and its partner runs once per row and fetches the columns by
 * name, so names and types have to agree in both. initTestCase() has to succeed first, because the
 * later tests rely on the English texts and on a default book of more than one page.
 */
#include "app/ApplicationDefault.h"
#include "app/LocalisationUtilities.h"
#include "app/UserDefault.h"
#include "model/catalogue/AttributeName.h"
#include "model/catalogue/AttributeValue.h"
#include "model/catalogue/Product.h"
#include "model/page/Sheet.h"
#include "model/page/TextItem.h"
#include "model/persistence/PropertyKeys.h"
#include "model/project/Project.h"
#include "order/WizardNavigationToolBar.h"
#include "widgets/toolkit/EmptyHelpWidget.h"
#include "widgets/toolkit/HighlightButton.h"
#include "widgets/toolkit/QProgressIndicator.h"
#include "widgets/toolkit/RedShapedProgressButton.h"
#include "widgets/toolkit/SecondaryButton.h"
#include "widgets/workspace/GoogleAnalyticsDataProtectionWidget.h"
#include "widgets/workspace/ProductAttributeChangedDialog.h"
#include "widgets/workspace/SignatureCoverPreviewOverlayWidget.h"

#include "AttributeDialogFixtures.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDomDocument>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPointer>
#include <QRandomGenerator>
#include <QSettings>
#include <QSignalSpy>
#include <QTranslator>
#include <QUndoStack>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// Maps a name from a test table back to the AttributeName constant and returns that constant's own
// pointer, so the result stays valid after the QString is gone. The loop covers just the kinds the
// tables use; a new kind in rows_data() has to be added here too.
const char* kindNamed(const QString& name)
{
    for (const char* kind : {AttributeName::ContentPaper, AttributeName::PosterShape, AttributeName::Coating,
                             AttributeName::Endleaf, AttributeName::Orientation})
        if (name == QLatin1String(kind))
            return kind;
    // Reached for a name outside the list, such as "pages", which rows() therefore handles before
    // it asks for a key.
    return nullptr;
}

// Collects the object names in display order. They tell the gray rows from the white ones, so one
// list comparison checks both the number of rows and their alternation.
QStringList rowNames(const ProductAttributeChangedDialog* dialog)
{
    QStringList names;
    for (QLabel* row : dialog->rowLabels())
        names << row->objectName();
    return names;
}

// Gives a picture of one flat colour, so that a single probed pixel tells which cover it came
// from.
QImage filled(int width, int height, const QColor& color)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

// The ground of the spine is #fafafa, so a pixel counts as part of a line from red 245 downwards;
// 246 to 250 still pass as bare ground. Red alone is enough because ground and lines are told
// apart by brightness, but the probe has to lie on the spine, not on a coloured cover.
bool darkerThanSpine(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y).red() < 0xfa - 4;
}

// A cover as a render leaves it: runs of opaque, partly transparent and empty pixels.
QImage coverPattern(int width, int height, quint32 seed)
{
    // A fixed seed makes the picture repeatable, so a failing comparison can be reproduced.
    QRandomGenerator random(seed);
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        int kind = 0;
        for (int x = 0; x < width; ++x) {
            // A new kind is drawn at columns 0, 13, 26 and so on. Column 0 is among them, so each
            // row starts with a fresh draw and the initial value of kind is never used for a
            // pixel.
            if (x % 13 == 0)
                kind = random.bounded(3);
            // Kind 0 is opaque, kind 1 takes an alpha from 0 to 255 and kind 2 is empty. The
            // colours below are bounded by alpha + 1 because a premultiplied channel must not
            // exceed its alpha: with alpha 100 a channel lies in 0 to 100, and with alpha 0 it can
            // only be 0.
            const int alpha = kind == 0 ? 255 : kind == 1 ? random.bounded(256) : 0;
            row[x] = qRgba(random.bounded(alpha + 1), random.bounded(alpha + 1), random.bounded(alpha + 1), alpha);
        }
    }
    return image;
}

} // namespace

// Qt Test calls the private slots in the order of their declaration, with initTestCase() ahead of
// the others. Each test builds its own book or widget, so none depends on what an earlier one left
// behind.
class TestAttributeDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void rows_data();
    void rows();
    void rowsAnnounceWithoutUndoStep();
    void dialogFrame();
    void closing_data();
    void closing();

    void spinePixelWidth_data();
    void spinePixelWidth();
    void spineLines_data();
    void spineLines();
    void spreadPicture();
    void spreadPaintedInPlace_data();
    void spreadPaintedInPlace();
    void overlayRendersTheCovers_data();
    void overlayRendersTheCovers();
    void overlayClosedWhileRendering_data();
    void overlayClosedWhileRendering();

    void dataProtectionLayout();
    void policyPageOpened();
    void policyAddressChecked_data();
    void policyAddressChecked();

private:
    // A member because installTranslator() does not take ownership: the translator has to live as
    // long as the tests compare translated texts.
    QTranslator mEnglish;
};

void TestAttributeDialog::initTestCase()
{
    // New projects record the program's version.
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    // Without the English catalogue the exact text comparisons further down would meet the source
    // strings or another language. A failure here stops the run before the first test.
    QVERIFY(mEnglish.load(QStringLiteral(":/translations/Folvane_en.qm")));
    QCoreApplication::installTranslator(&mEnglish);
    ChangedBook book;
    QVERIFY(book.project);
    // rows() sets the cap to the page count less one, and CappedProduct reads a cap of 0 as no
    // cap. A book of one page would thus lose its lowered maximum.
    QVERIFY(book.pageCount() > 1);
}

void TestAttributeDialog::rows_data()
{
    // "kinds" holds the attributes to mark, in marking order, while "rowKinds" holds the expected
    // rows from top to bottom. "names" runs parallel to "rowKinds" and must have the same length,
    // since rows() indexes one by the size of the other.
    QTest::addColumn<QStringList>("kinds");
    QTest::addColumn<int>("capBelowPageCount");
    QTest::addColumn<bool>("fixedSheets");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("rowKinds");

    // The ground alternates by position, not by kind: rows 0 and 2 are gray, rows 1 and 3 white.
    // The page count row takes its turn in the same sequence.
    const QString gray = QStringLiteral("ProductAttributeChangedLabelGray");
    const QString white = QStringLiteral("ProductAttributeChangedLabelWhite");
    QTest::newRow("poster shape only") << QStringList{"posterShape"} << 0 << false << QStringList{gray}
                                       << QStringList{"posterShape"};
    // Given in another order than the catalogue's: the rows follow the catalogue.
    QTest::newRow("three and a lowered maximum")
        << QStringList{"endleaf", "coating", "contentPaper"} << 1 << false << QStringList{gray, white, gray, white}
        << QStringList{"contentPaper", "coating", "endleaf", "pages"};
    // The boundary case: a maximum equal to the present page count leaves out the page row, so
    // only a maximum below it is announced.
    QTest::newRow("maximum equal to the page count")
        << QStringList{"endleaf", "coating", "contentPaper"} << 0 << false << QStringList{gray, white, gray}
        << QStringList{"contentPaper", "coating", "endleaf"};
    // Here the fixture reports the type Poster. The lowered maximum is the same as above, yet no
    // page row may appear.
    QTest::newRow("fixed sheet count, lowered maximum")
        << QStringList{"coating", "contentPaper"} << 1 << true << QStringList{gray, white}
        << QStringList{"contentPaper", "coating"};
    // Shows that the page row's ground follows from its position: after two attributes it is third
    // and gray, after three it was fourth and white.
    QTest::newRow("two and a lowered maximum") << QStringList{"orientation", "coating"} << 1 << false
                                               << QStringList{gray, white, gray}
                                               << QStringList{"coating", "orientation", "pages"};
}

// Builds the dialog from one table row and checks each label's object name, height and text. The
// dialog can live on the stack because it is neither shown nor closed here.
void TestAttributeDialog::rows()
{
    QFETCH(QStringList, kinds);
    QFETCH(int, capBelowPageCount);
    QFETCH(bool, fixedSheets);
    QFETCH(QStringList, names);
    QFETCH(QStringList, rowKinds);

    ChangedBook book;
    for (const QString& kind : kinds)
        book.markChanged(kindNamed(kind));
    // Taken from the project's sheets before the cap is set, so that the cap can be expressed
    // relative to it. For a book of 24 pages the cap becomes 23 or 24.
    const int pageCount = book.pageCount();
    book.product->cap = pageCount - capBelowPageCount;
    book.product->fixedSheets = fixedSheets;

    ProductAttributeChangedDialog dialog(book.project.get(), book.changed);
    // Compared ahead of the loop on purpose: a wrong number of rows ends the test here, before
    // rowKinds.at(i) could be asked for an index it does not have.
    QCOMPARE(rowNames(&dialog), names);
    const QList<QLabel*> rows = dialog.rowLabels();
    for (int i = 0; i < rows.size(); ++i) {
        QCOMPARE(rows.at(i)->height(), 30);
        const QString kind = rowKinds.at(i);
        // The poster shape row is a bare label, without the leading dash and without a value.
        if (kind == QLatin1String("posterShape")) {
            QCOMPARE(rows.at(i)->text(), QStringLiteral("Crop shape"));
        } else if (kind == QLatin1String("pages")) {
            // The text names the new maximum, not the present page count. The fixed "- 1" fits
            // because the page row is expected only in table rows that lower the cap by one.
            QCOMPARE(rows.at(i)->text(), QStringLiteral("- Maximum page count set to %1.").arg(pageCount - 1));
        } else {
            const char* key = kindNamed(kind);
            // The name with its colon, then the project's present value, not the replaced one.
            const QString name = book.product->localizedAttributeName(key);
            const QString value = book.product->localizedAttributeValue(book.project->attribute(key), pageCount);
            QVERIFY(!value.isEmpty());
            // Some localized names already end in a colon, so one is added only where it is
            // missing and the row never shows two.
            QCOMPARE(rows.at(i)->text(), QStringLiteral("- ") + name + (name.endsWith(QLatin1Char(':')) ? "" : ":") + value);
            // ChangedBook::markChanged() gives the replaced value an id starting with
            // "withdrawn-". Finding that word in a row would mean the old value was displayed in
            // place of the current one.
            QVERIFY(!rows.at(i)->text().contains(QLatin1String("withdrawn")));
        }
    }
}

// Building the dialog makes the project emit a change signal for each attribute row that shows a
// value, yet it must not add anything to the undo stack.
void TestAttributeDialog::rowsAnnounceWithoutUndoStep()
{
    ChangedBook book;
    for (const char* kind : {AttributeName::Coating, AttributeName::PosterShape, AttributeName::ContentPaper})
        book.markChanged(kind);
    // Counted after the marking, so that whatever the fixture did to the stack is not charged to
    // the dialog.
    const int steps = book.project->undoStack()->count();
    // The spy has to exist before the dialog does, because the signals are sent while the dialog
    // is being constructed; the count is read right afterwards without an event loop turn.
    QSignalSpy announced(book.project.get(), &PropertyObserver::propertyDidChange);

    ProductAttributeChangedDialog dialog(book.project.get(), book.changed);
    // The poster shape row shows no value and so announces nothing.
    QCOMPARE(announced.count(), 2);
    QList<const char*> kinds;
    // The arguments are the observed object, the property key, the value before and the value
    // after. The value before has to be the entry of the changed table, the value after what the
    // project holds now.
    for (const QList<QVariant>& change : announced) {
        QCOMPARE(change.at(0).value<PropertyObserver*>(), static_cast<PropertyObserver*>(book.project.get()));
        QCOMPARE(change.at(1).value<PropertyKeyType>(), PropertyKeyType(PropertyKeys::attribute));
        const auto before = change.at(2).value<AttributeValue>();
        const auto after = change.at(3).value<AttributeValue>();
        QCOMPARE(before, book.changed.value(before.kind()));
        QCOMPARE(after, book.project->attribute(before.kind()));
        kinds << before.kind();
    }
    // The marking order was coating, poster shape, content paper. The signals come in the order of
    // the rows instead, with the silent poster shape left out.
    QCOMPARE(kinds, (QList<const char*>{AttributeName::ContentPaper, AttributeName::Coating}));
    QCOMPARE(book.project->undoStack()->count(), steps);
}

// Checks the dialog's fixed parts: size, headline, explanation and the single visible button, then
// the window flags after showing and the deletion after closing.
void TestAttributeDialog::dialogFrame()
{
    ChangedBook book;
    book.markChanged(AttributeName::Coating);
    // Created with new and watched through a QPointer because the dialog deletes itself when
    // closed, which must not happen to an object on the stack.
    QPointer<ProductAttributeChangedDialog> dialog = new ProductAttributeChangedDialog(book.project.get(), book.changed);
    QCOMPARE(dialog->size(), QSize(827, 600));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
    QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
    QVERIFY(!dialog->parentWidget());

    auto* headline = dialog->findChild<QLabel*>(QStringLiteral("ProductAttributeChangedHeadlineLabel"));
    auto* explanation = dialog->findChild<QLabel*>(QStringLiteral("ProductAttributeChangedLabel"));
    QVERIFY(headline && explanation);
    QCOMPARE(headline->text(), QStringLiteral("Product attributes have been changed"));
    QCOMPARE(headline->height(), 40);
    QVERIFY(explanation->text().startsWith(QLatin1String("The product range has been adjusted.")));
    QVERIFY(explanation->wordWrap());
    QCOMPARE(dialog->layout()->contentsMargins(), QMargins(2, 0, 2, 0));

    WizardNavigationToolBar* bar = dialog->navigationBar();
    // isHidden() asks for the explicit hidden state. isVisible() would be false for all three
    // buttons here, since the dialog itself has not been shown yet.
    QVERIFY(bar->leftButton->isHidden());
    QVERIFY(bar->nextButton->isHidden());
    QVERIFY(!bar->middleButton->isHidden());
    QCOMPARE(bar->middleButton->text(), QStringLiteral("Confirm change"));
    QCOMPARE(bar->height(), 36);

    QSignalSpy shown(dialog.data(), &ProductAttributeChangedDialog::shown);
    dialog->show();
    QCOMPARE(shown.count(), 1);
    // Polled rather than checked once, so the flag may still be dropped in a later event loop
    // turn. The close button has to survive that change, and so does the size.
    QTRY_VERIFY(!(dialog->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(dialog->windowFlags() & Qt::WindowCloseButtonHint);
    QCOMPARE(dialog->size(), QSize(827, 600));
    dialog->close();
    // The deletion is deferred to the event loop, so the pointer needs some turns to become null.
    QTRY_VERIFY(dialog.isNull());
}

void TestAttributeDialog::closing_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<int>("result");
    QTest::newRow("confirm changes") << true << int(QDialog::Accepted);
    QTest::newRow("window close button") << false << int(QDialog::Rejected);
}

// Closes the dialog by button or by window and expects one finished signal with the matching
// result. Either way the project's attributes, its changed table and its undo stack stay as they
// were.
void TestAttributeDialog::closing()
{
    QFETCH(bool, confirm);
    QFETCH(int, result);
    ChangedBook book;
    book.markChanged(AttributeName::Coating);
    book.markChanged(AttributeName::ContentPaper);
    // Snapshot taken after the marking, so the comparison at the end covers only what the dialog
    // did.
    const AttributeHash attributes = book.project->attributeHash();
    const int steps = book.project->undoStack()->count();

    QPointer<ProductAttributeChangedDialog> dialog = new ProductAttributeChangedDialog(book.project.get(), book.changed);
    QSignalSpy finished(dialog.data(), &QDialog::finished);
    dialog->show();
    if (confirm)
        QTest::mouseClick(dialog->navigationBar()->middleButton, Qt::LeftButton);
    else
        dialog->close();
    // Read before the event loop runs again: finished has to be sent during the click or the
    // close() call itself, and exactly once.
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toInt(), result);
    // Deleted once closed, whichever way.
    QTRY_VERIFY(dialog.isNull());
    QCOMPARE(book.project->attributeHash(), attributes);
    // The table stays for the workspace, which clears the flag and marks the project modified.
    QCOMPARE(book.project->changedAttributes(), book.changed);
    QCOMPARE(book.project->undoStack()->count(), steps);
}

void TestAttributeDialog::spinePixelWidth_data()
{
    QTest::addColumn<int>("frontWidth");
    QTest::addColumn<double>("spine");
    QTest::addColumn<double>("sheetWidth");
    QTest::addColumn<int>("pixels");
    // 3840 * 10 / 300 is exactly 128, so rounding up must not add a pixel. The next row gives 1000
    // * 7.5 / 210 = 35.7 and becomes 36.
    QTest::newRow("exact") << 3840 << 10.0 << 300.0 << 128;
    QTest::newRow("rounded up") << 1000 << 7.5 << 210.0 << 36;
    QTest::newRow("no spine") << 1000 << 0.0 << 210.0 << 0;
    // A sheet width of zero would divide by zero, and the not-a-number row would spread through
    // the arithmetic; both have to end as no spine at all.
    QTest::newRow("no sheet width") << 1000 << 7.5 << 0.0 << 0;
    QTest::newRow("not a number") << 1000 << std::nan("") << 210.0 << 0;
    QTest::newRow("no front image") << 0 << 7.5 << 210.0 << 0;
    // The plain formula gives about 4.8e12, far beyond an int, so the result is held at the front
    // cover's width of 1000.
    QTest::newRow("wider than the cover") << 1000 << 1e12 << 210.0 << 1000;
}

void TestAttributeDialog::spinePixelWidth()
{
    QFETCH(int, frontWidth);
    QFETCH(double, spine);
    QFETCH(double, sheetWidth);
    QFETCH(int, pixels);
    QCOMPARE(SignatureCoverPreviewOverlayWidget::spinePixelWidth(frontWidth, spine, sheetWidth), pixels);
}

void TestAttributeDialog::spineLines_data()
{
    QTest::addColumn<int>("spine");
    QTest::addColumn<int>("pageCount");
    QTest::addColumn<int>("lines");
    // One line stands for a leaf of two pages, so 40 pages give 20 lines. An odd count is rounded
    // up: 41 pages are 20.5 leaves and give 21 lines.
    QTest::newRow("40 pages") << 200 << 40 << 20;
    QTest::newRow("41 pages") << 205 << 41 << 21;
    QTest::newRow("one page") << 10 << 1 << 1;
    QTest::newRow("no pages") << 200 << 0 << 0;
    QTest::newRow("no spine") << 0 << 40 << 0;
}

void TestAttributeDialog::spineLines()
{
    QFETCH(int, spine);
    QFETCH(int, pageCount);
    QFETCH(int, lines);
    // Any start other than zero shows that the columns are counted from the left edge of the whole
    // spread and not from that of the spine.
    const int back = 300;
    const QList<double> columns = SignatureCoverPreviewOverlayWidget::spineLineColumns(back, spine, pageCount);
    QCOMPARE(columns.size(), lines);
    // Leaves before the step would be divided by a page count of zero and before first() and
    // last() would be called on an empty list.
    if (lines == 0)
        return;
    // For 200 pixels and 40 pages the step is 200 / 20 = 10, so the lines run from 305 to 495. For
    // 205 pixels and 41 pages it is 10 again, and the 21st line falls on 505, exactly back +
    // spine; the small tolerance at the end allows for rounding there.
    const double step = spine / (pageCount * 0.5);
    // Half a step in from the back cover's edge, then one step apart, all on the spine.
    QVERIFY(qFuzzyCompare(columns.first(), back + step / 2));
    for (int k = 1; k < columns.size(); ++k)
        QVERIFY(qFuzzyCompare(columns.at(k) - columns.at(k - 1), step));
    // With an odd page count the last leaf's line lies on the spine's far edge.
    QVERIFY(columns.last() <= back + spine + 1e-9);
}

// Composes two covers of plain colour and unequal height, then probes single pixels to see which
// area ended up where.
void TestAttributeDialog::spreadPicture()
{
    const QImage back = filled(300, 200, Qt::red);
    QImage front = filled(400, 250, Qt::blue);
    // Covers rendered for a double-resolution screen still go in at their pixel sizes.
    front.setDevicePixelRatio(2.0);
    const int spine = 200;
    const QImage spread = SignatureCoverPreviewOverlayWidget::composeSpread(back, front, spine, 40);
    // Back cover, spine and front cover stand side by side in that order, and the front cover sets
    // the height.
    QCOMPARE(spread.size(), QSize(300 + 200 + 400, 250));
    QCOMPARE(spread.pixelColor(150, 100), QColor(Qt::red));
    // The back cover is 200 pixels high and the spread 250, so row 230 lies below it and shows the
    // same ground as the spine.
    QCOMPARE(spread.pixelColor(150, 230), QColor(QStringLiteral("#fafafa")));
    QCOMPARE(spread.pixelColor(899, 249), QColor(Qt::blue));
    // Column 500 is 300 + 200, the front cover's first, while 899 and 249 above are the last
    // column and row. Together they show that the front is neither shifted nor scaled.
    QCOMPARE(spread.pixelColor(500, 0), QColor(Qt::blue));

    const QList<double> columns = SignatureCoverPreviewOverlayWidget::spineLineColumns(300, spine, 40);
    QCOMPARE(columns.size(), 20);
    for (double x : columns) {
        // A line centred on a whole coordinate such as 305.0 covers half of column 304 and half of
        // column 305, so either of the two may be the darker one.
        const int column = int(std::floor(x));
        QVERIFY2(darkerThanSpine(spread, column, 100) || darkerThanSpine(spread, column - 1, 100),
                 qPrintable(QString::number(x)));
        // Between two lines the spine is bare.
        QCOMPARE(spread.pixelColor(column + 3, 100), QColor(QStringLiteral("#fafafa")));
    }
    // The first line is at 305, which leaves the columns just after the back cover's edge bare.
    QVERIFY(!darkerThanSpine(spread, 302, 100));

    // Without a spine the covers touch.
    const QImage closed = SignatureCoverPreviewOverlayWidget::composeSpread(back, front, 0, 40);
    QCOMPARE(closed.width(), 700);
    QCOMPARE(closed.pixelColor(300, 10), QColor(Qt::blue));
    // A missing front cover gives a null picture, whereas a missing back cover is accepted, as the
    // last row of spreadPaintedInPlace_data() shows.
    QVERIFY(SignatureCoverPreviewOverlayWidget::composeSpread(back, QImage(), 10, 40).isNull());
}

void TestAttributeDialog::spreadPaintedInPlace_data()
{
    QTest::addColumn<QSize>("back");
    QTest::addColumn<QSize>("front");
    QTest::addColumn<int>("spine");
    QTest::addColumn<int>("pageCount");
    QTest::newRow("40 pages") << QSize(300, 200) << QSize(300, 200) << 60 << 40;
    // The step is 43 / 20.5, about 2.1, so the lines fall on fractional columns, and the last one
    // lands on the far edge at 344.
    QTest::newRow("41 pages, odd sizes") << QSize(301, 197) << QSize(301, 197) << 43 << 41;
    // Less than a pixel per leaf.
    QTest::newRow("crowded leaves") << QSize(120, 200) << QSize(120, 200) << 7 << 40;
    // Steps so narrow that the last line reaches into the front cover's first column.
    QTest::newRow("lines on the front edge") << QSize(120, 260) << QSize(120, 260) << 3 << 40;
    // The step is 3 / 0.5 = 6, so the only line sits at 64 + 3 = 67, where the front cover begins.
    QTest::newRow("one page") << QSize(64, 40) << QSize(64, 40) << 3 << 1;
    // Leaves 30 rows under the back cover that hold old pixels until the ground is painted over
    // them.
    QTest::newRow("back cover lower") << QSize(200, 120) << QSize(200, 150) << 20 << 24;
    QTest::newRow("no spine") << QSize(50, 30) << QSize(50, 30) << 0 << 40;
    QTest::newRow("no pages") << QSize(50, 30) << QSize(50, 30) << 12 << 0;
    // The spine starts at column 0. An empty size becomes a null image in the test, which
    // composeSpread() has to take as well.
    QTest::newRow("no back cover") << QSize(0, 0) << QSize(90, 30) << 12 << 20;
}

// Two ways to the same picture: composeSpread() builds it from separate covers,
// finishSpreadInPlace() completes an image that already contains them. The results must agree in
// each pixel, so a change to one way of drawing needs the same change in the other.
void TestAttributeDialog::spreadPaintedInPlace()
{
    QFETCH(QSize, back);
    QFETCH(QSize, front);
    QFETCH(int, spine);
    QFETCH(int, pageCount);
    // The two covers use different seeds, so swapping them would show up in the comparison.
    const QImage backCover = back.isEmpty() ? QImage() : coverPattern(back.width(), back.height(), 7);
    const QImage frontCover = coverPattern(front.width(), front.height(), 11);
    const QImage expected = SignatureCoverPreviewOverlayWidget::composeSpread(backCover, frontCover, spine, pageCount);

    QImage spread(back.width() + spine + front.width(), front.height(), QImage::Format_ARGB32_Premultiplied);
    // Whatever the pixels held before, outside the covers only the spine's ground remains.
    spread.fill(qRgba(200, 10, 90, 230));
    {
        QPainter painter(&spread);
        // Source mode copies the covers' pixels with their alpha. The default mode would blend
        // transparent parts with the fill colour, and the old contents would shine through.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        if (!backCover.isNull())
            painter.drawImage(0, 0, backCover);
        painter.drawImage(back.width() + spine, 0, frontCover);
    }
    // Called after the block has ended the painter, so that no other painter is active on the
    // image. It gets only the size of the back cover and has to work out the areas from that.
    SignatureCoverPreviewOverlayWidget::finishSpreadInPlace(spread, back, spine, pageCount);
    QCOMPARE(spread.size(), expected.size());
    QCOMPARE(spread, expected);
}

void TestAttributeDialog::overlayRendersTheCovers_data()
{
    QTest::addColumn<bool>("withText");
    QTest::addColumn<bool>("narrowBack");
    QTest::newRow("bare covers") << false << false;
    // Turned type leaves partly covered pixels on both covers.
    QTest::newRow("a turned text on each cover") << true << false;
    // The back cover does not fit the room kept for it beside the front one.
    QTest::newRow("a narrower back cover") << true << true;
}

// Runs the overlay from its idle state to the finished picture, then rebuilds the expected spread
// from the same sheets and compares the two pixel by pixel.
void TestAttributeDialog::overlayRendersTheCovers()
{
    QFETCH(bool, withText);
    QFETCH(bool, narrowBack);
    ChangedBook book;
    Project* project = book.project.get();
    if (narrowBack) {
        // The project's first sheet is the front cover and its last the back cover. Taking 40
        // units off the right edge of the crop box makes the back narrower than the front.
        Sheet* back = project->sheets().last();
        back->setCropBox(back->cropBox().adjusted(0.0, 0.0, -40.0, 0.0));
    }
    if (withText) {
        // The items are added with the undo stack locked, so the preparation does not record steps
        // of its own.
        project->lockUndoStack();
        for (Sheet* cover : {project->sheets().first(), project->sheets().last()}) {
            auto* text = new TextItem();
            text->init(QPointF(20.0, 30.0), QSizeF(120.0, 40.0));
            text->setHtmlStringNoUndo(QStringLiteral("<p>Open spine</p>"));
            text->setRotation(7.0);
            cover->currentLayer()->appendItem(text);
        }
        project->unlockUndoStack();
    }
    SignatureCoverPreviewOverlayWidget overlay(project, nullptr);
    QCOMPARE(overlay.objectName(), QStringLiteral("SignatureCoverPreviewOverlayWidget"));
    QCOMPARE(overlay.descriptionLabel()->text(),
             QStringLiteral("The Signature photobook has an open spine. The simulated area between the front "
                            "cover of the book and the back cover cannot be designed."));
    // The indicator already turns before any rendering has begun, and the picture is still empty.
    QVERIFY(overlay.progressIndicator()->isAnimated());
    QVERIFY(overlay.imageWidget()->pixmap().isNull());
    overlay.resize(1200, 800);
    overlay.show();

    // Starts the rendering. The picture arrives later through the event loop, hence the polling
    // with a generous limit.
    overlay.onFullyShown();
    QTRY_VERIFY_WITH_TIMEOUT(!overlay.imageWidget()->pixmap().isNull(), 30000);
    QVERIFY(!overlay.progressIndicator()->isAnimated());

    const QImage front = project->sheets().first()->createThumbnail(QSizeF(3840, 2160), PaintContextThumbnail);
    const QImage back = project->sheets().last()->createThumbnail(QSizeF(3840, 2160), PaintContextThumbnail);
    const double paper =
        project->attribute(AttributeName::ContentPaper).text(AttributeValue::kPaperWidthKey).toDouble();
    QVERIFY(paper > 0.0);
    const int pages = Project::pageCount(project->sheets());
    const double spineMm = project->product()->spineWidthForPageCount(pages, paper);
    // The width is worked out by hand instead of through spinePixelWidth(), so that an error in
    // that function cannot hide on both sides of the comparison.
    const int spine = int(std::ceil(front.width() * spineMm / project->sheets().first()->size().width()));
    QVERIFY(spine > 0);
    const QImage shown = overlay.imageWidget()->pixmap().toImage();
    QCOMPARE(shown.size(), QSize(back.width() + spine + front.width(), front.height()));
    // A pixmap may use another pixel format than the composed image, so the expected picture is
    // converted before the two are compared.
    QCOMPARE(shown, SignatureCoverPreviewOverlayWidget::composeSpread(back, front, spine, pages)
                        .convertToFormat(shown.format()));
}

void TestAttributeDialog::overlayClosedWhileRendering_data()
{
    QTest::addColumn<int>("passes");
    // Different numbers of event loop passes let the deletion hit the rendering at different
    // stages, starting with 0, before any event has been handled.
    for (int passes : {0, 1, 2, 3, 5})
        QTest::addRow("after %d passes", passes) << passes;
}

void TestAttributeDialog::overlayClosedWhileRendering()
{
    QFETCH(int, passes);
    ChangedBook book;
    QPointer<SignatureCoverPreviewOverlayWidget> overlay = new SignatureCoverPreviewOverlayWidget(book.project.get(), nullptr);
    overlay->onFullyShown();
    for (int i = 0; i < passes; ++i)
        QCoreApplication::processEvents();
    // Deletes the overlay while its picture may still be on the way. The test passes if the events
    // handled during the wait afterwards do not touch the deleted widget.
    delete overlay.data();
    QVERIFY(overlay.isNull());
    // A late picture finds no overlay; the run goes on.
    QTest::qWait(300);
}

void TestAttributeDialog::dataProtectionLayout()
{
    GoogleAnalyticsDataProtectionWidget notice;
    QCOMPARE(notice.headlineLabel()->objectName(), QStringLiteral("googleFirstDescription"));
    QCOMPARE(notice.textLabel()->objectName(), QStringLiteral("googleThirdDescription"));
    QCOMPARE(notice.moreInfoButton()->objectName(), QStringLiteral("googleMoreInfoButton"));
    QCOMPARE(notice.headlineLabel()->text(), QStringLiteral("Privacy Policy"));
    QCOMPARE(notice.textLabel()->text(),
             QStringLiteral("In order to use the Tessaravond software, the Privacy Policy must be accepted."));
    QCOMPARE(notice.moreInfoButton()->text(), QStringLiteral("More about Privacy Policy"));
    QCOMPARE(notice.layout()->contentsMargins(), QMargins(10, 10, 10, 0));
    QCOMPARE(notice.layout()->spacing(), 20);

    notice.resize(700, 400);
    notice.show();
    // Positions are meaningful only once the window is exposed and the layout has been applied.
    QVERIFY(QTest::qWaitForWindowExposed(&notice));
    // The headline keeps 175 pixels free at its right; text, then the button below it at the left.
    QVERIFY(notice.headlineLabel()->geometry().right() <= 700 - 10 - 175);
    QCOMPARE(notice.headlineLabel()->x(), 10);
    // QRect::bottom() is the last row inside the rectangle, so one more has to be subtracted to
    // get the gap: a label ending at row 49 with the next starting at 70 leaves 20 free rows.
    QCOMPARE(notice.textLabel()->y() - notice.headlineLabel()->geometry().bottom() - 1, 20);
    QCOMPARE(notice.moreInfoButton()->x(), 10);
    QCOMPARE(notice.moreInfoButton()->y() - notice.textLabel()->geometry().bottom() - 1, 10);
}

// Stands in for the browser by recording the addresses. QDesktopServices calls the handler by its
// name, so open() has to stay a slot that takes a QUrl, and the class needs Q_OBJECT.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public Q_SLOTS:
    void open(const QUrl& url) { urls << url; }
};

// Clicks the button and checks that exactly one address is opened, the one for the current
// language, and that looking at the policy neither changes the consent nor writes to the settings.
void TestAttributeDialog::policyPageOpened()
{
    // The UI language is settled once per run.
    const QHash<QString, QString> paths{{"en", "/en/gtc-privacy-policy"},
                                        {"de", "/agbs-datenschutz"},
                                        {"fr", "/fr/cgv-protection-des-donnees"}};
    // A language without an entry of its own falls back to the English page.
    const QString path = paths.value(LocalisationUtilities::lanId(), paths.value("en"));
    const bool allowed = UserDefault::googleAnalyticsAllowed();
    // Writes out pending changes first, so the bytes read next are the true state before the
    // click.
    QSettings().sync();
    QFile settingsFile(QSettings().fileName());
    const QByteArray bytes = settingsFile.open(QIODevice::ReadOnly) ? settingsFile.readAll() : QByteArray();
    settingsFile.close();

    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "open");
    GoogleAnalyticsDataProtectionWidget notice;
    QTest::mouseClick(notice.moreInfoButton(), Qt::LeftButton);
    // The handlers are removed before the first check, because a failing check returns at once and
    // the catcher, a local object, would be gone while still registered.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));

    QCOMPARE(catcher.urls.size(), 1);
    QCOMPARE(catcher.urls.first(), QUrl(ApplicationDefault::dataProtectionUrl()));
    QVERIFY2(catcher.urls.first().path().endsWith(path), qPrintable(catcher.urls.first().toString()));
    QCOMPARE(UserDefault::googleAnalyticsAllowed(), allowed);
    // Flushes again, so that a value changed by the click would reach the file and show up in the
    // comparison of bytes.
    QSettings().sync();
    QVERIFY(settingsFile.open(QIODevice::ReadOnly));
    QCOMPARE(settingsFile.readAll(), bytes);
}

// Only absolute http and https addresses with a host may be opened. The other rows are addresses
// the desktop might pass to some other program or could not resolve.
void TestAttributeDialog::policyAddressChecked_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opened");
    QTest::newRow("https") << "https://www.example.org/en/privacy" << true;
    QTest::newRow("http") << "http://www.example.org/en/privacy" << true;
    QTest::newRow("local file") << "file:///etc/passwd" << false;
    QTest::newRow("script") << "javascript:alert(1)" << false;
    QTest::newRow("relative") << "/en/privacy" << false;
    QTest::newRow("mail") << "mailto:someone@example.org" << false;
    // The scheme is allowed, but the three slashes leave the host empty, so checking the scheme
    // alone would not be enough.
    QTest::newRow("no host") << "https:///privacy" << false;
    QTest::newRow("empty") << "" << false;
}

void TestAttributeDialog::policyAddressChecked()
{
    QFETCH(QString, address);
    QFETCH(bool, opened);
    // Strict parsing keeps QUrl from repairing a malformed address before the check sees it.
    QCOMPARE(GoogleAnalyticsDataProtectionWidget::isOpenablePolicyUrl(QUrl(address, QUrl::StrictMode)), opened);
}

// Provides main() with a QApplication. The moc include has to follow, because classes with
// Q_OBJECT are defined in this source file itself.
QTEST_MAIN(TestAttributeDialog)
#include "tst_attributedialog.moc"
