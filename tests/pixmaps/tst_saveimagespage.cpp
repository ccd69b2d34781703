#include "controller/DocumentManager.h"
#include "widgets/toolkit/SaveImagesProgressNavigationPage.h"

#include <QApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The export page without a link-loading registry: every image is reported as not saved, the page
// still finishes, and nothing is written into the folder.
class TestSaveImagesPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void withoutRegistryNothingIsWritten_data();
    void withoutRegistryNothingIsWritten();
};

void TestSaveImagesPage::withoutRegistryNothingIsWritten_data()
{
    QTest::addColumn<QStringList>("ids");
    QTest::newRow("no images") << QStringList{};
    QTest::newRow("two images") << QStringList{QStringLiteral("0123456789abcdef0123456789abcdef"),
                                               QStringLiteral("fedcba9876543210fedcba9876543210")};
}

void TestSaveImagesPage::withoutRegistryNothingIsWritten()
{
    QFETCH(QStringList, ids);
    QVERIFY(!DocumentManager::isInitialized());
    QTemporaryDir folder;
    QVERIFY(folder.isValid());

    SaveImagesProgressNavigationPage page;
    page.setFolder(folder.path());
    page.setImageIds(ids);
    QSignalSpy finished(&page, &SaveImagesProgressNavigationPage::finished);
    page.start();

    QCOMPARE(finished.count(), 1);
    QCOMPARE(page.savedCount(), 0);
    QCOMPARE(page.notSavedCount(), int(ids.size()));
    QVERIFY(QDir(folder.path()).isEmpty());
    // Asking the manager never made one.
    QVERIFY(!DocumentManager::isInitialized());
}

QTEST_MAIN(TestSaveImagesPage)
#include "tst_saveimagespage.moc"
