// The image-optimisation page on a real X server: the label ticks its box, Next asks, Yes moves on
// to the gift-box page.
#include "WizardFixture.h"

#include "model/catalogue/AttributeName.h"
#include "model/project/Project.h"
#include "order/AdditionalOptionsNavigationPage.h"
#include "order/PdfCreationOptionNavigationPage.h"
#include "order/WizardNavigationToolBar.h"
#include "platform/PrivateTempDirectory.h"
#include "widgets/toolkit/CheckBox.h"
#include "widgets/toolkit/ClickLabel.h"
#include "widgets/toolkit/RedShapedProgressButton.h"

// Unlike a check of widget state alone, this run compares grabbed pixels and positions, so it
// needs a window that is really laid out and painted.
class TestOptionPagesX : public QObject, public WizardFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void labelTicksThenGiftBoxFollows();
};

void TestOptionPagesX::initTestCase()
{
    // A skip in initTestCase() skips the whole test class, and it returns before any product is
    // loaded.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs the X server of xvfb_session.sh");
    QString error;
    QVERIFY2(!PrivateTempDirectory::path(&error).isEmpty(), qPrintable(error));
    ProductManager::instance()->loadProducts();
}

void TestOptionPagesX::labelTicksThenGiftBoxFollows()
{
    QString error;
    std::unique_ptr<Project> project(Project::projectFromProduct(
        ProductManager::instance()->productForId(QStringLiteral("book_a4")), false, &error));
    QVERIFY2(project, qPrintable(error));
    // Only the gift box is set explicitly: while it is on offer, Next leads to its page whatever
    // the sharing option says.
    AttributeValue gift(AttributeName::GiftBox);
    gift.insert(AttributeValue::kIdKey, QStringLiteral("no-giftbox"));
    project->setAttribute(AttributeName::GiftBox, gift);
    QVERIFY(project->canAddGiftBox());

    makeWindow();
    auto* page = new PdfCreationOptionNavigationPage(project.get(), nullptr, stack, nullptr, false);
    pushAtOnce(page);
    QWidget* row = page->findChild<QWidget*>("aeWidget");
    auto* label = row->findChild<ClickLabel*>();
    QCOMPARE(label->text(), QStringLiteral("I already optimzed my images. Please do not touch these."));
    // Layout may settle after the push; the click and the grab below both need the row at its
    // final place inside the window.
    QTRY_VERIFY(window->rect().contains(QRect(row->mapTo(window.get(), QPoint(0, 0)), row->size())));
    // grab() on the window takes window coordinates, so the box's corner is mapped from its own.
    const QRect boxArea(page->keepImagesCheckBox()->mapTo(window.get(), QPoint(0, 0)), page->keepImagesCheckBox()->size());
    const QImage before = window->grab(boxArea).toImage();
    QTest::mouseClick(label, Qt::LeftButton);
    QVERIFY(page->keepImagesCheckBox()->isChecked());
    // The checked state changes with the click, but the painting may follow later, hence the
    // retry.
    QTRY_VERIFY(window->grab(boxArea).toImage() != before);

    BoxAnswerer boxes;
    boxes.answer = QMessageBox::Yes;
    QTest::mouseClick(page->toolBar->nextButton, Qt::LeftButton);
    QCOMPARE(boxes.seen.size(), 1);
    AdditionalOptionsNavigationPage* gifts = nullptr;
    // The assignment sits inside the condition so that each retry searches again, until the page
    // exists and is shown.
    QTRY_VERIFY((gifts = stack->findChild<AdditionalOptionsNavigationPage*>()) && gifts->isVisible());
    QTRY_VERIFY(window->rect().contains(QRect(gifts->mapTo(window.get(), QPoint(0, 0)), gifts->size())));
    // The ticked box keeps the optimisation flags out, and no gift box has been chosen yet.
    QCOMPARE(gifts->renderInfo().flags, int(PdfRenderInfo::CreateThumbnail));
    // The project is local and would be destroyed before the fixture's window, whose pages still
    // point to it.
    window.reset();
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    TestOptionPagesX test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_optionpages_x.moc"
